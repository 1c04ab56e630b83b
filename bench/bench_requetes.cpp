// The query objects the placement calls for every course it evaluates,
// against SQLite in memory answering the same questions with the same
// indexes and prepared statements:
// - 20,000 courses (placed but every seventh, at a place of the week for an
//   hour, over a quarter of the year; every twentieth on a site of its
//   own), 2,000 resources (teachers, classes, groups, teachers, rooms in
//   turn; rooms on four sites; 133 rooms are room groups of two rooms),
//   100,000 course-resource links (five per course: a resource of each
//   kind; 50 per resource), over weeks that overlap the course's;
// - CoursEtDomainesDeRessource: 2,000 calls of ListeCoursEtDomainesDeRessource
//   (every state), the courses of a resource with their weeks;
// - SitesPourContrainte: 20,000 calls of
//   ListeSitesEtDomainesDeCoursPourContrainte over the whole year, weeks
//   outside the potential ones added; the site map and the pairs' array
//   reused from call to call (the line reports the allocations per call);
// - OccupationGroupeDeSalles: 133 calls of RemplirOccupationGroupeDeSalles
//   over 52 weeks and every place, the table reused (allocations per call
//   reported); SQLite fetches the rows, the same loop fills the counters.
// Times are CPU times; the table printed at the end gives the median of the
// runs and the ratio SQLite / queries (above 1: the queries are faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BancSqlite.h"
#include "BancTables.h"
#include "CompteurAllocations.h"
#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesSites.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

// The tables are computed from these sizes by the small functions below, called by both sides, so
// the two bases hold the same rows. The resource count has to stay a multiple of 5, or the
// remainder in RessourceLienReq would no longer give a resource of kind k.
constexpr int NbCoursReq = 20'000;
constexpr int NbRessourcesReq = 2'000;
constexpr int NbLiensParCoursReq = 5;
constexpr int NbSitesReq = 4;
// 133 is the most that fits: the last group is row 4 + 15 * 132 = 1984 and its second room is row
// 1994. Row 1999 also has the remainder 4, but its rooms would be rows 2004 and 2009, past the
// 2,000 resources, and the division in EstGroupeReq leaves it out.
constexpr int NbGroupesSallesReq = 133;  // rooms 4 + 15m, holding rooms 9 + 15m and 14 + 15m
constexpr int NbPlacesReq = 240;         // the test grid: 40 places a day, 6 days

// The kind depends on j % 5 alone, so rows 4, 9, 14 and so on are the rooms. In these functions j
// and c count from 0, while the numbers stored in the tables are j + 1 and c + 1.
TypeGenreRessource GenreReq(int j) {
  static const TypeGenreRessource genres[] = {TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                              TypeGenreRessource::Groupe, TypeGenreRessource::Professeur,
                                              TypeGenreRessource::Salle};
  return genres[j % 5];
}
uint32_t SiteSalleReq(int j) { return uint32_t(1 + j % NbSitesReq); }
bool EstGroupeReq(int j) { return j % 15 == 4 && j / 15 < NbGroupesSallesReq; }
// Only the rank modulo 4 counts: rank 0 gives weeks 1 to 13, rank 3 weeks 40 to 52, and rank 5
// weeks 14 to 26 again.
TypeDomaine QuartReq(int ARang) {
  TypeDomaine d;
  d.AjouterIntervalle(1 + (ARang % 4) * 13, 13 + (ARang % 4) * 13);
  return d;
}
// Course c (0-based).
TypeEtatCours EtatReq(int c) { return c % 7 == 0 ? TypeEtatCours::APoser : TypeEtatCours::Pose; }
// The remainder stays below 236, so a course of four places starts at 235 at the latest and ends
// at 239, the last place of the grid.
int32_t PlaceReq(int c) { return (c * 13) % (NbPlacesReq - 4); }
// Two neighbouring quarters, wrapping at the end of the year: course 1 has weeks 14 to 39, course
// 3 has weeks 40 to 52 and 1 to 13.
TypeDomaine DomaineCoursReq(int c) { return QuartReq(c) + QuartReq(c + 1); }
TypeDomaine PotentielReq(int c) { return QuartReq(c); }
// 0 means no site of its own, which the SQLite side tests before merging. Course 20 gets 1 + 20 %
// 4 = 1.
uint32_t SitePropreReq(int c) { return c % 20 == 0 ? uint32_t(1 + c % NbSitesReq) : 0; }
// Link k of course c: the resource (c * 5 + k * 401) mod 2,000, of kind k.
uint32_t RessourceLienReq(int c, int k) { return uint32_t(1 + (c * 5 + k * 401) % NbRessourcesReq); }
// Against the course's quarters c and c + 1, links 0 and 4 fall in the first, link 1 in the
// second, and links 2 and 3 in neither. So the queries meet both overlapping and empty
// intersections. The room link (k = 4) has the same weeks as the course's potential ones.
TypeDomaine DomaineLienReq(int c, int k) { return QuartReq(c + k); }

