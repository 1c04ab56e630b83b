// The users base: who may use the servers of the suite and with which
// rights. A small base of its own beside the planning: the in-memory base
// TBaseXiUTI and its persisted base TNetBaseUTI (a transactional base whose
// file is the ".profils" file).
//
// Six tables (online-service accounts "Solamir", data servers
// "ServeurDonnees", secondary servers "ServeurSecondaire", user groups
// "GroupeUtilisateurs", users "Utilisateur", assignments
// "AffectationUtilisateur"), each stored in the field order of its stored
// layout, references by ident. The base writes its own version (4.0.0.0,
// TNetBaseUTI::VersionUTI), whatever the program's; older files are read
// through the layouts of their version and converted (CreerNetDonnees).
// The accounts are whole (their enciphered password, identifier at the
// service, state and details) and stored as the planning stores them
// (GestionNetTableSolamir.h).
//
// Logins and passwords. A user's login (LoginUtilisateur) and password
// (MotDePasse) are the enciphered records of ValeursChiffrees.h, in the rows,
// the stored layout and the transfer streams alike; the clear texts exist
// only for the time of a comparison. A login set from a text compares
// without case (mode 1), a password exactly (mode 0). The users' login index
// is unique and compares without case and accents (mode 3,
// ComparaisonLoginsChiffres.h): two logins that differ only so cannot both
// exist. An empty password block, or the block of an empty text, is no
// password at all: no login matches it. A new base's supervisor gets the
// password the server program takes from its settings, or none (see
// InstanciateurBaseUTI.h). Setting a login from a text needs the values'
// cipher installed (the transport's, at start-up).
//
// Threads: the main thread. Ownership: TBaseXiUTI owns its tables (made
// with NouvelleBaseXi); TNetBaseUTI is explicitly freed (NouveauDetenu) by
// its owner, before its in-memory base.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

class TGestionnaireArticlesInitiaux;

// A users-base stream out of step with the local base (the count check of
// the server states).
class EExceptionDecalage : public Exception {
  KS_CLASSE_DECLAREE(EExceptionDecalage, Exception)
 public:
  using Exception::Exception;
};

// Kinds of user (GenreUtilisateur).
inline constexpr uint8_t GenreUtilisateurSuperUtilisateur = 0;
inline constexpr uint8_t GenreUtilisateurInvite = 1;
inline constexpr uint8_t GenreUtilisateurStandard = 4;

// The names of the data items of a users-base file.
inline constexpr const char* NomNetDonneeSolamir = "Solamir";
inline constexpr const char* NomNetDonneeServeurDonnees = "ServeurDonnees";
inline constexpr const char* NomNetDonneeServeurSecondaire = "ServeurSecondaire";
inline constexpr const char* NomNetDonneeUtilisateur = "Utilisateur";
inline constexpr const char* NomNetDonneeGroupeUtilisateurs = "GroupeUtilisateurs";
inline constexpr const char* NomNetDonneeAffectationUtilisateur = "AffectationUtilisateur";
// The former server profiles of the files before 4 (read into data servers).
inline constexpr const char* NomNetDonneeProfilServeur = "ProfilServeur";
// The conversion of the reading of a file before 4: former server profile
// ident to the ident of the data server made from it.
inline constexpr const char* NomConversionProfilServeurEnServeurDonnees = "ProfilServeurEnServeurDonnees";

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

  // Every value alike (the merge leaves such a row as it is).
  friend bool operator==(const TypeSolamir&, const TypeSolamir&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeSolamir)

// Where a server stands: stopped, launched, in service (one byte). Never
// stored: a row read from a file or stream is stopped.
enum class TypeEtatServeur : uint8_t { ES_Arrete, ES_Lance, ES_EnService };
KS_TYPE_ENUM(TypeEtatServeur, ES_Arrete, ES_Lance, ES_EnService)

enum class TypeGenreServeurSecondaire : uint8_t { GSS_ServeurHttp, GSS_ServeurServiceWeb, GSS_Relais };
KS_TYPE_ENUM(TypeGenreServeurSecondaire, GSS_ServeurHttp, GSS_ServeurServiceWeb, GSS_Relais)

// The kinds of connection logged on a data server: a server, the
// web-publishing HTTP server, a web-service server, a relay, then users of
// modification, consultation, restricted-modification and administration
// level, the guest and the supervisor.
enum class TypeGenreUtilisateurLogue : uint8_t {
  GUL_Serveur,
  GUL_ServeurHttp,
  GUL_ServiceWeb,
  GUL_Relais,
  GUL_Modif,
  GUL_Consult,
  GUL_ModifRestreinte,
  GUL_Admin,
  GUL_Invite,
  GUL_SPR
};
inline constexpr int NombreGenresUtilisateurLogue = 10;

