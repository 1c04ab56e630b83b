// The links cache against SQLite in memory computing the same pairs of
// linked resources:
// - 300 classes (links by students), each with 4 TD groups in partitions of
//   their own (1,200), 5,000 students, 15,000 memberships: each student in
//   a class for the year, in a TD group of that class from the start to a
//   date of the year, and in a TD group of the next class from a date on;
//   management by students and links with other classes on;
// - CalculComplet: the full computation (ActualiserTout) against the
//   self-join of memberships on the student with overlapping dates (same
//   indexes: by resource, by student) giving the distinct pairs of classes
//   and TD groups;
// - ChangementEtQuestion: one membership moved to another TD group (the
//   events a persisted base sends), then one LesRessourcesSuivantesSontLiees
//   over the group it left.
// Times are CPU times; the table printed at the end gives the medians and
// the ratio SQLite / cache (above 1: the cache is faster), and the full
// computation over the change-and-question line.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/application/InvocateursMultiples.h"
#include "database/base/PublisherBaseXi.h"
#include "model/Model.h"
#include "model/base/CachesBaseKS.h"
#include "model/caches/CacheLiens.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace {

using namespace ks;

constexpr int NbClassesCL = 300;
constexpr int NbTDParClasseCL = 4;
constexpr int NbElevesCL = 5'000;

// Student e: class e mod 300, its TD (e / 300) mod 4 until week 30, the TD of
// the next class from week 20 (both dates within the year).
int ClasseCL(int e) { return e % NbClassesCL; }
int TDCL(int e) { return (e / NbClassesCL) % NbTDParClasseCL; }

struct BaseLiensBanc {
  TGestionnaireInvocateursMultiples fichier;  // outlives the base and its cache
  test::TBaseRequetesTest base;
  std::vector<uint32_t> classes;
  std::vector<std::vector<uint32_t>> tds;
  std::vector<uint32_t> relationsTD;  // the first TD membership of each student
  TCacheLiens* cache = nullptr;
  BaseLiensBanc() {
    for (int c = 0; c < NbClassesCL; ++c) {
      classes.push_back(base.Ressource(TypeGenreRessource::Classe, QStringLiteral("C%1").arg(c),
                                       [](TypeRessource& r) { r.LiensSelonEleves = true; }));
      tds.emplace_back();
      for (int t = 0; t < NbTDParClasseCL; ++t)
        tds.back().push_back(
            base.PartieDeClasse(classes.back(), TypeGenreRessource::TD, QStringLiteral("C%1-%2").arg(c).arg(t)));
    }
    for (int e = 0; e < NbElevesCL; ++e) {
      const uint32_t eleve = base.Eleve(QStringLiteral("E%1").arg(e));
      base.Inscrire(eleve, classes[std::size_t(ClasseCL(e))]);
      relationsTD.push_back(
          base.Inscrire(eleve, tds[std::size_t(ClasseCL(e))][std::size_t(TDCL(e))], 0, base.Date(30, 1)));
      base.Inscrire(eleve, tds[std::size_t((ClasseCL(e) + 1) % NbClassesCL)][std::size_t(TDCL(e))], base.Date(20, 1),
                    0);
    }
    TSourcesCacheLiens sources = SourcesCacheLiensKS(*base.Base);
    sources.GestionParEleves = [] { return true; };
    sources.LienSelonElevesAutresClasses = [] { return true; };
    const TypeIntervalDateTime annee = CreerIntervalleDateTime(base.Date(1, 1), base.Date(52, 6));
    sources.IntervallesAnnee = [annee] { return TIntervalDatetimeDynArray{annee}; };
    cache = TCacheLiens::Creer(&fichier, sources, nullptr, nullptr);
  }
};

std::unique_ptr<BaseLiensBanc>& BaseLiensPartagee() {
  static std::unique_ptr<BaseLiensBanc> base;  // freed by main before the model is finalised
  return base;
}
BaseLiensBanc& BaseLiens() {
  if (!BaseLiensPartagee()) BaseLiensPartagee() = std::make_unique<BaseLiensBanc>();
  return *BaseLiensPartagee();
}

struct BaseSqliteLiens {
  sqlite3* db = nullptr;
  BaseSqliteLiens() {
    BaseLiensBanc& b = BaseLiens();
    db = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(
        db,
        "CREATE TABLE appartenance(id INTEGER PRIMARY KEY, genre INTEGER, ressource INTEGER, eleve INTEGER,"
        " entree REAL, sortie REAL)");
    banc::ExecSqlite(db, "BEGIN");
    TXiRelationRessourceEleve* t = b.base.Base->XiRelationRessourceEleve();
    const TCardinalDynArray numeros = t->GetNumerosArticles();
    banc::InsererLignesSqlite(db, "INSERT INTO appartenance VALUES(?, ?, ?, ?, ?, ?)", int(numeros.size()),
                              [&](sqlite3_stmt* s, int i) {
                                const TypeRelationRessourceEleve& r = t->Lire(numeros[std::size_t(i)]);
                                sqlite3_bind_int(s, 2, int(r.GenreRessource));
                                sqlite3_bind_int64(s, 3, r.NumeroRessource);
                                sqlite3_bind_int64(s, 4, r.NumeroEleve);
                                sqlite3_bind_double(s, 5, double(r.DateEntree));
                                sqlite3_bind_double(s, 6, double(r.DateSortie));
                              });
    banc::ExecSqlite(db, "COMMIT");
    banc::ExecSqlite(db, "CREATE INDEX ix_ressource ON appartenance(ressource)");
    banc::ExecSqlite(db, "CREATE INDEX ix_eleve ON appartenance(eleve, genre)");
  }
  ~BaseSqliteLiens() { sqlite3_close(db); }
};

