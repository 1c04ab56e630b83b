// The change orders of the users base: the owner of the users base (the
// controller of the suite) broadcasts each row it creates, modifies or
// deletes, and every copy applies it to its own users base
// (TNetBaseUTI::AppliquerChangementRecu: the row as it came, its ident
// included, then the copy saved).
//
// Wire fields (request part, after those of TOrdreReseau), for every order:
//   kind of change   Integer   TypeGenreModifBU, 0 to 2 (any other refused)
//   ident            Cardinal  the row concerned
// then, unless the change is a deletion, the row:
//   TOrdreModificationServeurDonnees: Ident (Cardinal); GUID, NomSysteme,
//     NomPublie, FichierBase (strings); 20 reserved Integers (written 0,
//     read and ignored); the ten logged-user counts (Integers, in the order
//     of TypeGenreUtilisateurLogue); 37 reserved Integers; Etat (Byte);
//     AdresseIPEcoute, PortTcpEcoute, AdresseIPEcouteAdmin, PortTcpAdmin
//     (strings); the number of local addresses (Word) and each (string);
//     NomMachineLocal, AdressePublique, PortTcpPublic (strings);
//     DateDerniereUtilisation (TDateTime). Chiffre and Racine do not travel:
//     the copy's row has them False and empty.
//   TOrdreModificationServeurSecondaire: Ident (Cardinal); GUID, NomPublie
//     (strings); Genre (Byte); the data server's ident (Cardinal); Etat
//     (Byte); AdresseIPEcoute, PortTcpEcoute, AdresseIPEcouteAdmin,
//     PortTcpAdmin (strings); Chiffre (Boolean); Racine (string); local
//     addresses as above; NomMachineLocal, AdressePublique, PortTcpPublic
//     (strings); DateDerniereUtilisation (TDateTime).
//   TOrdreModificationAffectationUtilisateur: Ident (Cardinal); the idents
//     of the data server, of the group and of the user (Cardinals).
//   TOrdreModificationUtilisateur: Ident (Cardinal); Civilite, Nom, Prenom
//     (strings); the login and the password, each in the text form of an
//     enciphered value (string: the block in upper-case hexadecimal, then
//     the comparison mode's four bytes, least significant first); the
//     block must decipher (or be empty), else the order is refused;
//     MDPModifiable, AdminPotentiel (Booleans); GenreUtilisateur (Integer,
//     0 to 4); Email, NumTelephoneFixe, NumTelephonePortable,
//     IdentifiantLDAP, IdentifiantCAS (strings); the ident of the
//     online-service account (Cardinal, 0 for none). The copy keeps the
//     login in clear and the password's block as its protected form.
//   TOrdreModificationGroupeUtilisateurs: Ident (Cardinal); Nom (string);
//     Autorisations (Integer, 0 to 3); for the two kinds of business client
//     in turn, whether the group may connect (Boolean) and its rights (a
//     byte array: a 32-bit length, at most the bytes left, and the bytes);
//     DeconnexionAuto (Boolean); DelaiDeconnexion (Cardinal). The copy keeps
//     the rights of the planning's own kind of client.
// An enumeration value that names nothing, or a count beyond the bytes
// left, refuses the order (EReadError) before anything changes.
// References travel as idents; the copy turns them into its own numbers (0
// when it has no such row: an account left out; a required reference so
// refuses the change, and a deletion of a row others name is applied or
// refused as TNetBaseUTI::AppliquerChangementRecu says). The rows'
// Synchronise does not travel.
// None expects an answer.
//
// Who may send them: the controller alone. They are declared reserved to it
// (TDescriptionsOrdresReseau::DeclarerReserveAuControleur): a data server
// refuses them from its own clients; the controller client runs them as they
// come through the controller link.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/serialisation/ValeursChiffrees.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TOrdreModificationBaseUtilisateurs : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TOrdreModificationBaseUtilisateurs, TCommandeReseau)
 public:
  explicit TOrdreModificationBaseUtilisateurs(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TOrdreModificationBaseUtilisateurs(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  // The change applied to the users base of this program
  // (IGestionNetBaseUtilisateurs); nothing without one. The answer is nil,
  // or the error of the save that followed when it failed.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  TypeGenreModifBU FGenreModif = TypeGenreModifBU::GM_Creation;
  uint32_t FIdent = 0;

 protected:
  // The row's fields on the wire (not for a deletion).
  virtual void EcrireLigne(IFormatter* AFormateur) = 0;
  virtual void LireLigne(IFormatter* AFormateur) = 0;
  // The row applied to ABase (its references turned into numbers of ABase).
  virtual bool Appliquer(TNetBaseUTI& ABase) = 0;
};

class TOrdreModificationServeurDonnees : public TOrdreModificationBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TOrdreModificationServeurDonnees, TOrdreModificationBaseUtilisateurs)
 public:
  using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
  TypeServeurDonnees FLigne{};

 protected:
  void EcrireLigne(IFormatter* AFormateur) override;
  void LireLigne(IFormatter* AFormateur) override;
  bool Appliquer(TNetBaseUTI& ABase) override;
};

