/*
 * Describes the sub-family table and decides which of its rows are locked. The lock check takes
 * the family "CFA" from the kept families table, finds each fixed name under it through the unique
 * index, and compares the numbers found with the row asked about.
 */
#include "model/tables/TableKS_SousFamille.h"

#include "model/tables/TableKS_Famille.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSousFamille, Ident, NumeroFamille, Nom)

const TSchemaTable& TXiSousFamille_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiSousFamille"),
      .Index = {IndexUnique({"NumeroFamille", "Nom"}), IndexNonUnique({"Nom"})},
      .References = {Reference("NumeroFamille", "TXiFamille", ZeroRefuse)},
      .TablesGardees = {"TXiFamille"},
      .Correcteurs = {CorrecteurSuppression("NumeroFamille")},
  };
  return schema;
}

TXiFamille* TXiSousFamille::Familles() {
  TXiClientServeur_* familles = TableGardee(0);
  // A kept table of another class gives nil, just like an absent one, so the cast is never applied
  // to the wrong type.
  return familles && familles->InheritsFrom(TXiFamille::Class()) ? static_cast<TXiFamille*>(familles) : nullptr;
}

uint32_t TXiSousFamille::NumeroSousFamilleCFA(const QString& ANom) {
  TXiFamille* familles = Familles();
  const uint32_t cfa = familles ? familles->NumeroFamilleCFA() : 0;
  return cfa == 0 ? 0 : NumeroParFamilleEtNom(cfa, ANom);
}

bool TXiSousFamille::ArticleSupprimable(uint32_t ANumero) {
  // Number 0 leaves here because a fixed sub-family that does not exist is also 0 and would match
  // in the loop.
  if (ANumero == 0 || !FConfiguration || !FConfiguration->CFAActive()) return true;
  for (uint32_t fixe : {NumeroSousFamilleT1(), NumeroSousFamilleT2(), NumeroSousFamilleT3(), NumeroSousFamilleA1(),
                        NumeroSousFamilleA2()})
    if (ANumero == fixe) return false;
  return true;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeSousFamille)

KS_CLASSE_DEFINIE(TXiSousFamille)

}  // namespace ks