// The kind of a change of a users-base row, as the owner of the users base
// broadcasts it.
enum class TypeGenreModifBU : uint8_t { GM_Creation, GM_Modification, GM_Suppression };

// How a server is published on the network (part of the data-server and
// secondary-server rows).
struct TypeParametresPublication {
  QString AdresseIPEcoute;  // empty or "0.0.0.0": every address
  QString PortTcpEcoute;    // a number or a service name
  QString AdresseIPEcouteAdmin;
  QString PortTcpAdmin;
  bool Chiffre = false;  // reached over https
  QString Racine;        // root path of the server's URLs
  std::vector<QString> AdressesIPLocale;
  QString NomMachineLocal;
  QString AdressePublique;
  QString PortTcpPublic;
  TDateTime DateDerniereUtilisation{};

  // The URL prefix the server listens on: "https://" or "http://", the
  // listening address ("+" for every address), ":", the port, "/", then the
  // root and "/" when there is one.
  QString GetUrlEcoute() const;

  // Every value alike, the date to the bit (the merge leaves such a row as it is).
  friend bool operator==(const TypeParametresPublication& A, const TypeParametresPublication& B);
};
KS_TYPE_RECORD_DECLAREE(TypeParametresPublication)

// One data server (one per planning served). NbUtilisateursLogues: the
// connections logged on it by kind (TypeGenreUtilisateurLogue), as the
// controller reports them; never stored.
struct TypeServeurDonnees {
  uint32_t Ident;
  QString GUID;        // unique
  QString NomSysteme;  // the planning's system name, unique
  QString NomPublie;   // the name clients see; unique among the rows that have one
  QString FichierBase;
  TypeParametresPublication ParametresPublication{};
  TypeEtatServeur Etat = TypeEtatServeur::ES_Arrete;
  int32_t NbUtilisateursLogues[NombreGenresUtilisateurLogue] = {};
  bool Synchronise = false;

  friend bool operator==(const TypeServeurDonnees&, const TypeServeurDonnees&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeServeurDonnees)

// An HTTP server, web-service server or relay attached to a data server.
struct TypeServeurSecondaire {
  uint32_t Ident;
  QString GUID;  // unique
  QString NomPublie;
  TypeGenreServeurSecondaire Genre = TypeGenreServeurSecondaire::GSS_ServeurHttp;
  uint32_t NumeroServeurDonnees = 0;  // required
  TypeParametresPublication ParametresPublication{};
  TypeEtatServeur Etat = TypeEtatServeur::ES_Arrete;
  bool Synchronise = false;

  friend bool operator==(const TypeServeurSecondaire&, const TypeServeurSecondaire&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeServeurSecondaire)

// The kinds of business client a group may use (indexes of its
// ConnexionAutorisee): 0 the planning's own clients, 1 the school-life clients.
inline constexpr int NombreGenresClientMetier = 2;

// A group of users (a profile of use). Autorisations: the profile kind (0
// administration, 1 modification, 2 restricted modification, 3
// consultation). ConnexionAutorisee: per kind of business client, whether
// the group may connect with it. Droits:
// the rights granted for the planning's own clients (GCM_ZOL),
// DroitsVieScolaire those for the school-life clients (GCM_VIESCOLAIRE); each
// a bitmap of 32 bytes (right n is bit n mod 8 of byte n div 8); empty grants
// nothing. DeconnexionAuto, DelaiDeconnexion: users of the group are
// disconnected after that many seconds of inactivity. NumeroSolamir: the
// group's online-service account (0: none).
// Synchronise (every row of every table): never stored, true on every new
// row and every row read; the merge of a received users base
// (TBaseXiUTI::DesynchroniserTout) clears it, sets it again on the rows the
// received base holds and deletes the rows left without it.
struct TypeGroupeUtilisateurs {
  uint32_t Ident;
  QString Nom;
  uint8_t Autorisations;
  bool ConnexionAutorisee[NombreGenresClientMetier] = {false, false};
  TByteDynArray Droits;
  TByteDynArray DroitsVieScolaire;
  bool DeconnexionAuto = false;
  uint32_t DelaiDeconnexion = 7200;
  bool Synchronise = false;
  uint32_t NumeroSolamir = 0;

  friend bool operator==(const TypeGroupeUtilisateurs&, const TypeGroupeUtilisateurs&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeGroupeUtilisateurs)

// A user. NumeroSolamir: the user's online-service account (0: none).
struct TypeUtilisateur {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Civilite;
  QString Nom;
  QString Prenom;
  TypeLoginChiffre LoginUtilisateur;  // mode 1 when set from a text
  TypeMotDePasseChiffre MotDePasse;   // empty, or an empty text: no usable password
  bool MDPModifiable = false;   // the user may change the password
  bool AdminPotentiel = false;  // the user may be made an administrator
  QString Email;
  QString NumTelephoneFixe;
  QString NumTelephonePortable;
  QString IdentifiantLDAP;  // the user's identifier in an LDAP directory
  QString IdentifiantCAS;   // the user's identifier at a single-sign-on server
  uint32_t NumeroSolamir = 0;
  bool Synchronise = false;

