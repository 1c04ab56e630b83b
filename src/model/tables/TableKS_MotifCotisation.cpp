#include "model/tables/TableKS_MotifCotisation.h"

namespace ks {

const TSchemaTable& TXiMotifCotisation_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMotifCotisation"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

QString TXiMotifCotisation::Nom(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypeMotifCotisation*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nom : QString();
}

}  // namespace ks