class TOrdreModificationServeurSecondaire : public TOrdreModificationBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TOrdreModificationServeurSecondaire, TOrdreModificationBaseUtilisateurs)
 public:
  using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
  // NumeroServeurDonnees is not used on the wire: FIdentServeurDonnees is.
  TypeServeurSecondaire FLigne{};
  uint32_t FIdentServeurDonnees = 0;

 protected:
  void EcrireLigne(IFormatter* AFormateur) override;
  void LireLigne(IFormatter* AFormateur) override;
  bool Appliquer(TNetBaseUTI& ABase) override;
};

class TOrdreModificationAffectationUtilisateur : public TOrdreModificationBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TOrdreModificationAffectationUtilisateur, TOrdreModificationBaseUtilisateurs)
 public:
  using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
  uint32_t FIdentLigne = 0;
  uint32_t FIdentServeurDonnees = 0;
  uint32_t FIdentGroupe = 0;
  uint32_t FIdentUtilisateur = 0;

 protected:
  void EcrireLigne(IFormatter* AFormateur) override;
  void LireLigne(IFormatter* AFormateur) override;
  bool Appliquer(TNetBaseUTI& ABase) override;
};

class TOrdreModificationUtilisateur : public TOrdreModificationBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TOrdreModificationUtilisateur, TOrdreModificationBaseUtilisateurs)
 public:
  using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
  // LoginUtilisateur, MotDePasse and NumeroSolamir are not used on the
  // wire: FLogin, FMotDePasse and FIdentSolamir are.
  TypeUtilisateur FLigne{};
  TypeLoginChiffre FLogin;
  TypeMotDePasseChiffre FMotDePasse;
  uint32_t FIdentSolamir = 0;

 protected:
  void EcrireLigne(IFormatter* AFormateur) override;
  void LireLigne(IFormatter* AFormateur) override;
  bool Appliquer(TNetBaseUTI& ABase) override;
};

class TOrdreModificationGroupeUtilisateurs : public TOrdreModificationBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TOrdreModificationGroupeUtilisateurs, TOrdreModificationBaseUtilisateurs)
 public:
  using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
  uint32_t FIdentLigne = 0;
  QString FNom;
  uint8_t FAutorisations = 0;
  // Per kind of business client (0: the planning's own, 1: the other).
  bool FConnexionAutorisee[2] = {false, false};
  TByteDynArray FDroits[2];
  bool FDeconnexionAuto = false;
  uint32_t FDelaiDeconnexion = 0;

 protected:
  void EcrireLigne(IFormatter* AFormateur) override;
  void LireLigne(IFormatter* AFormateur) override;
  bool Appliquer(TNetBaseUTI& ABase) override;
};

// The change order of a row of an owner's users base: its kind, the ident,
// and (unless deleted) the row as it is in ABase, references as idents,
// made with the party AContexte; nil when the row is not there. The server
// object that owns the users base sends its changes with it, and so does the
// controller.
enum class TypeGenreTableBU : uint8_t;
Detenu<TOrdreReseau> OrdreChangementDepuisBase(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent,
                                               TBaseXiUTI& ABase, IInterlocuteur* AContexte);

// Declares the orders and reserves them to the controller (the network
// library's start-up).
void DeclarerMetaInfoOrdresBaseUtilisateurs();

}  // namespace ks
