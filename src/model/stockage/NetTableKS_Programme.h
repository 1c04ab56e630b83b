// The stored teaching programmes ("PRO", in files from 7.0.0.0), their
// contents ("CTN", from 7.0.0.0), the resources that follow them
// ("RELATIONPROGRAMMERESSOURCE", from 7.0.0.0) and the web links of a
// content ("RELATIONURLPROGRAMMECONTENU", from 12.0.0.0); with them, the
// coordinators of a promotion ("RELATIONCOORDINATEURPROMOTION", from
// 12.0.0.0: a link between two resources). No initial rows, no action.
//
//  - Programme: Ident, Nom, IdentRessource (required), EstDeploye (1 byte:
//    not held by the row, written False, ignored on reading).
//  - Content: Ident, IdentProgramme (required), Nom, Description, NbSeance,
//    NoOrdre, Delai (Integer each). Files below 12.0.0 stop after NoOrdre;
//    such a content reads with Delai -1.
//  - Resource of a programme: Ident, IdentProgramme (required), IdentMatiere
//    (optional), IdentRessource (required), IdentRPR (copied as it is).
//  - Link of a content: Ident, IdentProgrammeContenu, IdentURL (required).
//  - Coordinator: Ident, IdentCoordinateur, IdentPromotion (resources, required).
//  - SQL: "KAL_PROGRAMME" (ESTDEPLOYE always "non"), "KAL_PROGRAMMECONTENU"
//    (its index on NOM, IDENTPROGRAMME not unique),
//    "KAL_REL_PROGRAMMERESSOURCE"; the links and the coordinators are not
//    exported.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Programme.h"

namespace ks {

struct TypeNetProgramme {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentRessource = 0;
  Boolean EstDeploye;
};
KS_TYPE_RECORD(TypeNetProgramme, Ident, Nom, IdentRessource, EstDeploye)

struct TypeNetProgrammeContenu {
  uint32_t Ident = 0;
  uint32_t IdentProgramme = 0;
  QString Nom;
  QString Description;
  int32_t NbSeance = 0;
  int32_t NoOrdre = 0;
  int32_t Delai = 0;
};
KS_TYPE_RECORD(TypeNetProgrammeContenu, Ident, IdentProgramme, Nom, Description, NbSeance, NoOrdre, Delai)

struct TypeNetProgrammeContenuAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentProgramme = 0;
  QString Nom;
  QString Description;
  int32_t NbSeance = 0;
  int32_t NoOrdre = 0;
};
KS_TYPE_RECORD(TypeNetProgrammeContenuAvant12_0_0, Ident, IdentProgramme, Nom, Description, NbSeance, NoOrdre)

struct TypeNetRelationProgrammeRessource {
  uint32_t Ident = 0;
  uint32_t IdentProgramme = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentRPR = 0;
};
KS_TYPE_RECORD(TypeNetRelationProgrammeRessource, Ident, IdentProgramme, IdentMatiere, IdentRessource, IdentRPR)

struct TypeNetRelationURLProgrammeContenu {
  uint32_t Ident = 0;
  uint32_t IdentProgrammeContenu = 0;
  uint32_t IdentURL = 0;
};
KS_TYPE_RECORD(TypeNetRelationURLProgrammeContenu, Ident, IdentProgrammeContenu, IdentURL)

struct TypeNetRelationCoordinateurPromotion {
  uint32_t Ident = 0;
  uint32_t IdentCoordinateur = 0;
  uint32_t IdentPromotion = 0;
};
KS_TYPE_RECORD(TypeNetRelationCoordinateurPromotion, Ident, IdentCoordinateur, IdentPromotion)

using TNetXiKSTypeProgramme = TNetXiKSType<TypeProgramme, TypeNetProgramme>;
using TNetXiKSTypeProgrammeContenu = TNetXiKSType<TypeProgrammeContenu, TypeNetProgrammeContenu>;
using TNetXiKSTypeAncienProgrammeContenu = TNetXiKSTypeAncien<TypeProgrammeContenu, TypeNetProgrammeContenuAvant12_0_0>;
using TNetXiKSTypeRelationProgrammeRessource =
    TNetXiKSType<TypeRelationProgrammeRessource, TypeNetRelationProgrammeRessource>;
