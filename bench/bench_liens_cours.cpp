// The walks that feed placement and its screens, over the course-resource
// links and the resources' availabilities, against SQLite in memory
// answering the same questions with the equivalent indexes:
// - 20,000 courses (every tenth a father course), 2,000 resources, 100,000
//   links (five per course; 50 resources hold 2,000 links each), 20,000
//   availability rows (ten per resource); a week set is a 64-bit integer in
//   SQLite, tested with a mask in the WHERE clause;
// - RessourceSurDomaine: 1,000 calls of the links of a resource whose weeks
//   meet a quarter of the year (500 of its 2,000 links);
// - CoursNonPeres: 1,000 calls of the courses of a resource that are not
//   father courses (1,800 of its 2,000);
// - CoursGenresSurDomaine: 10,000 calls of the links of a course whose
//   resource is a teacher or a room and whose weeks meet half the year;
// - DomainesEnPlace: 10,000 calls of the unavailable and wished weeks of ten
//   resources at one place.
// Times are CPU times; the table printed at the end gives the median of the
// runs and the ratio SQLite / tables (above 1: the tables are faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BancSqlite.h"
#include "BancTables.h"
#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

// The load and the checks share these sizes, but the totals of 500 and 1,800 rows per call are
// written out in the benchmarks. They come from 20,000 / 10 = 2,000 links per loaded resource,
// then a quarter of them, or nine tenths. Change a size and those figures must follow.
constexpr int NbCoursLiens = 20'000;
constexpr int NbRessourcesLiens = 2'000;
constexpr int NbLiensParCours = 5;
constexpr int NbRessourcesChargees = 50;  // each holds NbCoursLiens / 10 links
constexpr int NbDisponibilites = 20'000;
constexpr int NbAppelsRessource = 1'000;
constexpr int NbAppelsCours = 10'000;
constexpr int NbRessourcesEnPlace = 10;

// The five resources of a course are 10 apart, and 10 is a multiple of 5, so they all have the
// same kind. Course c (0-based) gets the kind of c % 5: three courses in five have only teachers
// or only rooms, the others have neither.
TypeGenreRessource GenreRessourceLiens(int i) {
  static const TypeGenreRessource genres[] = {TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                              TypeGenreRessource::Groupe, TypeGenreRessource::Professeur,
                                              TypeGenreRessource::Salle};
  return genres[i % 5];
}
// Weeks 1-13, 14-26, 27-39 or 40-52.
TypeDomaine Trimestre(int ARang) {
  // The rank wraps, so callers pass a running counter: rank 5 gives 5 % 4 = 1, weeks 14 to 26. It
  // must not be negative, as the remainder would then put the interval before week 1.
  TypeDomaine d;
  d.AjouterIntervalle(1 + (ARang % 4) * 13, 13 + (ARang % 4) * 13);
  return d;
}
// Link i: course i / 5, its k-th resource (k = i % 5) among the 50 loaded ones.
uint32_t CoursDuLien(int i) { return uint32_t(1 + i / NbLiensParCours); }
// The step of 10 per k keeps the five resources of a course distinct, which the unique index on
// the SQLite side requires. Link 57: c = 11 and k = 2, so course 12, resource 1 + 20 + 1 = 22, and
// quarter 11 / 10 = 1, weeks 14 to 26.
uint32_t RessourceDuLien(int i) { return uint32_t(1 + (i % NbLiensParCours) * 10 + (i / NbLiensParCours) % 10); }
// Course c (0-based) is a father when c / 10 is a multiple of 10: a tenth of each resource's courses.
bool EstPere(int ACours) { return (ACours / 10) % 10 == 0; }
// The weeks of link i: a quarter, by c / 10, so a quarter of each resource's links in each.
TypeDomaine DomaineDuLien(int i) { return Trimestre(i / NbLiensParCours / 10); }
// Row j and row j + 2,000 belong to the same resource, hence ten rows each. The modulo also lets
// RessourcesEnPlace pass numbers far above the number of rows.
uint32_t RessourceDispo(int j) { return uint32_t(1 + j % NbRessourcesLiens); }
// One row in three is of the kind counted as unavailable, the others are wishes. Since 2,000 is
// not a multiple of 3, both kinds occur within each resource: three or four unavailable rows out
// of its ten.
TypeGenreDisponibilite GenreDispo(int j) {
  return j % 3 == 0 ? TypeGenreDisponibilite::GRDisponibilite : TypeGenreDisponibilite::GRVoeu;
}
// A row covers nine places, both ends included: row 30 starts at 210 % 200 = 10 and ends at 18. As
// 2,000 * 7 is a multiple of 200, the ten rows of a resource share the same places, so a place
// meets all of them or none.
int32_t DebutDispo(int j) { return (j * 7) % 200; }
// These sets are built before main runs, so they may not depend on anything InitialiserModel sets
// up.
const TypeDomaine DomaineRessource = Trimestre(1);
const TypeDomaine DomaineCoursLiens = Trimestre(0) + Trimestre(1);
const TypeGenresRessources GenresCours{TypeGenreRessource::Professeur, TypeGenreRessource::Salle};
// Stays within 0 to 207, the last place a row can cover (199 + 8). As 208 is 16 * 13, the calls
// cycle through sixteen places: 0, 13, 26 and so on to 195.
int32_t PlaceAppel(int i) { return (i * 13) % 208; }

