// What the base verifier asks of the placement evaluation (the interface it
// is given, model/verification/EvaluationVerification.h), answered by this
// engine: the weeks a placed course overlaps others at its place
// (TEvaluationUtilitaire::GetDomaineDeSuperposition), whether two courses
// could be compacted together (CompactabiliteEntreCours, a missing course
// never compactable), and the resources whose timetable a resource shares
// (IntervallesRessourcesConcernees, the verifier's mode as the option bits).
//
// The object holds no state: one per program, installed on every planning
// base's verifier by whoever makes that verifier.
//
// Threads: the main thread, like the verifier and the engine.
#pragma once

namespace ks {

struct IEvaluationVerification;

// The program's one instance (lives until the program ends).
IEvaluationVerification& EvaluationPlacementPourVerification();

}  // namespace ks
