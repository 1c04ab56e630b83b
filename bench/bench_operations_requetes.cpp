// The query operations on classes and groups, orals and the merging of
// courses, against SQLite in memory answering the same questions with the
// same indexes and prepared statements:
// - 2,000 resources (classes, TD groups, option groups, groups in turn, 500
//   of each); 20,000 resource relations: each class to 10 TDs and 10
//   options, each group to 7 classes, 7 TDs and 6 options;
// - 20,000 simple courses over a quarter and a half of the year, each linked
//   to one class, with one or two protection rows (a user's, a group's) and
//   one or two availability rows (a wish, an unavailability); 20,000
//   students, 40 in each class;
// - 500 orals, each on a course of its own linked to five classes (200
//   students): 180 of them in the oral plus 10 of another class, 3 or 4
//   minutes each in a 600-minute course (with 4 minutes the last ones end
//   after the course);
// - OptionsDeClasse: 20,000 calls of ListeOptionsDeClasse (every resource
//   ten times: a class answers its 10 options, another kind nothing);
// - ComposanteDeGroupe: 100,000 calls of EstComposanteDeGroupe (a class, TD
//   or option against a group; one in five is a component);
// - ElevesOral: 500 calls of ElevesOralAvecEtat (the course's students over
//   the oral's weeks, the oral's rows by rank, the states);
// - FusionCours: 2,000 calls of TesterFusionCours on sets of 2 to 50
//   consecutive courses (52,000 courses compared); SQLite reads the same
//   fields and protection rows and compares them (the queries also compare
//   the place marks and look for orals, which SQLite is not asked).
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
#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

// The size of one kind. RelationsOps spreads its targets by steps of which the largest offset is 9
// * 43 = 387; as long as that stays under this count, the targets of one container cannot wrap
// onto each other, and the unique index ix_relres_1 accepts the rows.
constexpr int NbParGenreOps = 500;  // classes, TDs, options, groups
constexpr int NbRessourcesOps = 4 * NbParGenreOps;
constexpr int NbCoursOps = 20'000;
constexpr int NbElevesParClasseOps = 40;
// One course in 40 carries an oral, so 500 orals need 40 * 500 = 20,000 courses, exactly
// NbCoursOps. With fewer courses the last orals would name courses that do not exist.
constexpr int NbOrauxOps = 500;
constexpr int NbClassesParOralOps = 5;
// User copies 1 to 3 serve as owners and 1 or 2 as protected users, so this must stay at 3 or
// more.
constexpr int NbCopiesOps = 10;
constexpr int NbEnsemblesFusionOps = 2'000;
constexpr int NbAppelsComposanteOps = 100'000;
constexpr int NbToursOptionsOps = 10;

// Resource j (0-based) is of kind j % 4; the i-th of a kind is 4 i + k + 1.
uint32_t ClasseOps(int i) { return uint32_t(4 * (i % NbParGenreOps) + 1); }
// The index wraps at 500, so any non-negative value is accepted: TDOps(507) is TDOps(7), resource
// 4 * 7 + 2 = 30.
uint32_t TDOps(int i) { return uint32_t(4 * (i % NbParGenreOps) + 2); }
uint32_t OptionOps(int i) { return uint32_t(4 * (i % NbParGenreOps) + 3); }
uint32_t GroupeOps(int i) { return uint32_t(4 * (i % NbParGenreOps) + 4); }
// Takes the 0-based index, whereas the rows hold numbers starting at 1; a caller that has a
// resource number must subtract 1 first.
TypeGenreRessource GenreOps(int j) {
  static const TypeGenreRessource genres[] = {TypeGenreRessource::Classe, TypeGenreRessource::TD,
                                              TypeGenreRessource::Option, TypeGenreRessource::Groupe};
  return genres[j % 4];
}

// The relation rows (container, component), in creation order.
struct RelationOps {
  uint32_t Premiere, Seconde;
};
// Both databases are filled from this one list, which keeps their relations identical: 500 * 20
// rows for the classes, then 500 * 20 for the groups.
std::vector<RelationOps> RelationsOps() {
  std::vector<RelationOps> r;
  for (int i = 0; i < NbParGenreOps; ++i) {
    // For class index 1 and k = 2 the row is (5, 326): ClasseOps(1) is 4 + 1, and TDOps(7 + 74 =
    // 81) is 324 + 2.
    for (int k = 0; k < 10; ++k) r.push_back({ClasseOps(i), TDOps(i * 7 + k * 37)});
    for (int k = 0; k < 10; ++k) r.push_back({ClasseOps(i), OptionOps(i * 11 + k * 43)});
  }
  for (int i = 0; i < NbParGenreOps; ++i) {
    // AppelComposanteOps repeats this formula to ask for a pair that exists; change both together.
    for (int k = 0; k < 7; ++k) r.push_back({GroupeOps(i), ClasseOps(i * 3 + k * 41)});
    for (int k = 0; k < 7; ++k) r.push_back({GroupeOps(i), TDOps(i * 13 + k * 47)});
    for (int k = 0; k < 6; ++k) r.push_back({GroupeOps(i), OptionOps(i * 17 + k * 53)});
  }
  return r;
}

