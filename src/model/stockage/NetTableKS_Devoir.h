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

#include "model/stockage/InstanciateursTablesKS.h"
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
KS_TYPE_RECORD_DECLAREE(TypeNetDevoir)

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
KS_TYPE_RECORD_DECLAREE(TypeNetDevoirAvant12_0_0)

struct TypeNetNoteDEleve {
  uint32_t Ident = 0;
  uint16_t Note = 0;  // mark word
  uint32_t IdentEleve = 0;
  uint32_t IdentDevoir = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetNoteDEleve)

struct TypeNetAppreciation {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  QString Intitule;
  uint32_t IdentRelationPeriodeNotationServiceNotation = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAppreciation)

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
KS_TYPE_RECORD_DECLAREE(TypeNetAppreciationAvant12_0_0)

struct TypeNetDecision {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetDecision)

struct TypeNetRelationDevoirRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t IdentDevoir = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPeriodeNotation = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDevoirRessourcePeriodeNotation)

struct TypeNetRelationEleveServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentRelationPeriodeNotationService = 0;
  uint16_t Bonus = 0;  // mark word
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationEleveServiceNotation)

struct TypeNetRelationEleveRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t IdentEleve = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPeriodeNotation = 0;
  uint32_t IdentDecision = 0;
  QString ObservationGenerale;
  uint16_t Correction = 0;  // mark word, 0: no correction
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationEleveRessourcePeriodeNotation)

// Their column tables: NetTableKS_Devoir.cpp.
class TNetDevoir : public TNetXiKSColonnes<TNetDevoir, TypeDevoir, TypeNetDevoir> {
  KS_NET_COLONNES(TNetDevoir, TypeDevoir, TypeNetDevoir)
};

// No kind of assessment: kind 0, given by TRenseignerGenreNotationDevoir.
class TNetDevoirAvant12_0_0 : public TNetXiKSAncien<TNetDevoirAvant12_0_0, TNetDevoir, TypeNetDevoirAvant12_0_0> {
  KS_NET_ANCIEN(TNetDevoirAvant12_0_0, TNetDevoir, TypeNetDevoirAvant12_0_0)
  void ApresLectureArticle(const TypeNetDevoirAvant12_0_0&, const TypeNetDevoir&, TypeDevoir& ARecord,
                           Ptr<IResultat>&);
};

// "AssignerGenreNotationDevoirsAvant12_0_0": after the assessments of a file
// below 12.0.0 are read, the initial rows of the kinds then of the
// services' kinds (flag false), then every assessment of every service (the
// services in article order, their assessments by date) takes the
// service's default kind, written into the in-memory table.
class TRenseignerGenreNotationDevoir : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TRenseignerGenreNotationDevoir, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TRenseignerGenreNotationDevoir(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

class TNetNoteDEleve : public TNetXiKSColonnes<TNetNoteDEleve, TypeNoteDEleve, TypeNetNoteDEleve> {
  KS_NET_COLONNES(TNetNoteDEleve, TypeNoteDEleve, TypeNetNoteDEleve)
};

class TNetAppreciation : public TNetXiKSColonnes<TNetAppreciation, TypeAppreciation, TypeNetAppreciation> {
  KS_NET_COLONNES(TNetAppreciation, TypeAppreciation, TypeNetAppreciation)
};

// The kind of appraisal, dropped.
class TNetAppreciationAvant12_0_0
    : public TNetXiKSAncien<TNetAppreciationAvant12_0_0, TNetAppreciation, TypeNetAppreciationAvant12_0_0> {
  KS_NET_ANCIEN(TNetAppreciationAvant12_0_0, TNetAppreciation, TypeNetAppreciationAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("GenreAppreciation")}; }
};

class TNetDecision : public TNetXiKSColonnes<TNetDecision, TypeDecision, TypeNetDecision> {
  KS_NET_COLONNES(TNetDecision, TypeDecision, TypeNetDecision)
};

// "Année validée" then "Semestre validé", through the decisions' service,
// when the table holds no row (creation step).
class TGestionnaireArticlesInitiauxDecision : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxDecision, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetRelationDevoirRessourcePeriodeNotation : public TNetXiKSColonnes<TNetRelationDevoirRessourcePeriodeNotation, TypeRelationDevoirRessourcePeriodeNotation, TypeNetRelationDevoirRessourcePeriodeNotation> {
  KS_NET_COLONNES(TNetRelationDevoirRessourcePeriodeNotation, TypeRelationDevoirRessourcePeriodeNotation, TypeNetRelationDevoirRessourcePeriodeNotation)
};

class TNetRelationEleveServiceNotation : public TNetXiKSColonnes<TNetRelationEleveServiceNotation, TypeRelationEleveServiceNotation, TypeNetRelationEleveServiceNotation> {
  KS_NET_COLONNES(TNetRelationEleveServiceNotation, TypeRelationEleveServiceNotation, TypeNetRelationEleveServiceNotation)
};

class TNetRelationEleveRessourcePeriodeNotation : public TNetXiKSColonnes<TNetRelationEleveRessourcePeriodeNotation, TypeRelationEleveRessourcePeriodeNotation, TypeNetRelationEleveRessourcePeriodeNotation> {
  KS_NET_COLONNES(TNetRelationEleveRessourcePeriodeNotation, TypeRelationEleveRessourcePeriodeNotation, TypeNetRelationEleveRessourcePeriodeNotation)
};

}  // namespace ks
