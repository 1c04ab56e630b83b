// The stored copies of the users base's users and groups, and the stored
// credentials of the web spaces:
//
//  - "CopieGroupeUtilisateur": the group copies (TypeNetCopieGroupeUtilisateur:
//    Ident, IdentOriginal, Nom);
//  - "COPIEUTILISATEUR": the user copies (TypeNetCopieUtilisateur: Ident,
//    IdentOriginal, Nom, Prenom, IdentCopieGroupe; files below 10.0.0:
//    TypeNetCopieUtilisateurAvant10_0_0, no first name);
//  - "AUTHENTIFIANT" (files from 11.0.0.0): one row per person and kind of
//    credential: Ident, IdentIndividu, GenreConnexion, GenreAuthentifiant,
//    Login and MotDePasse (each its block as a 32-bit count then the bytes,
//    then the comparison mode, a Cardinal), MD5MotDePasse (16 raw bytes),
//    MasquerMDP, GenreModifMDP, DateModifMDP. No SQL export.
//
// The source of a copy (IdentOriginal) is the Ident of a row of the users
// base (IIdentsBaseUtilisateurs): reading gives its number, 0 without error
// for an Ident the users base does not hold or without users base; writing
// gives the Ident of the number kept, 0 when there is none. When a row is
// read from the file or created by a command (not when a command modifies
// a row), a copy whose source exists but whose name (and, for users, first
// name) differs from the copy's is detached: its source becomes 0.
//
// The group copy of a user copy is read leniently (an unknown Ident gives 0
// without error) and written as optional. The person of a credential is
// looked up, as required both ways, in the table of its connection kind
// (students, staff, resources for teachers and rooms, display panels,
// guardians); another kind gives the person 0 and "Le genre connexion
// n'est pas pris en charge", the row still read.
//
// Credentials: the enciphered login and password blocks and the password
// digest pass through as they are, both ways: nothing here deciphers them,
// checks a password against the digest or makes a new digest.
//
// Initial rows of an empty copies' table, and after a file of another
// version is read ("SynchronisationCopieGroupeUtilisteur",
// "SynchronisationCopieUtilisteur", after their tables): the synchronisations
// of the user-administration service (ServicesStockage.h).
//
// SQL: "KAL_CopieGroupeUtilisateur" (IDENT, NOM; unique index on NOM),
// "KAL_COPIEUTILISATEUR" (IDENT, NOM, PRENOM, IDENTCOPIEGROUPEUTILISATEUR;
// index on NOM, not unique); the sources are not exported.
//
// Threads: the main thread.
#pragma once

#include "core/application/InformationApplication.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/donnees/NetDonnee.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// --- records ---------------------------------------------------------------------------

struct TypeNetCopieGroupeUtilisateur {
  uint32_t Ident = 0;
  uint32_t IdentOriginal = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCopieGroupeUtilisateur)

struct TypeNetCopieUtilisateur {
  uint32_t Ident = 0;
  uint32_t IdentOriginal = 0;
  QString Nom;
  QString Prenom;
  uint32_t IdentCopieGroupe = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCopieUtilisateur)

struct TypeNetCopieUtilisateurAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentOriginal = 0;
  QString Nom;
  uint32_t IdentCopieGroupe = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCopieUtilisateurAvant10_0_0)

struct TypeNetAuthentifiant {
  uint32_t Ident = 0;
  uint32_t IdentIndividu = 0;
  TypeGenreConnexion GenreConnexion = TypeGenreConnexion::GConnex_Eleve;
  TypeGenreAuthentifiant GenreAuthentifiant = TypeGenreAuthentifiant::GAut_Net;
  TypeLoginChiffre Login;
  TypeMotDePasseChiffre MotDePasse;
  TypeEmpreinteMD5 MD5MotDePasse;
  Boolean MasquerMDP;
  TypeModificationMotDePasse GenreModifMDP = TypeModificationMotDePasse::TMMDP_Initialisation;
  TDateTime DateModifMDP = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAuthentifiant)

// --- the frame of the copies -----------------------------------------------------------

// B: the descriptor frame of a copies' layout. Keeps whether the row being
// converted comes from a command that modifies an existing row (such a row
// is never detached).
template <class B>
class TNetCopie_Base : public B {
  KS_CLASSE(TNetCopie_Base, B)
 public:
  using B::B;
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi AAction) override {
    FModification = AAction == TypeActionNetXi::Modification;
    B::ConvertirEnArticle(AEnregistrement, ARecord, AErreur, AAction);
  }

 protected:
  bool FModification = false;
};

// --- group copies ----------------------------------------------------------------------

