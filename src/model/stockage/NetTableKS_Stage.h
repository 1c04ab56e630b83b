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
KS_TYPE_RECORD(TypeNetStage, Ident, NumeroEtudiant, NumeroEntreprise, NumeroMaitreDeStage, Sujet, NumeroEnseignantTuteur,
               NumeroEnseignantResponsable, RemunerationMensuelle, Devise)

// Files below 11.0.2: no teachers, no pay.
struct TypeNetStageAvant11_0_2 {
  uint32_t Ident = 0;
  uint32_t NumeroEtudiant = 0;
  uint32_t NumeroEntreprise = 0;
  uint32_t NumeroMaitreDeStage = 0;
  QString Sujet;
};
KS_TYPE_RECORD(TypeNetStageAvant11_0_2, Ident, NumeroEtudiant, NumeroEntreprise, NumeroMaitreDeStage, Sujet)

struct TypeNetDatesDeStage {
  uint32_t Ident = 0;
  uint32_t NumeroStage = 0;  // an Ident
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
};
KS_TYPE_RECORD(TypeNetDatesDeStage, Ident, NumeroStage, DateDebut, DateFin)

struct TypeNetDocumentDeStage {
  uint32_t Ident = 0;
  uint32_t IdentStage = 0;
  uint32_t IdentFichierExterne = 0;
  QString PathOriginalSurClient;
};
KS_TYPE_RECORD(TypeNetDocumentDeStage, Ident, IdentStage, IdentFichierExterne, PathOriginalSurClient)

struct TypeNetAvantageEnNature {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD(TypeNetAvantageEnNature, Ident, Libelle)

struct TypeNetRelationStageAvantageEnNature {
  uint32_t Ident = 0;
  uint32_t IdentStage = 0;
  uint32_t IdentAvantageEnNature = 0;
};
KS_TYPE_RECORD(TypeNetRelationStageAvantageEnNature, Ident, IdentStage, IdentAvantageEnNature)

using TNetXiKSTypeStage = TNetXiKSType<TypeStage, TypeNetStage>;
using TNetXiKSTypeAncienStage = TNetXiKSTypeAncien<TypeStage, TypeNetStageAvant11_0_2>;
using TNetXiKSTypeDatesDeStage = TNetXiKSType<TypeDatesDeStage, TypeNetDatesDeStage>;
using TNetXiKSTypeDocumentDeStage = TNetXiKSType<TypeDocumentDeStage, TypeNetDocumentDeStage>;
using TNetXiKSTypeAvantageEnNature = TNetXiKSType<TypeAvantageEnNature, TypeNetAvantageEnNature>;
using TNetXiKSTypeRelationStageAvantageEnNature =
    TNetXiKSType<TypeRelationStageAvantageEnNature, TypeNetRelationStageAvantageEnNature>;

// An internship's reading, whatever the layout.
void LireStageKS(const TNetXiKS& ADescripteur, const TypeNetStage& AEnr, TypeStage& ARecord, Ptr<IResultat>& AErreur);

class TNetStage : public TNetXiKSTypeStage, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetStage, TNetXiKSTypeStage)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeStage::TNetXiKSTypeStage;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetStage& AEnregistrement, TypeStage& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeStage& ARecord, uint32_t ANumero, bool AMode, TypeNetStage& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetStageAvant11_0_2 : public TNetXiKSTypeAncienStage {
  KS_CLASSE(TNetStageAvant11_0_2, TNetXiKSTypeAncienStage)
 public:
  using TNetXiKSTypeAncienStage::TNetXiKSTypeAncienStage;
  void ConvertirLecture(const TypeNetStageAvant11_0_2& AEnregistrement, TypeStage& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetDatesDeStage : public TNetXiKSTypeDatesDeStage, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetDatesDeStage, TNetXiKSTypeDatesDeStage)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeDatesDeStage::TNetXiKSTypeDatesDeStage;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetDatesDeStage& AEnregistrement, TypeDatesDeStage& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeDatesDeStage& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetDatesDeStage& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetDocumentDeStage : public TNetXiKSTypeDocumentDeStage, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetDocumentDeStage, TNetXiKSTypeDocumentDeStage)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeDocumentDeStage::TNetXiKSTypeDocumentDeStage;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetDocumentDeStage& AEnregistrement, TypeDocumentDeStage& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeDocumentDeStage& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetDocumentDeStage& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetAvantageEnNature : public TNetXiKSTypeAvantageEnNature {
  KS_CLASSE(TNetAvantageEnNature, TNetXiKSTypeAvantageEnNature)
 public:
  using TNetXiKSTypeAvantageEnNature::TNetXiKSTypeAvantageEnNature;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetAvantageEnNature& AEnregistrement, TypeAvantageEnNature& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeAvantageEnNature& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetAvantageEnNature& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationStageAvantageEnNature : public TNetXiKSTypeRelationStageAvantageEnNature,
                                          public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationStageAvantageEnNature, TNetXiKSTypeRelationStageAvantageEnNature)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationStageAvantageEnNature::TNetXiKSTypeRelationStageAvantageEnNature;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationStageAvantageEnNature& AEnregistrement,
                        TypeRelationStageAvantageEnNature& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationStageAvantageEnNature& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationStageAvantageEnNature& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// The three benefits every base holds, each created through the benefits'
// service when no row has its label (creation step, whatever the table
// holds); a refusal leaves the next one to be created.
class TGestionnaireArticlesInitiauxAvantageEnNature : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE(TGestionnaireArticlesInitiauxAvantageEnNature, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TInstanciateursStage {
 public:
  TInstanciateursStage() = delete;
  static TNetXi* Stage(TNetBase* ANetBase);
  static TNetXi* DatesDeStage(TNetBase* ANetBase);
  static TNetXi* DocumentDeStage(TNetBase* ANetBase);
  // Also registers the benefits' initial-rows manager.
  static TNetXi* AvantageEnNature(TNetBase* ANetBase);
  static TNetXi* RelationStageAvantageEnNature(TNetBase* ANetBase);
};

}  // namespace ks
