/*
 * Describes the table that ties display panels to resources and finds the panels of one resource.
 * The unique index starts with the panel, so the search from the resource goes through the second
 * index.
 */
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationPanneauLumineuxRessource, Ident, NumeroRessource, NumeroPanneauLumineux)

const TSchemaTable& TXiRelationPanneauLumineuxRessource_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationPanneauLumineuxRessource"),
      .Index = {IndexUnique({"NumeroPanneauLumineux", "NumeroRessource"}), IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroPanneauLumineux", "TXiPanneauLumineux", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiPanneauLumineux", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroPanneauLumineux")},
  };
  return schema;
}

// The unique pair of panel and resource means that a panel comes up once at most for a given
// resource, so no check for duplicates is needed.
void TXiRelationPanneauLumineuxRessource_Base::NumerosPanneauxDeRessource(uint32_t ARessource,
                                                                         TCardinalDynArray& ANumeros) {
  // The caller's array is replaced, not extended; a resource without rows leaves it empty.
  ANumeros.clear();
  for (uint32_t lien : TrouverNumeros(IndexRessource(), ARessource)) ANumeros.push_back(Lire(lien).NumeroPanneauLumineux);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationPanneauLumineuxRessource)

}  // namespace ks
