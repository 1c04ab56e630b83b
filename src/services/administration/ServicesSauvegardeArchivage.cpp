/*
 * Applies changes to the automatic backup and archive settings of a base. An operation obtains its
 * parameter set through Jeu, which demands the administrator right, runs the check its value has,
 * if there is one, and hands the value to the setter. The checks return nothing that is used here,
 * so a refused value can stop the call only by raising. The two ModifierParametres finish their
 * checks before they open a transaction around the setters. The functions at the end register and
 * remove the makers of the two services.
 */
#include "services/administration/ServicesSauvegardeArchivage.h"

#include "database/services/ServiceBase.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/services/ProxiesServicesLocauxKS.h"

namespace ks {

namespace {

// One maker serves both services, so S needs a constructor that takes the list, ANetBase and
// ABaseXiKS in this order.
template <class S>
void FabriquerServiceSauvegardeArchivage(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- backups -----------------------------------------------------------------------------

TServiceSauvegarde::TServiceSauvegarde(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceSauvegarde::IID, {},
                         TypeDeClientAdministration) {}

// Jeu and the folder check both take their slot from here, so the set that is written and the
// parameters the folder is checked with stay the same pair.
TypeParametresKS TServiceSauvegarde::Slot(bool AMonoposte) {
  return AMonoposte ? TypeParametresKS::pkSauvegardeMonoposte : TypeParametresKS::pkSauvegarde;
}

IParametresSauvegardeRW& TServiceSauvegarde::Jeu(bool AMonoposte) {
  // The right is demanded before the lookup, so a method that reaches its set through here needs
  // no test of its own.
  ExigerAdministrateur();
  return JeuParametres<IParametresSauvegardeRW>(Slot(AMonoposte));
}

// Gives the check the stored folder beside the proposed one, with the backup kind of root and the
// parameters of the chosen slot. Jeu is evaluated as an argument, so the right is tested before
// the folder is examined.
void TServiceSauvegarde::VerifierRepertoireSauvegarde(bool AMonoposte, const QString& ARepertoire) {
  VerifierRepertoire(Jeu(AMonoposte).GetRepertoireSauvegarde(), ARepertoire, TypeRacineTacheAuto::Sauvegarde,
                     BaseXiKS()->Parametres(Slot(AMonoposte)));
}

void TServiceSauvegarde::ModifierSauvegardeActive(bool AMonoposte, bool ASauvegardeActive) {
  Jeu(AMonoposte).SetSauvegardeActive(ASauvegardeActive);
}

void TServiceSauvegarde::ModifierFrequenceSauvegarde(bool AMonoposte, int32_t AFrequenceSauvegarde) {
  Jeu(AMonoposte).SetFrequenceSauvegarde(AFrequenceSauvegarde);
}

void TServiceSauvegarde::ModifierRepertoireSauvegarde(bool AMonoposte, const QString& ARepertoireSauvegarde) {
  // No Jeu call is needed ahead of this one, since the check begins with its own; the setter must
  // come after, or a refused folder would already be stored.
  VerifierRepertoireSauvegarde(AMonoposte, ARepertoireSauvegarde);
  Jeu(AMonoposte).SetRepertoireSauvegarde(ARepertoireSauvegarde);
}

void TServiceSauvegarde::ModifierCompteurDerniereSauvegarde(bool AMonoposte, int32_t ACompteurDerniereSauvegarde) {
  Jeu(AMonoposte).SetCompteurDerniereSauvegarde(ACompteurDerniereSauvegarde);
}

void TServiceSauvegarde::ModifierDateDerniereSauvegarde(bool AMonoposte, const TDateTime& ADateDerniereSauvegarde) {
  // Taken before the date check, so that a caller without the right is refused for that and not
  // for the date.
  IParametresSauvegardeRW& jeu = Jeu(AMonoposte);
  VerifierDate(ADateDerniereSauvegarde);
  jeu.SetDateDerniereSauvegarde(ADateDerniereSauvegarde);
}

void TServiceSauvegarde::ModifierParametres(bool AMonoposte, bool ASauvegardeActive, int32_t AFrequenceSauvegarde,
                                            const QString& ARepertoireSauvegarde, int32_t ACompteurDerniereSauvegarde,
                                            const TDateTime& ADateDerniereSauvegarde) {
  IParametresSauvegardeRW& jeu = Jeu(AMonoposte);
  VerifierRepertoireSauvegarde(AMonoposte, ARepertoireSauvegarde);
  VerifierDate(ADateDerniereSauvegarde);
  // Opened after the last check: a refused folder or date leaves no transaction to undo.
  TTransactionService transaction(*this);
  jeu.SetSauvegardeActive(ASauvegardeActive);
  jeu.SetFrequenceSauvegarde(AFrequenceSauvegarde);
  jeu.SetRepertoireSauvegarde(ARepertoireSauvegarde);
  jeu.SetCompteurDerniereSauvegarde(ACompteurDerniereSauvegarde);
  jeu.SetDateDerniereSauvegarde(ADateDerniereSauvegarde);
  // Reached once the five setters have returned. If one raises, this line is skipped and the
  // transaction object is destroyed unfinished.
  transaction.Terminer(nullptr);
}

// --- archives ----------------------------------------------------------------------------

TServiceArchivage::TServiceArchivage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceArchivage::IID, {},
                         TypeDeClientAdministration) {}

IParametresArchivageRW& TServiceArchivage::Jeu(bool AMonoposte) {
  ExigerAdministrateur();
  // The base has no single-workstation archive set.
  if (AMonoposte) LeverContexteIncorrectReglages();
  return JeuParametres<IParametresArchivageRW>(TypeParametresKS::pkArchivage);
}

// Takes no AMonoposte and reads the one set with false. Its callers must therefore have passed
// their own AMonoposte to Jeu beforehand, as both do.
void TServiceArchivage::VerifierRepertoireArchivage(const QString& ARepertoire) {
  VerifierRepertoire(Jeu(false).GetRepertoireArchivage(), ARepertoire, TypeRacineTacheAuto::Archivage,
                     BaseXiKS()->Parametres(TypeParametresKS::pkArchivage));
}

void TServiceArchivage::ModifierArchivageActif(bool AMonoposte, bool AArchivageActif) {
  Jeu(AMonoposte).SetArchivageActif(AArchivageActif);
}

void TServiceArchivage::ModifierOptionsArchivage(bool AMonoposte, const TypeOptionsArchivage& AOptionsArchivage) {
  Jeu(AMonoposte).SetOptionsArchivage(AOptionsArchivage);
}

void TServiceArchivage::ModifierHeureArchivage(bool AMonoposte, const TDateTime& AHeureArchivage) {
  IParametresArchivageRW& jeu = Jeu(AMonoposte);
  VerifierHeure(AHeureArchivage);
  jeu.SetHeureArchivage(AHeureArchivage);
}

void TServiceArchivage::ModifierNombreArchivesMax(bool AMonoposte, int32_t ANombreArchivesMax) {
  IParametresArchivageRW& jeu = Jeu(AMonoposte);
  // Both bounds are accepted: 1 and 30 pass, 0 and 31 are refused before the setter is reached.
  VerifierBornes(ANombreArchivesMax, cNombreArchivesMin, cNombreArchivesMax);
  jeu.SetNombreArchivesMax(ANombreArchivesMax);
}

void TServiceArchivage::ModifierRepertoireArchivage(bool AMonoposte, const QString& ARepertoireArchivage) {
  // Must come first: the check below asks for the set with false, so without this line a True
  // would be refused only after the folder was examined.
  IParametresArchivageRW& jeu = Jeu(AMonoposte);
  VerifierRepertoireArchivage(ARepertoireArchivage);
  jeu.SetRepertoireArchivage(ARepertoireArchivage);
}

void TServiceArchivage::ModifierDateProchainArchivage(bool AMonoposte, const TDateTime& ADateProchainArchivage) {
  IParametresArchivageRW& jeu = Jeu(AMonoposte);
  VerifierDate(ADateProchainArchivage);
  jeu.SetDateProchainArchivage(ADateProchainArchivage);
}

void TServiceArchivage::ModifierAvecPhoto(bool AMonoposte, bool AAvecPhoto) { Jeu(AMonoposte).SetAvecPhoto(AAvecPhoto); }

void TServiceArchivage::ModifierAvecDocJoint(bool AMonoposte, bool AAvecDocJoint) {
  Jeu(AMonoposte).SetAvecDocJoint(AAvecDocJoint);
}

void TServiceArchivage::ModifierAvecLettreType(bool AMonoposte, bool AAvecLettreType) {
  Jeu(AMonoposte).SetAvecLettreType(AAvecLettreType);
}

void TServiceArchivage::ModifierParametres(bool AMonoposte, bool AArchivageActif,
                                           const TypeOptionsArchivage& AOptionsArchivage,
                                           const TDateTime& AHeureArchivage, int32_t ANombreArchivesMax,
                                           const QString& ARepertoireArchivage,
                                           const TDateTime& ADateProchainArchivage, bool AAvecPhoto,
                                           bool AAvecDocJoint, bool AAvecLettreType) {
  IParametresArchivageRW& jeu = Jeu(AMonoposte);
  // The options and the four flags have no check; the other values are tested here, before the
  // first setter.
  VerifierHeure(AHeureArchivage);
  VerifierBornes(ANombreArchivesMax, cNombreArchivesMin, cNombreArchivesMax);
  VerifierRepertoireArchivage(ARepertoireArchivage);
  VerifierDate(ADateProchainArchivage);
  TTransactionService transaction(*this);
  jeu.SetArchivageActif(AArchivageActif);
  jeu.SetOptionsArchivage(AOptionsArchivage);
  jeu.SetHeureArchivage(AHeureArchivage);
  jeu.SetNombreArchivesMax(ANombreArchivesMax);
  jeu.SetRepertoireArchivage(ARepertoireArchivage);
  jeu.SetDateProchainArchivage(ADateProchainArchivage);
  jeu.SetAvecPhoto(AAvecPhoto);
  jeu.SetAvecDocJoint(AAvecDocJoint);
  jeu.SetAvecLettreType(AAvecLettreType);
  transaction.Terminer(nullptr);
}

// --- registration ------------------------------------------------------------------------

void EnregistrerServicesSauvegardeArchivage() {
  EnregistrerFabriqueServiceKS("TServiceSauvegarde", &FabriquerServiceSauvegardeArchivage<TServiceSauvegarde>);
  EnregistrerFabriqueServiceKS("TServiceArchivage", &FabriquerServiceSauvegardeArchivage<TServiceArchivage>);
}

void RetirerServicesSauvegardeArchivage() {
  // The names must be the ones given at registration, since the maker is found by name alone.
  RetirerFabriqueServiceKS("TServiceSauvegarde");
  RetirerFabriqueServiceKS("TServiceArchivage");
}

KS_CLASSE_DEFINIE(TServiceSauvegarde)
KS_CLASSE_DEFINIE(TServiceArchivage)

}  // namespace ks
