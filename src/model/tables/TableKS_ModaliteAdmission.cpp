#include "model/tables/TableKS_ModaliteAdmission.h"

namespace ks {

const TSchemaTable& TXiModaliteAdmission_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiModaliteAdmission"),
                                   .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

}  // namespace ks
