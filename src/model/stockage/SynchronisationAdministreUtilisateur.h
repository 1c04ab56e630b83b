// Keeps a planning base's own copies of users and user groups in step with
// the users base: attached to the planning base as its companion, it listens
// to the users base's change registries (users, assignments, groups) and to
// the planning's own base events, and calls the planning's user-administration
// service (IServiceAdministreUtilisateur, through the base's proxy list).
//
//  - a user or an assignment changed: when a synchronisation may run now,
//    SynchroniserCopieUtilisateur with the program's version, then
//    SynchroniserPersonnel(true);
//  - a group changed: when one may run, SynchroniserCopieGroupeUtilisateur;
//  - the planning base was read (evt_FinLectureBase): SynchroniserPersonnel(true),
//    whatever the exclusive-use mode; the base is being destroyed
//    (evt_DestructionBase): it stops listening to the base's events.
// Each call runs in its own guard: its exception is swallowed and the next
// step still runs. Without the service, nothing is called.
//
// The server's kind does not synchronise while the exclusive-use mode is on.
//
// Threads: the main thread. Ownership: made by Attacher, owned by the
// planning base (its companion under its class), which frees it with itself;
// the events manager and the exclusive-mode state are not owned.
#pragma once

#include <cstdint>

#include "core/objects/Objet.h"
#include "core/objects/Interface.h"
#include "database/netbase/NetBase.h"
#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {

class TBaseXi;
class TGestionnaireInvocateursMultiples;
struct IConsultationEtatModeExclusif;

class TGestionSynchronisationAdministreUtilisateur : public TObject {
  KS_CLASSE_DECLAREE(TGestionSynchronisationAdministreUtilisateur, TObject)
 public:
  ~TGestionSynchronisationAdministreUtilisateur() override;

  // Whether a synchronisation may run now (the kinds answer).
  virtual bool SynchronisationPossible() = 0;

  TBaseXi* BaseXiKS() const { return FBaseXiKS; }

 protected:
  // AGestionnaireEvenements: the planning NetBase's invoker manager (may be nil).
  TGestionSynchronisationAdministreUtilisateur(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                               TBaseXi* ABaseXiKS);
  // Subscribes the handlers, then hands the object to the base as its companion.
  static void Attacher(std::unique_ptr<TGestionSynchronisationAdministreUtilisateur> AObjet);

 private:
  void SurChangementUtilisateur(TypeGenreModifBU, uint32_t, TXiUtilisateur*) { SynchroniserUtilisateurs(); }
  void SurChangementAffectation(TypeGenreModifBU, uint32_t, TXiAffectationUtilisateur*) { SynchroniserUtilisateurs(); }
  void SurChangementGroupe(TypeGenreModifBU, uint32_t, TXiGroupeUtilisateurs*);
  void SurEvenementNetBase(TNetBase* ABase, TypeEvenementNetBase AEvenement);
  void SynchroniserUtilisateurs();
  void Desabonner();

  TBaseXi* FBaseXiKS;
  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;
  bool FAbonne = false;
};

class TGestionSynchronisationAdministreUtilisateurServeur : public TGestionSynchronisationAdministreUtilisateur {
  KS_CLASSE_DECLAREE(TGestionSynchronisationAdministreUtilisateurServeur, TGestionSynchronisationAdministreUtilisateur)
 public:
  // Makes the object for ABaseXiKS and attaches it; answers it (owned by the base).
  static TGestionSynchronisationAdministreUtilisateurServeur* Creer(
      TGestionnaireInvocateursMultiples* AGestionnaireEvenements, IConsultationEtatModeExclusif* AConsultation,
      TBaseXi* ABaseXiKS);

  // Not while the exclusive-use mode is on.
  bool SynchronisationPossible() override;

 private:
  TGestionSynchronisationAdministreUtilisateurServeur(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                      IConsultationEtatModeExclusif* AConsultation, TBaseXi* ABaseXiKS);

  Ptr<IConsultationEtatModeExclusif> FConsultationEtatModeExclusif;
};

}  // namespace ks
