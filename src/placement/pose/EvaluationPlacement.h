// The place evaluation the course service asks about one course: where its
// best place is and in which weeks, whether that place holds every week it
// needs, whether it should move, and, for the manual placement screen, what
// every place of the week is worth and why it is refused (the per-place
// tables TValPlaces and TDiagnostics). Each call builds a complete
// evaluation of the course over the right weeks, runs the best-place search
// and frees what it built, unless the evaluation is handed to the caller.
// GetDomaineDeSuperposition tells in which weeks a course would overlap
// others at a given place.
//
// The engine writes nothing to the base; a missing course raises the course
// table's EExceptionArticleInexistant before anything is built.
// RenseignerValPlaces sets the program-wide value coefficients, which stay
// as set until the next call.
//
// Threads: the main thread, one operation at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "model/calendrier/Domaine.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/diagnostics/Symptomes.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {

class TBaseXiKS;
class TDiagnostics;
class TEvaluation;
class TEvaluationCours;
class TValPlaces;

// The answer for one course.
struct TypeEvaluationCours {
  uint32_t NumeroCours = 0;
  int32_t MeilleurePlace = 0;          // the number of places of the week when there is none
  TypeDomaine MeilleurDomaine;
  bool PlacePossibleToutesSemaines = false;  // possible, and exactly the weeks needed
  bool MeilleurePlacePossible = false;       // the best-place search succeeded
  bool CoursAReplacer = false;               // evaluable, and its best place or weeks are not its own
  bool PereNonDeplacable = false;            // always false
  TypeDomaineParPlace MeilleurDomaineParPlace;
  TypeTrucParPlace<TypeCategorieSymptome> CategoriesSymptomesParPlace;
};

// A complete evaluation of ACours over ADomaineEvaluation, the generators of
// AContraintesIgnorees left out, the course ACoursADeposer (its copy) set
// aside over the evaluated weeks (less the self-fixed weeks for a
// superposable course's own copy). ADuree 0: the course's duration.
std::unique_ptr<TEvaluationCours> CreerEvaluationPlacementCours(
    TBaseXiKS& ABaseXi, uint32_t ACours, int32_t ANbJours, int32_t ANbHoraires, bool AProtegerFilsVerrouilles,
    bool APourPlacementManuel, const TypePonderationsCalculateur& APonderations, const TypeDomaine& ADomaineEvaluation,
    const TypeDomaine& ADomaineSelfGenantFixe, uint32_t ACoursADeposer,
    std::span<const TMetaContrainteClass> AContraintesIgnorees, int32_t ADuree);

// The number of weeks the course still needs within ADomaine (narrowed for a
// father by the weeks of its children that do not move).
int32_t NombreSemainesAPlacer(TBaseXiKS& ABaseXi, uint32_t ACours, TypeDomaine& ADomaine, bool AFixerFilsImposes);

// See the file comment. The evaluation is handed over in AEvaluation (nil
// when no week was to be evaluated). ADiagnostics and AValPlaces may be nil.
void EvaluerPlacesCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& ADomaine,
                        TypeEvaluationCours& AResultat, bool AUneSemaine,
                        const TypePonderationsCalculateur& APonderations, const TypeDomaine& ADomaineSelfGenantFixe,
                        const TypeDomaine& ADomaineFiltre, bool AProtegerFilsVerrouilles, bool AIgnorerJoursFeries,
                        bool APourPlacementManuel, bool AChercherMeilleurePlace,
                        std::unique_ptr<TEvaluationCours>& AEvaluation, TDiagnostics* ADiagnostics,
                        TValPlaces* AValPlaces, int32_t ADuree);
// The same over every week asked, no filter, the course's duration; the
// evaluation freed.
void EvaluerCoursDiagnostics(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& ADomaine,
                             TypeEvaluationCours& AResultat, const TypePonderationsCalculateur& APonderations,
                             const TypeDomaine& ADomaineSelfGenantFixe, bool AProtegerFilsVerrouilles,
                             bool AIgnorerJoursFeries, bool APourPlacementManuel, bool AChercherMeilleurePlace,
                             TDiagnostics* ADiagnostics, TValPlaces* AValPlaces);

// Every cell of the master grid into AValPlaces: refused weeks and causes
// from the diagnostic of the cell (outside the evaluation grid: refused in
// every evaluated week), then its place value over the evaluated weeks.
void RenseignerValPlaces(TBaseXiKS& ABaseXi, TValPlaces& AValPlaces, TEvaluationCours& AEvaluation,
                         bool APourPlacementManuel, const TypePonderationsCalculateur& APonderations,
                         TDiagnostics* ADiagnostics);

class TEvaluationUtilitaire {
 public:
  // For a course that is not a father: the weeks in which, put at APlace
  // with ADuree places (0: its own duration), it is occupied, locked,
  // protected or meets a full room group, and those symptoms in
  // ASymptomes. Empty (ASymptomes untouched) for a missing or father course.
  static TypeDomaine GetDomaineDeSuperposition(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, int32_t APlace,
                                               int32_t ADuree, TypeSymptomes& ASymptomes);
};

}  // namespace ks
