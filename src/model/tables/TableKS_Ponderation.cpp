/*
 * Keeps weightings as integer fractions and orders them by value through two indexes created
 * beside the declared one. Both comparers take their values from Valeur, so a zero denominator
 * ranks as 0 in each index, and the lookup by value follows the same rule.
 */
#include "model/tables/TableKS_Ponderation.h"

#include <cmath>

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePonderation, Ident, Numerateur, Denominateur)

const TSchemaTable& TXiPonderation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPonderation"),
      .Index = {IndexUnique({"Denominateur", "Numerateur"})},
  };
  return schema;
}

void TXiPonderation_Base::AfterConstruction() {
  TXiSchema::AfterConstruction();
  FIndexValeur = CreerIndexParComparaison(false, &ComparerValeurs, nullptr);
  FIndexValeurMilliemes = CreerIndexParComparaison(false, &ComparerValeursMilliemes, nullptr);
}

// Equal means equal value, not the same fraction: 1 / 2 and 30 / 60 are distinct pairs, yet both
// give 0.5 and compare as 0.
int32_t TXiPonderation_Base::ComparerValeurs(void*, const TypePonderation& A, const TypePonderation& B) {
  const double a = TXiPonderation::Valeur(A), b = TXiPonderation::Valeur(B);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// 1 / 3 and 333 / 1000 both round to 333 and compare equal here, while ComparerValeurs separates
// them.
int32_t TXiPonderation_Base::ComparerValeursMilliemes(void*, const TypePonderation& A, const TypePonderation& B) {
  // To the nearest integer, halves to the even one.
  const double a = std::nearbyint(TXiPonderation::Valeur(A) * 1000.0);
  const double b = std::nearbyint(TXiPonderation::Valeur(B) * 1000.0);
  return a < b ? -1 : (a > b ? 1 : 0);
}

void TXiPonderation::Vider() {
  TXiPonderation_Base::Vider();
  // The default is held by number and would otherwise outlive the row it names.
  FNumeroPonderationParDefaut = 0;
}

double TXiPonderation::Valeur(const TypePonderation& ARow) {
  // The conversion to double precedes the division; in integers 1 / 2 would give 0.
  return ARow.Denominateur == 0 ? 0.0 : double(ARow.Numerateur) / double(ARow.Denominateur);
}

uint32_t TXiPonderation::NumeroParValeur(int32_t ANumerateur, int32_t ADenominateur) {
  // Only a search key, never stored: the comparer reads its value alone, so 30 / 60 can find a 1 /
  // 2 row.
  TypePonderation cle{.Numerateur = ANumerateur, .Denominateur = ADenominateur};
  return IndexValeur()->Premier(cle, 1);
}

void TXiPonderation::InitialiserNouveau(TypePonderation& ARecord) {
  TXiPonderation_Base::InitialiserNouveau(ARecord);
  ARecord.Numerateur = 1;
  ARecord.Denominateur = 1;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePonderation)

}  // namespace ks
