// The rights facade of the planning's business services: what the user
// connected to a planning base may do, read from the users base through the
// base's connected-user holder (IGestionUtilisateurConnecte).
//
// Contract:
//  - Possede(d) answers whether the connected user holds right d; Exiger(d)
//    raises the exception carrying TResultatBaseDroitsInsuffisants unless he
//    does (the one refusal of a missing right); the Droit...() accessors are
//    Possede of their right.
//  - Who holds what: DroitsUtilisateur.h (the server's own work, with no
//    user, holds every modification right; a user the users base does not
//    hold, or who has no sound profile on this data server, holds nothing).
//  - While the base is in its all-rights state (BaseAccordeTousLesDroits: a
//    base opened with every right, an auxiliary base the server opens for
//    its own work), a user whose rights come from a profile holds every
//    right, and CreerMatiere and CreerCours are held whoever asks. A
//    simulation grants nothing: a call a client makes in simulation runs
//    with his own rights and is refused as the real call would be.
//  - EstAdministrateurServeur(): whether the connected user administers this
//    data server, answered from the users base (never the guest, always the
//    super-user, otherwise a profile of kind GA_Admin here); false with no
//    user. GenreAutorisationUtilisateurConnecte(): the kind of his profile
//    (GA_Modif with no user, GA_Admin for the super-user, GA_Consult when he
//    holds nothing).
//  - Reading: inside a TInstantaneDroitsAppel (opened around every remote
//    call into the base's proxy list) the user, his assignment and his
//    profile are read from the users base once, at the first question, and
//    kept to the end of the call; outside one, every question reads them
//    afresh. A change of profile therefore takes effect at the next call.
//  - Without a connected-user holder nothing is held.
//
// Threads: the main thread. Ownership: the facade holds the holder counted
// and points at the base without owning it.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/services/ServiceBase.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/DroitsUtilisateur.h"

namespace ks {

class TBaseXi;
struct IGestionUtilisateurConnecte;

// The rights of the user connected to a planning base, as a set.
struct IDroitsProfilUtilisateurConnecte : virtual IInterface {
  KS_INTERFACE(IDroitsProfilUtilisateurConnecte, "{9B4E7C20-3D58-4A1F-8E62-B05F1A7D3C94}")
  // The rights the connected user holds now (rights a field of
  // TypeDroitsProfil stands for); empty when he holds none.
  virtual TypeEnsembleDroits DroitsUtilisateurConnecte() = 0;

 protected:
  ~IDroitsProfilUtilisateurConnecte() = default;
};

// Whether ABase grants every right by itself (its persisted base made with
// the all-rights value, or a transaction manager that answers so outside a
// simulation); a simulated transaction being current grants none.
bool BaseAccordeTousLesDroits(const TBaseXi& ABase);

// Keeps the connected user's rights for its length: opened at the start of a
// remote call (nested ones share the outermost). Not copyable; main thread.
class TInstantaneDroitsAppel {
 public:
  TInstantaneDroitsAppel();
  ~TInstantaneDroitsAppel();
  TInstantaneDroitsAppel(const TInstantaneDroitsAppel&) = delete;
  TInstantaneDroitsAppel& operator=(const TInstantaneDroitsAppel&) = delete;

  // The outermost one open; nil when none.
  static TInstantaneDroitsAppel* Courant();
  // The number of the remote call the outermost one open frames (each
  // outermost opening takes the next, from 1); 0 when none is open.
  static uint64_t NumeroAppelCourant();

