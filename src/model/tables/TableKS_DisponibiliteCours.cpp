#include "model/tables/TableKS_DisponibiliteCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeDisponibiliteCours, Ident, Genre, NumeroCours, PlaceDebut, PlaceFin, DomaineDisponibilite,
               Persistance)

const TSchemaTable& TXiDisponibiliteCours_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDisponibiliteCours"),
      .Index = {IndexNonUnique({"NumeroCours"}), IndexNonUnique({"NumeroCours", "Genre"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse)},
      .TablesGardees = {"TXiCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroCours")},
  };
  return schema;
}

void TXiDisponibiliteCours::InitialiserNouveau(TypeDisponibiliteCours& ARecord) {
  TXiDisponibiliteCours_Base::InitialiserNouveau(ARecord);
  ARecord.Persistance = TypePersistance::epBase;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeDisponibiliteCours)

}  // namespace ks
