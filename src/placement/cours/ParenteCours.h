// Moving between a father course and its children: the routines every
// placement and course operation uses over the course table's current
// article (the current course, its cursor) and the kinship rows (father,
// child), one row per pair, with an index by (father, child) and one by
// child.
//
// A course is placed in the states Impose, TjsPose and Pose, not placed in
// EnEchec, APoser and NonPlacable. Unless a routine says otherwise, it puts
// back the cursors it moves (course and kinship) before it returns, also
// when it raises; PositionnerSurCoursPere and PositionnerSurPremierFils
// leave the course cursor where they reached.
//
// A walk calls its function with the base and the caller's data; an answer
// true ends the walk. The function may move the cursors (the walk puts them
// back at its end) but must not change the kinship rows.
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;

// What a walk calls on each course it reaches.
using TFonctionParcoursCours = bool (*)(TBaseXiKS& ABaseXi, void* AData);

class TRelationParenteCours {
 public:
  // The kinship rows where the course is the father, in the order of the
  // index by (father, child), then the one where it is the child.
  static TCardinalDynArray Liste(TBaseXiKS& ABaseXi, uint32_t ANumeroCours);
};

// A father: true, nothing moves. A simple course (or none current): false.
// A child: its kinship row is looked up by child; found, the course cursor
// moves to the father and stays there, the kinship cursor on the row, and
// the answer is whether the father's article was reached; not found, the
// kinship cursor is set back and the answer is false (the course cursor
// stays on the child).
bool PositionnerSurCoursPere(TBaseXiKS& ABaseXi);
// The first row at or after (current course, 0) in the index by (father,
// child): when the current course is its father, the course cursor moves to
// its child and stays there (true); else false. The kinship cursor is put back.
bool PositionnerSurPremierFils(TBaseXiKS& ABaseXi);
// The current course's number, or for a child its father's (0 when its row is missing).
uint32_t NumeroCoursPereOuSoiMeme(TBaseXiKS& ABaseXi);

// With AAvecCoursCourant the current course first (true ends the walk);
// then each child in the order of the index by father, the course cursor on
// it and the kinship cursor on its row (a child whose article or row is
// missing is skipped). The last answer; false when nothing was called.
bool ParcourirCoursFils(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData, bool AAvecCoursCourant);
// For a child only (false, nothing called, otherwise): the children of its
// father in the order of the index by (father, child), itself left out
// unless AAvecCoursCourant, the course cursor on each. The last answer.
bool ParcourirCoursFreres(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData, bool AAvecCoursCourant);
// The rows where the current course is the father or the child, in
// increasing article number, the kinship cursor on each. The last answer.
bool ParcourirRelationsParente(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData);

// The same walks over any callable AFonction(ABaseXi) -> bool.
template <class F>
bool ParcourirCoursFils(TBaseXiKS& ABaseXi, F&& AFonction, bool AAvecCoursCourant) {
  return ParcourirCoursFils(
      ABaseXi, [](TBaseXiKS& b, void* d) -> bool { return (*static_cast<std::remove_reference_t<F>*>(d))(b); },
      &AFonction, AAvecCoursCourant);
}
template <class F>
bool ParcourirCoursFreres(TBaseXiKS& ABaseXi, F&& AFonction, bool AAvecCoursCourant) {
  return ParcourirCoursFreres(
      ABaseXi, [](TBaseXiKS& b, void* d) -> bool { return (*static_cast<std::remove_reference_t<F>*>(d))(b); },
      &AFonction, AAvecCoursCourant);
}
template <class F>
bool ParcourirRelationsParente(TBaseXiKS& ABaseXi, F&& AFonction) {
  return ParcourirRelationsParente(
      ABaseXi, [](TBaseXiKS& b, void* d) -> bool { return (*static_cast<std::remove_reference_t<F>*>(d))(b); },
      &AFonction);
}

// Over the current course (its own state not counted):
// the union of the DomaineCours of its placed children;
TypeDomaine DomaineFilsPlaces(TBaseXiKS& ABaseXi);
// the same for ANumeroCours (the course cursor put back);
TypeDomaine DomaineFilsPlaces(TBaseXiKS& ABaseXi, uint32_t ANumeroCours);
// the union of the DomaineCours of the placed siblings of a child, itself
// left out; empty for a course that is not a child;
TypeDomaine DomaineFreresPlaces(TBaseXiKS& ABaseXi);
TypeDomaine DomaineFreresPlaces(TBaseXiKS& ABaseXi, uint32_t ANumeroCours);
// the DomaineCours of the course PositionnerSurCoursPere reaches (a
// father's own), empty when it answers false;
TypeDomaine DomainePere(TBaseXiKS& ABaseXi);
// the NombreSemaines of that course, 0 when it answers false;
int32_t NombreSemainesPere(TBaseXiKS& ABaseXi);
// the sum of the NombreSemaines of the siblings of a child, itself left
// out; 0 for a course that is not a child;
int32_t NombreSemainesFreres(TBaseXiKS& ABaseXi);
// its kinship rows as father;
int32_t NombreFils(TBaseXiKS& ABaseXi);
// its placed children, and its children not placed, found by the walk.
int32_t NombreFilsPlaces(TBaseXiKS& ABaseXi);
int32_t NombreFilsNonPlaces(TBaseXiKS& ABaseXi);

}  // namespace ks
