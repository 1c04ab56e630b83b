#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeInfoAfficheePanneauLumineux, Ident, NumeroPanneauLumineux, GenreAffiche, OrdreNiveau1,
               OrdreNiveau2, Visible)

const TSchemaTable& TXiInfoAfficheePanneauLumineux_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiInfoAfficheePanneauLumineux"),
      .Index = {IndexUnique({"NumeroPanneauLumineux", "GenreAffiche"}),
                IndexUnique({"NumeroPanneauLumineux", "OrdreNiveau1", "OrdreNiveau2"})},
      .References = {Reference("NumeroPanneauLumineux", "TXiPanneauLumineux", ZeroRefuse)},
      .TablesGardees = {"TXiPanneauLumineux"},
      .Correcteurs = {CorrecteurSuppression("NumeroPanneauLumineux")},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeInfoAfficheePanneauLumineux)

}  // namespace ks
