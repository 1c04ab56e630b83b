#include "model/tables/TableKS_CoutHoraire.h"

namespace ks {

const TSchemaTable& TXiCoutHoraire_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCoutHoraire"),
      .Index = {IndexUnique({"Valeur"})},
  };
  return schema;
}

}  // namespace ks
