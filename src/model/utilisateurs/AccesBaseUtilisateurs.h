// The users base as the planning model reads it (IBaseUtilisateurs), over
// the in-memory users base of the users-base manager and the data server
// this program serves (and its rows as lists, IListesBaseUtilisateurs, by
// Ident, IIdentsBaseUtilisateurs, which the planning's stored copies of its
// users and groups name, and its groups' kinds, IGroupesBaseUtilisateurs),
// and the readings of a profile's rights the
// screens and the services share.
//
// The data server is named by its ident, so that a users base taken again
// from the controller (new article numbers) still finds it. What the users
// table does not hold yet (civility) is answered empty.
//
// The rights of each user asked (DroitsUtilisateurServeurCourant) are kept
// and answered again while the users base, its rights tables (their
// generation, GenerationDroitsUTI) and its "Administration" profile stay the
// same: any change of a user, profile, assignment or data server in any
// users base drops them all, so the next question reads afresh.
//
// Threads: the main thread. Ownership: TAccesBaseUtilisateurs holds the
// manager counted; the manager owns the users base.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/objects/ObjetInterfacable.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/GroupesBaseUtilisateurs.h"
#include "model/utilisateurs/IdentsBaseUtilisateurs.h"
#include "model/utilisateurs/ListesBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

class TBaseXiUTI;

// What ABase says of user AUtilisateur on data server AServeurDonnees
// (article numbers; 0: no data server); false when the users table has no
// such user.
bool LireProfilUtilisateur(TBaseXiUTI& ABase, uint32_t AServeurDonnees, uint32_t AUtilisateur,
                           TypeProfilUtilisateur& AProfil);

// The labelled rights of profile AProfil of ABase as the profiles screen
// shows them: all the rights while ATousDroits (the served base's all-rights
// state), else the stored set read for the profile's kind
// (DroitsDuProfilSelonGenre). A missing profile, a kind outside the four or a
// stored set of the wrong size gives no right.
TypeDroitsProfil DroitsDuProfil(TBaseXiUTI& ABase, uint32_t AProfil, bool ATousDroits);

class TAccesBaseUtilisateurs : public TObjetInterfacable,
                               public virtual IBaseUtilisateurs,
                               public virtual IListesBaseUtilisateurs,
                               public virtual IIdentsBaseUtilisateurs,
                               public virtual IGroupesBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TAccesBaseUtilisateurs, TObjetInterfacable)
  KS_INTERFACES(IBaseUtilisateurs, IListesBaseUtilisateurs, IIdentsBaseUtilisateurs, IGroupesBaseUtilisateurs)
 public:
  // Self-freeing, over AGestion (counted) and the data server of ident
  // AIdentServeurDonnees (0: none).
  TAccesBaseUtilisateurs(IGestionBaseUtilisateurs* AGestion, uint32_t AIdentServeurDonnees);

  QString CiviliteUtilisateur(uint32_t ANumero) override;
  bool NomEtPrenomUtilisateur(uint32_t ANumero, QString& ANom, QString& APrenom) override;
  bool UtilisateurExiste(uint32_t ANumero) override;
  bool GroupeUtilisateursExiste(uint32_t ANumero) override;
  uint32_t NumeroSuperviseur() override;
  uint32_t GroupeDUtilisateurSurServeurCourant(uint32_t AUtilisateur) override;
  bool EstAdministrateurServeurCourant(uint32_t AUtilisateur) override;
  uint32_t NumeroUtilisateurCourant() override;
  bool NomGroupeUtilisateurs(uint32_t ANumero, QString& ANom) override;
  bool ServeurDonneesCourantConnu() override;
  bool ProfilUtilisateurServeurCourant(uint32_t AUtilisateur, TypeProfilUtilisateur& AProfil) override;
  TypeDroitsUtilisateur DroitsUtilisateurServeurCourant(uint32_t AUtilisateur) override;

  TCardinalDynArray NumerosUtilisateurs() override;
  TCardinalDynArray NumerosGroupesUtilisateurs() override;
  QString LoginUtilisateur(uint32_t ANumero) override;
  uint32_t NumeroInvite() override;
  bool UtilisateurAMotDePasse(uint32_t ANumero) override;

  bool AutorisationsGroupeUtilisateurs(uint32_t ANumero, uint8_t& AAutorisations) override;

  uint32_t NumeroUtilisateurDepuisIdent(uint32_t AIdent) override;
  uint32_t NumeroGroupeUtilisateursDepuisIdent(uint32_t AIdent) override;
  uint32_t IdentUtilisateur(uint32_t ANumero) override;
  uint32_t IdentGroupeUtilisateurs(uint32_t ANumero) override;

  // The article number of the current data server; 0 when the users base does not hold it.
  uint32_t NumeroServeurDonneesCourant();
  // The current data server becomes the one of ident AIdent (0: none); the
  // rights kept are read again.
  void SetIdentServeurDonnees(uint32_t AIdent) {
    FIdentServeurDonnees = AIdent;
    FDroitsGardes.clear();
    FBaseGardee = nullptr;
  }

 protected:
  void Destroy() override;

 private:
  Ptr<IGestionBaseUtilisateurs> FGestion;
  uint32_t FIdentServeurDonnees;
  // The rights kept, by user, and what they were read under.
  std::unordered_map<uint32_t, TypeDroitsUtilisateur> FDroitsGardes;
  const TBaseXiUTI* FBaseGardee = nullptr;
  uint64_t FGenerationGardee = 0;
  uint32_t FAdministrationGardee = 0;
};

}  // namespace ks
