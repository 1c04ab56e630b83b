/*
 * Judges a course at a place of the grid and finds its best place. TEvaluation owns the context
 * and the applied constraints, which fill a diagnostic or a value for one place. Voters built on
 * them then rank the weeks: MeilleurDomaine lets each voter contribute to each week, sorts the
 * weeks and accepts them one by one. MeilleurePlaceCours repeats this over the grid and keeps the
 * best candidate. The voter list is built on first use and cached, and it holds bare pointers into
 * the constraints, so it has to be dropped before they are.
 */
#include "placement/evaluation/Evaluation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <utility>

#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/TempsGrille.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/moteur/Semaines.h"

namespace ks {

// --- TEvaluation ---

TEvaluation::TEvaluation(std::unique_ptr<TContexteEval> AContexte) : FContexte(std::move(AContexte)) {}

// Called from a destructor, Nettoyer is this class's own version; what TEvaluationCours adds is
// cleared by its own destructor, which runs first.
TEvaluation::~TEvaluation() { Nettoyer(); }

// Takes ownership; null is ignored, so a caller can pass on a result without testing it. A voter
// list already cached is not refreshed, so constraints belong here before the first vote.
void TEvaluation::AjouterContrainte(std::unique_ptr<TContrainte> AContrainteAppliquee) {
  if (!AContrainteAppliquee) return;
  // Room grows by 20 at a time, and Finaliser gives back what is left over.
  if (FContraintesAppliquees.size() == FContraintesAppliquees.capacity())
    FContraintesAppliquees.reserve(FContraintesAppliquees.size() + 20);
  // Read before the move below, which leaves the parameter empty.
  const TypeCategoriesContraintes categories = AContrainteAppliquee->GetCategories();
  // Keeps the union of the categories, numbered 0 to 7, over all the constraints.
  for (int32_t c = 0; c <= 7; ++c)
    if (categories.Contient(TypeCategorieContrainte(c))) FCategoriesContraintes.Inclure(TypeCategorieContrainte(c));
  FContraintesAppliquees.push_back(std::move(AContrainteAppliquee));
}

void TEvaluation::Finaliser() { FContraintesAppliquees.shrink_to_fit(); }

// Destroys the voters owned here, so pointers to them obtained earlier are no longer valid; those
// of the constraints live on with their constraint. The next EvaluateursDomaines builds the list
// again.
void TEvaluation::OublierEvaluateursDomaines() {
  FEvaluateursDomaines.clear();
  FEvaluateursPropres.clear();
  FEvaluateursDomainesEnCache = false;
}

void TEvaluation::Nettoyer() {
  // The voters first: a constraint's voter goes with its constraint.
  OublierEvaluateursDomaines();
  FContraintesAppliquees.clear();
  // The context stays, and a second call finds everything empty already, as happens when the
  // destructors of both classes run in turn.
  FCategoriesContraintes = {};
}

// Constraints and voters go first, so that none of them outlives the context's stay here.
// Afterwards FContexte is null and the evaluation is fit only for destruction, since the other
// methods use the context without a test.
std::unique_ptr<TContexteEval> TEvaluation::RendreContexte() {
  Nettoyer();
  return std::move(FContexte);
}

void TEvaluation::EvaluateursDomainesStandard(std::vector<std::unique_ptr<TEvaluateurDomaine>>& AEvaluateurs) {
  AEvaluateurs.push_back(std::make_unique<TEvaluateurDomainePossibilite>(*this));
}

// Standard voters come before those of the constraints, and the order counts: the possibility
// voter resets a week's value when it raises the category, so it would wipe values added before
// it.
TypeEvaluateursDomaines TEvaluation::EvaluateursDomaines() {
  if (!FEvaluateursDomainesEnCache) {
    OublierEvaluateursDomaines();
    EvaluateursDomainesStandard(FEvaluateursPropres);
    for (const std::unique_ptr<TEvaluateurDomaine>& e : FEvaluateursPropres) FEvaluateursDomaines.push_back(e.get());
    for (const std::unique_ptr<TContrainte>& c : FContraintesAppliquees)
      if (TEvaluateurDomaine* e = c->GetEvaluateurDomaine()) FEvaluateursDomaines.push_back(e);
    FEvaluateursDomainesEnCache = true;
  }
  return FEvaluateursDomaines;
}

// The result tells whether the place lies in the grid, not whether the course can go there; that
// is read from ADiag. With ACumuler the diagnostic keeps what it already holds.
bool TEvaluation::GetDiagnosticPlace(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiag, bool ACumuler) {
  if (!ACumuler) ADiag.Clear();
  const bool dansGrille = FContexte->GrilleEval().Contient(ACoord);
  if (ADiag.Complet()) return dansGrille;
  if (!dansGrille) {
    ADiag.SetSymptomeHorsGrille();
    return false;
  }
  for (const std::unique_ptr<TContrainte>& c : FContraintesAppliquees) {
    c->CalculerDiagnostic(ACoord, ADiag);
    // Once the diagnostic is complete, further constraints can add nothing to it, so the remaining
    // ones are skipped.
    if (ADiag.Complet()) break;
  }
  return true;
}

// Outside the grid, nothing is computed: AVP stays cleared, or as it came when accumulating.
// Unlike the diagnostic, there is no early end, as each constraint may change the value.
void TEvaluation::GetValeurPlace(const TypeCoordGrille& ACoord, TValeurPlace& AVP, bool ACumuler) {
  if (!ACumuler) AVP.Clear();
  if (!FContexte->GrilleEval().Contient(ACoord)) return;
  for (const std::unique_ptr<TContrainte>& c : FContraintesAppliquees) c->CalculerValeur(ACoord, AVP);
}

// The requested weeks are not used: the answer has the weeks recorded in the context, so a caller
// interested in fewer has to cut it down. Without a record, the list is empty.
TypeNumerosEtDomaines TEvaluation::GetGenantsDirects(const TypeCoordGrille& ACoord,
                                                     const TypeDomaine& /*ADomaine*/) const {
  const TDomaineParIdParPlace* genants = FContexte->GenantsDirects();
  return genants ? genants->GetNumerosEtDomaines(ACoord) : TypeNumerosEtDomaines{};
}

namespace {

// A week of the vote with its sort key (category, -value).
struct TSemaineVoteEval {
  int32_t Semaine;
  TypeCategorieSymptome Categorie;
  int32_t MoinsValeur;
};

// Lower category first, then higher value, since the value is stored negated: 5 becomes -5 and
// sorts before 3, stored as -3. Equal keys give false both ways, which keeps the weeks in
// ascending order.
bool AvantDansLeVoteEval(const TSemaineVoteEval& A, const TSemaineVoteEval& B) {
  if (A.Categorie != B.Categorie) return A.Categorie < B.Categorie;
  return A.MoinsValeur < B.MoinsValeur;
}

// -AValeur without overflow (the lowest integer counts as the highest).
int32_t OpposeEval(int32_t AValeur) { return AValeur == INT32_MIN ? INT32_MAX : -AValeur; }

}  // namespace

// Take weeks 1 to 4 with categories 0, 5, 0, 5 and only the possibility voter: they are sorted 1,
// 3, 2, 4, the result is weeks 1 and 3, and AImpossible is 2 and 4. Were all four of category 5
// and still forcible, all would be accepted and all would be in AImpossible too.
TypeDomaine TEvaluation::MeilleurDomaine(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                         bool AAvecDomaineResidu, TypeDomaine& AImpossible,
                                         TypeCategoriesSymptomes& ACategories) {
  ++FNombreMeilleurDomaine;
  const TypeDomaine d = ADomaine * FContexte->DomaineEvalue();
  AImpossible.Vider();
  const TypeEvaluateursDomaines evaluateurs = EvaluateursDomaines();
  for (TEvaluateurDomaine* e : evaluateurs) e->Initialiser(ACoord, d);

  // A domain has at most 52 weeks, so a fixed array is enough and no allocation is needed.
  std::array<TSemaineVoteEval, 52> semaines;
  std::size_t nb = 0;
  ParcourirSemaines(d, [&](int32_t w) {
    TypeValeurSemaine v;
    for (TEvaluateurDomaine* e : evaluateurs) e->ContribuerSemaine(w, v);
    semaines[nb++] = {w, v.Categorie, OpposeEval(v.ValReduite)};
    // Marked before any acceptance, so a week can be both impossible and part of the result;
    // MeilleurePlaceCours tests for just that overlap.
    if (v.Categorie != 0) AImpossible.AjouterSemaine(w);
  });
  // A stable insertion sort (weeks ascending within a group), without the
  // buffer a library stable sort takes from the heap at each call.
  for (std::size_t i = 1; i < nb; ++i) {
    const TSemaineVoteEval courante = semaines[i];
    std::size_t j = i;
    for (; j > 0 && AvantDansLeVoteEval(courante, semaines[j - 1]); --j) semaines[j] = semaines[j - 1];
    semaines[j] = courante;
  }

  TypeDomaine resultat;
  ACategories = {};
  for (std::size_t i = 0; i < nb; ++i) {
    const int32_t w = semaines[i].Semaine;
    bool acceptee = true;
    for (TEvaluateurDomaine* e : evaluateurs) {
      const TypeAcceptationSemaine a = e->AccepterSemaine(w, AAvecDomaineResidu, resultat);
      // Saturation ends the whole vote, not just this week. That holds because the weeks are
      // sorted: those that follow are no better than this one.
      if (a == TypeAcceptationSemaine::cSemaineRefuseeSaturation) return resultat;
      // A plain refusal drops this week alone, and the voters after this one are not asked about
      // it.
      if (a == TypeAcceptationSemaine::cSemaineRefusee) {
        acceptee = false;
        break;
      }
    }
    if (acceptee) {
      resultat.AjouterSemaine(w);
      ACategories.Inclure(semaines[i].Categorie);
    }
  }
  // Only when the residue was requested and no week was accepted. The weeks passed on come from
  // ADomaine itself, not from its part inside the evaluated weeks.
  if (AAvecDomaineResidu && resultat.EstVide())
    for (TEvaluateurDomaine* e : evaluateurs) e->CompleterDiagnosticToutRefuseCauseResidu(ADomaine - AImpossible);
  return resultat;
}

// --- TEvaluateurDomainePossibilite ---

TEvaluateurDomainePossibilite::TEvaluateurDomainePossibilite(TEvaluation& AEval)
    : FEval(AEval), FDiag(AEval.CreerDiagnosticPlace()) {
  // The voter reads only the categories of the weeks: the symptoms and
  // their weeks, no element.
  FDiag->FSansGenants = true;
  FDiag->FSymptomesSeulement = true;
  // cCategorieInconnue marks a week whose category has not been worked out yet.
  FEvalSemaine.fill(cCategorieInconnue);
  FCategorieNonForcable = FDiag->CategorieNonForcable();
}

TEvaluateurDomainePossibilite::~TEvaluateurDomainePossibilite() = default;

// Forgets the weeks and the level of the previous place, then runs the diagnostic once. Categories
// are drawn from it later, when a week is asked for.
void TEvaluateurDomainePossibilite::Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) {
  FMeilleure = cCategorieInconnue;
  FDiag->Reinitialiser(ADomaine);
  FEvalSemaine.fill(cCategorieInconnue);
  FEval.GetDiagnosticPlace(ACoord, *FDiag, false);
}

