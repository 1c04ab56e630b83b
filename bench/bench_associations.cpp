// Associations from article number to week set, as the placement churns
// them: 100,000 SetValeur/SupprimerCle cycles over about 1,000 live keys.
// The slot array must stop growing (freed slots are taken again): the
// benchmark fails when its capacity after the cycles exceeds that after the
// first round of keys. Lookups per second are measured beside
// std::unordered_map on the same keys in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "model/conteneurs/Associations.h"

namespace {

using ks::TAssociationCardinalDomaine;
using ks::TypeDomaine;

constexpr uint32_t cClesVivantesAssociations = 1000;
constexpr int32_t cCyclesAssociations = 100000;

TypeDomaine DomaineAssociations(uint32_t ACle) {
  TypeDomaine d;
  d.AjouterSemaine(int32_t(ACle % 52) + 1);
  return d;
}

// Random keys spread over the Cardinal range, the same for every benchmark.
const std::vector<uint32_t>& ClesAssociations() {
  static const std::vector<uint32_t> cles = [] {
    std::mt19937 aleas(20261214);
    std::vector<uint32_t> v(cClesVivantesAssociations + cCyclesAssociations);
    for (auto& c : v) c = aleas() | 1u;  // never 0
    return v;
  }();
  return cles;
}

void BM_AssociationRotationCles(benchmark::State& state) {
  const auto& cles = ClesAssociations();
  for (auto _ : state) {
    ks::Ptr<TAssociationCardinalDomaine> a = ks::Nouveau<TAssociationCardinalDomaine>();
    for (uint32_t i = 0; i < cClesVivantesAssociations; ++i) a->SetValeur(cles[i], DomaineAssociations(cles[i]));
    const int32_t capaciteInitiale = a->CapaciteSlots();
    for (int32_t i = 0; i < cCyclesAssociations; ++i) {
      a->SupprimerCle(cles[std::size_t(i)]);
      const uint32_t nouvelle = cles[std::size_t(i) + cClesVivantesAssociations];
      a->SetValeur(nouvelle, DomaineAssociations(nouvelle));
    }
    state.counters["CapaciteSlots"] = a->CapaciteSlots();
    state.counters["ClesVivantes"] = a->NombreCouples();
    if (a->CapaciteSlots() > capaciteInitiale) {
      state.SkipWithError("the slot array grew: freed slots were not reused");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * cCyclesAssociations * 2);
}
BENCHMARK(BM_AssociationRotationCles)->Unit(benchmark::kMillisecond);

void BM_AssociationRecherche(benchmark::State& state) {
  const auto& cles = ClesAssociations();
  ks::Ptr<TAssociationCardinalDomaine> a = ks::Nouveau<TAssociationCardinalDomaine>();
  for (uint32_t i = 0; i < cClesVivantesAssociations; ++i) a->SetValeur(cles[i], DomaineAssociations(cles[i]));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a->GetValeur(cles[i]));
    i = (i + 7) % (2 * cClesVivantesAssociations);  // half the lookups miss
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AssociationRecherche);

void BM_UnorderedMapRecherche(benchmark::State& state) {
  const auto& cles = ClesAssociations();
  std::unordered_map<uint32_t, TypeDomaine> m;
  for (uint32_t i = 0; i < cClesVivantesAssociations; ++i) m.emplace(cles[i], DomaineAssociations(cles[i]));
  std::size_t i = 0;
  for (auto _ : state) {
    const auto it = m.find(cles[i]);
    benchmark::DoNotOptimize(it == m.end() ? TypeDomaine() : it->second);
    i = (i + 7) % (2 * cClesVivantesAssociations);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapRecherche);

}  // namespace

BENCHMARK_MAIN();
