#include "model/tables/TableKS_RelationModeleCoursFamille.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationModeleCoursFamille, Ident, NumeroModeleCours, NumeroSousFamille)

const TSchemaTable& TXiRelationModeleCoursFamille_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationModeleCoursFamille"),
      .Index = {IndexUnique({"NumeroModeleCours", "NumeroSousFamille"}), IndexNonUnique({"NumeroSousFamille"})},
      .References = {Reference("NumeroModeleCours", "TXiModeleCours", ZeroRefuse),
                     Reference("NumeroSousFamille", "TXiSousFamille", ZeroRefuse)},
      .TablesGardees = {"TXiModeleCours", "TXiSousFamille"},
      .Correcteurs = {CorrecteurSuppression("NumeroModeleCours"), CorrecteurSuppression("NumeroSousFamille")},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationModeleCoursFamille)

}  // namespace ks
