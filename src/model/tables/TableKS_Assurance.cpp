#include "model/tables/TableKS_Assurance.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeAssurance, Ident, Nom)

const TSchemaTable& TXiAssurance_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiAssurance"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeAssurance)

}  // namespace ks