// --- the tables ------------------------------------------------------------------

struct BaseLiensBanc {
  // Loads the same rows as BaseSqliteLiens, from the same formulas. Any change to one load must be
  // made in the other, or the two sides no longer answer the same question.
  test::TBaseKSTest base;
  BaseLiensBanc() {
    test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("M"); });
    TXiRessource* tr = base->XiRessource();
    TXiCours* tc = base->XiCours();
    TXiRelationCours* tl = base->XiRelationCours();
    TXiDisponibiliteRessource* td = base->XiDisponibiliteRessource();
    tr->InitTrans();
    tc->InitTrans();
    tl->InitTrans();
    td->InitTrans();
    // The number CreerArticle returns is not kept: the link and availability formulas count on row
    // i being number i + 1, for resources and for courses. Creating another row first in either
    // table would shift every link.
    for (int i = 0; i < NbRessourcesLiens; ++i) {
      TypeRessource r;
      tr->InitialiserArticle(r, GenreRessourceLiens(i));
      r.Nom = QStringLiteral("R%1").arg(i);
      tr->CreerArticle(r);
    }
    for (int i = 0; i < NbCoursLiens; ++i) {
      TypeCours c;
      tc->InitialiserNouvelArticle(c);
      if (EstPere(i)) c.ParenteCours = TypeParenteCours::CoursPere;
      tc->CreerArticle(c);
    }
    for (int i = 0; i < NbCoursLiens * NbLiensParCours; ++i) {
      TypeRelationCours l;
      tl->InitialiserNouvelArticle(l);
      l.NumeroCours = CoursDuLien(i);
      l.NumeroRessource = RessourceDuLien(i);
      l.DomaineRelation = DomaineDuLien(i);
      tl->CreerArticle(l);
    }
    for (int j = 0; j < NbDisponibilites; ++j) {
      TypeDisponibiliteRessource d{.Genre = GenreDispo(j), .NumeroRessource = RessourceDispo(j),
                                   .PlaceDebut = DebutDispo(j), .PlaceFin = DebutDispo(j) + 8,
                                   .DomaineDisponibilite = Trimestre(j / 7)};
      td->CreerArticle(d);
    }
    // The four transactions close in the reverse order of their opening, the rows that refer to
    // others first.
    td->Commit();
    tl->Commit();
    tc->Commit();
    tr->Commit();
    // Done for the two tables the benchmarks query, after their commits and before any timed loop.
    banc::IntegrerIndex<TXiRelationCours_Base>(*tl);
    banc::IntegrerIndex<TXiDisponibiliteRessource_Base>(*td);
  }
};

// Built at the first call, which each benchmark makes before its timed loop. The pointer itself is
// returned so that main can reset it; a later call would build the whole base again.
std::unique_ptr<BaseLiensBanc>& BaseLiensPartagee() {
  static std::unique_ptr<BaseLiensBanc> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseLiensBanc>();
  return base;
}

// --- SQLite ------------------------------------------------------------------------

