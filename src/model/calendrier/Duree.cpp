#include "model/calendrier/Duree.h"

#include <algorithm>
#include <cmath>

#include "core/system/Mathematique.h"
#include "model/valeurs/Arrondis.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_AVEC_DEFINIE(TypeDuree, (TAttributs{DefaultComparer::De<TComparerDuree>()}), FValeur)

bool TypeDuree::EstInfinie() const { return std::isinf(FValeur); }

bool TypeDuree::EstNAN() const { return std::isnan(FValeur); }

int32_t TypeDuree::ComparerAvec(double ADuree) const {
  return ComparerAvecTolerance(FValeur, ADuree);
}

int32_t TComparerDuree::ComparerDurees(const void* A, const void* B) {
  // The same answers as the comparison of reals: identical bytes, then the
  // tolerance.
  return TBaseComparer::ComparerReal(A, B);
}

double DureeEnUnitesReel(const TypeDuree& ADuree, double AUnitesParJour) { return ADuree.FValeur * AUnitesParJour; }

int32_t DureeEnUnites(const TypeDuree& ADuree, double AUnitesParJour) {
  return ArrondiDemiSuperieur(DureeEnUnitesReel(ADuree, AUnitesParJour));
}

TypeDuree DureeDepuisUnites(double AUnitesParJour, int32_t ANombre) { return TypeDuree(ANombre / AUnitesParJour); }

TypeDuree DureeDepuisUnitesReel(double AUnitesParJour, double ANombre) { return TypeDuree(ANombre / AUnitesParJour); }

TypeDuree DureeDepuisCentiemesDHeure(double ANombre) { return ArrondirDureeCentiemes(TypeDuree(ANombre / 2400.0)); }

TypeDuree ArrondirDureeCentiemes(const TypeDuree& ADuree) {
  const double v = ADuree.FValeur;
  if (std::isnan(v) || std::fabs(v) > 2147483647.0 / 9600.0) return ADuree;
  // In units of 9 seconds; d whole blocks of 3 minutes, e what is left (0 to 20).
  const double c = v * 9600.0;
  const double d = std::floor(c / 20.0);
  double e = c - 20.0 * d;
  // Below 3 it stays; the pieces meet at 3, 8, 12 and 17.
  if (e >= 17)
    e -= 8;
  else if (e >= 12)
    e = (e + 28) / 5;
  else if (e >= 8)
    e -= 4;
  else if (e >= 3)
    e = (e + 12) / 5;
  // In units of 15 seconds.
  return TypeDuree((12.0 * d + e) / 5760.0);
}

}  // namespace ks
