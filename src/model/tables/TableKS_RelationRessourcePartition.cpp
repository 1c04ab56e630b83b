/*
 * Defines the schema that holds each resource to one partition at most, and follows the links both
 * ways: from a resource through its partition to a class, and from a partition back to its
 * resources.
 */
#include "model/tables/TableKS_RelationRessourcePartition.h"

#include "model/tables/TableKS_Partition.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationRessourcePartition, Ident, NumeroRessource, NumeroPartition)

const TSchemaTable& TXiRelationRessourcePartition_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationRessourcePartition"),
      .Index = {IndexUnique({"NumeroRessource"}), IndexNonUnique({"NumeroPartition", "NumeroRessource"})},
      .References = {Reference("NumeroPartition", "TXiPartition", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiPartition", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroPartition")},
  };
  return schema;
}

uint32_t TXiRelationRessourcePartition_Base::NumeroClasseDeRessource(uint32_t ARessource) {
  const uint32_t partition = NumeroPartitionDeRessource(ARessource);
  if (partition == 0) return 0;
  // Position 0 is TXiPartition in TablesGardees above; the two must change together. Without that
  // table the call raises, since 0 would wrongly say that the resource has no partition.
  auto* partitions = dynamic_cast<TXiPartition*>(TableGardee(0));
  if (!partitions) throw EExceptionArticleInexistant(this, partition);
  return partitions->Lire(partition).NumeroClasse;
}

TCardinalDynArray TXiRelationRessourcePartition_Base::NumerosRessourcesDePartition(uint32_t APartition) {
  TCardinalDynArray ressources = IdentsParPartition(APartition);
  // Each link number is replaced in place by its resource. The second index sorts by resource
  // within a partition, so the result needs no sort.
  for (uint32_t& numero : ressources) numero = Lire(numero).NumeroRessource;
  return ressources;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationRessourcePartition)

}  // namespace ks
