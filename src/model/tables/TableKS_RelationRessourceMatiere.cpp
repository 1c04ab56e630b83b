/*
 * Fixes the schema of the table that gives subjects to resources, on which the header's index
 * accessors and lookups rest, and lists the subjects of a resource by going through its links one
 * by one.
 */
#include "model/tables/TableKS_RelationRessourceMatiere.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationRessourceMatiere, Ident, GenreRessource, NumeroRessource, NumeroMatiere,
               NumeroMatierePerso)

const TSchemaTable& TXiRelationRessourceMatiere_Base::Schema() {
  // The header fetches the indexes by position, Index(0) to Index(4), so their order here must not
  // change. NumeroMatierePerso is the one reference that may be 0, for a link without a
  // personalised subject.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationRessourceMatiere"),
      .Index = {IndexUnique({"GenreRessource", "NumeroRessource", "NumeroMatiere"}),
                IndexNonUnique({"NumeroMatiere", "GenreRessource", "NumeroRessource"}),
                IndexNonUnique({"GenreRessource", "NumeroMatiere"}),
                IndexNonUnique({"NumeroMatierePerso", "GenreRessource", "NumeroRessource"}),
                IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroMatiere", "TXiMatiere", ZeroRefuse),
                     Reference("NumeroMatierePerso", "TXiMatiere", ZeroAutorise),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiMatiere", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroMatiere"),
                      CorrecteurSuppression("NumeroMatierePerso")},
  };
  return schema;
}

TCardinalDynArray TXiRelationRessourceMatiere::NumerosMatieresDeRessource(uint32_t ARessource) {
  TCardinalDynArray matieres;
  for (uint32_t numero : IdentsParRessource(ARessource)) {
    // A link that cannot be read is skipped.
    if (const auto* lien = static_cast<const TypeRelationRessourceMatiere*>(GetDonneesArticle(numero)))
      matieres.push_back(lien->NumeroMatiere);
  }
  // Unreadable links leave no gap, so a position in this array need not match the same position in
  // IdentsParRessource. A resource without links gives an empty array.
  return matieres;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationRessourceMatiere)

}  // namespace ks
