// The automatic closing of grading periods (CloturerPeriodesEcoulees, as the
// body of one remote call) over 10,000 class-period rows: 2,500 classes with
// four periods each, two of them ended before today, so that 5,000 rows
// close at each run. The floor: one scan of the same rows in one transaction
// of the base, reading each row and writing the same 5,000. Each iteration
// starts with every row open (reopened untimed).
// Goal: the closing within 5 times the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cClasses = 2500;
constexpr int cRangeesFermees = cClasses * 2;

struct TBancCloture {
  test::TStandServicesKS Stand;
  TBancCloture() {
    TBaseXiKS& b = *Stand.Base;
    const double aujourdhui = double(Today());
    const double fins[] = {aujourdhui - 60, aujourdhui - 1, aujourdhui + 60, aujourdhui + 120};
    std::vector<uint32_t> periodes;
    int i = 0;
    for (const double fin : fins)
      periodes.push_back(test::TBaseKSTest::CreerDepuisDefauts(b.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
        p.Libelle = QStringLiteral("P%1").arg(++i);
        p.DateDebut = fin - 50;
        p.DateFin = fin;
      }));
    for (int c = 0; c < cClasses; ++c) {
      TypeRessource r;
      b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
      r.Nom = QStringLiteral("Classe %1").arg(c);
      const uint32_t classe = b.XiRessource()->CreerArticle(r);
      for (const uint32_t q : periodes)
        test::TBaseKSTest::CreerDepuisDefauts(b.XiRelationRessourcePeriodeNotation(),
                                              [&](TypeRelationRessourcePeriodeNotation& l) {
                                                l.NumeroRessource = classe;
                                                l.NumeroPeriodeNotation = q;
                                              });
    }
  }
  // Every row open again, its closing armed.
  void Rouvrir() {
    TXiRelationRessourcePeriodeNotation& t = *Stand.Base->XiRelationRessourcePeriodeNotation();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*Stand.Base, transaction);
    for (const uint32_t n : t.GetNumerosArticles()) {
      TypeRelationRessourcePeriodeNotation r = t.Lire(n);
      if (!bool(r.EstCloture)) continue;
      r.EstCloture = false;
      t.ModifierArticle(n, r);
    }
    transaction.Commit();
  }
  int Closes() {
    TXiRelationRessourcePeriodeNotation& t = *Stand.Base->XiRelationRessourcePeriodeNotation();
    int n = 0;
    for (const uint32_t x : t.GetNumerosArticles()) n += bool(t.Lire(x).EstCloture) ? 1 : 0;
    return n;
  }
};

std::unique_ptr<TBancCloture>& BancPartage() { return ks::bench::BancPartage<TBancCloture>(); }  // freed by main
TBancCloture& Banc() { return ks::bench::Banc<TBancCloture>(); }

// The floor: each row read once, the elapsed ones written closed, one transaction.
void Plancher_ParcoursDesRangees(benchmark::State& AEtat) {
  TBancCloture& b = Banc();
  TXiRelationRessourcePeriodeNotation& t = *b.Stand.Base->XiRelationRessourcePeriodeNotation();
  TXiPeriodeNotation& periodes = *b.Stand.Base->XiPeriodeNotation();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Rouvrir();
    AEtat.ResumeTiming();
    const double aujourdhui = std::floor(double(Today()));
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*b.Stand.Base, transaction);
    for (const uint32_t n : t.GetNumerosArticles()) {
      TypeRelationRessourcePeriodeNotation r = t.Lire(n);
      const double fin = double(r.DateFin) != 0 ? double(r.DateFin) : double(periodes.DateFin(r.NumeroPeriodeNotation));
      if (fin == 0 || bool(r.EstCloture) || !bool(r.EstClotureAuto) || !(std::floor(fin) < aujourdhui)) continue;
      r.EstCloture = true;
      t.ModifierArticle(n, r);
    }
    transaction.Commit();
    AEtat.PauseTiming();
    if (b.Closes() != cRangeesFermees) AEtat.SkipWithError("rows left open");
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cClasses * 4);
}
BENCHMARK(Plancher_ParcoursDesRangees);  // in ns, the unit of the ratio table

// The service, as a remote call's body (the daily task calls it the same way, without a right).
void Service_CloturerPeriodesEcoulees(benchmark::State& AEtat) {
  TBancCloture& b = Banc();
  Ptr<IServicePeriodeNotation> service = b.Stand.Local<IServicePeriodeNotation>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Rouvrir();
    AEtat.ResumeTiming();
    b.Stand.AppelDistant([&] { service->CloturerPeriodesEcoulees(); });
    AEtat.PauseTiming();
    if (b.Closes() != cRangeesFermees) AEtat.SkipWithError("rows left open");
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cClasses * 4);
}
BENCHMARK(Service_CloturerPeriodesEcoulees);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_CloturerPeriodesEcoulees", "Plancher_ParcoursDesRangees",
         "closing of 10,000 class-period rows (service / one scan), goal 5x"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
