// The evaluation of a course: what the search for its best start place
// costs, against the floor of reading what overlaps each place.
//
// The data: the engine's test base; a course of duration 2 over the 52
// weeks, linked to 6 teachers (6 evaluated resources), evaluated over a
// master grid of 6 days x 24 slots; 300 placed cousins per teacher (1,800
// cousinages), each at a random place for 1 or 2 slots in a random half of
// the weeks (fixed seed); one overlap constraint per teacher.
//
// Lines:
// - Evaluation_MeilleurePlaceCours: the search over the 138 start places
//   for 52 weekly lessons: at each place the vote on its weeks, with the
//   diagnostic of the 6 constraints;
// - Plancher_Chevauchements: for each start place, the union of the weeks
//   of the cousins that overlap it, read from a plain per-place array, and
//   the place with the most free weeks.
// - Evaluation_SansContraintesJournee / Evaluation_AvecContraintesJournee:
//   the same search for a course of 3 teachers and 3 classes (a subject,
//   a site, respecting breaks) with 300 placed cousins each, 1,800 courses
//   of the base (half on another site, half of an incompatible subject),
//   with the constraints of the course evaluator's list: without, the
//   parameters and maxima switch the day's kinds off (overlaps only);
//   with, every hourly, subject, site, lunch, break, spacing and worked-day
//   kind applies.
// - Evaluation_TableComplete: the whole evaluation of a course as a user
//   moving it waits for it: on a base of 2,000 courses over 300 resources
//   (100 teachers, 40 classes of 2 TD groups, 80 rooms; about 8,000
//   course-resource links; a grid of 5 days of 10 slots; the teachers'
//   and some rooms' unavailabilities; every third teacher with a maximum
//   of days a year), the complete course evaluator with place values makes
//   the evaluation of a course of 4 resources (a teacher, a class, one of
//   its TD groups, a room; 40 to 120 cousin courses each), then every start
//   place gets its diagnostic, the category of each of the 52 weeks and
//   its values week by week;
// - Evaluation_PlacementManuel: what the manual placement screen asks of
//   the same course on the same base (EvaluerPlacesCours by hand, with the
//   search for the best place): the evaluator and the evaluation made, the
//   vote on the weeks of every start place, then every place of the week
//   gets its refused weeks, causes and values (TValPlaces) and the
//   diagnostics of the course and of each of its resources (TDiagnostics);
// - Service_ModifierPlace: the course service's ModifierPlace of the same
//   course to its best place on its best weeks (found once before), with
//   the rights of a connected user; against Plancher_EvaluationPourPlacement,
//   the evaluation of that course alone as ModifierPlace asks for it;
// - Plancher_ParcoursLiens: one linear scan of the base's course-resource
//   links reading each link's course, weeks and resource;
// - Pair_EvaluationNaive: the naive evaluation (placement/testing), which
//   for each place and week walks the links of every resource concerned
//   and tests each rule directly; the bench checks once that it gives the
//   same categories as the engine for every place and week.
// Counters: MeilleurDomaine calls per start place (the bound is one or
// two), week categorisations per start place (at most 52), heap
// allocations (operator new) per search or evaluation. Times are CPU
// times; the table printed at the end gives the medians and the ratios.
#include <benchmark/benchmark.h>

#include "BaseCoursEvaluation.h"
#include "CompteurAllocations.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "placement/Placement.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/testing/BaseKSTest.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/catalogue/ContraintesIndispos.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluateurs/Evaluateurs.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/diagnostics/DiagnosticsPlaces.h"
#include "placement/pose/EvaluationPlacement.h"
#include "model/calendrier/Calendrier.h"
#include "model/requetes/ParcoursCle.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/EvaluationNaive.h"
#include "database/base/BaseXi.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace {

using namespace ks;

constexpr int32_t cJours = 6;
constexpr int32_t cHoraires = 24;
constexpr int32_t cDuree = 2;
constexpr int32_t cRessources = 6;
constexpr int32_t cCousinsParRessource = 300;

