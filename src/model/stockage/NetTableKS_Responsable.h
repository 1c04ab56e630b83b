// The stored guardians ("RSP") and the links between a student and a
// guardian ("REB").
//
// RSP is read in three layouts, chosen by the data version of the file:
// below 10.0.0 TypeNetResponsableAvant_10_0_0 (one more Boolean after the
// e-mail, dropped), below 12.0.0 TypeNetResponsableAvant_12_0_0 (the fields
// of the current layout), else TypeNetResponsable, the one written. The
// mobile number is copied as stored, both ways.
// REB is read in two: below 12.0.0 TypeNetRelationEleveResponsableAvant12_0_0
// (two recipient flags more, dropped), else TypeNetRelationEleveResponsable.
//
// References, reading / writing (ReferencesStockees.h):
//   guardian: family situation, civility, profession   lenient / optional
//   guardian: the address's place, country, province   lenient / optional
//   link: the student and the guardian                 lenient / required
//   link: the kinship                                  lenient / optional
//
// Guardians had no login below 12.0.0: once the authenticators' table of
// such a file is read, the converter "CreerAutentifiantResponsableAvant12_0_0"
// gives every guardian, in the order of the table, a unique guardian login
// made from its last name and a new random password (the web-publication
// length, 8 when unset; drawn from the system's cryptographic generator). A
// refused login is reported and the next guardian follows.
//
// SQL: "KAL_RESPONSABLE", "KAL_REL_ETUDIANTRESPONSABLE".
//
// Threads: the main thread.
#pragma once

#include "database/donnees/NetDonnee.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"

namespace ks {

// --- guardians ------------------------------------------------------------------------------

// The current layout (files of 12.0.0 and later); also that of 10.x and 11.x.
struct TypeNetResponsable {
  uint32_t Ident = 0;
  QString Nom;
  QString Prenoms;
  TypeNetAdresse Adresse;
  QString EMail;
  uint32_t IdentSituation = 0;
  uint32_t IdentCivilite = 0;
  QString TelephoneFixe;
  Boolean PortableModifie;  // the mobile number was changed
  TypeNetTelephonePortable TelephonePortable;
  QString TelephoneBureau;  // work telephone
  Boolean SMSAutorise;
  Boolean DestinataireEnvoiInfo;
  uint32_t IdentProfession = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetResponsable)

// Files of 10.x and 11.x: the same fields.
using TypeNetResponsableAvant_12_0_0 = TypeNetResponsable;

// Files below 10.0.0: a flag after the e-mail.
struct TypeNetResponsableAvant_10_0_0 {
  uint32_t Ident = 0;
  QString Nom;
  QString Prenoms;
  TypeNetAdresse Adresse;
  QString EMail;
  Boolean EMailModifier;  // dropped
  uint32_t IdentSituation = 0;
  uint32_t IdentCivilite = 0;
  QString TelephoneFixe;
  Boolean PortableModifie;
  TypeNetTelephonePortable TelephonePortable;
  QString TelephoneBureau;
  Boolean SMSAutorise;
  Boolean DestinataireEnvoiInfo;
  uint32_t IdentProfession = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetResponsableAvant_10_0_0)

// Its column table: NetTableKS_Responsable.cpp.
class TNetResponsable : public TNetXiKSColonnes<TNetResponsable, TypeResponsable, TypeNetResponsable> {
  KS_NET_COLONNES(TNetResponsable, TypeResponsable, TypeNetResponsable)
};

// The same fields as the current layout.
class TNetResponsableAvant_12_0_0
    : public TNetXiKSAncien<TNetResponsableAvant_12_0_0, TNetResponsable, TypeNetResponsableAvant_12_0_0> {
  KS_NET_ANCIEN(TNetResponsableAvant_12_0_0, TNetResponsable, TypeNetResponsableAvant_12_0_0)
};

// The flag after the e-mail dropped.
class TNetResponsableAvant_10_0_0
    : public TNetXiKSAncien<TNetResponsableAvant_10_0_0, TNetResponsable, TypeNetResponsableAvant_10_0_0> {
  KS_NET_ANCIEN(TNetResponsableAvant_10_0_0, TNetResponsable, TypeNetResponsableAvant_10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("EMailModifier")}; }
};

// "CreerAutentifiantResponsableAvant12_0_0": the guardians' logins of a
// file below 12.0.0, once the authenticators' table is read.
class TCreerAutentifiantResponsableAvant12_0_0 : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TCreerAutentifiantResponsableAvant12_0_0, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TCreerAutentifiantResponsableAvant12_0_0(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  // Nothing without the authenticators' service; each refusal chained into AErreur.
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

// --- links between a student and a guardian ----------------------------------------------------

struct TypeNetRelationEleveResponsable {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentResponsable = 0;
  uint32_t Niveau = 0;  // the guardian's rank for the student
  uint32_t IdentLienParente = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationEleveResponsable)

// Files below 12.0.0: two recipient flags more.
struct TypeNetRelationEleveResponsableAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentResponsable = 0;
  uint32_t Niveau = 0;
  uint32_t IdentLienParente = 0;
  Boolean DestinataireBulletin;  // dropped
  Boolean DestinataireCourrier;  // dropped
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationEleveResponsableAvant12_0_0)

class TNetRelationEleveResponsable
    : public TNetXiKSColonnes<TNetRelationEleveResponsable, TypeRelationEleveResponsable, TypeNetRelationEleveResponsable> {
  KS_NET_COLONNES(TNetRelationEleveResponsable, TypeRelationEleveResponsable, TypeNetRelationEleveResponsable)
};

// The two recipient flags dropped.
class TNetRelationEleveResponsableAvant12_0_0
    : public TNetXiKSAncien<TNetRelationEleveResponsableAvant12_0_0, TNetRelationEleveResponsable,
                            TypeNetRelationEleveResponsableAvant12_0_0> {
  KS_NET_ANCIEN(TNetRelationEleveResponsableAvant12_0_0, TNetRelationEleveResponsable,
                TypeNetRelationEleveResponsableAvant12_0_0)
  static QStringList ChampsDifferents() {
    return {QStringLiteral("DestinataireBulletin"), QStringLiteral("DestinataireCourrier")};
  }
};

}  // namespace ks
