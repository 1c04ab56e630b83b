// Which partition each part (a TD or option group) belongs to: at most one
// partition per resource (the unique index on the resource).
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the partitions and the resources (not owned).
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationRessourcePartition {
  uint32_t Ident = 0;
  uint32_t NumeroRessource = 0;
  uint32_t NumeroPartition = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationRessourcePartition)

KS_TABLE_EXTERNE(TypeRelationRessourcePartition)
class TXiRelationRessourcePartition_Base : public TXiSchema<TypeRelationRessourcePartition> {
  KS_TABLE_SCHEMA(TXiRelationRessourcePartition_Base, TypeRelationRessourcePartition)
  // The link of the resource; 0 when none.
  uint32_t IdentParRessource(uint32_t ARessource) { return TrouverPremier(Index(0), ARessource); }
  // The links of the partition, by resource.
  TCardinalDynArray IdentsParPartition(uint32_t APartition) { return TrouverNumeros(Index(1), APartition); }
  // Whether the partition holds a resource (one index walk, no list made).
  bool PartitionAvecRessources(uint32_t APartition) { return TrouverPremier(Index(1), APartition) != 0; }
  // The partition of the resource; 0 when it has none.
  uint32_t NumeroPartitionDeRessource(uint32_t ARessource) {
    const uint32_t lien = IdentParRessource(ARessource);
    return lien ? Lire(lien).NumeroPartition : 0;
  }
  // The class of that partition; 0 when the resource has none. A link to a
  // missing partition raises EExceptionArticleInexistant.
  uint32_t NumeroClasseDeRessource(uint32_t ARessource);
  // The resources of the partition, ascending.
  TCardinalDynArray NumerosRessourcesDePartition(uint32_t APartition);
};

class TXiRelationRessourcePartition : public TXiRelationRessourcePartition_Base {
  KS_TABLE(TXiRelationRessourcePartition, TXiRelationRessourcePartition_Base)
};

}  // namespace ks