// Rank 0 gives weeks 1 to 13, rank 1 weeks 14 to 26, and rank 3 weeks 40 to 52; rank 4 starts
// again at the first quarter.
TypeDomaine QuartOps(int ARang) {
  TypeDomaine d;
  d.AjouterIntervalle(1 + (ARang % 4) * 13, 13 + (ARang % 4) * 13);
  return d;
}
// Course c (0-based, number c + 1). The oral courses are 40 o + 1.
bool EstCoursOralOps(int c) { return c % 40 == 0 && c / 40 < NbOrauxOps; }
// An ordinary course joins two quarters that may coincide: c = 4 takes quarters 0 and 1 (4 / 3 =
// 1), a half year, while c = 5 takes quarter 1 twice and keeps 13 weeks.
TypeDomaine DomaineCoursOps(int c) { return EstCoursOralOps(c) ? QuartOps(c / 40) : QuartOps(c) + QuartOps(c / 3); }
// The periods 11, 13 and 17 of mobility, regrouping and protection are distinct primes, so the
// three do not change in step: their combination repeats only after 2,431 courses.
bool MobileOps(int c) { return c % 11 == 0; }
uint32_t RegroupementOps(int c) { return c % 13 == 0 ? 1 : 0; }
// Seven neighbouring courses share an owner, so a short merge set can agree on it while one of
// more than seven cannot.
uint32_t ProprietaireOps(int c) { return uint32_t(1 + (c / 7) % 3); }
TypeProtectionAcces ProtectionOps(int c) { return c % 17 == 0 ? TypeProtectionAcces::AccesProtege : TypeProtectionAcces::AccesLibre; }
// The protection rows of course c: a user copy, and a group copy for one in two.
uint32_t CopieProtectionOps(int c) { return uint32_t(1 + (c / 5) % 2); }
// Neighbours differ in parity, so any set of two or more consecutive courses mixes one and two
// protection rows, and its lists of rows differ.
bool AvecGroupeProtectionOps(int c) { return c % 2 == 0; }
// The classes linked to course c: one, or five for an oral course.
uint32_t ClasseDeCoursOps(int c, int k) { return ClasseOps(EstCoursOralOps(c) ? (c / 40) * 5 + k : c); }
int NbClassesDeCoursOps(int c) { return EstCoursOralOps(c) ? NbClassesParOralOps : 1; }
// Student e (0-based) is in class e / 40.
uint32_t EleveOps(int AClasse, int ARang) { return uint32_t(AClasse * NbElevesParClasseOps + ARang + 1); }
// The students of oral o in order of passage.
std::vector<uint32_t> PassagesOps(int o) {
  std::vector<uint32_t> eleves;
  // In each of the five classes the 4 students whose rank ends in the digit o % 10 are left out,
  // which gives 5 * 36 = 180 students of the course and leaves 20 missing from the oral.
  for (int k = 0; k < NbClassesParOralOps; ++k)
    for (int r = 0; r < NbElevesParClasseOps; ++r)
      if (r % 10 != o % 10) eleves.push_back(EleveOps(((o * 5 + k) % NbParGenreOps), r));
  // The course is linked to class indexes 5 o to 5 o + 4, so index 5 o + 7 is outside it, even
  // after the wrap at 500. These ten come last, at ranks 180 to 189.
  for (int r = 0; r < 10; ++r) eleves.push_back(EleveOps((o * 5 + 7) % NbParGenreOps, r));  // not in the course
  return eleves;
}
// Of the 190 passages, 3 minutes each make 570 and fit in 600 minutes; 4 minutes each make 760 and
// do not.
int32_t DureePassageOps(int o) { return 3 + o % 2; }

