// The evaluation of one course: the constraints kept for it, and what they
// answer for a start place (its diagnostic, its value, the courses that
// overlap it directly, its best set of weeks), and for the course as a
// whole, its best start place.
//
// The best weeks of a place are chosen by a vote. Every asked week gets a
// category and a value from the week voters (TEvaluateurDomaine): the
// evaluation's own (what is possible; for a mobile course, how many weeks
// and how good each is) and those of the constraints. Weeks are grouped by
// equal (category, value), the groups offered from best to worst (lowest
// category, then highest value; weeks ascending within a group), and each
// voter in turn accepts a week, refuses it, or ends the choice.
//
// The best place walks every start place of the evaluation grid day by
// day, slot by slot, and keeps the first strictly better candidate: no
// impossible week, then more weeks, then the greater total of the weeks'
// place values (computed only when the first two tie), then a prioritised
// place, then the course's current place, then the nearer to the half-day.
//
// Ownership: an evaluation owns its context (and with it the master), its
// constraints and the voters it makes itself; a voter a constraint hands
// out belongs to that constraint. Threads: the main thread, inside one
// operation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/diagnostics/Symptomes.h"
#include "placement/grilles/Grilles.h"
#include "placement/grilles/InfosParPlace.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {

class TContexteEval;
class TContexteEvalCours;
class TDiagnosticPlace;
class TValeurPlace;
class TValeurPlaceCours;

// A week's standing in the vote: its category (0 best) and its value
// (greater better). Sorted by (Categorie, -ValReduite).
struct TypeValeurSemaine {
  int32_t ValReduite = 0;
  TypeCategorieSymptome Categorie = 0;
};

enum class TypeAcceptationSemaine : uint8_t {
  cSemaineAcceptee,
  cSemaineRefusee,
  cSemaineRefuseeSaturation  // refuse this week and end the choice
};

// A week voter.
class TEvaluateurDomaine : public TObject {
  KS_CLASSE_DECLAREE(TEvaluateurDomaine, TObject)
 public:
  // Once per choice, before any week (nothing here).
  virtual void Initialiser(const TypeCoordGrille& /*ACoord*/, const TypeDomaine& /*ADomaine*/) {}
  // Adds to a week's category and value.
  virtual void ContribuerSemaine(int32_t ASemaine, TypeValeurSemaine& AValeur) = 0;
  // Votes on a week; ADomaineSupp: the weeks accepted so far.
  virtual TypeAcceptationSemaine AccepterSemaine(int32_t ASemaine, bool AAvecDomaineResidu,
                                                 const TypeDomaine& ADomaineSupp) = 0;
  // Every week was refused in residue mode (nothing here).
  virtual void CompleterDiagnosticToutRefuseCauseResidu(const TypeDomaine& /*ADomaineTeste*/) {}
};
using TypeEvaluateursDomaines = std::span<TEvaluateurDomaine* const>;

class TEvaluation : public TObject {
  KS_CLASSE_DECLAREE(TEvaluation, TObject)
 public:
  explicit TEvaluation(std::unique_ptr<TContexteEval> AContexte);
  ~TEvaluation() override;
  TEvaluation(const TEvaluation&) = delete;
  TEvaluation& operator=(const TEvaluation&) = delete;

  // Keeps the constraint (owned from then on), after those kept before.
  virtual void AjouterContrainte(std::unique_ptr<TContrainte> AContrainteAppliquee);
  // Trims the storage of the constraints to their count.
  void Finaliser();
  // Frees every constraint and every voter; empties the categories.
  virtual void Nettoyer();
  virtual TypeCoordGrille CoordSousEvaluation(const TypeCoordGrille& ACoord) const { return ACoord; }
  virtual std::unique_ptr<TValeurPlace> CreerValeurPlace() = 0;
  virtual std::unique_ptr<TDiagnosticPlace> CreerDiagnosticPlace() = 0;

