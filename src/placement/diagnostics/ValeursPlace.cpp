/*
 * Sums by kind and week what speaks for or against a start place, and keeps alongside a weighted
 * estimate used to rank two places. Both adding methods feed the kind's row and the estimate row
 * in one pass, with the coefficients in force at that moment, so changing them later leaves
 * earlier sums as they are. Comparer reads the estimate rows only. Weeks are numbered from 1 and
 * stored from 0, hence each w - 1.
 */
#include "placement/diagnostics/ValeursPlace.h"

#include <cassert>
#include <cstring>

#include "core/system/Mathematique.h"
#include "placement/moteur/Semaines.h"

namespace ks {

namespace {

// A saturated to [-MaxInt, MaxInt] after adding AIncrement.
void AjouterValeurSaturee(int32_t& A, int64_t AIncrement) {
  // A product of two 32-bit values is at most 2^62 in size, so adding A in 64 bits cannot overflow
  // before the clamp.
  int64_t somme = int64_t(A) + AIncrement;
  if (somme > MaxInt) somme = MaxInt;
  if (somme < -int64_t(MaxInt)) somme = -int64_t(MaxInt);
  A = int32_t(somme);
}

bool GenreValPlaceValide(TypeGenreValPlace AGenre) {
  assert(uint8_t(AGenre) < cNombreGenresValPlace && "a kind of place value outside the 8");
  return uint8_t(AGenre) < cNombreGenresValPlace;
}

}  // namespace

void TValeurPlaceCours::Clear() { std::memset(FValeurs, 0, sizeof(FValeurs)); }

void TValeurPlaceCours::AjouterValeur(int32_t AValeur, TypeGenreValPlace AGenre, const TypeDomaine& ADomaine) {
  if (!GenreValPlaceValide(AGenre)) return;
  const int64_t pondere = int64_t(AValeur) * EtatMoteurPlacement().Coefficient(AGenre);
  int32_t* ligne = FValeurs[std::size_t(AGenre)];
  int32_t* estimation = FValeurs[std::size_t(TypeGenreValPlace::GVP_EstimationAncienneValeur)];
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    AjouterValeurSaturee(ligne[w - 1], AValeur);
    // The sign of the product decides: -3 with a coefficient of -10 adds 30, while 5 with -10
    // gives -50 and leaves the estimate alone.
    if (pondere > 0) AjouterValeurSaturee(estimation[w - 1], pondere);
  });
}

void TValeurPlaceCours::AjouterValeurs(const TypeIntegerParSemaine& AValeurs, TypeGenreValPlace AGenre,
                                       const TypeDomaine& ADomaine) {
  if (!GenreValPlaceValide(AGenre)) return;
  const int32_t coef = EtatMoteurPlacement().Coefficient(AGenre);
  int32_t* ligne = FValeurs[std::size_t(AGenre)];
  int32_t* estimation = FValeurs[std::size_t(TypeGenreValPlace::GVP_EstimationAncienneValeur)];
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    AjouterValeurSaturee(ligne[w - 1], AValeurs[w - 1]);
    if (coef > 0) AjouterValeurSaturee(estimation[w - 1], int64_t(coef) * AValeurs[w - 1]);
  });
}

const TypeIntegerParSemaine& TValeurPlaceCours::EstimerAncienneValeur(const TypeDomaine&) const {
  return FValeurs[std::size_t(TypeGenreValPlace::GVP_EstimationAncienneValeur)];
}

int32_t TValeurPlaceCours::Valeur(TypeGenreValPlace AGenre, int32_t ASemaine) const {
  if (uint8_t(AGenre) >= cNombreGenresValPlace || ASemaine < 1 || ASemaine > 52) return 0;
  return FValeurs[std::size_t(AGenre)][ASemaine - 1];
}

int32_t TValeurPlaceCours::Comparer(const TValeurPlaceCours& AVal1, const TValeurPlaceCours& AVal2,
                                    const TypeDomaine& ADomaine) {
  const TypeIntegerParSemaine& e1 = AVal1.EstimerAncienneValeur(ADomaine);
  const TypeIntegerParSemaine& e2 = AVal2.EstimerAncienneValeur(ADomaine);
  int32_t total = 0;
  // The total is clamped after each week, not once at the end. Estimates of 40 and 65 in a week
  // add 25.
  ParcourirSemaines(ADomaine, [&](int32_t w) { AjouterValeurSaturee(total, int64_t(e2[w - 1]) - e1[w - 1]); });
  return total;
}

QString TValeurPlaceCours::Dump(const TypeDomaine&) const { return QStringLiteral("todo"); }

KS_CLASSE_DEFINIE(TValeurPlace)
KS_CLASSE_DEFINIE(TValeurPlaceCours)

}  // namespace ks
