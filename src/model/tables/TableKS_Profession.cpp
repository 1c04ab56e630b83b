#include "model/tables/TableKS_Profession.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeProfession, Ident, Libelle)

const TSchemaTable& TXiProfession_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiProfession"), .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeProfession)

}  // namespace ks
