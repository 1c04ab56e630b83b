// The users base: who may use the servers of the suite and with which
// rights. A small base of its own beside the planning: the in-memory base
// TBaseXiUTI and its persisted base TNetBaseUTI (a transactional base whose
// file is the ".profils" file).
//
// What is here is what the users-base file, its manager and the records a
// new base starts with need: five tables with the fields those use
// (online-service accounts "Solamir", data servers "ServeurDonnees", user
// groups "GroupeUtilisateurs", users "Utilisateur", assignments
// "AffectationUtilisateur"), each stored in the field order of its stored
// layout. The other fields, the older layouts, the secondary servers and the
// queries of the tables are added to these classes, not beside them.
// The accounts are whole (their enciphered password, identifier at the
// service, state and details) and stored as the planning stores them
// (GestionNetTableSolamir.h).
//
// Passwords. A user's password (MotDePasse) is kept as the opaque protected
// form the login check compares; an empty one is no password at all: no
// login matches it. A new base's supervisor gets the form the server program
// takes from its settings, or none (see InstanciateurBaseUTI.h).
//
// Threads: the main thread. Ownership: TBaseXiUTI owns its tables (made
// with NouvelleBaseXi); TNetBaseUTI is explicitly freed (NouveauDetenu) by
// its owner, before its in-memory base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

class TGestionnaireArticlesInitiaux;

// Kinds of user (GenreUtilisateur).
inline constexpr uint8_t GenreUtilisateurSuperUtilisateur = 0;
inline constexpr uint8_t GenreUtilisateurInvite = 1;
inline constexpr uint8_t GenreUtilisateurStandard = 4;

// The names of the data items of a users-base file.
inline constexpr const char* NomNetDonneeSolamir = "Solamir";
inline constexpr const char* NomNetDonneeServeurDonnees = "ServeurDonnees";
inline constexpr const char* NomNetDonneeUtilisateur = "Utilisateur";
inline constexpr const char* NomNetDonneeGroupeUtilisateurs = "GroupeUtilisateurs";
inline constexpr const char* NomNetDonneeAffectationUtilisateur = "AffectationUtilisateur";

// --- rows ------------------------------------------------------------------------

// Where an online-service account stands in its exchanges with the service
// (one byte): creation, modification or deletion asked, failed, normal, ghost.
enum class TypeEtatSolamir : uint8_t {
  ESO_DemandeCreation,
  ESO_EchecCreation,
  ESO_Normal,
  ESO_DemandeModification,
  ESO_EchecModification,
  ESO_Fantome,
  ESO_DemandeSuppression
};
KS_TYPE_ENUM(TypeEtatSolamir, ESO_DemandeCreation, ESO_EchecCreation, ESO_Normal, ESO_DemandeModification,
             ESO_EchecModification, ESO_Fantome, ESO_DemandeSuppression)

// An account of the base with the online service. The password is kept
// enciphered; Synchronise is never stored (true on every new row and every
// row read).
struct TypeSolamir {
  uint32_t Ident;
  QString Email;
  TypeMotDePasseChiffre MotDePasse{};
  QString Guid{};  // the account's identifier at the service
  TypeEtatSolamir Etat = TypeEtatSolamir::ESO_DemandeCreation;
  QString Details{};  // the last exchange, free text
  bool Synchronise = false;
};
KS_TYPE_RECORD(TypeSolamir, Ident, Email, MotDePasse, Guid, Etat, Details, Synchronise)

struct TypeServeurDonnees {
  uint32_t Ident;
  QString NomSysteme;  // the planning's system name, unique
};
KS_TYPE_RECORD(TypeServeurDonnees, Ident, NomSysteme)

// Autorisations: the profile kind (0 administration, 1 modification, 2
// restricted modification, 3 consultation). Droits: the rights granted, a
// bitmap of 32 bytes (right n is bit n mod 8 of byte n div 8); empty grants nothing.
struct TypeGroupeUtilisateurs {
  uint32_t Ident;
  QString Nom;
  uint8_t Autorisations;
  TByteDynArray Droits;
};
KS_TYPE_RECORD(TypeGroupeUtilisateurs, Ident, Nom, Autorisations, Droits)

