#include "model/tables/TableKS_Situation.h"

namespace ks {

const TSchemaTable& TXiSituation_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiSituation"), .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

}  // namespace ks
