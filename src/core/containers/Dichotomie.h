// The binary search of sorted lists: the one search behind the lists,
// sets and maps that keep their elements sorted without duplicates.
//
// The places ADebut to AFin - 1 hold the elements in ascending order;
// AComparer(place) answers below 0, 0 or above 0 as the element at that place
// is below, equal to or above the value sought. The search halves the places
// from the middle one (the lower middle of an even count), and stops at the
// first element equal to the value it meets.
//
// Threads: as the list searched.
#pragma once

#include <cstdint>

namespace ks {

// True, with APosition the place of an element equal to the value; else
// false, with APosition the place where the value belongs (the first place
// whose element is above it, AFin when none is; ADebut for an empty range).
template <class Comparer>
bool Dichotomie(int32_t ADebut, int32_t AFin, Comparer&& AComparer, int32_t& APosition) {
  int32_t bas = ADebut;
  int32_t haut = AFin - 1;
  while (bas <= haut) {
    const int32_t milieu = int32_t((uint32_t(bas) + uint32_t(haut)) >> 1);
    const auto c = AComparer(milieu);
    if (c < 0) {
      bas = milieu + 1;
    } else if (c > 0) {
      haut = milieu - 1;
    } else {
      APosition = milieu;
      return true;
    }
  }
  APosition = bas;
  return false;
}

}  // namespace ks
