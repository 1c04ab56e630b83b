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
  AIndex->ParcourirCle(
      &ACle, AK, [&](const void* ARecord) { return AIndex->Comparer(ARecord, &ACle, AK) == 0; },
      [&](uint32_t ANumero, const void* ARecord) {
        const T& rangee = *static_cast<const T*>(ARecord);
        if constexpr (std::is_same_v<decltype(AFaire(ANumero, rangee)), bool>) {
          return AFaire(ANumero, rangee);
        } else {
          AFaire(ANumero, rangee);
          return true;
        }
      });
}

// Walks the rows of successive keys of one index (the first AK fields). Asked
// for a key after the last one asked, it steps on from where that key's rows
// ended, up to cPasMax rows, instead of descending the tree again: keys asked
// in ascending order, as the numbers of a sorted set, cost a step each. A key
// at or before the last one, or far ahead, is found by a descent. The rows of
// a key come in index order, read in place. The table must not change while
// the cursor lives.
template <class T>
class TCurseurCle {
 public:
  TCurseurCle(TIndexComparaison<T>* AIndex, int32_t AK) : FIndex(AIndex), FK(AK) {}

  // Calls AFaire(number, row) for each row equal to ACle; AFaire answers
  // void, or bool (false stops the walk).
  template <class F>
  void Parcourir(const T& ACle, F&& AFaire) {
    if (!Rejoindre(ACle)) {
      FParcours.PositionnerSurCle(FIndex, &ACle, FK);
      Avancer();
    }
    FDerniereCle = ACle;
    FAvecCle = true;
    for (; FRangee && FIndex->Comparer(FRangee, &ACle, FK) == 0; Avancer()) {
      if constexpr (std::is_same_v<decltype(AFaire(FParcours.FNumeroCourant, *FRangee)), bool>) {
        if (!AFaire(FParcours.FNumeroCourant, *FRangee)) return;
      } else {
        AFaire(FParcours.FNumeroCourant, *FRangee);
      }
    }
  }

 private:
  static constexpr int32_t cPasMax = 16;

  // Steps from the current row to the first not below ACle; false when a
  // descent is needed. Every row before the walk's place is below the last
  // key asked, hence below ACle when ACle comes after it.
  bool Rejoindre(const T& ACle) {
    if (!FAvecCle || FIndex->Comparer(&FDerniereCle, &ACle, FK) >= 0) return false;
    for (int32_t pas = 0; FRangee && FIndex->Comparer(FRangee, &ACle, FK) < 0; ++pas) {
      if (pas == cPasMax) return false;
      Avancer();
    }
    return true;
  }
  void Avancer() {
    FRangee = FParcours.Suivant() ? static_cast<const T*>(FParcours.FTable->ContenuParNumero(FParcours.FNumeroCourant))
                                  : nullptr;
  }

  TIndexComparaison<T>* FIndex;
  int32_t FK;
  TParcoursIndexXi_ FParcours;
  const T* FRangee = nullptr;  // where the walk stands; nil once past the end
  T FDerniereCle{};
  bool FAvecCle = false;
};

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
