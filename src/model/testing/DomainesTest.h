// Week sets written shortly in tests.
#pragma once

#include <initializer_list>

#include "model/calendrier/Domaine.h"

namespace ks::test {

// The week set of the given weeks; a negative -b after a makes the range
// a..b: Semaines({1, -3, 7}) is weeks 1, 2, 3 and 7.
inline TypeDomaine Semaines(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  int32_t precedente = 0;
  for (const int32_t s : ASemaines) {
    if (s < 0)
      d.AjouterIntervalle(precedente, -s);
    else
      d.AjouterSemaine(s);
    precedente = s;
  }
  return d;
}

}  // namespace ks::test
