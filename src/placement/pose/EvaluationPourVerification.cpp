/*
 * Adapts the placement engine to the verifier's interface by forwarding each question to an engine
 * function, changing the argument order, mask width or result form where the two differ. The
 * single object has no fields, so calls do not depend on one another.
 */
#include "placement/pose/EvaluationPourVerification.h"

#include <cstdint>
#include <span>

#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/sql/TextesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/verification/EvaluationVerification.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/diagnostics/Symptomes.h"
#include "placement/pose/EvaluationPlacement.h"

namespace ks {

namespace {

class TEvaluationPlacementPourVerification final : public IEvaluationVerification {
 public:
  TypeDomaine GetDomaineDeSuperposition(TBaseXiKS& ABase, uint32_t ACours, int32_t ADuree, int32_t APlace) override {
    TypeSymptomes symptomes;
    // The engine takes the place before the duration, the reverse of this interface. The symptoms
    // are dropped, as the verifier asks for the weeks alone.
    return TEvaluationUtilitaire::GetDomaineDeSuperposition(ABase, ACours, APlace, ADuree, symptomes);
  }

  uint32_t CompactabiliteEntreCours(TBaseXiKS& ABase, uint32_t ACours1, uint32_t ACours2,
                                    uint32_t AMasque) override {
    // The engine answers "nothing differs" when a course is missing; a
    // course that is not there cannot take the other's lessons.
    const TXiCours& cours = *ABase.XiCours();
    if (!cours.ArticleExiste(ACours1) || !cours.ArticleExiste(ACours2))
      return 1u << uint32_t(TypeGenreCompactabilite::NonEvaluable);
    // The low 16 bits of the mask reach the engine, and the first byte of its reasons comes back;
    // zero means that nothing differs.
    const TypeEnsembleCompactabilite raisons =
        ks::CompactabiliteEntreCours(ABase, ACours1, ACours2, uint16_t(AMasque & 0xFFFFu));
    return raisons.Octets()[0];
  }

  TypeCardinalArrayOfTIntervalDynArray RessourcesLieesParIntervalles(
      TBaseXiKS& ABase, uint32_t ARessource, int32_t AMode,
      std::span<const TypeIntervalDateTime> AIntervalles) override {
    return IntervallesRessourcesConcernees(ABase, ARessource, uint32_t(AMode), AIntervalles);
  }
};

}  // namespace

IEvaluationVerification& EvaluationPlacementPourVerification() {
  // Built on the first call, then shared by all callers.
  static TEvaluationPlacementPourVerification evaluation;
  return evaluation;
}

}  // namespace ks
