// The first date of the year moved by one week through the time parameters'
// service (ModifierPremiereDate with a shift, as the body of one remote call
// by the server's own work) on a base of 5,000 courses, 20,000 course links,
// 10,000 student absences and 20,000 roll calls: every week set renumbered,
// every row written, the clean-up and the checks that follow (what would
// leave the year going through the services of the absences, roll calls,
// booking requests and courses). Beside it the floor: SQLite (in memory)
// making the same updates in one transaction over the same four tables with
// the same indexes: each table read, each row's new weeks computed, each
// row updated by its ident, the absences and roll calls in the order of
// their unique key (reversed going back) as the service moves them. Every
// iteration moves the year one week on or back, so each starts where the
// last began; the weeks of every row lie in 2 to 51, so nothing leaves the
// year and every row changes.
// Goal: the service at least 2 times as fast as SQLite.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "BancPartage.h"
#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_ParametresTemps.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceParametresTemps.h"

namespace {

using namespace ks;

// Per course one row, 4 links and 4 roll calls, then 10 absences per pupil: 5,000 * 9 + 1,000 * 10
// = 55,000 rows, a figure the ratio's label in main repeats as plain text. The counts have limits:
// a course's links must not outnumber the resources, its roll calls must fit in its weeks, and
// beyond 12 absences per pupil the last ones would pass week 51.
constexpr int cCours = 5000, cRelationsParCours = 4, cEleves = 1000, cAbsencesParEleve = 10, cRessources = 400,
              cAppelsParCours = 4;
// The rows every iteration moves.
constexpr int64_t cLignes = int64_t(cCours) * (1 + cRelationsParCours + cAppelsParCours) + cEleves * cAbsencesParEleve;

// The weeks of row i: an interval inside 2 to 51 that moves with i.
TypeDomaine SemainesDe(int AIndice) {
  TypeDomaine d;
  // Rows 0 to 29 start at weeks 2 to 31, then the cycle repeats. Row 0 gets 2 to 12, and row 29
  // gets 31 to 50, the latest end. Week 1 stays free, so a move of one week on drops nothing and
  // the move back restores the same set.
  const int debut = 2 + AIndice % 30;
  d.AjouterIntervalle(debut, debut + 10 + AIndice % 10);
  return d;
}

// The shift of a week set for the SQLite side (the service's own routine).
int64_t Decaler(int64_t AValeur, int32_t N) { return int64_t(DecalerDomaine(TypeDomaine::DepuisValeur(uint64_t(AValeur)), N).Valeur()); }

// Holds both sides of the comparison: the base driven through the service, and a SQLite copy of
// its rows. Each side remembers for itself which way its year goes next, so running one benchmark
// does not disturb the other. Both must start from the same rows, hence the copy is made at the
// end of the constructor.
struct TBancPremiereDate {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}, true};
  // Belongs to the base's parameters and is not freed here; it is read again at each iteration to
  // learn where the year stands.
  TParametresTemps* Temps = nullptr;
  TDateTime Depart = EncodeDate(2023, 9, 4);
  sqlite3* Sqlite = nullptr;
  // Kept here and not in the benchmark function, because the library may call that function
  // several times with different iteration counts, and the direction must carry over from one call
  // to the next.
  bool SqliteEnAvance = false;  // the SQLite side's year moved one week on

  TBancPremiereDate() {
    TBaseXiKS& b = *Stand.Base;
    Temps = dynamic_cast<TParametresTemps*>(b.Parametres(TypeParametresKS::pkTemps));
    // Set before any row is created, since the week numbers given below count from this date.
    Temps->SetPremiereDate(Depart);
    const uint32_t maths =
        test::TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    std::vector<uint32_t> ressources;
    for (int i = 0; i < cRessources; ++i)
      ressources.push_back(test::TBaseKSTest::CreerDepuisDefauts(b.XiRessource(), [&](TypeRessource& r) {
        // Odd rows are rooms and even rows teachers, 200 of each.
        r.Genre = i % 2 ? TypeGenreRessource::Salle : TypeGenreRessource::Professeur;
        r.Nom = QStringLiteral("R%1").arg(i);
      }));
    for (int i = 0; i < cCours; ++i) {
      const uint32_t c = test::TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& k) {
        k.ParenteCours = TypeParenteCours::CoursSimple;
        k.NumeroMatiere = maths;
        // A placed course has its number of weeks recounted from its moved weeks on the SQLite
        // side, whether or not it is mobile.
        k.Etat = TypeEtatCours::Pose;
        k.DomaineCours = SemainesDe(i);
        k.DomainePotentiel = SemainesDe(i);
        // Derived from DomaineCours, so it has to come after it.
        k.NombreSemaines = k.DomaineCours.NombreSemaines();
        k.Place = i % 40;
        k.Duree = 2;
      });
      for (int j = 0; j < cRelationsParCours; ++j) {
        TypeRelationCours r;
        b.XiRelationCours()->InitialiserNouvelArticle(r);
        r.NumeroCours = c;
        // Course 0 takes resources 0 to 3, course 1 takes 4 to 7, and course 100 starts again at
        // 0, so each resource has 50 links. The four of one course are always distinct, which the
        // unique index on course, resource and order needs since NumeroOrdre is 1 throughout.
        r.NumeroRessource = ressources[size_t((i * cRelationsParCours + j) % cRessources)];
        r.NumeroOrdre = 1;
        // Offset by j so that the links of one course differ: for course 0 they run over 2 to 12,
        // 3 to 14, 4 to 16 and 5 to 18.
        r.DomaineRelation = SemainesDe(i + j);
        b.XiRelationCours()->CreerArticle(r);
      }
      // Its roll calls on its first weeks.
      const uint32_t premiere = SemainesDe(i).PremiereSemaine();
      // Consecutive weeks, 2 to 5 for course 0. They are distinct, as the unique key on course and
      // week demands, and being adjacent they make the order of the moves matter.
      for (int j = 0; j < cAppelsParCours; ++j)
        test::TBaseKSTest::CreerDepuisDefauts(b.XiAppel(), [&](TypeAppel& a) {
          a.NumeroCours = c;
          a.Semaine = premiere + uint32_t(j);
        });
    }
    for (int e = 0; e < cEleves; ++e) {
      const uint32_t eleve = test::TBaseKSTest::CreerDepuisDefauts(
          b.XiEleve(), [&](TypeEleve& x) { x.Nom = QStringLiteral("E%1").arg(e); });
      for (int a = 0; a < cAbsencesParEleve; ++a)
        test::TBaseKSTest::CreerDepuisDefauts(b.XiAbsenceEleve(), [&](TypeAbsenceEleve& x) {
          x.NumeroEleve = eleve;
          // One absence every 4 weeks, from week 2 to week 38. The end lies 1 to 3 weeks after the
          // start, so a pupil's absences never overlap and their ends, part of the unique key, all
          // differ. The latest end is 38 + 3 = 41.
          x.SemaineDebut = uint32_t(2 + 4 * a);
          x.SemaineFin = uint32_t(2 + 4 * a + 1 + e % 3);
          x.PlaceFin = e % 7;
        });
    }
    // Last, because it copies the rows just created.
    RemplirSqlite();
  }
  // SQLite refuses to close a connection that still has prepared statements, so every block below
  // finalizes its own. Closing a null handle does nothing.
  ~TBancPremiereDate() { sqlite3_close(Sqlite); }

  void RemplirSqlite() {
    Sqlite = banc::OuvrirSqliteMemoire();
    // The indexes exist before the rows, so the filling maintains them as well. Of the columns the
    // moves write, only the weeks of ABSENCES and APPELS are indexed; the week sets of COURS and
    // RELATIONCOURS are in no index, so updating them changes the table alone.
    banc::ExecSqlite(Sqlite,
                     "CREATE TABLE COURS (IDENT INTEGER PRIMARY KEY, ETAT INTEGER, PARENTECOURS INTEGER, "
                     "DOMAINECOURS INTEGER, DOMAINEPOTENTIEL INTEGER, COURSMOBILE INTEGER, FRACTIONNEMENT INTEGER, "
                     "NOMBRESEMAINES INTEGER, PLACE INTEGER, MATIERE INTEGER, DERNIERMODIFIANT INTEGER, "
                     "GENREDERNIERMODIFIANT INTEGER, PROPRIETAIRE INTEGER, PROTECTION INTEGER, GENRECREATEUR INTEGER, "
                     "CREATEUR INTEGER, COURSCOPIE INTEGER, PONDAPRES INTEGER, PONDAVANT INTEGER, PONDT2 INTEGER, "
                     "REGROUPEMENT INTEGER, RESSOURCEECHEC INTEGER, SITE INTEGER, TYPOLOGIE INTEGER);"
                     "CREATE INDEX C1 ON COURS (ETAT, PARENTECOURS); CREATE INDEX C2 ON COURS (MATIERE);"
                     "CREATE INDEX C3 ON COURS (PLACE); CREATE INDEX C4 ON COURS (DERNIERMODIFIANT);"
                     "CREATE INDEX C5 ON COURS (PARENTECOURS); CREATE INDEX C6 ON COURS (PROPRIETAIRE, PROTECTION);"
                     "CREATE INDEX C7 ON COURS (GENRECREATEUR, CREATEUR);"
                     "CREATE INDEX C8 ON COURS (GENREDERNIERMODIFIANT, DERNIERMODIFIANT);"
                     "CREATE INDEX C9 ON COURS (COURSCOPIE); CREATE INDEX C10 ON COURS (PONDAPRES);"
                     "CREATE INDEX C11 ON COURS (PONDAVANT); CREATE INDEX C12 ON COURS (PONDT2);"
                     "CREATE INDEX C13 ON COURS (REGROUPEMENT); CREATE INDEX C14 ON COURS (RESSOURCEECHEC);"
                     "CREATE INDEX C15 ON COURS (SITE); CREATE INDEX C16 ON COURS (TYPOLOGIE);"
                     "CREATE TABLE RELATIONCOURS (IDENT INTEGER PRIMARY KEY, IDENTCOURS INTEGER, "
                     "IDENTRESSOURCE INTEGER, NUMEROORDRE INTEGER, DOMAINERELATION INTEGER);"
                     "CREATE INDEX R1 ON RELATIONCOURS (IDENTRESSOURCE, IDENTCOURS);"
                     "CREATE UNIQUE INDEX R2 ON RELATIONCOURS (IDENTCOURS, IDENTRESSOURCE, NUMEROORDRE);"
                     "CREATE TABLE ABSENCES (IDENT INTEGER PRIMARY KEY, ELEVE INTEGER, SEMAINEDEBUT INTEGER, "
                     "PLACEDEBUT INTEGER, SEMAINEFIN INTEGER, PLACEFIN INTEGER, GENREMODIFIANT INTEGER, "
                     "MODIFIANT INTEGER, LTELEVE INTEGER, LTMAITRE INTEGER, LTRESP INTEGER, LTRESPSTAGE INTEGER, "
                     "LTTUTEUR INTEGER, MOTIF INTEGER, SMSELEVE INTEGER, SMSRESP INTEGER);"
                     "CREATE UNIQUE INDEX A1 ON ABSENCES (ELEVE, SEMAINEFIN, PLACEFIN);"
                     "CREATE INDEX A2 ON ABSENCES (SEMAINEDEBUT, PLACEDEBUT);"
                     "CREATE INDEX A3 ON ABSENCES (SEMAINEFIN, PLACEFIN);"
                     "CREATE INDEX A4 ON ABSENCES (GENREMODIFIANT, MODIFIANT); CREATE INDEX A5 ON ABSENCES (LTELEVE);"
                     "CREATE INDEX A6 ON ABSENCES (LTMAITRE); CREATE INDEX A7 ON ABSENCES (LTRESP);"
                     "CREATE INDEX A8 ON ABSENCES (LTRESPSTAGE); CREATE INDEX A9 ON ABSENCES (LTTUTEUR);"
                     "CREATE INDEX A10 ON ABSENCES (MOTIF); CREATE INDEX A11 ON ABSENCES (SMSELEVE);"
                     "CREATE INDEX A12 ON ABSENCES (SMSRESP);"
                     "CREATE TABLE APPELS (IDENT INTEGER PRIMARY KEY, COURS INTEGER, SEMAINE INTEGER);"
                     "CREATE UNIQUE INDEX P1 ON APPELS (COURS, SEMAINE);");
    TBaseXiKS& b = *Stand.Base;
    // One transaction for the whole filling, which spares a commit per row.
    banc::ExecSqlite(Sqlite, "BEGIN");
    {
      sqlite3_stmt* s = banc::PreparerSqlite(
          Sqlite, "INSERT INTO COURS (IDENT, ETAT, PARENTECOURS, DOMAINECOURS, DOMAINEPOTENTIEL, COURSMOBILE, "
                  "FRACTIONNEMENT, NOMBRESEMAINES, PLACE, MATIERE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
      // Idents are copied as they are, so a row has the same key on both sides. Columns absent
      // from the INSERT stay null.
      for (const uint32_t n : b.XiCours()->GetNumerosArticles()) {
        const TypeCours& c = b.XiCours()->Lire(n);
        // Idents are unsigned 32-bit values, and a plain int would turn the upper half negative;
        // the 64-bit bind keeps them whole.
        sqlite3_bind_int64(s, 1, n);
        sqlite3_bind_int(s, 2, int(c.Etat));
        sqlite3_bind_int(s, 3, int(c.ParenteCours));
        sqlite3_bind_int64(s, 4, int64_t(c.DomaineCours.Valeur()));
        sqlite3_bind_int64(s, 5, int64_t(c.DomainePotentiel.Valeur()));
        sqlite3_bind_int(s, 6, bool(c.CoursMobile));
        sqlite3_bind_int(s, 7, int(c.Fractionnement));
        sqlite3_bind_int(s, 8, c.NombreSemaines);
        sqlite3_bind_int(s, 9, c.Place);
        sqlite3_step(s);
        // A statement that has been stepped must be reset before its parameters can be bound
        // again.
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    {
      sqlite3_stmt* s = banc::PreparerSqlite(Sqlite,
                                             "INSERT INTO RELATIONCOURS (IDENT, IDENTCOURS, IDENTRESSOURCE, "
                                             "NUMEROORDRE, DOMAINERELATION) VALUES (?, ?, ?, ?, ?)");
      for (const uint32_t n : b.XiRelationCours()->GetNumerosArticles()) {
        const TypeRelationCours& r = b.XiRelationCours()->Lire(n);
        sqlite3_bind_int64(s, 1, n);
        sqlite3_bind_int64(s, 2, r.NumeroCours);
        sqlite3_bind_int64(s, 3, r.NumeroRessource);
        sqlite3_bind_int(s, 4, r.NumeroOrdre);
        sqlite3_bind_int64(s, 5, int64_t(r.DomaineRelation.Valeur()));
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    {
      sqlite3_stmt* s = banc::PreparerSqlite(Sqlite,
                                             "INSERT INTO ABSENCES (IDENT, ELEVE, SEMAINEDEBUT, PLACEDEBUT, "
                                             "SEMAINEFIN, PLACEFIN) VALUES (?, ?, ?, ?, ?, ?)");
      for (const uint32_t n : b.XiAbsenceEleve()->GetNumerosArticles()) {
        const TypeAbsenceEleve& a = b.XiAbsenceEleve()->Lire(n);
        sqlite3_bind_int64(s, 1, n);
        sqlite3_bind_int64(s, 2, a.NumeroEleve);
        sqlite3_bind_int64(s, 3, a.SemaineDebut);
        sqlite3_bind_int(s, 4, a.PlaceDebut);
        sqlite3_bind_int64(s, 5, a.SemaineFin);
        sqlite3_bind_int(s, 6, a.PlaceFin);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    {
      sqlite3_stmt* s =
          banc::PreparerSqlite(Sqlite, "INSERT INTO APPELS (IDENT, COURS, SEMAINE) VALUES (?, ?, ?)");
      for (const uint32_t n : b.XiAppel()->GetNumerosArticles()) {
        const TypeAppel& a = b.XiAppel()->Lire(n);
        sqlite3_bind_int64(s, 1, n);
        sqlite3_bind_int64(s, 2, a.NumeroCours);
        sqlite3_bind_int64(s, 3, a.Semaine);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    banc::ExecSqlite(Sqlite, "COMMIT");
  }

  // The same updates in SQLite, in one transaction.
  void DecalerSqlite(int32_t N) {
    // All four tables move in one transaction. A positive N means the year starts later, so week
    // numbers fall: with N = 1 week 2 becomes week 1, and with N = -1 it comes back to 2.
    banc::ExecSqlite(Sqlite, "BEGIN");
    {
      sqlite3_stmt* lire = banc::PreparerSqlite(
          Sqlite, "SELECT IDENT, ETAT, DOMAINECOURS, DOMAINEPOTENTIEL, COURSMOBILE, FRACTIONNEMENT, NOMBRESEMAINES "
                  "FROM COURS WHERE PARENTECOURS <> 0");
      sqlite3_stmt* ecrire = banc::PreparerSqlite(
          Sqlite, "UPDATE COURS SET DOMAINECOURS = ?, DOMAINEPOTENTIEL = ?, NOMBRESEMAINES = ? WHERE IDENT = ?");
      // Updating while the SELECT is still walking works here because the UPDATE changes neither
      // the ident nor an indexed column, so no row moves within the walk. The same holds for the
      // links below.
      while (sqlite3_step(lire) == SQLITE_ROW) {
        const int64_t cours = Decaler(sqlite3_column_int64(lire, 2), N);
        const int64_t potentiel = Decaler(sqlite3_column_int64(lire, 3), N);
        const auto etat = TypeEtatCours(sqlite3_column_int(lire, 1));
        const bool mobile = sqlite3_column_int(lire, 4) != 0;
        int nombre = sqlite3_column_int(lire, 6);
        const bool pose = etat == TypeEtatCours::Impose || etat == TypeEtatCours::TjsPose || etat == TypeEtatCours::Pose;
        // The number of weeks follows the moved weeks unless the course is mobile and not placed.
        // Such a course keeps its number, capped by its potential weeks when it is not
        // Superposable: 12 wanted with 10 potential weeks left gives 10, with 15 left it stays 12.
        if (!mobile || pose)
          nombre = TypeDomaine::DepuisValeur(uint64_t(cours)).NombreSemaines();
        else if (TypeGenreFractionnement(sqlite3_column_int(lire, 5)) != TypeGenreFractionnement::Superposable)
          nombre = std::min(nombre, TypeDomaine::DepuisValeur(uint64_t(potentiel)).NombreSemaines());
        sqlite3_bind_int64(ecrire, 1, cours);
        sqlite3_bind_int64(ecrire, 2, potentiel);
        sqlite3_bind_int(ecrire, 3, nombre);
        sqlite3_bind_int64(ecrire, 4, sqlite3_column_int64(lire, 0));
        sqlite3_step(ecrire);
        sqlite3_reset(ecrire);
      }
      sqlite3_finalize(lire);
      sqlite3_finalize(ecrire);
    }
    {
      sqlite3_stmt* lire = banc::PreparerSqlite(Sqlite, "SELECT IDENT, DOMAINERELATION FROM RELATIONCOURS");
      sqlite3_stmt* ecrire = banc::PreparerSqlite(Sqlite, "UPDATE RELATIONCOURS SET DOMAINERELATION = ? WHERE IDENT = ?");
      while (sqlite3_step(lire) == SQLITE_ROW) {
        sqlite3_bind_int64(ecrire, 1, Decaler(sqlite3_column_int64(lire, 1), N));
        sqlite3_bind_int64(ecrire, 2, sqlite3_column_int64(lire, 0));
        sqlite3_step(ecrire);
        sqlite3_reset(ecrire);
      }
      sqlite3_finalize(lire);
      sqlite3_finalize(ecrire);
    }
    {
      // Uniqueness is checked at each UPDATE, so a row must move into a week already vacated. When
      // weeks fall the earliest goes first, and when they rise the latest does; the sort follows
      // the unique key for that reason.
      sqlite3_stmt* lire = banc::PreparerSqlite(
          Sqlite, N > 0 ? "SELECT IDENT, SEMAINEDEBUT, SEMAINEFIN FROM ABSENCES ORDER BY ELEVE, SEMAINEFIN, PLACEFIN"
                        : "SELECT IDENT, SEMAINEDEBUT, SEMAINEFIN FROM ABSENCES "
                          "ORDER BY ELEVE DESC, SEMAINEFIN DESC, PLACEFIN DESC");
      sqlite3_stmt* ecrire =
          banc::PreparerSqlite(Sqlite, "UPDATE ABSENCES SET SEMAINEDEBUT = ?, SEMAINEFIN = ? WHERE IDENT = ?");
      sqlite3_stmt* supprimer = banc::PreparerSqlite(Sqlite, "DELETE FROM ABSENCES WHERE IDENT = ?");
      // The rows are read whole before any is moved: a walk of the unique index must not meet its own writes.
      std::vector<std::array<int64_t, 3>> lignes;
      while (sqlite3_step(lire) == SQLITE_ROW)
        lignes.push_back({sqlite3_column_int64(lire, 0), sqlite3_column_int64(lire, 1), sqlite3_column_int64(lire, 2)});
      for (const auto& [ident, debutAvant, finAvant] : lignes) {
        // An absence partly outside the year is cut to weeks 1 to 52. With N = 1, weeks 2 to 3
        // become 1 to 2, while 1 to 4 would become 1 to 3, and the move back would give 2 to 4.
        // Only rows that stay clear of the edges survive a round trip unchanged.
        const int64_t debut = std::max<int64_t>(1, debutAvant - N), fin = std::min<int64_t>(52, finAvant - N);
        // Nothing of the absence is left in the year: with N = 1 an end in week 1 falls to 0, and
        // with N = -1 a start in week 52 rises to 53.
        if (debut > 52 || fin <= 0) {
          sqlite3_bind_int64(supprimer, 1, ident);
          sqlite3_step(supprimer);
          sqlite3_reset(supprimer);
          continue;
        }
        sqlite3_bind_int64(ecrire, 1, debut);
        sqlite3_bind_int64(ecrire, 2, fin);
        sqlite3_bind_int64(ecrire, 3, ident);
        // A refused update, for instance a clash on the unique index, undoes that statement alone:
        // the message is printed, the row keeps its old weeks and the transaction goes on.
        if (sqlite3_step(ecrire) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Sqlite));
        sqlite3_reset(ecrire);
      }
      sqlite3_finalize(lire);
      sqlite3_finalize(ecrire);
      sqlite3_finalize(supprimer);
    }
    {
      // Here the order decides: for calls in weeks 2, 3, 4 and 5 and N = 1, 2 goes to 1, then 3 to
      // the freed 2, and so on. Starting with 5 would hit the call still in week 4. Going back, 4
      // moves to 5 first.
      sqlite3_stmt* lire = banc::PreparerSqlite(
          Sqlite, N > 0 ? "SELECT IDENT, SEMAINE FROM APPELS ORDER BY COURS, SEMAINE"
                        : "SELECT IDENT, SEMAINE FROM APPELS ORDER BY COURS DESC, SEMAINE DESC");
      sqlite3_stmt* ecrire = banc::PreparerSqlite(Sqlite, "UPDATE APPELS SET SEMAINE = ? WHERE IDENT = ?");
      sqlite3_stmt* supprimer = banc::PreparerSqlite(Sqlite, "DELETE FROM APPELS WHERE IDENT = ?");
      // Read whole first, as for the absences, because SEMAINE is part of the index being walked.
      std::vector<std::array<int64_t, 2>> lignes;
      while (sqlite3_step(lire) == SQLITE_ROW) lignes.push_back({sqlite3_column_int64(lire, 0), sqlite3_column_int64(lire, 1)});
      for (const auto& [ident, avant] : lignes) {
        const int64_t semaine = avant - N;
        // A roll call has a single week, so there is nothing to cut: it is either inside 1 to 52
        // or deleted.
        if (semaine < 1 || semaine > 52) {
          sqlite3_bind_int64(supprimer, 1, ident);
          sqlite3_step(supprimer);
          sqlite3_reset(supprimer);
          continue;
        }
        sqlite3_bind_int64(ecrire, 1, semaine);
        sqlite3_bind_int64(ecrire, 2, ident);
        if (sqlite3_step(ecrire) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Sqlite));
        sqlite3_reset(ecrire);
      }
      sqlite3_finalize(lire);
      sqlite3_finalize(ecrire);
      sqlite3_finalize(supprimer);
    }
    banc::ExecSqlite(Sqlite, "COMMIT");
  }

  // Whether the first course's weeks, and its first roll call's, are where the year says.
  bool CoursAJour() {
    // Takes the first ident listed to be course 0 of the constructor, whose weeks are
    // SemainesDe(0), and the first call found for it to be the one of its first week. Both lists
    // must hold at least one row.
    const uint32_t premier = Stand.Base->XiCours()->GetNumerosArticles().front();
    // Exact comparison of doubles is enough, since the date moves by whole days and returns to
    // precisely the same value.
    const bool enAvance = double(Temps->GetPremiereDate()) != double(Depart);
    const uint32_t appel = Stand.Base->XiAppel()->IdentsParCours(premier).front();
    return Stand.Base->XiCours()->Lire(premier).DomaineCours ==
               (enAvance ? DecalerDomaine(SemainesDe(0), 1) : SemainesDe(0)) &&
           Stand.Base->XiAppel()->Lire(appel).Semaine == SemainesDe(0).PremiereSemaine() - (enAvance ? 1 : 0);
  }
};

// A reference to the owning pointer itself, so that main can empty it at a moment of its choosing.
std::unique_ptr<TBancPremiereDate>& BancPartage() { return ks::bench::BancPartage<TBancPremiereDate>(); }  // freed by main
TBancPremiereDate& Banc() { return ks::bench::Banc<TBancPremiereDate>(); }

void Plancher_SqliteMemesMisesAJour(benchmark::State& AEtat) {
  TBancPremiereDate& b = Banc();
  for (auto _ : AEtat) {
    // The flag flips after each pass, so successive passes alternate between 1 and -1 and the
    // weeks never drift.
    const int32_t N = b.SqliteEnAvance ? -1 : 1;
    b.DecalerSqlite(N);
    b.SqliteEnAvance = !b.SqliteEnAvance;
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLignes);
}
BENCHMARK(Plancher_SqliteMemesMisesAJour)->Unit(benchmark::kMicrosecond);

void Service_ModifierPremiereDate(benchmark::State& AEtat) {
  TBancPremiereDate& b = Banc();
  // Fetched once outside the loop, so that only the call itself is timed.
  Ptr<IServiceParametresTemps> service = b.Stand.Local<IServiceParametresTemps>();
  bool echec = false;
  for (auto _ : AEtat) {
    // The direction is read from the date the base really holds, not from a flag, so after a call
    // that left the date alone the next one tries the same move again.
    const bool enAvance = double(b.Temps->GetPremiereDate()) != double(b.Depart);
    const int32_t N = enAvance ? -1 : 1;
    // A failure is only noted here, letting the loop run to its planned count; the benchmark is
    // marked as failed afterwards.
    try {
      b.Stand.AppelDistant([&] {
        // The new date and the shift have to agree: 7 days later goes with N = 1, 7 days earlier
        // with N = -1.
        service->ModifierPremiereDate(TDateTime(double(b.Temps->GetPremiereDate()) + 7.0 * N), N, false, false, false);
      });
    } catch (const Exception&) {
      echec = true;
    }
  }
  // Checked once after the timed loop. It works after an odd or an even number of iterations,
  // since CoursAJour derives the expected weeks from the current date.
  if (echec || !b.CoursAJour()) AEtat.SkipWithError("the year did not move");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLignes);
}
BENCHMARK(Service_ModifierPremiereDate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    // The ratio is floor over service, as the label says, so larger is better: 120 ms for SQLite
    // against 50 ms for the service would give 2.4, above the goal of 2.
    rapporteur.ImprimerRatios({
        {"Service_ModifierPremiereDate", "Plancher_SqliteMemesMisesAJour",
         "the year moved one week, 55,000 rows (SQLite / service)", true},
    });
  }
  // The bench holds services and a base, so it is destroyed while the services are still
  // initialised; left to static destruction it would go only after FinaliserServices.
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
