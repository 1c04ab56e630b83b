#include "model/tables/TableKS_CoutHoraire.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCoutHoraire, Ident, Valeur)

const TSchemaTable& TXiCoutHoraire_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCoutHoraire"),
      .Index = {IndexUnique({"Valeur"})},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCoutHoraire)

}  // namespace ks
