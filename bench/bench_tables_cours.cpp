// The planning's busiest tables as a base being read fills them, against
// SQLite in memory doing the same work with the same indexes and foreign keys:
// - Creation: 2,000 resources (27 indexes, 13 references, the teachers'
//   status, calendar, site and owner checked) then 50,000 courses (16
//   indexes, 12 references: subject, three weightings, typology, grouping,
//   failing resource, site, owner, working copy and the two authors by
//   kind), every row checked as it is created, in one transaction;
// - ParMatiere, ParSite, ParProprietaire: 10,000 finds of the courses of a
//   subject (50 each), of a site (500 each) and of an owner (100 each), the
//   numbers collected in index order.
// The planning base is the one the model's tests build (stand-in parameter
// sets); rows are prepared from their tables' new-row defaults before the
// timing. Times are CPU times; the table printed at the end gives the median
// of the runs and the ratio SQLite / tables (above 1: the tables are faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BancSqlite.h"
#include "BancTables.h"
#include "RapporteurMedianes.h"
#include "core/system/Memoire.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

// The search counts rely on these divisions being exact: 50,000 courses over 1,000 subjects, 100
// sites or 500 owners give 50, 500 and 100 courses a key. Change a count so that a remainder
// appears and the "rows missed" tests no longer hold.
constexpr int NbMatieres = 1'000;
constexpr int NbSites = 100;
constexpr int NbCopies = 500;
constexpr int NbRessources = 2'000;
constexpr int NbCours = 50'000;
constexpr int NbRecherches = 10'000;

// Every fifth resource a room, the rest teachers, classes and groups in turn.
TypeGenreRessource GenreRessourceBanc(int i) {
  // Professeur stands twice, so of 2,000 resources 800 are teachers and 400 each are classes,
  // groups and rooms.
  static const TypeGenreRessource genres[] = {TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                              TypeGenreRessource::Groupe, TypeGenreRessource::Professeur,
                                              TypeGenreRessource::Salle};
  return genres[i % 5];
}
// 7 shares no factor with 1,000, so any 1,000 courses in a row touch every subject once: course 0
// gets 1, course 1 gets 8, course 143 gets 1 + 1001 % 1000 = 2. The same holds for 13 with the
// sites and 31 with the owners; a multiplier sharing a factor would leave keys without courses.
uint32_t MatiereCours(int i) { return uint32_t(1 + (i * 7) % NbMatieres); }
uint32_t SiteCours(int i) { return uint32_t(1 + (i * 13) % NbSites); }
uint32_t ProprietaireCours(int i) { return uint32_t(1 + (i * 31) % NbCopies); }
// One course in ten has a failing resource, the others 0 for none. Course 10 gets 171, course 120
// gets 1 + 2040 % 2000 = 41; the result stays within 1 to NbRessources, so it names a resource
// already created.
uint32_t RessourceEchecCours(int i) { return i % 10 == 0 ? uint32_t(1 + (i * 17) % NbRessources) : 0; }
// Scatters the keys looked up while keeping them even: over 10,000 steps each subject comes up 10
// times, each site 100 times, each owner 20 times. Step 1 asks for subject 920, site 20 or owner
// 420.
uint32_t Recherche(int i, int ANombre) { return uint32_t(1 + (i * 7919) % ANombre); }

// --- the tables ------------------------------------------------------------------

struct BaseCoursBanc {
  test::TBaseKSTest base;
  // Both engines create their resources from these rows; the courses below serve the tables only,
  // SQLite working its own out from the same key functions.
  std::vector<TypeRessource> ressources;
  std::vector<TypeCours> cours;

