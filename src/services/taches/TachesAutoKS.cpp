#include "services/taches/TachesAutoKS.h"

#include "core/application/InvocateursMultiples.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/transport/CommuniquantReseau.h"
#include "services/taches/TacheCompactage.h"
#include "services/taches/TachesCloture.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

namespace {

TGestionnaireInvocateursMultiples* EvenementsServeurTA(IServeur* AServeur) {
  auto* communiquant = dynamic_cast<ICommuniquantReseau*>(AServeur);
  return communiquant ? communiquant->GestionnaireInvocateursMultiples() : nullptr;
}

}  // namespace

TTachesAutoKS* TTachesAutoKS::Creer(TBaseXiKS& ABase, TNetBase* ANetBase, IServeur* AServeur) {
  if (TTachesAutoKS* existant = De(ABase)) return existant;
  auto* taches = new TTachesAutoKS(ABase, ANetBase, AServeur);
  ABase.AjouterCompagnon(Class(), taches, true);
  return taches;
}

TTachesAutoKS* TTachesAutoKS::De(const TBaseXi& ABase) {
  return static_cast<TTachesAutoKS*>(ABase.GetCompagnon(Class()));
}

TTachesAutoKS::TTachesAutoKS(TBaseXiKS& ABase, TNetBase* ANetBase, IServeur* AServeur)
    : FNetBase(ANetBase), FServeur(AServeur) {
  auto* sauvegarde = dynamic_cast<TParametresCPSauvegarde*>(ABase.Parametres(TypeParametresKS::pkSauvegarde));
  auto* archivage = dynamic_cast<TParametresCPArchivage*>(ABase.Parametres(TypeParametresKS::pkArchivage));
  // A base without its backup (archive) settings has no backup (archive) task.
  if (sauvegarde) {
    FTacheSauvegarde = NouveauDetenu<TTacheSauvegardeKS>(AServeur, ANetBase, &ABase, sauvegarde);
    FSauvegardeBase = Nouveau<TSauvegardeBaseCP>(FTacheSauvegarde.get());
  }
  if (archivage) {
    FTacheArchivage = NouveauDetenu<TTacheArchivageKS>(AServeur, ANetBase, &ABase, archivage);
    FArchivageBase = Nouveau<TArchivageBaseKS>(FTacheArchivage.get());
  }
  FTacheCompactage = NouveauDetenu<TTacheCompactage>(ANetBase, TTacheCompactage::cPeriodeMinutesDefaut,
                                                     TTacheCompactage::cPourcentageDefaut,
                                                     TTacheCompactage::cCroissanceDefaut);
  // Each closing task follows the base's events on its own.
  FTacheCloture = NouveauDetenu<TTacheClotureAutomatique>(&ABase, ANetBase);
  FTacheCloturePeriodes = NouveauDetenu<TTacheClotureAutomatiquePeriodeNotation>(ANetBase, &ABase);
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire()).Ajouter(Methode<&TTachesAutoKS::SurEvenementNetBase>(this));
  AbonnerServeur(true);
}

TTachesAutoKS::~TTachesAutoKS() {
  AbonnerServeur(false);
  OublierNetBase();
  // The writers leave their tasks before the tasks go.
  if (FSauvegardeBase) FSauvegardeBase->Retirer();
  if (FArchivageBase) FArchivageBase->Retirer();
  FSauvegardeBase = nullptr;
  FArchivageBase = nullptr;
  FTacheCompactage.reset();
  FTacheSauvegarde.reset();
  FTacheArchivage.reset();
  FTacheCloture.reset();
  FTacheCloturePeriodes.reset();
}

void TTachesAutoKS::AbonnerServeur(bool AAbonner) {
  TGestionnaireInvocateursMultiples* evenements = EvenementsServeurTA(FServeur.get());
  if (!evenements) return;
  auto& changement = evenements->GetInvocateurMultiple<TEvenementChangementActivation>();
  if (AAbonner)
    changement.Ajouter(Methode<&TTachesAutoKS::SurChangementActivation>(this));
  else
    changement.Enlever(Methode<&TTachesAutoKS::SurChangementActivation>(this));
}

void TTachesAutoKS::OublierNetBase() {
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire()).Enlever(Methode<&TTachesAutoKS::SurEvenementNetBase>(this));
  FNetBase = nullptr;
}

bool TTachesAutoKS::ServeurActif() const { return FServeur && FServeur->EstActif(); }

void TTachesAutoKS::ReprogrammerSauvegardes() {
  if (FTacheSauvegarde) FTacheSauvegarde->MettreAJourPlanification(false);
  if (FTacheArchivage) FTacheArchivage->MettreAJourPlanification(false);
}

void TTachesAutoKS::ProgrammerTaches() {
  ReprogrammerSauvegardes();
  // The folders, when missing; a folder that cannot be made fails the run,
  // which journals it.
  if (FTacheArchivage) {
    TypeParametresArchivage archivage;
    FTacheArchivage->GetParametres(archivage);
    PreparerRepertoireTache(archivage.RepertoireArchivage, RacinesTacheAuto(TypeRacineTacheAuto::Archivage,
                                                                            FTacheArchivage->Parametres()->Persistance()));
  }
  if (FTacheSauvegarde) {
    TypeParametresSauvegarde sauvegarde;
    FTacheSauvegarde->GetParametres(sauvegarde);
    PreparerRepertoireTache(sauvegarde.RepertoireSauvegarde,
                            RacinesTacheAuto(TypeRacineTacheAuto::Sauvegarde, FTacheSauvegarde->Parametres()->Persistance()));
  }
  FTacheCompactage->SetActif(ServeurActif());
}

void TTachesAutoKS::SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureDonnees) {
    // A base received whole keeps the schedule it has.
    if (ANetBase && !ANetBase->EtatActif(EtatNetBaseFluxRecu)) ProgrammerTaches();
  } else if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) {
    // The tasks hold the persisted base: none may run once it is gone, and a
    // backup being written stores nothing in it.
    if (FSauvegardeBase) FSauvegardeBase->AbandonnerEcriture();
    DesactiverSauvegardes();
    FTacheCompactage->SetActif(false);
    OublierNetBase();
  }
}

void TTachesAutoKS::SurChangementActivation(const TypeChangementActivation& AChangement) {
  if (AChangement.Genre != TypeGenreEvenementChangementActivation::ECA_Post || !FNetBase) return;
  ReprogrammerSauvegardes();
  FTacheCompactage->SetActif(AChangement.ActifApres);
}

void TTachesAutoKS::SuspendreSauvegardes(bool ASuspendre) {
  if (FTacheSauvegarde) FTacheSauvegarde->Bloquer(ASuspendre);
  if (FTacheArchivage) FTacheArchivage->Bloquer(ASuspendre);
}

void TTachesAutoKS::ExecuterSauvegardesEnAttente() {
  if (FTacheSauvegarde) FTacheSauvegarde->ExecuterEnAttente();
  if (FTacheArchivage) FTacheArchivage->ExecuterEnAttente();
}

void TTachesAutoKS::DesactiverSauvegardes() {
  if (FTacheSauvegarde) FTacheSauvegarde->SetActif(false);
  if (FTacheArchivage) FTacheArchivage->SetActif(false);
}

void TTachesAutoKS::ArchiverManuellement() {
  if (FArchivageBase) FArchivageBase->SauvegarderManuellement();
}

}  // namespace ks
