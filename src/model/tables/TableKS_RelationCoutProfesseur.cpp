/*
 * Describes the table of teacher costs to the schema layer and lists the promotions a teacher has
 * a cost for. The header's accessors reach the indexes by position, so the order of .Index and the
 * numbers passed to Index() must change together.
 */
#include "model/tables/TableKS_RelationCoutProfesseur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationCoutProfesseur, Ident, NumeroProfesseur, NumeroPromotion, NumeroCout)

const TSchemaTable& TXiRelationCoutProfesseur_Base::Schema() {
  // NumeroPromotion accepts 0 yet takes CorrecteurSuppression, not CorrecteurZero: a row set to 0
  // would read as the teacher's general cost.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationCoutProfesseur"),
      .Index = {IndexUnique({"NumeroProfesseur", "NumeroPromotion"}), IndexNonUnique({"NumeroCout"}),
                IndexNonUnique({"NumeroPromotion"})},
      .References = {Reference("NumeroCout", "TXiCoutHoraire", ZeroRefuse),
                     Reference("NumeroProfesseur", "TXiRessource", ZeroRefuse),
                     Reference("NumeroPromotion", "TXiRessource", ZeroAutorise)},
      .TablesGardees = {"TXiCoutHoraire", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroProfesseur"), CorrecteurSuppression("NumeroPromotion"),
                      CorrecteurSuppression("NumeroCout")},
  };
  return schema;
}

// A general cost appears in the result as 0: rows for promotions 0, 4 and 9 give {0, 4, 9}.
TCardinalDynArray TXiRelationCoutProfesseur_Base::NumerosPromotionsDeProfesseur(uint32_t AProfesseur) {
  TCardinalDynArray promotions;
  for (uint32_t numero : IdentsParProfesseur(AProfesseur)) promotions.push_back(Lire(numero).NumeroPromotion);
  return promotions;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationCoutProfesseur)

}  // namespace ks
