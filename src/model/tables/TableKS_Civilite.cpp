#include "model/tables/TableKS_Civilite.h"

namespace ks {

const TSchemaTable& TXiCivilite_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiCivilite"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

QString TXiCivilite::Nom(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypeCivilite*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nom : QString();
}

}  // namespace ks
