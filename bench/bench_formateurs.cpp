// Throughput of the binary formatters, and the reuse of the sized formatter's
// section buffers (allocations counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include "CompteurAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/Core.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace {

using namespace ks;

// The formatter is built on the stream through the raw pointer, so `flux` must stay declared
// before `f`: members initialise in declaration order.
template <class TFormateur>
struct Banc {
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TFormateur> f = NouveauDetenu<TFormateur>(TypeEncodageFormateur::UTF8, true, flux);
};

template <class TFormateur>
void BM_EcrireLireEntiers(benchmark::State& state) {
  const int n = int(state.range(0));
  Banc<TFormateur> b;
  for (auto _ : state) {
    b.flux->Clear();
    for (int i = 0; i < n; ++i) b.f->EcrireInteger(i);
    // Writing leaves the position at the end. Without this rewind, the n reads would not start at
    // the first integer written.
    b.flux->SetPosition(0);
    int32_t v = 0;
    for (int i = 0; i < n; ++i) b.f->LireInteger(v);
    benchmark::DoNotOptimize(v);
  }
  // The factor 2 counts each byte once written and once read; the size is that of the last pass,
  // the same for each pass since the stream is cleared first.
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * b.flux->Size());
}
BENCHMARK(BM_EcrireLireEntiers<TBinaryFormatter>)->Arg(1'000'000);
BENCHMARK(BM_EcrireLireEntiers<TBinaryFormatterWithSize>)->Arg(1'000'000);

void BM_EcrireLireChainesCourtes(benchmark::State& state) {
  const int n = int(state.range(0));
  // The accented last letter keeps the text from being pure ASCII: 12 characters, 13 bytes in
  // UTF-8.
  const QString texte = QStringLiteral("Salle B-204é");
  Banc<TBinaryFormatter> b;
  for (auto _ : state) {
    b.flux->Clear();
    for (int i = 0; i < n; ++i) b.f->EcrireString(texte);
    b.flux->SetPosition(0);
    QString lu;
    for (int i = 0; i < n; ++i) b.f->LireString(lu);
    benchmark::DoNotOptimize(lu);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * b.flux->Size());
}
BENCHMARK(BM_EcrireLireChainesCourtes)->Arg(100'000);

void BM_SectionsReutilisees(benchmark::State& state) {
  const int n = int(state.range(0));
  Banc<TBinaryFormatterWithSize> b;
  b.f->DebutSectionEcriture("premiere");  // the first section makes its buffer
  b.f->EcrireInteger(0);
  b.f->FinSectionEcriture();
  long apres = 0;
  for (auto _ : state) {
    // Rewound but not cleared, so later passes write over the bytes of the one before.
    b.flux->SetPosition(0);
    const long avant = ks::bench::NombreAllocations();
    for (int i = 0; i < n; ++i) {
      b.f->DebutSectionEcriture("S");
      b.f->EcrireInteger(i);
      b.f->FinSectionEcriture();
    }
    apres += ks::bench::NombreAllocations() - avant;
  }
  // The total is already divided by all sections, so the counter carries no rate or average flag.
  // In one pass of 100,000 sections, a single allocation shows as 0.00001 and one per section as
  // 1.
  state.counters["allocations/section"] =
      benchmark::Counter(double(apres) / double(int64_t(state.iterations()) * n));
  state.SetBytesProcessed(int64_t(state.iterations()) * n * 12);
}
BENCHMARK(BM_SectionsReutilisees)->Arg(100'000);

}  // namespace

// Each benchmark's stream and formatter are local to its function, so they are gone before
// FinaliserCore runs.
int main(int argc, char** argv) {
  ks::InitialiserCore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserCore();
  return 0;
}
