#include "model/tables/TableKS_Situation.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSituation, Ident, Libelle)

const TSchemaTable& TXiSituation_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiSituation"), .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeSituation)

}  // namespace ks
