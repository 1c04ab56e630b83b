// Week sets: the operators the placement and the verifiers use on every
// course and resource (+, -, *, =, >=, week count, first week, comparison),
// per operation, beside std::bitset<64> doing the same work on the same
// values. No operation allocates (allocations counted by a replaced
// operator new).
#include <benchmark/benchmark.h>

#include "CompteurAllocations.h"

#include <atomic>
#include <bitset>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "model/calendrier/Domaine.h"

namespace {

using ks::TypeDomaine;
using Bits = std::bitset<64>;

constexpr std::size_t cNombreValeurs = 1024;  // pairs of values, in cache

// The same random week sets (weeks 1 to 52) for both types.
const std::vector<uint64_t>& Valeurs() {
  static const std::vector<uint64_t> valeurs = [] {
    std::mt19937_64 aleas(20150831);
    std::vector<uint64_t> v(cNombreValeurs + 1);
    for (uint64_t& x : v) x = aleas() & TypeDomaine::cMasque;
    return v;
  }();
  return valeurs;
}

template <class T>
std::vector<T> Convertir();
template <>
std::vector<TypeDomaine> Convertir() {
  std::vector<TypeDomaine> v;
  for (const uint64_t x : Valeurs()) v.push_back(TypeDomaine::DepuisValeur(x));
  return v;
}
template <>
std::vector<Bits> Convertir() {
  std::vector<Bits> v;
  for (const uint64_t x : Valeurs()) v.push_back(Bits(x));
  return v;
}

// Results are summed as 64-bit scalars in both cases, so that both pay the
// same to keep them (and nothing forces them out of registers).
uint64_t Scalaire(TypeDomaine ADomaine) { return ADomaine.Valeur(); }
uint64_t Scalaire(const Bits& ABits) { return ABits.to_ullong(); }
template <class T>
uint64_t Scalaire(T AValeur) {
  return uint64_t(AValeur);
}

// Runs AOperation over the pairs (v[i], v[i + 1]); one item per operation.
template <class T, class F>
void Mesurer(benchmark::State& state, F AOperation) {
  const std::vector<T> v = Convertir<T>();
  long allocations = 0;
  for (auto _ : state) {
    const long avant = ks::bench::NombreAllocations();
    uint64_t resultats = 0;
    for (std::size_t i = 0; i < cNombreValeurs; ++i) resultats += Scalaire(AOperation(v[i], v[i + 1]));
    benchmark::DoNotOptimize(resultats);
    allocations += ks::bench::NombreAllocations() - avant;
  }
  const int64_t operations = int64_t(state.iterations()) * int64_t(cNombreValeurs);
  state.SetItemsProcessed(operations);
  state.counters["ns/op"] =
      benchmark::Counter(double(operations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations/op"] = double(allocations) / double(operations);
}

// std::bitset<64> keeps to weeks 1 to 52 by the same mask.
const Bits cMasqueBits(TypeDomaine::cMasque);

void BM_Domaine_Union(benchmark::State& s) { Mesurer<TypeDomaine>(s, [](auto a, auto b) { return a + b; }); }
void BM_Bitset_Union(benchmark::State& s) { Mesurer<Bits>(s, [](auto a, auto b) { return (a | b) & cMasqueBits; }); }
void BM_Domaine_Difference(benchmark::State& s) { Mesurer<TypeDomaine>(s, [](auto a, auto b) { return a - b; }); }
void BM_Bitset_Difference(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto b) { return a & ~b & cMasqueBits; });
}
void BM_Domaine_Intersection(benchmark::State& s) { Mesurer<TypeDomaine>(s, [](auto a, auto b) { return a * b; }); }
void BM_Bitset_Intersection(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto b) { return a & b & cMasqueBits; });
}
void BM_Domaine_Egal(benchmark::State& s) { Mesurer<TypeDomaine>(s, [](auto a, auto b) { return a == b; }); }
void BM_Bitset_Egal(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto b) { return ((a ^ b) & cMasqueBits).none(); });
}
void BM_Domaine_Contient(benchmark::State& s) { Mesurer<TypeDomaine>(s, [](auto a, auto b) { return a >= b; }); }
void BM_Bitset_Contient(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto b) { return (~a & b & cMasqueBits).none(); });
}
void BM_Domaine_NombreSemaines(benchmark::State& s) {
  Mesurer<TypeDomaine>(s, [](auto a, auto) { return a.NombreSemaines(); });
}
void BM_Bitset_NombreSemaines(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto) { return (a & cMasqueBits).count(); });
}
void BM_Domaine_PremiereSemaine(benchmark::State& s) {
  Mesurer<TypeDomaine>(s, [](auto a, auto) { return a.PremiereSemaine(); });
}
void BM_Bitset_PremiereSemaine(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto) {
    const Bits m = a & cMasqueBits;
    if (m.none()) return std::size_t(0);
    std::size_t n = 1;
    while (!m[n]) ++n;
    return n;
  });
}
void BM_Domaine_Comparer(benchmark::State& s) {
  Mesurer<TypeDomaine>(s, [](const auto& a, const auto& b) { return ks::TComparerDomaine::ComparerDomaines(&a, &b); });
}
void BM_Bitset_Comparer(benchmark::State& s) {
  Mesurer<Bits>(s, [](auto a, auto b) {
    const auto x = int64_t((a & cMasqueBits).to_ullong()), y = int64_t((b & cMasqueBits).to_ullong());
    return x < y ? -1 : (x > y ? 1 : 0);
  });
}

BENCHMARK(BM_Domaine_Union);
BENCHMARK(BM_Bitset_Union);
BENCHMARK(BM_Domaine_Difference);
BENCHMARK(BM_Bitset_Difference);
BENCHMARK(BM_Domaine_Intersection);
BENCHMARK(BM_Bitset_Intersection);
BENCHMARK(BM_Domaine_Egal);
BENCHMARK(BM_Bitset_Egal);
BENCHMARK(BM_Domaine_Contient);
BENCHMARK(BM_Bitset_Contient);
BENCHMARK(BM_Domaine_NombreSemaines);
BENCHMARK(BM_Bitset_NombreSemaines);
BENCHMARK(BM_Domaine_PremiereSemaine);
BENCHMARK(BM_Bitset_PremiereSemaine);
BENCHMARK(BM_Domaine_Comparer);
BENCHMARK(BM_Bitset_Comparer);

}  // namespace

BENCHMARK_MAIN();
