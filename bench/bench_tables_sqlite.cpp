// The hot paths of every planning table, against SQLite in memory doing the
// same work:
// - Numeros: a find on the first field of a two-field non-unique index
//   (NumeroCours, !Date) over 100,000 rows, for 10,000 keys (10 rows each),
//   the numbers collected in index order; SQLite answers the same query
//   through its index on (cours, date DESC);
// - Creation: 100,000 checked creations in one transaction into a table with
//   five declared indexes (one unique on a name compared without case) and
//   three references, each checked; SQLite inserts the same rows with the
//   same indexes and foreign keys on.
// The tables are declared as every planning table is (TXiSchema). Inputs are
// made before the timing; the engine's non-unique indexes sort their pending
// entries in at the next read, which the creation line does inside its time.
// Times are CPU times; the table printed at the end gives the median of the
// runs and the ratio SQLite / engine (above 1: the engine is faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BancSqlite.h"
#include "database/base/BaseXi.h"
#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/tables/SchemaTable.h"
#include "model/testing/BaseTablesTest.h"

namespace ks::banc_tables {

struct TypeCibleBanc {
  uint32_t Ident = 0;
};
KS_TYPE_RECORD(TypeCibleBanc, Ident)

struct TypeSeanceBanc {
  uint32_t Ident = 0;
  uint32_t NumeroCours = 0;
  uint32_t NumeroSalle = 0;
  uint32_t NumeroProfesseur = 0;
  TDateTime Date;
  QString Libelle;
  Boolean Active;
};
KS_TYPE_RECORD(TypeSeanceBanc, Ident, NumeroCours, NumeroSalle, NumeroProfesseur, Date, Libelle, Active)

KS_TABLE_SCHEMA_VIDE(TXiCoursBanc, TypeCibleBanc)
KS_TABLE_SCHEMA_VIDE(TXiSalleBanc, TypeCibleBanc)
KS_TABLE_SCHEMA_VIDE(TXiProfesseurBanc, TypeCibleBanc)

class TXiSeanceBanc : public TXiSchema<TypeSeanceBanc> {
  KS_CLASSE(TXiSeanceBanc, TXiSchema<TypeSeanceBanc>)
 public:
  static const TSchemaTable& Schema() {
    static const TSchemaTable schema{
        .Classe = QStringLiteral("TXiSeanceBanc"),
        .Index = {IndexNonUnique({"NumeroCours", "!Date"}), IndexNonUnique({"NumeroSalle", "Date"}),
                  IndexNonUnique({"NumeroProfesseur"}), IndexUnique({"Libelle"}), IndexNonUnique({"Active"})},
        .References = {Reference("NumeroCours", "TXiCoursBanc", ZeroRefuse),
                       Reference("NumeroSalle", "TXiSalleBanc", ZeroAutorise),
                       Reference("NumeroProfesseur", "TXiProfesseurBanc", ZeroAutorise)},
    };
    return schema;
  }
  explicit TXiSeanceBanc(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}
  TCardinalDynArray IdentsParCours(uint32_t ACours) { return TrouverNumeros(Index(0), ACours); }
  uint32_t IdentsParLibelle(const QString& ALibelle) { return TrouverPremier(Index(3), ALibelle); }
  void LireIndex() {
    for (int32_t i = 0; i < 5; ++i) benchmark::DoNotOptimize(Index(i)->NbNumeros());
  }
};

}  // namespace ks::banc_tables