struct BaseSqliteLiens {
  sqlite3* db = nullptr;
  BaseSqliteLiens() {
    db = banc::OuvrirSqliteMemoire();
    // Has to come before BEGIN, since SQLite ignores this setting inside a transaction. From then
    // on resources and courses must be inserted before the rows that refer to them.
    Exec("PRAGMA foreign_keys=ON");
    Exec("CREATE TABLE ressource(id INTEGER PRIMARY KEY, genre INTEGER)");
    Exec("CREATE TABLE cours(id INTEGER PRIMARY KEY, parente INTEGER)");
    Exec("CREATE TABLE relation(id INTEGER PRIMARY KEY, ressource INTEGER NOT NULL REFERENCES ressource(id),"
         " cours INTEGER NOT NULL REFERENCES cours(id), ordre INTEGER, domaine INTEGER, persistance INTEGER)");
    // SQLite ends each index entry with the row's id, so this index also yields the order
    // (ressource, cours, id) the resource queries ask for, without a sort.
    Exec("CREATE INDEX ix_relation_ressource ON relation(ressource, cours)");
    // Serves the lookup by course and its order. It can be unique although ordre is 1 everywhere,
    // because a course never holds the same resource twice.
    Exec("CREATE UNIQUE INDEX ix_relation_cours ON relation(cours, ressource, ordre)");
    Exec("CREATE TABLE dispo(id INTEGER PRIMARY KEY, genre INTEGER, ressource INTEGER NOT NULL REFERENCES"
         " ressource(id), debut INTEGER, fin INTEGER, domaine INTEGER)");
    Exec("CREATE INDEX ix_dispo_ressource ON dispo(ressource)");
    Exec("CREATE INDEX ix_dispo_ressource_genre ON dispo(ressource, genre)");
    // One transaction covers the 142,000 insertions, instead of one commit per row.
    Exec("BEGIN");
    Inserer("INSERT INTO ressource(id, genre) VALUES(?, ?)", NbRessourcesLiens,
            [](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, 2, int(GenreRessourceLiens(i))); });
    Inserer("INSERT INTO cours(id, parente) VALUES(?, ?)", NbCoursLiens, [](sqlite3_stmt* s, int i) {
      sqlite3_bind_int(s, 2, int(EstPere(i) ? TypeParenteCours::CoursPere : TypeParenteCours::CoursSimple));
    });
    Inserer("INSERT INTO relation(id, cours, ressource, ordre, domaine, persistance) VALUES(?, ?, ?, 1, ?, 0)",
            NbCoursLiens * NbLiensParCours, [](sqlite3_stmt* s, int i) {
              sqlite3_bind_int64(s, 2, CoursDuLien(i));
              sqlite3_bind_int64(s, 3, RessourceDuLien(i));
              sqlite3_bind_int64(s, 4, int64_t(DomaineDuLien(i).Valeur()));
            });
    Inserer("INSERT INTO dispo(id, genre, ressource, debut, fin, domaine) VALUES(?, ?, ?, ?, ?, ?)", NbDisponibilites,
            [](sqlite3_stmt* s, int j) {
              sqlite3_bind_int(s, 2, int(GenreDispo(j)));
              sqlite3_bind_int64(s, 3, RessourceDispo(j));
              sqlite3_bind_int(s, 4, DebutDispo(j));
              sqlite3_bind_int(s, 5, DebutDispo(j) + 8);
              sqlite3_bind_int64(s, 6, int64_t(Trimestre(j / 7).Valeur()));
            });
    Exec("COMMIT");
    // Run once the rows are in, so that the planner chooses its indexes from the real
    // distribution.
    Exec("ANALYZE");
  }
  // sqlite3_close refuses to close while a prepared statement remains, so each benchmark finalizes
  // its own before it returns.
  ~BaseSqliteLiens() { sqlite3_close(db); }
  BaseSqliteLiens(const BaseSqliteLiens&) = delete;
  BaseSqliteLiens& operator=(const BaseSqliteLiens&) = delete;
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
  // Parameter 1 is the id, i + 1, matching the numbers expected in the tables; ALier binds the
  // others, from 2 upwards. The statement is reset after each row to be run again. A failed row is
  // reported on stderr and the load goes on.
  template <class F>
  void Inserer(const char* sql, int ANombre, F&& ALier) {
    sqlite3_stmt* s = Preparer(sql);
    for (int i = 0; i < ANombre; ++i) {
      sqlite3_bind_int(s, 1, i + 1);
      ALier(s, i);
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  }
};

std::unique_ptr<BaseSqliteLiens>& BaseSqlitePartagee() {
  static std::unique_ptr<BaseSqliteLiens> base;
  if (!base) base = std::make_unique<BaseSqliteLiens>();
  return base;
}

// --- the lines ---------------------------------------------------------------------