// Its column table: NetTableKS_CopieUtilisateur.cpp; after the rows, the
// copy is detached from a source whose name differs.
class TNetCopieGroupeUtilisateur
    : public TNetCopie_Base<
          TNetXiKSColonnes<TNetCopieGroupeUtilisateur, TypeCopieGroupeUtilisateur, TypeNetCopieGroupeUtilisateur>> {
  using TBaseNetCopie = TNetCopie_Base<
      TNetXiKSColonnes<TNetCopieGroupeUtilisateur, TypeCopieGroupeUtilisateur, TypeNetCopieGroupeUtilisateur>>;
  KS_CLASSE_DECLAREE(TNetCopieGroupeUtilisateur, TBaseNetCopie)
 public:
  using TBaseNetCopie::TBaseNetCopie;
  static const auto& Colonnes();
  void ApresLectureArticle(const TypeNetCopieGroupeUtilisateur&, TypeCopieGroupeUtilisateur& ARecord,
                           Ptr<IResultat>&);
};

// --- user copies -----------------------------------------------------------------------

// The same, a user's first name also compared.
class TNetCopieUtilisateur
    : public TNetCopie_Base<TNetXiKSColonnes<TNetCopieUtilisateur, TypeCopieUtilisateur, TypeNetCopieUtilisateur>> {
  using TBaseNetCopie =
      TNetCopie_Base<TNetXiKSColonnes<TNetCopieUtilisateur, TypeCopieUtilisateur, TypeNetCopieUtilisateur>>;
  KS_CLASSE_DECLAREE(TNetCopieUtilisateur, TBaseNetCopie)
 public:
  using TBaseNetCopie::TBaseNetCopie;
  static const auto& Colonnes();
  void ApresLectureArticle(const TypeNetCopieUtilisateur&, TypeCopieUtilisateur& ARecord, Ptr<IResultat>&);
};

// No first name: an empty one.
class TNetCopieUtilisateurAvant10_0_0
    : public TNetCopie_Base<
          TNetXiKSAncien<TNetCopieUtilisateurAvant10_0_0, TNetCopieUtilisateur, TypeNetCopieUtilisateurAvant10_0_0>> {
  using TBaseNetCopie = TNetCopie_Base<
      TNetXiKSAncien<TNetCopieUtilisateurAvant10_0_0, TNetCopieUtilisateur, TypeNetCopieUtilisateurAvant10_0_0>>;
  KS_CLASSE_DECLAREE(TNetCopieUtilisateurAvant10_0_0, TBaseNetCopie)
 public:
  using TBaseNetCopie::TBaseNetCopie;
  static QStringList ChampsCompletes() { return {QStringLiteral("Prenom")}; }
  void Completer(const TypeNetCopieUtilisateurAvant10_0_0&, TypeNetCopieUtilisateur& ACourant, Ptr<IResultat>&) {
    ACourant.Prenom.clear();
  }
  void ApresLectureArticle(const TypeNetCopieUtilisateurAvant10_0_0&, const TypeNetCopieUtilisateur&,
                           TypeCopieUtilisateur& ARecord, Ptr<IResultat>&);
};

// --- credentials -----------------------------------------------------------------------

class TNetAuthentifiant : public TNetXiKSColonnes<TNetAuthentifiant, TypeAuthentifiant, TypeNetAuthentifiant> {
  KS_NET_COLONNES(TNetAuthentifiant, TypeAuthentifiant, TypeNetAuthentifiant)
};

// The table of a credential's person by its connection kind; nil for a kind out of range.
TXiClientServeur_* TableIndividuAuthentifiant(TBaseXiKS* ABase, TypeGenreConnexion AGenre);

// --- synchronisations ------------------------------------------------------------------

// "SynchronisationCopieGroupeUtilisteur": once the group copies of a file of
// another version are read, the service's synchronisation of the group copies.
class TSynchronisationCopieGroupeUtilisateur : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TSynchronisationCopieGroupeUtilisateur, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TSynchronisationCopieGroupeUtilisateur(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  // A failing synchronisation is the converter's error.
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

// "SynchronisationCopieUtilisteur": the same for the user copies, given the data version read.
class TSynchronisationCopieUtilisateur : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TSynchronisationCopieUtilisateur, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  TSynchronisationCopieUtilisateur(TBaseXiKS* ABase, const TypeVersion& AVersionLue)
      : TObjetInterfacable(false), FBase(ABase), FVersionLue(AVersionLue) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
  TypeVersion FVersionLue;
};

// --- initial rows ----------------------------------------------------------------------

class TGestionnaireArticlesInitiauxCopieGroupeUtilisateur : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxCopieGroupeUtilisateur, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // Only for an empty table: the service's synchronisation, a failure ignored.
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

class TGestionnaireArticlesInitiauxCopieUtilisateur : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxCopieUtilisateur, TGestionnaireArticlesInitiauxKS)
 public:
  TGestionnaireArticlesInitiauxCopieUtilisateur(TBaseXiKS* ABase, const TypeVersion& AVersion)
      : TGestionnaireArticlesInitiauxKS(ABase), FVersion(AVersion) {}
  // Only for an empty table: the service's synchronisation given the base's
  // data version, a failure ignored.
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;

 private:
  TypeVersion FVersion;
};

}  // namespace ks