// Each week is asked about at the vote and again at acceptance, so its category is kept after the
// first time. Weeks outside 1 to 52 count as not forcible and never touch the array.
TypeCategorieSymptome TEvaluateurDomainePossibilite::CategorieSemaine(int32_t ASemaine, bool& ANonForcable) {
  TypeCategorieSymptome c = cCategorieNonForcable;
  if (ASemaine >= 1 && ASemaine <= 52) {
    TypeCategorieSymptome& cache = FEvalSemaine[std::size_t(ASemaine - 1)];
    if (cache == cCategorieInconnue) {
      cache = FDiag->CategoriserSymptomesSemaine(ASemaine);
      ++FNombreCategorisations;
    }
    c = cache;
  }
  ANonForcable = c >= FCategorieNonForcable;
  return c;
}

void TEvaluateurDomainePossibilite::ContribuerSemaine(int32_t ASemaine, TypeValeurSemaine& AValeur) {
  bool nonForcable = false;
  const TypeCategorieSymptome c = CategorieSemaine(ASemaine, nonForcable);
  // The category can only rise, to the worst that was voted. When it does, the value gathered so
  // far is dropped, as it belonged to a better category.
  if (AValeur.Categorie < c) {
    AValeur.Categorie = c;
    AValeur.ValReduite = 0;
  }
}

