// The default tree of the web-publication settings, brought up to date at
// every base load, on a base whose tree is complete (the case of every load
// but the first), beside SQLite doing one indexed lookup per variable of the
// tree in the same run.
//
//  - Xi_PasseArbreComplet: one pass of the initial-rows manager over the
//    complete tree (about 1,650 variables): every variable looked up by
//    parent, name and index, its value text built and compared, the kept
//    set filled, then the sweep over the rows not kept (none). The service
//    calls of the pass are counted: "appels" (any) and "ecritures" (those
//    that write); both must be 0.
//  - Sqlite_PasseArbreComplet: the same rows in one in-memory SQLite table
//    with its unique index on (IDENTPERE, NOM, INDICE); for each variable in
//    tree order, one prepared, indexed SELECT by the parent's IDENT (found by
//    the previous lookups), the name (UTF-8 made beforehand) and the index,
//    its kind and value compared with the expected ones. No text is built
//    on this side: its cost is the floor of a lookup.
// The base and its tree are made outside the timed part. At the end: the CPU
// medians and the ratio to SQLite (goal: at least five times SQLite).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/stockage/NetTableKS_PublicationSurInternet.h"
#include "model/testing/StockageEssai.h"

namespace ks::bench_publication_stockee {

// A base whose publication tree is complete, with the service over its table.
struct TStandBanc {
  essai::TStandStockage Stand{{12, 0, 1, 0}};
  Ptr<essai::TServicePublicationSurInternetEssai> Service;
  TStandBanc() {
    TXiPublicationSurInternet* table = Stand.Base->XiPublicationSurInternet();
    table->Vider();
    Service = Nouveau<essai::TServicePublicationSurInternetEssai>(table);
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServicePublicationSurInternet::IID);
    proxy->SetImplementation(static_cast<IServicePublicationSurInternet*>(Service.get()));
    Stand.Proxies.AjouterProxy(proxy.get());
    TGestionnaireArticlesInitiauxPublicationSurInternet(Stand.Base.Base.get(), {12, 0, 1, 0}).CreerArticlesInitiaux(false);
    Service->Appels = Service->Ecritures = 0;
  }
};

TStandBanc& StandBanc() {
  static TStandBanc stand;
  return stand;
}

void Xi_PasseArbreComplet(benchmark::State& state) {
  TStandBanc& s = StandBanc();
  TGestionnaireArticlesInitiauxPublicationSurInternet gestionnaire(s.Stand.Base.Base.get(), {12, 0, 1, 0});
  for (auto _ : state) {
    gestionnaire.CreerArticlesInitiaux(false);
    benchmark::DoNotOptimize(gestionnaire.NombreSupprimes());
  }
  state.counters["variables"] = double(s.Stand.Base->XiPublicationSurInternet()->NombreArticles());
  state.counters["appels"] = double(s.Service->Appels);
  state.counters["ecritures"] = double(s.Service->Ecritures);
  if (s.Service->Ecritures != 0) state.SkipWithError("the pass wrote");
  state.SetItemsProcessed(state.iterations() * s.Stand.Base->XiPublicationSurInternet()->NombreArticles());
}

// --- SQLite ----------------------------------------------------------------------------

struct TRechercheSqlite {
  int Pere;  // rank of the parent's lookup, -1 at the root
  QByteArray Nom;
  uint32_t Indice;
  int TypeVariable;
  QByteArray Valeur;
};

struct TBaseSqliteBanc {
  sqlite3* Base = nullptr;
  sqlite3_stmt* Recherche = nullptr;
  std::vector<TRechercheSqlite> Recherches;
};

