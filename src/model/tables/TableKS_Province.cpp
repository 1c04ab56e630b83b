#include "model/tables/TableKS_Province.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeProvince, Ident, Nom)

const TSchemaTable& TXiProvince_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiProvince"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeProvince)

}  // namespace ks
