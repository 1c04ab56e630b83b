// The block allocator against the general heap, and the cost of undoing a
// level of a transactional collection.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/xi/AllocateurParBloc.h"
#include "database/xi/CollectionTransactionnelle.h"

namespace {

// Times allocating and freeing a million small records through the block allocator and through new
// and delete, then the rollback of a transactional list after insertions and after a clear. Both
// allocation runs keep their pointers in a vector sized beforehand, so its growth is not measured.
struct Enregistrement {
  uint32_t numero;
  int32_t valeurs[10];
};

void BM_AllocateurParBloc(benchmark::State& state) {
  const int n = int(state.range(0));
  ks::TAllocateurObjets<Enregistrement> allocateur(false, 10);
  std::vector<Enregistrement*> objets(std::size_t(n), nullptr);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) objets[std::size_t(i)] = allocateur.AllouerObjet();
    // Objects are freed in the order they were allocated, here and in the heap version, so both
    // meet the same pattern.
    for (int i = 0; i < n; ++i) allocateur.DetruireObjet(objets[std::size_t(i)]);
    // Makes the compiler treat memory as observed, so the writes cannot be dropped as useless.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_AllocateurParBloc)->Arg(1'000'000);

void BM_NewDelete(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<Enregistrement*> objets(std::size_t(n), nullptr);
  for (auto _ : state) {
    // The parentheses zero the record, so this side also pays for clearing its 44 bytes.
    for (int i = 0; i < n; ++i) objets[std::size_t(i)] = new Enregistrement();
    for (int i = 0; i < n; ++i) delete objets[std::size_t(i)];
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_NewDelete)->Arg(1'000'000);

// Inserts in one level, then the rollback alone is timed.
void BM_RollbackInsertions(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // A new list each time, since the rollback empties it.
    ks::TListe_Transactionnelle liste;
    liste.InitTrans();
    for (int i = 1; i <= n; ++i) liste.Insert(liste.Count(), uint32_t(i));
    state.ResumeTiming();
    liste.Rollback();
    benchmark::DoNotOptimize(liste.Count());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_RollbackInsertions)->Arg(100'000);

// Emptying inside a level takes the storage over: one backup, no copy.
void BM_RollbackVidage(benchmark::State& state) {
  const int n = int(state.range(0));
  ks::TListe_Transactionnelle liste;
  for (int i = 1; i <= n; ++i) liste.Insert(liste.Count(), uint32_t(i));
  // The list was filled outside any level, so each rollback brings back all n elements for the
  // next iteration.
  for (auto _ : state) {
    liste.InitTrans();
    liste.Clear();
    liste.Rollback();
    benchmark::DoNotOptimize(liste.Count());
  }
}
BENCHMARK(BM_RollbackVidage)->Arg(100'000);

}  // namespace

BENCHMARK_MAIN();
