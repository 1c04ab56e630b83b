// The change of the weeks of placed courses: what the course service's
// ModifierDomainesTableau costs when it adds weeks to many placed courses in
// one call, against the floor of evaluating the same courses at their
// places.
//
// The data: the evaluation benchmark's base (BaseCoursEvaluation.h: 2,000
// courses over 300 resources, about 8,000 links, a grid of 5 days of 10
// slots), with the rights of a connected user to modify courses. Its
// courses sit at random places, most of them over others; a course that
// meets one placed before it is moved to its best place when every week
// is free there, else taken off (untimed, before the lines), since a
// course is placed again on its old weeks only where nothing is in its
// way. The courses changed: the first 1,000 placed courses that are not on
// every week (each on weeks 1 to 26, 27 to 52 or the even weeks); the base
// holds 514 of them.
//
// Lines:
// - Service_AjouterSemaines: one call of ModifierDomainesTableau on the
//   courses (option 1: each course in its own transaction), adding
//   weeks 21 to 30 at their old places: each course is unplaced, given the
//   weeks, placed again on its old weeks, evaluated at its place and placed
//   on the added weeks the diagnostic leaves free, its relations following,
//   the family compacted;
// - Plancher_EvaluationEnPlace: for each of the same courses, the
//   evaluation the week change asks for (EvaluerPlacesCours over the year,
//   as for a placement by hand, without the search) and the diagnostic of
//   its place.
// Each repetition runs in a transaction of the base rolled back after it
// (untimed, in both lines alike), so that every one starts from the same
// base. Counters: courses, weeks placed per course (gained, on average),
// courses refused. Times are CPU times; the table printed at the end gives
// the medians and the ratio.
#include <benchmark/benchmark.h>

#include "BaseCoursEvaluation.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Cours.h"
#include "placement/Placement.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/pose/PoseCours.h"
#include "services/Services.h"
#include "services/timetable/ServiceCours.h"

namespace {

using namespace ks;

constexpr std::size_t cNombreCours = 1000;

// The weeks the placed courses of the base hold (fathers left out).
int32_t SemainesPlacees(TBaseXiKS& ABase) {
  int32_t semaines = 0;
  TXiCours& table = *ABase.XiCours();
  for (const uint32_t c : table.Numeros()) {
    const TypeCours& k = table.Lire(c);
    if (k.ParenteCours != TypeParenteCours::CoursPere && EtatPlace(k.Etat)) semaines += k.DomaineCours.NombreSemaines();
  }
  return semaines;
}

struct BancSemaines : bench::TBaseCoursEvaluation {
  std::vector<uint32_t> choisis;
  TypeParamModifExistenceCours param;
  int32_t semainesAvant = 0;

  BancSemaines() {
    stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    // The base's courses sit at random places, many of them over others: a
    // course that meets one placed before it moves to its best place when
    // every week is free there, else is taken off, so that every placed
    // course sits where nothing is in its way (a course is placed again on
    // its weeks only there).
    TXiCours& table = *base->XiCours();
    const int32_t nonPlace = base->ParametresTemps()->GetNonPlace();
    const auto libre = [&](uint32_t ACours, int32_t APlace) {
      TypeSymptomes symptomes;
      return (TEvaluationUtilitaire::GetDomaineDeSuperposition(*base, ACours, APlace, 0, symptomes) *
              table.Lire(ACours).DomaineCours)
          .EstVide();
    };
    for (const uint32_t c : coursBase) {
      TypeCours k = table.Lire(c);
      if (!EtatPlace(k.Etat) || libre(c, k.Place)) continue;
      k.Etat = TypeEtatCours::APoser;
      k.Place = nonPlace;
      table.ModifierArticle(c, k);
      std::unique_ptr<TEvaluationCours> evaluation;
      TypeEvaluationCours meilleure;
      EvaluerPlacesCours(*base, c, cDomaineComplet, meilleure, false, cPonderationsCalculateurParDefaut, cDomaineVide,
                         cDomaineVide, false, false, false, true, evaluation, nullptr, nullptr, 0);
      if (!meilleure.PlacePossibleToutesSemaines || !libre(c, meilleure.MeilleurePlace)) continue;
      k.Etat = TypeEtatCours::Pose;
      k.Place = meilleure.MeilleurePlace;
      table.ModifierArticle(c, k);
    }
    for (const uint32_t c : coursBase) {
      const TypeCours k = base->XiCours()->Lire(c);
      if (!EtatPlace(k.Etat) || k.DomaineCours == cDomaineComplet) continue;
      choisis.push_back(c);
      if (choisis.size() == cNombreCours) break;
    }
    semainesAvant = SemainesPlacees(*base);
    param.Clear();
    param.DCAAjouter = test::SemainesDeA(21, 30);
    param.PlaceFutur = base->ParametresTemps()->GetNonPlace();
    param.PeriodeAffichage = cDomaineComplet;
    std::fprintf(stderr, "%zu placed courses chosen\n", choisis.size());
  }
};

std::unique_ptr<BancSemaines>& BancPartage() {
  static std::unique_ptr<BancSemaines> banc;  // freed by main before the engine is finalised
  return banc;
}
BancSemaines& Banc() {
  if (!BancPartage()) BancPartage() = std::make_unique<BancSemaines>();
  return *BancPartage();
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

void Service_AjouterSemaines(benchmark::State& state) {
  BancSemaines& b = Banc();
  TServiceCours& service = *dynamic_cast<TServiceCours*>(b.stand.Local<IServiceCours>().get());
  int32_t refuses = 0, gagnees = 0;
  RepetitionAnnulee(state, *b.base, [&] {
    TCardinalDynArray dest;
    int32_t supprimes = 0;
    const Ptr<IResultat> r = service.ModifierDomainesTableau(b.choisis, b.param, false, 0, dest, supprimes,
                                                             TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    state.PauseTiming();
    gagnees = SemainesPlacees(*b.base) - b.semainesAvant;
    auto* tableau = dynamic_cast<IResultatOperationTableau*>(r.get());
    refuses = tableau ? tableau->NombreErreurs() : 0;
    state.ResumeTiming();
  });
  state.counters["cours"] = double(b.choisis.size());
  state.counters["refuses"] = refuses;
  state.counters["semaines gagnees/cours"] = double(gagnees) / double(b.choisis.size());
}

void Plancher_EvaluationEnPlace(benchmark::State& state) {
  BancSemaines& b = Banc();
  TDiagnosticPlaceCours diagnostic(cDomaineComplet, true);
  diagnostic.FSymptomesSeulement = true;
  RepetitionAnnulee(state, *b.base, [&] {
    for (const uint32_t c : b.choisis) {
      std::unique_ptr<TEvaluationCours> evaluation;
      TypeEvaluationCours resultat;
      EvaluerPlacesCours(*b.base, c, cDomaineComplet, resultat, false, cPonderationsCalculateurParDefaut, cDomaineVide,
                         cDomaineVide, false, false, true, false, evaluation, nullptr, nullptr, 0);
      if (evaluation) evaluation->GetDiagnosticPlace(b.base->XiCours()->Lire(c).Place, diagnostic, false);
      benchmark::DoNotOptimize(diagnostic);
    }
  });
  state.counters["cours"] = double(b.choisis.size());
}

BENCHMARK(Service_AjouterSemaines)->Unit(benchmark::kMillisecond);
BENCHMARK(Plancher_EvaluationEnPlace)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_AjouterSemaines", "Plancher_EvaluationEnPlace",
         "weeks 21 to 30 added to the placed courses in one call / their evaluation at their places (goal 2)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserPlacement();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
