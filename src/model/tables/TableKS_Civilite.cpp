#include "model/tables/TableKS_Civilite.h"

namespace ks {

const TSchemaTable& TXiCivilite_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiCivilite"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

}  // namespace ks
