// Whether two resources' timetables clash (CompatibiliteEmploisDuTempsRessources),
// against its floor: the same answer from the courses already in arrays,
// one merge of the course-week masks of the second resource per place, then
// one meet of the first's per place it occupies.
//
// The base: two TD groups of two classes, 200 placed courses each, of two
// places, spread over the week's places (several courses per place); the
// first TD's courses on weeks 1 to 26, the second's on weeks 27 to 52, so
// that every place is compared and nothing clashes (the whole work is done).
//
// Lines:
// - Service_Compatibilite: the query over the base (its links, courses, and
//   the per-place masks it builds).
// - Plancher_Compatibilite: the floor over prepared arrays.
// Times are CPU times; the table printed at the end gives the medians and
// the ratio (goal: within 5x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "placement/Placement.h"
#include "placement/testing/BasePlacementTest.h"
#include "services/timetable/CompatibiliteRessources.h"

namespace {

using namespace ks;

constexpr int cNombreCours = 200;

struct TCoursBancCompatibilite {
  int32_t Place;
  int32_t Duree;
  TypeDomaine Semaines;
};

struct BaseCompatibilite {
  test::TBasePlacementTest base;
  uint32_t td1 = 0, td2 = 0;
  int32_t nonPlace = 0;
  std::vector<TCoursBancCompatibilite> cours1, cours2;
  BaseCompatibilite() {
    td1 = base.TD(base.Classe(QStringLiteral("C1")), QStringLiteral("TD1"));
    td2 = base.TD(base.Classe(QStringLiteral("C2")), QStringLiteral("TD2"));
    nonPlace = base.Base->ParametresTemps()->GetNonPlace();
    const TypeDomaine semaines1 = test::SemainesDeA(1, 26), semaines2 = test::SemainesDeA(27, 52);
    for (int i = 0; i < cNombreCours; ++i) {
      const int32_t place = (i * 7) % (nonPlace - 2);
      const uint32_t c1 = base.CoursDe(TypeEtatCours::Pose, place, 2, semaines1);
      base.Lier(c1, td1, cDomaineComplet);
      cours1.push_back({place, 2, semaines1});
      const uint32_t c2 = base.CoursDe(TypeEtatCours::Pose, (place + 3) % (nonPlace - 2), 2, semaines2);
      base.Lier(c2, td2, cDomaineComplet);
      cours2.push_back({(place + 3) % (nonPlace - 2), 2, semaines2});
    }
  }
};

std::unique_ptr<BaseCompatibilite>& BasePartagee() {
  static std::unique_ptr<BaseCompatibilite> base;  // freed by main before the engine is finalised
  return base;
}
BaseCompatibilite& BaseBanc() {
  if (!BasePartagee()) BasePartagee() = std::make_unique<BaseCompatibilite>();
  return *BasePartagee();
}

void Service_Compatibilite(benchmark::State& state) {
  BaseCompatibilite& b = BaseBanc();
  bool compatibles = false;
  for (auto _ : state) {
    compatibles = CompatibiliteEmploisDuTempsRessources(*b.base.Base, b.td1, b.td2, 0, 0, false);
    benchmark::DoNotOptimize(compatibles);
  }
  if (!compatibles) state.SkipWithError("the timetables clash");
  state.SetItemsProcessed(int64_t(state.iterations()) * 2 * cNombreCours);
}

void Plancher_Compatibilite(benchmark::State& state) {
  BaseCompatibilite& b = BaseBanc();
  bool compatibles = false;
  for (auto _ : state) {
    std::vector<TypeDomaine> occupees(static_cast<std::size_t>(b.nonPlace));
    for (const TCoursBancCompatibilite& c : b.cours2)
      for (int32_t p = c.Place; p < c.Place + c.Duree; ++p) occupees[std::size_t(p)].AjouterDomaine(c.Semaines);
    compatibles = true;
    for (const TCoursBancCompatibilite& c : b.cours1)
      for (int32_t p = c.Place; p < c.Place + c.Duree; ++p)
        if (!occupees[std::size_t(p)].EstDisjoint(c.Semaines)) compatibles = false;
    benchmark::DoNotOptimize(compatibles);
  }
  if (!compatibles) state.SkipWithError("the timetables clash");
  state.SetItemsProcessed(int64_t(state.iterations()) * 2 * cNombreCours);
}

BENCHMARK(Service_Compatibilite);
BENCHMARK(Plancher_Compatibilite);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_Compatibilite", "Plancher_Compatibilite", "two TDs of 200 courses (query / floor)"},
    });
  }
  BasePartagee().reset();
  ks::FinaliserPlacement();
  benchmark::Shutdown();
  return 0;
}