  // The login and the password by their blocks and modes (not by their keys).
  friend bool operator==(const TypeUtilisateur&, const TypeUtilisateur&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeUtilisateur)

// Whether a login can match the password AMotDePasse: its block deciphers to
// a text that is not empty.
bool MotDePasseUtilisable(const TypeMotDePasseChiffre& AMotDePasse);

// Which group a user has on which data server (numbers in this base).
struct TypeAffectationUtilisateur {
  uint32_t Ident;
  uint32_t NumeroServeurDonnees;
  uint32_t NumeroGroupeUtilisateurs;
  uint32_t NumeroUtilisateur;
  bool Synchronise = false;

  friend bool operator==(const TypeAffectationUtilisateur&, const TypeAffectationUtilisateur&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAffectationUtilisateur)

// --- tables ----------------------------------------------------------------------

class TXiSolamir : public TXiClientServeur<TypeSolamir> {
  KS_CLASSE_DECLAREE(TXiSolamir, TXiClientServeur<TypeSolamir>)

 protected:
  // Synchronise true.
  void InitialiserNouveau(TypeSolamir& ARecord) override {
    ARecord = TypeSolamir{};
    ARecord.Synchronise = true;
  }
};

class TXiServeurDonnees : public TXiClientServeur<TypeServeurDonnees> {
  KS_CLASSE_DECLAREE(TXiServeurDonnees, TXiClientServeur<TypeServeurDonnees>)
 public:
  // The number of the data server of that system name; 0 when none.
  uint32_t ChercherParNomSysteme(const QString& ANomSysteme) const;
  // The number of the data server of that GUID; 0 when none.
  uint32_t ChercherParGUID(const QString& AGUID) const;
  // The number of "MonoServeur" (0 until the initial records made it).
  uint32_t NumeroMonoServeur = 0;
  void Vider() override;

 protected:
  // Synchronise true.
  void InitialiserNouveau(TypeServeurDonnees& ARecord) override {
    ARecord = TypeServeurDonnees{};
    ARecord.Synchronise = true;
  }
};

class TXiServeurSecondaire : public TXiClientServeur<TypeServeurSecondaire> {
  KS_CLASSE_DECLAREE(TXiServeurSecondaire, TXiClientServeur<TypeServeurSecondaire>)
 public:
  TXiServeurDonnees* ServeursDonnees = nullptr;
  void DeclarerReferencements() override;
  // The secondary server of that data server, kind and public name; 0 when none.
  uint32_t ChercherServeurSecondaire(uint32_t AServeurDonnees, TypeGenreServeurSecondaire AGenre,
                                     const QString& ANomPublie) const;
  // The numbers of the secondary servers of a data server, in number order.
  std::vector<uint32_t> ServeursSecondairesDuServeurDonnees(uint32_t AServeurDonnees) const;

 protected:
  // Synchronise true.
  void InitialiserNouveau(TypeServeurSecondaire& ARecord) override {
    ARecord = TypeServeurSecondaire{};
    ARecord.Synchronise = true;
  }
};

class TXiGroupeUtilisateurs : public TXiClientServeur<TypeGroupeUtilisateurs> {
  KS_CLASSE_DECLAREE(TXiGroupeUtilisateurs, TXiClientServeur<TypeGroupeUtilisateurs>)
 public:
  // The first group of that profile kind; 0 when none.
  uint32_t ChercherParAutorisations(uint8_t AAutorisations) const;
  // The group of that name (exact); 0 when none.
  uint32_t ChercherParNom(const QString& ANom) const;
  // The number of "Administration" (0 until made).
  uint32_t NumeroAdministration = 0;
  TXiSolamir* Solamir = nullptr;
  void Vider() override;
  // NumeroSolamir: an account of the base, or 0.
  void DeclarerReferencements() override;