// The rows are created in the order of j and c because the links refer to them as j + 1 and c + 1.
// Another creation order would attach links to the wrong rows.
struct BaseRequetesBanc {
  test::TBaseKSTest base;
  BaseRequetesBanc() {
    test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("M"); });
    for (int s = 0; s < NbSitesReq; ++s)
      test::TBaseKSTest::CreerDepuisDefauts(base->XiSite(), [&](TypeSite& x) { x.Nom = QStringLiteral("S%1").arg(s); });
    TXiRessource* tr = base->XiRessource();
    TXiCours* tc = base->XiCours();
    TXiRelationCours* tl = base->XiRelationCours();
    TXiRelationRessources* trr = base->XiRelationRessources();
    tr->InitTrans();
    tc->InitTrans();
    tl->InitTrans();
    for (int j = 0; j < NbRessourcesReq; ++j) {
      TypeRessource r;
      tr->InitialiserArticle(r, GenreReq(j));
      r.Nom = QStringLiteral("R%1").arg(j);
      if (GenreReq(j) == TypeGenreRessource::Salle) {
        r.NumeroSite = SiteSalleReq(j);
        r.NombreSalles = EstGroupeReq(j) ? 2 : 1;
      }
      tr->CreerArticle(r);
    }
    for (int j = 0; j < NbRessourcesReq; ++j)
      if (EstGroupeReq(j))
        for (int k : {5, 10}) {
          // Group row j holds rows j + 5 and j + 10: row 4 (number 5) holds numbers 10 and 15.
          // Their remainders by 15 are 9 and 14, so they are rooms and never groups themselves.
          TypeRelationRessources x;
          trr->InitialiserNouvelArticle(x);
          x.GenreRessource1 = x.GenreRessource2 = TypeGenreRessource::Salle;
          x.NumeroRessource1 = uint32_t(j + 1);
          x.NumeroRessource2 = uint32_t(j + k + 1);
          trr->CreerArticle(x);
        }
    for (int c = 0; c < NbCoursReq; ++c) {
      TypeCours x;
      tc->InitialiserNouvelArticle(x);
      x.ParenteCours = TypeParenteCours::CoursSimple;
      x.Etat = EtatReq(c);
      x.Place = PlaceReq(c);
      x.Duree = 4;
      x.DomaineCours = DomaineCoursReq(c);
      x.DomainePotentiel = PotentielReq(c);
      x.NumeroSite = SitePropreReq(c);
      tc->CreerArticle(x);
    }
    for (int c = 0; c < NbCoursReq; ++c)
      for (int k = 0; k < NbLiensParCoursReq; ++k) {
        TypeRelationCours l;
        tl->InitialiserNouvelArticle(l);
        l.NumeroCours = uint32_t(c + 1);
        l.NumeroRessource = RessourceLienReq(c, k);
        l.DomaineRelation = DomaineLienReq(c, k);
        tl->CreerArticle(l);
      }
    tl->Commit();
    tc->Commit();
    tr->Commit();
    // The index work is done in the constructor, which the benchmark functions reach before their
    // timed loop, so its cost stays out of the figures.
    banc::IntegrerIndex<TXiRelationCours_Base>(*tl);
    benchmark::DoNotOptimize(trr->Index(0)->NbNumeros());
  }
};