struct BaseOperationsBanc {
  test::TBaseKSTest base;
  // Fills the tables from the same formulas as the SQLite constructor. Row numbers are mostly
  // computed rather than looked up, so creation order matters: the row of index n is expected to
  // be number n + 1.
  BaseOperationsBanc() {
    test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("M"); });
    for (int k = 0; k < NbCopiesOps; ++k) {
      test::TBaseKSTest::CreerDepuisDefauts(base->XiCopieUtilisateur(),
                                            [&](TypeCopieUtilisateur& u) { u.Nom = QStringLiteral("U%1").arg(k); });
      test::TBaseKSTest::CreerDepuisDefauts(base->XiCopieGroupeUtilisateur(),
                                            [&](TypeCopieGroupeUtilisateur& g) { g.Nom = QStringLiteral("G%1").arg(k); });
    }
    // The single regrouping, number 1, that RegroupementOps refers to; 0 there stands for a course
    // without one.
    test::TBaseKSTest::CreerDepuisDefauts(base->XiRegroupementCours(), [](TypeRegroupementCours& g) { g.Nom = "G"; });
    TXiRessource* tr = base->XiRessource();
    TXiRelationRessources* trr = base->XiRelationRessources();
    TXiCours* tc = base->XiCours();
    TXiRelationCours* tl = base->XiRelationCours();
    TXiProtectionCours* tp = base->XiProtectionCours();
    TXiDisponibiliteCours* td = base->XiDisponibiliteCours();
    TXiEleve* te = base->XiEleve();
    TXiRelationRessourceEleve* tre = base->XiRelationRessourceEleve();
    TXiOral* to = base->XiOral();
    TXiRelationOralEleve* toe = base->XiRelationOralEleve();
    // A transaction is opened on each table before any row is created, and the commits below run
    // in exactly the reverse order. A table added here belongs in both lists.
    for (TCustomXi* t : std::initializer_list<TCustomXi*>{tr, trr, tc, tl, tp, td, te, tre, to, toe}) t->InitTrans();
    for (int j = 0; j < NbRessourcesOps; ++j) {
      TypeRessource r;
      tr->InitialiserArticle(r, GenreOps(j));
      r.Nom = QStringLiteral("R%1").arg(j);
      tr->CreerArticle(r);
    }
    for (const RelationOps& x : RelationsOps()) {
      TypeRelationRessources rr;
      trr->InitialiserNouvelArticle(rr);
      // The kind is read back from the resource table, whose rows are created but not yet
      // committed, so this loop has to follow the one that creates the resources.
      rr.GenreRessource1 = tr->Genre(x.Premiere);
      rr.NumeroRessource1 = x.Premiere;
      rr.GenreRessource2 = tr->Genre(x.Seconde);
      rr.NumeroRessource2 = x.Seconde;
      trr->CreerArticle(rr);
    }
    for (int c = 0; c < NbCoursOps; ++c) {
      TypeCours x;
      tc->InitialiserNouvelArticle(x);
      x.ParenteCours = TypeParenteCours::CoursSimple;
      x.Etat = TypeEtatCours::Pose;
      x.Place = (c % 6) * 40;
      // An oral course lasts 40 places, the 600 minutes that its passages are measured against.
      x.Duree = EstCoursOralOps(c) ? 40 : 4;
      x.DomaineCours = DomaineCoursOps(c);
      // The potential weeks equal the actual ones, so a merge of mobile courses runs short of
      // weeks through the sum of what they ask, not through a narrower potential.
      x.DomainePotentiel = DomaineCoursOps(c);
      x.CoursMobile = MobileOps(c);
      x.NombreSemaines = MobileOps(c) ? 13 : 0;
      x.NumeroRegroupement = RegroupementOps(c);
      x.Proprietaire = ProprietaireOps(c);
      x.Protection = ProtectionOps(c);
      tc->CreerArticle(x);
    }
    for (int c = 0; c < NbCoursOps; ++c) {
      for (int k = 0; k < NbClassesDeCoursOps(c); ++k) {
        TypeRelationCours l;
        tl->InitialiserNouvelArticle(l);
        l.NumeroCours = uint32_t(c + 1);
        l.NumeroRessource = ClasseDeCoursOps(c, k);
        l.NumeroOrdre = 1;
        // The link covers the same weeks as its course, so every linked class counts when the
        // students of an oral are gathered over those weeks.
        l.DomaineRelation = DomaineCoursOps(c);
        tl->CreerArticle(l);
      }
      TypeProtectionCours p;
      tp->InitialiserNouvelArticle(p);
      p.NumeroCours = uint32_t(c + 1);
      p.Administre = {TypeGenreAdministre::User, CopieProtectionOps(c)};
      tp->CreerArticle(p);
      if (AvecGroupeProtectionOps(c)) {
        // The same row value serves for the second creation; just the protected party changes, to
        // group 1.
        p.Administre = {TypeGenreAdministre::Grp, 1};
        tp->CreerArticle(p);
      }
      // The SQLite side has no table for these availability rows, so nothing that depends on them
      // can enter its checksum.
      TypeDisponibiliteCours d;
      td->InitialiserNouvelArticle(d);
      d.NumeroCours = uint32_t(c + 1);
      d.Genre = TypeGenreDisponibilite::GRVoeu;
      d.PlaceDebut = 0;
      d.PlaceFin = 3;
      d.DomaineDisponibilite = cDomaineComplet;
      td->CreerArticle(d);
      if (c % 3 == 0) {
        d.Genre = TypeGenreDisponibilite::GRDisponibilite;
        d.PlaceDebut = d.PlaceFin = 39;
        td->CreerArticle(d);
      }
    }
    for (int i = 0; i < NbParGenreOps; ++i)
      for (int r = 0; r < NbElevesParClasseOps; ++r) {
        TypeEleve e;
        te->InitialiserNouvelArticle(e);
        e.Nom = QStringLiteral("E%1").arg(EleveOps(i, r));
        // The link uses the number the table returned, but PassagesOps computes it as 40 * class +
        // rank + 1. Creating the students class by class, then rank by rank, makes the two agree.
        const uint32_t eleve = te->CreerArticle(e);
        TypeRelationRessourceEleve m;
        tre->InitialiserNouvelArticle(m);
        m.GenreRessource = TypeGenreRessource::Classe;
        m.NumeroRessource = ClasseOps(i);
        m.NumeroEleve = eleve;
        tre->CreerArticle(m);
      }
    for (int o = 0; o < NbOrauxOps; ++o) {
      TypeOral x;
      to->InitialiserNouvelArticle(x);
      x.NumeroCours = uint32_t(40 * o + 1);
      x.DureeOralParEleve = DureePassageOps(o);
      const uint32_t oral = to->CreerArticle(x);
      int32_t rang = 0;
      for (uint32_t eleve : PassagesOps(o)) {
        TypeRelationOralEleve p;
        toe->InitialiserNouvelArticle(p);
        p.NumeroOral = oral;
        p.NumeroEleve = eleve;
        // Ranks start at 0, so rank times duration is the minute at which the passage begins.
        p.NumeroOrdreOral = rang++;
        toe->CreerArticle(p);
      }
    }
    for (TCustomXi* t : std::initializer_list<TCustomXi*>{toe, to, tre, te, td, tp, tl, tc, trr, tr}) t->Commit();
    banc::IntegrerIndex<TXiRelationRessources_Base>(*trr);
    banc::IntegrerIndex<TXiRelationCours_Base>(*tl);
    banc::IntegrerIndex<TXiProtectionCours_Base>(*tp);
    banc::IntegrerIndex<TXiDisponibiliteCours_Base>(*td);
    banc::IntegrerIndex<TXiRelationRessourceEleve_Base>(*tre);
    banc::IntegrerIndex<TXiOral_Base>(*to);
    banc::IntegrerIndex<TXiRelationOralEleve_Base>(*toe);
  }
};

// The base is built at the first call, which the benchmark functions make ahead of their timed
// loop. Returning the pointer itself lets main release it; a call after that would build a new
// base, so none may follow the finalisation of the model.
std::unique_ptr<BaseOperationsBanc>& BaseOperationsPartagee() {
  static std::unique_ptr<BaseOperationsBanc> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseOperationsBanc>();
  return base;
}

