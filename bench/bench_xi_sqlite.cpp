// The engine against SQLite in memory, on the same work, in one process:
// a parent table of 1,000 rows and a child table of 100,000 rows (ident, a
// name under a unique index, a code under a non-unique index, a reference to
// the parent). Each line runs on both; the table at the end gives the pairs
// and the ratio SQLite / engine (above 1: the engine is faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "database/xi/XiClientServeur.h"

namespace ks::banc {
struct Parent {
  uint32_t Ident;
  QString Nom;
};
KS_TYPE_RECORD(Parent, Ident, Nom)
struct Enfant {
  uint32_t Ident;
  QString Nom;
  int32_t Code;
  uint32_t Parent;
};
KS_TYPE_RECORD(Enfant, Ident, Nom, Code, Parent)
}  // namespace ks::banc

namespace {

using ks::banc::Enfant;
using ks::banc::Parent;
constexpr int NbParents = 1'000;
constexpr int NbEnfants = 100'000;

QString NomEnfant(int i) { return QStringLiteral("enfant %1").arg(i); }
std::string NomEnfantUtf8(int i) { return "enfant " + std::to_string(i); }

// --- the engine ------------------------------------------------------------------

class TParents : public ks::TXiClientServeur<Parent> {
  KS_CLASSE(TParents, ks::TXiClientServeur<Parent>)
};
class TEnfants : public ks::TXiClientServeur<Enfant> {
  KS_CLASSE(TEnfants, ks::TXiClientServeur<Enfant>)

