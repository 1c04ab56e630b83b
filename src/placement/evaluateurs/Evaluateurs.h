// The evaluators: what turns a course number, a master context and a
// duration into a ready evaluation. An evaluator creates the course's
// evaluation context, lets each generator of its list make its constraints
// (which declare on the evaluated resources the kinds of cousin they read),
// builds the cousinages of every evaluated resource (which other courses
// matter, and how), applies the constraints (those with nothing to say are
// dropped) and hands the evaluation over.
//
// The complete course evaluator holds the twenty kinds of the catalogue
// (less those a caller ignores); the overlap evaluator holds the overlaps
// and room-group peaks only, and serves to find the courses a placement
// would overlap (GetGenantsDirects).
//
// Building the cousinages of an evaluated resource R reads, for each
// resource X that concerns R (R itself, its class or parts, linked groups,
// the rooms of a room group, with the dates of their link), X's course
// links once, in the order of the link index: a link whose weeks miss those
// R cares about is passed over; a link whose course is missing (a damaged
// base) is left out with a trace line. Father courses are never cousins; the
// children of an evaluated father only when asked for their locks. The
// course itself, met through a resource, gives its own cousinages (number
// 0): fixed in the weeks it blocks itself, synchronous in its other weeks,
// outside the evaluated weeks. Every other course gives, per place where
// the master sees it, a fixed cousinage in the evaluated weeks and an
// outside one beyond them, and a not-placed one in the evaluated weeks it
// is not placed.
//
// Ownership: the evaluation returned owns its context, which owns the
// master; the caller frees only the evaluation and the evaluator. Any
// exception on the way frees what was built and passes on.
// Threads: the main thread, inside one operation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/grilles/Grilles.h"
#include "placement/grilles/InfosParPlace.h"

namespace ks {

class TBaseXiKS;
class TCacheLiens;
class TContexteEval;
class TContexteEvalCours;
class TContexteMaster;
class TContexteMasterKS;
class TEvaluation;
class TEvaluationCours;
class TMemoireLiensCousinages;

// What prepares a master context before an evaluator uses it.
class TInitialiseurContexte : public TObject {
  KS_CLASSE_DECLAREE(TInitialiseurContexte, TObject)
 public:
  virtual void Appliquer(TContexteMaster& AContexte) = 0;
};
// An initialiser as evaluators list it: the function that makes one.
using TInitialiseurContexteClass = std::unique_ptr<TInitialiseurContexte> (*)();

enum class TypeOptionContrainteKS : uint8_t {
  oeAvecValeursPlaces,       // place values are computed
  oePourPlacementManuel,     // the evaluation serves a placement by hand
  oeProtegerFilsVerrouilles  // locked children of an evaluated father count as cousins
};
using TypeOptionsContrainteKS = TSet<TypeOptionContrainteKS, 0, 7>;

// The set of the options whose argument is true.
TypeOptionsContrainteKS OptionsContrainte(bool AAvecValeursPlaces, bool APourPlacementManuel,
                                          bool AProtegerFilsVerrouilles);

class TEvaluateur : public TObject {
  KS_CLASSE_DECLAREE(TEvaluateur, TObject)
 public:
  // Copies both lists.
  TEvaluateur(std::span<const TInitialiseurContexteClass> AInitialiseurs,
              std::span<const TMetaContrainteClass> AMetaContraintes);
  ~TEvaluateur() override;

  // Each initialiser applied to the master, the context and its evaluation
  // made, the constraints of each generator in order, the cousinages, the
  // constraints applied (those answering false freed), the evaluation
  // finalised and returned.
  std::unique_ptr<TEvaluation> Evaluer(uint32_t ACours, std::unique_ptr<TContexteMaster> AContexteMaster,
                                       const TypeDomaine& ADomaineSelfGenantFixe, TypeHoraire ADuree);
  std::span<const TMetaContrainteClass> MetaContraintes() const { return FMetaContraintes; }

 protected:
  virtual std::unique_ptr<TContexteEval> CreerContexte(uint32_t ACours,
                                                       std::unique_ptr<TContexteMaster> AContexteMaster,
                                                       const TypeDomaine& ADomaineSelfGenantFixe,
                                                       TypeHoraire ADuree) = 0;
  virtual std::unique_ptr<TEvaluation> CreerEvaluationDuContexte(std::unique_ptr<TContexteEval> AContexte) = 0;
  virtual void ConstruireCousinages(TContexteEval& AContexte) = 0;

  std::vector<TInitialiseurContexteClass> FInitialiseurs;
  std::vector<TMetaContrainteClass> FMetaContraintes;
};

class TEvaluateurCours : public TEvaluateur {
  KS_CLASSE_DECLAREE(TEvaluateurCours, TEvaluateur)
 public:
  // Over ABaseXi (not owned) with the generators given, no initialiser.
  TEvaluateurCours(TBaseXiKS& ABaseXi, std::span<const TMetaContrainteClass> AMetaContraintes,
                   TypeOptionsContrainteKS AOptions);
  ~TEvaluateurCours() override;

