// The generation of grading services from 1,000 courses
// (IServiceServiceNotation::GenerationAutomatique, option "a service of their
// own for TD groups", as the body of one remote call) beside SQLite in memory
// inserting the same rows with the same indexes in one transaction:
// - the base: 100 classes, each with a grading calendar of two periods, 50
//   teachers, 10 subjects, one kind of assessment; course i is subject i % 10
//   for class i / 10 with teacher i % 50, so that each course makes one new
//   service (no two share subject and class);
// - each service: its row, two resource links, three period rows (the two
//   periods and the year), one grading module made for its class and
//   subject, its place in the module, one kind link; the generation also
//   reads the existing services of the subject, the periods of the class and
//   the module of the class before writing.
// The generation's time ends with one read of every index of the tables it
// writes: an index that takes its new entries at its next read (a non-unique
// one) takes them there, as SQLite's are complete at its commit.
// Each run starts from a base without services (made again, untimed).
// Times are CPU times; the line printed at the end gives the medians and
// the ratio SQLite / generation (above 1: the generation is faster).
// Goal: at least 2.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "database/xi/IndexXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_ModuleNotation_Refus.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cCoursGeneration = 1000;
constexpr int cClassesGeneration = 100;
constexpr int cProfsGeneration = 50;
constexpr int cMatieresGeneration = 10;

// The modules' service stands for the one not built yet: it makes the row.
class TModulesGeneration : public TObjetInterfacable, public TRefusEssai<IServiceModuleNotation> {
  KS_CLASSE(TModulesGeneration, TObjetInterfacable)
  KS_INTERFACES(IServiceModuleNotation)
 public:
  explicit TModulesGeneration(TXiModuleNotation* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  void Creer(const QString& ALibelle, uint32_t ARessource, uint32_t& ANumeroCree) override {
    ANumeroCree = test::TBaseKSTest::CreerDepuisDefauts(FTable, [&](TypeModuleNotation& m) {
      m.Libelle = ALibelle;
      m.NumeroRessource = ARessource;
      m.Ordre = uint32_t(FTable->IdentsParRessource(ARessource).size());
    });
  }

 private:
  TXiModuleNotation* FTable;
};

// A base of the benchmark with its 1,000 courses and no grading service.
struct TBaseGeneration {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  Ptr<TModulesGeneration> Modules;
  std::vector<uint32_t> Cours;

  TBaseGeneration() {
    TBaseXiKS& b = *Stand.Base;
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::GererServiceNotation, Droit::GererSousServiceNotation, Droit::ModifierCalculMoyenne}));
    Modules = Nouveau<TModulesGeneration>(b.XiModuleNotation());
    essai::InstallerServiceEssai<IServiceModuleNotation>(*Stand.Proxies, Modules.get());
    using test::TBaseKSTest;
    TBaseKSTest::CreerDepuisDefauts(b.XiGenreNotation(), [](TypeGenreNotation& g) { g.Libelle = "Ecrit"; });
    std::vector<uint32_t> matieres, classes, profs;
    for (int i = 0; i < cMatieresGeneration; ++i)
      matieres.push_back(TBaseKSTest::CreerDepuisDefauts(
          b.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = QStringLiteral("Matiere %1").arg(i); }));
    for (int c = 0; c < cClassesGeneration; ++c) {
      const uint32_t calendrier = TBaseKSTest::CreerDepuisDefauts(
          b.XiCalendrierNotation(), [&](TypeCalendrierNotation& x) { x.Libelle = QStringLiteral("Calendrier %1").arg(c); });
      TypeRessource r;
      b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
      r.Nom = QStringLiteral("Classe %1").arg(c);
      const uint32_t classe = b.XiRessource()->CreerArticle(r);
      classes.push_back(classe);
      for (int p = 0; p < 2; ++p) {
        const uint32_t periode = TBaseKSTest::CreerDepuisDefauts(b.XiPeriodeNotation(), [&](TypePeriodeNotation& x) {
          x.Libelle = QStringLiteral("P%1-%2").arg(c).arg(p);
          x.NumeroCalendrierNotation = calendrier;
          x.DateDebut = 45000 + 100 * p;
          x.DateFin = 45099 + 100 * p;
        });
        TBaseKSTest::CreerDepuisDefauts(b.XiRelationRessourcePeriodeNotation(),
                                        [&](TypeRelationRessourcePeriodeNotation& x) {
                                          x.NumeroRessource = classe;
                                          x.NumeroPeriodeNotation = periode;
                                          x.NumeroCalendrierNotation = calendrier;
                                        });
      }
    }
    for (int p = 0; p < cProfsGeneration; ++p) {
      TypeRessource r;
      b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
      r.Nom = QStringLiteral("Prof %1").arg(p);
      profs.push_back(b.XiRessource()->CreerArticle(r));
    }
    for (int i = 0; i < cCoursGeneration; ++i) {
      const uint32_t c = TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& x) {
        x.ParenteCours = TypeParenteCours::CoursSimple;
        x.NumeroMatiere = matieres[i % cMatieresGeneration];
        x.DomaineCours = test::Semaines({1, -30});
        x.DomainePotentiel = test::Semaines({1, -30});
      });
      int32_t ordre = 0;
      for (const uint32_t r : {classes[i / cMatieresGeneration], profs[i % cProfsGeneration]})
        TBaseKSTest::CreerDepuisDefauts(b.XiRelationCours(), [&](TypeRelationCours& l) {
          l.NumeroCours = c;
          l.NumeroRessource = r;
          l.NumeroOrdre = ++ordre;
          l.DomaineRelation = test::Semaines({1, -30});
        });
      Cours.push_back(c);
    }
  }
};

