// The stored assessments ("DEVOIR"), the students' marks ("NOTEDELEVE"),
// appraisals ("APPRECIATION"), the list of decisions ("DECISION", in files
// from 12.0.0.0), the assessments given to a resource in a period
// ("RELATIONDEVOIRRESSOURCEPERIODENOTATION"), a student's bonus in a
// service and period ("RELATIONELEVESERVICENOTATION") and a student's
// result in a resource for a period ("RELATIONELEVERESSOURCEPERIODENOTATION",
// from 12.0.0.0); the others from 11.0.0.0.
//
// Marks, bonuses and corrections are mark words (the seven special marks
// 0xFFF9 to 0xFFFF stored as they are, exported as 0), coefficients and
// scales decimal words (model/valeurs/ValeursNote.h).
//
//  - DEVOIR below 12.0.0.0 (four numbers: a 12.0.0 file still holds it) had
//    no kind of assessment: the row reads with kind 0; once the assessments
//    are read, TRenseignerGenreNotationDevoir makes the kinds and the
//    services' first kinds (their initial rows), then gives every
//    assessment its service's default kind. Writing a kind 0 is refused
//    (the kind is required).
//  - APPRECIATION below 12.0.0 held a kind of appraisal, which reading drops.
//  - DECISION: a base whose decisions' table is empty gets "Année validée"
//    and "Semestre validé" through the decisions' service (each unless a
//    row of that label exists; a refusal ignored).
//  - The assessments' links keep the calendar of their period, set on
//    reading, never written.
//
// References, reading / writing: required / required everywhere but the
// decision of a student's result (optional / optional).
//
// SQL: "KAL_DEVOIR", "KAL_NOTEDELEVE", "KAL_APPRECIATION", "KAL_DECISION",
// "KAL_REL_DEVOIRRESSOURCEPERIODENOTATION", "KAL_REL_ELEVESERVICENOTATION";
// a student's result is not exported.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"

namespace ks {

class TBaseXiKS;

struct TypeNetDevoir {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  TDateTime DateDevoir = 0;
  uint16_t Coefficient = 0;  // decimal word
  Boolean Verrouille;
  Boolean Facultatif;
  Boolean Bonus;
  QString Commentaire;
  uint16_t Bareme = 0;  // decimal word
  Boolean RamenerSur20;
  TDateTime DatePublication = 0;
  uint32_t IdentGenreNotation = 0;
};
KS_TYPE_RECORD(TypeNetDevoir, Ident, IdentServiceNotation, DateDevoir, Coefficient, Verrouille, Facultatif, Bonus,
               Commentaire, Bareme, RamenerSur20, DatePublication, IdentGenreNotation)

struct TypeNetDevoirAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  TDateTime DateDevoir = 0;
  uint16_t Coefficient = 0;
  Boolean Verrouille;
  Boolean Facultatif;
  Boolean Bonus;
  QString Commentaire;
  uint16_t Bareme = 0;
  Boolean RamenerSur20;
  TDateTime DatePublication = 0;
};
KS_TYPE_RECORD(TypeNetDevoirAvant12_0_0, Ident, IdentServiceNotation, DateDevoir, Coefficient, Verrouille, Facultatif,
               Bonus, Commentaire, Bareme, RamenerSur20, DatePublication)

struct TypeNetNoteDEleve {
  uint32_t Ident = 0;
  uint16_t Note = 0;  // mark word
  uint32_t IdentEleve = 0;
  uint32_t IdentDevoir = 0;
};
KS_TYPE_RECORD(TypeNetNoteDEleve, Ident, Note, IdentEleve, IdentDevoir)

struct TypeNetAppreciation {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  QString Intitule;
  uint32_t IdentRelationPeriodeNotationServiceNotation = 0;
};
KS_TYPE_RECORD(TypeNetAppreciation, Ident, IdentEleve, Intitule, IdentRelationPeriodeNotationServiceNotation)

// Files below 12.0.0: an appraisal was general or of a service.
enum class TypeGenreAppreciationAvant12_0_0 : uint8_t { GAppr_GeneraleBulletin, GAppr_ServiceBulletin };
KS_TYPE_ENUM(TypeGenreAppreciationAvant12_0_0, GAppr_GeneraleBulletin, GAppr_ServiceBulletin)