std::unique_ptr<BaseSqliteLiens>& BaseSqliteLiensPartagee() {
  static std::unique_ptr<BaseSqliteLiens> base;
  return base;
}

int64_t AttenduPaires = 0;

void Xi_CalculComplet(benchmark::State& state) {
  BaseLiensBanc& b = BaseLiens();
  for (auto _ : state) {
    b.cache->ActualiserTout();
    benchmark::DoNotOptimize(b.cache->XiLiensCalcules()->NombreArticles());
  }
  AttenduPaires = b.cache->XiLiensCalcules()->NombreArticles();
}

void Sqlite_CalculComplet(benchmark::State& state) {
  BaseLiensBanc& b = BaseLiens();
  if (!BaseSqliteLiensPartagee()) BaseSqliteLiensPartagee() = std::make_unique<BaseSqliteLiens>();
  sqlite3* db = BaseSqliteLiensPartagee()->db;
  // Classes (1) and TD groups (2); two periods meet unless one ends before the other begins (0: open).
  const int classe = int(TypeGenreRessource::Classe), td = int(TypeGenreRessource::TD);
  const QByteArray sql = QStringLiteral(
                             "SELECT COUNT(*) FROM (SELECT DISTINCT a.ressource, b.ressource FROM appartenance a"
                             " JOIN appartenance b ON b.eleve = a.eleve AND b.genre IN (%1, %2)"
                             " WHERE a.genre IN (%1, %2) AND a.ressource < b.ressource"
                             " AND (a.sortie = 0 OR b.entree = 0 OR b.entree <= a.sortie)"
                             " AND (b.sortie = 0 OR a.entree = 0 OR a.entree <= b.sortie))")
                             .arg(classe)
                             .arg(td)
                             .toUtf8();
  sqlite3_stmt* s = banc::PreparerSqlite(db, sql.constData());
  int64_t paires = 0;
  for (auto _ : state) {
    sqlite3_step(s);
    paires = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    benchmark::DoNotOptimize(paires);
  }
  sqlite3_finalize(s);
  // The cache keeps no link between a TD group and its own class: those pairs are the only difference.
  const int64_t sansPropreClasse = paires - int64_t(NbElevesCL > 0 ? NbClassesCL * NbTDParClasseCL : 0);
  if (AttenduPaires && sansPropreClasse != AttenduPaires) {
    std::fprintf(stderr, "pairs: SQLite %lld (%lld without own classes), cache %lld\n", (long long)paires,
                 (long long)sansPropreClasse, (long long)AttenduPaires);
    state.SkipWithError("answers differ");
  }
  (void)b;
}

void Xi_ChangementEtQuestion(benchmark::State& state) {
  BaseLiensBanc& b = BaseLiens();
  b.cache->ActualiserTout();
  TXiRelationRessourceEleve* t = b.base.Base->XiRelationRessourceEleve();
  TPublisherBaseXi* publisher = b.base.Base->Publisher();
  const uint32_t relation = b.relationsTD[0];
  const uint32_t depart = t->Lire(relation).NumeroRessource;
  const uint32_t autre = b.tds[0][3];
  const uint32_t voisin = b.tds[1][std::size_t(TDCL(0))];
  const auto deplacer = [&](uint32_t ARessource) {
    TypeRelationRessourceEleve r = t->Lire(relation);
    publisher->NotifierTable(t, TypeOperation::cNotifAvantModification, &r, relation);
    r.NumeroRessource = ARessource;
    t->ModifierArticle(relation, r);
    publisher->NotifierTable(t, TypeOperation::cNotifApresModification, &r, relation);
  };
  bool aller = true;
  bool lie = false;
  for (auto _ : state) {
    deplacer(aller ? autre : depart);
    lie = b.cache->LesRessourcesSuivantesSontLiees(depart, voisin);
    benchmark::DoNotOptimize(lie);
    aller = !aller;
  }
  // The membership back where it was (after an odd number of moves): the
  // next repetition, and the other benchmarks, start from the same base.
  if (!aller) deplacer(depart);
}

BENCHMARK(Xi_CalculComplet)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_CalculComplet)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_ChangementEtQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / cache", "cache", {"CalculComplet"});
  const auto complet = rapporteur.Mediane("Xi_CalculComplet");
  const auto changement = rapporteur.Mediane("Xi_ChangementEtQuestion");
  if (complet && changement)
    std::printf("full computation / change and question: %.0fx\n", *complet * 1000.0 / *changement);
  BaseSqliteLiensPartagee().reset();
  BaseLiensPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
