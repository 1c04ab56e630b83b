#include "model/tables/TableKS_Mutuelle.h"

namespace ks {

const TSchemaTable& TXiMutuelle_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMutuelle"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMutuelle)

}  // namespace ks
