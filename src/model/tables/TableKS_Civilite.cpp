#include "model/tables/TableKS_Civilite.h"

namespace ks {

const TSchemaTable& TXiCivilite_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiCivilite"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCivilite)

}  // namespace ks