// Owns the connection and the SQLite copy of the data. Copying is deleted because two owners would
// close the same handle twice.
struct BaseSqliteOperations {
  sqlite3* db = nullptr;
  BaseSqliteOperations() {
    db = banc::OuvrirSqliteMemoire();
    Exec("CREATE TABLE ressource(id INTEGER PRIMARY KEY, genre INTEGER)");
    Exec("CREATE TABLE relres(id INTEGER PRIMARY KEY, genre1 INTEGER, ressource1 INTEGER, genre2 INTEGER,"
         " ressource2 INTEGER)");
    // This index answers both relation lines: with the container and the component's kind fixed,
    // its entries come out ordered by ressource2, and with all four columns fixed there is at most
    // one.
    Exec("CREATE UNIQUE INDEX ix_relres_1 ON relres(genre1, ressource1, genre2, ressource2)");
    Exec("CREATE INDEX ix_relres_2 ON relres(genre2, ressource2, genre1, ressource1)");
    Exec("CREATE TABLE cours(id INTEGER PRIMARY KEY, mobile INTEGER, fractionnement INTEGER, regroupement INTEGER,"
         " proprietaire INTEGER, protection INTEGER, exportation INTEGER, domaine INTEGER, potentiel INTEGER,"
         " semaines INTEGER, persistance INTEGER, duree INTEGER)");
    Exec("CREATE TABLE protection(id INTEGER PRIMARY KEY, cours INTEGER, genre INTEGER, numero INTEGER)");
    Exec("CREATE UNIQUE INDEX ix_protection ON protection(cours, genre, numero)");
    Exec("CREATE TABLE relation(id INTEGER PRIMARY KEY, cours INTEGER, ressource INTEGER, domaine INTEGER)");
    Exec("CREATE INDEX ix_relation_cours ON relation(cours, ressource)");
    Exec("CREATE TABLE releleve(id INTEGER PRIMARY KEY, ressource INTEGER, eleve INTEGER)");
    Exec("CREATE INDEX ix_releleve ON releleve(ressource, eleve)");
    Exec("CREATE TABLE oral(id INTEGER PRIMARY KEY, cours INTEGER, duree INTEGER)");
    Exec("CREATE TABLE oraleleve(id INTEGER PRIMARY KEY, oral INTEGER, eleve INTEGER, rang INTEGER)");
    // Rows of one oral are read from this index already in rank order, so the query needs no sort.
    Exec("CREATE UNIQUE INDEX ix_oraleleve_rang ON oraleleve(oral, rang)");
    // One transaction holds all the inserts; otherwise SQLite would wrap each statement in a
    // transaction of its own.
    Exec("BEGIN");
    // The callback binds from parameter 2 on and leaves the id to the helper. The other tables
    // count on id = index + 1 here, as in the base of the queries.
    banc::InsererLignesSqlite(db, "INSERT INTO ressource(id, genre) VALUES(?, ?)", NbRessourcesOps,
                              [](sqlite3_stmt* s, int j) { sqlite3_bind_int(s, 2, int(GenreOps(j))); });
    const std::vector<RelationOps> relations = RelationsOps();
    banc::InsererLignesSqlite(db, "INSERT INTO relres(id, genre1, ressource1, genre2, ressource2) VALUES(?, ?, ?, ?, ?)",
                              int(relations.size()), [&](sqlite3_stmt* s, int i) {
                                // Relation rows hold numbers, GenreOps wants an index, hence the -
                                // 1: number 326 is index 325, and 325 % 4 = 1 is a TD.
                                sqlite3_bind_int(s, 2, int(GenreOps(int(relations[std::size_t(i)].Premiere - 1))));
                                sqlite3_bind_int64(s, 3, relations[std::size_t(i)].Premiere);
                                sqlite3_bind_int(s, 4, int(GenreOps(int(relations[std::size_t(i)].Seconde - 1))));
                                sqlite3_bind_int64(s, 5, relations[std::size_t(i)].Seconde);
                              });
    // Splitting, export and persistence are written as 0 for all courses. The checksums agree only
    // while these compare like the values InitialiserNouvelArticle leaves in the other base.
    banc::InsererLignesSqlite(
        db,
        "INSERT INTO cours(id, mobile, fractionnement, regroupement, proprietaire, protection, exportation, domaine,"
        " potentiel, semaines, persistance, duree) VALUES(?, ?, 0, ?, ?, ?, 0, ?, ?, ?, 0, ?)",
        NbCoursOps, [](sqlite3_stmt* s, int c) {
          sqlite3_bind_int(s, 2, MobileOps(c));
          sqlite3_bind_int64(s, 3, RegroupementOps(c));
          sqlite3_bind_int64(s, 4, ProprietaireOps(c));
          sqlite3_bind_int(s, 5, int(ProtectionOps(c)));
          // The week set is stored as its 64-bit value in a signed column; the cast back to
          // uint64_t when the merge reads it restores the same bits.
          sqlite3_bind_int64(s, 6, int64_t(DomaineCoursOps(c).Valeur()));
          sqlite3_bind_int64(s, 7, int64_t(DomaineCoursOps(c).Valeur()));
          sqlite3_bind_int(s, 8, MobileOps(c) ? 13 : 0);
          sqlite3_bind_int(s, 9, EstCoursOralOps(c) ? 40 : 4);
        });
    // No id is given for these rows, so SQLite assigns the primary key itself; nothing refers to
    // it.
    sqlite3_stmt* sp = Preparer("INSERT INTO protection(cours, genre, numero) VALUES(?, ?, ?)");
    sqlite3_stmt* sl = Preparer("INSERT INTO relation(cours, ressource, domaine) VALUES(?, ?, ?)");
    // Runs one insert. All three parameters are bound again at each call, so the values that a
    // reset keeps from the previous row do not matter.
    const auto proteger = [&](int c, TypeGenreAdministre AGenre, uint32_t ANumero) {
      sqlite3_bind_int64(sp, 1, c + 1);
      sqlite3_bind_int(sp, 2, int(AGenre));
      sqlite3_bind_int64(sp, 3, ANumero);
      sqlite3_step(sp);
      sqlite3_reset(sp);
    };
    for (int c = 0; c < NbCoursOps; ++c) {
      proteger(c, TypeGenreAdministre::User, CopieProtectionOps(c));
      if (AvecGroupeProtectionOps(c)) proteger(c, TypeGenreAdministre::Grp, 1);
      for (int k = 0; k < NbClassesDeCoursOps(c); ++k) {
        sqlite3_bind_int64(sl, 1, c + 1);
        sqlite3_bind_int64(sl, 2, ClasseDeCoursOps(c, k));
        sqlite3_bind_int64(sl, 3, int64_t(DomaineCoursOps(c).Valeur()));
        sqlite3_step(sl);
        sqlite3_reset(sl);
      }
    }
    // Statements must be finalised before the connection is closed, since sqlite3_close refuses
    // while one is still open.
    sqlite3_finalize(sp);
    sqlite3_finalize(sl);
    banc::InsererLignesSqlite(db, "INSERT INTO releleve(id, ressource, eleve) VALUES(?, ?, ?)",
                              NbParGenreOps * NbElevesParClasseOps, [](sqlite3_stmt* s, int e) {
                                sqlite3_bind_int64(s, 2, ClasseOps(e / NbElevesParClasseOps));
                                sqlite3_bind_int64(s, 3, e + 1);
                              });
    banc::InsererLignesSqlite(db, "INSERT INTO oral(id, cours, duree) VALUES(?, ?, ?)", NbOrauxOps,
                              [](sqlite3_stmt* s, int o) {
                                sqlite3_bind_int64(s, 2, 40 * o + 1);
                                sqlite3_bind_int(s, 3, DureePassageOps(o));
                              });
    sqlite3_stmt* so = Preparer("INSERT INTO oraleleve(oral, eleve, rang) VALUES(?, ?, ?)");
    for (int o = 0; o < NbOrauxOps; ++o) {
      int rang = 0;
      for (uint32_t eleve : PassagesOps(o)) {
        sqlite3_bind_int64(so, 1, o + 1);
        sqlite3_bind_int64(so, 2, eleve);
        sqlite3_bind_int(so, 3, rang++);
        sqlite3_step(so);
        sqlite3_reset(so);
      }
    }
    sqlite3_finalize(so);
    Exec("COMMIT");
    // Gathers index statistics for the query planner once the data is complete, and before the
    // benchmark lines prepare their queries.
    Exec("ANALYZE");
  }
  ~BaseSqliteOperations() { sqlite3_close(db); }
  BaseSqliteOperations(const BaseSqliteOperations&) = delete;
  BaseSqliteOperations& operator=(const BaseSqliteOperations&) = delete;
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
};

