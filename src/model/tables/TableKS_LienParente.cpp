#include "model/tables/TableKS_LienParente.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLienParente, Ident, Libelle)

const TSchemaTable& TXiLienParente_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiLienParente"), .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeLienParente)

}  // namespace ks
