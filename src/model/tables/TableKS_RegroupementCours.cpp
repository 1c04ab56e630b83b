#include "model/tables/TableKS_RegroupementCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRegroupementCours, Ident, Nom)

const TSchemaTable& TXiRegroupementCours_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRegroupementCours"),
      .Index = {IndexUnique({"Nom"})},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRegroupementCours)

}  // namespace ks
