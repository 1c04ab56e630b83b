
#include <algorithm>
#include <atomic>
#include <cstddef>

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

// The sections of the modules loaded (shared libraries); constant-initialised,
// so a module registers from its load-time initialiser whatever the order of
// the modules' initialisers. Modules register while the program loads, one at
// a time; a reader sees the ranges counted when it reads.
struct TPlageChainesModule {
  const TChaineRessource* const* Debut;
  const TChaineRessource* const* Fin;
};
constexpr std::size_t NbMaxModulesChaines = 64;
TPlageChainesModule plagesChainesModules[NbMaxModulesChaines]{};
std::atomic<std::size_t> nbPlagesChainesModules{0};

void AjouterChainesPlage(std::vector<const TChaineRessource*>& AChaines, const TChaineRessource* const* ADebut,
                         const TChaineRessource* const* AFin) {
  if (!ADebut || !AFin) return;
  // Entries are pointers, all of one alignment; a gap the toolchain might
  // leave between the contributions of two files would be zeros.
  for (const TChaineRessource* const* p = ADebut; p < AFin; ++p)
    if (*p) AChaines.push_back(*p);
}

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
  // The section of the module this unit is linked into: the whole program
  // when the libraries are static.
  AjouterChainesPlage(chaines, __start_ks_chaines_ressources, __stop_ks_chaines_ressources);
  const std::size_t nbModules = nbPlagesChainesModules.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < nbModules; ++i)
    AjouterChainesPlage(chaines, plagesChainesModules[i].Debut, plagesChainesModules[i].Fin);
  // One string is listed once, however many entries (or modules) point to it.
  std::sort(chaines.begin(), chaines.end());
  chaines.erase(std::unique(chaines.begin(), chaines.end()), chaines.end());
  return chaines;
}

void EnregistrerChainesRessourcesModule(const TChaineRessource* const* ADebut, const TChaineRessource* const* AFin) {
  if (!ADebut || !AFin || ADebut >= AFin) return;
  const std::size_t i = nbPlagesChainesModules.load(std::memory_order_relaxed);
  // A program has a handful of modules; past the bound, a module's strings
  // would only be missing from the list (their texts still show).
  if (i >= NbMaxModulesChaines) return;
  plagesChainesModules[i] = {ADebut, AFin};
  nbPlagesChainesModules.store(i + 1, std::memory_order_release);
}

}  // namespace ks