namespace {

using namespace ks::banc_tables;
constexpr int NbSeances = 100'000;
constexpr int NbCours = 10'000;
constexpr int NbSalles = 500;
constexpr int NbProfesseurs = 1'000;

uint32_t CoursSeance(int i) { return uint32_t(1 + i % NbCours); }
uint32_t SalleSeance(int i) { return uint32_t(1 + (i * 7) % NbSalles); }
uint32_t ProfesseurSeance(int i) { return uint32_t(1 + (i * 13) % NbProfesseurs); }
double DateSeance(int i) { return 45000.0 + (i * 7919) % 365; }
std::string LibelleSeance(int i) { return "Séance " + std::to_string(i); }
// The course looked up at step i: every course once, in a scattered order.
uint32_t CoursRecherche(int i) { return uint32_t(1 + (i * 7919) % NbCours); }

struct EntreesBancTables {
  std::vector<TypeSeanceBanc> seances;
  std::vector<std::string> libelles;
  std::vector<QString> clesLibelles;       // the names looked up, in upper case (the index ignores case)
  std::vector<std::string> clesLibellesSql;
  EntreesBancTables() {
    for (int i = 0; i < NbCours; ++i) {
      clesLibellesSql.push_back("SéANCE " + std::to_string((i * 7919) % NbSeances));
      clesLibelles.push_back(QString::fromStdString(clesLibellesSql.back()));
    }
    for (int i = 0; i < NbSeances; ++i) {
      libelles.push_back(LibelleSeance(i));
      TypeSeanceBanc s;
      s.NumeroCours = CoursSeance(i);
      s.NumeroSalle = SalleSeance(i);
      s.NumeroProfesseur = ProfesseurSeance(i);
      s.Date = DateSeance(i);
      s.Libelle = QString::fromStdString(libelles.back());
      s.Active = i % 3 != 0;
      seances.push_back(s);
    }
  }
};
const EntreesBancTables& EntreesTables() {
  static const EntreesBancTables entrees;
  return entrees;
}

// --- the engine ------------------------------------------------------------------

class TBaseBancTables : public ks::TBaseXi {
  KS_CLASSE(TBaseBancTables, ks::TBaseXi)
 public:
  TBaseBancTables() : TBaseXi(0) {}
  TXiSeanceBanc* seances = nullptr;

 protected:
  void CreerTables() override {
    for (auto [classe, nombre] : {std::pair{0, NbCours}, {1, NbSalles}, {2, NbProfesseurs}}) {
      ks::TXiClientServeur_* t = classe == 0   ? static_cast<ks::TXiClientServeur_*>(NouvelleTable<TXiCoursBanc>(this))
                                 : classe == 1 ? static_cast<ks::TXiClientServeur_*>(NouvelleTable<TXiSalleBanc>(this))
                                               : NouvelleTable<TXiProfesseurBanc>(this);
      for (int i = 0; i < nombre; ++i) {
        TypeCibleBanc c;
        t->CreerArticle(&c);
      }
    }
    seances = NouvelleTable<TXiSeanceBanc>(this);
  }
};

struct BaseXiTables {
  std::unique_ptr<TBaseBancTables> base = ks::NouvelleBaseXi<TBaseBancTables>();
  TXiSeanceBanc* seances = base->seances;
  void Remplir() {
    seances->InitTrans();
    for (const TypeSeanceBanc& s : EntreesTables().seances) {
      TypeSeanceBanc copie = s;
      seances->CreerArticle(copie);
    }
    seances->Commit();
    seances->LireIndex();
  }
};

// --- SQLite ------------------------------------------------------------------------

struct BaseSqliteTables {
  sqlite3* db = nullptr;
  BaseSqliteTables() {
    db = ks::banc::OuvrirSqliteMemoire();
    Exec("PRAGMA foreign_keys=ON");
    Exec("CREATE TABLE cours(id INTEGER PRIMARY KEY)");
    Exec("CREATE TABLE salle(id INTEGER PRIMARY KEY)");
    Exec("CREATE TABLE professeur(id INTEGER PRIMARY KEY)");
    Exec("CREATE TABLE seance(id INTEGER PRIMARY KEY, cours INTEGER NOT NULL REFERENCES cours(id),"
         " salle INTEGER REFERENCES salle(id), professeur INTEGER REFERENCES professeur(id), date REAL NOT NULL,"
         " libelle TEXT NOT NULL UNIQUE COLLATE NOCASE, active INTEGER NOT NULL)");
    Exec("CREATE INDEX ix_seance_cours ON seance(cours, date DESC)");
    Exec("CREATE INDEX ix_seance_salle ON seance(salle, date)");
    Exec("CREATE INDEX ix_seance_professeur ON seance(professeur)");
    Exec("CREATE INDEX ix_seance_active ON seance(active)");
    Exec("BEGIN");
    for (auto [table, nombre] : {std::pair{"cours", NbCours}, {"salle", NbSalles}, {"professeur", NbProfesseurs}}) {
      sqlite3_stmt* s = Preparer((std::string("INSERT INTO ") + table + "(id) VALUES(?)").c_str());
      for (int i = 1; i <= nombre; ++i) {
        sqlite3_bind_int(s, 1, i);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    Exec("COMMIT");
  }
  ~BaseSqliteTables() { sqlite3_close(db); }
  BaseSqliteTables(const BaseSqliteTables&) = delete;
  BaseSqliteTables& operator=(const BaseSqliteTables&) = delete;
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
  void Remplir() {
    const EntreesBancTables& entrees = EntreesTables();
    Exec("BEGIN");
    sqlite3_stmt* s = Preparer("INSERT INTO seance(id, cours, salle, professeur, date, libelle, active)"
                               " VALUES(?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < NbSeances; ++i) {
      const std::string& libelle = entrees.libelles[std::size_t(i)];
      sqlite3_bind_int(s, 1, i + 1);
      sqlite3_bind_int64(s, 2, CoursSeance(i));
      sqlite3_bind_int64(s, 3, SalleSeance(i));
      sqlite3_bind_int64(s, 4, ProfesseurSeance(i));
      sqlite3_bind_double(s, 5, DateSeance(i));
      sqlite3_bind_text(s, 6, libelle.c_str(), int(libelle.size()), SQLITE_STATIC);
      sqlite3_bind_int(s, 7, i % 3 != 0);
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    Exec("COMMIT");
  }
};

// --- the lines ---------------------------------------------------------------------

void Xi_Numeros(benchmark::State& state) {
  BaseXiTables b;
  b.Remplir();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbCours; ++i) total += b.seances->IdentsParCours(CoursRecherche(i)).size();
    if (total != std::size_t(NbSeances)) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbCours);
}
void Sqlite_Numeros(benchmark::State& state) {
  BaseSqliteTables b;
  b.Remplir();
  sqlite3_stmt* s = b.Preparer("SELECT id FROM seance WHERE cours = ? ORDER BY cours, date DESC");
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbCours; ++i) {
      ks::TCardinalDynArray numeros;
      sqlite3_bind_int64(s, 1, CoursRecherche(i));
      while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
      sqlite3_reset(s);
      total += numeros.size();
    }
    if (total != std::size_t(NbSeances)) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbCours);
}

