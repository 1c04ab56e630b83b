// The dynamic array of Booleans that remote calls carry (TBooleanDynArray).
//
// std::vector<bool> packs its values into bits, which the generic readers and
// writers of arrays (each element by its address) cannot reach: an element
// here is a TBooleen, one byte holding 0 or 1 that converts to and from bool.
// Its description is Boolean's (core/types/TypeInfo.h): on the wire a
// TBooleanDynArray is a count (Integer), then one byte per element, any byte
// but 0 read as true.
#pragma once

#include <vector>

namespace ks {

struct TTypeInfo;

struct TBooleen {
  bool Valeur = false;
  constexpr TBooleen() = default;
  constexpr TBooleen(bool AValeur) : Valeur(AValeur) {}
  constexpr operator bool() const { return Valeur; }
  friend constexpr bool operator==(TBooleen, TBooleen) = default;
};
static_assert(sizeof(TBooleen) == 1);

using TBooleanDynArray = std::vector<TBooleen>;

// Boolean's description (found by TypeInfo<TBooleen>()).
const TTypeInfo* DescriptionType(TBooleen*);

}  // namespace ks
