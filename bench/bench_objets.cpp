// Cost of the object model's hot paths: copying interface references and
// asking an object for an interface.
#include <benchmark/benchmark.h>

#include "core/Core.h"
#include "core/serialisation/ObjetSerialisable.h"

namespace {

void BM_CopieReference(benchmark::State& state) {
  // The object is made once outside the loop, so the timed part holds no allocation of it.
  ks::Ptr<ks::IFSTout> objet = ks::Nouveau<ks::TObjetSerialisable>(true);
  for (auto _ : state) {
    // The copy dies at the end of each pass, so taking and releasing the reference are timed
    // together.
    ks::Ptr<ks::IFSTout> copie = objet;
    benchmark::DoNotOptimize(copie.get());
  }
}
BENCHMARK(BM_CopieReference);

void BM_Supports(benchmark::State& state) {
  ks::Ptr<ks::IFSTout> objet = ks::Nouveau<ks::TObjetSerialisable>(true);
  for (auto _ : state) {
    // Releasing the interface obtained is part of the measured cost too.
    ks::Ptr<ks::IAvecMetaInfoClasse> meta = ks::Supports<ks::IAvecMetaInfoClasse>(objet);
    benchmark::DoNotOptimize(meta.get());
  }
}
BENCHMARK(BM_Supports);

void BM_MetaInfoParNom(benchmark::State& state) {
  for (auto _ : state) {
    // QStringLiteral builds the string at compile time, which leaves the lookup itself to be
    // timed.
    ks::Ptr<ks::IMetaInfo> meta = ks::TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("IFSTout"));
    benchmark::DoNotOptimize(meta.get());
  }
}
BENCHMARK(BM_MetaInfoParNom);

}  // namespace

int main(int argc, char** argv) {
  ks::InitialiserCore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserCore();
  return 0;
}