// Built at the first call and shared by the lines that follow. After main has reset it, another
// call would build a new base, so nothing may ask for it once the model is finalised.
std::unique_ptr<BaseRequetesBanc>& BaseRequetesPartagee() {
  static std::unique_ptr<BaseRequetesBanc> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseRequetesBanc>();
  return base;
}

// Owns the connection. Copying is deleted because two destructors would close the same handle.
struct BaseSqliteRequetes {
  sqlite3* db = nullptr;
  BaseSqliteRequetes() {
    db = banc::OuvrirSqliteMemoire();
    Exec("CREATE TABLE ressource(id INTEGER PRIMARY KEY, genre INTEGER, site INTEGER, nombre_salles INTEGER)");
    Exec("CREATE TABLE cours(id INTEGER PRIMARY KEY, etat INTEGER, place INTEGER, duree INTEGER, domaine INTEGER,"
         " potentiel INTEGER, site INTEGER)");
    Exec("CREATE TABLE relation(id INTEGER PRIMARY KEY, ressource INTEGER NOT NULL, cours INTEGER NOT NULL,"
         " ordre INTEGER, domaine INTEGER)");
    // Each index serves one direction: from a resource to its links, and from a course to its
    // links. The unique one holds although the order is always 1, because the five links of a
    // course name five different resources.
    Exec("CREATE INDEX ix_relation_ressource ON relation(ressource, cours)");
    Exec("CREATE UNIQUE INDEX ix_relation_cours ON relation(cours, ressource, ordre)");
    Exec("CREATE TABLE relres(id INTEGER PRIMARY KEY, genre1 INTEGER, ressource1 INTEGER, genre2 INTEGER,"
         " ressource2 INTEGER)");
    Exec("CREATE UNIQUE INDEX ix_relres_1 ON relres(genre1, ressource1, genre2, ressource2)");
    Exec("CREATE INDEX ix_relres_2 ON relres(genre2, ressource2, genre1, ressource1)");
    Exec("BEGIN");
    // The function binds from parameter 2 on. The ids have to come out as j + 1, the number the
    // links use.
    Inserer("INSERT INTO ressource(id, genre, site, nombre_salles) VALUES(?, ?, ?, ?)", NbRessourcesReq,
            [](sqlite3_stmt* s, int j) {
              const bool salle = GenreReq(j) == TypeGenreRessource::Salle;
              sqlite3_bind_int(s, 2, int(GenreReq(j)));
              sqlite3_bind_int64(s, 3, salle ? SiteSalleReq(j) : 0);
              sqlite3_bind_int(s, 4, salle ? (EstGroupeReq(j) ? 2 : 1) : 0);
            });
    // The literal 5 here and in the queries must stay equal to int(TypeGenreRessource::Salle), the
    // value written in the genre column. The id is left out, so SQLite assigns it.
    sqlite3_stmt* rr = Preparer("INSERT INTO relres(genre1, ressource1, genre2, ressource2) VALUES(5, ?1, 5, ?2)");
    for (int j = 0; j < NbRessourcesReq; ++j)
      if (EstGroupeReq(j))
        for (int k : {5, 10}) {
          sqlite3_bind_int64(rr, 1, j + 1);
          sqlite3_bind_int64(rr, 2, j + k + 1);
          sqlite3_step(rr);
          // A statement must be reset before its parameters can be bound again.
          sqlite3_reset(rr);
        }
    sqlite3_finalize(rr);
    Inserer("INSERT INTO cours(id, etat, place, duree, domaine, potentiel, site) VALUES(?, ?, ?, 4, ?, ?, ?)",
            NbCoursReq, [](sqlite3_stmt* s, int c) {
              sqlite3_bind_int(s, 2, int(EtatReq(c)));
              sqlite3_bind_int(s, 3, PlaceReq(c));
              // The weeks are stored as the 64-bit value of the domain. The queries can then
              // intersect two of them with the SQL operator &, and DepuisValeur rebuilds the
              // domain from the column.
              sqlite3_bind_int64(s, 4, int64_t(DomaineCoursReq(c).Valeur()));
              sqlite3_bind_int64(s, 5, int64_t(PotentielReq(c).Valeur()));
              sqlite3_bind_int64(s, 6, SitePropreReq(c));
            });
    Inserer("INSERT INTO relation(id, cours, ressource, ordre, domaine) VALUES(?, ?, ?, 1, ?)",
            NbCoursReq * NbLiensParCoursReq, [](sqlite3_stmt* s, int i) {
              // The flat row number is split into course and link: row 7 is course 1, link 2.
              const int c = i / NbLiensParCoursReq, k = i % NbLiensParCoursReq;
              sqlite3_bind_int64(s, 2, c + 1);
              sqlite3_bind_int64(s, 3, RessourceLienReq(c, k));
              sqlite3_bind_int64(s, 4, int64_t(DomaineLienReq(c, k).Valeur()));
            });
    Exec("COMMIT");
    // Run after the rows are in, so that the planner has their statistics when the benchmark
    // statements are prepared.
    Exec("ANALYZE");
  }
  // sqlite3_close refuses to close while a prepared statement is left, so each benchmark function
  // finalises its own before it returns.
  ~BaseSqliteRequetes() { sqlite3_close(db); }
  BaseSqliteRequetes(const BaseSqliteRequetes&) = delete;
  BaseSqliteRequetes& operator=(const BaseSqliteRequetes&) = delete;
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
  template <class F>
  void Inserer(const char* sql, int ANombre, F&& ALier) {
    ks::banc::InsererLignesSqlite(db, sql, ANombre, ALier);
  }
};

