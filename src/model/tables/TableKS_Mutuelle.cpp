#include "model/tables/TableKS_Mutuelle.h"

namespace ks {

const TSchemaTable& TXiMutuelle_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMutuelle"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

QString TXiMutuelle::Nom(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypeMutuelle*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nom : QString();
}

}  // namespace ks
