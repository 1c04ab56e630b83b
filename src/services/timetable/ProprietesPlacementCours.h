// The placement properties of a course, read from its row: its mobility
// (Determine: fixed weeks; Mobile: its NombreSemaines lessons move within
// its potential weeks; Cumulable: mobile, with children that may overlap)
// and whether it may be split (fractionnable). They are stored in two
// fields: CoursMobile, and Fractionnement (NonFractionnable,
// SansSuperposition, Superposable); the mobility is CoursMobile (0 or 1)
// plus 1 for a Superposable course.
//
// The tests of a change of those properties the course service makes
// before it changes them (TServiceCours::ModifierProprietesPlacementCours).
//
// A superposable course may stop being so only when its lessons fit its
// potential weeks and, for a father, none of its placed children share a
// week: "the superposition may be undone".
//
// Threads: the main thread, like the base; the course cursor is not moved.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/interfaces/TypesServices.h"

namespace ks {

class TBaseXiKS;
struct TypeCours;

// A set of mobilities.
using TypeMobilitesCours = TSet<TypeMobiliteCours, 0, 2>;

TypeMobiliteCours MobiliteCours(const TypeCours& ACours);
bool CoursFractionnable(const TypeCours& ACours);

// Whether course ACours (which exists) may take fractionability
// AFractionnable and mobility AMobilite: false when neither changes; asked
// Cumulable, whether it is made fractionnable; a fractionnable course made
// non-fractionnable only when simple; a superposable course only when its
// superposition may be undone.
bool PeutModifierProprietesPlacement(TBaseXiKS& ABaseXi, uint32_t ACours, bool AFractionnable,
                                     TypeMobiliteCours AMobilite);

// The mobilities course ACours (which exists) may take, its own left out:
// Determine and Mobile for a course that is not fractionnable, all three
// for one without superposition, all three for a superposable one whose
// superposition may be undone (none otherwise). A mobile course may not
// become fixed when its potential weeks are fewer than its lessons (fixed,
// it takes the first of them), nor when it is a father not placed that is
// superposable or has more than one child not placed.
TypeMobilitesCours MobilitesAutorisees(TBaseXiKS& ABaseXi, uint32_t ACours);

}  // namespace ks
