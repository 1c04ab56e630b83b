// The stored companies ("ENTREPRISE") and internship masters
// ("MAITREDESTAGE"), both in files from 10.0.0.0.
//
//  - TypeNetEntreprise: Ident, Nom, the address (TypeNetAdresse: four lines,
//    the postal code, then the place, country and province as Idents), the
//    landline, the fax, the mobile number, the activity, the APE code, the
//    manager (TypeNetResponsableEntreprise) and the owner. The row keeps the
//    fax after the mobile number: the stored order is the file's.
//    TypeNetEntrepriseAvant11_0_0 (read below 11.0.0): the same without the
//    owner, which reads as 0.
//  - TypeNetMaitreDeStage: Ident, civility, names, e-mail, landline, mobile,
//    fax, company, function, owner. TypeNetMaitreDeStageAvant11_0_4 (read
//    below 11.0.4): the same without the owner (0).
//
// References, reading / writing: every one optional (0 is none; an Ident or
// a number no row holds gives 0 and a conversion error), the address's place,
// country and province included.
//
// SQL: "KAL_ENTREPRISE" and "KAL_MAITREDESTAGE", each with an index on NOM
// that is not unique (the tables allow two rows of one name, which the
// export must not refuse), and their foreign keys.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Entreprise.h"

namespace ks {

// The manager of a company as stored.
struct TypeNetResponsableEntreprise {
  uint32_t IdentCivilite = 0;
  QString Nom;
  QString Prenoms;
  uint32_t IdentFonction = 0;
  QString Email;
  QString TelephoneFixe;
  TypeNetTelephonePortable TelephonePortable;
  QString Fax;
};
KS_TYPE_RECORD_DECLAREE(TypeNetResponsableEntreprise)

struct TypeNetEntreprise {
  uint32_t Ident = 0;
  QString Nom;
  TypeNetAdresse Adresse;
  QString TelephoneFixe;
  QString Fax;
  TypeNetTelephonePortable TelephonePortable;
  uint32_t IdentActiviteEntreprise = 0;
  QString APE;
  TypeNetResponsableEntreprise Responsable;
  uint32_t IdentProprietaire = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEntreprise)

// Files below 11.0.0: no owner.
struct TypeNetEntrepriseAvant11_0_0 {
  uint32_t Ident = 0;
  QString Nom;
  TypeNetAdresse Adresse;
  QString TelephoneFixe;
  QString Fax;
  TypeNetTelephonePortable TelephonePortable;
  uint32_t IdentActiviteEntreprise = 0;
  QString APE;
  TypeNetResponsableEntreprise Responsable;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEntrepriseAvant11_0_0)

struct TypeNetMaitreDeStage {
  uint32_t Ident = 0;
  uint32_t NumeroCivilite = 0;  // an Ident, whatever the name
  QString Nom;
  QString Prenoms;
  QString Email;
  QString TelephoneFixe;
  TypeNetTelephonePortable TelephonePortable;
  QString Fax;
  uint32_t NumeroEntreprise = 0;  // an Ident
  uint32_t NumeroFonction = 0;    // an Ident
  uint32_t IdentProprietaire = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMaitreDeStage)

// Files below 11.0.4: no owner.
struct TypeNetMaitreDeStageAvant11_0_4 {
  uint32_t Ident = 0;
  uint32_t NumeroCivilite = 0;
  QString Nom;
  QString Prenoms;
  QString Email;
  QString TelephoneFixe;
  TypeNetTelephonePortable TelephonePortable;
  QString Fax;
  uint32_t NumeroEntreprise = 0;
  uint32_t NumeroFonction = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMaitreDeStageAvant11_0_4)

class TNetEntreprise : public TNetXiKSColonnes<TNetEntreprise, TypeEntreprise, TypeNetEntreprise> {
  KS_NET_COLONNES(TNetEntreprise, TypeEntreprise, TypeNetEntreprise)
};

// Differs in the owner it lacks: 0.
class TNetEntrepriseAvant11_0_0 : public TNetXiKSAncien<TNetEntrepriseAvant11_0_0, TNetEntreprise, TypeNetEntrepriseAvant11_0_0> {
  KS_NET_ANCIEN(TNetEntrepriseAvant11_0_0, TNetEntreprise, TypeNetEntrepriseAvant11_0_0)
  static QStringList ChampsCompletes() { return {QStringLiteral("IdentProprietaire")}; }
};

class TNetMaitreDeStage : public TNetXiKSColonnes<TNetMaitreDeStage, TypeMaitreDeStage, TypeNetMaitreDeStage> {
  KS_NET_COLONNES(TNetMaitreDeStage, TypeMaitreDeStage, TypeNetMaitreDeStage)
};

// Differs in the owner it lacks: 0.
class TNetMaitreDeStageAvant11_0_4 : public TNetXiKSAncien<TNetMaitreDeStageAvant11_0_4, TNetMaitreDeStage, TypeNetMaitreDeStageAvant11_0_4> {
  KS_NET_ANCIEN(TNetMaitreDeStageAvant11_0_4, TNetMaitreDeStage, TypeNetMaitreDeStageAvant11_0_4)
  static QStringList ChampsCompletes() { return {QStringLiteral("IdentProprietaire")}; }
};

}  // namespace ks
