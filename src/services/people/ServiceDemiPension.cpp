/*
 * Changes the lunch-break settings held by the planning base and keeps no state of its own. Calls
 * that write get the settings from Parametres(), which raises when they are unavailable, and
 * checks on places ask DernierePlace() again, so the bounds follow the current time grid. A value
 * out of bounds returns before the setter is reached.
 */
#include "services/people/ServiceDemiPension.h"

#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"

namespace ks {

namespace {

void FabriquerServiceDemiPension(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceDemiPension>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// Settings are not articles of a table, hence the null table and the empty list of parameter
// links.
TServiceDemiPension::TServiceDemiPension(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceDemiPension::IID, {}) {}

IParametresDemiPensionRW& TServiceDemiPension::Parametres() {
  // A dynamic_cast of a null pointer gives null, so absent settings and settings without the
  // writable interface end in the same exception. Callers can use the returned reference without a
  // test.
  auto* parametres = dynamic_cast<IParametresDemiPensionRW*>(BaseXiKS()->Parametres(TypeParametresKS::pkDemiPension));
  if (!parametres) Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
  return *parametres;
}

int32_t TServiceDemiPension::DernierePlace() {
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  // With 10 places a day the last one is 9. The -1 makes the checks of place values refuse
  // everything, since even place 0 is greater than -1.
  return temps ? temps->GetPlacesParJour() - 1 : -1;
}

void TServiceDemiPension::ModifierActivation(bool AActivation) { Parametres().SetActivation(AActivation); }

void TServiceDemiPension::ModifierDebut(uint32_t ADebut) {
  const int32_t derniere = DernierePlace();
  // The negative test has to come first: -1 converted to uint32_t is 4294967295, and no start
  // would exceed it. ModifierFin relies on the same order.
  if (derniere < 0 || ADebut > uint32_t(derniere)) return;
  Parametres().SetDebut(int32_t(ADebut));
}

void TServiceDemiPension::ModifierFin(uint32_t AFin) {
  const int32_t derniere = DernierePlace();
  if (derniere < 0 || AFin > uint32_t(derniere)) return;
  Parametres().SetFin(int32_t(AFin));
}

void TServiceDemiPension::ModifierDureeService(uint32_t ADureeService) {
  // The settings hold an Integer: a length beyond it is out of every day.
  if (ADureeService > uint32_t(INT32_MAX)) return;
  Parametres().SetDuree(int32_t(ADureeService));
}

void TServiceDemiPension::ModifierGenresRessources(const TypeGenresRessourcesEx& AGenresRessourcesDemiPension) {
  IParametresDemiPensionRW& p = Parametres();
  p.SetGenresRessources(AGenresRessourcesDemiPension);
  // Overrides an earlier ModifierActivation: after it was set to false, a non-empty set of kinds
  // turns the rule on again.
  p.SetActivation(!AGenresRessourcesDemiPension.EstVide());
}

void TServiceDemiPension::ModifierRegroupementAutourDP(bool ARegroupement) {
  Parametres().SetRegroupementAutourDP(ARegroupement);
}

void TServiceDemiPension::ModifierEspacementMinimumClasse(uint32_t AEspacementMinimum) {
  IParametresDemiPensionRW& p = Parametres();
  // The range is tested before the cast, which would turn 4294967295 into -1. An equal value
  // returns early, so no change is recorded for it.
  if (AEspacementMinimum > uint32_t(INT32_MAX) || int32_t(AEspacementMinimum) == p.GetEspacementMinimumClasse()) return;
  p.SetEspacementMinimumClasse(int32_t(AEspacementMinimum));
}

void TServiceDemiPension::ModifierEspacementMinimumProfesseur(uint32_t AEspacementMinimum) {
  IParametresDemiPensionRW& p = Parametres();
  if (AEspacementMinimum > uint32_t(INT32_MAX) || int32_t(AEspacementMinimum) == p.GetEspacementMinimumProfesseur())
    return;
  p.SetEspacementMinimumProfesseur(int32_t(AEspacementMinimum));
}

void TServiceDemiPension::ModifierPlaceDemiJournee(int32_t APlaceDemiJournee) {
  if (APlaceDemiJournee < 0 || APlaceDemiJournee > DernierePlace()) return;
  Parametres().SetPlaceDemiJournee(APlaceDemiJournee);
}

void TServiceDemiPension::ModifierPauseActive(uint8_t APause, bool AActive) {
  Parametres().SetPauseActive(APause, AActive);
}

void TServiceDemiPension::ModifierPausePlace(uint8_t APause, int32_t APlace) {
  if (APlace < 0 || APlace > DernierePlace()) return;
  IParametresDemiPensionRW& p = Parametres();
  for (int32_t autre = 1; autre <= 4; ++autre)
    if (autre != APause && p.GetPauseActive(autre) && p.GetPausePlace(autre) == APlace) return;
  p.SetPausePlace(APause, APlace);
}

void EnregistrerServiceDemiPension() { EnregistrerFabriqueServiceKS("TServiceDemiPension", &FabriquerServiceDemiPension); }

void RetirerServiceDemiPension() { RetirerFabriqueServiceKS("TServiceDemiPension"); }

KS_CLASSE_DEFINIE(TServiceDemiPension)

}  // namespace ks
