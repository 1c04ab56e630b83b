#include "model/tables/TableKS_CopieGroupeUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCopieGroupeUtilisateur, Ident, NoOriginal, Nom)

const TSchemaTable& TXiCopieGroupeUtilisateur_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCopieGroupeUtilisateur"),
      .Index = {IndexNonUnique({"Nom"}), IndexNonUnique({"NoOriginal"})},
  };
  return schema;
}

uint32_t TXiCopieGroupeUtilisateur::NumeroCopieParNom(const QString& ANom) {
  if (ANom.isEmpty()) return 0;
  return TrouverPremier(IndexNom(), ANom);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCopieGroupeUtilisateur)

}  // namespace ks