uint32_t RessourceAppel(int i) { return uint32_t(1 + (i * 7) % NbRessourcesChargees); }
// 7,919 shares no factor with 20,000, so the 10,000 calls reach 10,000 different courses in
// scattered order: call 3 gives 23,757 % 20,000 + 1 = 3,758.
uint32_t CoursAppel(int i) { return uint32_t(1 + (i * 7919) % NbCoursLiens); }
// Ten distinct resources, 101 apart modulo 2,000: call 1 gives 38, 139 and so on to 947.
TCardinalDynArray RessourcesEnPlace(int i) {
  TCardinalDynArray ressources;
  for (int k = 0; k < NbRessourcesEnPlace; ++k) ressources.push_back(RessourceDispo(i * 37 + k * 101));
  return ressources;
}

void Xi_RessourceSurDomaine(benchmark::State& state) {
  TXiRelationCours* tl = BaseLiensPartagee()->base->XiRelationCours();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsRessource; ++i)
      total += tl->IdentsParRessourceSurDomaine(RessourceAppel(i), DomaineRessource).size();
    // A wrong total marks the run as failed, so a quick but incomplete answer is not taken for a
    // good time.
    if (total != std::size_t(NbAppelsRessource) * 500) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsRessource);
}
void Sqlite_RessourceSurDomaine(benchmark::State& state) {
  BaseSqliteLiens& b = *BaseSqlitePartagee();
  // Prepared once outside the timed loop: only binding, stepping and reading are measured.
  sqlite3_stmt* s = b.Preparer(
      "SELECT id FROM relation WHERE ressource = ?1 AND (domaine & ?2) <> 0 ORDER BY ressource, cours, id");
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsRessource; ++i) {
      // A fresh array for each call, because the table method it is compared with also hands back
      // its numbers in an array.
      TCardinalDynArray numeros;
      sqlite3_bind_int64(s, 1, RessourceAppel(i));
      sqlite3_bind_int64(s, 2, int64_t(DomaineRessource.Valeur()));
      while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
      // The reset is needed before the next call's binds, which SQLite rejects on a statement that
      // has been stepped and not reset.
      sqlite3_reset(s);
      total += numeros.size();
    }
    if (total != std::size_t(NbAppelsRessource) * 500) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsRessource);
}

void Xi_CoursNonPeres(benchmark::State& state) {
  TXiRelationCours* tl = BaseLiensPartagee()->base->XiRelationCours();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsRessource; ++i) total += tl->CoursNonPeresDeRessource(RessourceAppel(i)).size();
    if (total != std::size_t(NbAppelsRessource) * 1'800) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsRessource);
}
void Sqlite_CoursNonPeres(benchmark::State& state) {
  BaseSqliteLiens& b = *BaseSqlitePartagee();
  // The test parente <> 0 relies on CoursPere being stored as 0 by the load. Should that value
  // change, the total checked below would no longer be 1,800 per call.
  sqlite3_stmt* s = b.Preparer(
      "SELECT r.cours FROM relation r JOIN cours c ON c.id = r.cours WHERE r.ressource = ?1 AND c.parente <> 0"
      " ORDER BY r.ressource, r.cours, r.id");
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsRessource; ++i) {
      TCardinalDynArray numeros;
      sqlite3_bind_int64(s, 1, RessourceAppel(i));
      while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
      sqlite3_reset(s);
      total += numeros.size();
    }
    if (total != std::size_t(NbAppelsRessource) * 1'800) state.SkipWithError("rows missed");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsRessource);
}

void Xi_CoursGenresSurDomaine(benchmark::State& state) {
  TXiRelationCours* tl = BaseLiensPartagee()->base->XiRelationCours();
  // Keeps the last pass's total for the "liens" counter; it is not checked, but should read 15,000
  // on both sides. Of each 40 consecutive courses, 20 fall in the first two quarters and 12 of
  // those have teachers or rooms; the calls spread evenly over these groups, giving 3,000 courses
  // of five links.
  std::size_t attendu = 0;
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsCours; ++i)
      total += tl->IdentsParCoursGenresSurDomaine(CoursAppel(i), GenresCours, DomaineCoursLiens).size();
    benchmark::DoNotOptimize(attendu = total);
  }
  state.counters["liens"] = double(attendu);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsCours);
}
void Sqlite_CoursGenresSurDomaine(benchmark::State& state) {
  BaseSqliteLiens& b = *BaseSqlitePartagee();
  sqlite3_stmt* s = b.Preparer(
      "SELECT rc.id FROM relation rc JOIN ressource r ON r.id = rc.ressource WHERE rc.cours = ?1"
      " AND (rc.domaine & ?2) <> 0 AND ((1 << r.genre) & ?3) <> 0 ORDER BY rc.cours, rc.ressource, rc.ordre");
  // The set of kinds becomes one integer with a bit per kind, so the query tests it with a single
  // bound parameter.
  const int64_t genres = (int64_t(1) << int(TypeGenreRessource::Professeur)) | (int64_t(1) << int(TypeGenreRessource::Salle));
  std::size_t attendu = 0;
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbAppelsCours; ++i) {
      TCardinalDynArray numeros;
      sqlite3_bind_int64(s, 1, CoursAppel(i));
      sqlite3_bind_int64(s, 2, int64_t(DomaineCoursLiens.Valeur()));
      sqlite3_bind_int64(s, 3, genres);
      while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
      sqlite3_reset(s);
      total += numeros.size();
    }
    benchmark::DoNotOptimize(attendu = total);
  }
  sqlite3_finalize(s);
  state.counters["liens"] = double(attendu);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsCours);
}

