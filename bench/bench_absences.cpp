// The walk of a student's absences over a span of the week grid, against
// SQLite in memory answering the same with the equivalent index:
// - 10,000 students, 200,000 absences (20 each, in weeks 2 to 41, a fifth of
//   them running into the next week, a third settled);
// - AbsencesSemaine / AbsencesAnnee: 10,000 calls of IdentsParEleveSurIntervalle
//   over one week or the whole year, settled and unsettled absences;
// - NonRegleesSemaine / NonRegleesAnnee: the same, unsettled absences only.
// SQLite holds the unique index (student, end week, end place) and answers
// with row-value comparisons on it, in the same order.
// Times are CPU times; the table printed at the end gives the median of the
// runs and the ratio SQLite / tables (above 1: the tables are faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "BancSqlite.h"
#include "BancTables.h"
#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

constexpr int NbElevesAbsences = 10'000;
constexpr int NbAbsencesParEleve = 20;
constexpr int NbAbsencesBanc = NbElevesAbsences * NbAbsencesParEleve;
constexpr int NbAppelsAbsences = 10'000;
constexpr int32_t DernierePlace = 239;  // the test grid: 40 places a day, six days

// Absence k of student e (0-based): week 2 + 2k + e % 2, four places from a
// place that varies; every fifth one ends in the next week; every third one is settled.
struct AbsenceBanc {
  uint32_t Eleve, SemaineDebut, SemaineFin;
  int32_t PlaceDebut, PlaceFin;
  bool Reglee;
};
AbsenceBanc AbsenceNumero(int i) {
  const int e = i / NbAbsencesParEleve, k = i % NbAbsencesParEleve;
  AbsenceBanc a{};
  a.Eleve = uint32_t(e + 1);
  a.SemaineDebut = uint32_t(2 + 2 * k + e % 2);
  a.PlaceDebut = (e * 7 + k * 13) % 200;
  a.SemaineFin = k % 5 == 4 ? a.SemaineDebut + 1 : a.SemaineDebut;
  a.PlaceFin = k % 5 == 4 ? 3 : a.PlaceDebut + 4;
  a.Reglee = k % 3 == 0;
  return a;
}
uint32_t EleveAppel(int i) { return uint32_t(1 + (i * 7919) % NbElevesAbsences); }
uint32_t SemaineAppel(int i) { return uint32_t(2 + i % 40); }

// --- the tables ------------------------------------------------------------------

struct BaseAbsencesBanc {
  test::TBaseKSTest base;
  BaseAbsencesBanc() {
    TXiEleve* te = base->XiEleve();
    TXiAbsenceEleve* ta = base->XiAbsenceEleve();
    te->InitTrans();
    ta->InitTrans();
    for (int e = 0; e < NbElevesAbsences; ++e)
      test::TBaseKSTest::CreerDepuisDefauts(te, [&](TypeEleve& r) { r.Nom = QStringLiteral("E%1").arg(e); });
    for (int i = 0; i < NbAbsencesBanc; ++i) {
      const AbsenceBanc a = AbsenceNumero(i);
      TypeAbsenceEleve r{.SemaineDebut = a.SemaineDebut,
                         .PlaceDebut = a.PlaceDebut,
                         .SemaineFin = a.SemaineFin,
                         .PlaceFin = a.PlaceFin,
                         .NumeroEleve = a.Eleve,
                         .Reglee = a.Reglee};
      ta->CreerArticle(r);
    }
    ta->Commit();
    te->Commit();
    banc::IntegrerIndex<TXiAbsenceEleve_Base>(*ta);
  }
};

std::unique_ptr<BaseAbsencesBanc>& BaseAbsencesPartagee() {
  static std::unique_ptr<BaseAbsencesBanc> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseAbsencesBanc>();
  return base;
}

// --- SQLite ------------------------------------------------------------------------