  // Makes the rows that resources and courses point to, then prepares the latter without creating
  // them: that is left to Remplir, so that preparation stays out of the timing.
  BaseCoursBanc() {
    for (int i = 0; i < NbMatieres; ++i)
      test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(),
                                            [&](TypeMatiere& m) { m.Libelle = QStringLiteral("M%1").arg(i); });
    for (int i = 0; i < NbSites; ++i) {
      TypeSite s{.Nom = QStringLiteral("S%1").arg(i), .EstParDefaut = i == 0};
      base->XiSite()->CreerArticle(s);
    }
    for (int i = 0; i < NbCopies; ++i) {
      TypeCopieUtilisateur u{.NoOriginal = uint32_t(i + 1), .Nom = QStringLiteral("U%1").arg(i), .Prenom = {}};
      base->XiCopieUtilisateur()->CreerArticle(u);
    }
    base.Gestion->UtilisateurConnecte = 1;
    for (int i = 0; i < NbRessources; ++i) {
      TypeRessource r;
      // Defaults first, then the name and code, so that the defaults cannot overwrite them.
      base->XiRessource()->InitialiserArticle(r, GenreRessourceBanc(i));
      r.Nom = QStringLiteral("R%1").arg(i);
      // Names are all different but codes repeat every 97 resources, so each code is shared by 20
      // or 21 rows and the indexes on it meet duplicates.
      r.Code = QStringLiteral("C%1").arg(i % 97);
      ressources.push_back(r);
    }
    for (int i = 0; i < NbCours; ++i) {
      TypeCours c;
      base->XiCours()->InitialiserNouvelArticle(c);
      c.NumeroMatiere = MatiereCours(i);
      c.NumeroSite = SiteCours(i);
      c.Proprietaire = ProprietaireCours(i);
      c.NumeroRessourceEchec = RessourceEchecCours(i);
      c.Createur = {TypeGenreModifiant::dmUtilisateur, ProprietaireCours(i)};
      c.Duree = 4;
      cours.push_back(c);
    }
  }
  // The timed work. Resources go in before courses, since a course may name a failing resource and
  // that reference is checked at creation.
  void Remplir() {
    TXiRessource* tr = base->XiRessource();
    TXiCours* tc = base->XiCours();
    tr->InitTrans();
    tc->InitTrans();
    for (const TypeRessource& r : ressources) {
      // The prepared row is const here, so creation works on a copy; the copying counts in the
      // time.
      TypeRessource copie = r;
      tr->CreerArticle(copie);
    }
    for (const TypeCours& c : cours) {
      TypeCours copie = c;
      tc->CreerArticle(copie);
    }
    tc->Commit();
    tr->Commit();
    // Kept inside the timed method, so the index work left after the commits counts as creation
    // and is not put off to the first find.
    banc::IntegrerIndex<TXiRessource_Base>(*tr);
    banc::IntegrerIndex<TXiCours_Base>(*tc);
  }
};

// --- SQLite ------------------------------------------------------------------------