void Generation_Services(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    auto base = std::make_unique<TBaseGeneration>();
    Ptr<IServiceServiceNotation> service = base->Stand.Local<IServiceServiceNotation>();
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    base->Stand.AppelDistant([&] {
      resultat = service->GenerationAutomatique(base->Cours, TypeOptionGenerationServicesNotation::TOGSN_CreerServiceTD,
                                                TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    TBaseXiKS& b = *base->Stand.Base;
    for (TCustomXi* table : {static_cast<TCustomXi*>(b.XiServiceNotation()),
                             static_cast<TCustomXi*>(b.XiRelationRessourceServiceNotation()),
                             static_cast<TCustomXi*>(b.XiRelationPeriodeNotationServiceNotation()),
                             static_cast<TCustomXi*>(b.XiRelationServiceNotationModuleNotation()),
                             static_cast<TCustomXi*>(b.XiRelationServiceNotationGenreNotation()),
                             static_cast<TCustomXi*>(b.XiModuleNotation())})
      for (THookXi* hook : table->Hooks())
        if (auto* index = dynamic_cast<TIndexXi*>(hook)) benchmark::DoNotOptimize(index->NbNumeros());
    AEtat.PauseTiming();
    if (resultat || base->Stand.Base->XiServiceNotation()->NombreArticles() != cCoursGeneration)
      AEtat.SkipWithError("the generation did not make one service per course");
    base.reset();
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Generation_Services)->Unit(benchmark::kMillisecond);

// The same rows into SQLite with the grading tables' indexes, prepared
// statements, one transaction; the lookups the generation makes before
// writing (services of the subject, periods of the class, module of the
// class by label) asked too.
void Sqlite_Services(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    sqlite3* db = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(db,
                     "CREATE TABLE periode_classe(id INTEGER PRIMARY KEY, classe INT, periode INT, calendrier INT);"
                     "CREATE INDEX ix_pc ON periode_classe(classe, periode);"
                     "CREATE TABLE service(id INTEGER PRIMARY KEY, matiere INT, facultatif INT, options INT,"
                     " eliminatoire INT, points INT, seuil INT);"
                     "CREATE INDEX ix_s_matiere ON service(matiere);"
                     "CREATE TABLE ressource_service(id INTEGER PRIMARY KEY, service INT, ressource INT);"
                     "CREATE UNIQUE INDEX ix_rs ON ressource_service(ressource, service);"
                     "CREATE INDEX ix_rs_s ON ressource_service(service);"
                     "CREATE INDEX ix_rs_r ON ressource_service(ressource);"
                     "CREATE TABLE periode_service(id INTEGER PRIMARY KEY, service INT, periode INT, calendrier INT,"
                     " active INT, parsous INT, bonus INT, coef INT, basse INT, haute INT, arrondi INT, arrondi2 INT);"
                     "CREATE UNIQUE INDEX ix_ps ON periode_service(periode, service);"
                     "CREATE INDEX ix_ps_s ON periode_service(service, periode);"
                     "CREATE INDEX ix_ps_a ON periode_service(periode, active);"
                     "CREATE INDEX ix_ps_c ON periode_service(calendrier);"
                     "CREATE TABLE module(id INTEGER PRIMARY KEY, libelle TEXT, ressource INT, coef INT, ordre INT,"
                     " points INT, seuil INT);"
                     "CREATE UNIQUE INDEX ix_m_o ON module(ressource, ordre);"
                     "CREATE UNIQUE INDEX ix_m_l ON module(ressource, libelle);"
                     "CREATE TABLE service_module(id INTEGER PRIMARY KEY, service INT, module INT, pere INT, ordre INT);"
                     "CREATE UNIQUE INDEX ix_sm ON service_module(module, pere, ordre);"
                     "CREATE UNIQUE INDEX ix_sm_s ON service_module(service, module);"
                     "CREATE INDEX ix_sm_p ON service_module(service, pere);"
                     "CREATE TABLE service_genre(id INTEGER PRIMARY KEY, service INT, genre INT, coef INT, defaut INT);"
                     "CREATE UNIQUE INDEX ix_sg ON service_genre(service, genre);"
                     "CREATE INDEX ix_sg_g ON service_genre(genre);");
    banc::InsererLignesSqlite(db, "INSERT INTO periode_classe VALUES(?, ?, ?, ?)", 2 * cClassesGeneration,
                              [](sqlite3_stmt* s, int i) {
                                sqlite3_bind_int(s, 2, i / 2 + 1);
                                sqlite3_bind_int(s, 3, i + 1);
                                sqlite3_bind_int(s, 4, i / 2 + 1);
                              });
    sqlite3_stmt* servicesMatiere = banc::PreparerSqlite(db, "SELECT id FROM service WHERE matiere = ?");
    sqlite3_stmt* periodesClasse = banc::PreparerSqlite(db, "SELECT periode FROM periode_classe WHERE classe = ?");
    sqlite3_stmt* moduleLibelle = banc::PreparerSqlite(db, "SELECT id FROM module WHERE ressource = ? AND libelle = ?");
    sqlite3_stmt* service = banc::PreparerSqlite(db, "INSERT INTO service VALUES(NULL, ?, 0, 127, 65534, 0, 2560)");
    sqlite3_stmt* lien = banc::PreparerSqlite(db, "INSERT INTO ressource_service VALUES(NULL, ?, ?)");
    sqlite3_stmt* periode =
        banc::PreparerSqlite(db, "INSERT INTO periode_service VALUES(NULL, ?, ?, ?, ?, 0, 0, 256, 0, 0, 0, 0)");
    sqlite3_stmt* module = banc::PreparerSqlite(db, "INSERT INTO module VALUES(NULL, ?, ?, 256, ?, 0, 65534)");
    sqlite3_stmt* place = banc::PreparerSqlite(db, "INSERT INTO service_module VALUES(NULL, ?, ?, 0, ?)");
    sqlite3_stmt* genre = banc::PreparerSqlite(db, "INSERT INTO service_genre VALUES(NULL, ?, 1, 256, 1)");
    const auto pas = [db](sqlite3_stmt* s) {
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
      sqlite3_reset(s);
    };
    const auto compter = [](sqlite3_stmt* s) {
      int n = 0;
      while (sqlite3_step(s) == SQLITE_ROW) ++n;
      sqlite3_reset(s);
      return n;
    };
    std::vector<int> modulesParClasse(cClassesGeneration + 1, 0);
    AEtat.ResumeTiming();
    banc::ExecSqlite(db, "BEGIN");
    for (int i = 0; i < cCoursGeneration; ++i) {
      const int matiere = i % cMatieresGeneration + 1, classe = i / cMatieresGeneration + 1;
      const int prof = 1000 + i % cProfsGeneration;
      sqlite3_bind_int(servicesMatiere, 1, matiere);
      benchmark::DoNotOptimize(compter(servicesMatiere));
      sqlite3_bind_int(periodesClasse, 1, classe);
      benchmark::DoNotOptimize(compter(periodesClasse));
      const std::string libelle = "Matiere " + std::to_string(matiere - 1);
      sqlite3_bind_int(moduleLibelle, 1, classe);
      sqlite3_bind_text(moduleLibelle, 2, libelle.c_str(), -1, SQLITE_TRANSIENT);
      benchmark::DoNotOptimize(compter(moduleLibelle));
      sqlite3_bind_int(service, 1, matiere);
      pas(service);
      const sqlite3_int64 s = sqlite3_last_insert_rowid(db);
      for (const int r : {classe, prof}) {
        sqlite3_bind_int64(lien, 1, s);
        sqlite3_bind_int(lien, 2, r);
        pas(lien);
      }
      for (const int p : {0, 2 * classe - 1, 2 * classe}) {
        sqlite3_bind_int64(periode, 1, s);
        sqlite3_bind_int(periode, 2, p);
        sqlite3_bind_int(periode, 3, p == 0 ? 0 : classe);
        sqlite3_bind_int(periode, 4, p == 0 ? 0 : 1);
        pas(periode);
      }
      sqlite3_bind_text(module, 1, libelle.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(module, 2, classe);
      sqlite3_bind_int(module, 3, modulesParClasse[classe]++);
      pas(module);
      sqlite3_bind_int64(place, 1, s);
      sqlite3_bind_int64(place, 2, sqlite3_last_insert_rowid(db));
      sqlite3_bind_int(place, 3, 0);
      pas(place);
      sqlite3_bind_int64(genre, 1, s);
      pas(genre);
    }
    banc::ExecSqlite(db, "COMMIT");
    AEtat.PauseTiming();
    for (sqlite3_stmt* s : {servicesMatiere, periodesClasse, moduleLibelle, service, lien, periode, module, place, genre})
      sqlite3_finalize(s);
    sqlite3_close(db);
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Sqlite_Services)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto generation = rapporteur.Mediane("Generation_Services");
  const auto sqlite = rapporteur.Mediane("Sqlite_Services");
  if (generation && sqlite && *generation > 0)
    std::printf("\nCPU time of 1,000 courses' services, median of the runs (ms): generation %.3f, SQLite %.3f, "
                "ratio SQLite / generation %.2fx\n",
                *generation, *sqlite, *sqlite / *generation);
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
