#include "model/tables/TableKS_Assurance.h"

namespace ks {

const TSchemaTable& TXiAssurance_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiAssurance"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeAssurance)

}  // namespace ks
