#include "model/tables/TableKS_MotifCotisation.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMotifCotisation, Ident, Nom)

const TSchemaTable& TXiMotifCotisation_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMotifCotisation"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMotifCotisation)

}  // namespace ks