// Same scheme as BaseOperationsPartagee: built at the first call, outside the timed loops, and
// released by main.
std::unique_ptr<BaseSqliteOperations>& BaseSqliteOperationsPartagee() {
  static std::unique_ptr<BaseSqliteOperations> base;
  if (!base) base = std::make_unique<BaseSqliteOperations>();
  return base;
}

// What each line of the queries answered (a checksum), that SQLite must answer too.
uint64_t AttenduOptions = 0, AttenduComposantes = 0, AttenduOraux = 0, AttenduFusion = 0;

// Call n of EstComposanteDeGroupe: a class, TD or option against a group.
void AppelComposanteOps(int n, uint32_t& ARessource, uint32_t& AGroupe) {
  AGroupe = GroupeOps(n % NbParGenreOps);
  const int i = n % NbParGenreOps;
  // One call in five asks a real component of the group.
  if (n % 5 == 0) {
    // Call n = 5 takes i = 5 and k = 1: group 24 against ClasseOps(15 + 41) = 225, which is a row
    // that RelationsOps created.
    const int k = (n / 5) % 7;
    ARessource = ClasseOps(i * 3 + k * 41);
  } else {
    // The product stays in int: the last call gives 99,999 * 7,919, about 792 million. Beyond some
    // 271,000 calls it would overflow.
    ARessource = uint32_t(1 + (n * 7919) % NbRessourcesOps);
  }
}
// Set s of the merge: courses from (s * 10) % 19,950 + 1 on, 2 to 50 of them.
int TailleEnsembleOps(int s) { return 2 + s % 49; }
// Keeping 50 courses back holds the longest set inside the table. Set 1,994 starts at 19,941, and
// even 50 courses from there end at 19,990; set 1,995 starts again at 1.
uint32_t DebutEnsembleOps(int s) { return uint32_t((s * 10) % (NbCoursOps - 50) + 1); }
// The flags SQLite computes (fields, weeks and protection rows).
constexpr uint16_t cDrapeauxChampsOps = RegroupementCours::MobiliteDifferente | RegroupementCours::SemainesCommunes |
                                        RegroupementCours::SemainesPotentiellesInsuffisantes |
                                        RegroupementCours::RegroupementDifferent |
                                        RegroupementCours::ProprietaireDifferent | RegroupementCours::ProtectionDifferente |
                                        RegroupementCours::ExportationDifferente | RegroupementCours::EnsembleInvalide;