using TNetXiKSTypeRelationURLProgrammeContenu =
    TNetXiKSType<TypeRelationURLProgrammeContenu, TypeNetRelationURLProgrammeContenu>;
using TNetXiKSTypeRelationCoordinateurPromotion =
    TNetXiKSType<TypeRelationCoordinateurPromotion, TypeNetRelationCoordinateurPromotion>;

class TNetProgramme : public TNetXiKSTypeProgramme, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetProgramme, TNetXiKSTypeProgramme)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeProgramme::TNetXiKSTypeProgramme;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetProgramme& AEnregistrement, TypeProgramme& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeProgramme& ARecord, uint32_t ANumero, bool AMode, TypeNetProgramme& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetProgrammeContenu : public TNetXiKSTypeProgrammeContenu, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetProgrammeContenu, TNetXiKSTypeProgrammeContenu)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeProgrammeContenu::TNetXiKSTypeProgrammeContenu;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetProgrammeContenu& AEnregistrement, TypeProgrammeContenu& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeProgrammeContenu& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetProgrammeContenu& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetProgrammeContenuAvant12_0_0 : public TNetXiKSTypeAncienProgrammeContenu {
  KS_CLASSE(TNetProgrammeContenuAvant12_0_0, TNetXiKSTypeAncienProgrammeContenu)
 public:
  using TNetXiKSTypeAncienProgrammeContenu::TNetXiKSTypeAncienProgrammeContenu;
  void ConvertirLecture(const TypeNetProgrammeContenuAvant12_0_0& AEnregistrement, TypeProgrammeContenu& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetRelationProgrammeRessource : public TNetXiKSTypeRelationProgrammeRessource,
                                       public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationProgrammeRessource, TNetXiKSTypeRelationProgrammeRessource)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationProgrammeRessource::TNetXiKSTypeRelationProgrammeRessource;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationProgrammeRessource& AEnregistrement,
                        TypeRelationProgrammeRessource& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationProgrammeRessource& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationProgrammeRessource& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// Not exported.
class TNetRelationURLProgrammeContenu : public TNetXiKSTypeRelationURLProgrammeContenu {
  KS_CLASSE(TNetRelationURLProgrammeContenu, TNetXiKSTypeRelationURLProgrammeContenu)
 public:
  using TNetXiKSTypeRelationURLProgrammeContenu::TNetXiKSTypeRelationURLProgrammeContenu;
  void ConvertirLecture(const TypeNetRelationURLProgrammeContenu& AEnregistrement,
                        TypeRelationURLProgrammeContenu& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationURLProgrammeContenu& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationURLProgrammeContenu& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// Not exported.
class TNetRelationCoordinateurPromotion : public TNetXiKSTypeRelationCoordinateurPromotion {
  KS_CLASSE(TNetRelationCoordinateurPromotion, TNetXiKSTypeRelationCoordinateurPromotion)
 public:
  using TNetXiKSTypeRelationCoordinateurPromotion::TNetXiKSTypeRelationCoordinateurPromotion;
  void ConvertirLecture(const TypeNetRelationCoordinateurPromotion& AEnregistrement,
                        TypeRelationCoordinateurPromotion& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationCoordinateurPromotion& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationCoordinateurPromotion& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TInstanciateursProgramme {
 public:
  TInstanciateursProgramme() = delete;
  static TNetXi* Programme(TNetBase* ANetBase);
  static TNetXi* ProgrammeContenu(TNetBase* ANetBase);
  static TNetXi* RelationProgrammeRessource(TNetBase* ANetBase);
  static TNetXi* RelationURLProgrammeContenu(TNetBase* ANetBase);
  static TNetXi* RelationCoordinateurPromotion(TNetBase* ANetBase);
};

}  // namespace ks
