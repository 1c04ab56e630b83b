#include "model/tables/TableKS_Pays.h"

namespace ks {

const TSchemaTable& TXiPays_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPays"),
      .Index = {IndexNonUnique({"Code"}), IndexUnique({"Nom"}), IndexUnique({"Nationalite"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePays)

}  // namespace ks
