/*
 * Describes the table that classes elements of several kinds in sub-families, and reduces a list
 * of its links to distinct sub-families. The header's lookups choose the links through an index,
 * then pass them to the reduction here, which reads each row for its sub-family.
 */
#include "model/tables/TableKS_RelationFamille.h"

#include <algorithm>

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationFamille, Ident, NumeroElement, GenreFamille, NumeroFamille, NumeroSousFamille)

const TSchemaTable& TXiRelationFamille_Base::Schema() {
  // NumeroElement is a number in the table GenreFamille selects, so element 12 of one kind and
  // element 12 of another are different elements. That is why the unique index includes the kind.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationFamille"),
      .Index = {IndexUnique({"NumeroElement", "NumeroFamille", "GenreFamille", "NumeroSousFamille"}),
                IndexNonUnique({"NumeroFamille", "GenreFamille", "NumeroSousFamille"}),
                IndexNonUnique({"NumeroFamille", "GenreFamille", "NumeroElement"}),
                IndexNonUnique({"NumeroFamille", "NumeroSousFamille"}),
                IndexNonUnique({"NumeroElement", "GenreFamille"}), IndexNonUnique({"NumeroSousFamille"})},
      .References = {Reference("NumeroFamille", "TXiFamille", ZeroRefuse),
                     Reference("NumeroSousFamille", "TXiSousFamille", ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeGenreFamilles>(), "GenreFamille", "NumeroElement", ZeroRefuse)},
      .TablesGardees = {"TXiCalendrier", "TXiCalendrierNotation", "TXiCours", "TXiCursus", "TXiEleve",
                        "TXiEntreprise", "TXiFamille", "TXiMaitreDeStage", "TXiMatiere", "TXiModule",
                        "TXiPanneauLumineux", "TXiPeriodeNotation", "TXiRessource", "TXiSousFamille"},
      .Correcteurs = {CorrecteurSuppression("NumeroElement"), CorrecteurSuppression("NumeroFamille"),
                      CorrecteurSuppression("NumeroSousFamille")},
  };
  return schema;
}

// One element can be linked to the same sub-family under two families, since the unique index
// includes the family; links to sub-families 9, 4 and 9 give {9, 4}. The linear search keeps the
// order of the first links, which sorting would lose, at a cost that grows with the square of the
// list.
TCardinalDynArray TXiRelationFamille_Base::SousFamillesSansDoublon(const TCardinalDynArray& ALiens) const {
  TCardinalDynArray sousFamilles;
  for (uint32_t lien : ALiens) {
    const uint32_t sousFamille = Lire(lien).NumeroSousFamille;
    if (std::find(sousFamilles.begin(), sousFamilles.end(), sousFamille) == sousFamilles.end())
      sousFamilles.push_back(sousFamille);
  }
  return sousFamilles;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationFamille)

}  // namespace ks
