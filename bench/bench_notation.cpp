// The lookups of the grading tables that report cards and the marks screens
// make, against SQLite in memory answering the same questions with the
// equivalent indexes:
// - 1,000 assessments (ten services, two kinds; about half published, the
//   others to be published in a year), 100,000 marks (100 students per
//   assessment, 10 per student), 10,000 students, 40 grading periods; each
//   assessment counts for one class in one period (25 per period);
// - DevoirsDePeriode, DevoirsPubliesDePeriode: 10,000 calls of the
//   assessments of a period, all of them (25) or only the published (13 or
//   12, the publication date read from the assessment);
// - NotesDEleve: 10,000 calls of the marks of a student (10);
// - NotesDeDevoir: 10,000 calls of the marks of an assessment (100);
// - NoteParDevoirEtEleve: 100,000 calls of the mark of one student in one
//   assessment.
// Times are CPU times; the table printed at the end gives the median of the
// runs and the ratio SQLite / tables (above 1: the tables are faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "BancSqlite.h"
#include "BancTables.h"
#include "RapporteurMedianes.h"
#include "core/text/RoutinesTexte.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

constexpr int NbDevoirsNotation = 1'000;
constexpr int NbElevesNotation = 10'000;
constexpr int NbNotesParDevoir = 100;
constexpr int NbPeriodesNotation = 40;
constexpr int NbClassesNotation = 10;
constexpr int NbServicesNotation = 10;
constexpr int NbAppelsNotation = 10'000;
constexpr int NbAppelsPonctuels = 100'000;

// The base's clock stands on 14 March 2024: assessment d was published a
// year before when d / 40 is even, will be a year after when it is odd (so
// 13 or 12 of the 25 assessments of a period are published).
double PublicationDevoir(int d) {
  return double(EncodeDate(2024, 3, 14)) + ((d / NbPeriodesNotation) % 2 == 0 ? -365 : 365);
}
uint32_t ServiceDevoir(int d) { return uint32_t(1 + d % NbServicesNotation); }
uint32_t GenreDevoir(int d) { return uint32_t(1 + d % 2); }
uint32_t PeriodeDevoir(int d) { return uint32_t(1 + d % NbPeriodesNotation); }
uint32_t ClasseDevoir(int d) { return uint32_t(1 + (d / NbPeriodesNotation) % NbClassesNotation); }
// Mark k of assessment d: the 100 students from d x 100 on (modulo 10,000).
uint32_t EleveNote(int d, int k) { return uint32_t(1 + (d * NbNotesParDevoir + k) % NbElevesNotation); }
uint16_t ValeurNote(int d, int k) { return uint16_t(((d + k) % 21) * 256); }

struct BaseNotationBanc {
  test::TBaseKSTest base;
  BaseNotationBanc() {
    const uint32_t matiere =
        test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("M"); });
    TXiRessource* tr = base->XiRessource();
    for (int i = 0; i < NbClassesNotation; ++i) {
      TypeRessource r;
      tr->InitialiserArticle(r, TypeGenreRessource::Classe);
      r.Nom = QStringLiteral("C%1").arg(i);
      tr->CreerArticle(r);
    }
    for (int i = 0; i < NbServicesNotation; ++i)
      test::TBaseKSTest::CreerDepuisDefauts(base->XiServiceNotation(),
                                            [&](TypeServiceNotation& s) { s.NumeroMatiere = matiere; });
    for (const char* genre : {"Écrit", "Oral"})
      test::TBaseKSTest::Creer(base->XiGenreNotation(), TypeGenreNotation{.Libelle = QString::fromUtf8(genre)});
    const uint32_t calendrier = test::TBaseKSTest::Creer(base->XiCalendrierNotation(), TypeCalendrierNotation{.Libelle = "A"});
    for (int i = 0; i < NbPeriodesNotation; ++i)
      test::TBaseKSTest::Creer(base->XiPeriodeNotation(),
                               TypePeriodeNotation{.Libelle = QStringLiteral("P%1").arg(i),
                                                   .NumeroCalendrierNotation = calendrier});
    TXiEleve* te = base->XiEleve();
    TXiDevoir* td = base->XiDevoir();
    TXiNoteDEleve* tn = base->XiNoteDEleve();
    TXiRelationDevoirRessourcePeriodeNotation* tp = base->XiRelationDevoirRessourcePeriodeNotation();
    te->InitTrans();
    td->InitTrans();
    tn->InitTrans();
    tp->InitTrans();
    for (int i = 0; i < NbElevesNotation; ++i) {
      TypeEleve e;
      te->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("E%1").arg(i);
      te->CreerArticle(e);
    }
    for (int d = 0; d < NbDevoirsNotation; ++d) {
      TypeDevoir v{.NumeroServiceNotation = ServiceDevoir(d), .Bareme = 5120,
                   .DatePublication = PublicationDevoir(d), .NumeroGenreNotation = GenreDevoir(d)};
      td->CreerArticle(v);
      TypeRelationDevoirRessourcePeriodeNotation r{.NumeroDevoir = uint32_t(d + 1), .NumeroRessource = ClasseDevoir(d),
                                                   .NumeroPeriodeNotation = PeriodeDevoir(d),
                                                   .NumeroCalendrierNotation = calendrier};
      tp->CreerArticle(r);
      for (int k = 0; k < NbNotesParDevoir; ++k) {
        TypeNoteDEleve n{.Note = ValeurNote(d, k), .NumeroEleve = EleveNote(d, k), .NumeroDevoir = uint32_t(d + 1)};
        tn->CreerArticle(n);
      }
    }
    tp->Commit();
    tn->Commit();
    td->Commit();
    te->Commit();
    banc::IntegrerIndex<TXiNoteDEleve_Base>(*tn);
    banc::IntegrerIndex<TXiRelationDevoirRessourcePeriodeNotation_Base>(*tp);
  }
};

