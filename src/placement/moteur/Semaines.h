// The walk over the weeks of a week set: weeks 1 to 52 in increasing order,
// the order every loop of the engine over weeks follows (results that add
// week by week, lists of weeks, first weeks taken) whatever the week set's
// storage.
//
// Threads: a plain function over a value.
#pragma once

#include <bit>
#include <cstdint>

#include "model/calendrier/Domaine.h"

namespace ks {

// Calls AFaire(week) for each week of ADomaine, in increasing order.
template <class F>
inline void ParcourirSemaines(const TypeDomaine& ADomaine, F&& AFaire) {
  uint64_t reste = ADomaine.Valeur() & TypeDomaine::cMasque;
  while (reste != 0) {
    AFaire(int32_t(std::countr_zero(reste)));
    reste &= reste - 1;
  }
}

}  // namespace ks
