#include "model/tables/TableKS_JourFerie.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeJourFerie, Ident, DateDebut, DateFin)

const TSchemaTable& TXiJourFerie_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiJourFerie"),
      .Index = {IndexUnique({"DateDebut"}), IndexNonUnique({"DateFin"})},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeJourFerie)

}  // namespace ks
