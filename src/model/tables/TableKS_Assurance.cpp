#include "model/tables/TableKS_Assurance.h"

namespace ks {

const TSchemaTable& TXiAssurance_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiAssurance"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}

QString TXiAssurance::Nom(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypeAssurance*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Nom : QString();
}

}  // namespace ks
