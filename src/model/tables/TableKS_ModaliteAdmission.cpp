#include "model/tables/TableKS_ModaliteAdmission.h"

namespace ks {

const TSchemaTable& TXiModaliteAdmission_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiModaliteAdmission"),
                                   .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeModaliteAdmission)

}  // namespace ks