struct BaseSqliteCours {
  // Owned by this object and closed in its destructor, hence the deleted copies: two owners would
  // close the same connection twice.
  sqlite3* db = nullptr;
  BaseSqliteCours() {
    db = banc::OuvrirSqliteMemoire();
    Exec("PRAGMA foreign_keys=ON");
    for (const char* table : {"matiere", "site", "copie", "ponderation", "typologie", "regroupement", "statut",
                              "calendrier", "autorisation", "civilite"})
      Exec((std::string("CREATE TABLE ") + table + "(id INTEGER PRIMARY KEY)").c_str());
    Exec("CREATE TABLE ressource(id INTEGER PRIMARY KEY, identifiant TEXT, code TEXT, nom TEXT, libellelong TEXT,"
         " effectif INTEGER, proprietaire INTEGER REFERENCES copie(id), genre INTEGER,"
         " civilite INTEGER REFERENCES civilite(id), statut INTEGER REFERENCES statut(id), prenom TEXT, email TEXT,"
         " ville INTEGER, pays INTEGER, province INTEGER, indicatif TEXT, calendrier INTEGER REFERENCES"
         " calendrier(id), site INTEGER REFERENCES site(id), couthoraire INTEGER, photo INTEGER,"
         " maquettebulletin INTEGER, maquettereleve INTEGER, autorisation INTEGER REFERENCES autorisation(id))");
    const char* indexRessource[] = {"genre", "genre, nom COLLATE NOCASE, prenom COLLATE NOCASE, code COLLATE NOCASE",
                                    "genre, code COLLATE NOCASE, nom COLLATE NOCASE",
                                    "genre, prenom COLLATE NOCASE, nom COLLATE NOCASE", "genre, email COLLATE NOCASE",
                                    "nom COLLATE NOCASE", "genre, nom COLLATE NOCASE, code COLLATE NOCASE", "genre, id",
                                    "genre, code COLLATE NOCASE", "identifiant COLLATE NOCASE",
                                    "libellelong COLLATE NOCASE", "genre, identifiant COLLATE NOCASE", "proprietaire",
                                    "ville", "pays", "genre, indicatif COLLATE NOCASE",
                                    "effectif, nom COLLATE NOCASE, code COLLATE NOCASE", "autorisation", "calendrier",
                                    "civilite", "couthoraire", "photo", "maquettebulletin", "maquettereleve",
                                    "province", "site", "statut"};
    // The counter only makes index names distinct: ix_ressource_0 to ix_ressource_26, then from 0
    // again for the courses under another prefix.
    int n = 0;
    for (const char* champs : indexRessource)
      Exec(("CREATE INDEX ix_ressource_" + std::to_string(n++) + " ON ressource(" + champs + ")").c_str());
    Exec("CREATE TABLE cours(id INTEGER PRIMARY KEY, parente INTEGER, etat INTEGER, place INTEGER, duree INTEGER,"
         " matiere INTEGER NOT NULL REFERENCES matiere(id), pond_avant INTEGER NOT NULL REFERENCES ponderation(id),"
         " pond_apres INTEGER NOT NULL REFERENCES ponderation(id), pond_t2 INTEGER NOT NULL REFERENCES"
         " ponderation(id), typologie INTEGER NOT NULL REFERENCES typologie(id), regroupement INTEGER REFERENCES"
         " regroupement(id), ressource_echec INTEGER REFERENCES ressource(id), proprietaire INTEGER REFERENCES"
         " copie(id), protection INTEGER, createur_genre INTEGER, createur INTEGER, modifiant_genre INTEGER,"
         " modifiant INTEGER, site INTEGER REFERENCES site(id), cours_copie INTEGER REFERENCES cours(id))");
    // SQLite ends every index entry with the row's id, so the index on matiere alone already gives
    // the courses of a subject in id order.
    const char* indexCours[] = {"etat, parente",          "matiere",     "place",         "modifiant", "parente",
                                "proprietaire, protection", "createur_genre, createur", "modifiant_genre, modifiant",
                                "cours_copie",            "pond_apres",  "pond_avant",    "pond_t2",   "regroupement",
                                "ressource_echec",        "site",        "typologie"};
    n = 0;
    for (const char* champs : indexCours)
      Exec(("CREATE INDEX ix_cours_" + std::to_string(n++) + " ON cours(" + champs + ")").c_str());
    Exec("BEGIN");
    // The first pair is spelled out to fix the type the other braces convert to. regroupement and
    // civilite stay empty, because the inserts below leave those columns null; a resource's status
    // has to be null or 1 to 6 to be accepted.
    for (auto [table, nombre] : {std::pair{"matiere", NbMatieres}, {"site", NbSites}, {"copie", NbCopies},
                                 {"ponderation", 1}, {"typologie", 1}, {"statut", 6}, {"calendrier", 1},
                                 {"autorisation", 1}}) {
      // A table name cannot be a bound parameter, so each table needs its own statement.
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
  // sqlite3_close refuses while a statement is still open, so whoever calls Preparer has to
  // finalize the result before this runs.
  ~BaseSqliteCours() { sqlite3_close(db); }
  BaseSqliteCours(const BaseSqliteCours&) = delete;
  BaseSqliteCours& operator=(const BaseSqliteCours&) = delete;
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
  // Fills a newly built base once: ids are given explicitly from 1, so a second call would collide
  // on the primary keys.
  void Remplir(const BaseCoursBanc& ADonnees) {
    Exec("BEGIN");
    sqlite3_stmt* s = Preparer(
        "INSERT INTO ressource(id, nom, code, prenom, genre, proprietaire, statut, calendrier, site, autorisation,"
        " indicatif, effectif) VALUES(?, ?, ?, '', ?, ?, ?, ?, ?, ?, '', 0)");
    std::vector<std::string> noms;
    for (int i = 0; i < NbRessources; ++i) {
      const TypeRessource& r = ADonnees.ressources[std::size_t(i)];
      const std::string nom = r.Nom.toStdString(), code = r.Code.toStdString();
      sqlite3_bind_int(s, 1, i + 1);
      // SQLITE_TRANSIENT makes SQLite copy the text, needed because nom and code die at the end of
      // each round while the statement keeps its bindings.
      sqlite3_bind_text(s, 2, nom.c_str(), int(nom.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 3, code.c_str(), int(code.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 4, int(r.Genre));
      // Number 0 means no reference and becomes NULL, which a foreign key lets through; a bound 0
      // would be looked up as row 0 and refused, the target ids starting at 1.
      auto lierNumero = [&](int AColonne, uint32_t ANumero) {
        if (ANumero == 0)
          sqlite3_bind_null(s, AColonne);
        else
          sqlite3_bind_int64(s, AColonne, ANumero);
      };
      lierNumero(5, r.Proprietaire);
      lierNumero(6, r.NumeroStatut);
      lierNumero(7, r.NumeroCalendrier);
      lierNumero(8, r.NumeroSite);
      lierNumero(9, r.NumeroAutorisation);
      // A refused row is reported and the loop goes on, so the messages on stderr are the only
      // sign of it.
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    // Six values vary; the rest are literals. Duration 4 matches the prepared courses, and the
    // weightings and typology all point to row 1, the only one in those tables.
    s = Preparer("INSERT INTO cours(id, parente, etat, place, duree, matiere, pond_avant, pond_apres, pond_t2,"
                 " typologie, ressource_echec, proprietaire, protection, createur_genre, createur, modifiant_genre,"
                 " modifiant, site) VALUES(?, 2, 4, 240, 4, ?, 1, 1, 1, 1, ?, ?, 0, 0, ?, 0, NULL, ?)");
    for (int i = 0; i < NbCours; ++i) {
      sqlite3_bind_int(s, 1, i + 1);
      sqlite3_bind_int64(s, 2, MatiereCours(i));
      if (RessourceEchecCours(i) == 0)
        sqlite3_bind_null(s, 3);
      else
        sqlite3_bind_int64(s, 3, RessourceEchecCours(i));
      sqlite3_bind_int64(s, 4, ProprietaireCours(i));
      // The creator's number is the owner's, as in the prepared courses.
      sqlite3_bind_int64(s, 5, ProprietaireCours(i));
      sqlite3_bind_int64(s, 6, SiteCours(i));
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    Exec("COMMIT");
  }
};

const BaseCoursBanc& DonneesBanc() {
  // Built on the first call, which both callers make before their timed loop. Never deleted, so no
  // destructor of the base runs at exit, after FinaliserModel.
  static const BaseCoursBanc* donnees = new BaseCoursBanc();  // the prepared rows, kept for the program
  return *donnees;
}

// --- the lines ---------------------------------------------------------------------

void Xi_Creation(benchmark::State& state) {
  for (auto _ : state) {
    // Each round needs an empty base, so one is built and freed per round with the clock stopped.
    state.PauseTiming();
    auto b = std::make_unique<BaseCoursBanc>();
    state.ResumeTiming();
    b->Remplir();
    state.PauseTiming();
    // Refused courses would make the run look faster than it is, so a wrong count fails the line.
    if (b->base->XiCours()->NombreArticles() != NbCours) state.SkipWithError("rows refused");
    b.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbRessources + NbCours));
}
void Sqlite_Creation(benchmark::State& state) {
  const BaseCoursBanc& donnees = DonneesBanc();
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<BaseSqliteCours>();
    state.ResumeTiming();
    b->Remplir(donnees);
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbRessources + NbCours));
}

enum class RechercheBanc { Matiere, Site, Proprietaire };

int NombreCles(RechercheBanc ARecherche) {
  return ARecherche == RechercheBanc::Matiere ? NbMatieres : ARecherche == RechercheBanc::Site ? NbSites : NbCopies;
}

void Xi_Recherche(benchmark::State& state, RechercheBanc ARecherche) {
  // Filled once before the loop; the rounds only read.
  BaseCoursBanc b;
  b.Remplir();
  TXiCours* tc = b.base->XiCours();
  const int cles = NombreCles(ARecherche);
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbRecherches; ++i) {
      const uint32_t cle = Recherche(i, cles);
      // Adding up the sizes puts every result to use and gives the total checked below.
      total += (ARecherche == RechercheBanc::Matiere ? tc->IdentsParMatiere(cle)
                : ARecherche == RechercheBanc::Site  ? tc->IdentsParSite(cle)
                                                     : tc->IdentsParProprietaire(cle))
                   .size();
    }
    // Expected totals are 500,000 numbers by subject, 5,000,000 by site and 1,000,000 by owner.
    if (total != std::size_t(NbRecherches) * (NbCours / cles)) state.SkipWithError("rows missed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Sqlite_Recherche(benchmark::State& state, RechercheBanc ARecherche) {
  BaseSqliteCours b;
  b.Remplir(DonneesBanc());
  // Each ORDER BY follows the matching index, so SQLite can read the rows in order without a sort;
  // the owner's index also holds protection, which therefore comes before id.
  const char* sql = ARecherche == RechercheBanc::Matiere ? "SELECT id FROM cours WHERE matiere = ? ORDER BY matiere, id"
                    : ARecherche == RechercheBanc::Site
                        ? "SELECT id FROM cours WHERE site = ? ORDER BY site, id"
                        : "SELECT id FROM cours WHERE proprietaire = ? ORDER BY proprietaire, protection, id";
  sqlite3_stmt* s = b.Preparer(sql);
  const int cles = NombreCles(ARecherche);
  for (auto _ : state) {
    std::size_t total = 0;
    for (int i = 0; i < NbRecherches; ++i) {
      // A new array for each find, so its allocation is part of the cost.
      TCardinalDynArray numeros;
      sqlite3_bind_int64(s, 1, Recherche(i, cles));
      while (sqlite3_step(s) == SQLITE_ROW) numeros.push_back(uint32_t(sqlite3_column_int64(s, 0)));
      // A statement has to be reset before it can take the next key.
      sqlite3_reset(s);
      total += numeros.size();
    }
    if (total != std::size_t(NbRecherches) * (NbCours / cles)) state.SkipWithError("rows missed");
  }
  // Before b goes out of scope, since its destructor closes the connection.
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}

BENCHMARK(Xi_Creation)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Creation)->Unit(benchmark::kMillisecond);
// The capture name is added after a slash, giving Xi_Recherche/ParMatiere; without the prefix that
// is the name main lists for the report, so a new pair needs an entry there too.
BENCHMARK_CAPTURE(Xi_Recherche, ParMatiere, RechercheBanc::Matiere)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sqlite_Recherche, ParMatiere, RechercheBanc::Matiere)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Xi_Recherche, ParSite, RechercheBanc::Site)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sqlite_Recherche, ParSite, RechercheBanc::Site)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Xi_Recherche, ParProprietaire, RechercheBanc::Proprietaire)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sqlite_Recherche, ParProprietaire, RechercheBanc::Proprietaire)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The model has to be up before a benchmark builds a base, and is taken down only once all have
  // run and the report is printed.
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / tables", "tables",
                                   {"Creation", "Recherche/ParMatiere", "Recherche/ParSite",
                                    "Recherche/ParProprietaire"});
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
