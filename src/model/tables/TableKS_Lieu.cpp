#include "model/tables/TableKS_Lieu.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLieu, Ident, NumeroPays, Libelle)

const TSchemaTable& TXiLieu_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiLieu"),
      .Index = {IndexNonUnique({"NumeroPays"}), IndexUnique({"Libelle"})},
      .References = {Reference("NumeroPays", "TXiPays", ZeroAutorise)},
      .TablesGardees = {"TXiPays"},
      .Correcteurs = {CorrecteurZero("NumeroPays")},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeLieu)

}  // namespace ks