// Weighting by position makes the sum depend on the order of the list as well as its content. The
// factor 8 leaves the low three bits to the state, so states must stay below 8. Student 5 in
// second position adds 2 * (40 + state).
uint64_t SommeEleves(const TEleveOralAvecEtatDynArray& AEleves) {
  uint64_t somme = 0;
  for (std::size_t i = 0; i < AEleves.size(); ++i)
    somme += (i + 1) * (AEleves[i].NumeroEleve * 8u + uint64_t(AEleves[i].EtatEleveOral));
  return somme;
}

// --- the lines ---------------------------------------------------------------------

void Xi_OptionsDeClasse(benchmark::State& state) {
  TRequetesClasses& r = *BaseOperationsPartagee()->base->Requetes().Classes;
  uint64_t somme = 0;
  for (auto _ : state) {
    // Starting again from 0 at each pass makes the final sum that of one pass, whatever number of
    // iterations the library chooses.
    somme = 0;
    for (int t = 0; t < NbToursOptionsOps; ++t)
      for (int j = 0; j < NbRessourcesOps; ++j)
        for (uint32_t option : r.ListeOptionsDeClasse(uint32_t(j + 1))) somme += option;
    benchmark::DoNotOptimize(somme);
  }
  // Left for the SQLite line, which compares its own sum with it.
  AttenduOptions = somme;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbToursOptionsOps * NbRessourcesOps);
}
void Sqlite_OptionsDeClasse(benchmark::State& state) {
  BaseSqliteOperations& b = *BaseSqliteOperationsPartagee();
  // The condition on ?3 makes a resource that is not a class answer no row, so the loop can ask
  // about all 2,000 resources.
  sqlite3_stmt* s = b.Preparer(
      "SELECT x.ressource2 FROM ressource c JOIN relres x ON x.genre1 = c.genre AND x.ressource1 = c.id"
      " AND x.genre2 = ?2 WHERE c.id = ?1 AND c.genre = ?3 ORDER BY x.ressource2");
  // Bound once: sqlite3_reset keeps the bindings, so the loop changes only ?1.
  sqlite3_bind_int(s, 2, int(TypeGenreRessource::Option));
  sqlite3_bind_int(s, 3, int(TypeGenreRessource::Classe));
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int t = 0; t < NbToursOptionsOps; ++t)
      for (int j = 0; j < NbRessourcesOps; ++j) {
        // The rows are gathered into a list before being added up, so both sides pay for building
        // the answer that ListeOptionsDeClasse returns.
        TCardinalDynArray options;
        sqlite3_bind_int64(s, 1, j + 1);
        while (sqlite3_step(s) == SQLITE_ROW) options.push_back(uint32_t(sqlite3_column_int64(s, 0)));
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(s);
        for (uint32_t option : options) somme += option;
      }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  // A zero means that the queries' line has not run, for instance because of a filter; there is
  // then nothing to compare with.
  if (AttenduOptions && somme != AttenduOptions) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbToursOptionsOps * NbRessourcesOps);
}

void Xi_ComposanteDeGroupe(benchmark::State& state) {
  TRequetesClasses& r = *BaseOperationsPartagee()->base->Requetes().Classes;
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int n = 0; n < NbAppelsComposanteOps; ++n) {
      uint32_t ressource, groupe;
      AppelComposanteOps(n, ressource, groupe);
      // Adding n rather than 1 makes the sum depend on which calls said yes, not only on how many.
      if (r.EstComposanteDeGroupe(ressource, groupe)) somme += uint64_t(n);
    }
    benchmark::DoNotOptimize(somme);
  }
  AttenduComposantes = somme;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsComposanteOps);
}
void Sqlite_ComposanteDeGroupe(benchmark::State& state) {
  BaseSqliteOperations& b = *BaseSqliteOperationsPartagee();
  // All four columns of the unique index are fixed, so at most one row matches and a single step
  // gives the answer.
  sqlite3_stmt* s = b.Preparer(
      "SELECT 1 FROM ressource r JOIN ressource g ON g.id = ?2 JOIN relres x ON x.genre1 = ?3 AND x.ressource1 = g.id"
      " AND x.genre2 = r.genre AND x.ressource2 = r.id WHERE r.id = ?1");
  sqlite3_bind_int(s, 3, int(TypeGenreRessource::Groupe));
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int n = 0; n < NbAppelsComposanteOps; ++n) {
      uint32_t ressource, groupe;
      AppelComposanteOps(n, ressource, groupe);
      sqlite3_bind_int64(s, 1, ressource);
      sqlite3_bind_int64(s, 2, groupe);
      if (sqlite3_step(s) == SQLITE_ROW) somme += uint64_t(n);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  if (AttenduComposantes && somme != AttenduComposantes) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbAppelsComposanteOps);
}

