#include "model/tables/ChampsTables.h"

#include "core/serialisation/Comparateurs.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeModifiant, Genre, Numero)
KS_TYPE_RECORD_DEFINIE(TypeAdresse, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, Ville, NumeroPays, NumeroProvince)
KS_TYPE_RECORD_DEFINIE(TypeTelephonePortable, Indicatif, Numero)

namespace {
// Through the formatter's Booleans: what is written is the truth of the byte.
int32_t SerialiserBooleanOctet(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  auto& champ = *static_cast<Boolean*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise) return F->EcrireBoolean(bool(champ));
  bool valeur = false;
  const int32_t r = F->LireBoolean(valeur);
  if (r >= 0) champ = valeur;
  return r;
}
}  // namespace

const TTypeInfo* DescriptionType(Boolean*) {
  static const TTypeInfo info = [] {
    TTypeInfo i = detail::DecrireEnumeration(QStringLiteral("Boolean"), 1, {"False", "True"});
    i.Attributs = {std::make_shared<DefaultComparer>(&TBaseComparer::ComparerBoolean),
                   std::make_shared<DefaultSerializer>(&SerialiserBooleanOctet)};
    return i;
  }();
  return &info;
}

}  // namespace ks