struct BaseEvaluationBanc {
  test::TBasePlacementTest base;
  std::unique_ptr<TEvaluationCours> evaluation;
  // The floor's data: per start place, the weeks of each cousin overlapping it.
  std::vector<std::vector<uint64_t>> parPlace;
  int32_t nbPlaces = 0;

  BaseEvaluationBanc() {
    const uint32_t cours = base.CoursDe(TypeEtatCours::APoser, 0, cDuree, cDomaineComplet);
    std::vector<uint32_t> profs;
    for (int32_t r = 0; r < cRessources; ++r) {
      profs.push_back(base.Professeur(QStringLiteral("Professeur %1").arg(r)));
      base.Lier(cours, profs.back(), cDomaineComplet);
    }
    auto master = std::make_unique<TContexteMasterKS>(*base, cJours, cHoraires, cDomaineComplet);
    auto contexte = std::make_unique<TContexteEvalCours>(std::move(master), cours, cDuree);
    TContexteEvalCours& c = *contexte;
    evaluation = std::make_unique<TEvaluationCours>(std::move(contexte), false);
    const TypeGrille grille = c.GrilleEval();
    nbPlaces = grille.NbCases();
    parPlace.resize(std::size_t(nbPlaces));

    std::mt19937_64 alea(20261216);
    TypeCours modele = base->XiCours()->Lire(cours);
    modele.Etat = TypeEtatCours::Pose;
    std::vector<std::unique_ptr<TContrainte>> contraintes;
    for (int32_t r = 0; r < cRessources; ++r) {
      TRessourceEvalueeKS& ressource = *c.RessourceEvalueeKS(std::size_t(r));
      contraintes.push_back(std::make_unique<TContrainteSuperpositionCours>(c, &ressource));
      for (int32_t i = 0; i < cCousinsParRessource; ++i) {
        TypeCours cousin = modele;
        const int32_t jour = int32_t(alea() % cJours);
        cousin.Duree = int32_t(1 + alea() % 2);
        const int32_t horaire = int32_t(alea() % uint64_t(cHoraires - cousin.Duree + 1));
        cousin.Place = jour * cHoraires + horaire;
        const TypeDomaine semaines = TypeDomaine::DepuisValeur(alea()) * cDomaineComplet;
        if (!c.CreerCousinage(ressource, *c.GetRessourceKS(profs[std::size_t(r)]), 0,
                              uint32_t(100000 + r * cCousinsParRessource + i), semaines, {}, cousin,
                              TypeDependanceCousinage::cFixe))
          continue;
        TypeParcoursGrille p;
        p.Init(grille.PlageTouchee({jour, horaire}, cousin.Duree, cDuree));
        while (p.MoveNext()) {
          int32_t indice = 0;
          if (grille.Lineariser_(p.Courant, indice)) parPlace[std::size_t(indice)].push_back(semaines.Valeur());
        }
      }
    }
    for (std::unique_ptr<TContrainte>& contrainte : contraintes)
      if (contrainte->Appliquer()) evaluation->AjouterContrainte(std::move(contrainte));
    evaluation->Finaliser();
  }
};

std::unique_ptr<BaseEvaluationBanc>& BasePartagee() {
  static std::unique_ptr<BaseEvaluationBanc> base;  // freed by main before the engine is finalised
  return base;
}
BaseEvaluationBanc& BaseBanc() {
  if (!BasePartagee()) BasePartagee() = std::make_unique<BaseEvaluationBanc>();
  return *BasePartagee();
}