TBaseSqliteBanc& BaseSqliteBanc() {
  static TBaseSqliteBanc b = [] {
    TBaseSqliteBanc r;
    TXiPublicationSurInternet* table = StandBanc().Stand.Base->XiPublicationSurInternet();
    r.Base = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(r.Base,
                     "CREATE TABLE KAL_PUBLICATIONSURINTERNET (IDENT INTEGER NOT NULL PRIMARY KEY, IDENTPERE INTEGER, "
                     "NOM VARCHAR(255) NOT NULL, TYPEVARIABLE INTEGER, INDICE INTEGER NOT NULL, VALEUR VARCHAR(255), "
                     "VALEURPARDEFAUT VARCHAR(255), PUBLIE INTEGER, MODIFIE INTEGER)");
    banc::ExecSqlite(r.Base,
                     "CREATE UNIQUE INDEX IX_KAL_PUBLICATIONSURINTERNET ON KAL_PUBLICATIONSURINTERNET "
                     "(IDENTPERE, NOM, INDICE)");
    std::vector<uint32_t> numeros;
    for (uint32_t n : table->Numeros()) numeros.push_back(n);
    banc::ExecSqlite(r.Base, "BEGIN");
    banc::InsererLignesSqlite(r.Base, "INSERT INTO KAL_PUBLICATIONSURINTERNET VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              int(numeros.size()), [&](sqlite3_stmt* st, int i) {
                                const TypePublicationSurInternet& l = table->Lire(numeros[std::size_t(i)]);
                                const QByteArray nom = l.Nom.toUtf8(), valeur = l.Valeur.toUtf8();
                                sqlite3_bind_int64(st, 1, l.Ident);
                                sqlite3_bind_int64(st, 2, l.IdentPere);
                                sqlite3_bind_text(st, 3, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_int(st, 4, int(l.TypeVariable));
                                sqlite3_bind_int64(st, 5, l.Indice);
                                sqlite3_bind_text(st, 6, valeur.constData(), int(valeur.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_text(st, 7, valeur.constData(), int(valeur.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_int(st, 8, bool(l.Publie));
                                sqlite3_bind_int(st, 9, bool(l.Modifie));
                              });
    banc::ExecSqlite(r.Base, "COMMIT");
    // The lookups in tree order: each row's parent found by an earlier lookup.
    std::unordered_map<uint32_t, int> rangParIdent;
    for (uint32_t n : numeros) {
      const TypePublicationSurInternet& l = table->Lire(n);
      rangParIdent[l.Ident] = int(r.Recherches.size());
      r.Recherches.push_back({l.IdentPere == 0 ? -1 : rangParIdent.at(l.IdentPere), l.Nom.toUtf8(), l.Indice,
                              int(l.TypeVariable), l.Valeur.toUtf8()});
    }
    r.Recherche = banc::PreparerSqlite(
        r.Base,
        "SELECT IDENT, TYPEVARIABLE, VALEUR, PUBLIE, MODIFIE FROM KAL_PUBLICATIONSURINTERNET "
        "WHERE IDENTPERE = ? AND NOM = ? AND INDICE = ?");
    return r;
  }();
  return b;
}

void Sqlite_PasseArbreComplet(benchmark::State& state) {
  TBaseSqliteBanc& b = BaseSqliteBanc();
  std::vector<int64_t> idents(b.Recherches.size());
  int64_t differences = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < b.Recherches.size(); ++i) {
      const TRechercheSqlite& r = b.Recherches[i];
      sqlite3_stmt* s = b.Recherche;
      sqlite3_bind_int64(s, 1, r.Pere < 0 ? 0 : idents[std::size_t(r.Pere)]);
      sqlite3_bind_text(s, 2, r.Nom.constData(), int(r.Nom.size()), SQLITE_STATIC);
      sqlite3_bind_int64(s, 3, r.Indice);
      idents[i] = 0;
      if (sqlite3_step(s) == SQLITE_ROW) {
        idents[i] = sqlite3_column_int64(s, 0);
        const int bytes = sqlite3_column_bytes(s, 2);
        const char* valeur = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        if (sqlite3_column_int(s, 1) != r.TypeVariable || bytes != r.Valeur.size() ||
            (bytes && std::memcmp(valeur, r.Valeur.constData(), std::size_t(bytes)) != 0))
          ++differences;
        benchmark::DoNotOptimize(sqlite3_column_int(s, 3) + sqlite3_column_int(s, 4));
      }
      sqlite3_reset(s);
    }
  }
  if (differences != 0) state.SkipWithError("rows differ");
  state.counters["variables"] = double(b.Recherches.size());
  state.SetItemsProcessed(state.iterations() * int64_t(b.Recherches.size()));
}

BENCHMARK(Xi_PasseArbreComplet)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(Sqlite_PasseArbreComplet)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace ks::bench_publication_stockee

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("one pass over a complete web-publication tree", "ours", {"PasseArbreComplet"});
  return 0;
}