std::unique_ptr<BaseSqliteRequetes>& BaseSqliteRequetesPartagee() {
  static std::unique_ptr<BaseSqliteRequetes> base;
  if (!base) base = std::make_unique<BaseSqliteRequetes>();
  return base;
}

// What each line of the queries answered (a checksum), that SQLite must answer too.
uint64_t AttenduCoursEtDomaines = 0, AttenduSites = 0, AttenduOccupation = 0;

// The factor 64 keeps number and week count apart: course 3 with 13 weeks gives 3 * 64 + 13 = 205.
// Being a sum, the result does not depend on the order of the pairs.
uint64_t SommePaires(const TypeCardinalDomaineDynArray& APaires) {
  uint64_t somme = 0;
  for (const TypeCardinalDomaine& p : APaires) somme += p.Numero * 64u + uint64_t(p.Domaine.NombreSemaines());
  return somme;
}
// Each cell has its own weight because the places stay below 256: one course at week index 1,
// place 2 adds 1 * 256 + 2 + 1 = 259. The + 1 makes the very first cell count too.
uint64_t SommeTable(const TypeTableOccupation& ATable) {
  uint64_t somme = 0;
  for (std::size_t w = 0; w < ATable.size(); ++w)
    for (std::size_t p = 0; p < ATable[w].size(); ++p) somme += uint64_t(ATable[w][p]) * (w * 256 + p + 1);
  return somme;
}
// The number of group m, not its row: m = 0 gives 5, and m = 132 gives 1985.
uint32_t GroupeReq(int m) { return uint32_t(4 + 15 * m + 1); }

