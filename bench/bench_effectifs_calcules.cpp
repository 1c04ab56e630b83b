// The headcounts cache against SQLite in memory answering the same headcounts:
// - 400 classes, each with 4 TD groups in partitions of their own (2,000
//   resources), 10,000 students, 30,000 memberships: each student in a
//   class for the year, in a TD group of that class until week 30, and in a
//   TD group of the next class from week 20; management by students on;
// - Get: the headcount of one resource over four consecutive weeks (a
//   resource and a first week that change at each call), against SQLite
//   counting the distinct students of the resource whose membership dates
//   meet those weeks (indexed by resource); both answers are summed and
//   compared;
// - Changement: one membership moved to another TD group and back (the
//   events a persisted base sends: both groups computed again);
// - CalculComplet: the full computation (RecalculerTout), for the ratio to
//   the change line.
// Times are CPU times; the table printed at the end gives the medians and
// the ratio SQLite / cache (above 1: the cache is faster).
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
#include "model/caches/CacheEffectifCalcule.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace {

using namespace ks;

constexpr int NbClassesEF = 400;
constexpr int NbTDParClasseEF = 4;
constexpr int NbElevesEF = 10'000;
constexpr int NbRessourcesEF = NbClassesEF * (1 + NbTDParClasseEF);

int ClasseEF(int e) { return e % NbClassesEF; }
int TDEF(int e) { return (e / NbClassesEF) % NbTDParClasseEF; }

// The question of call k: a resource and the first of four weeks.
int RessourceDeAppelEF(int64_t k) { return int((k * 7919) % NbRessourcesEF); }
int SemaineDeAppelEF(int64_t k) { return 1 + int(k % 49); }

struct BaseEffectifsBanc {
  TGestionnaireInvocateursMultiples fichier;  // outlives the base and its cache
  test::TBaseRequetesTest base;
  std::vector<uint32_t> ressources;   // classes then TD groups
  std::vector<uint32_t> relationsTD;  // the first TD membership of each student
  std::vector<std::vector<uint32_t>> tds;
  TCacheEffectifCalcule* cache = nullptr;
  BaseEffectifsBanc() {
    std::vector<uint32_t> classes;
    for (int c = 0; c < NbClassesEF; ++c) {
      classes.push_back(base.Ressource(TypeGenreRessource::Classe, QStringLiteral("C%1").arg(c)));
      tds.emplace_back();
      for (int t = 0; t < NbTDParClasseEF; ++t)
        tds.back().push_back(
            base.PartieDeClasse(classes.back(), TypeGenreRessource::TD, QStringLiteral("C%1-%2").arg(c).arg(t)));
    }
    ressources = classes;
    for (const auto& deClasse : tds) ressources.insert(ressources.end(), deClasse.begin(), deClasse.end());
    for (int e = 0; e < NbElevesEF; ++e) {
      const uint32_t eleve = base.Eleve(QStringLiteral("E%1").arg(e));
      base.Inscrire(eleve, classes[std::size_t(ClasseEF(e))]);
      relationsTD.push_back(
          base.Inscrire(eleve, tds[std::size_t(ClasseEF(e))][std::size_t(TDEF(e))], 0, base.Date(30, 1)));
      base.Inscrire(eleve, tds[std::size_t((ClasseEF(e) + 1) % NbClassesEF)][std::size_t(TDEF(e))], base.Date(20, 1),
                    0);
    }
    TSourcesCacheEffectifCalcule sources = SourcesCacheEffectifCalculeKS(*base.Base);
    sources.GestionParEleves = [] { return true; };
    sources.GestionEffectif = [] { return true; };
    const TDateTime premiere = base.Date(1, 1);
    sources.PremiereDate = [premiere] { return premiere; };
    sources.DerniereDate = [premiere] { return premiere + 52 * 7 - 1; };
    cache = TCacheEffectifCalcule::Creer(&fichier, sources, nullptr);
    cache->RecalculerTout();
  }
  TypeDomaine Semaines(int ADebut) const {
    TypeDomaine d;
    d.AjouterIntervalle(ADebut, ADebut + 3);
    return d;
  }
};

std::unique_ptr<BaseEffectifsBanc>& BaseEffectifsPartagee() {
  static std::unique_ptr<BaseEffectifsBanc> base;  // freed by main before the model is finalised
  return base;
}
BaseEffectifsBanc& BaseEffectifs() {
  if (!BaseEffectifsPartagee()) BaseEffectifsPartagee() = std::make_unique<BaseEffectifsBanc>();
  return *BaseEffectifsPartagee();
}

struct BaseSqliteEffectifs {
  sqlite3* db = nullptr;
  BaseSqliteEffectifs() {
    BaseEffectifsBanc& b = BaseEffectifs();
    db = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(db,
                     "CREATE TABLE appartenance(id INTEGER PRIMARY KEY, ressource INTEGER, eleve INTEGER,"
                     " entree REAL, sortie REAL)");
    banc::ExecSqlite(db, "BEGIN");
    TXiRelationRessourceEleve* t = b.base.Base->XiRelationRessourceEleve();
    const TCardinalDynArray numeros = t->GetNumerosArticles();
    banc::InsererLignesSqlite(db, "INSERT INTO appartenance VALUES(?, ?, ?, ?, ?)", int(numeros.size()),
                              [&](sqlite3_stmt* s, int i) {
                                const TypeRelationRessourceEleve& r = t->Lire(numeros[std::size_t(i)]);
                                sqlite3_bind_int64(s, 2, r.NumeroRessource);
                                sqlite3_bind_int64(s, 3, r.NumeroEleve);
                                sqlite3_bind_double(s, 4, double(r.DateEntree));
                                sqlite3_bind_double(s, 5, double(r.DateSortie));
                              });
    banc::ExecSqlite(db, "COMMIT");
    banc::ExecSqlite(db, "CREATE INDEX ix_ressource ON appartenance(ressource, entree, sortie, eleve)");
  }
  ~BaseSqliteEffectifs() { sqlite3_close(db); }
};