// The first week that is not beyond forcing sets the level, and only weeks of that level are
// accepted after it. With a limit of 10, categories 0, 0, 4 give accepted, accepted, saturation.
TypeAcceptationSemaine TEvaluateurDomainePossibilite::AccepterSemaine(int32_t ASemaine, bool /*AAvecDomaineResidu*/,
                                                                      const TypeDomaine& /*ADomaineSupp*/) {
  bool nonForcable = false;
  const TypeCategorieSymptome c = CategorieSemaine(ASemaine, nonForcable);
  if (FMeilleure == cCategorieInconnue) {
    FMeilleure = c;
    if (!nonForcable) return TypeAcceptationSemaine::cSemaineAcceptee;
    // Back to unknown, so that a week which cannot be forced does not fix the level for those
    // after it.
    FMeilleure = cCategorieInconnue;
    return TypeAcceptationSemaine::cSemaineRefusee;
  }
  if (c == FMeilleure) return TypeAcceptationSemaine::cSemaineAcceptee;
  return nonForcable ? TypeAcceptationSemaine::cSemaineRefusee : TypeAcceptationSemaine::cSemaineRefuseeSaturation;
}

// --- TEvaluateurDomaineMobile ---

TypeAcceptationSemaine TEvaluateurDomaineMobile::AccepterSemaine(int32_t /*ASemaine*/, bool /*AAvecDomaineResidu*/,
                                                                 const TypeDomaine& ADomaineSupp) {
  // Counts the weeks already accepted. With FNbSemaines at 2, the first two weeks see 0 and 1 and
  // pass; the third sees 2 and ends the vote. A count of 0 ends it at the first week.
  const int32_t k = ADomaineSupp.NombreSemaines();
  if (k == FNbSemaines) return TypeAcceptationSemaine::cSemaineRefuseeSaturation;
  if (k > FNbSemaines) return TypeAcceptationSemaine::cSemaineRefusee;
  return TypeAcceptationSemaine::cSemaineAcceptee;
}