void Evaluation_MeilleurePlaceCours(benchmark::State& state) {
  BaseEvaluationBanc& b = BaseBanc();
  TypeCoordGrille coord;
  TypeDomaine domaine;
  // The voters and the diagnostic grown once.
  b.evaluation->MeilleurePlaceCours(cDomaineComplet, 52, false, {}, coord, domaine);
  auto* possibilite = dynamic_cast<TEvaluateurDomainePossibilite*>(b.evaluation->EvaluateursDomaines()[0]);
  const int64_t categorisations0 = possibilite ? possibilite->NombreCategorisations() : 0;
  const int64_t appels0 = b.evaluation->NombreMeilleurDomaine();
  int64_t allocations = 0, recherches = 0;
  for (auto _ : state) {
    allocations -= bench::NombreAllocations();
    benchmark::DoNotOptimize(b.evaluation->MeilleurePlaceCours(cDomaineComplet, 52, false, {}, coord, domaine));
    allocations += bench::NombreAllocations();
    ++recherches;
  }
  const double places = double(recherches) * b.nbPlaces;
  state.counters["MeilleurDomaine/place"] = double(b.evaluation->NombreMeilleurDomaine() - appels0) / places;
  if (possibilite)
    state.counters["categorisations/place"] = double(possibilite->NombreCategorisations() - categorisations0) / places;
  state.counters["allocations/recherche"] = double(allocations) / double(recherches);
}

void Plancher_Chevauchements(benchmark::State& state) {
  BaseEvaluationBanc& b = BaseBanc();
  for (auto _ : state) {
    int32_t meilleure = -1, meilleurLibres = -1;
    for (std::size_t p = 0; p < b.parPlace.size(); ++p) {
      uint64_t occupees = 0;
      for (uint64_t semaines : b.parPlace[p]) occupees |= semaines;
      const int32_t libres = 52 - std::popcount(occupees & TypeDomaine::cMasque);
      if (libres > meilleurLibres) {
        meilleurLibres = libres;
        meilleure = int32_t(p);
      }
    }
    benchmark::DoNotOptimize(meilleure);
  }
}


// The course of 3 teachers and 3 classes and its evaluation over the
// complete list of generators, the day's kinds active or not.
struct BaseJourneeBanc {
  test::TBasePlacementTest base;
  std::unique_ptr<TEvaluationCours> evaluation;
  int32_t nbPlaces = 0;
  int32_t nbContraintes = 0;

  explicit BaseJourneeBanc(bool AActives) {
    const auto matiere = test::TBaseRequetesTest::CreerDepuisDefauts(base->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = QStringLiteral("Matiere du banc");
      m.MaxHeuresJour = AActives ? 8 : 0;
      m.MaxHeuresHebdo = AActives ? 30 : 0;
    });
    const auto incompatible = test::TBaseRequetesTest::CreerDepuisDefauts(
        base->XiMatiere(), [&](TypeMatiere& m) { m.Libelle = QStringLiteral("Incompatible du banc"); });
    if (AActives)
      test::TBaseRequetesTest::CreerDepuisDefauts(base->XiRelationMatieres(), [&](TypeRelationMatieres& r) {
        r.NumeroMatiere1 = matiere;
        r.NumeroMatiere2 = incompatible;
      });
    const uint32_t site = base.Site(QStringLiteral("Nord"));
    const uint32_t autreSite = base.Site(QStringLiteral("Sud"));
    base.Trajet(site, autreSite, 30);
    base.Trajet(autreSite, site, -2);
    test::TParametresSiteKSTest& sites = *base.ParametresSite();
    sites.GenreActivation = AActives ? TypeGenreActivation::SurPauses : TypeGenreActivation::Aucune;
    sites.ActivationPause = {true, false, false};
    sites.PositionPause = {8, 0, 0};
    sites.MaxChangements = {2, 2};
    test::TParametresDemiPensionKSTest& dp = *base.ParametresDemiPension();
    dp.Activation = AActives;
    dp.Debut = 10;
    dp.Fin = 14;
    dp.Duree = 2;
    dp.GenresRessources.Inclure(TypeGenreRessourceEx::ProfesseurEx);
    dp.GenresRessources.Inclure(TypeGenreRessourceEx::ClasseEx);
    dp.EspacementMinimumProfesseur = AActives ? 1 : 0;
    dp.EspacementMinimumClasse = AActives ? 1 : 0;
    dp.PauseActive = {AActives, false, false, false};
    dp.PausePlace = {8, 0, 0, 0};

