// The sorted mappings of the model's values (see core/containers/MappingTrie.h):
//   TMappingCardinalDomaine           Cardinal -> week set (the empty set when absent)
//   TMappingDeuxIntegersListeInteger  pair of integers -> list of integers (empty when absent)
// Pairs of integers order by X then Y, signed; lists by length, then element
// by element; week sets have no order of their own (their raw value orders
// them, should a mapping ever keep a value index).
//
// Threads: as any value, one thread.
#pragma once

#include <cstdint>

#include "core/containers/MappingTrie.h"
#include "database/xi/ListesValeurs.h"
#include "model/calendrier/Domaine.h"

namespace ks {

struct TypeDeuxIntegers {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TypeDeuxIntegers&, const TypeDeuxIntegers&) = default;
  friend bool operator<(const TypeDeuxIntegers& A, const TypeDeuxIntegers& B) {
    return A.X < B.X || (A.X == B.X && A.Y < B.Y);
  }
};

struct TOrdreListeIntegerMapping {
  bool operator()(const TypeListeInteger& A, const TypeListeInteger& B) const {
    if (A.Count() != B.Count()) return A.Count() < B.Count();
    for (int32_t i = 0; i < A.Count(); ++i)
      if (A.GetVal(i) != B.GetVal(i)) return A.GetVal(i) < B.GetVal(i);
    return false;
  }
};

struct TOrdreDomaineMapping {
  bool operator()(const TypeDomaine& A, const TypeDomaine& B) const { return A.Valeur() < B.Valeur(); }
};

using TMappingCardinalDomaine = TMappingTrie<uint32_t, TypeDomaine, TOrdreDomaineMapping>;

class TMappingDeuxIntegersListeInteger
    : public TMappingTrie<TypeDeuxIntegers, TypeListeInteger, TOrdreListeIntegerMapping> {
 public:
  // Appends AValeur to the list of ACle (a new list holding it when ACle is absent).
  void AddTo(const TypeDeuxIntegers& ACle, int32_t AValeur) {
    ModifierValeur(ACle, [AValeur](TypeListeInteger& AListe) { AListe.Append(AValeur); });
  }
};

}  // namespace ks