 public:
  TParents* Parents = nullptr;
  void DeclarerReferencements() override { DeclarerReferencement("Parent", Parents, false); }
};

struct BaseXi {
  const ks::Detenu<TParents> detenuParents = ks::NouveauDetenu<TParents>();
  const ks::Detenu<TEnfants> detenuEnfants = ks::NouveauDetenu<TEnfants>();
  TParents* parents = detenuParents.get();
  TEnfants* enfants = detenuEnfants.get();
  ks::TIndexComparaison<Enfant>* noms = enfants->CreerIndex({"Nom"}, true);
  ks::TIndexComparaison<Enfant>* codes = enfants->CreerIndex({"Code"}, false);
  BaseXi() {
    enfants->Parents = parents;
    enfants->DeclarerReferencements();
  }
  void Remplir() {
    parents->InitTrans();
    enfants->InitTrans();
    for (int i = 0; i < NbParents; ++i) {
      Parent p{0, QStringLiteral("parent %1").arg(i)};
      parents->CreerArticle(p);
    }
    for (int i = 0; i < NbEnfants; ++i) {
      Enfant e{0, NomEnfant(i), i % 97, uint32_t(1 + i % NbParents)};
      enfants->CreerArticle(e);
    }
    enfants->Commit();
    parents->Commit();
  }
};

// --- SQLite ------------------------------------------------------------------------

struct BaseSqlite {
  sqlite3* db = nullptr;
  BaseSqlite() {
    sqlite3_open(":memory:", &db);
    Exec("PRAGMA foreign_keys=ON");
    Exec("CREATE TABLE parent(id INTEGER PRIMARY KEY, nom TEXT NOT NULL)");
    Exec("CREATE TABLE enfant(id INTEGER PRIMARY KEY, nom TEXT NOT NULL UNIQUE, code INTEGER NOT NULL,"
         " parent INTEGER NOT NULL REFERENCES parent(id))");
    Exec("CREATE INDEX ix_enfant_code ON enfant(code)");
    Exec("CREATE INDEX ix_enfant_parent ON enfant(parent)");
  }
  ~BaseSqlite() { sqlite3_close(db); }
  void Exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  sqlite3_stmt* Preparer(const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return s;
  }
  void Remplir() {
    Exec("BEGIN");
    sqlite3_stmt* p = Preparer("INSERT INTO parent(id, nom) VALUES(?, ?)");
    for (int i = 0; i < NbParents; ++i) {
      const std::string nom = "parent " + std::to_string(i);
      sqlite3_bind_int(p, 1, i + 1);
      sqlite3_bind_text(p, 2, nom.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(p);
      sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    sqlite3_stmt* e = Preparer("INSERT INTO enfant(id, nom, code, parent) VALUES(?, ?, ?, ?)");
    for (int i = 0; i < NbEnfants; ++i) {
      const std::string nom = NomEnfantUtf8(i);
      sqlite3_bind_int(e, 1, i + 1);
      sqlite3_bind_text(e, 2, nom.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(e, 3, i % 97);
      sqlite3_bind_int(e, 4, 1 + i % NbParents);
      sqlite3_step(e);
      sqlite3_reset(e);
    }
    sqlite3_finalize(e);
    Exec("COMMIT");
  }
};

// --- the lines ------------------------------------------------------------------------

void Xi_Creation(benchmark::State& state) {
  for (auto _ : state) {
    BaseXi b;
    b.Remplir();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbParents + NbEnfants));
}
void Sqlite_Creation(benchmark::State& state) {
  for (auto _ : state) {
    BaseSqlite b;
    b.Remplir();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbParents + NbEnfants));
}

void Xi_RechercheParNom(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  std::vector<Enfant> cles(NbEnfants);
  for (int i = 0; i < NbEnfants; ++i) cles[std::size_t(i)].Nom = NomEnfant((i * 7919) % NbEnfants);
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) somme += b.enfants->Lire(b.noms->Premier(cle)).Code;
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbEnfants);
}
void Sqlite_RechercheParNom(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  std::vector<std::string> cles(NbEnfants);
  for (int i = 0; i < NbEnfants; ++i) cles[std::size_t(i)] = NomEnfantUtf8((i * 7919) % NbEnfants);
  sqlite3_stmt* s = b.Preparer("SELECT code FROM enfant WHERE nom = ?");
  for (auto _ : state) {
    int64_t somme = 0;
    for (const std::string& cle : cles) {
      sqlite3_bind_text(s, 1, cle.c_str(), int(cle.size()), SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW) somme += sqlite3_column_int(s, 0);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbEnfants);
}

// 10,000 code changes, in transactions of 100.
void Xi_Modifications(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  int tour = 0;
  for (auto _ : state) {
    ++tour;
    for (int t = 0; t < 100; ++t) {
      b.enfants->InitTrans();
      for (int i = 0; i < 100; ++i) {
        const uint32_t n = uint32_t(1 + (t * 100 + i) * 10);
        Enfant e = b.enfants->Lire(n);
        e.Code = (e.Code + tour) % 97;
        b.enfants->ModifierArticle(n, e);
      }
      b.enfants->Commit();
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
void Sqlite_Modifications(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  sqlite3_stmt* s = b.Preparer("UPDATE enfant SET code = (code + ?) % 97 WHERE id = ?");
  int tour = 0;
  for (auto _ : state) {
    ++tour;
    for (int t = 0; t < 100; ++t) {
      b.Exec("BEGIN");
      for (int i = 0; i < 100; ++i) {
        sqlite3_bind_int(s, 1, tour);
        sqlite3_bind_int(s, 2, 1 + (t * 100 + i) * 10);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      b.Exec("COMMIT");
    }
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}

// One transaction of 10,000 changes, rolled back.
void Xi_Rollback(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  for (auto _ : state) {
    b.enfants->InitTrans();
    for (int i = 0; i < 10'000; ++i) {
      const uint32_t n = uint32_t(1 + i * 10);
      Enfant e = b.enfants->Lire(n);
      e.Code = (e.Code + 1) % 97;
      b.enfants->ModifierArticle(n, e);
    }
    b.enfants->Rollback();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
void Sqlite_Rollback(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  sqlite3_stmt* s = b.Preparer("UPDATE enfant SET code = (code + 1) % 97 WHERE id = ?");
  for (auto _ : state) {
    b.Exec("BEGIN");
    for (int i = 0; i < 10'000; ++i) {
      sqlite3_bind_int(s, 1, 1 + i * 10);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    b.Exec("ROLLBACK");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}

// Deleting 10% of the children, then 100 refused deletions of referenced parents.
void Xi_Suppressions(benchmark::State& state) {
  std::vector<std::unique_ptr<BaseXi>> bases;  // freed after the timing
  for (auto _ : state) {
    state.PauseTiming();
    auto& b = *bases.emplace_back(std::make_unique<BaseXi>());
    b.Remplir();
    std::vector<uint32_t> numeros;
    for (uint32_t n = 1; n <= uint32_t(NbEnfants); n += 10) numeros.push_back(n);
    state.ResumeTiming();
    b.enfants->SupprimerArticles(numeros);
    int refus = 0;
    // 100 parents whose children did not all go (parent p lost all of its own when p-1 is a multiple of 10).
    for (uint32_t p = 2; p <= 112; ++p) {
      if ((p - 1) % 10 == 0) continue;
      try {
        b.parents->SupprimerArticle(p);
      } catch (const ks::EExceptionReferencementArticleSurSuppression&) {
        ++refus;
      }
    }
    if (refus != 100) state.SkipWithError("referenced parents were deleted");
  }
}
void Sqlite_Suppressions(benchmark::State& state) {
  std::vector<std::unique_ptr<BaseSqlite>> bases;  // closed after the timing
  for (auto _ : state) {
    state.PauseTiming();
    auto& b = *bases.emplace_back(std::make_unique<BaseSqlite>());
    b.Remplir();
    sqlite3_stmt* e = b.Preparer("DELETE FROM enfant WHERE id = ?");
    sqlite3_stmt* p = b.Preparer("DELETE FROM parent WHERE id = ?");
    state.ResumeTiming();
    b.Exec("BEGIN");
    for (int n = 1; n <= NbEnfants; n += 10) {
      sqlite3_bind_int(e, 1, n);
      sqlite3_step(e);
      sqlite3_reset(e);
    }
    b.Exec("COMMIT");
    int refus = 0;
    for (int n = 2; n <= 112; ++n) {
      if ((n - 1) % 10 == 0) continue;
      sqlite3_bind_int(p, 1, n);
      if (sqlite3_step(p) != SQLITE_DONE) ++refus;
      sqlite3_reset(p);
    }
    if (refus != 100) state.SkipWithError("referenced parents were deleted");
    sqlite3_finalize(e);
    sqlite3_finalize(p);
  }
}

BENCHMARK(Xi_Creation)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Creation)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_RechercheParNom)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RechercheParNom)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_Modifications)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Modifications)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_Rollback)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Rollback)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_Suppressions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sqlite_Suppressions)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the time of each run to print the pairs at the end.
class TRapporteurPaires : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& r : ARuns) {
      std::string nom = r.benchmark_name();
      nom = nom.substr(0, nom.find('/'));
      Temps[nom] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::map<std::string, double> Temps;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRapporteurPaires rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\n%-22s %12s %12s %10s\n", "line", "engine (ms)", "SQLite (ms)", "ratio");
  for (const char* ligne : {"Creation", "RechercheParNom", "Modifications", "Rollback", "Suppressions"}) {
    auto xi = rapporteur.Temps.find(std::string("Xi_") + ligne);
    auto sq = rapporteur.Temps.find(std::string("Sqlite_") + ligne);
    if (xi == rapporteur.Temps.end() || sq == rapporteur.Temps.end()) continue;
    std::printf("%-22s %12.3f %12.3f %9.1fx\n", ligne, xi->second, sq->second, sq->second / xi->second);
  }
  benchmark::Shutdown();
  return 0;
}
