// The cost of a base transaction: a transaction of the in-memory base opens
// one level on every table (and the singletons), changes one field of some
// records of one table, then commits or rolls back. Time per transaction, and
// the record copies the levels took (backups) with their bytes. Arguments:
// records in the table, records changed. The cost must follow the records
// changed, not the size of the table.
#include <benchmark/benchmark.h>

#include "database/testing/BaseEssai.h"

namespace {

using ks::essai::TBaseEssai;
using ks::essai::TGestionnaireTransactionsEssai;
using ks::essai::TypeSalle;

struct TBancTransactions {
  std::unique_ptr<TBaseEssai> Base = ks::NouvelleBaseXi<TBaseEssai>();
  ks::Detenu<TGestionnaireTransactionsEssai> Gestionnaire =
      ks::NouveauDetenu<TGestionnaireTransactionsEssai>(Base.get());

  explicit TBancTransactions(int64_t ANombre) {
    for (int64_t i = 0; i < ANombre; ++i) {
      TypeSalle salle{0, QStringLiteral("Salle"), int32_t(i)};
      Base->Salles->CreerArticle(salle);
    }
  }
};

void Transaction(benchmark::State& state, bool ACommit) {
  const int64_t nombre = state.range(0);
  const int64_t changes = state.range(1);
  TBancTransactions banc(nombre);
  auto& salles = *banc.Base->Salles;
  // The records changed are spread over the whole table.
  const int64_t pas = nombre / changes;
  int64_t copies = 0;
  for (auto _ : state) {
    ks::Ptr<ks::ITransactionBase> t;
    banc.Base->DebuterTransaction(false, t);
    for (int64_t k = 0; k < changes; ++k) {
      const uint32_t n = uint32_t(1 + k * pas);
      TypeSalle salle = salles.Lire(n);
      ++salle.Capacite;
      salles.MettreAJour(n, salle);
    }
    copies = salles.NbSauvegardes();
    ACommit ? t->Commit() : t->Rollback();
  }
  state.counters["copies"] = double(copies);
  state.counters["octets_copies"] = double(copies) * double(sizeof(ks::TArticle<TypeSalle>));
  state.SetItemsProcessed(int64_t(state.iterations()) * changes);
}

void BM_TransactionCommit(benchmark::State& state) { Transaction(state, true); }
void BM_TransactionRollback(benchmark::State& state) { Transaction(state, false); }

BENCHMARK(BM_TransactionCommit)->ArgsProduct({{10'000, 100'000}, {100, 1'000}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransactionRollback)->ArgsProduct({{10'000, 100'000}, {100, 1'000}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