std::unique_ptr<BaseNotationBanc>& BaseNotationPartagee() {
  static std::unique_ptr<BaseNotationBanc> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseNotationBanc>();
  return base;
}

// --- SQLite ------------------------------------------------------------------------

struct BaseSqliteNotation {
  sqlite3* db = nullptr;
  BaseSqliteNotation() {
    db = banc::OuvrirSqliteMemoire();
    Exec("PRAGMA foreign_keys=ON");
    Exec("CREATE TABLE eleve(id INTEGER PRIMARY KEY, nom TEXT)");
    Exec("CREATE TABLE devoir(id INTEGER PRIMARY KEY, service INTEGER NOT NULL, datedevoir REAL, bareme INTEGER,"
         " datepublication REAL, genre INTEGER NOT NULL)");
    Exec("CREATE INDEX ix_devoir_service ON devoir(service, datedevoir)");
    Exec("CREATE INDEX ix_devoir_genre ON devoir(genre)");
    Exec("CREATE TABLE note(id INTEGER PRIMARY KEY, note INTEGER, eleve INTEGER NOT NULL REFERENCES eleve(id),"
         " devoir INTEGER NOT NULL REFERENCES devoir(id))");
    Exec("CREATE UNIQUE INDEX ix_note_devoir ON note(devoir, eleve)");
    Exec("CREATE INDEX ix_note_eleve ON note(eleve, devoir)");
    Exec("CREATE TABLE relation(id INTEGER PRIMARY KEY, devoir INTEGER NOT NULL REFERENCES devoir(id),"
         " ressource INTEGER NOT NULL, periode INTEGER NOT NULL, calendrier INTEGER)");
    Exec("CREATE UNIQUE INDEX ix_relation_devoir ON relation(devoir, ressource, periode)");
    Exec("CREATE INDEX ix_relation_ressource ON relation(ressource, periode)");
    Exec("CREATE INDEX ix_relation_calendrier ON relation(calendrier)");
    Exec("CREATE INDEX ix_relation_periode ON relation(periode)");
    Exec("BEGIN");
    banc::InsererLignesSqlite(db, "INSERT INTO eleve(id, nom) VALUES(?, ?)", NbElevesNotation,
                              [](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, 2, i); });
    banc::InsererLignesSqlite(
        db, "INSERT INTO devoir(id, service, datedevoir, bareme, datepublication, genre) VALUES(?, ?, 0, 5120, ?, ?)",
        NbDevoirsNotation, [](sqlite3_stmt* s, int d) {
          sqlite3_bind_int64(s, 2, ServiceDevoir(d));
          sqlite3_bind_double(s, 3, PublicationDevoir(d));
          sqlite3_bind_int64(s, 4, GenreDevoir(d));
        });
    banc::InsererLignesSqlite(db, "INSERT INTO relation(id, devoir, ressource, periode, calendrier) VALUES(?, ?, ?, ?, 1)",
                              NbDevoirsNotation, [](sqlite3_stmt* s, int d) {
                                sqlite3_bind_int64(s, 2, d + 1);
                                sqlite3_bind_int64(s, 3, ClasseDevoir(d));
                                sqlite3_bind_int64(s, 4, PeriodeDevoir(d));
                              });
    banc::InsererLignesSqlite(db, "INSERT INTO note(id, note, eleve, devoir) VALUES(?, ?, ?, ?)",
                              NbDevoirsNotation * NbNotesParDevoir, [](sqlite3_stmt* s, int i) {
                                const int d = i / NbNotesParDevoir, k = i % NbNotesParDevoir;
                                sqlite3_bind_int(s, 2, ValeurNote(d, k));
                                sqlite3_bind_int64(s, 3, EleveNote(d, k));
                                sqlite3_bind_int64(s, 4, d + 1);
                              });
    Exec("COMMIT");
    Exec("ANALYZE");
  }
  ~BaseSqliteNotation() { sqlite3_close(db); }
  BaseSqliteNotation(const BaseSqliteNotation&) = delete;
  BaseSqliteNotation& operator=(const BaseSqliteNotation&) = delete;
  void Exec(const char* sql) { banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return banc::PreparerSqlite(db, sql); }
};