void Xi_ElevesOral(benchmark::State& state) {
  TRequetesOral& r = *BaseOperationsPartagee()->base->Requetes().Oral;
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    // Oral numbers run from 1 to 500 in creation order, the same as the ids on the SQLite side.
    for (int o = 0; o < NbOrauxOps; ++o) somme += SommeEleves(r.ElevesOralAvecEtat(uint32_t(o + 1)));
    benchmark::DoNotOptimize(somme);
  }
  AttenduOraux = somme;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbOrauxOps);
}
void Sqlite_ElevesOral(benchmark::State& state) {
  BaseSqliteOperations& b = *BaseSqliteOperationsPartagee();
  // The length of a place comes from the base of the queries, so this line builds that base too if
  // no other has.
  ITempsGrille* temps = BaseOperationsPartagee()->base->ParametresTemps();
  sqlite3_stmt* so = b.Preparer(
      "SELECT o.cours, o.duree, c.duree, c.domaine FROM oral o JOIN cours c ON c.id = o.cours WHERE o.id = ?1");
  // DISTINCT keeps a student once even when several linked resources lead to them, and the order
  // by number is what the binary searches below require.
  sqlite3_stmt* sc = b.Preparer(
      "SELECT DISTINCT e.eleve FROM relation l JOIN ressource r ON r.id = l.ressource AND r.genre IN (?3, ?4, ?5)"
      " JOIN releleve e ON e.ressource = l.ressource WHERE l.cours = ?1 AND (l.domaine & ?2) <> 0 ORDER BY e.eleve");
  sqlite3_stmt* se = b.Preparer("SELECT eleve, rang FROM oraleleve WHERE oral = ?1 ORDER BY rang");
  sqlite3_bind_int(sc, 3, int(TypeGenreRessource::Classe));
  sqlite3_bind_int(sc, 4, int(TypeGenreRessource::TD));
  sqlite3_bind_int(sc, 5, int(TypeGenreRessource::Option));
  uint64_t somme = 0;
  // Declared outside the loops so that their memory is reused from one oral to the next; each oral
  // clears them before filling.
  TCardinalDynArray eleves, aLOral;
  for (auto _ : state) {
    somme = 0;
    for (int o = 0; o < NbOrauxOps; ++o) {
      TEleveOralAvecEtatDynArray resultat;
      sqlite3_bind_int64(so, 1, o + 1);
      if (sqlite3_step(so) != SQLITE_ROW) state.SkipWithError("no oral");
      const int64_t cours = sqlite3_column_int64(so, 0);
      const int32_t duree = sqlite3_column_int(so, 1);
      // The course length is in places: 40 places of 60 / 4 = 15 minutes make 600.
      const int64_t minutes = int64_t(60 / temps->GetPlacesParHeure()) * sqlite3_column_int(so, 2);
      const int64_t domaine = sqlite3_column_int64(so, 3);
      // The columns had to be read first, because a reset ends access to the current row.
      sqlite3_reset(so);
      eleves.clear();
      sqlite3_bind_int64(sc, 1, cours);
      sqlite3_bind_int64(sc, 2, domaine);
      while (sqlite3_step(sc) == SQLITE_ROW) eleves.push_back(uint32_t(sqlite3_column_int64(sc, 0)));
      sqlite3_reset(sc);
      aLOral.clear();
      sqlite3_bind_int64(se, 1, o + 1);
      while (sqlite3_step(se) == SQLITE_ROW) {
        const uint32_t eleve = uint32_t(sqlite3_column_int64(se, 0));
        const int64_t debut = int64_t(sqlite3_column_int(se, 1)) * duree;
        aLOral.push_back(eleve);
        // Absence from the course is tested before the overrun and wins. With 4-minute passages,
        // rank 149 starts at 596 and ends exactly at 600, so it is fine; rank 150 starts at 600
        // and overruns; ranks 180 to 189 overrun too but are reported as absent from the course.
        TypeEtatEleveOral etat = TypeEtatEleveOral::eeo_OK;
        if (!std::binary_search(eleves.begin(), eleves.end(), eleve))
          etat = TypeEtatEleveOral::eeo_PresentOralAbsentCours;
        else if (minutes - duree < debut)
          etat = TypeEtatEleveOral::eeo_PresentOralDepassantHoraire;
        resultat.push_back({eleve, etat});
      }
      sqlite3_reset(se);
      // The passages were read by rank, and the searches below need them by number. The result
      // list already holds its entries in rank order and is not touched.
      std::sort(aLOral.begin(), aLOral.end());
      // The 20 students of the course without a passage follow the 190 passages, by number.
      // SommeEleves is sensitive to position, so this order is part of the answer.
      for (uint32_t eleve : eleves)
        if (!std::binary_search(aLOral.begin(), aLOral.end(), eleve))
          resultat.push_back({eleve, TypeEtatEleveOral::eeo_PresentCoursAbsentOral});
      somme += SommeEleves(resultat);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(so);
  sqlite3_finalize(sc);
  sqlite3_finalize(se);
  if (AttenduOraux && somme != AttenduOraux) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbOrauxOps);
}

void Xi_FusionCours(benchmark::State& state) {
  TRequetesCoursProtectionDemande& r = *BaseOperationsPartagee()->base->Requetes().CoursProtectionDemande;
  uint64_t somme = 0;
  for (auto _ : state) {
    somme = 0;
    for (int s = 0; s < NbEnsemblesFusionOps; ++s) {
      // Building the set is timed, as it is what the call takes; the SQLite side just counts up
      // from the first number.
      TypeEnsembleCardinal cours;
      for (int k = 0; k < TailleEnsembleOps(s); ++k) cours.Add(DebutEnsembleOps(s) + uint32_t(k));
      uint16_t drapeaux = 0;
      r.TesterFusionCours(cours, drapeaux);
      // The mask drops flags that SQLite does not compute, and the weight s + 1 ties each
      // remaining flag to its set.
      somme += uint64_t(s + 1) * (drapeaux & cDrapeauxChampsOps);
    }
    benchmark::DoNotOptimize(somme);
  }
  AttenduFusion = somme;
  state.SetItemsProcessed(int64_t(state.iterations()) * NbEnsemblesFusionOps);
}
void Sqlite_FusionCours(benchmark::State& state) {
  namespace M = RegroupementCours;
  BaseSqliteOperations& b = *BaseSqliteOperationsPartagee();
  sqlite3_stmt* sc = b.Preparer(
      "SELECT mobile, fractionnement, regroupement, proprietaire, protection, exportation, domaine, potentiel,"
      " semaines, persistance FROM cours WHERE id = ?1");
  sqlite3_stmt* sp = b.Preparer("SELECT genre, numero FROM protection WHERE cours = ?1 ORDER BY genre, numero");
  struct ChampsCoursOps {
    // In the order of the SELECT: 0 mobile, 1 splitting, 2 regrouping, 3 owner, 4 protection, 5
    // export, 6 weeks, 7 potential weeks, 8 number of weeks, 9 persistence. Changing the column
    // order shifts the meaning of the indexes used below.
    int64_t Valeurs[10];
    std::vector<int64_t> Protections;
  };
  // Reads one course with its protection rows. When the course does not exist it returns false and
  // Valeurs keeps what the previous read left, so the caller must test the result before using it.
  const auto lire = [&](uint32_t ACours, ChampsCoursOps& AChamps) {
    sqlite3_bind_int64(sc, 1, ACours);
    const bool lu = sqlite3_step(sc) == SQLITE_ROW;
    if (lu)
      for (int i = 0; i < 10; ++i) AChamps.Valeurs[i] = sqlite3_column_int64(sc, i);
    sqlite3_reset(sc);
    AChamps.Protections.clear();
    sqlite3_bind_int64(sp, 1, ACours);
    // Each row is packed into one integer, kind in the high 32 bits and number in the low ones. As
    // the rows arrive sorted, two courses have the same protection exactly when their vectors are
    // equal.
    while (sqlite3_step(sp) == SQLITE_ROW)
      AChamps.Protections.push_back(sqlite3_column_int64(sp, 0) << 32 | sqlite3_column_int64(sp, 1));
    sqlite3_reset(sp);
    return lu;
  };
  uint64_t somme = 0;
  ChampsCoursOps reference, c;
  for (auto _ : state) {
    somme = 0;
    for (int s = 0; s < NbEnsemblesFusionOps; ++s) {
      uint16_t masque = 0;
      const uint32_t debut = DebutEnsembleOps(s);
      if (!lire(debut, reference)) state.SkipWithError("no course");
      TypeDomaine semaines, potentielles;
      int64_t total = 0;
      const bool mobile = reference.Valeurs[0] != 0;
      // Starts at 0, so the reference is read again and compared with itself. That raises no
      // difference, but it puts the first course's weeks into the running totals.
      for (int k = 0; k < TailleEnsembleOps(s); ++k) {
        if (!lire(debut + uint32_t(k), c) || c.Valeurs[9] != 0) {
          // An invalid course marks the set and is skipped, so its fields raise no other flag.
          masque |= M::EnsembleInvalide;
          continue;
        }
        if (c.Valeurs[0] != reference.Valeurs[0] || c.Valeurs[1] != reference.Valeurs[1]) masque |= M::MobiliteDifferente;
        if (c.Valeurs[2] != reference.Valeurs[2]) masque |= M::RegroupementDifferent;
        if (c.Valeurs[3] != reference.Valeurs[3]) masque |= M::ProprietaireDifferent;
        if (c.Valeurs[4] != reference.Valeurs[4] || c.Protections != reference.Protections)
          masque |= M::ProtectionDifferente;
        if (c.Valeurs[5] != reference.Valeurs[5]) masque |= M::ExportationDifferente;
        // The kind of splitting of the first course decides for the whole set whether weeks are
        // compared at all.
        if (reference.Valeurs[1] != int64_t(TypeGenreFractionnement::Superposable)) {
          const TypeDomaine d = TypeDomaine::DepuisValeur(uint64_t(c.Valeurs[6]));
          // The overlap is tested before the course's own weeks are added; the other way round,
          // every course would overlap itself.
          if (!(d * semaines).EstVide()) masque |= M::SemainesCommunes;
          semaines.AjouterDomaine(d);
          if (mobile) {
            potentielles.AjouterDomaine(TypeDomaine::DepuisValeur(uint64_t(c.Valeurs[7])));
            // The total does not include this course yet, hence the addition in the test. In a set
            // that starts on a mobile course, the fifth one, 44 courses later, brings the demand
            // to 5 * 13 = 65 weeks against the 52 of the four quarters, and the flag is raised.
            if (potentielles.NombreSemaines() < total + c.Valeurs[8]) masque |= M::SemainesPotentiellesInsuffisantes;
            total += c.Valeurs[8];
          }
        }
      }
      somme += uint64_t(s + 1) * masque;
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(sc);
  sqlite3_finalize(sp);
  if (AttenduFusion && somme != AttenduFusion) state.SkipWithError("answers differ");
  state.SetItemsProcessed(int64_t(state.iterations()) * NbEnsemblesFusionOps);
}

// Each line of the queries is registered before its SQLite twin, because it leaves the checksum
// that the twin checks.
BENCHMARK(Xi_OptionsDeClasse)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_OptionsDeClasse)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_ComposanteDeGroupe)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_ComposanteDeGroupe)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_ElevesOral)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_ElevesOral)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_FusionCours)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_FusionCours)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The model has to be ready before the first benchmark line builds its base.
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  // The names are what follows Xi_ and Sqlite_ in the benchmark functions, so a renamed or added
  // pair must be changed here as well.
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / queries", "queries",
                                   {"OptionsDeClasse", "ComposanteDeGroupe", "ElevesOral", "FusionCours"});
  // The bases sit in function-local statics, which would otherwise live until after main returns,
  // past the finalisation of the model.
  BaseOperationsPartagee().reset();
  BaseSqliteOperationsPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
