// Sorted indexes: deferred non-unique insertions merged in one sorted pass
// at the next read, against unique insertions placed one by one; and the
// sequential rank lookups of a walk.
#include <benchmark/benchmark.h>

#include <random>

#include "database/xi/IndexXi.h"

namespace ks::banc {
// The key under test and a second field that every insertion leaves at 0, so rows differ only by
// Cle.
struct Ligne {
  int32_t Cle;
  int32_t Autre;
};
KS_TYPE_RECORD(Ligne, Cle, Autre)
}  // namespace ks::banc

namespace {

using ks::banc::Ligne;
using Table = ks::TXi<Ligne>;
constexpr int N = 100'000;

// Hooks an index on Cle alone to the table while it is still empty, so each later Creer goes
// through it. The flag picks the unique or the non-unique declaration; nothing else differs
// between the compared runs.
ks::TIndexComparaison<Ligne>* Indexer(Table& t, bool unique) {
  auto comparateur = std::make_unique<ks::TComparateurChamps>();
  comparateur->CreerDepuisChamps({"Cle"}, *t.GetInfosChamps());
  return t.NouveauHook<ks::TIndexComparaison<Ligne>>(nullptr, ks::GetDeclIndexStandard(unique),
                                                     std::move(comparateur));
}

std::vector<int32_t> Cles() {
  std::vector<int32_t> cles(N);
  // The fixed seed gives every benchmark the same keys in the same order. The cast keeps all 32
  // bits, so about half the keys are negative.
  std::mt19937 alea(3);
  for (int i = 0; i < N; ++i) cles[std::size_t(i)] = int32_t(alea());
  return cles;
}

void BM_InsertionsNonUniquesPuisUneLecture(benchmark::State& state) {
  const auto cles = Cles();
  for (auto _ : state) {
    const auto tableT = ks::NouveauDetenu<Table>();
    Table& t = *tableT;
    auto* index = Indexer(t, false);
    for (int32_t c : cles) t.Creer(Ligne{c, 0});
    // This read belongs to the timed work: without it the loop would end with the insertions still
    // waiting to be merged.
    benchmark::DoNotOptimize(index->NumeroDeRang(1));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * N);
}
BENCHMARK(BM_InsertionsNonUniquesPuisUneLecture)->Unit(benchmark::kMillisecond);

void BM_InsertionsUniques(benchmark::State& state) {
  const auto cles = Cles();
  for (auto _ : state) {
    const auto tableT = ks::NouveauDetenu<Table>();
    Table& t = *tableT;
    auto* index = Indexer(t, true);
    for (int32_t c : cles) t.Creer(Ligne{c, 0});
    benchmark::DoNotOptimize(index->NumeroDeRang(1));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * N);
}
BENCHMARK(BM_InsertionsUniques)->Unit(benchmark::kMillisecond);

void BM_RangDeNumeroSequentiel(benchmark::State& state) {
  const auto cles = Cles();
  const auto tableT = ks::NouveauDetenu<Table>();
  Table& t = *tableT;
  auto* index = Indexer(t, false);
  for (int32_t c : cles) t.Creer(Ligne{c, 0});
  // Reading the whole order here settles the pending insertions before the timed loop, which then
  // asks for ranks only.
  const auto ordre = index->TousLesNumeros();
  for (auto _ : state) {
    // 64 bits are needed: 100,000 ranks add up to about 5 billion.
    int64_t somme = 0;
    for (uint32_t numero : ordre) somme += index->RangDeNumero(numero);
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * N);
}
BENCHMARK(BM_RangDeNumeroSequentiel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