 protected:
  // Modification level, no automatic disconnection, a delay of two hours;
  // Synchronise true.
  void InitialiserNouveau(TypeGroupeUtilisateurs& ARecord) override {
    ARecord = TypeGroupeUtilisateurs{};
    ARecord.Autorisations = 1;
    ARecord.DeconnexionAuto = false;
    ARecord.DelaiDeconnexion = 7200;
    ARecord.Synchronise = true;
  }
};

class TXiUtilisateur : public TXiClientServeur<TypeUtilisateur> {
  KS_CLASSE_DECLAREE(TXiUtilisateur, TXiClientServeur<TypeUtilisateur>)
 public:
  // The user of ALogin: found through the login index (case and accents
  // ignored); when ALogin's mode is not 3 the row found must also be
  // MemeValeurQue ALogin (under the union of both modes), else 0. 0 when
  // none.
  uint32_t ChercherParLogin(const TypeLoginChiffre& ALogin) const;
  // The user whose login the login index holds equal to ALogin (by its key:
  // case and accents ignored, whatever the modes); 0 when none.
  uint32_t ChercherParCleLogin(const TypeLoginChiffre& ALogin) const;
  // The same for the clear text of a login set from it (mode 1: letter case
  // ignored, accents not), without enciphering it.
  uint32_t ChercherParLogin(const QString& ALogin) const;
  // The user's login; the login of the empty text (no block, mode 1) when
  // the user does not exist.
  void GetLogin(uint32_t ANumero, TypeLoginChiffre& ALogin) const;
  void GetLoginParIdent(uint32_t AIdent, TypeLoginChiffre& ALogin);
  // "Civilite Nom Prenom", trimmed; the clear login when Nom is empty;
  // empty when the user does not exist (or the login does not decipher).
  QString GetNomAffichage(uint32_t ANumero) const;
  // The ident index, then the unique login index (case and accents ignored).
  void AfterConstruction() override;
  uint32_t NumeroSuperviseur = 0;
  uint32_t NumeroInvite = 0;
  // The user marked as current: the one working in this process (0: none).
  uint32_t NumeroUtilisateurCourant = 0;
  TXiSolamir* Solamir = nullptr;
  void Vider() override;
  // NumeroSolamir: an account of the base, or 0.
  void DeclarerReferencements() override;

 protected:
  // A standard user who may be made an administrator; Synchronise true.
  void InitialiserNouveau(TypeUtilisateur& ARecord) override {
    ARecord = TypeUtilisateur{};
    ARecord.GenreUtilisateur = GenreUtilisateurStandard;
    ARecord.AdminPotentiel = true;
    ARecord.Synchronise = true;
  }

 private:
  TIndexComparaison<TypeUtilisateur>* FIndexLogin = nullptr;  // owned by the table
};

class TXiAffectationUtilisateur : public TXiClientServeur<TypeAffectationUtilisateur> {
  KS_CLASSE_DECLAREE(TXiAffectationUtilisateur, TXiClientServeur<TypeAffectationUtilisateur>)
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

 protected:
  // Synchronise true.
  void InitialiserNouveau(TypeAffectationUtilisateur& ARecord) override {
    ARecord = TypeAffectationUtilisateur{};
    ARecord.Synchronise = true;
  }

 private:
  TIndexComparaison<TypeAffectationUtilisateur>* FIndexUtilisateurServeur = nullptr;  // owned by the table
};

// --- a users base received whole ----------------------------------------------

class TBaseXiUTI;

// A users base received whole from its owner, read from its transfer stream
// without being filed into a base (TGestionBaseUtilisateurs::FusionnerDepuisFlux):
// the rows of each table in the stream's order, as the read into a base
// creates them, with the same checks. The references are the received
// idents (0: none), not numbers: NumeroSolamir of the groups and users,
// NumeroServeurDonnees of the secondary servers, the three numbers of the
// assignments. Filled by the users-base tables of the base it is given to
// (TBaseXiUTI::SetContenuRecu) while that base reads, then completed
// (Terminer) and merged (TBaseXiUTI::FusionnerDepuis). A row the read into
// a base would refuse or report (an ident 0 or the last one, an ident or a
// login held twice, a reference to an ident no row received so far
// carries, any error of its conversion) leaves the content incomplete
// (Complet false): that stream is read into a base, whose errors and
// refusals decide.
//
// Rows as the copy holds them. Given the copy it is to be merged into
// (ComparerA), a received user or assignment in the current layout is
// compared with the copy's row of its ident where its bytes lie, before it
// is decoded: when every field equals (the references by the idents of the
// copy's rows), no row is made: its place keeps the copy's row number, the
// checks see the copy's row (its ident, its login's key), and the merge
// leaves that row alone. Utilisateurs and Affectations then hold the rows
// decoded only; a place names either (Utilisateur, Affectation).
class TContenuRecuUTI {
 public:
  TContenuRecuUTI();
  ~TContenuRecuUTI();
  TContenuRecuUTI(const TContenuRecuUTI&) = delete;
  TContenuRecuUTI& operator=(const TContenuRecuUTI&) = delete;

