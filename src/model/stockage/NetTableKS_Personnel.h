// The stored staff ("PERSONNEL"): attendants entered in the planning and
// copies of the server's users who work in the base's web spaces.
//
// Read in two layouts, chosen by the data version of the file: below
// 11.0.0 TypeNetPersonnelAvant11_0_0 (the ten fields, then the CAS
// identifier, the login and the password), else TypeNetPersonnel, the one
// written. Both conversions copy every field; the mobile number as stored.
//
// References, reading / writing (ReferencesStockees.h): the user copy and
// the civility, optional / optional.
//
// The staff list follows the server's users: after the table of a file of
// another version is read (the converter "SynchronisationPersonnel") and
// when a new base creates it empty (its initial-rows manager), the
// users-administration service gives a staff row to every user copy allowed
// on this data server that has none, removing none.
// A staff member of a file below 11.0.0 gets its logins once its row is
// inserted (TActionPLAIdentifiantsPersonnelAvant11_0_0): its stored login,
// or else its last name, made a unique staff login, with its stored
// password, hidden (none when both are empty); its CAS identifier, when
// stored, a CAS login.
//
// SQL: "KAL_PERSONNEL".
//
// Threads: the main thread.
#pragma once

#include "database/donnees/NetDonnee.h"
#include "model/stockage/ActionIdentifiantsAnciens.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Personnel.h"

namespace ks {

// The current layout (files of 11.0.0 and later).
struct TypeNetPersonnel {
  uint32_t Ident = 0;
  TypeGenrePersonnel Genre = TypeGenrePersonnel::GP_Appariteur;  // one byte
  uint32_t IdentTableExterne = 0;                                // the user copy of a GP_CopieUtilisateur
  TypeEspaceDuruvOvo EspacePNet = TypeEspaceDuruvOvo::EPN_Aucun;  // one byte
  uint32_t IdentCivilite = 0;
  QString Nom;
  QString Prenoms;
  QString Email;
  QString TelephoneFixe;
  TypeNetTelephonePortable TelephonePortable;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPersonnel)

// Files below 11.0.0: the logins lived in the staff member.
struct TypeNetPersonnelAvant11_0_0 {
  uint32_t Ident = 0;
  TypeGenrePersonnel Genre = TypeGenrePersonnel::GP_Appariteur;
  uint32_t IdentTableExterne = 0;
  TypeEspaceDuruvOvo EspacePNet = TypeEspaceDuruvOvo::EPN_Aucun;
  uint32_t IdentCivilite = 0;
  QString Nom;
  QString Prenoms;
  QString Email;
  QString TelephoneFixe;
  TypeNetTelephonePortable TelephonePortable;
  QString IdentifiantCAS;        // the identifier at a CAS single-sign-on server
  QString IdentifiantConnexion;  // the login
  QString MotDePasse;            // the password
};
KS_TYPE_RECORD_DECLAREE(TypeNetPersonnelAvant11_0_0)

// The logins of a staff member of a file below 11.0.0.
class TActionPLAIdentifiantsPersonnelAvant11_0_0 : public TActionPLAIdentifiantsAnciensKS {
  KS_CLASSE_DECLAREE(TActionPLAIdentifiantsPersonnelAvant11_0_0, TActionPLAIdentifiantsAnciensKS)
 public:
  using TActionPLAIdentifiantsAnciensKS::TActionPLAIdentifiantsAnciensKS;
  // The kept login, else the name, made a unique staff login with the kept
  // password, hidden (none when both are empty); the CAS login when kept.
  // A refused creation raises.
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;
};

// Its column table: NetTableKS_Personnel.cpp.
class TNetPersonnel : public TNetXiKSColonnes<TNetPersonnel, TypePersonnel, TypeNetPersonnel> {
  KS_NET_COLONNES(TNetPersonnel, TypePersonnel, TypeNetPersonnel)
};

// The logins dropped from the row; handed to the logins' action (when attached).
class TNetPersonnelAvant11_0_0
    : public TNetXiKSAncien<TNetPersonnelAvant11_0_0, TNetPersonnel, TypeNetPersonnelAvant11_0_0> {
  KS_NET_ANCIEN(TNetPersonnelAvant11_0_0, TNetPersonnel, TypeNetPersonnelAvant11_0_0)
  static QStringList ChampsDifferents() {
    return {QStringLiteral("IdentifiantCAS"), QStringLiteral("IdentifiantConnexion"), QStringLiteral("MotDePasse")};
  }
  void ApresLectureArticle(const TypeNetPersonnelAvant11_0_0& AAncien, const TypeNetPersonnel&, TypePersonnel&,
                           Ptr<IResultat>& AErreur);
  // The action the instanciator attached (nil: none); owned by the descriptor.
  TActionPLAIdentifiantsPersonnelAvant11_0_0* ActionIdentifiants = nullptr;
};

// "SynchronisationPersonnel": the staff synchronised once the staff table
// of a file of another version is read; its errors cleared.
class TSynchronisationPersonnel : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TSynchronisationPersonnel, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TSynchronisationPersonnel(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  // Nothing without the users-administration service.
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

// Creates no row itself: an empty staff table asks for the staff
// synchronisation (nothing without the service; a failure ignored).
class TGestionnaireArticlesInitiauxPersonnel : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxPersonnel, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

}  // namespace ks
