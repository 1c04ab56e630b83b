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

#include "model/stockage/InstanciateursTablesKS.h"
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
KS_TYPE_RECORD_DECLAREE(TypeNetPartition)

struct TypeNetRelationRessourcePartition {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPartition = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourcePartition)

struct TypeNetLiensPartie {
  uint32_t Ident = 0;
  uint32_t IdentRessource1 = 0;
  uint32_t IdentRessource2 = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLiensPartie)

struct TypeNetLiensPartieAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentRessource1 = 0;
  uint32_t IdentRessource2 = 0;
  Boolean Obligatoire;  // dropped
};
KS_TYPE_RECORD_DECLAREE(TypeNetLiensPartieAvant10_0_0)

class TNetPartition : public TNetXiKSColonnes<TNetPartition, TypePartition, TypeNetPartition> {
  KS_NET_COLONNES(TNetPartition, TypePartition, TypeNetPartition)
};

class TNetRelationRessourcePartition : public TNetXiKSColonnes<TNetRelationRessourcePartition, TypeRelationRessourcePartition, TypeNetRelationRessourcePartition> {
  KS_NET_COLONNES(TNetRelationRessourcePartition, TypeRelationRessourcePartition, TypeNetRelationRessourcePartition)
};

class TNetLiensPartie : public TNetXiKSColonnes<TNetLiensPartie, TypeLiensPartie, TypeNetLiensPartie> {
  KS_NET_COLONNES(TNetLiensPartie, TypeLiensPartie, TypeNetLiensPartie)
};

// Differs in the flag Obligatoire, dropped.
class TNetLiensPartieAvant10_0_0 : public TNetXiKSAncien<TNetLiensPartieAvant10_0_0, TNetLiensPartie, TypeNetLiensPartieAvant10_0_0> {
  KS_NET_ANCIEN(TNetLiensPartieAvant10_0_0, TNetLiensPartie, TypeNetLiensPartieAvant10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Obligatoire")}; }
};

}  // namespace ks
