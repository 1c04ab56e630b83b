// The verification of a planning base asked from the screens: the base's
// verification service runs under a waiting window, the stamping of the
// last course operation switched off meanwhile, and, when the base manages
// its students, the students in common between linked parts are checked
// over every promotion of the base: without repair, a conflict found counts
// as a problem; with repair, the students-in-common screen lets the user put
// them in order (its summary shown after), and what it changed counts.
//
// Threads: the interface thread. Ownership: nothing is kept.
#pragma once

#include <cstdint>

#include "core/objects/TypesDeBase.h"

namespace ks {

class TBaseXiKS;
class IFicheElevesEnCommuns;
enum class TypeGenreVerification : uint8_t;

// True when the verification reports a problem or a repair. ACoursRepares
// (emptied first) receives the courses the service repaired. AFiche: the
// students-in-common screen to use (nil: a new window).
bool VerifierBaseAvecAttente(TBaseXiKS& ABaseXi, TypeGenreVerification AGenre, TCardinalDynArray* ACoursRepares = nullptr,
                             IFicheElevesEnCommuns* AFiche = nullptr);

// The students-in-common step of that verification, for a base that
// manages its students or not (AGestionParEleves): without repair, true
// when students in common have conflicting courses; with repair, the
// screen run over every promotion and its summary, true when it changed
// something. Nothing (false) when the base does not manage its students.
bool ElevesEnCommunDeLaVerification(TBaseXiKS& ABaseXi, TypeGenreVerification AGenre, bool AGestionParEleves,
                                    IFicheElevesEnCommuns* AFiche = nullptr);

// Every promotion (class) of the base, by number.
TCardinalDynArray PromotionsDeLaBase(TBaseXiKS& ABaseXi);

}  // namespace ks
