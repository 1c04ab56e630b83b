#include "model/tables/TableKS_MotifCotisation.h"

namespace ks {

const TSchemaTable& TXiMotifCotisation_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMotifCotisation"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMotifCotisation)

}  // namespace ks
