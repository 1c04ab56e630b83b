// What the course checks ask of the placement evaluation: the weeks in which
// a course overlaps others at a place, whether two courses could be
// compacted together, and the resources tied to a resource over dates.
//
// The placement evaluation (a library above the model) implements it
// (placement/pose/EvaluationPourVerification.h); the base verifier is given
// one (TVerificateurBaseKS::SetEvaluation, by the server's base instanciator)
// and its checks read it at each test. Without one, the checks that need it pass
// every row (see VerificationsCours.h).
//
// Threads: the main thread, like the verifier. Ownership: the caller of
// SetEvaluation keeps the object alive as long as the verifier.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"

namespace ks {

class TBaseXiKS;

// The mask of CompactabiliteEntreCours that compares every property.
inline constexpr uint32_t cMasqueCompactabiliteToutes = 0xFFFF;
// The mode of RessourcesLieesParIntervalles the link checks use: the
// resources whose timetable the resource shares (a teacher: itself).
inline constexpr int32_t cModeRessourcesLieesVerification = 3;

struct IEvaluationVerification {
  // For a course that is not a father: the weeks in which the course, put at
  // APlace with ADuree places (0: its own duration), shows an overlap; the
  // empty set otherwise.
  virtual TypeDomaine GetDomaineDeSuperposition(TBaseXiKS& ABase, uint32_t ACours, int32_t ADuree,
                                                int32_t APlace) = 0;
  // The reasons (bits) why the two courses cannot be compacted, compared on
  // the properties of AMasque; 0 when they can be compacted together.
  virtual uint32_t CompactabiliteEntreCours(TBaseXiKS& ABase, uint32_t ACours1, uint32_t ACours2,
                                            uint32_t AMasque) = 0;
  // The resources tied to ARessource over AIntervalles, each with the date
  // intervals of the tie, in the evaluation's order.
  virtual TypeCardinalArrayOfTIntervalDynArray RessourcesLieesParIntervalles(
      TBaseXiKS& ABase, uint32_t ARessource, int32_t AMode, std::span<const TypeIntervalDateTime> AIntervalles) = 0;

 protected:
  ~IEvaluationVerification() = default;
};

}  // namespace ks
