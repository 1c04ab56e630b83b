/*
 * Changes the configuration settings of a planning base and registers the maker of the service
 * that does so. The setting methods fetch the read-write set through Jeu, check the value where
 * its form or range is restricted, then call the setter, so a refused value leaves the set
 * untouched. Nothing is kept between calls, since Jeu looks the set up again each time. The maker
 * is added and removed under one and the same name.
 */
#include "services/administration/ServiceParametresConfiguration.h"

#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "model/interfaces/NotificationsParametres.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/TypesParametres.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

namespace {

// The new object is not kept here: its constructor receives the proxies list, the database and the
// base carried by the creation request.
void FabriquerServiceParametresConfiguration(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceParametresConfiguration>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// Leaves out the client-type argument that the export and import services pass to the same frame
// constructor.
TServiceParametresConfiguration::TServiceParametresConfiguration(TListeProxiesServicesInvocables* AListeProxies,
                                                                 TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceParametresConfiguration::IID, {}) {}

// Raises the context refusal when the slot is empty or its set does not implement this interface,
// so callers use the reference without a null test.
IParametresConfigurationRW& TServiceParametresConfiguration::Jeu() {
  return JeuParametres<IParametresConfigurationRW>(TypeParametresKS::pkConfiguration);
}

void TServiceParametresConfiguration::ModifierLienSelonElevesAutresClasses(bool ALiensSelonElevesAutresClasses) {
  Jeu().SetLienSelonElevesAutresClasses(ALiensSelonElevesAutresClasses);
}

void TServiceParametresConfiguration::ModifierActivationModuleEtCursus(bool AModulesEtCursusActives) {
  Jeu().SetModulesEtCursusActives(AModulesEtCursusActives);
}

void TServiceParametresConfiguration::ModifierSuiviModificationPageHTML(bool ASuiviModificationPageHTML) {
  Jeu().SetSuiviModificationPageHTML(ASuiviModificationPageHTML);
}

void TServiceParametresConfiguration::ModifierActivationCFA(bool AActivationCFA) {
  IParametresConfigurationRW& jeu = Jeu();
  jeu.SetCFAActive(AActivationCFA);
  // Reads the mode back from the set instead of trusting the argument, so the rows follow what was
  // really stored.
  if (jeu.GetCFAActive()) {
    BaseXiKS()->CreerArticlesInitiaux(&TXiFamille::Class(), false);
    BaseXiKS()->CreerArticlesInitiaux(&TXiSousFamille::Class(), false);
  }
  // Comes after the rows are made, and runs on switching off as well. A base without an invoker
  // manager, or without an invoker for this interface, skips the announcement.
  if (TGestionnaireInvocateursMultiples* gestionnaire = BaseXiKS()->GestionnaireInvocateurs())
    if (Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire->GetInvocateurMultiple<INotifCacheOccupationRessources>())
      invocateur->InvocateurDe<INotifCacheOccupationRessources>()->CacheOccupationAMettreAjour();
}

void TServiceParametresConfiguration::ModifierFichierRacineHTML(const QString& AFichierRacineHTML) {
  IParametresConfigurationRW& jeu = Jeu();
  // Needs the stored name, so it must run before the setter: sending the stored name again passes
  // without being examined.
  VerifierNomFichier(jeu.GetNomFichierHTML(), AFichierRacineHTML);
  jeu.SetNomFichierHTML(AFichierRacineHTML);
}

void TServiceParametresConfiguration::ModifierGestionParEleves(bool AGestionParEleves) {
  IParametresConfigurationRW& jeu = Jeu();
  jeu.SetGestionParEleves(AGestionParEleves);
  // Internship management depends on management by students, so it cannot stay on once that is
  // off. Switching back on does not restore it.
  if (!AGestionParEleves) jeu.SetGestionDesStages(false);
}

void TServiceParametresConfiguration::ModifierGestionDesStages(bool AGestionDesStages) {
  Jeu().SetGestionDesStages(AGestionDesStages);
}

void TServiceParametresConfiguration::ModifierGestionEffectif(bool AGestionEffectif) {
  Jeu().SetGestionEffectif(AGestionEffectif);
}

void TServiceParametresConfiguration::ModifierConserverTrace(bool AConserverTrace) {
  Jeu().SetConserverTrace(AConserverTrace);
}

void TServiceParametresConfiguration::ModifierJoursConservationJournal(uint32_t ANbJoursConservations) {
  Jeu().SetJoursConservationJournaux(ANbJoursConservations);
}

void TServiceParametresConfiguration::SupprimerLesJournauxInutiles() {
  // In a simulation no journal file is deleted.
  if (TJournalisationOperationCours* journal = JournalOperationCours(*BaseXiKS()))
    journal->EffacerLesJournauxInutiles();
}

void TServiceParametresConfiguration::ModifierIndicatifSMSDefaut(const QString& AIndicatifSMS) {
  // Normalising comes before the set compares values: with "33" stored, "+33" becomes "33" and
  // counts as unchanged.
  Jeu().SetIndicatifSMSDefaut(NormaliserIndicatif(AIndicatifSMS));
}

void TServiceParametresConfiguration::ModifierGenreLibelleGrille(const TypeGenreLibelleGrille& AGenreLibelleGrille) {
  IParametresConfigurationRW& jeu = Jeu();
  // The value is a raw enumeration that may hold a number outside its list, hence the test before
  // storing.
  VerifierEnumeration(AGenreLibelleGrille);
  jeu.SetGenreLibelleGrille(AGenreLibelleGrille);
}

void TServiceParametresConfiguration::ModifierTailleMaximalePieceJointe(int32_t ATailleMaximalePieceJointe) {
  IParametresConfigurationRW& jeu = Jeu();
  // 0 is accepted and -1 refused; the upper bound is the type's own maximum, so only the lower one
  // can fail.
  VerifierBornes(ATailleMaximalePieceJointe, 0, INT32_MAX);
  jeu.SetTailleMaximalePieceJointe(ATailleMaximalePieceJointe);
}

void TServiceParametresConfiguration::ModifierDeviseCoutHoraire(TypeDevise ADevise) {
  IParametresConfigurationRW& jeu = Jeu();
  VerifierEnumeration(ADevise);
  jeu.SetDeviseCoutHoraire(ADevise);
}

void EnregistrerServiceParametresConfiguration() {
  // The name is the key that RetirerServiceParametresConfiguration uses to remove the maker, so
  // the two strings must stay identical.
  EnregistrerFabriqueServiceKS("TServiceParametresConfiguration", &FabriquerServiceParametresConfiguration);
}

void RetirerServiceParametresConfiguration() { RetirerFabriqueServiceKS("TServiceParametresConfiguration"); }

KS_CLASSE_DEFINIE(TServiceParametresConfiguration)

}  // namespace ks
