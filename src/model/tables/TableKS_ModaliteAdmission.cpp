#include "model/tables/TableKS_ModaliteAdmission.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeModaliteAdmission, Ident, Libelle)

const TSchemaTable& TXiModaliteAdmission_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiModaliteAdmission"),
                                   .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeModaliteAdmission)

}  // namespace ks