  // The complete list, each ignored generator's first occurrence removed
  // (ignoring one twice removes it once).
  static std::unique_ptr<TEvaluateurCours> CreateComplet(TBaseXiKS& ABaseXi,
                                                         std::span<const TMetaContrainteClass> AContraintesIgnorees,
                                                         TypeOptionsContrainteKS AOptions);
  // The overlaps and the room-group peaks.
  static std::unique_ptr<TEvaluateurCours> CreateSuperposition(TBaseXiKS& ABaseXi, TypeOptionsContrainteKS AOptions);

  // Evaluer over a planning master; ADuree 0: the course's own duration.
  std::unique_ptr<TEvaluationCours> CreerEvaluation(uint32_t ACours, std::unique_ptr<TContexteMasterKS> AContexteMaster,
                                                    TypeHoraire ADuree,
                                                    const TypeDomaine& ADomaineSelfGenantFixe = cDomaineVide);
  // The courses a placement of ACours at week place APlace over ADomaine
  // would overlap, with their weeks (ascending course numbers): an overlap
  // evaluation over the base's week restricted to that place.
  static TypeNumerosEtDomaines GetGenantsDirects(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& ADomaine,
                                                 int32_t APlace, const TypeDomaine& ADomaineSelfGenantFixe,
                                                 TypeOptionsContrainteKS AOptions);

  TypeOptionsContrainteKS Options() const { return FOptions; }
  // The cousinages of every evaluated resource of AContexte (a course context).
  void ConstruireCousinages(TContexteEval& AContexte) override;
  // From the next evaluation on, only the courses of the concerned resources
  // in ARessources (ascending, no repeats) become cousins: the diagnostic
  // then names no other resource, and names these as it would have without
  // the restriction (each cousinage stands alone). Empty: every one.
  void RestreindreRessourcesCousines(std::vector<uint32_t> ARessources) {
    FRessourcesCousinesRetenues = std::move(ARessources);
  }
  // With true, the resources each evaluated resource concerns (links with
  // their dates, attachments, rooms of a group), and what the cousinages ask
  // about links (always linked resources, the weeks of a link's dates per
  // pair of days), are read once for the evaluator's life: for a caller
  // whose base does not change between its evaluations (one search over a
  // base at rest). False forgets them. The evaluations made while they are
  // kept read them: they go before the evaluator forgets them or goes.
  void GarderRessourcesConcernees(bool AGarder);
  // While they are kept, the context of an evaluation done with goes to the
  // next one (taken up for its course: storage and resources read kept);
  // otherwise the evaluation is just freed.
  void RecyclerEvaluation(std::unique_ptr<TEvaluationCours> AEvaluation);

  // The resources a resource concerns with their dates, and the weeks of
  // those dates, as its cousinages read them.
  struct TConcerneesGardees {
    TypeCardinalArrayOfTIntervalDynArray Ressources;
    std::vector<TypeDomaine> Semaines;  // the weeks of each one's dates
  };
  // Those of ARessource while they are kept (read on the first request,
  // then kept with the others); nil when they are not kept.
  const TConcerneesGardees* ConcerneesGardees(uint32_t ARessource);
  // What the cousinages ask about links, while the concerned resources are
  // kept (lent to each context); nil otherwise.
  TMemoireLiensCousinages* MemoireLiensGardee() const { return FMemoireLiensGardee.get(); }

 protected:
  std::unique_ptr<TContexteEval> CreerContexte(uint32_t ACours, std::unique_ptr<TContexteMaster> AContexteMaster,
                                               const TypeDomaine& ADomaineSelfGenantFixe,
                                               TypeHoraire ADuree) override;
  std::unique_ptr<TEvaluation> CreerEvaluationDuContexte(std::unique_ptr<TContexteEval> AContexte) override;

 private:
  void ConstruireCousinagesRessource(TContexteEvalCours& AContexte, std::size_t AIndice);

  TBaseXiKS& FBaseXi;
  TypeOptionsContrainteKS FOptions;
  TCacheLiens* FCacheLiens;
  // Scratch of the cousinage building, kept from one resource to the next.
  TypeListeNumerosEtDomaines FPlacements;
  std::vector<uint32_t> FRessourcesCousinesRetenues;  // empty: no restriction
  bool FGarderConcernees = false;
  std::unordered_map<uint32_t, TConcerneesGardees> FConcerneesGardees;  // by resource
  struct TDatesGardees {
    bool AnneeLue = false;
    TIntervalDatetimeDynArray Annee;
    TDateTime PremiereDate;
    std::vector<std::pair<TIntervalDatetimeDynArray, TypeDomaine>> Dates;  // each set of dates and its weeks
    std::unordered_multimap<uint64_t, std::size_t> ParEmpreinte;            // hash of the dates -> entry
  };
  TDatesGardees FDatesGardees;
  std::unique_ptr<TMemoireLiensCousinages> FMemoireLiensGardee;  // lent to each context while kept
  std::unique_ptr<TContexteEvalCours> FContexteLibre;             // a context to take up, while kept
};

}  // namespace ks