// --- TEvaluateurDomaineMeilleurePlace ---

void TEvaluateurDomaineMeilleurePlace::Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) {
  const TypeIntegerParSemaine& valeurs = FEvaluation.ValeursParSemaine(ACoord, ADomaine);
  // Copied because the reference leads to a value object shared by the whole evaluation, which the
  // next ValeursParSemaine overwrites.
  std::copy(std::begin(valeurs), std::end(valeurs), std::begin(FValeurParSemaine));
}

void TEvaluateurDomaineMeilleurePlace::ContribuerSemaine(int32_t ASemaine, TypeValeurSemaine& AValeur) {
  if (ASemaine < 1 || ASemaine > 52) return;
  // Summed in 64 bits and held within plus or minus INT32_MAX, so extreme values saturate instead
  // of wrapping to the other sign.
  const int64_t somme = int64_t(AValeur.ValReduite) + FValeurParSemaine[ASemaine - 1];
  AValeur.ValReduite = int32_t(std::clamp<int64_t>(somme, -INT32_MAX, INT32_MAX));
}

// --- TEvaluationCours ---

TEvaluationCours::TEvaluationCours(std::unique_ptr<TContexteEvalCours> AContexte, bool APourPlacementManuel)
    : TEvaluation(std::move(AContexte)), FPourPlacementManuel(APourPlacementManuel) {}

TEvaluationCours::~TEvaluationCours() { Nettoyer(); }

