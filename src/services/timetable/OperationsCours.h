// Small routines shared by the course service's operations on placement,
// locking, deletion and properties (VerrouillageCours.cpp,
// SuppressionCours.cpp, ModificationsCours.cpp): the checks of what a
// client sends, the refusals of the posing code as results, the locked
// weeks, and compaction where it can do something.
//
// Threads: the main thread, inside a course operation.
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;
class TServiceCours;
struct IResultat;
struct TypeResultatPose;

// Raises the exception AResultat makes.
[[noreturn]] void LeverResultatOperationCours(Ptr<IResultat> AResultat);
// TResultatBaseContexteIncorrect.
[[noreturn]] void LeverContexteOperationCours();
// A step whose routine is not built yet refuses by name ("La routine %s du
// service des cours n'est pas encore construite"), an Exception.
[[noreturn]] void RefuserRoutineCoursNonConstruite(const char* ARoutine);

// Weeks a client sent that name no week of the year (bits outside 1 to 52)
// raise TResultatBaseContexteIncorrect.
void ControlerSemainesAnnee(const TypeDomaine& ASemaines);
// The refusal of a pose (PoseCours.h) as the result that says why: the
// place or weeks outside the grid or year TResultatBaseContexteIncorrect,
// rights and protection TResultatBaseDroitsInsuffisants, a locked course
// TResultatBaseModificationElementImpossible, no week of the course
// TResultatBaseModificationHorsDomaine, courses in the way
// TResultatBaseAnnulationTraitementAvecErreur. Nothing when it was done.
void LeverRefusPose(TBaseXiKS& ABaseXi, const TypeResultatPose& APose);
// The weeks the time parameters lock (none without time parameters).
TypeDomaine SemainesVerrouillees(TBaseXiKS& ABaseXi);
// CompacterCours of ACours, which does nothing for a missing or simple
// course or while a placement is in progress; the course that survives.
uint32_t CompacterSiFamille(TServiceCours& AService, uint32_t ACours);
// Every course of ACours (a child as its father, once each) compacted,
// failures ignored; a course merged away is renamed in *ADestination.
void CompacterEnFin(TServiceCours& AService, std::span<const uint32_t> ACours, TCardinalDynArray* ADestination);

}  // namespace ks
