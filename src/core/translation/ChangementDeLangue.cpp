#include "core/translation/ChangementDeLangue.h"

#include <algorithm>
#include <memory>

namespace ks {

KS_CHAINE_RESSOURCE(ChangementDeLangue, LocaleModuleDeRessources, "fr-FR")

namespace {
struct TEtatChangementDeLangue {
  std::vector<Ptr<INotifiableChangementDeLangue>> FListeNotifiables;
};

std::unique_ptr<TEtatChangementDeLangue>& EtatChangementDeLangue() {
  static std::unique_ptr<TEtatChangementDeLangue> etat;
  return etat;
}

TEtatChangementDeLangue& EtatLangueCourante() {
  std::unique_ptr<TEtatChangementDeLangue>& etat = EtatChangementDeLangue();
  if (!etat) {
    etat = std::make_unique<TEtatChangementDeLangue>();
    TClasseFinalisable::EnregistrerFinalisation(TChangementDeLangue::Class());
  }
  return *etat;
}
}  // namespace

void TChangementDeLangue::EnregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable) {
  EtatLangueCourante().FListeNotifiables.emplace_back(ANotifiable);
}

void TChangementDeLangue::DesenregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable) {
  std::unique_ptr<TEtatChangementDeLangue>& etat = EtatChangementDeLangue();
  if (!etat) return;
  auto& liste = etat->FListeNotifiables;
  const auto trouve = std::find_if(liste.begin(), liste.end(), [&](const auto& P) { return P.get() == ANotifiable; });
  if (trouve == liste.end()) return;
  Ptr<INotifiableChangementDeLangue> retire = std::move(*trouve);
  liste.erase(trouve);
  if (liste.empty()) etat.reset();
}

std::vector<Ptr<INotifiableChangementDeLangue>> TChangementDeLangue::Notifiables() {
  const std::unique_ptr<TEtatChangementDeLangue>& etat = EtatChangementDeLangue();
  return etat ? etat->FListeNotifiables : std::vector<Ptr<INotifiableChangementDeLangue>>{};
}

void TChangementDeLangue::Finaliser() { EtatChangementDeLangue().reset(); }

}  // namespace ks