// The cast is unchecked; it holds because the constructor accepts nothing but a
// TContexteEvalCours.
TContexteEvalCours& TEvaluationCours::ContexteCours() const { return static_cast<TContexteEvalCours&>(*FContexte); }

void TEvaluationCours::Nettoyer() {
  FValeurPlace.reset();
  FNbSemainesMobiles = 0;
  TEvaluation::Nettoyer();
}

std::unique_ptr<TValeurPlace> TEvaluationCours::CreerValeurPlace() { return std::make_unique<TValeurPlaceCours>(); }

std::unique_ptr<TDiagnosticPlace> TEvaluationCours::CreerDiagnosticPlace() {
  return std::make_unique<TDiagnosticPlaceCours>(FContexte->DomaineEvalue(), FPourPlacementManuel);
}

// One value object is created on first need and reused for each place until Nettoyer.
void TEvaluationCours::BesoinValeursPlaces() {
  if (!FValeurPlace) FValeurPlace = std::make_unique<TValeurPlaceCours>();
}

void TEvaluationCours::EvaluateursDomainesStandard(std::vector<std::unique_ptr<TEvaluateurDomaine>>& AEvaluateurs) {
  TEvaluation::EvaluateursDomainesStandard(AEvaluateurs);
  const TypeCours& cours = ContexteCours().ContenuCoursEvalue();
  if (!cours.CoursMobile) return;
  int32_t n = cours.NombreSemaines;
  // A count of 0 means that no search is under way and the course's own number of weeks applies.
  // Otherwise the smaller wins: 4 sessions for a course of 10 weeks gives 4.
  if (FNbSemainesMobiles != 0) n = std::min(FNbSemainesMobiles, cours.NombreSemaines);
  AEvaluateurs.push_back(std::make_unique<TEvaluateurDomaineMobile>(n));
  AEvaluateurs.push_back(std::make_unique<TEvaluateurDomaineMeilleurePlace>(*this));
}

// The reference stays good until the next call, which refills the same object; a caller that needs
// the values longer copies them.
const TypeIntegerParSemaine& TEvaluationCours::ValeursParSemaine(const TypeCoordGrille& ACoord,
                                                                 const TypeDomaine& ADomaine) {
  BesoinValeursPlaces();
  GetValeurPlace(ACoord, *FValeurPlace, false);
  return FValeurPlace->EstimerAncienneValeur(ADomaine);
}

// Without grouping around the half-day place, the start slot itself is the distance, so earlier
// slots win ties. With it, the nearer end of the course counts: for a half-day place of 20, a
// start at 16 and a duration of 2, the distances are 4 and 2, and 2 is returned.
int32_t TEvaluationCours::DistanceDemiJournee(int32_t AHoraire, int32_t ADuree) const {
  auto* dp = dynamic_cast<IParametresDemiPension*>(ContexteCours().BaseXi().Parametres(TypeParametresKS::pkDemiPension));
  if (!dp || !dp->GetRegroupementAutourDP()) return AHoraire;
  const int64_t p = dp->GetPlaceDemiJournee();
  const int64_t d = std::min(std::abs(p - AHoraire), std::abs(p - (int64_t(AHoraire) + ADuree)));
  return int32_t(std::min<int64_t>(d, INT32_MAX));
}

bool TEvaluationCours::GetDiagnosticPlace(int32_t APlace, TDiagnosticPlace& ADiag, bool ACumuler) {
  const int32_t n = ContexteCours().BaseXi().ParametresTemps()->GetPlacesParJour();
  TypeCoordGrille coord = TypeCoordGrille::HorsGrille();
  // With 10 slots a day, place 23 is day 2, slot 3. A negative place or an empty day leaves the
  // coordinate off the grid, which the diagnostic then reports.
  if (n > 0 && APlace >= 0) coord = {APlace / n, APlace % n};
  return GetDiagnosticPlace(coord, ADiag, ACumuler);
}