// 10,000 finds by name on the unique index, the names in another case
// ("SéANCE 12" for "Séance 12": SQLite's NOCASE folds ASCII letters only).
void Xi_RechercheParLibelle(benchmark::State& state) {
  BaseXiTables b;
  b.Remplir();
  const EntreesBancTables& entrees = EntreesTables();
  for (auto _ : state) {
    int trouves = 0;
    for (const QString& cle : entrees.clesLibelles) trouves += b.seances->IdentsParLibelle(cle) != 0;
    if (trouves != NbCours) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbCours);
}
void Sqlite_RechercheParLibelle(benchmark::State& state) {
  BaseSqliteTables b;
  b.Remplir();
  const EntreesBancTables& entrees = EntreesTables();
  sqlite3_stmt* s = b.Preparer("SELECT id FROM seance WHERE libelle = ?");
  for (auto _ : state) {
    int trouves = 0;
    for (const std::string& libelle : entrees.clesLibellesSql) {
      sqlite3_bind_text(s, 1, libelle.c_str(), int(libelle.size()), SQLITE_STATIC);
      trouves += sqlite3_step(s) == SQLITE_ROW;
      sqlite3_reset(s);
    }
    if (trouves != NbCours) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbCours);
}

// The bases are made (their target rows in) and freed outside the timing.
void Xi_Creation(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<BaseXiTables>();
    state.ResumeTiming();
    b->Remplir();
    state.PauseTiming();
    if (b->seances->NombreArticles() != NbSeances) state.SkipWithError("rows refused");
    b.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbSeances);
}
void Sqlite_Creation(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<BaseSqliteTables>();
    state.ResumeTiming();
    b->Remplir();
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbSeances);
}

BENCHMARK(Xi_Numeros)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Numeros)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_RechercheParLibelle)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RechercheParLibelle)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_Creation)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Creation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / engine (goal: 10x)", "engine",
                                   {"Numeros", "RechercheParLibelle", "Creation"});
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
