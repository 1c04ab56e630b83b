#include "model/tables/TableKS_ModificationTraduction.h"

namespace ks {

const TSchemaTable& TXiModificationTraduction_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiModificationTraduction"),
      .Index = {IndexUnique({"ValeurDefaut"})},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeModificationTraduction)

}  // namespace ks
