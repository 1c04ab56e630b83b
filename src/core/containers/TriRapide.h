// The quick sort of the value lists (unstable): around the element at the
// middle place, whose position is followed when it is exchanged; the left
// part by recursion, the right part by looping. Lists sort with it where
// their order must be the one this sort gives, equal elements included.
#pragma once

#include <cstdint>
#include <utility>

namespace ks {

// Sorts A[L..R] by AComp (below 0, 0 or above 0).
template <class T, class Comparaison>
void TriRapide(T* A, int32_t L, int32_t R, const Comparaison& AComp) {
  int32_t i;
  do {
    i = L;
    int32_t j = R;
    int32_t p = int32_t((uint32_t(L) + uint32_t(R)) >> 1);
    do {
      while (AComp(A[i], A[p]) < 0) ++i;
      while (AComp(A[j], A[p]) > 0) --j;
      if (i <= j) {
        if (i != j) std::swap(A[i], A[j]);
        // The pivot moved with the exchange: follow it.
        if (p == i)
          p = j;
        else if (p == j)
          p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (L < j) TriRapide(A, L, j, AComp);
    L = i;
  } while (i < R);
}

}  // namespace ks
