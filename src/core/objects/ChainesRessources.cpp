
#include <algorithm>
#include <atomic>

#include "core/objects/ChainesRessources.h"

// The bounds of the section, given by the linker; weak, so that a program
// that links no resource string still links.
extern "C" {
extern const ks::TChaineRessource* const __start_ks_chaines_ressources[] __attribute__((weak));
extern const ks::TChaineRessource* const __stop_ks_chaines_ressources[] __attribute__((weak));
}

namespace ks {

namespace {
// Constant-initialised: no start-up code.
std::atomic<TChargeurChaineRessource> chargeurChainesRessources{nullptr};

QString VueChaineRessource(std::u16string_view AVue) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(AVue.data()), qsizetype(AVue.size()));
}
}  // namespace

QString TChaineRessource::operator()() const {
  if (const TChargeurChaineRessource chargeur = chargeurChainesRessources.load(std::memory_order_acquire)) {
    bool donne = false;
    QString texte = chargeur(*this, donne);
    if (donne) return texte;
  }
  return TexteIntegre();
}

QString TChaineRessource::CleChaine() const { return VueChaineRessource(Cle); }

QString TChaineRessource::TexteIntegre() const { return VueChaineRessource(Texte); }

TChargeurChaineRessource DefinirChargeurChainesRessources(TChargeurChaineRessource AChargeur) {
  return chargeurChainesRessources.exchange(AChargeur, std::memory_order_acq_rel);
}

std::vector<const TChaineRessource*> ChainesRessourcesDuProgramme() {
  std::vector<const TChaineRessource*> chaines;
  if (!__start_ks_chaines_ressources || !__stop_ks_chaines_ressources) return chaines;
  // Entries are pointers, all of one alignment; a gap the toolchain might
  // leave between the contributions of two files would be zeros.
  for (const TChaineRessource* const* p = __start_ks_chaines_ressources; p < __stop_ks_chaines_ressources; ++p)
    if (*p) chaines.push_back(*p);
  // One string is listed once, however many entries point to it.
  std::sort(chaines.begin(), chaines.end());
  chaines.erase(std::unique(chaines.begin(), chaines.end()), chaines.end());
  return chaines;
}

}  // namespace ks
