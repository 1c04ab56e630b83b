// The stored internships ("STAGE"), their periods ("DATESDESTAGE"), their
// documents ("DOS"), all three in files from 10.0.0.0; the benefits in kind
// ("AVANTAGEENNATURE") and the benefits of each internship
// ("RELATIONSTAGEAVANTAGEENNATURE"), both from 11.0.0.0.
//
//  - TypeNetStage: Ident, student, company, master, subject, tutor teacher,
//    teacher in charge (resources), monthly pay (a double), currency (one
//    byte). TypeNetStageAvant11_0_2 (read below 11.0.2): the first five
//    fields; such an internship reads with no teachers, a pay of 0 and the
//    currency of hourly costs of the base's configuration (the first
//    currency without one).
//  - TypeNetDatesDeStage: Ident, internship, first and last day.
//  - TypeNetDocumentDeStage: Ident, internship, external file (both
//    required), the path the file had on its client (a text, never opened).
//  - TypeNetAvantageEnNature: Ident, label. Every run of the initial-rows
//    managers completes the table with "Transport", "Tickets restaurant" and
//    "Hébergement", each unless a row of that label exists, through the
//    benefits' service (a refusal ignored); rows already there are not counted.
//  - TypeNetRelationStageAvantageEnNature: Ident, internship, benefit (both
//    required).
//
// References, reading / writing: optional everywhere but the documents' and
// the links' two, required.
//
// SQL: "KAL_STAGE" (DEVISE the currency's sign), "KAL_DATESDESTAGE",
// "KAL_DOCUMENTDESTAGE", "KAL_AvantageEnNature", "KAL_Rel_StageAvantageEnNature"
// (its three columns cardinals, not null, the stored values as they are).
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Stage.h"

namespace ks {

struct TypeNetStage {
  uint32_t Ident = 0;
  uint32_t NumeroEtudiant = 0;  // stored Idents, whatever the names
  uint32_t NumeroEntreprise = 0;
  uint32_t NumeroMaitreDeStage = 0;
  QString Sujet;
  uint32_t NumeroEnseignantTuteur = 0;
  uint32_t NumeroEnseignantResponsable = 0;
  double RemunerationMensuelle = 0;
  TypeDevise Devise = TypeDevise::DCH_Euro;
};
KS_TYPE_RECORD_DECLAREE(TypeNetStage)

// Files below 11.0.2: no teachers, no pay.
struct TypeNetStageAvant11_0_2 {
  uint32_t Ident = 0;
  uint32_t NumeroEtudiant = 0;
  uint32_t NumeroEntreprise = 0;
  uint32_t NumeroMaitreDeStage = 0;
  QString Sujet;
};
KS_TYPE_RECORD_DECLAREE(TypeNetStageAvant11_0_2)

struct TypeNetDatesDeStage {
  uint32_t Ident = 0;
  uint32_t NumeroStage = 0;  // an Ident
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetDatesDeStage)

struct TypeNetDocumentDeStage {
  uint32_t Ident = 0;
  uint32_t IdentStage = 0;
  uint32_t IdentFichierExterne = 0;
  QString PathOriginalSurClient;
};
KS_TYPE_RECORD_DECLAREE(TypeNetDocumentDeStage)

struct TypeNetAvantageEnNature {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAvantageEnNature)

struct TypeNetRelationStageAvantageEnNature {
  uint32_t Ident = 0;
  uint32_t IdentStage = 0;
  uint32_t IdentAvantageEnNature = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationStageAvantageEnNature)

class TNetStage : public TNetXiKSColonnes<TNetStage, TypeStage, TypeNetStage> {
  KS_NET_COLONNES(TNetStage, TypeStage, TypeNetStage)
};

// Differs in the teachers and pay it lacks (none), the currency that of the
// hourly costs of the configuration.
class TNetStageAvant11_0_2 : public TNetXiKSAncien<TNetStageAvant11_0_2, TNetStage, TypeNetStageAvant11_0_2> {
  KS_NET_ANCIEN(TNetStageAvant11_0_2, TNetStage, TypeNetStageAvant11_0_2)
  static QStringList ChampsCompletes();
  void Completer(const TypeNetStageAvant11_0_2&, TypeNetStage& ACourant, Ptr<IResultat>&);
};

class TNetDatesDeStage : public TNetXiKSColonnes<TNetDatesDeStage, TypeDatesDeStage, TypeNetDatesDeStage> {
  KS_NET_COLONNES(TNetDatesDeStage, TypeDatesDeStage, TypeNetDatesDeStage)
};

class TNetDocumentDeStage : public TNetXiKSColonnes<TNetDocumentDeStage, TypeDocumentDeStage, TypeNetDocumentDeStage> {
  KS_NET_COLONNES(TNetDocumentDeStage, TypeDocumentDeStage, TypeNetDocumentDeStage)
};

class TNetAvantageEnNature : public TNetXiKSColonnes<TNetAvantageEnNature, TypeAvantageEnNature, TypeNetAvantageEnNature> {
  KS_NET_COLONNES(TNetAvantageEnNature, TypeAvantageEnNature, TypeNetAvantageEnNature)
};

class TNetRelationStageAvantageEnNature : public TNetXiKSColonnes<TNetRelationStageAvantageEnNature, TypeRelationStageAvantageEnNature, TypeNetRelationStageAvantageEnNature> {
  KS_NET_COLONNES(TNetRelationStageAvantageEnNature, TypeRelationStageAvantageEnNature, TypeNetRelationStageAvantageEnNature)
};

// The three benefits every base holds, each created through the benefits'
// service when no row has its label (creation step, whatever the table
// holds); a refusal leaves the next one to be created.
class TGestionnaireArticlesInitiauxAvantageEnNature : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxAvantageEnNature, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

}  // namespace ks
