// A change of the grading scale (IServiceParametresNotation.
// ModifierBaremeNotation) over a base of 5,000 grading services and 5,000
// grading modules, every ECTS threshold above the new scale, so that each
// call reads all 10,000 rows and writes them all back (a service's
// eliminating average becomes "no mark", a module's threshold half the
// scale) with the scale, in one transaction of the base. Beside it, the
// peer: SQLite in memory making the same changes to the same rows (the
// scale row and two set-wise UPDATEs with the same conditions, in one
// transaction). Before each iteration, untimed, the thresholds are set back
// above the scale; the scale alternates between 20 and 19 so that it
// changes too.
// Goal: the service at least 2 times as fast as SQLite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_ParametresNotation.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/ParametresKSEssai.h"
#include "model/valeurs/ValeursNote.h"
#include "services/Services.h"
#include "services/grading/ServiceParametresNotation.h"

namespace {

using namespace ks;

constexpr int cLignes = 5000;
constexpr uint16_t cSeuilHaut = 25 * 256;  // above both scales

struct TBancBareme {
  test::CoteParametresKS Cote;
  TListeProxiesServicesInvocables Liste;
  Ptr<IServiceParametresNotation> Service;
  std::vector<uint32_t> Services, Modules;
  int32_t Bareme = 20;

  TBancBareme() {
    Cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    Service = Supports<IServiceParametresNotation>(Nouveau<TServiceParametresNotation>(&Liste, nullptr, Cote.base.get()));
    TBaseXiKS& b = *Cote.base;
    TypeMatiere m;
    b.XiMatiere()->InitialiserNouvelArticle(m);
    m.Libelle = QStringLiteral("Maths");
    const uint32_t matiere = b.XiMatiere()->CreerArticle(m);
    std::vector<uint32_t> classes;
    for (int c = 0; c < 50; ++c) {
      TypeRessource r;
      b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
      r.Nom = QStringLiteral("C%1").arg(c);
      classes.push_back(b.XiRessource()->CreerArticle(r));
    }
    for (int i = 0; i < cLignes; ++i) {
      TypeServiceNotation s;
      b.XiServiceNotation()->InitialiserNouvelArticle(s);
      s.NumeroMatiere = matiere;
      Services.push_back(b.XiServiceNotation()->CreerArticle(s));
      TypeModuleNotation x;
      b.XiModuleNotation()->InitialiserNouvelArticle(x);
      x.Libelle = QStringLiteral("Module %1").arg(i);
      x.NumeroRessource = classes[std::size_t(i) % classes.size()];
      x.Ordre = uint32_t(i) / uint32_t(classes.size());
      Modules.push_back(b.XiModuleNotation()->CreerArticle(x));
    }
  }
  // Every threshold above the scale again (untimed).
  void Relever() {
    TBaseXiKS& b = *Cote.base;
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(b, transaction);
    for (const uint32_t n : Services) {
      TypeServiceNotation s = b.XiServiceNotation()->Lire(n);
      s.MoyenneEliminatoireECTS = cSeuilHaut;
      b.XiServiceNotation()->ModifierArticle(n, s);
    }
    for (const uint32_t n : Modules) {
      TypeModuleNotation x = b.XiModuleNotation()->Lire(n);
      x.MoyenneSeuilECTS = cSeuilHaut;
      b.XiModuleNotation()->ModifierArticle(n, x);
    }
    transaction.Commit();
    Cote.Modifications(TypeParametresKS::pkNotation).clear();
  }
  int32_t Suivant() { return Bareme = Bareme == 20 ? 19 : 20; }
};

TBancBareme& Banc() {
  static TBancBareme banc;
  return banc;
}

struct TBancSqliteBareme {
  sqlite3* Db = banc::OuvrirSqliteMemoire();
  sqlite3_stmt* Bareme = nullptr;
  sqlite3_stmt* Services = nullptr;
  sqlite3_stmt* Modules = nullptr;
  int32_t Valeur = 20;
  TBancSqliteBareme() {
    banc::ExecSqlite(Db, "CREATE TABLE parametres(id INTEGER PRIMARY KEY, bareme INTEGER)");
    banc::ExecSqlite(Db, "INSERT INTO parametres VALUES(1, 20)");
    banc::ExecSqlite(Db,
                     "CREATE TABLE service(id INTEGER PRIMARY KEY, matiere INTEGER, facultatif INTEGER, "
                     "eliminatoire INTEGER, points INTEGER, seuil INTEGER)");
    banc::ExecSqlite(Db,
                     "CREATE TABLE module(id INTEGER PRIMARY KEY, libelle TEXT, ressource INTEGER, coefficient "
                     "INTEGER, ordre INTEGER, points INTEGER, seuil INTEGER)");
    banc::ExecSqlite(Db, "BEGIN");
    banc::InsererLignesSqlite(Db, "INSERT INTO service VALUES(?, 1, 0, 0, 0, 2560)", cLignes, [](sqlite3_stmt*, int) {});
    banc::InsererLignesSqlite(Db, "INSERT INTO module VALUES(?, ?, ?, 256, ?, 0, 0)", cLignes,
                              [](sqlite3_stmt* s, int i) {
                                const std::string libelle = "Module " + std::to_string(i);
                                sqlite3_bind_text(s, 2, libelle.c_str(), -1, SQLITE_TRANSIENT);
                                sqlite3_bind_int(s, 3, i % 50 + 1);
                                sqlite3_bind_int(s, 4, i / 50);
                              });
    banc::ExecSqlite(Db, "COMMIT");
    Bareme = banc::PreparerSqlite(Db, "UPDATE parametres SET bareme = ?1 WHERE id = 1 AND bareme <> ?1");
    // A mark proper: not one of the codes 65529 to 65535.
    Services = banc::PreparerSqlite(
        Db, "UPDATE service SET eliminatoire = 65534 WHERE eliminatoire < 65529 AND eliminatoire > ?1");
    Modules = banc::PreparerSqlite(Db, "UPDATE module SET seuil = ?2 WHERE seuil < 65529 AND seuil > ?1");
  }
  void Relever() {
    char sql[128];
    std::snprintf(sql, sizeof sql, "BEGIN; UPDATE service SET eliminatoire = %d; UPDATE module SET seuil = %d; COMMIT",
                  int(cSeuilHaut), int(cSeuilHaut));
    banc::ExecSqlite(Db, sql);
  }
  void Pas(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Db));
    sqlite3_reset(s);
  }
};