std::unique_ptr<BaseSqliteNotation>& BaseSqliteNotationPartagee() {
  static std::unique_ptr<BaseSqliteNotation> base;
  if (!base) base = std::make_unique<BaseSqliteNotation>();
  return base;
}

// Runs the query s (its parameters bound by ALier(s, i)) for each call i and
// answers the number of rows read.
template <class F>
std::size_t LignesSqliteNotation(sqlite3_stmt* s, int ANombre, F&& ALier) {
  std::size_t total = 0;
  for (int i = 0; i < ANombre; ++i) {
    TCardinalDynArray numeros;
    ALier(s, i);
    while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
    sqlite3_reset(s);
    total += numeros.size();
  }
  return total;
}

// --- the lines ---------------------------------------------------------------------

uint32_t PeriodeAppel(int i) { return uint32_t(1 + (i * 7) % NbPeriodesNotation); }
uint32_t EleveAppel(int i) { return uint32_t(1 + (i * 7919) % NbElevesNotation); }
uint32_t DevoirAppel(int i) { return uint32_t(1 + (i * 613) % NbDevoirsNotation); }
// Call i of the point lookups: assessment d and one of its students.
int DevoirPonctuel(int i) { return (i * 613) % NbDevoirsNotation; }

void Xi_DevoirsDePeriode(benchmark::State& state) {
  TXiRelationDevoirRessourcePeriodeNotation* tp = BaseNotationPartagee()->base->XiRelationDevoirRessourcePeriodeNotation();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsNotation; ++i) total += tp->NumerosDevoirsDePeriode(PeriodeAppel(i), false).size();
    if (total != std::size_t(NbAppelsNotation) * 25) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}
void Sqlite_DevoirsDePeriode(benchmark::State& state) {
  BaseSqliteNotation& b = *BaseSqliteNotationPartagee();
  sqlite3_stmt* s = b.Preparer("SELECT DISTINCT devoir FROM relation WHERE periode = ?1 ORDER BY devoir");
  for (auto _ : state) {
    const std::size_t total = LignesSqliteNotation(s, NbAppelsNotation, [](sqlite3_stmt* q, int i) {
      sqlite3_bind_int64(q, 1, PeriodeAppel(i));
    });
    if (total != std::size_t(NbAppelsNotation) * 25) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}

void Xi_DevoirsPubliesDePeriode(benchmark::State& state) {
  TXiRelationDevoirRessourcePeriodeNotation* tp = BaseNotationPartagee()->base->XiRelationDevoirRessourcePeriodeNotation();
  std::size_t attendu = 0;
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsNotation; ++i) total += tp->NumerosDevoirsDePeriode(PeriodeAppel(i), true).size();
    benchmark::DoNotOptimize(attendu = total);
  }
  state.counters["devoirs"] = double(attendu);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}
