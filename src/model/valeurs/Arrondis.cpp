#include "model/valeurs/Arrondis.h"

#include <algorithm>
#include <cmath>

#include "core/system/Mathematique.h"

namespace ks {

int32_t ArrondiPair(double x) {
  if (std::isnan(x)) return TMethodesMathematique::PartieEntiere(x);  // raises EOverflow
  double entier = std::floor(x);
  const double reste = x - entier;
  // Halves go to the even neighbour; computed without the floating-point
  // environment's rounding mode, which a library may have changed.
  if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0.0)) entier += 1.0;
  return TMethodesMathematique::PartieEntiere(entier);
}

int32_t ArrondiDemiSuperieur(double x) {
  return TMethodesMathematique::ReelEnEntier(TypeArrondi::ArrondiAuPlusProche, x);
}

int32_t TronqueAvecMarge(double x) {
  const double t = std::trunc(x + 0.01);
  if (!(t > 0.0)) return 0;  // NaN and what lies below 1 - 0.01
  return t >= double(MaxInt) ? MaxInt : int32_t(t);
}

int32_t ComparerAvecTolerance(double A, double B) {
  // Identical values first: the difference of two infinities of one sign is
  // NaN, which the tolerance would not take for equal.
  if (A == B) return 0;
  const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  if (std::fabs(A - B) <= tolerance) return 0;
  return A < B ? -1 : 1;
}

}  // namespace ks
