// A list of week sets as it travels through service calls: a count and a
// storage that may be longer (room for the next appends) and shared with a
// copy of the list until one of them writes (the writer copies it first).
// A full storage grows to 8 week sets while the count is at most 7, else by
// half the count.
//
// Positions: a negative position counts from the end (-1 the last); a
// position outside the list raises ERangeError.
//
// Threads: a plain value; a list written by one thread is not read by another.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "model/calendrier/Domaine.h"

namespace ks {

class TypeListeDomaine {
 public:
  int32_t Count() const { return FCount; }
  int32_t Capacite() const { return FItems ? int32_t(FItems->size()) : 0; }
  // A copy of the Count() week sets.
  std::vector<TypeDomaine> Items() const;
  // Appends ADomaine; answers its position.
  int32_t Append(const TypeDomaine& ADomaine);
  void Append(std::span<const TypeDomaine> ADomaines);
  void Append(std::initializer_list<TypeDomaine> ADomaines) { Append(std::span(ADomaines)); }
  // Clears, then appends.
  void Assign(std::span<const TypeDomaine> ADomaines);
  // Count 0; the storage stays.
  void Clear() { FCount = 0; }
  TypeDomaine Get(int32_t APosition) const;
  void Set(int32_t APosition, const TypeDomaine& ADomaine);
  // Whether two lists share their storage (tests).
  bool PartageStockageAvec(const TypeListeDomaine& AAutre) const { return FItems && FItems == AAutre.FItems; }

 private:
  int32_t Position(int32_t APosition) const;
  void RendreUnique();

  int32_t FCount = 0;
  std::shared_ptr<std::vector<TypeDomaine>> FItems;
};

// Element k of the answer: the weeks at least k + 1 of the sets of ASource
// cover (a source of 0 or 1 set is copied as it is).
TypeListeDomaine CouchesDeRecouvrement(const TypeListeDomaine& ASource);

}  // namespace ks