    const uint32_t cours = base.CoursDe(TypeEtatCours::APoser, 0, cDuree, cDomaineComplet);
    TypeCours rangee = base->XiCours()->Lire(cours);
    rangee.NumeroMatiere = matiere;
    rangee.NumeroSite = site;
    rangee.RespecterPauses = AActives;
    base->XiCours()->ModifierArticle(cours, rangee);
    std::vector<uint32_t> ressources;
    for (int32_t r = 0; r < cRessources; ++r) {
      const bool prof = r < cRessources / 2;
      ressources.push_back(base.Ressource(prof ? TypeGenreRessource::Professeur : TypeGenreRessource::Classe,
                                          QStringLiteral("Ressource %1").arg(r), [&](TypeRessource& x) {
                                            if (!AActives) return;
                                            x.MaxHeuresJour = prof ? 10 : 12;
                                            x.MaxHeuresHebdo = prof ? 40 : 60;
                                            if (prof) x.JoursParSemaineMaximum = 5;
                                            if (prof) x.DemiJoursParSemaineMaximum = 9;
                                          }));
      base.Lier(cours, ressources.back(), cDomaineComplet);
    }
    auto master = std::make_unique<TContexteMasterKS>(*base, cJours, cHoraires, cDomaineComplet);
    auto contexte = std::make_unique<TContexteEvalCours>(std::move(master), cours, cDuree);
    TContexteEvalCours& c = *contexte;
    evaluation = std::make_unique<TEvaluationCours>(std::move(contexte), false);
    nbPlaces = c.GrilleEval().NbCases();
    TypeListeContraintes contraintes = GenererContraintes(GenerateursCours(), c);

    std::mt19937_64 alea(20261217);
    for (int32_t r = 0; r < cRessources; ++r) {
      TRessourceEvalueeKS& ressource = *c.RessourceEvalueeKS(std::size_t(r));
      for (int32_t i = 0; i < cCousinsParRessource; ++i) {
        const int32_t jour = int32_t(alea() % cJours);
        const int32_t duree = int32_t(1 + alea() % 2);
        const int32_t horaire = int32_t(alea() % uint64_t(cHoraires - duree + 1));
        const TypeDomaine semaines = TypeDomaine::DepuisValeur(alea()) * cDomaineComplet;
        const uint32_t cousin = base.CoursDe(TypeEtatCours::Pose, jour * cHoraires + horaire, duree, semaines);
        TypeCours cousinRangee = base->XiCours()->Lire(cousin);
        cousinRangee.NumeroMatiere = i % 2 ? matiere : incompatible;
        cousinRangee.NumeroSite = i % 4 < 2 ? site : autreSite;
        base->XiCours()->ModifierArticle(cousin, cousinRangee);
        c.CreerCousinage(ressource, *c.GetRessourceKS(ressources[std::size_t(r)]), 0, cousin, semaines, {},
                         cousinRangee, TypeDependanceCousinage::cFixe);
      }
    }
    for (std::unique_ptr<TContrainte>& contrainte : contraintes)
      if (contrainte->Appliquer()) {
        evaluation->AjouterContrainte(std::move(contrainte));
        ++nbContraintes;
      }
    evaluation->Finaliser();
  }
};

std::unique_ptr<BaseJourneeBanc>& BaseJourneePartagee(bool AActives) {
  static std::unique_ptr<BaseJourneeBanc> bases[2];  // freed by main before the engine is finalised
  return bases[AActives ? 1 : 0];
}

void RechercheJournee(benchmark::State& state, bool AActives) {
  if (!BaseJourneePartagee(AActives)) BaseJourneePartagee(AActives) = std::make_unique<BaseJourneeBanc>(AActives);
  BaseJourneeBanc& b = *BaseJourneePartagee(AActives);
  TypeCoordGrille coord;
  TypeDomaine domaine;
  b.evaluation->MeilleurePlaceCours(cDomaineComplet, 52, false, {}, coord, domaine);
  int64_t allocations = 0, recherches = 0;
  for (auto _ : state) {
    allocations -= bench::NombreAllocations();
    benchmark::DoNotOptimize(b.evaluation->MeilleurePlaceCours(cDomaineComplet, 52, false, {}, coord, domaine));
    allocations += bench::NombreAllocations();
    ++recherches;
  }
  state.counters["contraintes"] = b.nbContraintes;
  state.counters["allocations/recherche"] = double(allocations) / double(recherches);
}

