/*
 * Defines the schema of the links between composite resources and their components, finds a link
 * from two resource numbers alone by looking up their genres first, and sets the flags of a new
 * link.
 */
#include "model/tables/TableKS_RelationRessources.h"

#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationRessources, Ident, EstExtrait, EstVisualisable, GenreRessource1, NumeroRessource1,
               CodeRessource1, NomRessource1, GenreRessource2, NumeroRessource2, CodeRessource2, NomRessource2)

const TSchemaTable& TXiRelationRessources_Base::Schema() {
  // The unique index takes the composite first and the second index the component first, so both
  // directions are searched by prefix. The header relies on these positions.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationRessources"),
      .Index = {IndexUnique({"GenreRessource1", "NumeroRessource1", "GenreRessource2", "NumeroRessource2"}),
                IndexNonUnique({"GenreRessource2", "NumeroRessource2", "GenreRessource1", "NumeroRessource1"}),
                IndexNonUnique({"GenreRessource1", "NomRessource1", "GenreRessource2", "NomRessource2"}),
                IndexNonUnique({"NumeroRessource1"}), IndexNonUnique({"NumeroRessource2"})},
      .References = {Reference("NumeroRessource1", "TXiRessource", ZeroRefuse),
                     Reference("NumeroRessource2", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource1"), CorrecteurSuppression("NumeroRessource2")},
  };
  return schema;
}

uint32_t TXiRelationRessources::IdentParNumerosRessources(uint32_t ARessource1, uint32_t ARessource2) {
  auto* ressources = dynamic_cast<TXiRessource*>(TableGardee(0));
  // Without the resources table the genres are unknown and the key cannot be built, so 0 here
  // reads the same as no link.
  if (!ressources) return 0;
  // The order counts: a link from 5 to 8 is not found by asking for 8 and 5.
  return IdentParRessources(ressources->Genre(ARessource1), ARessource1, ressources->Genre(ARessource2), ARessource2);
}

void TXiRelationRessources::InitialiserNouveau(TypeRelationRessources& ARecord) {
  TXiRelationRessources_Base::InitialiserNouveau(ARecord);
  // Set after the base call, so that nothing it writes to the flags remains.
  ARecord.EstExtrait = true;
  ARecord.EstVisualisable = true;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationRessources)

}  // namespace ks
