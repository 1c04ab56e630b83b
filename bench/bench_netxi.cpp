// Writing and reading a stored table of 100,000 records of five fields (a
// string among them) through its descriptor: records per second, and the
// objects made per record once warm (operator new replaced and counted).
//
// Neither way makes an object per record: the descriptor converts every
// record through its one stored-record buffer and a scratch record lent by
// the table, and the stream keeps its capacity. What the count does not see:
// the text of a string field read (Qt allocates string data with malloc),
// which the table keeps as the record's own copy, and the table's article
// blocks, allocated once per block.
#include <benchmark/benchmark.h>

#include "CompteurAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "MainDatabase.h"
#include "database/donnees/NetXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks::bench_netxi {

struct TypeLocal {
  uint32_t Ident;
  QString Nom;
  int32_t Capacite;
  uint8_t Etage;
  double Surface;
};
KS_TYPE_RECORD(TypeLocal, Ident, Nom, Capacite, Etage, Surface)

struct TypeLocalStocke {
  uint32_t Ident;
  QString Nom;
  int32_t Capacite;
  uint8_t Etage;
  double Surface;
};
KS_TYPE_RECORD(TypeLocalStocke, Ident, Nom, Capacite, Etage, Surface)

class TTableLocaux : public TXiClientServeur<TypeLocal> {
  KS_CLASSE(TTableLocaux, TXiClientServeur<TypeLocal>)
};

class TNetXiLocaux : public TNetXi {
  KS_CLASSE(TNetXiLocaux, TNetXi)
 public:
  using TNetXi::TNetXi;
  Ptr<ISerialisateurParametre> CreerSerialisateurEnregistrement(bool AChiffre) override {
    return GetSerialisateurEnregistrement<TypeLocalStocke>(sizeof(TypeLocalStocke), AChiffre);
  }
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>&, TypeActionNetXi) override {
    const auto& s = *static_cast<const TypeLocalStocke*>(AEnregistrement);
    auto& r = *static_cast<TypeLocal*>(ARecord);
    r.Ident = s.Ident;
    r.Nom = s.Nom;
    r.Capacite = s.Capacite;
    r.Etage = s.Etage;
    r.Surface = s.Surface;
  }
  void ConvertirEnEnregistrement(const void* ARecord, void* AEnregistrement, Ptr<IResultat>&, uint32_t,
                                 bool) override {
    const auto& r = *static_cast<const TypeLocal*>(ARecord);
    auto& s = *static_cast<TypeLocalStocke*>(AEnregistrement);
    s.Ident = r.Ident;
    s.Nom = r.Nom;
    s.Capacite = r.Capacite;
    s.Etage = r.Etage;
    s.Surface = r.Surface;
  }
  void EnregistrerCommande(TypeActionNetXi, std::span<const uint32_t>) override {}
};

struct BancNetXiLocaux {
  Detenu<TTableLocaux> table = NouveauDetenu<TTableLocaux>();
  Detenu<TNetXiLocaux> netxi =
      NouveauDetenu<TNetXiLocaux>(nullptr, TypeVersion{}, nullptr, QStringLiteral("LOCAUX"), table.get(), nullptr);
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);

  explicit BancNetXiLocaux(int ANombre) {
    for (int i = 0; i < ANombre; ++i) {
      TypeLocal l{0, QStringLiteral("Salle %1").arg(i), 20 + i % 50, uint8_t(i % 7), 12.5 + i};
      table->CreerArticle(l);
    }
  }
};

void BM_EcrireTable(benchmark::State& state) {
  const int n = int(state.range(0));
  BancNetXiLocaux b(n);
  b.netxi->Serialiser(b.formateur.get(), TFSTout::Class());  // warm-up: the stream takes its size
  long allocations = 0;
  for (auto _ : state) {
    b.flux->SetPosition(0);
    const long avant = ks::bench::NombreAllocations();
    b.netxi->Serialiser(b.formateur.get(), TFSTout::Class());
    allocations += ks::bench::NombreAllocations() - avant;
  }
  state.counters["articles/s"] = benchmark::Counter(double(int64_t(state.iterations()) * n), benchmark::Counter::kIsRate);
  state.counters["allocations/article"] = benchmark::Counter(double(allocations) / double(int64_t(state.iterations()) * n));
  state.SetBytesProcessed(int64_t(state.iterations()) * b.flux->Size());
}
BENCHMARK(BM_EcrireTable)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_LireTable(benchmark::State& state) {
  const int n = int(state.range(0));
  BancNetXiLocaux b(n);
  b.netxi->Serialiser(b.formateur.get(), TFSTout::Class());
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.table->Vider();
    b.flux->SetPosition(0);
    state.ResumeTiming();
    const long avant = ks::bench::NombreAllocations();
    b.netxi->Deserialiser(b.formateur.get(), TFSTout::Class());
    allocations += ks::bench::NombreAllocations() - avant;
  }
  if (b.table->NombreArticles() != n) state.SkipWithError("table incomplete");
  state.counters["articles/s"] = benchmark::Counter(double(int64_t(state.iterations()) * n), benchmark::Counter::kIsRate);
  state.counters["allocations/article"] = benchmark::Counter(double(allocations) / double(int64_t(state.iterations()) * n));
  state.SetBytesProcessed(int64_t(state.iterations()) * b.flux->Size());
}
BENCHMARK(BM_LireTable)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace ks::bench_netxi

KS_BENCHMARK_MAIN_DATABASE()