void Xi_DomainesEnPlace(benchmark::State& state) {
  TXiDisponibiliteRessource* td = BaseLiensPartagee()->base->XiDisponibiliteRessource();
  std::vector<TCardinalDynArray> listes;
  // The lists are made ahead, here and on the SQLite side, so that building them is not timed.
  for (int i = 0; i < NbAppelsCours; ++i) listes.push_back(RessourcesEnPlace(i));
  uint64_t somme = 0;
  for (auto _ : state) {
    // Starts again at each pass, so the "semaines" counter holds the weeks of one pass whatever
    // the number of iterations. Equal counters on both sides show that the answers agree.
    somme = 0;
    for (int i = 0; i < NbAppelsCours; ++i) {
      TypeDomaine indispos, voeux;
      td->DomainesEnPlace(listes[std::size_t(i)], PlaceAppel(i), cDomaineComplet, indispos, voeux);
      somme += uint64_t(indispos.NombreSemaines()) + uint64_t(voeux.NombreSemaines());
    }
    benchmark::DoNotOptimize(somme);
  }
  state.counters["semaines"] = double(somme);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsCours);
}
void Sqlite_DomainesEnPlace(benchmark::State& state) {
  BaseSqliteLiens& b = *BaseSqlitePartagee();
  sqlite3_stmt* s = b.Preparer(
      "SELECT genre, domaine FROM dispo WHERE ressource = ?1 AND (domaine & ?2) <> 0 AND debut <= ?3 AND fin >= ?3"
      " ORDER BY ressource, genre, id");
  std::vector<TCardinalDynArray> listes;
  for (int i = 0; i < NbAppelsCours; ++i) listes.push_back(RessourcesEnPlace(i));
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int i = 0; i < NbAppelsCours; ++i) {
      // The rows of all ten resources are merged bit by bit, so a week found in several rows
      // counts once. The query runs once per resource: 100,000 runs in a pass.
      uint64_t indispos = 0, voeux = 0;
      for (uint32_t ressource : listes[std::size_t(i)]) {
        sqlite3_bind_int64(s, 1, ressource);
        sqlite3_bind_int64(s, 2, int64_t(cDomaineComplet.Valeur()));
        sqlite3_bind_int(s, 3, PlaceAppel(i));
        while (sqlite3_step(s) == SQLITE_ROW)
          (sqlite3_column_int(s, 0) == int(TypeGenreDisponibilite::GRVoeu) ? voeux : indispos) |=
              uint64_t(sqlite3_column_int64(s, 1));
        sqlite3_reset(s);
      }
      // Turned back into TypeDomaine so that the weeks are counted by the same method as on the
      // tables' side.
      somme += uint64_t(TypeDomaine::DepuisValeur(indispos).NombreSemaines()) +
               uint64_t(TypeDomaine::DepuisValeur(voeux).NombreSemaines());
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  state.counters["semaines"] = double(somme);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsCours);
}

// What follows Xi_ or Sqlite_ is the name listed in main for the report, so the three are renamed
// together.
BENCHMARK(Xi_RessourceSurDomaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RessourceSurDomaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_CoursNonPeres)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_CoursNonPeres)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_CoursGenresSurDomaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_CoursGenresSurDomaine)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_DomainesEnPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_DomainesEnPlace)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Must come before the benchmarks run, since the first of them to need the tables builds them.
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / tables", "tables",
                                   {"RessourceSurDomaine", "CoursNonPeres", "CoursGenresSurDomaine",
                                    "DomainesEnPlace"});
  BaseLiensPartagee().reset();
  BaseSqlitePartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
