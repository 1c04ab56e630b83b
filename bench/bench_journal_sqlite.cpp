// Commits per second of the transactional base's command journal, beside
// SQLite doing the same work in the same run.
//
// The work: a transaction that creates one room (ident, name, capacity), or
// 1,000 rooms, then commits.
// - Journal flushed: the commands of the commit are appended to a file and
//   the file is flushed to the disk (fsync) before the commit returns, as the
//   base does whenever it records commands.
// - Journal off: the base does not record commands (the second switch off):
//   the in-memory commit alone.
// - SQLite: a file database in WAL mode, one table of the same three columns,
//   BEGIN, the INSERTs through one prepared statement, COMMIT; synchronous
//   NORMAL (the WAL is synced only at checkpoints) and FULL (synced at every
//   commit, the same promise as the flushed journal).
// Times are real (wall-clock) times: the flush is the cost. The files live
// in a temporary folder of the machine's temporary directory, so the figures
// say what that disk does. Items per second are commits per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "core/system/FluxFichier.h"
#include "database/Database.h"
#include "database/netbase/ResultatsNetBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks::bench_journal {

// A base file object whose journal is a real file: appends go to its end,
// ForcerEcriture syncs it.
class TFichierJournalBanc : public essai::TFichierNetBaseFactice {
  KS_CLASSE(TFichierJournalBanc, essai::TFichierNetBaseFactice)
 public:
  explicit TFichierJournalBanc(const QString& ANom)
      : FFlux(std::make_unique<TFileStream>(ANom, TypeOuvertureFichier::ofCreation,
                                            TypePartageFichier::pfRefusEcriture)) {}

  void EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes, Ptr<IResultat>&) override {
    QByteArray bloc;
    for (const TypeCommandeSerialisee& c : ACommandes)
      if (c.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier))
        bloc.append(reinterpret_cast<const char*>(c.Flux.data()), qsizetype(c.Flux.size()));
    FFlux->Seek(0, TSeekOrigin::soEnd);
    if (FFlux->Write(bloc.constData(), int32_t(bloc.size())) != bloc.size())
      throw EExceptionEcritureFichier();
    Ecrites = true;
  }
  void ForcerEcriture() override {
    Ecrites = false;
    if (!FFlux->Flush()) throw EExceptionEcritureFichierPhysique();
  }
  bool EstOuvert() override { return true; }

 private:
  std::unique_ptr<TFileStream> FFlux;
};

class TInstanciateurJournalBanc : public essai::TInstanciateurEssai {
  KS_CLASSE(TInstanciateurJournalBanc, essai::TInstanciateurEssai)
 public:
  explicit TInstanciateurJournalBanc(QString ANom) : FNom(std::move(ANom)) {}
  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override { return essai::ListeNetFormatterEssai(); }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase*, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierJournalBanc>(FNom);
  }

 private:
  QString FNom;
};

struct TBancJournal {
  QTemporaryDir dossier;
  std::unique_ptr<essai::TBaseEssai> baseXi = NouvelleBaseXi<essai::TBaseEssai>();
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurJournalBanc> instanciateur =
      Nouveau<TInstanciateurJournalBanc>(dossier.filePath(QStringLiteral("Banc.kal")));
  Detenu<essai::TNetBaseTransEssai> base;

  explicit TBancJournal(bool AJournal) {
    base = NouveauDetenu<essai::TNetBaseTransEssai>(0, &application, instanciateur.get(), 0u, baseXi.get());
    base->CreerNetDonnees();
    base->ActiverEtat(EtatNetBaseChargee);
    base->SetServeurActif(true);
    base->SetEnregistrementCommandes(AJournal);
  }
  ~TBancJournal() { base.reset(); }

  void Commit(int64_t ANombre) {
    Ptr<ITransactionBase> t;
    base->CreerTransaction(false, t);
    for (int64_t i = 0; i < ANombre; ++i) {
      essai::TypeSalle s{0, QStringLiteral("Salle"), int32_t(i)};
      base->Salles->Creer(&s);
    }
    t->Commit();
  }
};

void Journal(benchmark::State& state, bool AJournal) {
  const int64_t nombre = state.range(0);
  TBancJournal banc(AJournal);
  for (auto _ : state) banc.Commit(nombre);
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["articles"] = double(nombre);
}

void BM_JournalFlushe(benchmark::State& state) { Journal(state, true); }
void BM_JournalCoupe(benchmark::State& state) { Journal(state, false); }

// --- SQLite ---------------------------------------------------------------

struct TBancSqlite {
  QTemporaryDir dossier;
  sqlite3* db = nullptr;
  sqlite3_stmt* insertion = nullptr;

  explicit TBancSqlite(const char* ASynchrone) {
    const std::string nom = dossier.filePath(QStringLiteral("banc.sqlite")).toStdString();
    sqlite3_open_v2(nom.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Exec("PRAGMA journal_mode=WAL");
    Exec((std::string("PRAGMA synchronous=") + ASynchrone).c_str());
    Exec("CREATE TABLE salles (ident INTEGER PRIMARY KEY, nom TEXT NOT NULL, capacite INTEGER NOT NULL)");
    sqlite3_prepare_v2(db, "INSERT INTO salles (nom, capacite) VALUES (?1, ?2)", -1, &insertion, nullptr);
  }
  ~TBancSqlite() {
    sqlite3_finalize(insertion);
    sqlite3_close(db);
  }
  void Exec(const char* ASql) { sqlite3_exec(db, ASql, nullptr, nullptr, nullptr); }

  void Commit(int64_t ANombre) {
    Exec("BEGIN");
    for (int64_t i = 0; i < ANombre; ++i) {
      sqlite3_bind_text(insertion, 1, "Salle", -1, SQLITE_STATIC);
      sqlite3_bind_int(insertion, 2, int(i));
      sqlite3_step(insertion);
      sqlite3_reset(insertion);
    }
    Exec("COMMIT");
  }
};

void Sqlite(benchmark::State& state, const char* ASynchrone) {
  const int64_t nombre = state.range(0);
  TBancSqlite banc(ASynchrone);
  for (auto _ : state) banc.Commit(nombre);
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["articles"] = double(nombre);
}

void BM_SqliteWalNormal(benchmark::State& state) { Sqlite(state, "NORMAL"); }
void BM_SqliteWalFull(benchmark::State& state) { Sqlite(state, "FULL"); }

BENCHMARK(BM_JournalFlushe)->Arg(1)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalCoupe)->Arg(1)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteWalNormal)->Arg(1)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteWalFull)->Arg(1)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace ks::bench_journal

int main(int argc, char** argv) {
  ks::InitialiserDatabase();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserDatabase();
  return 0;
}
