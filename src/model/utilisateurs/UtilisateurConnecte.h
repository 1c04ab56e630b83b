// What the planning base reads of the users base beside it: the user now
// connected, and the users themselves. The users base and its
// synchronisation belong to the server's runtime; the planning model sees
// them only through these two interfaces, and tests give their own.
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/DroitsUtilisateur.h"

namespace ks {

struct TypeLoginChiffre;
struct TypeMotDePasseChiffre;

// What the users base says of one user on the current data server, as the
// rights read it (DroitsUtilisateur.h), in one read.
struct TypeProfilUtilisateur {
  bool SuperUtilisateur = false;
  // Whether the user administers the current data server: never the guest,
  // always the super-user, otherwise when his profile there is of kind GA_Admin.
  bool AdministrateurServeur = false;
  // The profile assigned to the user on the current data server (the
  // super-user's: the "Administration" profile); 0 when none (or its row is missing).
  uint32_t Profil = 0;
  // That profile's kind as stored (any byte), its stored rights, and whether
  // those were a set (OctetsDroitsLisibles). Meaningless without a profile.
  uint8_t Genre = GA_Consult;
  TypeEnsembleDroits Droits;
  bool DroitsLisibles = false;
};

// The users base, as the planning model reads it.
struct IBaseUtilisateurs : virtual IInterface {
  KS_INTERFACE(IBaseUtilisateurs, "{5C0E4B7A-2E43-4F0B-9B61-0A3D7C5E91F2}")
  // The civility of the user numbered ANumero in the users table; empty when
  // there is no such user.
  virtual QString CiviliteUtilisateur(uint32_t ANumero) = 0;
  // The name and first name of that user; false (both emptied) when there is
  // no such user.
  virtual bool NomEtPrenomUtilisateur(uint32_t ANumero, QString& ANom, QString& APrenom) = 0;
  // Whether the users table holds a user numbered ANumero; the groups table
  // a group numbered ANumero.
  virtual bool UtilisateurExiste(uint32_t ANumero) = 0;
  virtual bool GroupeUtilisateursExiste(uint32_t ANumero) = 0;
  // The number of the built-in supervisor user "Superviseur"; 0 when none.
  virtual uint32_t NumeroSuperviseur() = 0;
  // The group assigned to the user for the current data server; 0 when none.
  virtual uint32_t GroupeDUtilisateurSurServeurCourant(uint32_t AUtilisateur) = 0;
  // Whether the user administers the current data server: never the guest,
  // always the supervisor, otherwise by the rights of the user's group.
  virtual bool EstAdministrateurServeurCourant(uint32_t AUtilisateur) = 0;
  // The user the users table marks as current (the one working in this
  // process); 0 when none.
  virtual uint32_t NumeroUtilisateurCourant() = 0;
  // The name of the group numbered ANumero in the groups table; false (the
  // name emptied) when there is no such group.
  virtual bool NomGroupeUtilisateurs(uint32_t ANumero, QString& ANom) = 0;
  // Whether the users base holds the row of the current data server.
  virtual bool ServeurDonneesCourantConnu() = 0;
  // What the rights of the user numbered AUtilisateur are read from;
  // false (AProfil left as it is) when the users table has no such user.
  virtual bool ProfilUtilisateurServeurCourant(uint32_t AUtilisateur, TypeProfilUtilisateur& AProfil) = 0;
  // The rights user AUtilisateur (not 0) holds on the current data server:
  // DroitsSelonProfil of what ProfilUtilisateurServeurCourant answers, as it
  // answers now (a change of the user, his assignment, his profile or the
  // data servers is seen by the next question).
  virtual TypeDroitsUtilisateur DroitsUtilisateurServeurCourant(uint32_t AUtilisateur) = 0;
  // The users' passwords are never read through this interface: they stay
  // with the users base and its login checks.

 protected:
  ~IBaseUtilisateurs() = default;
};

// The connected-user holder: the manager a planning base is created with,
// and the one the server modes register in the extension dictionary under
// this interface. Only the operations used so far are declared; the login
// layer brings the others (the connection idents, the granted status).
struct IGestionUtilisateurConnecte : virtual IInterface {
  KS_INTERFACE(IGestionUtilisateurConnecte, "{A4F1D3E2-7B6C-4E58-8C1D-3F2A9B0E6D47}")
  // The number, in the users base, of the user now connected; 0 when none
  // (the server's own work). During a remote call: the calling connection's user.
  virtual uint32_t NumeroUtilisateurConnecte() = 0;
  // The users base; nil when there is none.
  virtual IBaseUtilisateurs* BaseUtilisateurs() = 0;
  // Whether the user now connected is the administrator (the super user);
  // False when nobody is connected. The services ask the rights facade
  // instead (model/services/DroitsServiceKS.h), which answers whether the
  // calling user administers this data server.
  virtual bool EstAdministrateur() = 0;
  // The login, in clear, of the user now connected; empty when none (and
  // for a holder that keeps no login).
  virtual QString LoginUtilisateurConnecte() { return QString(); }
  // The kind of the user now connected (the stamp of a base's writes); 0
  // when none (and for a holder that keeps no kind).
  virtual uint8_t GenreUtilisateurConnecte() { return 0; }
  // The check of a login and its password against the users base: True, code
  // 0, when the user of ALogin has that password; code 1 when no user has
  // that login, 2 when the password differs (no account logs in with an
  // empty password). ANumero: the user's article number in the users table
  // (0 when none). A holder without users base knows no login.
  virtual bool VerifierIdentification(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                      uint8_t& ACode, uint32_t& ANumero) {
    (void)ALogin;
    (void)AMotDePasse;
    ACode = 1;
    ANumero = 0;
    return false;
  }
  // Records the user of ident AIdentUtilisateur (users table) as the one
  // connected, every other value of the identity (connections, kind,
  // status) zero; its login is then the row's.
  virtual void DefinirUtilisateurConnecte(uint32_t AIdentUtilisateur) { (void)AIdentUtilisateur; }

 protected:
  ~IGestionUtilisateurConnecte() = default;
};

}  // namespace ks
