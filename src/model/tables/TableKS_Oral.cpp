#include "model/tables/TableKS_Oral.h"

#include "database/xi/ListesValeurs.h"

namespace ks {

const TSchemaTable& TXiOral_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiOral"),
      .Index = {IndexUnique({"NumeroCours"}), IndexNonUnique({"NumeroLettreType"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse),
                     Reference("NumeroLettreType", "TXiLettreTypeCP", ZeroAutorise)},
      .TablesGardees = {"TXiCours", "TXiLettreTypeCP"},
      .Correcteurs = {CorrecteurSuppression("NumeroCours"), CorrecteurZero("NumeroLettreType")},
  };
  return schema;
}

void TXiOral_Base::IdentsParCours(const TCardinalDynArray& ACours, TCardinalDynArray& ANumeros) {
  TypeEnsembleCardinal orals;
  for (uint32_t cours : ACours)
    if (const uint32_t oral = IdentParCours(cours)) orals.Add(oral);
  ANumeros = orals.Items();
}

const TSchemaTable& TXiRelationOralEleve_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationOralEleve"),
      .Index = {IndexUnique({"NumeroOral", "NumeroEleve"}), IndexUnique({"NumeroOral", "NumeroOrdreOral"}),
                IndexNonUnique({"NumeroEleve"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroOral", "TXiOral", ZeroAutorise)},
      .TablesGardees = {"TXiEleve", "TXiOral"},
      .Correcteurs = {CorrecteurZero("NumeroOral"), CorrecteurSuppression("NumeroEleve")},
  };
  return schema;
}

}  // namespace ks