// --- the lines ---------------------------------------------------------------------

void Xi_CoursEtDomainesDeRessource(benchmark::State& state) {
  TRequetesCours& r = *BaseRequetesPartagee()->base->Requetes().Cours;
  uint64_t somme = 0;
  for (auto _ : state) {
    // Restarted at each pass, so the final value is that of one pass whatever the number of
    // iterations, and can be compared with the other side's.
    somme = 0;
    for (int j = 0; j < NbRessourcesReq; ++j)
      somme += SommePaires(r.ListeCoursEtDomainesDeRessource(uint32_t(j + 1), cTousLesEtatsCours));
    benchmark::DoNotOptimize(somme);
  }
  AttenduCoursEtDomaines = somme;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRessourcesReq);
}
void Sqlite_CoursEtDomainesDeRessource(benchmark::State& state) {
  BaseSqliteRequetes& b = *BaseSqliteRequetesPartagee();
  sqlite3_stmt* s = b.Preparer(
      "SELECT r.cours, r.domaine, c.etat, c.domaine FROM relation r JOIN cours c ON c.id = r.cours"
      " WHERE r.ressource = ?1 ORDER BY r.ressource, r.cours, r.id");
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int j = 0; j < NbRessourcesReq; ++j) {
      TypeCardinalDomaineDynArray paires;
      sqlite3_bind_int64(s, 1, j + 1);
      while (sqlite3_step(s) == SQLITE_ROW) {
        // For states 1 to 3 the link's weeks are cut down to the course's; for the others they
        // count as they are. With course weeks 14 to 39, a link over weeks 27 to 39 stays whole
        // and one over weeks 40 to 52 becomes empty.
        const TypeDomaine lien = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(s, 1)));
        const int etat = sqlite3_column_int(s, 2);
        const TypeDomaine semaines =
            etat >= 1 && etat <= 3 ? lien * TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(s, 3))) : lien;
        // A pair without weeks must be dropped: it would still add its number times 64 to the
        // checksum.
        if (semaines.EstVide()) continue;
        TypeCardinalDomaine paire;
        paire.Init(uint32_t(sqlite3_column_int64(s, 0)), semaines);
        paires.push_back(paire);
      }
      sqlite3_reset(s);
      somme += SommePaires(paires);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  // An expected value of 0 means that the matching Xi line has not run, for example under a
  // filter; the comparison is then left out.
  if (AttenduCoursEtDomaines && somme != AttenduCoursEtDomaines) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRessourcesReq);
}

