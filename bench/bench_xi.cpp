// Throughput of the Xi table: creations, lookups, modifications and
// deletions per second, and the cost of a level: record backups (one per
// record per level) and the rollback.
#include <benchmark/benchmark.h>

#include "database/xi/Xi.h"

namespace {

// A fixed-size row of plain numbers, typically 40 bytes: 28 of integers, 4 of padding, then the
// double aligned on 8.
struct Ligne {
  uint32_t Numero;
  int32_t Valeurs[6];
  double Reel;
};

using Table = ks::TXi<Ligne>;
constexpr int N = 100'000;

// The lines that look records up rely on this fill giving numbers 1 to N, while the values stored
// start at 0.
void Remplir(Table& t) {
  for (int i = 0; i < N; ++i) t.Creer(Ligne{uint32_t(i), {i, i, i, i, i, i}, double(i)});
}

void BM_Creer(benchmark::State& state) {
  for (auto _ : state) {
    // Made inside the timed loop, so allocating and freeing the table count in the creation cost.
    const auto tableT = ks::NouveauDetenu<Table>();
    Table& t = *tableT;
    Remplir(t);
    benchmark::DoNotOptimize(t.NombreArticles());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * N);
}
BENCHMARK(BM_Creer);

void BM_Lire(benchmark::State& state) {
  const auto tableT = ks::NouveauDetenu<Table>();
  Table& t = *tableT;
  Remplir(t);
  uint32_t n = 1;
  int64_t somme = 0;
  for (auto _ : state) {
    somme += t.Lire(n).Valeurs[0];
    // Walks 1 to N in order and wraps: after 100,000 comes 100,000 % N + 1 = 1, so 0 is never
    // looked up.
    n = n % N + 1;
  }
  benchmark::DoNotOptimize(somme);
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Lire);

void BM_Modifier(benchmark::State& state) {
  const auto tableT = ks::NouveauDetenu<Table>();
  Table& t = *tableT;
  Remplir(t);
  Ligne l{};
  uint32_t n = 1;
  for (auto _ : state) {
    l.Valeurs[0] = int32_t(n);
    t.Modifier(n, l);
    n = n % N + 1;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Modifier);

void BM_SupprimerPuisRecreer(benchmark::State& state) {
  const auto tableT = ks::NouveauDetenu<Table>();
  Table& t = *tableT;
  Remplir(t);
  uint32_t n = 1;
  const Ligne l{};
  for (auto _ : state) {
    t.Supprimer(n);
    t.Creer(l);
    // Jumps about the table instead of walking it: 1, 7920, 18481... The product stays below 792
    // million, so it fits 32 bits, and the result stays within 1 to N.
    n = (n * 7919) % N + 1;
  }
  // Each iteration counts as two items, one deletion and one creation.
  state.SetItemsProcessed(int64_t(state.iterations()) * 2);
}
BENCHMARK(BM_SupprimerPuisRecreer);

// 10% of the records modified twice in one level, then rolled back.
void BM_NiveauModifieDeuxFoisPuisRollback(benchmark::State& state) {
  const auto tableT = ks::NouveauDetenu<Table>();
  Table& t = *tableT;
  Remplir(t);
  Ligne l{};
  int64_t sauvegardes = 0;
  for (auto _ : state) {
    t.InitTrans();
    for (int passe = 0; passe < 2; ++passe)
      for (uint32_t n = 1; n <= uint32_t(N); n += 10) {
        l.Valeurs[1] = passe;
        t.Modifier(n, l);
      }
    // Read before the rollback, while the level is still open. With one backup per record, the
    // 20,000 modifications should give 10,000.
    sauvegardes = t.NbSauvegardes();
    t.Rollback();
  }
  state.counters["sauvegardes"] = double(sauvegardes);
  state.SetItemsProcessed(int64_t(state.iterations()) * (N / 10) * 2);
}
BENCHMARK(BM_NiveauModifieDeuxFoisPuisRollback);

void BM_RollbackSeul(benchmark::State& state) {
  const auto tableT = ks::NouveauDetenu<Table>();
  Table& t = *tableT;
  Remplir(t);
  Ligne l{};
  for (auto _ : state) {
    // Opening the level and modifying its 10,000 records are left out of the time, so only the
    // rollback is measured.
    state.PauseTiming();
    t.InitTrans();
    for (uint32_t n = 1; n <= uint32_t(N); n += 10) t.Modifier(n, l);
    state.ResumeTiming();
    t.Rollback();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * (N / 10));
}
BENCHMARK(BM_RollbackSeul);

}  // namespace

BENCHMARK_MAIN();