namespace {

// A candidate of the best-place search.
struct TCandidatPlaceEval {
  // The defaults describe the worst candidate, so any place free of impossible weeks beats it.
  bool AvecImpossible = true;
  int32_t NbSemaines = 0;
  int64_t Total = 0;
  int32_t Priorite = 0;  // 2 prioritised place, 1 current place, 0 other
  int32_t Distance = 0;
  bool TotalCalcule = false;
  TypeCoordGrille Coord = TypeCoordGrille::HorsGrille();
  TypeDomaine Domaine;
  TypeIntegerParSemaine Valeurs = {};
};

// The weekly lesson count back to 0, and a voter list built with it
// forgotten, however the search ends: the next choice starts clean.
class TGardeSemainesMobilesEval {
 public:
  TGardeSemainesMobilesEval(int32_t& ACompteur, bool AEnCacheAvant, std::function<void()> AOublier)
      : FCompteur(ACompteur), FEnCacheAvant(AEnCacheAvant), FOublier(std::move(AOublier)) {}
  // A list that was cached before the search is kept; one built during it carries this search's
  // session count and must not serve the next.
  ~TGardeSemainesMobilesEval() {
    FCompteur = 0;
    if (!FEnCacheAvant) FOublier();
  }
  TGardeSemainesMobilesEval(const TGardeSemainesMobilesEval&) = delete;
  TGardeSemainesMobilesEval& operator=(const TGardeSemainesMobilesEval&) = delete;

 private:
  int32_t& FCompteur;
  bool FEnCacheAvant;
  std::function<void()> FOublier;
};

}  // namespace