  std::vector<TypeSolamir> Solamir;
  std::vector<TypeGroupeUtilisateurs> Groupes;
  std::vector<TypeServeurDonnees> ServeursDonnees;
  std::vector<TypeServeurSecondaire> ServeursSecondaires;
  std::vector<TypeUtilisateur> Utilisateurs;
  std::vector<TypeAffectationUtilisateur> Affectations;
  // Each table's last ident, as the read into a base leaves it (set by Terminer).
  uint32_t DernierIdentSolamir = 0, DernierIdentGroupes = 0, DernierIdentServeursDonnees = 0,
           DernierIdentServeursSecondaires = 0, DernierIdentUtilisateurs = 0, DernierIdentAffectations = 0;
  // The built-in rows by ident (0: none), found as the read into a base finds them.
  uint32_t IdentMonoServeur = 0, IdentAdministration = 0, IdentSuperviseur = 0, IdentInvite = 0;

  // The place (from 1) of the received row of AIdent in its table's vector; 0 when none.
  uint32_t PlaceServeurDonnees(uint32_t AIdent) const;
  uint32_t PlaceGroupe(uint32_t AIdent) const;
  uint32_t PlaceUtilisateur(uint32_t AIdent) const;
  uint32_t PlaceSolamir(uint32_t AIdent) const;
  uint32_t PlaceServeurSecondaire(uint32_t AIdent) const;
  // The place of the user whose login is the text ALogin (as
  // TXiUtilisateur::ChercherParLogin finds it); 0 when none.
  uint32_t PlaceUtilisateurParLogin(const QString& ALogin) const;
  // The rows received, by place (from 1, at most NombreUtilisateurs,
  // NombreAffectations): the row decoded, or the copy's row it equals.
  const TypeUtilisateur& Utilisateur(uint32_t APlace) const;
  const TypeAffectationUtilisateur& Affectation(uint32_t APlace) const;
  std::size_t NombreUtilisateurs() const;
  std::size_t NombreAffectations() const;
  // The rows received as the copy holds them (not decoded).
  std::size_t NombreCommeLaCopie() const;

  // The copy this content is to be merged into, unchanged until the merge
  // (FusionnerDepuis into ACopie): the received rows equal to its rows are
  // taken as marks (see above). Before the read.
  void ComparerA(const TBaseXiUTI& ACopie);

  // --- the read (the users-base tables of the reading base) ---
  // Room for about ABase's rows (a received base is mostly the copy's size).
  void Prevoir(const TBaseXiUTI& ABase);
  // A converted row of the reading base: taken into its table's vector
  // (AErreur: an abandon, the base's table does not take it), or the
  // content left incomplete. AErreur: the conversion's error.
  template <class T>
  void Prendre(T& ARecord, Ptr<IResultat>& AErreur);
  // A stored row converted by AConvertir (called with a new row at the end
  // of its table's vector and the conversion's error) and taken with the
  // same checks as Prendre, without a row of the base made for it. False:
  // not taken, the content left incomplete (an abandon of the conversion
  // drops the row and answers true).
  template <class T, class F>
  bool PrendreConverti(F&& AConvertir);
  // A stored user, resp. assignment, in the current layout, in its bytes
  // [ADebut, AFin): taken as the copy's row of its ident when it equals it
  // field by field and passes the checks (TNetXi::TPreneurEnregistrements::
  // PrendreEnPlace: the bytes it spans; 0 to decode it; -1 refused, the
  // content left incomplete).
  int64_t UtilisateurEnPlace(const uint8_t* ADebut, const uint8_t* AFin);
  int64_t AffectationEnPlace(const uint8_t* ADebut, const uint8_t* AFin);
  // The content left incomplete (a table's block read again the ordinary way).
  void Ecarter();
  // A reference read from its stored ident AIdent into the table ATable of
  // the reading base: AIdent when a row of it was received, else the
  // reading's error (as for a read into a base) and 0, the content left incomplete.
  uint32_t IdentReference(TXiClientServeur_* ATable, uint32_t AIdent, Ptr<IResultat>& AErreur, const TClass& ALue) const;
  // Once the stream is read: the last idents, taken from ABase's tables too
  // (the counts of the stream); the logins of the users decoded checked
  // against those of the copy's rows taken (the content left incomplete
  // when one is the same login).
  void Terminer(const TBaseXiUTI& ABase);
  // Every row read was taken: the content is what the read into a base gives.
  bool Complet() const;

 private:
  struct TIndex;
  template <class T>
  struct TTable;
  template <class T>
  TTable<T> Table();
  // ARecord, at APlace of its table, checked and indexed; false: refused.
  template <class T>
  bool Admettre(const T& ARecord, const TTable<T>& ATable, uint32_t APlace);
  std::unique_ptr<TIndex> FIndex;
  const TBaseXiUTI* FBase = nullptr;
  const TBaseXiUTI* FCopie = nullptr;
  friend class TBaseXiUTI;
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
  KS_CLASSE_DECLAREE(TBaseXiUTI, TBaseXi)
 public:
  // AGenre: 1 for the owner's base, 2 for a copy; AOption: the rank the
  // instanciator was asked for (the persisted base's all-rights value).
  TBaseXiUTI(int32_t AOption, uint8_t AGenre) : TBaseXi(AOption), FGenre(AGenre) {}

