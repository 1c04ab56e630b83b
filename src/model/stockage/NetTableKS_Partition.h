// The stored partitions of classes and what hangs on them: the partitions
// ("PARTITION"), the resources of each partition ("RELATIONRESSOURCEPARTITION",
// in files from 8.0.0.0) and the links between two parts ("LIENSPARTIE",
// from 5.0.0.0; below 10.0.0 its rows carry a flag Obligatoire, dropped on
// reading). One layout each otherwise; no initial rows, no action.
//
// Every reference (the class, the resource, the partition, the two parts)
// is required both ways: 0 or an unknown row gives 0 and a conversion error,
// the row kept.
//
// SQL: "KAL_PARTITION" (unique index on NOM, IDENTCLASSE),
// "KAL_REL_RESSOURCEPARTITION", "KAL_LIENSPARTIE"; every reference column
// not null, with its foreign key.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"

namespace ks {

struct TypeNetPartition {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentClasse = 0;
  TColor CouleurParties = 0;
};
KS_TYPE_RECORD(TypeNetPartition, Ident, Nom, IdentClasse, CouleurParties)

struct TypeNetRelationRessourcePartition {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPartition = 0;
};
KS_TYPE_RECORD(TypeNetRelationRessourcePartition, Ident, IdentRessource, IdentPartition)

struct TypeNetLiensPartie {
  uint32_t Ident = 0;
  uint32_t IdentRessource1 = 0;
  uint32_t IdentRessource2 = 0;
};
KS_TYPE_RECORD(TypeNetLiensPartie, Ident, IdentRessource1, IdentRessource2)

struct TypeNetLiensPartieAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentRessource1 = 0;
  uint32_t IdentRessource2 = 0;
  Boolean Obligatoire;  // dropped
};
KS_TYPE_RECORD(TypeNetLiensPartieAvant10_0_0, Ident, IdentRessource1, IdentRessource2, Obligatoire)

using TNetXiKSTypePartition = TNetXiKSType<TypePartition, TypeNetPartition>;
using TNetXiKSTypeRelationRessourcePartition =
    TNetXiKSType<TypeRelationRessourcePartition, TypeNetRelationRessourcePartition>;
using TNetXiKSTypeLiensPartie = TNetXiKSType<TypeLiensPartie, TypeNetLiensPartie>;
using TNetXiKSTypeAncienLiensPartie = TNetXiKSTypeAncien<TypeLiensPartie, TypeNetLiensPartieAvant10_0_0>;

class TNetPartition : public TNetXiKSTypePartition, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetPartition, TNetXiKSTypePartition)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypePartition::TNetXiKSTypePartition;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetPartition& AEnregistrement, TypePartition& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypePartition& ARecord, uint32_t ANumero, bool AMode, TypeNetPartition& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetRelationRessourcePartition : public TNetXiKSTypeRelationRessourcePartition,
                                       public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationRessourcePartition, TNetXiKSTypeRelationRessourcePartition)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationRessourcePartition::TNetXiKSTypeRelationRessourcePartition;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationRessourcePartition& AEnregistrement,
                        TypeRelationRessourcePartition& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationRessourcePartition& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationRessourcePartition& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetLiensPartie : public TNetXiKSTypeLiensPartie, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetLiensPartie, TNetXiKSTypeLiensPartie)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeLiensPartie::TNetXiKSTypeLiensPartie;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetLiensPartie& AEnregistrement, TypeLiensPartie& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeLiensPartie& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetLiensPartie& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetLiensPartieAvant10_0_0 : public TNetXiKSTypeAncienLiensPartie {
  KS_CLASSE(TNetLiensPartieAvant10_0_0, TNetXiKSTypeAncienLiensPartie)
 public:
  using TNetXiKSTypeAncienLiensPartie::TNetXiKSTypeAncienLiensPartie;
  void ConvertirLecture(const TypeNetLiensPartieAvant10_0_0& AEnregistrement, TypeLiensPartie& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TInstanciateursPartition {
 public:
  TInstanciateursPartition() = delete;
  static TNetXi* Partition(TNetBase* ANetBase);
  static TNetXi* RelationRessourcePartition(TNetBase* ANetBase);
  static TNetXi* LiensPartie(TNetBase* ANetBase);
};

}  // namespace ks
