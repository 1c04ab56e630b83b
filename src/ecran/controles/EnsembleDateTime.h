// A set of date-times kept sorted in increasing order without duplicates
// (the forbidden dates of the calendars): binary search, ordered insertion,
// forward enumeration. A value: copies share their storage until one of them
// is written (the value lists' storage, database/xi/ListesValeurs.h: it grows
// to 8 places while it holds fewer than 8, then by half its count).
// Comparisons are exact comparisons of the doubles.
//
// Threads: a plain value.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "database/xi/ListesValeurs.h"

namespace ks {

class TypeEnsembleDateTime : private TTableauValeurs<double> {
  using TBase = TTableauValeurs<double>;

 public:
  using TBase::begin;
  using TBase::Capacite;
  using TBase::Count;
  using TBase::end;

  // An enumeration of the elements there when it was made (later writes to
  // the set copy its storage first). MoveNext tells whether an element is
  // left, without moving; Current answers it and moves to the next.
  class TIterateurFwd {
   public:
    TIterateurFwd(std::shared_ptr<const std::vector<double>> AItems, int32_t ALimIndex)
        : FItems(std::move(AItems)), FLimIndex(ALimIndex) {}
    bool MoveNext() const { return FIndexCourant != FLimIndex; }
    TDateTime Current() { return (*FItems)[std::size_t(FIndexCourant++)]; }

   private:
    std::shared_ptr<const std::vector<double>> FItems;
    int32_t FLimIndex;
    int32_t FIndexCourant = 0;
  };

  // The count becomes 0; the storage stays.
  void Clear() { TBase::Clear(); }
  // Inserts X at its place; false, nothing changed, when it is there. A date
  // after the last one is appended without a search.
  bool Add(TDateTime X);
  bool Contains(TDateTime X) const;
  // Binary search from position ABorneInf on: true with AOuInserer the
  // position of X, else false with AOuInserer where X belongs.
  bool Dichotomy(TDateTime X, int32_t& AOuInserer, int32_t ABorneInf) const;
  TIterateurFwd GetEnumerator() const { return TIterateurFwd(FItems, FCount); }
};

}  // namespace ks