  uint8_t Genre() const { return FGenre; }
  TXiSolamir* Solamir() const { return FSolamir; }
  TXiGroupeUtilisateurs* Groupes() const { return FGroupes; }
  TXiServeurDonnees* ServeursDonnees() const { return FServeursDonnees; }
  TXiServeurSecondaire* ServeursSecondaires() const { return FServeursSecondaires; }
  TXiUtilisateur* Utilisateurs() const { return FUtilisateurs; }
  TXiAffectationUtilisateur* Affectations() const { return FAffectations; }

  // Takes the rows of ASource (another users base) in place of its own,
  // idents kept, references translated through the idents, the numbers of
  // the built-in rows with them. A row ASource cannot give leaves this base
  // as it was (checked before anything is replaced). The rows are moved out
  // of ASource (its rows keep their idents, their other values are taken):
  // ASource is a base read to be given, released afterwards. A table whose
  // references need no translation takes ASource's rows in one move, with
  // their numbers and its indexes built from ASource's (the rows are not
  // created again; ASource's table is left empty).
  void PrendreContenu(TBaseXiUTI& ASource);

  // The merge of a received users base, table by table in this order:
  // Solamir, users, groups, data servers, secondary servers, assignments.
  // DesynchroniserTout clears Synchronise on every row. SynchroniserDepuis
  // copies every row of ASource in number order onto the row of the same
  // Ident (modified) or as a new row keeping its Ident, its references
  // translated through the idents (a reference ASource's rows do not hold
  // becomes 0), Synchronise as ASource has it (true on rows read); then the
  // numbers of the built-in rows are taken from ASource through their idents.
  // A row of this base that holds a unique key of a received row and whose
  // ident ASource's table lacks (it would be deleted at the end: this
  // base's own built-in rows beside the owner's, of other idents) is
  // deleted first, and the received row takes the key. A row a table
  // refuses otherwise raises Exception (the caller's transaction undoes the
  // rows already copied). SupprimerNonSynchronises deletes (raw
  // deletion, no reference check) every row whose Synchronise is clear.
  // All through the tables' raw operations (no protection, no check).
  void DesynchroniserTout();
  void SynchroniserDepuis(const TBaseXiUTI& ASource);
  void SupprimerNonSynchronises();
  // The three steps above in one pass per table, with the same result (rows,
  // numbers, rows deleted, refusals): a received row equal to the copy's row
  // of its ident (references translated) leaves it untouched (no write, no
  // hook told, no level saved); only the rows that differ are written, those
  // the copy lacks created, in ASource's number order; then the rows not
  // received, or received with Synchronise clear, are deleted. The copy's
  // rows are found by ident through an array made once per table. ASource's
  // rows have their references translated in place: ASource is a base read
  // to be merged, released afterwards (its indexes no longer match them).
  void FusionnerDepuis(TBaseXiUTI& ASource);
  // The same merge from a received content (its rows in their vectors'
  // order, its references by ident translated once per table): the same
  // rows, numbers, deletions and refusals as the merge of the base the
  // stream would have been read into. AContenu's rows are moved out.
  void FusionnerDepuis(TContenuRecuUTI& AContenu);

  // While a content is set, the users-base tables reading into this base
  // (its persisted base reading a stream) give their rows to it instead
  // (TContenuRecuUTI::Prendre); nil: they are created here.
  void SetContenuRecu(TContenuRecuUTI* AContenu);
  TContenuRecuUTI* ContenuRecu() const { return FContenuRecu; }

 protected:
  // In this order: Solamir, groups, data servers, secondary servers, users, assignments.
  void CreerTables() override;

 private:
  uint8_t FGenre;
  TXiSolamir* FSolamir = nullptr;
  TXiGroupeUtilisateurs* FGroupes = nullptr;
  TXiServeurDonnees* FServeursDonnees = nullptr;
  TXiServeurSecondaire* FServeursSecondaires = nullptr;
  TXiUtilisateur* FUtilisateurs = nullptr;
  TXiAffectationUtilisateur* FAffectations = nullptr;
  TContenuRecuUTI* FContenuRecu = nullptr;  // not owned
};

// --- the persisted users base -------------------------------------------------

class TNetBaseUTI : public TNetBaseTrans, public virtual IProduitBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TNetBaseUTI, TNetBaseTrans)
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
  // The accepted product kind: whose clients the groups of an older file served.
  uint8_t ProduitPrincipal() const { return FProduitAccepte; }

