#include "model/tables/TableKS_ModaliteAdmission.h"

namespace ks {

const TSchemaTable& TXiModaliteAdmission_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiModaliteAdmission"),
                                   .Index = {IndexUnique({"Libelle"})}};
  return schema;
}

QString TXiModaliteAdmission::Libelle(uint32_t ANumero) const {
  const auto* rangee = static_cast<const TypeModaliteAdmission*>(GetDonneesArticle(ANumero));
  return rangee ? rangee->Libelle : QString();
}

}  // namespace ks
