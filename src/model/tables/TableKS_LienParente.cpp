#include "model/tables/TableKS_LienParente.h"

namespace ks {

const TSchemaTable& TXiLienParente_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiLienParente"), .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

}  // namespace ks
