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
KS_TYPE_RECORD(TypeNetResponsable, Ident, Nom, Prenoms, Adresse, EMail, IdentSituation, IdentCivilite, TelephoneFixe,
               PortableModifie, TelephonePortable, TelephoneBureau, SMSAutorise, DestinataireEnvoiInfo,
               IdentProfession)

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
KS_TYPE_RECORD(TypeNetResponsableAvant_10_0_0, Ident, Nom, Prenoms, Adresse, EMail, EMailModifier, IdentSituation,
               IdentCivilite, TelephoneFixe, PortableModifie, TelephonePortable, TelephoneBureau, SMSAutorise,
               DestinataireEnvoiInfo, IdentProfession)

using TNetXiKSTypeResponsable = TNetXiKSType<TypeResponsable, TypeNetResponsable>;

// A guardian's reading, whatever its layout.
void LireResponsableKS(const TNetXiKS& ADescripteur, const TypeNetResponsable& AEnr, TypeResponsable& ARecord,
                       Ptr<IResultat>& AErreur);

class TNetResponsable : public TNetXiKSTypeResponsable, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetResponsable, TNetXiKSTypeResponsable)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeResponsable::TNetXiKSTypeResponsable;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetResponsable& AEnregistrement, TypeResponsable& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeResponsable& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetResponsable& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

using TNetXiKSTypeAncienResponsable12 = TNetXiKSTypeAncien<TypeResponsable, TypeNetResponsableAvant_12_0_0>;
using TNetXiKSTypeAncienResponsable10 = TNetXiKSTypeAncien<TypeResponsable, TypeNetResponsableAvant_10_0_0>;

class TNetResponsableAvant_12_0_0 : public TNetXiKSTypeAncienResponsable12 {
  KS_CLASSE(TNetResponsableAvant_12_0_0, TNetXiKSTypeAncienResponsable12)
 public:
  using TNetXiKSTypeAncienResponsable12::TNetXiKSTypeAncienResponsable12;
  void ConvertirLecture(const TypeNetResponsableAvant_12_0_0& AEnregistrement, TypeResponsable& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetResponsableAvant_10_0_0 : public TNetXiKSTypeAncienResponsable10 {
  KS_CLASSE(TNetResponsableAvant_10_0_0, TNetXiKSTypeAncienResponsable10)
 public:
  using TNetXiKSTypeAncienResponsable10::TNetXiKSTypeAncienResponsable10;
  void ConvertirLecture(const TypeNetResponsableAvant_10_0_0& AEnregistrement, TypeResponsable& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

// "CreerAutentifiantResponsableAvant12_0_0": the guardians' logins of a
// file below 12.0.0, once the authenticators' table is read.
class TCreerAutentifiantResponsableAvant12_0_0 : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE(TCreerAutentifiantResponsableAvant12_0_0, TObjetInterfacable)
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
KS_TYPE_RECORD(TypeNetRelationEleveResponsable, Ident, IdentEleve, IdentResponsable, Niveau, IdentLienParente)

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
KS_TYPE_RECORD(TypeNetRelationEleveResponsableAvant12_0_0, Ident, IdentEleve, IdentResponsable, Niveau,
               IdentLienParente, DestinataireBulletin, DestinataireCourrier)

using TNetXiKSTypeRelationEleveResponsable = TNetXiKSType<TypeRelationEleveResponsable, TypeNetRelationEleveResponsable>;
using TNetXiKSTypeAncienRelationEleveResponsable =
    TNetXiKSTypeAncien<TypeRelationEleveResponsable, TypeNetRelationEleveResponsableAvant12_0_0>;

class TNetRelationEleveResponsable : public TNetXiKSTypeRelationEleveResponsable,
                                     public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationEleveResponsable, TNetXiKSTypeRelationEleveResponsable)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationEleveResponsable::TNetXiKSTypeRelationEleveResponsable;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationEleveResponsable& AEnregistrement, TypeRelationEleveResponsable& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationEleveResponsable& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationEleveResponsable& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationEleveResponsableAvant12_0_0 : public TNetXiKSTypeAncienRelationEleveResponsable {
  KS_CLASSE(TNetRelationEleveResponsableAvant12_0_0, TNetXiKSTypeAncienRelationEleveResponsable)
 public:
  using TNetXiKSTypeAncienRelationEleveResponsable::TNetXiKSTypeAncienRelationEleveResponsable;
  void ConvertirLecture(const TypeNetRelationEleveResponsableAvant12_0_0& AEnregistrement,
                        TypeRelationEleveResponsable& ARecord, Ptr<IResultat>& AErreur) override;
};

// --- instanciators ---------------------------------------------------------------------

class TInstanciateursResponsable {
 public:
  TInstanciateursResponsable() = delete;
  // The descriptor of the file's layout and, below 12.0.0 with a
  // converters' dictionary, the guardians' logins after the authenticators.
  static TNetXi* Responsable(TNetBase* ANetBase);
  static TNetXi* RelationEleveResponsable(TNetBase* ANetBase);
};

}  // namespace ks
