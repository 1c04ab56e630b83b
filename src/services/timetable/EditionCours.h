// The routines the course service and its neighbours use to prepare a
// change of a course before making it: the test of a change of its weeks or
// lessons (TesterModifExistenceCours), whether the caller may add or remove
// a resource, occupation bit arrays of a course's availabilities, and the
// labels of the two special subjects and whether a subject may be deleted.
//
// TesterModifExistenceCours works on a copy of the course's row: it writes
// nothing. Its verdicts:
//   0 the change can be made as normalised;
//   1 refused (a missing course, a week outside what may change, a count
//     outside the lesson bounds);
//   2 the course is protected against the caller;
//   3 the course is imposed while the locking is active;
//   4 after the change the course would have neither resource nor room
//     request on the weeks concerned;
//   5 the change removes all its weeks (the course is to be deleted);
//   6 its potential weeks would be too few for its lessons (it must first
//     become superposable);
//   7 a fixed course would get fewer lessons than it has weeks (it must
//     first become mobile);
//   8 an oral's course would get more than one week or other lessons.
// Verdicts 6 and 7 are 1 when all the course's potential weeks are locked.
// With ANormaliser the change comes back normalised (weeks already held
// left out of the additions, removals cut to what the course has); without,
// it comes back as it was given.
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/tables/GenreDisponibilite.h"

namespace ks {

class TBaseXiKS;
struct TypeParamModifExistenceCours;

int32_t TesterModifExistenceCours(TBaseXiKS& ABaseXi, uint32_t ACours, TypeParamModifExistenceCours& AParam,
                                  bool ANormaliser);

// Adding resource ARessource to course ACours is forbidden to the caller:
// a room protected against him, or a protected course (for a room: unless
// he holds the right to reach the rooms of protected courses).
bool AjoutRessourceInterdite(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours);
// Removing it is forbidden: a protected course, unless the resource is a
// room not protected against him and he holds that right.
bool RetraitRessourceInterdit(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours);

// One bit per place of the week grid: place n in bit n mod 32 of word n div 32.
using TOccupationCours = std::vector<uint32_t>;
// An empty array of the grid's size (places per week div 32 + 1 words).
TOccupationCours AllouerOccupation(TBaseXiKS& ABaseXi);
void ViderOccupation(TOccupationCours& AOccupation);
// The array emptied, then the places of each availability row of the
// course of that kind set.
void RemplirOccupationDisponibilites(TBaseXiKS& ABaseXi, uint32_t ACours, TOccupationCours& AOccupation,
                                     TypeGenreDisponibilite AGenre);

// Whether subject AMatiere may be deleted: nothing that forbids it
// (courses, cancelled courses, grading services, the booking history)
// names it.
bool MatiereSupprimable(TBaseXiKS& ABaseXi, uint32_t AMatiere);

// "Matière à préciser" and "Réservation de salles".
QString LibelleMatiereAPreciser();
QString LibelleReservationDeSalles();

}  // namespace ks
