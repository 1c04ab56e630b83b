// Commits per second of the transactional base's command journal, beside
// SQLite doing the same work in the same run.
//
// The work: a transaction that creates one room (ident, name, capacity), or
// 100 or 1,000 rooms, then commits.
// - Journal flushed: the commit's record, carrying its commands, is written
//   to the commit file and flushed to the disk (fsync) before the commit
//   returns, then the commands are appended to the base file (the base file
//   object on disk, TFichierNetBase), as the base does whenever it records
//   commands. The counter "flushes" is the flushes per commit the file
//   object asked for (a folder flush, when the commit file is made, aside).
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
#include <algorithm>
#include <memory>
#include <string>

#include "MainDatabase.h"
#include "core/system/FluxFichier.h"
#include "database/fichier/FichierNetBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks::bench_journal {

// The base file object that counts the flushes it asks for.
class TFichierNetBaseCompte : public TFichierNetBase {
  KS_CLASSE(TFichierNetBaseCompte, TFichierNetBase)
 public:
  using TFichierNetBase::TFichierNetBase;
  int64_t Flushes = 0;

 protected:
  bool SynchroniserFichier(TFileStream& AFichier) override {
    ++Flushes;
    return TFichierNetBase::SynchroniserFichier(AFichier);
  }
};

struct TBancJournal {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  TFichierNetBaseCompte* compte = nullptr;
  essai::CoteTransDisque cote{dossier.filePath(QStringLiteral("Banc.kal")), [this](TNetBase* ABase) {
                                Ptr<TFichierNetBaseCompte> fichier =
                                    Nouveau<TFichierNetBaseCompte>(ABase, nullptr, QStringLiteral(".kal"));
                                compte = fichier.get();
                                return Ptr<TFichierNetBase>(fichier);
                              }};

  explicit TBancJournal(bool AJournal) {
    Ptr<IResultat> erreur;
    cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    cote.fichier->Ecrire(nullptr, nullptr, erreur);
    cote.Charger();
    cote.base->SetEnregistrementCommandes(AJournal);
  }
  void Commit(int64_t ANombre) { cote.Commit(QStringLiteral("Salle"), ANombre); }
};

void Journal(benchmark::State& state, bool AJournal) {
  const int64_t nombre = state.range(0);
  TBancJournal banc(AJournal);
  banc.Commit(nombre);  // the commit file made, its folder flushed: once
  const int64_t avant = banc.compte->Flushes;
  for (auto _ : state) banc.Commit(nombre);
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["articles"] = double(nombre);
  state.counters["flushes"] = double(banc.compte->Flushes - avant) / double(std::max<int64_t>(1, state.iterations()));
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

BENCHMARK(BM_JournalFlushe)->Arg(1)->Arg(100)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalCoupe)->Arg(1)->Arg(100)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteWalNormal)->Arg(1)->Arg(100)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteWalFull)->Arg(1)->Arg(100)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace ks::bench_journal

KS_BENCHMARK_MAIN_DATABASE()
