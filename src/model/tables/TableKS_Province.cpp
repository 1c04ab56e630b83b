#include "model/tables/TableKS_Province.h"

namespace ks {

const TSchemaTable& TXiProvince_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiProvince"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

QString TXiProvince::Nom(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypeProvince*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nom : QString();
}

}  // namespace ks