struct TypeNetAppreciationAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  QString Intitule;
  TypeGenreAppreciationAvant12_0_0 GenreAppreciation = TypeGenreAppreciationAvant12_0_0::GAppr_GeneraleBulletin;
  uint32_t IdentRelationPeriodeNotationServiceNotation = 0;
};
KS_TYPE_RECORD(TypeNetAppreciationAvant12_0_0, Ident, IdentEleve, Intitule, GenreAppreciation,
               IdentRelationPeriodeNotationServiceNotation)

struct TypeNetDecision {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD(TypeNetDecision, Ident, Libelle)

struct TypeNetRelationDevoirRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t IdentDevoir = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPeriodeNotation = 0;
};
KS_TYPE_RECORD(TypeNetRelationDevoirRessourcePeriodeNotation, Ident, IdentDevoir, IdentRessource, IdentPeriodeNotation)

struct TypeNetRelationEleveServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentRelationPeriodeNotationService = 0;
  uint16_t Bonus = 0;  // mark word
};
KS_TYPE_RECORD(TypeNetRelationEleveServiceNotation, Ident, IdentEleve, IdentRelationPeriodeNotationService, Bonus)

struct TypeNetRelationEleveRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPeriodeNotation = 0;
  uint32_t IdentDecision = 0;
  QString ObservationGenerale;
  uint16_t Correction = 0;  // mark word, 0: no correction
};
KS_TYPE_RECORD(TypeNetRelationEleveRessourcePeriodeNotation, Ident, IdentEleve, IdentRessource, IdentPeriodeNotation,
               IdentDecision, ObservationGenerale, Correction)

using TNetXiKSTypeDevoir = TNetXiKSType<TypeDevoir, TypeNetDevoir>;
using TNetXiKSTypeAncienDevoir = TNetXiKSTypeAncien<TypeDevoir, TypeNetDevoirAvant12_0_0>;
using TNetXiKSTypeNoteDEleve = TNetXiKSType<TypeNoteDEleve, TypeNetNoteDEleve>;
using TNetXiKSTypeAppreciation = TNetXiKSType<TypeAppreciation, TypeNetAppreciation>;
using TNetXiKSTypeAncienAppreciation = TNetXiKSTypeAncien<TypeAppreciation, TypeNetAppreciationAvant12_0_0>;
using TNetXiKSTypeDecision = TNetXiKSType<TypeDecision, TypeNetDecision>;
using TNetXiKSTypeRelationDevoirRessourcePeriodeNotation =
    TNetXiKSType<TypeRelationDevoirRessourcePeriodeNotation, TypeNetRelationDevoirRessourcePeriodeNotation>;
using TNetXiKSTypeRelationEleveServiceNotation =
    TNetXiKSType<TypeRelationEleveServiceNotation, TypeNetRelationEleveServiceNotation>;
using TNetXiKSTypeRelationEleveRessourcePeriodeNotation =
    TNetXiKSType<TypeRelationEleveRessourcePeriodeNotation, TypeNetRelationEleveRessourcePeriodeNotation>;