 private:
  friend class TDroitsServiceKS;
  TInstantaneDroitsAppel* FExterieur;
  uint64_t FNumero = 0;  // of the outermost one
  // The rights kept, for whose holder and user (nil holder: none kept yet).
  Ptr<IGestionUtilisateurConnecte> FGestion;
  uint32_t FUtilisateur = 0;
  TypeDroitsUtilisateur FDroits;
};

class TDroitsServiceKS : public TObjetInterfacable,
                         public virtual IDroitsService,
                         public virtual IDroitsProfilUtilisateurConnecte {
  KS_CLASSE_DECLAREE(TDroitsServiceKS, TObjetInterfacable)
  KS_INTERFACES(IDroitsService, IDroitsProfilUtilisateurConnecte)
 public:
  // Self-freeing, over AGestion (counted; nil: nothing is held) and the
  // base ABase whose all-rights state counts (not owned; nil: never in it).
  TDroitsServiceKS(IGestionUtilisateurConnecte* AGestion, TBaseXi* ABase);

  bool Possede(Droit ADroit);
  // Raises the exception carrying TResultatBaseDroitsInsuffisants unless Possede(ADroit).
  void Exiger(Droit ADroit);
  // Possede for a right number; a number no right stands for is never held.
  bool DroitAccorde(int32_t ADroit) override;
  TypeEnsembleDroits DroitsUtilisateurConnecte() override;
  // The same as the labelled record (no other members).
  TypeDroitsProfil DroitsProfilUtilisateurConnecte();
  TypeGenreAutorisation GenreAutorisationUtilisateurConnecte();
  bool EstAdministrateurServeur();
  // Whether the base is in its all-rights state (BaseAccordeTousLesDroits).
  bool TousDroitsBase();

  // The accessors of the rights the services check.
  bool DroitUsageExclusif() { return Possede(Droit::UsageExclusif); }
  bool DroitReservationDeSalles() { return Possede(Droit::ReservationDeSalles); }
  bool DroitAccesSallesDesCoursProteges() { return Possede(Droit::AccesSallesDesCoursProteges); }
  bool DroitCreerMatiere() { return Possede(Droit::CreerMatiere); }
  bool DroitSupprimerMatiere() { return Possede(Droit::SupprimerMatiere); }
  bool DroitModifierMatiere() { return Possede(Droit::ModifierMatiere); }
  bool DroitCreerProf() { return Possede(Droit::CreerProf); }
  bool DroitSupprimerProf() { return Possede(Droit::SupprimerProf); }
  bool DroitModifierProf() { return Possede(Droit::ModifierProf); }
  bool DroitCreerDiplome() { return Possede(Droit::CreerDiplome); }
  bool DroitSupprimerDiplome() { return Possede(Droit::SupprimerDiplome); }
  bool DroitModifierDiplome() { return Possede(Droit::ModifierDiplome); }
  bool DroitCreerTD() { return Possede(Droit::CreerTD); }
  bool DroitSupprimerTD() { return Possede(Droit::SupprimerTD); }
  bool DroitModifierTD() { return Possede(Droit::ModifierTD); }
  bool DroitCreerEleve() { return Possede(Droit::CreerEleve); }
  bool DroitSupprimerEleve() { return Possede(Droit::SupprimerEleve); }
  bool DroitModifierEleve() { return Possede(Droit::ModifierEleve); }
  bool DroitCreerSalle() { return Possede(Droit::CreerSalle); }
  bool DroitSupprimerSalle() { return Possede(Droit::SupprimerSalle); }
  bool DroitModifierSalle() { return Possede(Droit::ModifierSalle); }
  bool DroitCreerCours() { return Possede(Droit::CreerCours); }
  bool DroitSupprimerCours() { return Possede(Droit::SupprimerCours); }
  bool DroitModifierCours() { return Possede(Droit::ModifierCours); }
  bool DroitCreerCursus() { return Possede(Droit::CreerCursus); }
  bool DroitSupprimerCursus() { return Possede(Droit::SupprimerCursus); }
  bool DroitModifierCursus() { return Possede(Droit::ModifierCursus); }
  bool DroitCreerCalendriers() { return Possede(Droit::CreerCalendriers); }
  bool DroitModifierCalendriers() { return Possede(Droit::ModifierCalendriers); }
  bool DroitSupprimerCalendriers() { return Possede(Droit::SupprimerCalendriers); }
  bool DroitAccesStage() { return Possede(Droit::AccesStage); }
  bool DroitCreationDemandeReservation() { return Possede(Droit::CreationDemandeReservation); }
  bool DroitCreationDemandeReservationSiSalleOccupee() {
    return Possede(Droit::CreationDemandeReservationSiSalleOccupee);
  }
  bool DroitCreerParent() { return Possede(Droit::CreerParent); }
  bool DroitSupprimerParent() { return Possede(Droit::SupprimerParent); }
  bool DroitModifierParent() { return Possede(Droit::ModifierParent); }
  bool DroitModifierCoutHoraire() { return Possede(Droit::ModifierCoutHoraire); }
  bool DroitGererCalendrierNotation() { return Possede(Droit::GererCalendrierNotation); }
  bool DroitGererServiceNotation() { return Possede(Droit::GererServiceNotation); }
  bool DroitGererSousServiceNotation() { return Possede(Droit::GererSousServiceNotation); }
  bool DroitGererDevoirNotation() { return Possede(Droit::GererDevoirNotation); }
  bool DroitGererNotesNotation() { return Possede(Droit::GererNotesNotation); }
  bool DroitModifierCalculMoyenne() { return Possede(Droit::ModifierCalculMoyenne); }
  bool DroitCreerMaquette() { return Possede(Droit::CreerMaquette); }
  bool DroitCreerAppreciation() { return Possede(Droit::CreerAppreciation); }
  bool DroitGererPanneauLumineux() { return Possede(Droit::GererPanneauLumineux); }
  bool DroitModifierCoutHoraireSalles() { return Possede(Droit::ModifierCoutHoraireSalles); }

 protected:
  void Destroy() override;

 private:
  // The connected user's rights: those the open TInstantaneDroitsAppel keeps
  // (read into it when it holds none for this holder and user), else read
  // into ALocal.
  const TypeDroitsUtilisateur& DroitsCourants(TypeDroitsUtilisateur& ALocal);

  Ptr<IGestionUtilisateurConnecte> FGestion;
  TBaseXi* FBase;  // not owned
};

}  // namespace ks
