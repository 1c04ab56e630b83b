#include "model/tables/TableKS_Periode.h"

#include "model/tables/TableKS_Matiere.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePeriode, Ident, Libelle, NumeroCalendrier, Domaine, Ordre, Couleur)

const TSchemaTable& TXiPeriode_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPeriode"),
      .Index = {IndexUnique({"NumeroCalendrier", "Libelle"}), IndexUnique({"NumeroCalendrier", "Ordre"})},
      .References = {Reference("NumeroCalendrier", "TXiCalendrier", ZeroAutorise)},
      .TablesGardees = {"TXiCalendrier"},
      .Correcteurs = {CorrecteurSuppression("NumeroCalendrier")},
  };
  return schema;
}

void TXiPeriode::InitialiserNouveau(TypePeriode& ARecord) {
  TXiPeriode_Base::InitialiserNouveau(ARecord);
  ARecord.Couleur = CouleurGrise;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePeriode)

}  // namespace ks
