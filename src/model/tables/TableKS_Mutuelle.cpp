#include "model/tables/TableKS_Mutuelle.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMutuelle, Ident, Nom)

const TSchemaTable& TXiMutuelle_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMutuelle"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMutuelle)

}  // namespace ks
