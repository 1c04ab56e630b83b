/*
 * Searches and ordered insertion on the sorted array of doubles; Contains and Add both rely on
 * Dichotomy, which compares exact values.
 */
#include "ecran/controles/EnsembleDateTime.h"

#include <algorithm>

#include "core/containers/Dichotomie.h"

namespace ks {

bool TypeEnsembleDateTime::Dichotomy(TDateTime X, int32_t& AOuInserer, int32_t ABorneInf) const {
  const double* d = begin();
  const double x = X;
  return ks::Dichotomie(std::max(ABorneInf, int32_t(0)), FCount,
                        [d, x](int32_t k) { return d[k] < x ? -1 : (d[k] > x ? 1 : 0); }, AOuInserer);
}

bool TypeEnsembleDateTime::Contains(TDateTime X) const {
  int32_t position = 0;
  return FCount > 0 && Dichotomy(X, position, 0);
}

bool TypeEnsembleDateTime::Add(TDateTime X) {
  // Equality takes the search path too, so that adding the last date again is refused instead of
  // appended.
  if (FCount > 0 && (*FItems)[std::size_t(FCount - 1)] >= double(X)) {
    int32_t position = 0;
    if (Dichotomy(X, position, 0)) return false;
    InsererA(position, X);
  } else {
    Append(X);
  }
  return true;
}

}  // namespace ks
