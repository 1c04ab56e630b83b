// The walk every query makes over a table's sorted key: from the first row
// of the key (its first AK fields) to the first row whose key differs, each
// row read in place, nothing copied and nothing allocated. The rows of one
// key come in index order.
//
// Threads: the main thread, like the tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

// Calls AFaire(number, row) for each row of AIndex equal to ACle on its
// first AK fields, in index order. AFaire answers void, or bool (false
// stops the walk). Changing the table inside AFaire is not allowed.
template <class T, class F>
void ParcourirCle(TIndexComparaison<T>* AIndex, const T& ACle, int32_t AK, F&& AFaire) {
  TParcoursIndexXi_ parcours;
  parcours.PositionnerSurCle(AIndex, &ACle, AK);
  while (parcours.Suivant()) {
    const T& rangee = *static_cast<const T*>(parcours.FTable->ContenuParNumero(parcours.FNumeroCourant));
    if (AIndex->Comparer(&rangee, &ACle, AK) != 0) return;
    if constexpr (std::is_same_v<decltype(AFaire(parcours.FNumeroCourant, rangee)), bool>) {
      if (!AFaire(parcours.FNumeroCourant, rangee)) return;
    } else {
      AFaire(parcours.FNumeroCourant, rangee);
    }
  }
}

// The row ANumero of ATable, or nil when it does not exist.
template <class T>
const T* RangeeOuNil(const TXiClientServeur<T>& ATable, uint32_t ANumero) {
  return static_cast<const T*>(ATable.GetDonneesArticle(ANumero));
}

}  // namespace ks

namespace ks {

// AValeurs sorted ascending, each value once. Lists read in key order are
// often sorted already: one pass tells, and they are not sorted again.
inline void TrierSansDoublons(std::vector<uint32_t>& AValeurs) {
  if (std::adjacent_find(AValeurs.begin(), AValeurs.end(), std::greater_equal<uint32_t>()) == AValeurs.end()) return;
  std::sort(AValeurs.begin(), AValeurs.end());
  AValeurs.erase(std::unique(AValeurs.begin(), AValeurs.end()), AValeurs.end());
}

}  // namespace ks
