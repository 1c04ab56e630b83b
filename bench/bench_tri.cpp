// Re-sorting with TMergeSort: a million keys almost in order (1% of the
// positions given another value) against a million random keys, with
// std::stable_sort on the same inputs for reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "database/xi/TriFusion.h"

namespace {

using namespace ks;

// Times two sorts on identical inputs: Entree builds the keys from a fixed seed, and each
// benchmark sorts a fresh copy of them in every iteration. The shape given at registration selects
// the input.
constexpr int32_t cNombre = 1'000'000;

enum Forme : int { PresqueTrie = 0, Aleatoire = 1 };

std::vector<uint32_t> Entree(int AForme) {
  std::mt19937 alea(42);
  std::vector<uint32_t> v(cNombre);
  if (AForme == PresqueTrie) {
    // Multiples of 4 leave gaps between neighbours, so a replaced key usually falls between two
    // others instead of equalling one.
    for (int32_t i = 0; i < cNombre; ++i) v[std::size_t(i)] = uint32_t(i) * 4;
    // Positions are drawn with repetition, so at most 10,000 keys change; the new values stay
    // within the range of the sorted ones, below 4,000,000.
    for (int32_t k = 0; k < cNombre / 100; ++k) v[alea() % cNombre] = alea() % (uint32_t(cNombre) * 4);
  } else {
    for (uint32_t& x : v) x = alea();
  }
  return v;
}

// Compares instead of subtracting, since a difference of two uint32_t values may not fit the
// signed result.
int32_t ComparerCardinaux(void*, const uint32_t& A, const uint32_t& B) {
  return A < B ? -1 : (A > B ? 1 : 0);
}

void BM_TMergeSort(benchmark::State& state, int AForme) {
  const std::vector<uint32_t> entree = Entree(AForme);
  std::vector<uint32_t> v;
  for (auto _ : state) {
    state.PauseTiming();
    // The sort works in place; without this copy, later iterations would receive sorted keys.
    v = entree;
    state.ResumeTiming();
    TMergeSort<uint32_t>::SortRange(v.data(), cNombre, ComparerCardinaux, nullptr, 0, cNombre);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * cNombre);
}
BENCHMARK_CAPTURE(BM_TMergeSort, presque_trie, PresqueTrie)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TMergeSort, aleatoire, Aleatoire)->Unit(benchmark::kMillisecond);

void BM_StdStableSort(benchmark::State& state, int AForme) {
  const std::vector<uint32_t> entree = Entree(AForme);
  std::vector<uint32_t> v;
  for (auto _ : state) {
    state.PauseTiming();
    v = entree;
    state.ResumeTiming();
    std::stable_sort(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * cNombre);
}
BENCHMARK_CAPTURE(BM_StdStableSort, presque_trie, PresqueTrie)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StdStableSort, aleatoire, Aleatoire)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
