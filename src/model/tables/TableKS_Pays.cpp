#include "model/tables/TableKS_Pays.h"

namespace ks {

const TSchemaTable& TXiPays_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPays"),
      .Index = {IndexNonUnique({"Code"}), IndexUnique({"Nom"}), IndexUnique({"Nationalite"})}};
  return schema;
}

QString TXiPays::Nom(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypePays*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nom : QString();
}

QString TXiPays::Nationalite(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypePays*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nationalite : QString();
}

}  // namespace ks
