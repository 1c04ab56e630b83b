#include "model/tables/TableKS_ModificationTraduction.h"

namespace ks {

const TSchemaTable& TXiModificationTraduction_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiModificationTraduction"),
      .Index = {IndexUnique({"ValeurDefaut"})},
  };
  return schema;
}

}  // namespace ks
