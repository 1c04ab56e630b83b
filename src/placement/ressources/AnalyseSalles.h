// Whether the number of rooms of a room may change, and what it takes: a
// room whose number of rooms is above 1 is a room group, whose courses may
// ask for several of its rooms at once (one course-resource link per room
// wanted). The room service writes the new number for the codes below 5,
// refuses 5 to 10, and decides itself about 11.
//
// The routines read the given base and put back the cursors they move.
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>

namespace ks {

class TBaseXiKS;

// The answers of AnalyserModificationNombreSalles.
enum class TypeAnalyseNombreSalles : uint8_t {
  ANS_GenreInchange = 0,          // the kind does not change (same number, or a room staying a room)
  ANS_SalleDevientGroupe = 1,
  ANS_GroupeAgrandi = 2,
  ANS_GroupeReduit = 3,
  ANS_GroupeDevientSalle = 4,
  ANS_SalleDansUnGroupe = 5,      // refused: the room belongs to a group
  ANS_PasUneSalle = 6,            // refused: missing, or not a room
  ANS_TropPeuDeSalles = 7,        // refused: the group's uses need more rooms
  ANS_PlusieursSallesParCours = 8,  // refused: a course uses several rooms of it at once
  ANS_UtiliseSimultanement = 9,   // refused: two courses use it at the same time
  ANS_GroupeAvecSalles = 10,      // refused: the group still holds rooms
  ANS_SalleAvecLogisticiens = 11  // the room has logisticians in charge
};

// What giving ANombre rooms to the room ASalle means.
TypeAnalyseNombreSalles AnalyserModificationNombreSalles(TBaseXiKS& ABaseXi, uint32_t ASalle, int32_t ANombre);

// Over the current resource (a room group) and its courses, each link taken
// alone over every week:
// the largest number of its links in one course that share a week (0 without course);
int32_t NombreMaxRattachementsDuGroupe(TBaseXiKS& ABaseXi);
// two placed courses (fathers left out) use it at one place in a common week
// (a course of no duration uses no place).
bool GroupeUtiliseSimultanement(TBaseXiKS& ABaseXi);

// The links between the course and the group that share a week, at most.
int32_t NombreRattachementsSimultanes(TBaseXiKS& ABaseXi, uint32_t ACours, uint32_t AGroupe);
// The fewest rooms the group's uses need: the largest of the links one
// course asks at once, and of the links of the placed courses (fathers left
// out) at one place in one week.
int32_t NombreMinimalSallesDuGroupe(TBaseXiKS& ABaseXi, uint32_t AGroupe);

}  // namespace ks
