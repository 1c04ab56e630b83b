/*
 * Recomputes rank and Boolean fields stored in a table's own records, reading each record in place
 * and writing through a scratch copy handed to Modifier. A rank pass first walks the order kept
 * from the previous pass, and sorts only if the ranks or the comparison disagree with it. The tree
 * variant changes nothing but the comparison, which the shared sort reaches through a virtual
 * call. The Boolean passes share one compute-and-write step and differ in the order they visit
 * articles.
 */
#include "database/xi/ChampsDerives.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "database/xi/TriFusion.h"

namespace ks {

namespace {
// Compares rather than subtracts: 3000000000 - 1 does not fit an int32_t and would come out with
// the wrong sign.
int32_t ComparerNombres(uint32_t A, uint32_t B) { return A < B ? -1 : (A > B ? 1 : 0); }
}  // namespace

// --- rank fields ---------------------------------------------------------------------

TChampTri::TChampTri(TCustomXi* ATable, int32_t AOffsetRang, TFonctionComparaisonRecords AComparaison,
                     void* AContexte)
    : TObjetInterfacable(true),
      FTable(ATable),
      FOffsetRang(AOffsetRang),
      FComparaison(AComparaison),
      FContexte(AContexte) {}

int32_t TChampTri::ComparerArticles(uint32_t A, uint32_t B) {
  return FComparaison(FContexte, FTable->ContenuParNumero(A), FTable->ContenuParNumero(B));
}

int32_t TChampTri::ComparerNumeros(void* AContexte, const uint32_t& A, const uint32_t& B) {
  // Past this point the numbers differ, so the tie-break below never yields 0: two distinct
  // articles have one possible order.
  if (A == B) return 0;
  if (const int32_t c = static_cast<TChampTri*>(AContexte)->ComparerArticles(A, B)) return c;
  return ComparerNombres(A, B);
}

int32_t TChampTri::Rang(uint32_t ANumero) const {
  return int32_t(LireCardinalA(FTable->ContenuParNumero(ANumero), FOffsetRang));
}

bool TChampTri::OrdreCouvreLaTable() const {
  // The order never repeats a number: as many live numbers as articles are all of them.
  if (FOrdre.size() != std::size_t(FTable->NombreArticles())) return false;
  return std::all_of(FOrdre.begin(), FOrdre.end(), [this](uint32_t n) { return FTable->ArticleExiste(n); });
}

void TChampTri::Recalculer() {
  // A lone article keeps whatever rank it holds, 0 if it was never ranked.
  if (FTable->NombreArticles() < 2) return;
  // Deleting article 2 and creating article 4 leaves the count unchanged, but the order still
  // names 2, so it is taken afresh.
  if (!OrdreCouvreLaTable()) FOrdre = FTable->GetNumerosArticles();
  for (std::size_t i = 1; i < FOrdre.size(); ++i) {
    const uint32_t precedent = FOrdre[i - 1];
    const uint32_t suivant = FOrdre[i];
    // Ranks need only increase, so 1, 3 passes as well as 1, 2. They are checked as well as the
    // comparison because a rollback restores the records but not FOrdre, which may then be sorted
    // while the stored ranks are not.
    if (Rang(suivant) <= Rang(precedent) || ComparerNumeros(this, precedent, suivant) >= 0) {
      TrierEtRenumeroter();
      return;
    }
  }
}

void TChampTri::TrierEtRenumeroter() {
  const int32_t nombre = int32_t(FOrdre.size());
  TMergeSort<uint32_t>::SortRange(FOrdre.data(), nombre, &ComparerNumeros, this, 0, nombre);
  const TTamponRecord tampon(*FTable);
  uint32_t rang = 0;
  for (uint32_t numero : FOrdre) {
    // The whole record is copied first because Modifier receives a full record; only the rank
    // differs from what is stored.
    FTable->Description().Copier(FTable->ContenuParNumero(numero), tampon.Record());
    EcrireCardinalA(tampon.Record(), FOffsetRang, ++rang);
    FTable->Modifier(numero, tampon.Record());
  }
}

// --- rank fields of a tree ------------------------------------------------------------------

TChampTriAvecParente::TChampTriAvecParente(TCustomXi* ATable, int32_t AOffsetRang,
                                           TFonctionComparaisonRecords AComparaisonFreres, void* AContexteFreres,
                                           int32_t AOffsetParent)
    : TChampTri(ATable, AOffsetRang, AComparaisonFreres, AContexteFreres), FOffsetParent(AOffsetParent) {}

uint32_t TChampTriAvecParente::Parent(uint32_t ANumero) const {
  const uint32_t parent = LireCardinalA(FTable->ContenuParNumero(ANumero), FOffsetParent);
  // A parent number that names no live article makes the article a root.
  return FTable->ArticleExiste(parent) ? parent : 0;
}

bool TChampTriAvecParente::Remonter(uint32_t ANumero, uint32_t AAutre, TypeListeCardinal& AChaine) const {
  AChaine.Clear();
  AChaine.Append(ANumero);
  uint32_t dernier = ANumero;
  // A chain is never longer than the table: a loop in the parents stops there.
  for (uint32_t p = Parent(ANumero); p != 0 && p != dernier && AChaine.Count() <= FTable->NombreArticles();
       p = Parent(p)) {
    // AChaine is left incomplete here; the caller uses the chains only when both walks return
    // false.
    if (p == AAutre) return true;
    AChaine.Append(p);
    dernier = p;
  }
  return false;
}

int32_t TChampTriAvecParente::ComparerArticles(uint32_t A, uint32_t B) {
  // The raw fields are compared, so two articles naming the same deleted parent still count as
  // siblings, and the common case builds no chain.
  if (LireCardinalA(FTable->ContenuParNumero(A), FOffsetParent) ==
      LireCardinalA(FTable->ContenuParNumero(B), FOffsetParent))
    return TChampTri::ComparerArticles(A, B);
  if (Remonter(A, B, FChaineA)) return 1;
  if (Remonter(B, A, FChaineB)) return -1;
  // From the roots down, the first pair of different ancestors decides.
  for (int32_t i = FChaineA.Count() - 1, j = FChaineB.Count() - 1; i >= 0 && j >= 0; --i, --j) {
    // With chains {1, 3, 2} and {5, 2}, the shared root 2 is skipped, then 3 against 5 decides for
    // articles 1 and 5.
    const uint32_t a = FChaineA.GetVal(i);
    const uint32_t b = FChaineB.GetVal(j);
    if (a == b) continue;
    if (const int32_t c = TChampTri::ComparerArticles(a, b)) return c;
    // The tie must be settled on the ancestors' numbers. Returning 0 would let ComparerNumeros use
    // the numbers of A and B themselves, and equal siblings' subtrees would interleave.
    return ComparerNombres(a, b);
  }
  return 0;
}

// --- Boolean fields ------------------------------------------------------------------------

TCalculChampBool::TCalculChampBool(TCustomXi* ATable, int32_t AOffsetBool, TFonctionPredicatArticle APredicat,
                                   void* AContexte)
    : TObjetInterfacable(true), FTable(ATable), FOffsetBool(AOffsetBool), FPredicat(APredicat), FContexte(AContexte) {}

void TCalculChampBool::Calculer(uint32_t ANumero, std::optional<TTamponRecord>& ATampon) {
  const uint8_t valeur = FPredicat(FContexte, ANumero) ? 1 : 0;
  const void* record = FTable->ContenuParNumero(ANumero);
  // Compares truth values, not bytes: a stored 2 already counts as true and is left alone.
  if ((LireOctetA(record, FOffsetBool) != 0) == (valeur != 0)) return;
  if (!ATampon) ATampon.emplace(*FTable);
  FTable->Description().Copier(record, ATampon->Record());
  EcrireOctetA(ATampon->Record(), FOffsetBool, valeur);
  FTable->Modifier(ANumero, ATampon->Record());
}

void TCalculChampBool::Recalculer() {
  std::optional<TTamponRecord> tampon;
  for (uint32_t numero : FTable->Numeros()) Calculer(numero, tampon);
}

TCalculChampBoolAvecParente::TCalculChampBoolAvecParente(TCustomXi* ATable, int32_t AOffsetBool,
                                                         TFonctionPredicatArticle APredicat, void* AContexte,
                                                         int32_t AOffsetParent)
    : TCalculChampBool(ATable, AOffsetBool, APredicat, AContexte), FOffsetParent(AOffsetParent) {}

void TCalculChampBoolAvecParente::Recalculer() {
  const TCardinalDynArray numeros = FTable->GetNumerosArticles();
  if (numeros.empty()) return;
  // Indexed by article number, so numbers {1, 3, 7} need 8 entries; this relies on the last number
  // being the largest.
  std::vector<uint8_t> vus(std::size_t(numeros.back()) + 1, 0);
  TCardinalDynArray chaine;
  std::optional<TTamponRecord> tampon;
  for (uint32_t numero : numeros) {
    // The article and its ancestors not yet computed, upwards; then computed downwards.
    chaine.clear();
    for (uint32_t n = numero; n != 0 && n < vus.size() && !vus[n] && FTable->ArticleExiste(n);
         n = LireCardinalA(FTable->ContenuParNumero(n), FOffsetParent)) {
      // Marked on the way up, not when computed, so a loop in the parents ends the climb at the
      // first article met twice.
      vus[n] = 1;
      chaine.push_back(n);
    }
    // If 1 has parent 2, the climb gives {1, 2} and 2 is computed first; when the outer loop
    // reaches 2 it is already marked and its chain is empty.
    for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) Calculer(*it, tampon);
  }
}

KS_CLASSE_DEFINIE(TChampTri)
KS_CLASSE_DEFINIE(TChampTriAvecParente)
KS_CLASSE_DEFINIE(TCalculChampBool)
KS_CLASSE_DEFINIE(TCalculChampBoolAvecParente)

}  // namespace ks
