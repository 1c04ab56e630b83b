#include "model/tables/TableKS_Civilite.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCivilite, Ident, Nom)

const TSchemaTable& TXiCivilite_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiCivilite"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCivilite)

}  // namespace ks