  // The users-base version: the version written into every users-base file
  // or stream, and the one whose stored layouts are current, whatever the
  // program's own version: 4.0.0 followed by the minor number the factory
  // gives (0 by default). The layouts of older data are chosen against it
  // (CreerNetDonnees); data of a later version are refused.
  static TypeVersion VersionBaseUtilisateurs(uint8_t AMineure = 0) { return TypeVersion{4, 0, 0, AMineure}; }
  const TypeVersion& VersionUTI() const { return FVersionUTI; }
  void SetVersionUTI(const TypeVersion& AVersion) { FVersionUTI = AVersion; }
  // The users-base version stands for the program's in everything the base
  // reads and writes (the head of a file or stream, the layouts, the refusal
  // of later data).
  TypeVersion VersionProgramme() override { return FVersionUTI; }

  // Shared access: several programs open the file at once (read-write
  // shared, then read-only); otherwise the file is taken exclusively.
  bool AccesPartage() const { return FAccesPartage; }
  void SetAccesPartage(bool AValeur) { FAccesPartage = AValeur; }

  // The initial-record managers of the data servers, users and groups:
  // declared to the in-memory base under their table's class (nil: none).
  void DefinirGestionnairesInitiaux(TGestionnaireArticlesInitiaux* AServeurs, TGestionnaireArticlesInitiaux* AUtilisateurs,
                                    TGestionnaireArticlesInitiaux* AGroupes);

  // What the users base writes after itself in a transfer stream, and reads
  // back: the stream of server states.
  virtual void EcrireAdditions(IBinaryFormatter* AFormateur) { EcrireEtatsServeurs(AFormateur); }
  virtual void LireAdditions(IBinaryFormatter* AFormateur) { LireEtatsServeurs(AFormateur); }
  // The same read into a received content (its rows, not this base's).
  virtual void LireAdditions(IBinaryFormatter* AFormateur, TContenuRecuUTI& AContenu) {
    LireEtatsServeurs(AFormateur, AContenu);
  }

  // The stream of server states, for the data servers then the secondary
  // servers: the count check (the marker 0x01020304 and the number of rows,
  // 32 bits each), then for every row in number order its Ident (Cardinal)
  // and its state (one byte), and for a data server its ten logged-user
  // counts and thirty-seven reserved Integers (written 0, read and ignored).
  // Reading: the count must be the local table's (else EExceptionDecalage:
  // "décalage" for a wrong marker, "décalage entre nombre d'articles" for a
  // wrong count); a row whose ident names a local row sets its state (and
  // counts), another one is read and dropped. A stream shorter than it says,
  // or a state no value stands for, raises a read error. A refused stream leaves every row as it was (the
  // values are all read before any row changes).
  void EcrireEtatsServeurs(IBinaryFormatter* AFormateur);
  void LireEtatsServeurs(IBinaryFormatter* AFormateur);
  // The same checks, the counts those of AContenu's rows, the states set on them.
  void LireEtatsServeurs(IBinaryFormatter* AFormateur, TContenuRecuUTI& AContenu);

  // --- changes received from the owner of the users base ---
  // Applies one row change to the persisted table of that stored name, the
  // row as it came (ARecord: an in-memory row of that table, its ident
  // included; unused for a deletion): the table's before-change step, the
  // raw insertion (its hooks may refuse it), replacement or deletion (no
  // protection) of the row of AIdent when there is one, then the
  // after-change step and the save. Nothing without such a table.
  // Refused before anything changes (Exception, the reason also written to
  // the event journals, category "Base"): a row whose ident is not AIdent,
  // or is 0 or the last ident; a row whose required reference names no row
  // of this base (a secondary server's data server, an assignment's data
  // server, group or user: the order that made it not received yet, or the
  // row gone); the deletion of a row other rows name, except a user (its
  // assignments go with it) and a data server (its secondary servers and
  // assignments go with it, each through its table's before and after
  // steps, its registry told after the save). So no row ever names a
  // number a deletion freed (nor the numbers of the built-in rows and of
  // the current user, cleared with their row): the next row created may
  // take it without being taken for the row that went.
  // Answers False when the save that follows failed (ErreurEnregistrement).
  bool AppliquerChangementRecu(const char* ANomDonnee, TypeGenreModifBU AGenre, uint32_t AIdent, const void* ARecord);

