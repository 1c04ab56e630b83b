#include "model/tables/TableKS_Pays.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePays, Ident, Code, Nom, Nationalite)

const TSchemaTable& TXiPays_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPays"),
      .Index = {IndexNonUnique({"Code"}), IndexUnique({"Nom"}), IndexUnique({"Nationalite"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePays)

}  // namespace ks
