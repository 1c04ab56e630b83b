/*
 * Describes the table of directed links between subjects and works out which subjects are linked
 * to a given one. The answer combines the rows starting from the subject with its own record, read
 * from the guarded subject table, because the daily limit decides whether a link to itself counts.
 */
#include "model/tables/TableKS_RelationMatieres.h"

#include "model/tables/TableKS_Matiere.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationMatieres, Ident, NumeroMatiere1, NumeroMatiere2)

const TSchemaTable& TXiRelationMatieres_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationMatieres"),
      .Index = {IndexUnique({"NumeroMatiere1", "NumeroMatiere2"}), IndexNonUnique({"NumeroMatiere2", "NumeroMatiere1"})},
      .References = {Reference("NumeroMatiere1", "TXiMatiere", ZeroRefuse),
                     Reference("NumeroMatiere2", "TXiMatiere", ZeroRefuse)},
      .TablesGardees = {"TXiMatiere"},
      .Correcteurs = {CorrecteurSuppression("NumeroMatiere1"), CorrecteurSuppression("NumeroMatiere2")},
  };
  return schema;
}

TCardinalDynArray TXiRelationMatieres_Base::NumerosMatieresLiees(uint32_t AMatiere) {
  TCardinalDynArray liees;
  // Position 0 is TXiMatiere in .TablesGardees; the static_cast relies on that order.
  auto* matieres = static_cast<TXiMatiere*>(TableGardee(0));
  const auto* matiere = matieres ? static_cast<const TypeMatiere*>(matieres->GetDonneesArticle(AMatiere)) : nullptr;
  if (!matiere) return liees;
  const bool sansLienAElleMeme = matiere->MaxHeuresJour != 0;
  for (uint32_t numero : IdentsParMatiere1(AMatiere)) {
    const uint32_t liee = Lire(numero).NumeroMatiere2;
    // With rows (5, 3) and (5, 5), subject 5 gives {3, 5} while MaxHeuresJour is 0, and {3} once
    // it has a limit.
    if (liee == AMatiere && sansLienAElleMeme) continue;
    liees.push_back(liee);
  }
  return liees;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationMatieres)

}  // namespace ks