void Evaluation_SansContraintesJournee(benchmark::State& state) { RechercheJournee(state, false); }
void Evaluation_AvecContraintesJournee(benchmark::State& state) { RechercheJournee(state, true); }

// The base of 2,000 courses and the course evaluated over its whole table.
struct BaseTableBanc : bench::TBaseCoursEvaluation {
  std::unique_ptr<TEvaluateurCours> evaluateur;
  std::unique_ptr<TDiagnosticPlaceCours> diag;
  std::vector<uint8_t> categories;
  std::vector<int32_t> valeurs;
  int32_t nbPlaces = 0;
  bool naiveIdentique = false;

  BaseTableBanc() {
    evaluateur = TEvaluateurCours::CreateComplet(*base, {}, OptionsContrainte(true, false, false));
    diag = std::make_unique<TDiagnosticPlaceCours>(cDomaineComplet, false);
    Evaluer();
    const test::TypeCategoriesNaives naives =
        test::EvaluationNaive(*base, cours, cDomaineComplet, cJoursTable, cHorairesTable);
    naiveIdentique = naives.size() == std::size_t(nbPlaces);
    for (std::size_t p = 0; naiveIdentique && p < naives.size(); ++p)
      for (std::size_t w = 0; w < 52; ++w)
        if (naives[p][w] != categories[p * 52 + w]) {
          std::fprintf(stderr, "place %zu semaine %zu : moteur %d, naive %d\n", p, w + 1, categories[p * 52 + w],
                       naives[p][w]);
          naiveIdentique = false;
          break;
        }
  }

  // The evaluation and the whole table of places x weeks.
  void Evaluer() {
    const std::unique_ptr<TEvaluationCours> evaluation = evaluateur->CreerEvaluation(
        cours, std::make_unique<TContexteMasterKS>(*base, cJoursTable, cHorairesTable, cDomaineComplet), 0);
    const TypeGrille grille = evaluation->Contexte().GrilleEval();
    nbPlaces = grille.NbCases();
    categories.resize(std::size_t(nbPlaces) * 52);
    valeurs.resize(std::size_t(nbPlaces) * 52);
    TypeParcoursGrille parcours;
    parcours.Init(grille);
    std::size_t p = 0;
    while (parcours.MoveNext()) {
      evaluation->GetDiagnosticPlace(parcours.Courant, *diag, false);
      for (int32_t w = 1; w <= 52; ++w) categories[p * 52 + std::size_t(w - 1)] = diag->CategoriserSymptomesSemaine(w);
      const TypeIntegerParSemaine& v = evaluation->ValeursParSemaine(parcours.Courant, cDomaineComplet);
      std::copy(v, v + 52, valeurs.begin() + std::ptrdiff_t(p * 52));
      ++p;
    }
  }
};

std::unique_ptr<BaseTableBanc>& BaseTablePartagee() {
  static std::unique_ptr<BaseTableBanc> base;  // freed by main before the engine is finalised
  return base;
}
BaseTableBanc& BaseTable() {
  if (!BaseTablePartagee()) BaseTablePartagee() = std::make_unique<BaseTableBanc>();
  return *BaseTablePartagee();
}

void Evaluation_TableComplete(benchmark::State& state) {
  BaseTableBanc& b = BaseTable();
  if (!b.naiveIdentique) state.SkipWithError("the naive evaluation gives other categories");
  b.Evaluer();
  int64_t allocations = 0, evaluations = 0;
  for (auto _ : state) {
    allocations -= bench::NombreAllocations();
    b.Evaluer();
    allocations += bench::NombreAllocations();
    ++evaluations;
  }
  state.counters["places"] = b.nbPlaces;
  state.counters["liens"] = double(b.liens.size());
  state.counters["allocations/evaluation"] = double(allocations) / double(evaluations);
}