TBancSqliteBareme& BancSqlite() {
  static TBancSqliteBareme banc;
  return banc;
}

// The peer: the same rows changed by SQLite.
void Plancher_SqliteMiseAJour(benchmark::State& AEtat) {
  TBancSqliteBareme& banc = BancSqlite();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    banc.Relever();
    banc.Valeur = banc.Valeur == 20 ? 19 : 20;
    const int limite = banc.Valeur * 256;
    AEtat.ResumeTiming();
    banc::ExecSqlite(banc.Db, "BEGIN");
    sqlite3_bind_int(banc.Bareme, 1, banc.Valeur);
    banc.Pas(banc.Bareme);
    sqlite3_bind_int(banc.Services, 1, limite);
    banc.Pas(banc.Services);
    sqlite3_bind_int(banc.Modules, 1, limite);
    sqlite3_bind_int(banc.Modules, 2, DiviserValeurNote(limite, 2));
    banc.Pas(banc.Modules);
    banc::ExecSqlite(banc.Db, "COMMIT");
    benchmark::DoNotOptimize(sqlite3_changes(banc.Db));
  }
}
BENCHMARK(Plancher_SqliteMiseAJour)->Unit(benchmark::kMicrosecond);

// The service: the scale and the 10,000 thresholds in its own transaction.
void Service_ModifierBaremeNotation(benchmark::State& AEtat) {
  TBancBareme& banc = Banc();
  TBaseXiKS& b = *banc.Cote.base;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    banc.Relever();
    const int32_t bareme = banc.Suivant();
    AEtat.ResumeTiming();
    banc.Service->ModifierBaremeNotation(bareme);
    if (b.XiModuleNotation()->Lire(banc.Modules.back()).MoyenneSeuilECTS == cSeuilHaut ||
        b.XiServiceNotation()->Lire(banc.Services.back()).MoyenneEliminatoireECTS != ValeurNoteAucune)
      AEtat.SkipWithError("the thresholds were not lowered");
  }
}
BENCHMARK(Service_ModifierBaremeNotation)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Banc();
  BancSqlite();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_SqliteMiseAJour");
  const auto service = rapporteur.Mediane("Service_ModifierBaremeNotation");
  if (plancher && service && *service > 0)
    std::printf(
        "\nCPU time of a scale change over 5,000 services and 5,000 modules, median of the runs (us): SQLite %.1f, "
        "service %.1f, the service %.2fx as fast as SQLite (goal 2x)\n",
        *plancher, *service, *plancher / *service);
  benchmark::Shutdown();
  return 0;
}