  // Built at the first request, kept until Nettoyer: the evaluation's own
  // voters, then the voter of each kept constraint that has one, in order.
  TypeEvaluateursDomaines EvaluateursDomaines();
  // Clears ADiag unless ACumuler; when it is complete, stops there. Outside
  // the evaluation grid: the out-of-grid symptom and false. Inside: each
  // constraint in order until the diagnostic is complete; true.
  bool GetDiagnosticPlace(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiag, bool ACumuler);
  // Clears AVP unless ACumuler; inside the evaluation grid, each constraint adds its value.
  void GetValeurPlace(const TypeCoordGrille& ACoord, TValeurPlace& AVP, bool ACumuler);
  // The courses overlapping ACoord (ascending) and their weeks; ADomaine does not filter.
  TypeNumerosEtDomaines GetGenantsDirects(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) const;
  // The best weeks at ACoord among ADomaine (within the evaluated weeks);
  // AImpossible: the weeks of a category other than 0; ACategories: the
  // categories of the weeks taken. When AAvecDomaineResidu and nothing was
  // taken, the voters complete their diagnostics over ADomaine minus AImpossible.
  TypeDomaine MeilleurDomaine(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, bool AAvecDomaineResidu,
                              TypeDomaine& AImpossible, TypeCategoriesSymptomes& ACategories);

  // Frees the constraints and voters and hands the context over: the
  // evaluation is left without one (only its destruction remains).
  std::unique_ptr<TContexteEval> RendreContexte();
  TContexteEval& Contexte() const { return *FContexte; }
  std::span<const std::unique_ptr<TContrainte>> Contraintes() const { return FContraintesAppliquees; }
  const TypeCategoriesContraintes& CategoriesContraintes() const { return FCategoriesContraintes; }
  bool EvaluateursDomainesEnCache() const { return FEvaluateursDomainesEnCache; }
  // The calls of MeilleurDomaine since the creation (tests, benchmarks).
  int64_t NombreMeilleurDomaine() const { return FNombreMeilleurDomaine; }

 protected:
  // The voters the evaluation supplies itself: one TEvaluateurDomainePossibilite here.
  virtual void EvaluateursDomainesStandard(std::vector<std::unique_ptr<TEvaluateurDomaine>>& AEvaluateurs);
  // Frees the voters and forgets the cache (the next choice builds them again).
  void OublierEvaluateursDomaines();

  std::unique_ptr<TContexteEval> FContexte;

 private:
  std::vector<std::unique_ptr<TContrainte>> FContraintesAppliquees;
  TypeCategoriesContraintes FCategoriesContraintes;
  std::vector<std::unique_ptr<TEvaluateurDomaine>> FEvaluateursPropres;
  std::vector<TEvaluateurDomaine*> FEvaluateursDomaines;
  bool FEvaluateursDomainesEnCache = false;
  int64_t FNombreMeilleurDomaine = 0;
};

// The standard voter on what is possible: the first week accepted fixes the
// category; weeks of that category are taken; the first forcable week of
// another category ends the choice; non-forcable weeks are never taken.
class TEvaluateurDomainePossibilite : public TEvaluateurDomaine {
  KS_CLASSE_DECLAREE(TEvaluateurDomainePossibilite, TEvaluateurDomaine)
 public:
  explicit TEvaluateurDomainePossibilite(TEvaluation& AEval);
  ~TEvaluateurDomainePossibilite() override;

  // Nothing accepted; the diagnostic of the place over ADomaine; no week categorised yet.
  void Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) override;
  // The week's category, computed once per choice; ANonForcable: it cannot be forced.
  TypeCategorieSymptome CategorieSemaine(int32_t ASemaine, bool& ANonForcable);
  // Raises the week's category to this one (its value to 0).
  void ContribuerSemaine(int32_t ASemaine, TypeValeurSemaine& AValeur) override;
  TypeAcceptationSemaine AccepterSemaine(int32_t ASemaine, bool AAvecDomaineResidu,
                                         const TypeDomaine& ADomaineSupp) override;
  // The categories computed since the creation (tests, benchmarks).
  int64_t NombreCategorisations() const { return FNombreCategorisations; }

 private:
  TEvaluation& FEval;
  std::unique_ptr<TDiagnosticPlace> FDiag;
  TypeCategorieSymptome FMeilleure = cCategorieInconnue;
  std::array<TypeCategorieSymptome, 52> FEvalSemaine;
  TypeCategorieSymptome FCategorieNonForcable;
  int64_t FNombreCategorisations = 0;
};

