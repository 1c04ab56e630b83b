// The walk over the courses of a resource that every evaluation makes
// (ParcourirCoursDeRessourceCourante), against SQLite in memory selecting
// the same rows by an index on the resource with a prepared statement.
//
// The base: one teacher holding 2,000 course links (2,000 courses, their
// potential weeks and the links' weeks varied so that a part of the rows
// is left out by the weeks asked, weeks 1 to 36). Both sides keep the same
// rows (the link's weeks meet the weeks asked, and so do the course's
// potential weeks) and answer the same checksum of (course, weeks).
//
// Lines:
// - Xi_CoursDeRessource: the walk, its function reading the current course
//   and link; counted: allocations (operator new) and C-library blocks per
//   walk, which must be 0 once the walk has run.
// - Sqlite_CoursDeRessource: SELECT of the resource's links joined to their
//   courses (index on (ressource, cours)), the same filter and checksum.
// Times are CPU times; the table printed at the end gives the medians and
// the ratio.
#include <benchmark/benchmark.h>

#define KS_BENCH_COMPTER_BLOCS
#include "CompteurAllocations.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/Placement.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/testing/BasePlacementTest.h"

namespace {

using namespace ks;

constexpr int cNombreLiens = 2000;

// The weeks of link i and the potential weeks of its course.
TypeDomaine SemainesLien(int i) { return test::SemainesDeA(1 + i % 30, 1 + i % 30 + i % 20); }
TypeDomaine PotentielCours(int i) { return test::SemainesDeA(1 + (i * 7) % 40, 52); }
const TypeDomaine cSemainesDemandees = test::SemainesDeA(1, 36);

struct BaseRequetesPlacement {
  test::TBasePlacementTest base;
  uint32_t prof = 0;
  sqlite3* db = nullptr;
  BaseRequetesPlacement() {
    prof = base.Professeur(QStringLiteral("Martin"));
    db = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(db,
                     "CREATE TABLE cours(id INTEGER PRIMARY KEY, potentiel INTEGER);"
                     "CREATE TABLE relation(id INTEGER PRIMARY KEY, ressource INTEGER, cours INTEGER, domaine INTEGER);"
                     "CREATE INDEX relation_ressource ON relation(ressource, cours);");
    banc::ExecSqlite(db, "BEGIN");
    sqlite3_stmt* c = banc::PreparerSqlite(db, "INSERT INTO cours(id, potentiel) VALUES(?1, ?2)");
    sqlite3_stmt* r = banc::PreparerSqlite(db, "INSERT INTO relation(id, ressource, cours, domaine) VALUES(?1, ?2, ?3, ?4)");
    for (int i = 0; i < cNombreLiens; ++i) {
      const uint32_t cours = base.CoursDe(TypeEtatCours::APoser, 0, 2, PotentielCours(i));
      const uint32_t lien = base.Lier(cours, prof, SemainesLien(i));
      sqlite3_bind_int64(c, 1, cours);
      sqlite3_bind_int64(c, 2, int64_t(PotentielCours(i).Valeur()));
      sqlite3_step(c);
      sqlite3_reset(c);
      sqlite3_bind_int64(r, 1, lien);
      sqlite3_bind_int64(r, 2, prof);
      sqlite3_bind_int64(r, 3, cours);
      sqlite3_bind_int64(r, 4, int64_t(SemainesLien(i).Valeur()));
      sqlite3_step(r);
      sqlite3_reset(r);
    }
    sqlite3_finalize(c);
    sqlite3_finalize(r);
    banc::ExecSqlite(db, "COMMIT");
  }
  ~BaseRequetesPlacement() { sqlite3_close(db); }
};

std::unique_ptr<BaseRequetesPlacement>& BasePartagee() {
  static std::unique_ptr<BaseRequetesPlacement> base;  // freed by main before the engine is finalised
  return base;
}
BaseRequetesPlacement& BaseBanc() {
  if (!BasePartagee()) BasePartagee() = std::make_unique<BaseRequetesPlacement>();
  return *BasePartagee();
}

uint64_t Cle(uint32_t ACours, const TypeDomaine& ASemaines) {
  return uint64_t(ACours) * 64u + uint64_t(ASemaines.NombreSemaines());
}

uint64_t Attendu = 0;

struct TSommeParcours {
  uint64_t Somme = 0;
};
bool AjouterCours(TBaseXiKS& ABase, void* AData) {
  const uint32_t cours = ABase.XiCours()->GestionCourant()->NumeroArticleCourant();
  const uint32_t lien = ABase.XiRelationCours()->GestionCourant()->NumeroArticleCourant();
  static_cast<TSommeParcours*>(AData)->Somme += Cle(cours, ABase.XiRelationCours()->Lire(lien).DomaineRelation);
  return false;
}

void Xi_CoursDeRessource(benchmark::State& state) {
  BaseRequetesPlacement& b = BaseBanc();
  TBaseXiKS& base = *b.base;
  base.XiRessource()->GestionCourant()->Acceder(b.prof);
  TSommeParcours somme;
  ParcourirCoursDeRessourceCourante(base, &AjouterCours, &somme, cSemainesDemandees, false, false);  // warm
  int64_t allocations = 0, blocs = 0;
  for (auto _ : state) {
    somme.Somme = 0;
    allocations -= bench::NombreAllocations();
    blocs -= bench::NombreBlocs();
    ParcourirCoursDeRessourceCourante(base, &AjouterCours, &somme, cSemainesDemandees, false, false);
    allocations += bench::NombreAllocations();
    blocs += bench::NombreBlocs();
    benchmark::DoNotOptimize(somme.Somme);
  }
  Attendu = somme.Somme;
  state.counters["allocations/parcours"] = double(allocations) / double(state.iterations());
  state.counters["blocs/parcours"] = double(blocs) / double(state.iterations());
  state.SetItemsProcessed(int64_t(state.iterations()) * cNombreLiens);
}

void Sqlite_CoursDeRessource(benchmark::State& state) {
  BaseRequetesPlacement& b = BaseBanc();
  sqlite3_stmt* s = banc::PreparerSqlite(
      b.db,
      "SELECT r.cours, r.domaine, c.potentiel FROM relation r JOIN cours c ON c.id = r.cours"
      " WHERE r.ressource = ?1 ORDER BY r.ressource, r.cours");
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    sqlite3_bind_int64(s, 1, b.prof);
    while (sqlite3_step(s) == SQLITE_ROW) {
      const TypeDomaine w = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(s, 1)));
      if (w.EstDisjoint(cSemainesDemandees)) continue;
      const TypeDomaine potentiel = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(s, 2)));
      if ((w * cSemainesDemandees * potentiel).EstVide()) continue;
      somme += Cle(uint32_t(sqlite3_column_int64(s, 0)), w);
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  if (Attendu && somme != Attendu) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * cNombreLiens);
}

BENCHMARK(Xi_CoursDeRessource);
BENCHMARK(Sqlite_CoursDeRessource);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Xi_CoursDeRessource", "Sqlite_CoursDeRessource", "walk of 2,000 links (SQLite time / walk time)", true},
    });
  }
  BasePartagee().reset();
  ks::FinaliserPlacement();
  benchmark::Shutdown();
  return 0;
}