void Evaluation_PlacementManuel(benchmark::State& state) {
  BaseTableBanc& b = BaseTable();
  if (!b.naiveIdentique) state.SkipWithError("the naive evaluation gives other categories");
  const int32_t placesSemaine = b.base->ParametresTemps()->GetNbPlacesSemaine();
  TDiagnostics diagnostics(*b.base, uint32_t(placesSemaine));
  TValPlaces valeurs(placesSemaine);
  std::unique_ptr<TEvaluationCours> evaluation;
  TypeEvaluationCours resultat;
  auto evaluer = [&] {
    EvaluerPlacesCours(*b.base, b.cours, cDomaineComplet, resultat, false, cPonderationsCalculateurParDefaut,
                       cDomaineVide, cDomaineVide, false, false, true, true, evaluation, &diagnostics, &valeurs, 0);
    evaluation.reset();
  };
  // The tables' storage grown once.
  evaluer();
  int64_t allocations = 0, evaluations = 0;
  for (auto _ : state) {
    allocations -= bench::NombreAllocations();
    evaluer();
    allocations += bench::NombreAllocations();
    ++evaluations;
  }
  int32_t possibles = 0;
  for (int32_t p = 0; p < placesSemaine; ++p)
    if (const TypeValPlace* v = valeurs.Place(p); v && v->PlacePossible) ++possibles;
  state.counters["places"] = placesSemaine;
  state.counters["places possibles"] = possibles;
  state.counters["diagnostics ressources"] = double(diagnostics.TableDiagnosticsRessources().size());
  state.counters["allocations/evaluation"] = double(allocations) / double(evaluations);
}

// The course placed by hand at its best place: the same place evaluation
// ModifierPlace makes first (the floor), then ModifierPlace itself (that
// evaluation, the diagnostic of the place, the posing with the weeks left
// split off into another course). Each repetition runs in a transaction of
// the base rolled back after it (untimed, in both lines alike), so that
// every one starts from the course not placed.
struct PlacementManuelBanc {
  int32_t place = 0;
  TypeDomaine semaines;
};
PlacementManuelBanc& PlacementBanc() {
  static PlacementManuelBanc banc = [] {
    BaseTableBanc& b = BaseTable();
    b.stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    std::unique_ptr<TEvaluationCours> evaluation;
    TypeEvaluationCours resultat;
    EvaluerPlacesCours(*b.base, b.coursPlace, cDomaineComplet, resultat, false, cPonderationsCalculateurParDefaut,
                       cDomaineVide, cDomaineVide, false, false, true, true, evaluation, nullptr, nullptr, 0);
    std::fprintf(stderr, "best place %d on %d weeks (%s)\n", resultat.MeilleurePlace,
                 resultat.MeilleurDomaine.NombreSemaines(), resultat.MeilleurePlacePossible ? "possible" : "none");
    return PlacementManuelBanc{resultat.MeilleurePlace, resultat.MeilleurDomaine};
  }();
  return banc;
}

template <class F>
void RepetitionAnnulee(benchmark::State& state, TBaseXiKS& ABase, F&& ACorps) {
  for (auto _ : state) {
    state.PauseTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(ABase, transaction);
    state.ResumeTiming();
    ACorps();
    state.PauseTiming();
    transaction.Rollback();
    state.ResumeTiming();
  }
}