struct TypeUtilisateur {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Nom;
  QString LoginUtilisateur;
  TByteDynArray MotDePasse;  // the protected form; empty: no usable password
};
KS_TYPE_RECORD(TypeUtilisateur, Ident, GenreUtilisateur, Nom, LoginUtilisateur, MotDePasse)

// Which group a user has on which data server (numbers in this base).
struct TypeAffectationUtilisateur {
  uint32_t Ident;
  uint32_t NumeroServeurDonnees;
  uint32_t NumeroGroupeUtilisateurs;
  uint32_t NumeroUtilisateur;
};
KS_TYPE_RECORD(TypeAffectationUtilisateur, Ident, NumeroServeurDonnees, NumeroGroupeUtilisateurs, NumeroUtilisateur)

// --- tables ----------------------------------------------------------------------

class TXiSolamir : public TXiClientServeur<TypeSolamir> {
  KS_CLASSE(TXiSolamir, TXiClientServeur<TypeSolamir>)

 protected:
  // Synchronise true.
  void InitialiserNouveau(TypeSolamir& ARecord) override {
    ARecord = TypeSolamir{};
    ARecord.Synchronise = true;
  }
};

class TXiServeurDonnees : public TXiClientServeur<TypeServeurDonnees> {
  KS_CLASSE(TXiServeurDonnees, TXiClientServeur<TypeServeurDonnees>)
 public:
  // The number of the data server of that system name; 0 when none.
  uint32_t ChercherParNomSysteme(const QString& ANomSysteme) const;
  // The number of "MonoServeur" (0 until the initial records made it).
  uint32_t NumeroMonoServeur = 0;
  void Vider() override;
};

class TXiGroupeUtilisateurs : public TXiClientServeur<TypeGroupeUtilisateurs> {
  KS_CLASSE(TXiGroupeUtilisateurs, TXiClientServeur<TypeGroupeUtilisateurs>)
 public:
  // The first group of that profile kind; 0 when none.
  uint32_t ChercherParAutorisations(uint8_t AAutorisations) const;
  // The group of that name (exact); 0 when none.
  uint32_t ChercherParNom(const QString& ANom) const;
  // The number of "Administration" (0 until made).
  uint32_t NumeroAdministration = 0;
  void Vider() override;
};

class TXiUtilisateur : public TXiClientServeur<TypeUtilisateur> {
  KS_CLASSE(TXiUtilisateur, TXiClientServeur<TypeUtilisateur>)
 public:
  // The user of that login, letter case ignored; 0 when none.
  uint32_t ChercherParLogin(const QString& ALogin) const;
  uint32_t NumeroSuperviseur = 0;
  uint32_t NumeroInvite = 0;
  // The user marked as current: the one working in this process (0: none).
  uint32_t NumeroUtilisateurCourant = 0;
  void Vider() override;
};

class TXiAffectationUtilisateur : public TXiClientServeur<TypeAffectationUtilisateur> {
  KS_CLASSE(TXiAffectationUtilisateur, TXiClientServeur<TypeAffectationUtilisateur>)
 public:
  TXiServeurDonnees* ServeursDonnees = nullptr;
  TXiGroupeUtilisateurs* Groupes = nullptr;
  TXiUtilisateur* Utilisateurs = nullptr;
  // The ident index, then the index by user and data server.
  void AfterConstruction() override;
  void DeclarerReferencements() override;
  // The group of the user's assignment on that data server (the first one
  // when there are several); 0 when none.
  uint32_t GroupeDeLUtilisateur(uint32_t AUtilisateur, uint32_t AServeurDonnees);

 private:
  TIndexComparaison<TypeAffectationUtilisateur>* FIndexUtilisateurServeur = nullptr;  // owned by the table
};

// --- the in-memory users base ---------------------------------------------------

// The generation of the rights tables of the users bases of this process
// (groups, data servers, users, assignments): it moves on at every change of
// one of their rows in any users base (creation, modification, deletion,
// emptying, a rollback that undoes changes) and when a users base is built
// or freed. What is read from those tables may be kept while it stays the
// same. The main thread.
uint64_t GenerationDroitsUTI();