class TNetDevoir : public TNetXiKSTypeDevoir, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetDevoir, TNetXiKSTypeDevoir)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeDevoir::TNetXiKSTypeDevoir;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetDevoir& AEnregistrement, TypeDevoir& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeDevoir& ARecord, uint32_t ANumero, bool AMode, TypeNetDevoir& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetDevoirAvant12_0_0 : public TNetXiKSTypeAncienDevoir {
  KS_CLASSE(TNetDevoirAvant12_0_0, TNetXiKSTypeAncienDevoir)
 public:
  using TNetXiKSTypeAncienDevoir::TNetXiKSTypeAncienDevoir;
  void ConvertirLecture(const TypeNetDevoirAvant12_0_0& AEnregistrement, TypeDevoir& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

// "AssignerGenreNotationDevoirsAvant12_0_0": after the assessments of a file
// below 12.0.0 are read, the initial rows of the kinds then of the
// services' kinds (flag false), then every assessment of every service (the
// services in article order, their assessments by date) takes the
// service's default kind, written into the in-memory table.
class TRenseignerGenreNotationDevoir : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE(TRenseignerGenreNotationDevoir, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TRenseignerGenreNotationDevoir(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

class TNetNoteDEleve : public TNetXiKSTypeNoteDEleve, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetNoteDEleve, TNetXiKSTypeNoteDEleve)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeNoteDEleve::TNetXiKSTypeNoteDEleve;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetNoteDEleve& AEnregistrement, TypeNoteDEleve& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeNoteDEleve& ARecord, uint32_t ANumero, bool AMode, TypeNetNoteDEleve& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetAppreciation : public TNetXiKSTypeAppreciation, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetAppreciation, TNetXiKSTypeAppreciation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeAppreciation::TNetXiKSTypeAppreciation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetAppreciation& AEnregistrement, TypeAppreciation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeAppreciation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetAppreciation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetAppreciationAvant12_0_0 : public TNetXiKSTypeAncienAppreciation {
  KS_CLASSE(TNetAppreciationAvant12_0_0, TNetXiKSTypeAncienAppreciation)
 public:
  using TNetXiKSTypeAncienAppreciation::TNetXiKSTypeAncienAppreciation;
  void ConvertirLecture(const TypeNetAppreciationAvant12_0_0& AEnregistrement, TypeAppreciation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetDecision : public TNetXiKSTypeDecision {
  KS_CLASSE(TNetDecision, TNetXiKSTypeDecision)
 public:
  using TNetXiKSTypeDecision::TNetXiKSTypeDecision;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetDecision& AEnregistrement, TypeDecision& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeDecision& ARecord, uint32_t ANumero, bool AMode, TypeNetDecision& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// "Année validée" then "Semestre validé", through the decisions' service,
// when the table holds no row (creation step).
class TGestionnaireArticlesInitiauxDecision : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE(TGestionnaireArticlesInitiauxDecision, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetRelationDevoirRessourcePeriodeNotation : public TNetXiKSTypeRelationDevoirRessourcePeriodeNotation,
                                                   public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationDevoirRessourcePeriodeNotation, TNetXiKSTypeRelationDevoirRessourcePeriodeNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationDevoirRessourcePeriodeNotation::TNetXiKSTypeRelationDevoirRessourcePeriodeNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationDevoirRessourcePeriodeNotation& AEnregistrement,
                        TypeRelationDevoirRessourcePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationDevoirRessourcePeriodeNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationDevoirRessourcePeriodeNotation& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetRelationEleveServiceNotation : public TNetXiKSTypeRelationEleveServiceNotation,
                                         public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationEleveServiceNotation, TNetXiKSTypeRelationEleveServiceNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationEleveServiceNotation::TNetXiKSTypeRelationEleveServiceNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationEleveServiceNotation& AEnregistrement,
                        TypeRelationEleveServiceNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationEleveServiceNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationEleveServiceNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationEleveRessourcePeriodeNotation : public TNetXiKSTypeRelationEleveRessourcePeriodeNotation {
  KS_CLASSE(TNetRelationEleveRessourcePeriodeNotation, TNetXiKSTypeRelationEleveRessourcePeriodeNotation)
 public:
  using TNetXiKSTypeRelationEleveRessourcePeriodeNotation::TNetXiKSTypeRelationEleveRessourcePeriodeNotation;
  void ConvertirLecture(const TypeNetRelationEleveRessourcePeriodeNotation& AEnregistrement,
                        TypeRelationEleveRessourcePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationEleveRessourcePeriodeNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationEleveRessourcePeriodeNotation& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TInstanciateursDevoir {
 public:
  TInstanciateursDevoir() = delete;
  static TNetXi* Devoir(TNetBase* ANetBase);
  static TNetXi* NoteDEleve(TNetBase* ANetBase);
  static TNetXi* Appreciation(TNetBase* ANetBase);
  static TNetXi* Decision(TNetBase* ANetBase);
  static TNetXi* RelationDevoirRessourcePeriodeNotation(TNetBase* ANetBase);
  static TNetXi* RelationEleveServiceNotation(TNetBase* ANetBase);
  static TNetXi* RelationEleveRessourcePeriodeNotation(TNetBase* ANetBase);
};

}  // namespace ks
