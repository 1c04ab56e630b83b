/*
 * Answers what the connected user may do, by combining the rights read for him with the base's
 * all-rights state. Questions about the user pass through DroitsCourants, which reads afresh or
 * reuses the copy held by the outermost open TInstantaneDroitsAppel, found through a file-level
 * pointer. Possede and DroitsUtilisateurConnecte then widen the result when the base grants
 * everything; the profile kind and the administrator answer are not widened.
 */
#include "model/services/DroitsServiceKS.h"

#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/donnees/NetDonnee.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// --- the rights kept for a call ------------------------------------------------------

namespace {

// The outermost open one (main thread only).
TInstantaneDroitsAppel* GInstantaneDroitsCourant = nullptr;

}  // namespace

// A nested one leaves the pointer alone and keeps FNumero at 0. The increment comes before the
// use, so the first call is 1 and 0 stays free to mean no call.
TInstantaneDroitsAppel::TInstantaneDroitsAppel() : FExterieur(GInstantaneDroitsCourant) {
  static uint64_t dernierNumero = 0;
  if (!FExterieur) {
    FNumero = ++dernierNumero;
    GInstantaneDroitsCourant = this;
  }
}

// Nested ones must go before the outermost, whose end clears the pointer even if one of them still
// lives.
TInstantaneDroitsAppel::~TInstantaneDroitsAppel() {
  if (GInstantaneDroitsCourant == this) GInstantaneDroitsCourant = nullptr;
}

TInstantaneDroitsAppel* TInstantaneDroitsAppel::Courant() { return GInstantaneDroitsCourant; }

uint64_t TInstantaneDroitsAppel::NumeroAppelCourant() {
  return GInstantaneDroitsCourant ? GInstantaneDroitsCourant->FNumero : 0;
}

// --- the base's own all-rights state ---------------------------------------------------------

bool BaseAccordeTousLesDroits(const TBaseXi& ABase) {
  IBaseTrans* gestionnaire = ABase.TransactionBase();
  if (!gestionnaire || !gestionnaire->EnSimulation()) return false;
  if (!gestionnaire->SimulationEnCours()) return true;
  // A simulation is current: it grants nothing; only the base's own value counts.
  const Ptr<IInfosNetBase> infos = Supports<IInfosNetBase>(static_cast<IInterface*>(gestionnaire));
  // With a simulation current, a base value of 1 still gives true and 0 gives false; a manager
  // without IInfosNetBase counts as 0.
  return infos && infos->GetValeurTousDroits() != 0;
}

// --- the facade ---------------------------------------------------------------------------

TDroitsServiceKS::TDroitsServiceKS(IGestionUtilisateurConnecte* AGestion, TBaseXi* ABase)
    : TObjetInterfacable(true), FGestion(AGestion), FBase(ABase) {}

// Once the holder is dropped, a question put to the facade is answered as if it had been made
// without one.
void TDroitsServiceKS::Destroy() {
  FGestion = nullptr;
  TObjetInterfacable::Destroy();
}

// FGestion must be set, which the callers test first. The result refers to ALocal or to the kept
// copy, so it must not outlive either, and a later question for another user overwrites the kept
// copy.
const TypeDroitsUtilisateur& TDroitsServiceKS::DroitsCourants(TypeDroitsUtilisateur& ALocal) {
  const uint32_t utilisateur = FGestion->NumeroUtilisateurConnecte();
  TInstantaneDroitsAppel* instantane = GInstantaneDroitsCourant;
  if (!instantane) {
    ALocal = DroitsDeLUtilisateur(FGestion->BaseUtilisateurs(), utilisateur);
    return ALocal;
  }
  // One slot, keyed by holder and user: asking for 5, then 0, then 5 again fills it three times.
  // The rights are assigned before the key, so a read that raises leaves the old pair matching.
  if (instantane->FGestion.get() != FGestion.get() || instantane->FUtilisateur != utilisateur) {
    instantane->FDroits = DroitsDeLUtilisateur(FGestion->BaseUtilisateurs(), utilisateur);
    instantane->FGestion = FGestion;
    instantane->FUtilisateur = utilisateur;
  }
  return instantane->FDroits;
}

bool TDroitsServiceKS::TousDroitsBase() { return FBase && BaseAccordeTousLesDroits(*FBase); }

bool TDroitsServiceKS::Possede(Droit ADroit) {
  if (!FGestion) return false;
  TypeDroitsUtilisateur local;
  const TypeDroitsUtilisateur& droits = DroitsCourants(local);
  if (droits.Accordes.Contient(ADroit)) return true;
  // Creating subjects and courses is open to anyone while the base grants
  // every right; the other rights to whoever holds a profile.
  const bool ouvertATous = ADroit == Droit::CreerMatiere || ADroit == Droit::CreerCours;
  // In the all-rights state an unknown user gets CreerCours but not SupprimerCours, as his
  // SelonProfil is false.
  return (ouvertATous || droits.SelonProfil) && TousDroitsBase();
}

void TDroitsServiceKS::Exiger(Droit ADroit) {
  if (!Possede(ADroit)) LeverDroitsInsuffisants();
}

bool TDroitsServiceKS::DroitAccorde(int32_t ADroit) {
  // The number is tested first: in the all-rights state Possede would say yes to any number for a
  // user with a profile.
  return DroitsConnus().Contient(ADroit) && Possede(Droit(ADroit));
}

// The set form of Possede: a change to the rule in one must be made in the other, or their answers
// part.
TypeEnsembleDroits TDroitsServiceKS::DroitsUtilisateurConnecte() {
  if (!FGestion) return {};
  TypeDroitsUtilisateur local;
  const TypeDroitsUtilisateur& droits = DroitsCourants(local);
  if (!TousDroitsBase()) return droits.Accordes;
  if (droits.SelonProfil) return DroitsConnus();
  return droits.Accordes | TypeEnsembleDroits::De({Droit::CreerMatiere, Droit::CreerCours});
}

TypeDroitsProfil TDroitsServiceKS::DroitsProfilUtilisateurConnecte() {
  return DroitsProfilTelQuel(DroitsUtilisateurConnecte());
}

TypeGenreAutorisation TDroitsServiceKS::GenreAutorisationUtilisateurConnecte() {
  if (!FGestion) return GA_Consult;
  TypeDroitsUtilisateur local;
  return DroitsCourants(local).Genre;
}

bool TDroitsServiceKS::EstAdministrateurServeur() {
  if (!FGestion) return false;
  TypeDroitsUtilisateur local;
  return DroitsCourants(local).AdministrateurServeur;
}

KS_CLASSE_DEFINIE(TDroitsServiceKS)

}  // namespace ks