std::unique_ptr<BaseSqliteEffectifs>& BaseSqliteEffectifsPartagee() {
  static std::unique_ptr<BaseSqliteEffectifs> base;
  return base;
}

// The sums of the answers over the first calls, to compare the two.
int64_t SommeXiEF = -1;
int64_t NbAppelsXiEF = 0;

void Xi_Get(benchmark::State& state) {
  BaseEffectifsBanc& b = BaseEffectifs();
  int64_t k = 0, somme = 0;
  for (auto _ : state) {
    const uint32_t n = b.cache->Get(b.ressources[std::size_t(RessourceDeAppelEF(k))], b.Semaines(SemaineDeAppelEF(k)));
    benchmark::DoNotOptimize(n);
    somme += n;
    ++k;
  }
  SommeXiEF = somme;
  NbAppelsXiEF = k;
}

void Sqlite_Get(benchmark::State& state) {
  BaseEffectifsBanc& b = BaseEffectifs();
  if (!BaseSqliteEffectifsPartagee()) BaseSqliteEffectifsPartagee() = std::make_unique<BaseSqliteEffectifs>();
  sqlite3* db = BaseSqliteEffectifsPartagee()->db;
  // A membership meets the weeks unless it ends before they begin or begins after they end (0: open).
  sqlite3_stmt* s = banc::PreparerSqlite(
      db,
      "SELECT COUNT(DISTINCT eleve) FROM appartenance WHERE ressource = ?1"
      " AND (entree = 0 OR entree <= ?3) AND (sortie = 0 OR sortie >= ?2)");
  const TDateTime premiere = b.base.Date(1, 1);
  int64_t k = 0, somme = 0;
  for (auto _ : state) {
    const int semaine = SemaineDeAppelEF(k);
    sqlite3_bind_int64(s, 1, b.ressources[std::size_t(RessourceDeAppelEF(k))]);
    sqlite3_bind_double(s, 2, double(premiere + (semaine - 1) * 7));
    sqlite3_bind_double(s, 3, double(premiere + (semaine + 3) * 7 - 1));
    sqlite3_step(s);
    const int64_t n = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    benchmark::DoNotOptimize(n);
    somme += n;
    ++k;
  }
  sqlite3_finalize(s);
  // The same calls answered by the cache, outside the measure.
  int64_t attendu = 0;
  for (int64_t i = 0; i < k; ++i)
    attendu += b.cache->Get(b.ressources[std::size_t(RessourceDeAppelEF(i))], b.Semaines(SemaineDeAppelEF(i)));
  if (attendu != somme) {
    std::fprintf(stderr, "headcounts: SQLite %lld, cache %lld over %lld calls\n", (long long)somme,
                 (long long)attendu, (long long)k);
    state.SkipWithError("answers differ");
  }
}

void Xi_Changement(benchmark::State& state) {
  BaseEffectifsBanc& b = BaseEffectifs();
  b.cache->RecalculerTout();
  TXiRelationRessourceEleve* t = b.base.Base->XiRelationRessourceEleve();
  TPublisherBaseXi* publisher = b.base.Base->Publisher();
  const uint32_t relation = b.relationsTD[0];
  const uint32_t depart = t->Lire(relation).NumeroRessource;
  const uint32_t autre = b.tds[0][3];
  const auto deplacer = [&](uint32_t ARessource) {
    TypeRelationRessourceEleve r = t->Lire(relation);
    publisher->NotifierTable(t, TypeOperation::cNotifAvantModification, &r, relation);
    r.NumeroRessource = ARessource;
    t->ModifierArticle(relation, r);
    publisher->NotifierTable(t, TypeOperation::cNotifApresModification, &r, relation);
  };
  bool aller = true;
  for (auto _ : state) {
    deplacer(aller ? autre : depart);
    aller = !aller;
  }
  // The membership back where it was (after an odd number of moves): the
  // next repetition, and the other benchmarks, start from the same base.
  if (!aller) deplacer(depart);
  benchmark::DoNotOptimize(b.cache->XiEffectifCalcule()->NombreArticles());
}

void Xi_CalculComplet(benchmark::State& state) {
  BaseEffectifsBanc& b = BaseEffectifs();
  for (auto _ : state) {
    b.cache->RecalculerTout();
    benchmark::DoNotOptimize(b.cache->XiEffectifCalcule()->NombreArticles());
  }
}

BENCHMARK(Xi_Get)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sqlite_Get)->Unit(benchmark::kMicrosecond);
BENCHMARK(Xi_Changement)->Unit(benchmark::kMicrosecond);
BENCHMARK(Xi_CalculComplet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / cache", "cache", {"Get"});
  const auto complet = rapporteur.Mediane("Xi_CalculComplet");
  const auto changement = rapporteur.Mediane("Xi_Changement");
  if (complet && changement)
    std::printf("full computation / one membership change: %.0fx\n", *complet * 1000.0 / *changement);
  BaseSqliteEffectifsPartagee().reset();
  BaseEffectifsPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