void Plancher_EvaluationPourPlacement(benchmark::State& state) {
  BaseTableBanc& b = BaseTable();
  PlacementBanc();
  RepetitionAnnulee(state, *b.base, [&] {
    std::unique_ptr<TEvaluationCours> evaluation;
    TypeEvaluationCours resultat;
    EvaluerPlacesCours(*b.base, b.coursPlace, cDomaineComplet, resultat, false, cPonderationsCalculateurParDefaut,
                       cDomaineVide, cDomaineVide, false, false, true, false, evaluation, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(resultat.MeilleurePlace);
  });
}

void Service_ModifierPlace(benchmark::State& state) {
  BaseTableBanc& b = BaseTable();
  const PlacementManuelBanc& p = PlacementBanc();
  TServiceCours& service = *dynamic_cast<TServiceCours*>(b.stand.Local<IServiceCours>().get());
  bool pose = true;
  RepetitionAnnulee(state, *b.base, [&] {
    uint32_t dest = 0, hors = 0;
    service.ModifierPlace(b.coursPlace, dest, hors, p.place, TypeEtatCours::Pose, p.semaines, false, false, false, false,
                          cDomaineComplet, cDomaineVide, false);
    pose = pose && dest != 0 && b.base->XiCours()->Lire(dest).Place == p.place;
  });
  if (!pose) state.SkipWithError("the course was not placed at its best place");
  state.counters["semaines"] = p.semaines.NombreSemaines();
}

void Plancher_ParcoursLiens(benchmark::State& state) {
  BaseTableBanc& b = BaseTable();
  TXiRelationCours& liens = *b.base->XiRelationCours();
  TXiCours& cours = *b.base->XiCours();
  for (auto _ : state) {
    uint64_t somme = 0;
    for (uint32_t n : b.liens) {
      const TypeRelationCours* lien = RangeeOuNil(liens, n);
      if (!lien) continue;
      const TypeCours* c = RangeeOuNil(cours, lien->NumeroCours);
      somme += (lien->DomaineRelation.Valeur() ^ lien->NumeroRessource) + uint64_t(c ? c->Place : 0);
    }
    benchmark::DoNotOptimize(somme);
  }
}

void Pair_EvaluationNaive(benchmark::State& state) {
  BaseTableBanc& b = BaseTable();
  for (auto _ : state)
    benchmark::DoNotOptimize(test::EvaluationNaive(*b.base, b.cours, cDomaineComplet, BaseTableBanc::cJoursTable,
                                                   BaseTableBanc::cHorairesTable));
}

BENCHMARK(Evaluation_MeilleurePlaceCours);
BENCHMARK(Evaluation_SansContraintesJournee);
BENCHMARK(Evaluation_AvecContraintesJournee);
BENCHMARK(Plancher_Chevauchements);
BENCHMARK(Evaluation_TableComplete);
BENCHMARK(Evaluation_PlacementManuel);
BENCHMARK(Plancher_ParcoursLiens);
BENCHMARK(Pair_EvaluationNaive);
BENCHMARK(Plancher_EvaluationPourPlacement);
BENCHMARK(Service_ModifierPlace);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Evaluation_MeilleurePlaceCours", "Plancher_Chevauchements",
         "best place, 138 start places x 1,800 cousinages: search / union of overlapping weeks"},
        {"Evaluation_AvecContraintesJournee", "Evaluation_SansContraintesJournee",
         "best place, 3 teachers + 3 classes x 300 cousins: every day kind / overlaps only (goal 1.5)"},
        {"Evaluation_TableComplete", "Plancher_ParcoursLiens",
         "whole evaluation, 2,000 courses / 8,000 links: evaluation / one scan of the links (goal 20)"},
        {"Evaluation_TableComplete", "Pair_EvaluationNaive",
         "whole evaluation: engine / naive evaluation (same categories)"},
        {"Evaluation_PlacementManuel", "Evaluation_TableComplete",
         "manual placement screen (best place, values, diagnostics) / whole evaluation (goal 1.3)"},
        {"Service_ModifierPlace", "Plancher_EvaluationPourPlacement",
         "ModifierPlace to the best place / the evaluation of the course alone (goal 1.3)"},
    });
  }
  BasePartagee().reset();
  BaseJourneePartagee(false).reset();
  BaseJourneePartagee(true).reset();
  BaseTablePartagee().reset();
  ks::FinaliserPlacement();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