void Xi_SitesPourContrainte(benchmark::State& state) {
  TRequetesSites& r = *BaseRequetesPartagee()->base->Requetes().Sites;
  // Declared outside the loops so that its capacity carries over from one course to the next.
  TypeCardinalDomaineDynArray paires;
  uint64_t somme = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    somme = 0;
    const int64_t avant = bench::NombreAllocations();
    for (int c = 0; c < NbCoursReq; ++c) {
      r.ListeSitesEtDomainesDeCoursPourContrainte(uint32_t(c + 1), cDomaineComplet, true, paires);
      somme += SommePaires(paires);
    }
    // Overwritten at each pass, so the counter reports the last one, after earlier passes, if
    // there were any, have grown the reused buffers.
    allocations = bench::NombreAllocations() - avant;
    benchmark::DoNotOptimize(somme);
  }
  AttenduSites = somme;
  state.counters["allocations/appel"] = double(allocations) / NbCoursReq;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbCoursReq);
}
void Sqlite_SitesPourContrainte(benchmark::State& state) {
  BaseSqliteRequetes& b = *BaseSqliteRequetesPartagee();
  sqlite3_stmt* sc = b.Preparer("SELECT site, potentiel FROM cours WHERE id = ?1");
  sqlite3_stmt* ss = b.Preparer(
      "SELECT s.site, r.domaine FROM relation r JOIN ressource s ON s.id = r.ressource"
      " WHERE r.cours = ?1 AND s.genre = 5 AND s.site <> 0");
  TypeCardinalDomaineDynArray paires;
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int c = 0; c < NbCoursReq; ++c) {
      paires.clear();
      sqlite3_bind_int64(sc, 1, c + 1);
      if (sqlite3_step(sc) != SQLITE_ROW) {
        sqlite3_reset(sc);
        continue;
      }
      const uint32_t site = uint32_t(sqlite3_column_int64(sc, 0));
      // The weeks outside the potential ones. For course 1, whose potential weeks are 14 to 26,
      // this is everything but those weeks.
      const TypeDomaine base = cDomaineComplet - TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(sc, 1)));
      sqlite3_reset(sc);
      // Keeps the pairs sorted by site with one pair per site, as lower_bound needs. A site met
      // again gets the union of the weeks. Course 20 shows it: its own site is 1 and its room, row
      // 1704, is on site 1 + 1704 % 4 = 1, so one pair remains.
      auto fusionner = [&](uint32_t ASite, const TypeDomaine& ASemaines) {
        auto p = std::lower_bound(paires.begin(), paires.end(), ASite,
                                  [](const TypeCardinalDomaine& x, uint32_t v) { return x.Numero < v; });
        if (p != paires.end() && p->Numero == ASite) {
          p->Domaine.AjouterDomaine(ASemaines);
        } else {
          TypeCardinalDomaine x;
          x.Init(ASite, ASemaines);
          paires.insert(p, x);
        }
      };
      // The course's own site counts for the whole period asked for, whatever the weeks of its
      // links.
      if (site) fusionner(site, cDomaineComplet);
      sqlite3_bind_int64(ss, 1, c + 1);
      while (sqlite3_step(ss) == SQLITE_ROW) {
        TypeDomaine semaines = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(ss, 1))) * cDomaineComplet;
        // The weeks outside the potential ones are added only to a link that meets the period. For
        // course 1 the room's weeks 14 to 26 and the rest of the year together make the complete
        // domain. An empty link is merged without them.
        if (!semaines.EstVide()) semaines.AjouterDomaine(base);
        fusionner(uint32_t(sqlite3_column_int64(ss, 0)), semaines);
      }
      sqlite3_reset(ss);
      somme += SommePaires(paires);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(sc);
  sqlite3_finalize(ss);
  if (AttenduSites && somme != AttenduSites) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbCoursReq);
}

