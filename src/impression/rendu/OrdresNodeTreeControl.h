// The order of a fixed number of elements (TOrdresNodeTreeControl): position
// n holds the number of the element shown n-th, -1 for an empty position.
// The course rendering keeps the order of its elements in one; the tree
// control's nodes refer to it to be moved and sorted.
//
// Elements are small non-negative integers; callers place each at one
// position at most (not checked). A position outside 0 to Count - 1 raises
// std::out_of_range.
//
// Threads: a plain value.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/Objet.h"

namespace ks {

class TOrdresNodeTreeControl : public TObject {
  KS_CLASSE_DECLAREE(TOrdresNodeTreeControl, TObject)
 public:
  // ALength positions, all empty.
  explicit TOrdresNodeTreeControl(int32_t ALength);

  int32_t Count() const { return FNombreElements; }
  // Every position empty.
  void Vider();
  // This list empty, then AOrdres's count and its entries position by
  // position (the array keeps its length: lists of the same count).
  void Copie(const TOrdresNodeTreeControl& AOrdres);
  const std::vector<int32_t>& Items() const { return FListe; }
  int32_t GetElement(int32_t AOrdre) const { return FListe.at(size_t(AOrdre)); }
  void SetElement(int32_t AOrdre, int32_t AValue) { FListe.at(size_t(AOrdre)) = AValue; }
  // The first position of AElement; -1 when none holds it.
  int32_t GetOrdre(int32_t AElement) const;
  // Moves AEltOrigine to just before (AAvantCible) or just after AEltCible;
  // True when the list changed (False for an absent element, or a move to
  // where it already is).
  bool Inserer(int32_t AEltOrigine, int32_t AEltCible, bool AAvantCible);

 private:
  int32_t FNombreElements;
  std::vector<int32_t> FListe;
};

}  // namespace ks