// Ends the choice once N weeks are taken.
class TEvaluateurDomaineMobile : public TEvaluateurDomaine {
  KS_CLASSE_DECLAREE(TEvaluateurDomaineMobile, TEvaluateurDomaine)
 public:
  explicit TEvaluateurDomaineMobile(int32_t ANbSemaines) : FNbSemaines(ANbSemaines) {}
  void ContribuerSemaine(int32_t, TypeValeurSemaine&) override {}
  // Accepted below N weeks taken; N taken: refused and the choice ends; above: refused.
  TypeAcceptationSemaine AccepterSemaine(int32_t ASemaine, bool AAvecDomaineResidu,
                                         const TypeDomaine& ADomaineSupp) override;
  int32_t NbSemaines() const { return FNbSemaines; }

 private:
  int32_t FNbSemaines;
};

class TEvaluationCours;

// Orders weeks of equal category by the place's value in each week.
class TEvaluateurDomaineMeilleurePlace : public TEvaluateurDomaine {
  KS_CLASSE_DECLAREE(TEvaluateurDomaineMeilleurePlace, TEvaluateurDomaine)
 public:
  explicit TEvaluateurDomaineMeilleurePlace(TEvaluationCours& AEvaluation) : FEvaluation(AEvaluation) {}
  void Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) override;
  void ContribuerSemaine(int32_t ASemaine, TypeValeurSemaine& AValeur) override;
  TypeAcceptationSemaine AccepterSemaine(int32_t, bool, const TypeDomaine&) override {
    return TypeAcceptationSemaine::cSemaineAcceptee;
  }

 private:
  TEvaluationCours& FEvaluation;
  TypeIntegerParSemaine FValeurParSemaine = {};
};

// The evaluation of a course of the planning.
class TEvaluationCours : public TEvaluation {
  KS_CLASSE_DECLAREE(TEvaluationCours, TEvaluation)
 public:
  TEvaluationCours(std::unique_ptr<TContexteEvalCours> AContexte, bool APourPlacementManuel);
  ~TEvaluationCours() override;

  // The place value goes, no weekly lesson count, then the inherited.
  void Nettoyer() override;
  std::unique_ptr<TValeurPlace> CreerValeurPlace() override;
  std::unique_ptr<TDiagnosticPlace> CreerDiagnosticPlace() override;
  TContexteEvalCours& ContexteCours() const;

  // The estimate of the place value at ACoord, week by week.
  const TypeIntegerParSemaine& ValeursParSemaine(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine);
  // AHoraire, or, when the half-board parameters group around the
  // half-day, the distance from the half-day place to the nearer end of
  // the course.
  int32_t DistanceDemiJournee(int32_t AHoraire, int32_t ADuree) const;
  using TEvaluation::GetDiagnosticPlace;
  // The diagnostic at place APlace of the week (day APlace div the places a day).
  bool GetDiagnosticPlace(int32_t APlace, TDiagnosticPlace& ADiag, bool ACumuler);

  // The best start place for ANombreSeances weekly lessons among ADomaine
  // (see the file comment). True when the best place has weeks and none
  // impossible; AMeilleureCoord is (-1, -1) when every place had an
  // impossible week; AMeilleurDomaine the best place's weeks. The tables
  // given with a grid receive, per start place, its weeks, its impossible
  // weeks, its worst category taken (255: none), its week values. The
  // weekly lesson count holds only during the search, whatever ends it.
  bool MeilleurePlaceCours(const TypeDomaine& ADomaine, int32_t ANombreSeances, bool AAvecDomaineResidu,
                           std::span<const uint32_t> APlacesPrioritaires, TypeCoordGrille& AMeilleureCoord,
                           TypeDomaine& AMeilleurDomaine, TypeDomaineParPlace* ADomaineParCoord = nullptr,
                           TypeDomaineParPlace* ADomaineImpossibleParCoord = nullptr,
                           TypeTrucParPlace<TypeCategorieSymptome>* ACategorieParCoord = nullptr,
                           TIntegerParSemaineParPlace* AValeursDetaillees = nullptr);

  bool PourPlacementManuel() const { return FPourPlacementManuel; }
  int32_t NbSemainesMobiles() const { return FNbSemainesMobiles; }

 protected:
  // The inherited; for a mobile course, a mobile voter (its weeks, or the
  // weekly lesson count of a search when fewer), then a best-place voter.
  void EvaluateursDomainesStandard(std::vector<std::unique_ptr<TEvaluateurDomaine>>& AEvaluateurs) override;

 private:
  void BesoinValeursPlaces();

  bool FPourPlacementManuel;
  int32_t FNbSemainesMobiles = 0;
  std::unique_ptr<TValeurPlaceCours> FValeurPlace;
};

}  // namespace ks