void Sqlite_DevoirsPubliesDePeriode(benchmark::State& state) {
  BaseSqliteNotation& b = *BaseSqliteNotationPartagee();
  sqlite3_stmt* s = b.Preparer(
      "SELECT DISTINCT r.devoir FROM relation r JOIN devoir d ON d.id = r.devoir WHERE r.periode = ?1"
      " AND d.datepublication <= ?2 ORDER BY r.devoir");
  std::size_t attendu = 0;
  for (auto _ : state) {
    // Today read once a call, as the tables do.
    const std::size_t total = LignesSqliteNotation(s, NbAppelsNotation, [](sqlite3_stmt* q, int i) {
      sqlite3_bind_int64(q, 1, PeriodeAppel(i));
      sqlite3_bind_double(q, 2, double(Today()));
    });
    benchmark::DoNotOptimize(attendu = total);
  }
  sqlite3_finalize(s);
  state.counters["devoirs"] = double(attendu);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}

void Xi_NotesDEleve(benchmark::State& state) {
  TXiNoteDEleve* tn = BaseNotationPartagee()->base->XiNoteDEleve();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsNotation; ++i) total += tn->IdentsParEleve(EleveAppel(i)).size();
    if (total != std::size_t(NbAppelsNotation) * 10) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}
void Sqlite_NotesDEleve(benchmark::State& state) {
  BaseSqliteNotation& b = *BaseSqliteNotationPartagee();
  sqlite3_stmt* s = b.Preparer("SELECT id FROM note WHERE eleve = ?1 ORDER BY eleve, devoir, id");
  for (auto _ : state) {
    const std::size_t total = LignesSqliteNotation(s, NbAppelsNotation, [](sqlite3_stmt* q, int i) {
      sqlite3_bind_int64(q, 1, EleveAppel(i));
    });
    if (total != std::size_t(NbAppelsNotation) * 10) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}

void Xi_NotesDeDevoir(benchmark::State& state) {
  TXiNoteDEleve* tn = BaseNotationPartagee()->base->XiNoteDEleve();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsNotation; ++i) total += tn->IdentsParDevoir(DevoirAppel(i)).size();
    if (total != std::size_t(NbAppelsNotation) * NbNotesParDevoir) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}
void Sqlite_NotesDeDevoir(benchmark::State& state) {
  BaseSqliteNotation& b = *BaseSqliteNotationPartagee();
  sqlite3_stmt* s = b.Preparer("SELECT id FROM note WHERE devoir = ?1 ORDER BY devoir, eleve");
  for (auto _ : state) {
    const std::size_t total = LignesSqliteNotation(s, NbAppelsNotation, [](sqlite3_stmt* q, int i) {
      sqlite3_bind_int64(q, 1, DevoirAppel(i));
    });
    if (total != std::size_t(NbAppelsNotation) * NbNotesParDevoir) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsNotation);
}

void Xi_NoteParDevoirEtEleve(benchmark::State& state) {
  TXiNoteDEleve* tn = BaseNotationPartagee()->base->XiNoteDEleve();
  for (auto _ : state) {
    std::size_t trouvees = 0;
    for (int i = 0; i < NbAppelsPonctuels; ++i) {
      const int d = DevoirPonctuel(i);
      trouvees += tn->NumeroParDevoirEtEleve(uint32_t(d + 1), EleveNote(d, i % NbNotesParDevoir)) != 0;
    }
    if (trouvees != std::size_t(NbAppelsPonctuels)) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsPonctuels);
}
void Sqlite_NoteParDevoirEtEleve(benchmark::State& state) {
  BaseSqliteNotation& b = *BaseSqliteNotationPartagee();
  sqlite3_stmt* s = b.Preparer("SELECT id FROM note WHERE devoir = ?1 AND eleve = ?2");
  for (auto _ : state) {
    const std::size_t trouvees = LignesSqliteNotation(s, NbAppelsPonctuels, [](sqlite3_stmt* q, int i) {
      const int d = DevoirPonctuel(i);
      sqlite3_bind_int64(q, 1, d + 1);
      sqlite3_bind_int64(q, 2, EleveNote(d, i % NbNotesParDevoir));
    });
    if (trouvees != std::size_t(NbAppelsPonctuels)) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsPonctuels);
}

BENCHMARK(Xi_DevoirsDePeriode)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_DevoirsDePeriode)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_DevoirsPubliesDePeriode)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_DevoirsPubliesDePeriode)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_NotesDEleve)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_NotesDEleve)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_NotesDeDevoir)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_NotesDeDevoir)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_NoteParDevoirEtEleve)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_NoteParDevoirEtEleve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / tables", "tables",
                                   {"DevoirsDePeriode", "DevoirsPubliesDePeriode", "NotesDEleve", "NotesDeDevoir",
                                    "NoteParDevoirEtEleve"});
  BaseNotationPartagee().reset();
  BaseSqliteNotationPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
