#include "model/tables/TableKS_ModificationTraduction.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeModificationTraduction, Ident, ValeurDefaut, ValeurModifiee)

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
