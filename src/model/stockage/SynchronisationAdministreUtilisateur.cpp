/*
 * Turns changes in the users base and events of the planning base into calls on the
 * user-administration service. Creer builds the object, then Attacher gives it to the base and
 * subscribes its handlers. The handlers look the service up at each call, so it may be absent. The
 * two kinds of subscription end separately: the one to the base's events as soon as the base
 * announces its destruction, those to the user registries in the destructor.
 */
#include "model/stockage/SynchronisationAdministreUtilisateur.h"

#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/stockage/ServicesStockage.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

namespace ks {

TGestionSynchronisationAdministreUtilisateur::TGestionSynchronisationAdministreUtilisateur(
    TGestionnaireInvocateursMultiples* AGestionnaireEvenements, TBaseXi* ABaseXiKS)
    : FBaseXiKS(ABaseXiKS), FGestionnaireEvenements(AGestionnaireEvenements) {}

// Runs when the base frees its companion, but also when the base refuses it in Attacher; FAbonne
// is then still false and the user registries are left alone.
TGestionSynchronisationAdministreUtilisateur::~TGestionSynchronisationAdministreUtilisateur() { Desabonner(); }

void TGestionSynchronisationAdministreUtilisateur::Attacher(
    std::unique_ptr<TGestionSynchronisationAdministreUtilisateur> AObjet) {
  // AObjet is null after the release below, while the subscriptions still need the object.
  TGestionSynchronisationAdministreUtilisateur& objet = *AObjet;
  // The base frees its companion with itself (the handlers go then); a
  // base that has one already refuses it, and the object goes unheard.
  objet.FBaseXiKS->AjouterCompagnon(objet.ClassType(), &objet, true);
  // Released only once the base has accepted the object: if AjouterCompagnon raises, AObjet still
  // owns it and frees it. Without the release, both would free it.
  AObjet.release();
  AbonnerChangementsAffectationsUtilisateurs(
      Methode<&TGestionSynchronisationAdministreUtilisateur::SurChangementAffectation>(&objet));
  AbonnerChangementsGroupesUtilisateurs(Methode<&TGestionSynchronisationAdministreUtilisateur::SurChangementGroupe>(&objet));
  AbonnerChangementsUtilisateurs(Methode<&TGestionSynchronisationAdministreUtilisateur::SurChangementUtilisateur>(&objet));
  // Stands for the three subscriptions above together; Desabonner undoes them only when it is set.
  objet.FAbonne = true;
  if (objet.FGestionnaireEvenements)
    InvocateurEvenementNetBase(*objet.FGestionnaireEvenements)
        .Ajouter(Methode<&TGestionSynchronisationAdministreUtilisateur::SurEvenementNetBase>(&objet));
}

// Each half resets its own mark, so a second call does nothing. The handlers named here must stay
// the same as in Attacher, or a subscription would outlive the object.
void TGestionSynchronisationAdministreUtilisateur::Desabonner() {
  if (FAbonne) {
    DesabonnerChangementsAffectationsUtilisateurs(
        Methode<&TGestionSynchronisationAdministreUtilisateur::SurChangementAffectation>(this));
    DesabonnerChangementsGroupesUtilisateurs(Methode<&TGestionSynchronisationAdministreUtilisateur::SurChangementGroupe>(this));
    DesabonnerChangementsUtilisateurs(Methode<&TGestionSynchronisationAdministreUtilisateur::SurChangementUtilisateur>(this));
    FAbonne = false;
  }
  if (FGestionnaireEvenements) {
    InvocateurEvenementNetBase(*FGestionnaireEvenements)
        .Enlever(Methode<&TGestionSynchronisationAdministreUtilisateur::SurEvenementNetBase>(this));
    FGestionnaireEvenements = nullptr;
  }
}

// Serves user changes and assignment changes alike. A change that arrives while synchronising is
// not possible is not queued here.
void TGestionSynchronisationAdministreUtilisateur::SynchroniserUtilisateurs() {
  if (!SynchronisationPossible()) return;
  Ptr<IServiceAdministreUtilisateur> service = ServiceBase<IServiceAdministreUtilisateur>(FBaseXiKS);
  if (!service) return;
  TypeVersion version;
  Ptr<IInformationApplication> information;
  // When no IInformationApplication is found, the service receives a default-constructed version.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) version = information->Version();
  try {
    service->SynchroniserCopieUtilisateur(version);
  } catch (const Exception&) {  // each step on its own: the staff still follows
  }
  try {
    service->SynchroniserPersonnel(true);
  } catch (const Exception&) {  // a failed synchronisation waits for the next change
  }
}

// The kind of change and the group's number are ignored: the service call takes no argument.
void TGestionSynchronisationAdministreUtilisateur::SurChangementGroupe(TypeGenreModifBU, uint32_t,
                                                                      TXiGroupeUtilisateurs*) {
  if (!SynchronisationPossible()) return;
  Ptr<IServiceAdministreUtilisateur> service = ServiceBase<IServiceAdministreUtilisateur>(FBaseXiKS);
  if (!service) return;
  try {
    service->SynchroniserCopieGroupeUtilisateur();
  } catch (const Exception&) {  // a failed synchronisation waits for the next change
  }
}

void TGestionSynchronisationAdministreUtilisateur::SurEvenementNetBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) {
    Ptr<IServiceAdministreUtilisateur> service = ServiceBase<IServiceAdministreUtilisateur>(FBaseXiKS);
    if (!service) return;
    try {
      service->SynchroniserPersonnel(true);
    } catch (const Exception&) {  // the base is read all the same
    }
  } else if (AEvenement == TypeEvenementNetBase::evt_DestructionBase && FGestionnaireEvenements) {
    InvocateurEvenementNetBase(*FGestionnaireEvenements)
        .Enlever(Methode<&TGestionSynchronisationAdministreUtilisateur::SurEvenementNetBase>(this));
    // Cleared so that the destructor, which runs later, no longer touches a manager that may be
    // gone by then.
    FGestionnaireEvenements = nullptr;
  }
}