class TBaseXiUTI : public TBaseXi {
  KS_CLASSE(TBaseXiUTI, TBaseXi)
 public:
  // AGenre: 1 for the owner's base, 2 for a copy; AOption: the rank the
  // instanciator was asked for (the persisted base's all-rights value).
  TBaseXiUTI(int32_t AOption, uint8_t AGenre) : TBaseXi(AOption), FGenre(AGenre) {}

  uint8_t Genre() const { return FGenre; }
  TXiSolamir* Solamir() const { return FSolamir; }
  TXiGroupeUtilisateurs* Groupes() const { return FGroupes; }
  TXiServeurDonnees* ServeursDonnees() const { return FServeursDonnees; }
  TXiUtilisateur* Utilisateurs() const { return FUtilisateurs; }
  TXiAffectationUtilisateur* Affectations() const { return FAffectations; }

  // Takes the rows of ASource (another users base) in place of its own,
  // idents kept, references translated through the idents, the numbers of
  // the built-in rows with them. A row ASource cannot give leaves this base
  // as it was (checked before anything is replaced).
  void PrendreContenu(const TBaseXiUTI& ASource);

 protected:
  // In this order: Solamir, groups, data servers, users, assignments.
  void CreerTables() override;

 private:
  uint8_t FGenre;
  TXiSolamir* FSolamir = nullptr;
  TXiGroupeUtilisateurs* FGroupes = nullptr;
  TXiServeurDonnees* FServeursDonnees = nullptr;
  TXiUtilisateur* FUtilisateurs = nullptr;
  TXiAffectationUtilisateur* FAffectations = nullptr;
};

// --- the persisted users base -------------------------------------------------

class TNetBaseUTI : public TNetBaseTrans, public virtual IProduitBaseUtilisateurs {
  KS_CLASSE(TNetBaseUTI, TNetBaseTrans)
  KS_INTERFACES(IProduitBaseUtilisateurs)
 public:
  using TNetBaseTrans::TNetBaseTrans;

  TBaseXiUTI* BaseXiUTI() const { return static_cast<TBaseXiUTI*>(BaseXi()); }

  // The product kind whose files this base reads, and a set of further
  // kinds (bit k for kind k, 0 to 15).
  void DefinirProduitsAcceptes(uint8_t AProduit, uint16_t AAutres) {
    FProduitAccepte = AProduit;
    FProduitsAcceptes = AAutres;
  }
  // AProduit is the accepted kind, or at most 15 with its bit set.
  bool ProduitAccepte(uint8_t AProduit) const;
  bool AccepterProduitFichier(uint8_t AProduit) override { return ProduitAccepte(AProduit); }

  // Shared access: several programs open the file at once (read-write
  // shared, then read-only); otherwise the file is taken exclusively.
  bool AccesPartage() const { return FAccesPartage; }
  void SetAccesPartage(bool AValeur) { FAccesPartage = AValeur; }

  // The initial-record managers of the data servers, users and groups:
  // declared to the in-memory base under their table's class (nil: none).
  void DefinirGestionnairesInitiaux(TGestionnaireArticlesInitiaux* AServeurs, TGestionnaireArticlesInitiaux* AUtilisateurs,
                                    TGestionnaireArticlesInitiaux* AGroupes);

  // What the users base writes after itself in a transfer stream, and reads
  // back: nothing yet (the server states join it with the servers).
  virtual void EcrireAdditions(IBinaryFormatter* AFormateur) {}
  virtual void LireAdditions(IBinaryFormatter* AFormateur) {}

  // The persisted tables, in their creation order: Solamir, data servers,
  // users, groups, assignments.
  void CreerNetDonnees() override;
  // Every file the level below does not refuse is accepted here, also one
  // whose head could not be examined: the reading refuses it with the
  // format's own message; the product kind is checked when the parameters
  // are read (TNetFormatterBaseUtilisateurs).
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override;

 protected:
  // A working copy is a users base too, accepting the same product kinds.
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                          TBaseXi* ABaseXi) override;

 private:
  uint8_t FProduitAccepte = 0;
  uint16_t FProduitsAcceptes = 0;
  bool FAccesPartage = false;
};

}  // namespace ks
