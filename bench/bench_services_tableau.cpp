// A bulk deletion of 10,000 titles under OOT_ContinuerSiErreur through the
// business services' runner (the titles' service: the rights checked once
// and per element, each element's deletion in its own nested transaction,
// the bulk result kept), as the body of one remote call (the connected
// user's rights read once, in a transaction of the base), beside the floor:
// the same deletions made directly on the table in one transaction. The
// rows are made again, untimed, before each iteration.
// Goal: the runner within 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "services/Services.h"
#include "services/people/ServicesReferencePersonnes.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cTitres = 10000;

std::vector<uint32_t> CreerTitres(TXiCivilite& ATable) {
  std::vector<uint32_t> numeros;
  numeros.reserve(cTitres);
  for (int i = 0; i < cTitres; ++i) {
    TypeCivilite r{0, QStringLiteral("Titre %1").arg(i)};
    numeros.push_back(ATable.CreerArticle(r));
  }
  return numeros;
}

test::TStandServicesKS& Stand() {
  static test::TStandServicesKS stand;
  return stand;
}

// The floor: the deletions, one transaction of the base.
void Plancher_SuppressionDirecte(benchmark::State& AEtat) {
  test::TStandServicesKS& stand = Stand();
  TXiCivilite& table = *stand.Base->XiCivilite();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const std::vector<uint32_t> numeros = CreerTitres(table);
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*stand.Base, transaction);
    for (uint32_t n : numeros) table.SupprimerArticle(n);
    transaction.Commit();
    benchmark::DoNotOptimize(table.NombreArticles());
  }
}
BENCHMARK(Plancher_SuppressionDirecte)->Unit(benchmark::kMillisecond);

// The titles' bulk deletion, option 1, as a remote call's body.
void Service_SupprimerTableau(benchmark::State& AEtat) {
  test::TStandServicesKS& stand = Stand();
  TXiCivilite& table = *stand.Base->XiCivilite();
  Ptr<IServiceCivilite> service = stand.Local<IServiceCivilite>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const std::vector<uint32_t> numeros = CreerTitres(table);
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    stand.AppelDistant([&] { resultat = service->SupprimerTableau(numeros, TypeOptionOperationTableau::OOT_ContinuerSiErreur); });
    if (resultat || table.NombreArticles() != 0) AEtat.SkipWithError("the deletion failed");
  }
}
BENCHMARK(Service_SupprimerTableau)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Stand();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_SuppressionDirecte");
  const auto service = rapporteur.Mediane("Service_SupprimerTableau");
  if (plancher && service && *plancher > 0)
    std::printf("\nCPU time of 10,000 deletions, median of the runs (ms): floor %.3f, runner %.3f, ratio %.2fx\n",
                *plancher, *service, *service / *plancher);
  benchmark::Shutdown();
  return 0;
}