TGestionSynchronisationAdministreUtilisateurServeur::TGestionSynchronisationAdministreUtilisateurServeur(
    TGestionnaireInvocateursMultiples* AGestionnaireEvenements, IConsultationEtatModeExclusif* AConsultation,
    TBaseXi* ABaseXiKS)
    : TGestionSynchronisationAdministreUtilisateur(AGestionnaireEvenements, ABaseXiKS),
      FConsultationEtatModeExclusif(AConsultation) {}

TGestionSynchronisationAdministreUtilisateurServeur* TGestionSynchronisationAdministreUtilisateurServeur::Creer(
    TGestionnaireInvocateursMultiples* AGestionnaireEvenements, IConsultationEtatModeExclusif* AConsultation,
    TBaseXi* ABaseXiKS) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<TGestionSynchronisationAdministreUtilisateurServeur> objet(
      new TGestionSynchronisationAdministreUtilisateurServeur(AGestionnaireEvenements, AConsultation, ABaseXiKS));
  // Taken before the move empties objet; the caller receives it only if Attacher did not raise.
  TGestionSynchronisationAdministreUtilisateurServeur* brut = objet.get();
  Attacher(std::move(objet));
  return brut;
}

bool TGestionSynchronisationAdministreUtilisateurServeur::SynchronisationPossible() {
  // Without an exclusive-mode state to ask, synchronising is possible at any time.
  return !FConsultationEtatModeExclusif || !FConsultationEtatModeExclusif->ExclusifOn();
}

KS_CLASSE_DEFINIE(TGestionSynchronisationAdministreUtilisateur)
KS_CLASSE_DEFINIE(TGestionSynchronisationAdministreUtilisateurServeur)

}  // namespace ks