void Xi_OccupationGroupeDeSalles(benchmark::State& state) {
  TRequetesRessourcesCours& r = *BaseRequetesPartagee()->base->Requetes().RessourcesCours;
  TypeTableOccupation table;
  uint64_t somme = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    somme = 0;
    const int64_t avant = bench::NombreAllocations();
    for (int m = 0; m < NbGroupesSallesReq; ++m) {
      // Places 0 to 239 are the whole grid, the same bounds as the SQLite loop. A false return
      // means the number is not that of a room group and ends the line in error.
      if (!r.RemplirOccupationGroupeDeSalles(GroupeReq(m), cDomaineComplet, 0, NbPlacesReq - 1, {}, table))
        state.SkipWithError("no room group");
      somme += SommeTable(table);
    }
    allocations = bench::NombreAllocations() - avant;
    benchmark::DoNotOptimize(somme);
  }
  AttenduOccupation = somme;
  state.counters["allocations/appel"] = double(allocations) / NbGroupesSallesReq;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbGroupesSallesReq);
}
void Sqlite_OccupationGroupeDeSalles(benchmark::State& state) {
  BaseSqliteRequetes& b = *BaseSqliteRequetesPartagee();
  sqlite3_stmt* sg = b.Preparer("SELECT nombre_salles FROM ressource WHERE id = ?1 AND genre = 5");
  // The group itself is excluded because its own courses are counted by a separate call of
  // occuper; otherwise they would count twice.
  sqlite3_stmt* ss = b.Preparer(
      "SELECT ressource2 FROM relres WHERE genre1 = 5 AND ressource1 = ?1 AND genre2 = 5 AND ressource2 <> ?1");
  sqlite3_stmt* sc = b.Preparer(
      "SELECT c.place, c.duree, r.domaine & c.domaine FROM relation r JOIN cours c ON c.id = r.cours"
      " WHERE r.ressource = ?1 AND c.etat IN (1, 2, 3)");
  TypeTableOccupation table;
  std::vector<uint32_t> salles;
  uint64_t somme = 0;
  // Adds one to each week and place taken by the courses of one room. The table must already have
  // its 240 places per week. Weeks count from 1 and the table from 0, hence w - 1: a row at place
  // 13, lasting 4, over weeks 14 to 26 raises 13 * 4 = 52 cells, at indices 13 to 25 and places 13
  // to 16.
  auto occuper = [&](uint32_t ASalle) {
    sqlite3_bind_int64(sc, 1, ASalle);
    while (sqlite3_step(sc) == SQLITE_ROW) {
      const int32_t place = sqlite3_column_int(sc, 0), duree = sqlite3_column_int(sc, 1);
      const TypeDomaine semaines = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(sc, 2)));
      for (int32_t w = 1; w <= 52; ++w)
        if (semaines.Contient(w))
          for (int32_t p = place; p < place + duree && p < NbPlacesReq; ++p) ++table[std::size_t(w - 1)][std::size_t(p)];
    }
    sqlite3_reset(sc);
  };
  for (auto _ : state) {
    somme = 0;
    for (int m = 0; m < NbGroupesSallesReq; ++m) {
      for (std::vector<int32_t>& t : table) t.clear();
      sqlite3_bind_int64(sg, 1, GroupeReq(m));
      // The column is read before the reset, after which the row is no longer available.
      const bool groupe = sqlite3_step(sg) == SQLITE_ROW && sqlite3_column_int(sg, 0) > 1;
      sqlite3_reset(sg);
      if (!groupe) state.SkipWithError("no room group");
      // Back to zero for each group, or the counts of the previous one would add up. The vectors
      // keep their capacity, so the table is reused as on the other side.
      for (std::vector<int32_t>& t : table) t.assign(NbPlacesReq, 0);
      // A group's occupation is the sum of the courses placed on the group itself and those of
      // each room it holds, so a cell can exceed 1.
      occuper(GroupeReq(m));
      salles.clear();
      sqlite3_bind_int64(ss, 1, GroupeReq(m));
      while (sqlite3_step(ss) == SQLITE_ROW) salles.push_back(uint32_t(sqlite3_column_int64(ss, 0)));
      sqlite3_reset(ss);
      for (uint32_t salle : salles) occuper(salle);
      somme += SommeTable(table);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(sg);
  sqlite3_finalize(ss);
  sqlite3_finalize(sc);
  if (AttenduOccupation && somme != AttenduOccupation) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbGroupesSallesReq);
}

// Each Xi line is registered before its SQLite line because it leaves the checksum the latter
// compares with.
BENCHMARK(Xi_CoursEtDomainesDeRessource)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_CoursEtDomainesDeRessource)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_SitesPourContrainte)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_SitesPourContrainte)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_OccupationGroupeDeSalles)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_OccupationGroupeDeSalles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Must come before the benchmarks run, since the first Xi line builds the base on the model.
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  // The names are those of the functions without their Xi_ and Sqlite_ prefixes; a renamed pair
  // has to be renamed here too.
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / queries", "queries",
                                   {"CoursEtDomainesDeRessource", "SitesPourContrainte", "OccupationGroupeDeSalles"});
  // The base goes before the model it was built on is finalised; left to the static's destructor,
  // it would be freed after main returns.
  BaseRequetesPartagee().reset();
  BaseSqliteRequetesPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