// Visits each place of the evaluated grid and keeps the best. It returns true only if that place
// has at least one week and none of them impossible. The last four parameters are optional maps,
// filled for each place visited when not null.
bool TEvaluationCours::MeilleurePlaceCours(const TypeDomaine& ADomaine, int32_t ANombreSeances,
                                           bool AAvecDomaineResidu, std::span<const uint32_t> APlacesPrioritaires,
                                           TypeCoordGrille& AMeilleureCoord, TypeDomaine& AMeilleurDomaine,
                                           TypeDomaineParPlace* ADomaineParCoord,
                                           TypeDomaineParPlace* ADomaineImpossibleParCoord,
                                           TypeTrucParPlace<TypeCategorieSymptome>* ACategorieParCoord,
                                           TIntegerParSemaineParPlace* AValeursDetaillees) {
  // Set before the first MeilleurDomaine, which builds the voters and fixes the count in them. The
  // guard on the next line puts it back to 0.
  FNbSemainesMobiles = ANombreSeances;
  TGardeSemainesMobilesEval garde(FNbSemainesMobiles, EvaluateursDomainesEnCache(),
                                  [this] { OublierEvaluateursDomaines(); });

  TContexteMaster& master = *FContexte->ContexteMaster();
  const TypeCoordGrille courante = master.PlaceEnCoord(uint32_t(ContexteCours().ContenuCoursEvalue().Place));
  const bool couranteValide = master.GrilleMaster().Contient(courante);

  // Totals need the values of all constraints, so they are worked out at most once per candidate,
  // and only when earlier criteria tie or details are requested.
  auto calculerTotal = [this](TCandidatPlaceEval& ACandidat) {
    if (ACandidat.TotalCalcule) return;
    const TypeIntegerParSemaine& v = ValeursParSemaine(ACandidat.Coord, ACandidat.Domaine);
    std::copy(std::begin(v), std::end(v), std::begin(ACandidat.Valeurs));
    ACandidat.Total = 0;
    ParcourirSemaines(ACandidat.Domaine, [&](int32_t w) { ACandidat.Total += v[w - 1]; });
    ACandidat.TotalCalcule = true;
  };
  // The candidate is strictly better than the best so far.
  auto meilleur = [&](TCandidatPlaceEval& A, TCandidatPlaceEval& B) {
    // Criteria in order: no impossible week, more weeks, higher total, higher priority, shorter
    // distance. A full tie returns false, so the place visited first stays.
    if (A.AvecImpossible != B.AvecImpossible) return !A.AvecImpossible;
    if (A.NbSemaines != B.NbSemaines) return A.NbSemaines > B.NbSemaines;
    calculerTotal(A);
    calculerTotal(B);
    if (A.Total != B.Total) return A.Total > B.Total;
    if (A.Priorite != B.Priorite) return A.Priorite > B.Priorite;
    return A.Distance < B.Distance;
  };

  TCandidatPlaceEval best;
  best.Distance = FContexte->GrilleMaster().FNbHoraires;
  best.TotalCalcule = true;  // no week: a total of 0
  // With no week requested, no place is visited: the result is false, off the grid, with an empty
  // domain, and the maps stay untouched.
  if (!ADomaine.EstVide()) {
    TypeParcoursGrille parcours;
    parcours.Init(FContexte->GrilleEval());
    TCandidatPlaceEval candidat;
    while (parcours.MoveNext()) {
      const TypeCoordGrille p = parcours.Courant;
      TypeDomaine impossible;
      TypeCategoriesSymptomes categories;
      TypeDomaine r = MeilleurDomaine(p, ADomaine, false, impossible, categories);
      // A second vote with the residue, only if the first found weeks but fewer than the sessions
      // wanted and the course has a valid current place. It replaces the impossible weeks and
      // categories as well.
      if (AAvecDomaineResidu && !r.EstVide() && couranteValide && r.NombreSemaines() < ANombreSeances)
        r = MeilleurDomaine(p, ADomaine, true, impossible, categories);
      if (ADomaineParCoord && !ADomaineParCoord->FGrille.EstVide()) ADomaineParCoord->SetDomaine(p, r);
      if (ADomaineImpossibleParCoord && !ADomaineImpossibleParCoord->FGrille.EstVide())
        ADomaineImpossibleParCoord->SetDomaine(p, impossible);

      // An empty domain overlaps nothing, so a place without weeks counts as free of impossible
      // ones and ranks above a place with some.
      candidat.AvecImpossible = !r.EstDisjoint(impossible);
      candidat.NbSemaines = r.NombreSemaines();
      const uint32_t place = master.CoordEnPlace(p);
      candidat.Priorite = std::find(APlacesPrioritaires.begin(), APlacesPrioritaires.end(), place) !=
                                  APlacesPrioritaires.end()
                              ? 2
                              : (p == courante ? 1 : 0);
      candidat.Distance = DistanceDemiJournee(p.Horaire, FContexte->DureeEvaluee());
      candidat.Coord = p;
      candidat.Domaine = r;
      // The same object serves for each place, so the total of the previous one has to be
      // invalidated.
      candidat.TotalCalcule = false;
      if (meilleur(candidat, best)) best = candidat;
      if (AValeursDetaillees) {
        calculerTotal(candidat);
        AValeursDetaillees->SetVals(p, candidat.Valeurs);
      }
      if (ACategorieParCoord) {
        TypeCategorieSymptome pire = cCategorieInconnue;
        // Searches down from 255 for the worst category among the accepted weeks: with 0 and 4
        // present it gives 4, and with none it stays cCategorieInconnue.
        for (int32_t c = 255; c >= 0; --c)
          if (categories.Contient(uint8_t(c))) {
            pire = TypeCategorieSymptome(c);
            break;
          }
        ACategorieParCoord->SetVal(p, pire);
      }
    }
  }
  const bool resultat = best.NbSemaines > 0 && !best.AvecImpossible;
  // False does not imply a coordinate off the grid: a best place without weeks keeps its
  // coordinate, with an empty domain. One with impossible weeks is reported off the grid, though
  // its domain is still returned.
  AMeilleureCoord = best.AvecImpossible ? TypeCoordGrille::HorsGrille() : best.Coord;
  AMeilleurDomaine = best.Domaine;
  return resultat;
}

KS_CLASSE_DEFINIE(TEvaluateurDomaine)
KS_CLASSE_DEFINIE(TEvaluation)
KS_CLASSE_DEFINIE(TEvaluateurDomainePossibilite)
KS_CLASSE_DEFINIE(TEvaluateurDomaineMobile)
KS_CLASSE_DEFINIE(TEvaluateurDomaineMeilleurePlace)
KS_CLASSE_DEFINIE(TEvaluationCours)

}  // namespace ks