  // --- saving at each change ---
  // What survives a crash: after every change of a persisted users-base
  // table made outside a transaction, and at the commit of an outermost
  // transaction, the whole base is saved to its file (written beside it and
  // renamed over it): a crash loses at most the change being saved. Nothing
  // is saved while the base has no file open for writing, is being read or
  // written, or while a suspension (TSuspensionEnregistrementUTI) is held.
  // A failed save is not dropped: its reason goes to the event journals
  // (category "Base") and stays readable here until the next save.
  // Answers True when saved or nothing had to be saved.
  //
  // A base whose changes are journalled (SetChangementsJournalises, the
  // owner's) saves each change as the file's journal of commands instead:
  // the commit of an outermost transaction (a change outside any, alone)
  // appends its rows' commands to the base file, its record flushed in the
  // commit file first (database/fichier/README.md), and raises when they
  // cannot be written, the change rolled back in memory; what was answered
  // is on the disk and every opening of the file replays it. The whole save
  // then only folds the journal into the file: once the journal outgrows
  // the file's size at its last whole save (at least
  // TailleMinJournalUTI), before the base is sent whole
  // (ReplierJournal), and at the opening of the owner's base. A failed
  // fold loses nothing (the journal holds the changes) and is said as above.
  bool EnregistrerApresChangement();
  // The same whether a transaction is open or not (the commit of the
  // outermost one, while it is still the current one).
  bool EnregistrerApresChangementHorsTransaction();
  // The reason of the last failed save; empty after a save that went through.
  const QString& ErreurEnregistrement() const { return FErreurEnregistrement; }
  // Whether the changes are journalled (see above); with the switch, the
  // base records its changes' commands (a server's base: SetServeurActif,
  // SetEnregistrementCommandes).
  bool ChangementsJournalises() const { return FChangementsJournalises; }
  void SetChangementsJournalises(bool AValeur);
  // Folds the journal: a whole save when the file holds commands since its
  // last whole save (or since it was read); True when done or not needed.
  bool ReplierJournal();
  static constexpr int64_t TailleMinJournalUTI = 256 * 1024;
  // Suspends the saving at each change (counted), for a bulk of changes
  // saved once at the end.
  void SuspendreEnregistrement() { ++FSuspensionsEnregistrement; }
  void ReprendreEnregistrement() { --FSuspensionsEnregistrement; }

  // The persisted tables, in their creation order: Solamir, (for data
  // before 4, the former server profiles, read into data servers), data
  // servers, secondary servers, users, groups, assignments; each in the
  // layout of the version of the data being read (older layouts are read
  // and never written: users before 3.0.1, 3.0.2 and 3.0.3, groups before
  // 3.0.1, 3.0.2 and 4.0.0, assignments before 4).
  void CreerNetDonnees() override;
  // Every file the level below does not refuse is accepted here, also one
  // whose head could not be examined: the reading refuses it with the
  // format's own message; the product kind is checked when the parameters
  // are read (TNetFormatterBaseUtilisateurs).
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override;

 protected:
  // A TNetTransactionBaseUTI.
  Ptr<TNetTransaction> NouvelleTransaction(bool ASimulation) override;
  // A whole save to the base's own file: the journal starts anew after it.
  void EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) override;
  // A base read: what its file holds after its last whole save is not known.
  void ApresOuverture() override;
  // A working copy is a users base too, accepting the same product kinds.
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                          TBaseXi* ABaseXi) override;

 private:
  TypeVersion FVersionUTI = VersionBaseUtilisateurs();
  uint8_t FProduitAccepte = 0;
  uint16_t FProduitsAcceptes = 0;
  bool FAccesPartage = false;
  int32_t FSuspensionsEnregistrement = 0;
  QString FErreurEnregistrement;
  bool FChangementsJournalises = false;
  // The file's size at its last whole save; -1: not known (read since).
  int64_t FTailleSansJournal = -1;
  // Whether the file holds a journal (of at least ATailleMin bytes, and at
  // least the file's size at its last whole save when AProportionnel).
  bool JournalAReplier(int64_t ATailleMin, bool AProportionnel);
  // The whole save itself (the checks made).
  bool EcrireBaseEntiere();
};

// The transaction of the users base: the commit of an outermost one saves
// the base (TNetBaseUTI::EnregistrerApresChangement).
class TNetTransactionBaseUTI : public TNetTransaction {
  KS_CLASSE_DECLAREE(TNetTransactionBaseUTI, TNetTransaction)
 public:
  TNetTransactionBaseUTI(TNetBaseUTI* ABase, bool ASimulation);

 protected:
  void EffectuerCommit() override;

 private:
  TNetBaseUTI* FBaseUTI;  // not owned: the base outlives its transactions
};

// Holds the saving at each change of a users base for its scope, then saves
// once (when something changed) as it ends.
class TSuspensionEnregistrementUTI {
 public:
  explicit TSuspensionEnregistrementUTI(TNetBaseUTI* ABase) : FBase(ABase) {
    if (FBase) FBase->SuspendreEnregistrement();
  }
  ~TSuspensionEnregistrementUTI() {
    if (FBase) FBase->ReprendreEnregistrement();
  }
  TSuspensionEnregistrementUTI(const TSuspensionEnregistrementUTI&) = delete;
  TSuspensionEnregistrementUTI& operator=(const TSuspensionEnregistrementUTI&) = delete;

 private:
  TNetBaseUTI* FBase;
};

}  // namespace ks