struct BaseSqliteAbsences {
  sqlite3* db = nullptr;
  BaseSqliteAbsences() {
    db = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(db,
                     "CREATE TABLE absence(id INTEGER PRIMARY KEY, eleve INTEGER NOT NULL, semdeb INTEGER,"
                     " placedeb INTEGER, semfin INTEGER, placefin INTEGER, reglee INTEGER)");
    banc::ExecSqlite(db, "CREATE UNIQUE INDEX ix_absence_eleve ON absence(eleve, semfin, placefin)");
    banc::ExecSqlite(db, "BEGIN");
    banc::InsererLignesSqlite(db,
                              "INSERT INTO absence(id, eleve, semdeb, placedeb, semfin, placefin, reglee)"
                              " VALUES(?, ?, ?, ?, ?, ?, ?)",
                              NbAbsencesBanc, [](sqlite3_stmt* s, int i) {
                                const AbsenceBanc a = AbsenceNumero(i);
                                sqlite3_bind_int64(s, 2, a.Eleve);
                                sqlite3_bind_int64(s, 3, a.SemaineDebut);
                                sqlite3_bind_int(s, 4, a.PlaceDebut);
                                sqlite3_bind_int64(s, 5, a.SemaineFin);
                                sqlite3_bind_int(s, 6, a.PlaceFin);
                                sqlite3_bind_int(s, 7, a.Reglee ? 1 : 0);
                              });
    banc::ExecSqlite(db, "COMMIT");
    banc::ExecSqlite(db, "ANALYZE");
  }
  ~BaseSqliteAbsences() { sqlite3_close(db); }
  BaseSqliteAbsences(const BaseSqliteAbsences&) = delete;
  BaseSqliteAbsences& operator=(const BaseSqliteAbsences&) = delete;
};

std::unique_ptr<BaseSqliteAbsences>& BaseSqliteAbsencesPartagee() {
  static std::unique_ptr<BaseSqliteAbsences> base;
  if (!base) base = std::make_unique<BaseSqliteAbsences>();
  return base;
}

// --- the lines ---------------------------------------------------------------------

// AAnnee: the span is the whole year, else one week; AAvecReglees: settled absences too.
void XiAbsences(benchmark::State& state, bool AAnnee, bool AAvecReglees) {
  TXiAbsenceEleve* ta = BaseAbsencesPartagee()->base->XiAbsenceEleve();
  std::size_t trouvees = 0;
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsAbsences; ++i) {
      const uint32_t debut = AAnnee ? 1 : SemaineAppel(i), fin = AAnnee ? 52 : SemaineAppel(i);
      total += ta->IdentsParEleveSurIntervalle(EleveAppel(i), debut, 0, fin, DernierePlace, AAvecReglees, true).size();
    }
    benchmark::DoNotOptimize(trouvees = total);
  }
  state.counters["absences"] = double(trouvees);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsAbsences);
}
void SqliteAbsences(benchmark::State& state, bool AAnnee, bool AAvecReglees) {
  sqlite3* db = BaseSqliteAbsencesPartagee()->db;
  sqlite3_stmt* s = banc::PreparerSqlite(
      db,
      "SELECT id FROM absence WHERE eleve = ?1 AND (semfin, placefin) >= (?2, ?3)"
      " AND (semdeb, placedeb) <= (?4, ?5) AND reglee IN (0, ?6) ORDER BY eleve, semfin, placefin");
  std::size_t trouvees = 0;
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsAbsences; ++i) {
      const uint32_t debut = AAnnee ? 1 : SemaineAppel(i), fin = AAnnee ? 52 : SemaineAppel(i);
      TCardinalDynArray numeros;
      sqlite3_bind_int64(s, 1, EleveAppel(i));
      sqlite3_bind_int64(s, 2, debut);
      sqlite3_bind_int(s, 3, 0);
      sqlite3_bind_int64(s, 4, fin);
      sqlite3_bind_int(s, 5, DernierePlace);
      sqlite3_bind_int(s, 6, AAvecReglees ? 1 : 0);
      while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
      sqlite3_reset(s);
      total += numeros.size();
    }
    benchmark::DoNotOptimize(trouvees = total);
  }
  sqlite3_finalize(s);
  state.counters["absences"] = double(trouvees);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsAbsences);
}

void Xi_AbsencesSemaine(benchmark::State& state) { XiAbsences(state, false, true); }
void Sqlite_AbsencesSemaine(benchmark::State& state) { SqliteAbsences(state, false, true); }
void Xi_AbsencesAnnee(benchmark::State& state) { XiAbsences(state, true, true); }
void Sqlite_AbsencesAnnee(benchmark::State& state) { SqliteAbsences(state, true, true); }
void Xi_NonRegleesSemaine(benchmark::State& state) { XiAbsences(state, false, false); }
void Sqlite_NonRegleesSemaine(benchmark::State& state) { SqliteAbsences(state, false, false); }
void Xi_NonRegleesAnnee(benchmark::State& state) { XiAbsences(state, true, false); }
void Sqlite_NonRegleesAnnee(benchmark::State& state) { SqliteAbsences(state, true, false); }

BENCHMARK(Xi_AbsencesSemaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_AbsencesSemaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_AbsencesAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_AbsencesAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_NonRegleesSemaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_NonRegleesSemaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_NonRegleesAnnee)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_NonRegleesAnnee)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / tables", "tables",
                                   {"AbsencesSemaine", "AbsencesAnnee", "NonRegleesSemaine", "NonRegleesAnnee"});
  BaseAbsencesPartagee().reset();
  BaseSqliteAbsencesPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
