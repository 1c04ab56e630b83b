// Two changes of the students' records through their services, each as the
// body of one remote call by the server's own work, beside SQLite (in
// memory) making the same updates with the same indexes:
//  - AjouterPeriode for a student with 1,000 absences (among 2,000 of other
//    students): a span of another reason cut into one absence (the absence
//    shortened, the new one and the piece after it created), then the same
//    span given back the absence's reason (the three merged into one again),
//    so each iteration ends as it began; it moves along the student's
//    absences. SQLite walks the student's absences by the same unique key
//    (student, end week, end place) from the point before the span, reads the
//    reason and the student as the service does, and deletes, updates and
//    inserts the same rows, each change in a transaction of its own;
//  - SupprimerPromotionsAffecteesHorsDate over 20,000 memberships (a tenth
//    ended before the start, three tenths entered before it, three tenths
//    leaving after the end): SQLite runs the three set-wise statements
//    (delete, clear the entries, clear the exits) in one transaction. Both
//    sides are put back untimed after each iteration.
// Goal: the services at least 2 times as fast as SQLite.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "BancPartage.h"
#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

// Times two record services against hand-written SQLite equivalents on the same data. The
// constructor fills the base through its tables, then copies the rows into SQLite, so the base
// must be complete before the copy starts. Each benchmark has to leave the data as it found it,
// because they share one bench: the absence pair undoes its own cut, and the membership pair
// restores its rows with the clock stopped. At the end the statements go first, then the
// connection, then the services.
constexpr int cAbsencesEleve = 1000, cAutresEleves = 100, cAbsencesAutres = 20;
// An absence takes 6 places out of every 12, so two neighbours are 6 free places apart and a merge
// cannot reach the next one. The twentieth of a week ends at place 19 * 12 + 5 = 233, so a week
// needs at least 234 places.
constexpr int cAbsencesParSemaine = 20, cEcart = 12, cLargeur = 6;  // places
constexpr int cLiens = 20000, cElevesLiens = 5000, cClasses = 200;
constexpr int cDebutGarde = 30, cFinGarde = 300;  // days after the year's first date

// The span of absence k of the measured student: week, first place.
std::array<int, 2> PlaceAbsence(int k) { return {1 + k / cAbsencesParSemaine, (k % cAbsencesParSemaine) * cEcart}; }

// Stand must stay declared before B, which is bound to the stand's base while the members are
// initialised in order.
struct TBancAbsences {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Eleve = 0, MotifA = 0, MotifB = 0;
  int32_t Places = 0;
  double Debut = 0;
  // The two vectors run in parallel: entry i holds the membership as built and the number it has
  // now, which changes when RemettreLiens creates it again.
  std::vector<TypeRelationRessourceEleve> LiensOrigine;
  std::vector<uint32_t> NumerosLiens;
  sqlite3* Sqlite = nullptr;
  // Each side keeps its own position, so a benchmark function called again goes on from where it
  // stopped.
  int Suivante = 0, SuivanteSqlite = 0;

  TBancAbsences() {
    Places = B.ParametresTemps()->GetNbPlacesSemaine();
    Debut = B.ParametresTemps()->PremiereDate();
    MotifA = test::TBaseKSTest::CreerDepuisDefauts(B.XiMotifAbsence(), [](TypeMotifAbsence& m) { m.Libelle = "A"; });
    MotifB = test::TBaseKSTest::CreerDepuisDefauts(B.XiMotifAbsence(), [](TypeMotifAbsence& m) { m.Libelle = "B"; });
    const auto absence = [&](uint32_t AEleve, int k) {
      const auto [semaine, place] = PlaceAbsence(k);
      test::TBaseKSTest::CreerDepuisDefauts(B.XiAbsenceEleve(), [&](TypeAbsenceEleve& a) {
        a.NumeroEleve = AEleve;
        a.SemaineDebut = uint32_t(semaine);
        a.PlaceDebut = place;
        a.SemaineFin = uint32_t(semaine);
        a.PlaceFin = place + cLargeur - 1;
        a.NumeroMotifAbsence = MotifA;
      });
    };
    // The bound is inclusive: 101 students, of whom number 50 is the measured one, with 50 created
    // before it and 50 after.
    for (int e = 0; e <= cAutresEleves; ++e) {
      const uint32_t eleve = test::TBaseKSTest::CreerDepuisDefauts(
          B.XiEleve(), [&](TypeEleve& x) { x.Nom = QStringLiteral("E%1").arg(e); });
      if (e == cAutresEleves / 2) {
        Eleve = eleve;
        for (int k = 0; k < cAbsencesEleve; ++k) absence(eleve, k);
      } else {
        // Steps of 37 spread the 20 absences from slot 0 to slot 703 (weeks 1 to 36) with no slot
        // used twice, which the unique key on student and end would refuse.
        for (int k = 0; k < cAbsencesAutres; ++k) absence(eleve, k * 37 % cAbsencesEleve);
      }
    }
    // The memberships.
    std::vector<uint32_t> classes;
    for (int c = 0; c < cClasses; ++c) {
      TypeRessource r;
      B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
      r.Nom = QStringLiteral("C%1").arg(c);
      classes.push_back(B.XiRessource()->CreerArticle(r));
    }
    std::vector<uint32_t> eleves;
    for (int e = 0; e < cElevesLiens; ++e)
      eleves.push_back(test::TBaseKSTest::CreerDepuisDefauts(
          B.XiEleve(), [&](TypeEleve& x) { x.Nom = QStringLiteral("L%1").arg(e); }));
    TXiRelationRessourceEleve& liens = *B.XiRelationRessourceEleve();
    for (int i = 0; i < cLiens; ++i) {
      TypeRelationRessourceEleve l;
      liens.InitialiserNouvelArticle(l);
      l.NumeroEleve = eleves[size_t(i % cElevesLiens)];
      // A student's four memberships are 5,000 apart, a multiple of 200, so i alone would give the
      // same class four times. The 53 shifts each round: student 0 gets classes 0, 53, 106 and
      // 159.
      l.NumeroRessource = classes[size_t((i / cElevesLiens * 53 + i) % cClasses)];
      l.GenreRessource = TypeGenreRessource::Classe;
      const int genre = i % 10;  // 0: ended before; 1-3: entered before; 4-6: leaving after; others inside
      // Against the kept range of days 30 to 300, exit 20 is too early, entry 10 is too early and
      // exit 320 is too late. The other dates, entries 40 to 89 and exits 200 to 249, lie inside
      // it.
      const int entree = genre == 0 ? 2 : (genre <= 3 ? 10 : 40 + i % 50);
      const int sortie = genre == 0 ? 20 : (genre >= 4 && genre <= 6 ? 320 : 200 + i % 50);
      l.DateEntree = Debut + entree;
      l.DateSortie = Debut + sortie;
      LiensOrigine.push_back(l);
      NumerosLiens.push_back(liens.CreerArticle(l));
    }
    // Comes last because it reads the students and absences back from the base and the memberships
    // from LiensOrigine.
    RemplirSqlite();
  }
  // sqlite3_close refuses to close a connection that still has prepared statements, so Finir must
  // have run before.
  ~TBancAbsences() { sqlite3_close(Sqlite); }

  void RemplirSqlite() {
    Sqlite = banc::OuvrirSqliteMemoire();
    // LIENSORIGINE is made while LIENS is still empty: it takes the columns but no rows, key or
    // indexes, and serves as a plain store to refill LIENS from.
    banc::ExecSqlite(Sqlite,
                     "CREATE TABLE MOTIFS (IDENT INTEGER PRIMARY KEY, LIBELLE TEXT, JUSTIFIE INTEGER, DEFAUT INTEGER, "
                     "LTELEVE INTEGER, LTRESP INTEGER, SMSELEVE INTEGER, SMSRESP INTEGER);"
                     "CREATE UNIQUE INDEX M1 ON MOTIFS (LIBELLE);"
                     "CREATE TABLE ELEVES (IDENT INTEGER PRIMARY KEY, NOM TEXT, DESTINATAIRE INTEGER, SMS INTEGER);"
                     "CREATE TABLE RESPONSABLES (IDENT INTEGER PRIMARY KEY, ELEVE INTEGER, RESPONSABLE INTEGER);"
                     "CREATE INDEX R1 ON RESPONSABLES (ELEVE, RESPONSABLE);"
                     "CREATE TABLE ABSENCES (IDENT INTEGER PRIMARY KEY, ELEVE INTEGER, SEMAINEDEBUT INTEGER, "
                     "PLACEDEBUT INTEGER, SEMAINEFIN INTEGER, PLACEFIN INTEGER, REGLEE INTEGER, MOTIF INTEGER, "
                     "LTELEVE INTEGER, LTRESP INTEGER, LTTUTEUR INTEGER, LTMAITRE INTEGER, LTRESPSTAGE INTEGER, "
                     "SMSELEVE INTEGER, SMSRESP INTEGER, LETTRES INTEGER, NBSMS INTEGER, GENREMODIFIANT INTEGER, "
                     "MODIFIANT INTEGER);"
                     "CREATE UNIQUE INDEX A1 ON ABSENCES (ELEVE, SEMAINEFIN, PLACEFIN);"
                     "CREATE INDEX A2 ON ABSENCES (SEMAINEDEBUT, PLACEDEBUT);"
                     "CREATE INDEX A3 ON ABSENCES (SEMAINEFIN, PLACEFIN);"
                     "CREATE INDEX A4 ON ABSENCES (GENREMODIFIANT, MODIFIANT); CREATE INDEX A5 ON ABSENCES (LTELEVE);"
                     "CREATE INDEX A6 ON ABSENCES (LTMAITRE); CREATE INDEX A7 ON ABSENCES (LTRESP);"
                     "CREATE INDEX A8 ON ABSENCES (LTRESPSTAGE); CREATE INDEX A9 ON ABSENCES (LTTUTEUR);"
                     "CREATE INDEX A10 ON ABSENCES (MOTIF); CREATE INDEX A11 ON ABSENCES (SMSELEVE);"
                     "CREATE INDEX A12 ON ABSENCES (SMSRESP);"
                     "CREATE TABLE LIENS (IDENT INTEGER PRIMARY KEY, GENRE INTEGER, RESSOURCE INTEGER, ELEVE INTEGER, "
                     "ENTREE REAL, SORTIE REAL);"
                     "CREATE INDEX L1 ON LIENS (GENRE, RESSOURCE, ELEVE); CREATE INDEX L2 ON LIENS (ELEVE, GENRE, RESSOURCE);"
                     "CREATE INDEX L3 ON LIENS (ELEVE, RESSOURCE); CREATE INDEX L4 ON LIENS (GENRE, ELEVE);"
                     "CREATE INDEX L5 ON LIENS (RESSOURCE);"
                     "CREATE TABLE LIENSORIGINE AS SELECT * FROM LIENS;");
    banc::ExecSqlite(Sqlite, "BEGIN");
    banc::InsererLignesSqlite(Sqlite, "INSERT INTO MOTIFS (IDENT, LIBELLE, JUSTIFIE, DEFAUT) VALUES (?, ?, 1, 0)", 2,
                              [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, 2, i ? "B" : "A", -1, SQLITE_STATIC); });
    // The students keep their numbers from the base, so Eleve names the same student on both
    // sides.
    for (const uint32_t n : B.XiEleve()->GetNumerosArticles()) {
      sqlite3_stmt* s = banc::PreparerSqlite(Sqlite, "INSERT INTO ELEVES (IDENT, NOM, DESTINATAIRE, SMS) VALUES (?, ?, 0, 0)");
      const QByteArray nom = B.XiEleve()->Lire(n).Nom.toUtf8();
      sqlite3_bind_int64(s, 1, n);
      sqlite3_bind_text(s, 2, nom.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(s);
      sqlite3_finalize(s);
    }
    {
      sqlite3_stmt* s = banc::PreparerSqlite(
          Sqlite, "INSERT INTO ABSENCES (IDENT, ELEVE, SEMAINEDEBUT, PLACEDEBUT, SEMAINEFIN, PLACEFIN, REGLEE, MOTIF, "
                  "LTELEVE, LTRESP, LTTUTEUR, LTMAITRE, LTRESPSTAGE, SMSELEVE, SMSRESP, LETTRES, NBSMS, "
                  "GENREMODIFIANT, MODIFIANT) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
      for (const uint32_t n : B.XiAbsenceEleve()->GetNumerosArticles()) {
        const TypeAbsenceEleve& a = B.XiAbsenceEleve()->Lire(n);
        sqlite3_bind_int64(s, 1, n);
        sqlite3_bind_int64(s, 2, a.NumeroEleve);
        sqlite3_bind_int64(s, 3, a.SemaineDebut);
        sqlite3_bind_int(s, 4, a.PlaceDebut);
        sqlite3_bind_int64(s, 5, a.SemaineFin);
        sqlite3_bind_int(s, 6, a.PlaceFin);
        // Reasons are renumbered here: A is 1 and B is 2, the values the SQLite benchmark passes
        // as literals.
        sqlite3_bind_int64(s, 7, a.NumeroMotifAbsence == MotifA ? 1 : 2);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    {
      sqlite3_stmt* s = banc::PreparerSqlite(
          Sqlite, "INSERT INTO LIENSORIGINE (IDENT, GENRE, RESSOURCE, ELEVE, ENTREE, SORTIE) VALUES (?, ?, ?, ?, ?, ?)");
      for (size_t i = 0; i < LiensOrigine.size(); ++i) {
        const TypeRelationRessourceEleve& l = LiensOrigine[i];
        // Memberships are numbered 1 to 20,000 here, independently of the base; the date
        // statements select on dates alone.
        sqlite3_bind_int64(s, 1, int64_t(i + 1));
        sqlite3_bind_int(s, 2, int(l.GenreRessource));
        sqlite3_bind_int64(s, 3, l.NumeroRessource);
        sqlite3_bind_int64(s, 4, l.NumeroEleve);
        sqlite3_bind_double(s, 5, double(l.DateEntree));
        sqlite3_bind_double(s, 6, double(l.DateSortie));
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_finalize(s);
    }
    banc::ExecSqlite(Sqlite, "INSERT INTO LIENS SELECT * FROM LIENSORIGINE");
    banc::ExecSqlite(Sqlite, "COMMIT");
    // Preparing compiles against the schema, so the tables must exist by now.
    Preparer();
  }

  // --- the SQLite side of the merge ---
  sqlite3_stmt *FParcours = nullptr, *FMotif = nullptr, *FEleve = nullptr, *FResponsables = nullptr,
               *FSupprimer = nullptr, *FModifier = nullptr, *FCreer = nullptr;
  // These statements live as long as the bench, so the timed merge pays for binding and stepping
  // but not for parsing SQL.
  void Preparer() {
    // The filter and the order both follow index A1, so SQLite can seek to the student and week
    // and read on without sorting. The lower bound is a whole week; AjouterSqlite skips the rows
    // of that week that end too early.
    FParcours = banc::PreparerSqlite(Sqlite,
                                     "SELECT IDENT, SEMAINEDEBUT, PLACEDEBUT, SEMAINEFIN, PLACEFIN, MOTIF, REGLEE, "
                                     "LETTRES, NBSMS FROM ABSENCES WHERE ELEVE = ? AND SEMAINEFIN >= ? "
                                     "ORDER BY ELEVE, SEMAINEFIN, PLACEFIN");
    FMotif = banc::PreparerSqlite(Sqlite, "SELECT LTELEVE, LTRESP, SMSELEVE, SMSRESP FROM MOTIFS WHERE IDENT = ?");
    FEleve = banc::PreparerSqlite(Sqlite, "SELECT DESTINATAIRE, SMS FROM ELEVES WHERE IDENT = ?");
    FResponsables = banc::PreparerSqlite(Sqlite, "SELECT RESPONSABLE FROM RESPONSABLES WHERE ELEVE = ?");
    FSupprimer = banc::PreparerSqlite(Sqlite, "DELETE FROM ABSENCES WHERE IDENT = ?");
    FModifier = banc::PreparerSqlite(
        Sqlite, "UPDATE ABSENCES SET SEMAINEDEBUT = ?, PLACEDEBUT = ?, SEMAINEFIN = ?, PLACEFIN = ? WHERE IDENT = ?");
    // IDENT is left out, so SQLite assigns it; a piece or merged absence therefore gets a new
    // number.
    FCreer = banc::PreparerSqlite(
        Sqlite, "INSERT INTO ABSENCES (ELEVE, SEMAINEDEBUT, PLACEDEBUT, SEMAINEFIN, PLACEFIN, REGLEE, MOTIF, "
                "LTELEVE, LTRESP, LTTUTEUR, LTMAITRE, LTRESPSTAGE, SMSELEVE, SMSRESP, LETTRES, NBSMS, "
                "GENREMODIFIANT, MODIFIANT) VALUES (?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, 0, 0)");
  }
  // Call it once, before the destructor: the pointers are not cleared, and a second call would
  // finalize freed statements.
  void Finir() {
    for (sqlite3_stmt* s : {FParcours, FMotif, FEleve, FResponsables, FSupprimer, FModifier, FCreer}) sqlite3_finalize(s);
  }
  // Puts week and place on one line so that spans compare as plain integers and the last place of
  // a week is next to the first of the following one. With 400 places, week 2 place 84 is 884, and
  // dividing by 400 gives back 2 and 84.
  static int64_t Point(int64_t ASemaine, int64_t APlace, int32_t APlaces) { return ASemaine * APlaces + APlace; }
  // For statements that return no row. An error is printed and the run goes on; the reset makes
  // the statement ready for its next values.
  void Etape(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE)
      std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Sqlite));
    sqlite3_reset(s);
  }
  // Both bounds are points, ends included, split back into week and place by division and
  // remainder.
  void Creer(int64_t ADebut, int64_t AFin, int64_t AMotif, int64_t ALettres, int64_t ASMS) {
    sqlite3_bind_int64(FCreer, 1, Eleve);
    sqlite3_bind_int64(FCreer, 2, ADebut / Places);
    sqlite3_bind_int64(FCreer, 3, ADebut % Places);
    sqlite3_bind_int64(FCreer, 4, AFin / Places);
    sqlite3_bind_int64(FCreer, 5, AFin % Places);
    sqlite3_bind_int64(FCreer, 6, AMotif);
    sqlite3_bind_int64(FCreer, 7, ALettres);
    sqlite3_bind_int64(FCreer, 8, ASMS);
    Etape(FCreer);
  }
  // The service's merge in adding mode (every absence unsettled, as the span).
  void AjouterSqlite(int64_t ADebut, int64_t AFin, int64_t AMotif) {
    banc::ExecSqlite(Sqlite, "BEGIN");
    // The walk only notes the changes, which are applied after it, so that no row is altered under
    // the cursor reading it. For an absence on places 0 to 5 and a span 2 to 3 of another reason,
    // it notes a shortening to 0-1 and a piece 4-5, and the span becomes a row of its own.
    std::vector<int64_t> supprimer;
    std::vector<std::array<int64_t, 3>> modifier;  // ident, start, end
    std::vector<std::array<int64_t, 3>> pieces;    // start, end, reason
    int64_t debut = ADebut, fin = AFin, lettres = 0, sms = 0;
    sqlite3_bind_int64(FParcours, 1, Eleve);
    // Starts from the place before the span: if the span opens a week, an absence ending on the
    // last place of the week before still has to be found, as it may merge.
    sqlite3_bind_int64(FParcours, 2, (debut - 1) / Places);
    while (sqlite3_step(FParcours) == SQLITE_ROW) {
      const int64_t ident = sqlite3_column_int64(FParcours, 0);
      const int64_t ed = Point(sqlite3_column_int64(FParcours, 1), sqlite3_column_int64(FParcours, 2), Places);
      const int64_t ef = Point(sqlite3_column_int64(FParcours, 3), sqlite3_column_int64(FParcours, 4), Places);
      const int64_t motif = sqlite3_column_int64(FParcours, 5);
      if (ef < debut - 1) continue;
      // Rows come by end, and a student's absences do not overlap, so the starts rise too and
      // nothing further on can touch the span. The + 1 lets through an absence that begins right
      // after it.
      if (ed > fin + 1) break;
      // The letter and SMS counts of each absence the span touches are added up for the row
      // created at the end.
      const auto reprendre = [&] {
        lettres += sqlite3_column_int64(FParcours, 7);
        sms += sqlite3_column_int64(FParcours, 8);
      };
      // A fully covered absence disappears whatever its reason, so this test comes before the one
      // on the reason.
      if (debut <= ed && ef <= fin) {
        reprendre();
        supprimer.push_back(ident);
      } else if (motif == AMotif) {
        reprendre();
        // Same reason, overlapping or merely adjoining: the span grows over the absence and
        // replaces it. Giving 2-3 its first reason back takes in 0-1, drops the covered 2-3 and
        // takes in 4-5, which leaves a single row 0-5. Later rows are compared with the widened
        // span.
        debut = std::min(debut, ed);
        fin = std::max(fin, ef);
        supprimer.push_back(ident);
      } else if (ed <= fin && debut <= ef) {
        reprendre();
        // The absence starts at or before the span. What sticks out after the span becomes a new
        // piece; what lies before it stays in the existing row, which is deleted if nothing is
        // left there.
        if (ed <= debut) {
          if (fin < ef) pieces.push_back({fin + 1, ef, motif});
          if (ed == debut)
            supprimer.push_back(ident);
          else
            modifier.push_back({ident, ed, debut - 1});
        } else {
          // The span covers the start but not the end, since full cover was handled above: span
          // 2-7 over absence 5-10 leaves 8-10.
          modifier.push_back({ident, fin + 1, ef});
        }
      }
    }
    // The loop may have left by break with the statement still on a row; this ends the read before
    // the table changes.
    sqlite3_reset(FParcours);
    // Deletions go first because the row created last can have the same end as a deleted one, and
    // A1 allows only one per student.
    for (const int64_t i : supprimer) {
      sqlite3_bind_int64(FSupprimer, 1, i);
      Etape(FSupprimer);
    }
    for (const auto& [i, d, f] : modifier) {
      sqlite3_bind_int64(FModifier, 1, d / Places);
      sqlite3_bind_int64(FModifier, 2, d % Places);
      sqlite3_bind_int64(FModifier, 3, f / Places);
      sqlite3_bind_int64(FModifier, 4, f % Places);
      sqlite3_bind_int64(FModifier, 5, i);
      Etape(FModifier);
    }
    // Must follow the updates: a piece ends where the cut absence used to end, so inserting it
    // before the shortening would break the unique index.
    for (const auto& [d, f, m] : pieces) Creer(d, f, m, 0, 0);
    // The values read from here on are not used; the reads are there for their cost. RESPONSABLES
    // holds no rows, so its loop ends at the first step.
    sqlite3_bind_int64(FMotif, 1, AMotif);
    sqlite3_step(FMotif);
    sqlite3_reset(FMotif);
    sqlite3_bind_int64(FEleve, 1, Eleve);
    sqlite3_step(FEleve);
    sqlite3_reset(FEleve);
    sqlite3_bind_int64(FResponsables, 1, Eleve);
    while (sqlite3_step(FResponsables) == SQLITE_ROW) {
    }
    sqlite3_reset(FResponsables);
    Creer(debut, fin, AMotif, lettres, sms);
    banc::ExecSqlite(Sqlite, "COMMIT");
  }

  // The measured student's absences still as they were built.
  bool AbsencesIntactes() {
    // Entry k is compared with slot k, so this relies on the list coming in order of time.
    const TCardinalDynArray siennes = B.XiAbsenceEleve()->IdentsParEleve(Eleve);
    if (siennes.size() != size_t(cAbsencesEleve)) return false;
    for (size_t k = 0; k < siennes.size(); ++k) {
      const TypeAbsenceEleve& a = B.XiAbsenceEleve()->Lire(siennes[k]);
      const auto [semaine, place] = PlaceAbsence(int(k));
      if (a.SemaineDebut != uint32_t(semaine) || a.PlaceDebut != place || a.PlaceFin != place + cLargeur - 1 ||
          a.NumeroMotifAbsence != MotifA)
        return false;
    }
    return true;
  }

  // The memberships put back as they were built (untimed).
  void RemettreLiens() {
    TXiRelationRessourceEleve& liens = *B.XiRelationRessourceEleve();
    // After a cut, 6,000 memberships are unchanged and skipped, 12,000 get a date back and 2,000
    // are created again.
    for (size_t i = 0; i < LiensOrigine.size(); ++i) {
      if (liens.ArticleExiste(NumerosLiens[i])) {
        const TypeRelationRessourceEleve& l = liens.Lire(NumerosLiens[i]);
        if (l.DateEntree == LiensOrigine[i].DateEntree && l.DateSortie == LiensOrigine[i].DateSortie) continue;
        TypeRelationRessourceEleve r = LiensOrigine[i];
        r.Ident = l.Ident;
        liens.ModifierArticle(NumerosLiens[i], r);
      } else {
        TypeRelationRessourceEleve r = LiensOrigine[i];
        r.Ident = 0;
        // The new number must be kept, or the next restore would look for an article that is gone.
        NumerosLiens[i] = liens.CreerArticle(r);
      }
    }
  }
  void RemettreLiensSqlite() {
    banc::ExecSqlite(Sqlite, "BEGIN; DELETE FROM LIENS; INSERT INTO LIENS SELECT * FROM LIENSORIGINE; COMMIT");
  }
  void HorsDateSqlite() {
    // A date of 0 means none, hence the <> 0 tests, and a date equal to a bound is kept. Deleting
    // first spares clearing the entry of 2,000 rows that are about to go. Preparing the three
    // statements is part of the measured time.
    sqlite3_stmt* supprimer = banc::PreparerSqlite(Sqlite, "DELETE FROM LIENS WHERE SORTIE <> 0 AND SORTIE < ?");
    sqlite3_stmt* entrees = banc::PreparerSqlite(Sqlite, "UPDATE LIENS SET ENTREE = 0 WHERE ENTREE <> 0 AND ENTREE < ?");
    sqlite3_stmt* sorties = banc::PreparerSqlite(Sqlite, "UPDATE LIENS SET SORTIE = 0 WHERE SORTIE <> 0 AND SORTIE > ?");
    banc::ExecSqlite(Sqlite, "BEGIN");
    sqlite3_bind_double(supprimer, 1, Debut + cDebutGarde);
    sqlite3_bind_double(entrees, 1, Debut + cDebutGarde);
    sqlite3_bind_double(sorties, 1, Debut + cFinGarde);
    for (sqlite3_stmt* s : {supprimer, entrees, sorties}) {
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(Sqlite));
      sqlite3_finalize(s);
    }
    banc::ExecSqlite(Sqlite, "COMMIT");
  }
};

std::unique_ptr<TBancAbsences>& BancPartage() { return ks::bench::BancPartage<TBancAbsences>(); }  // freed by main
TBancAbsences& Banc() { return ks::bench::Banc<TBancAbsences>(); }

void Plancher_SqliteAjouterPeriode(benchmark::State& AEtat) {
  TBancAbsences& b = Banc();
  for (auto _ : AEtat) {
    const auto [semaine, place] = PlaceAbsence(b.SuivanteSqlite);
    // 7 and 1,000 have no common factor, so all 1,000 absences are visited before one comes back:
    // 0, 7, ... 994, 1.
    b.SuivanteSqlite = (b.SuivanteSqlite + 7) % cAbsencesEleve;
    // Places 2 and 3 of an absence covering 0 to 5 lie strictly inside it, so the first call has
    // to leave a piece on each side.
    const int64_t debut = TBancAbsences::Point(semaine, place + 2, b.Places);
    b.AjouterSqlite(debut, debut + 1, 2);
    b.AjouterSqlite(debut, debut + 1, 1);
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * 2);
}
BENCHMARK(Plancher_SqliteAjouterPeriode)->Unit(benchmark::kMicrosecond);

void Service_AjouterPeriode(benchmark::State& AEtat) {
  TBancAbsences& b = Banc();
  Ptr<IServiceAbsenceEleve> service = b.Stand.Local<IServiceAbsenceEleve>();
  TypeModifiant auteur{TypeGenreModifiant::dmUtilisateur, 0};
  bool echec = false;
  for (auto _ : AEtat) {
    const auto [semaine, place] = PlaceAbsence(b.Suivante);
    b.Suivante = (b.Suivante + 7) % cAbsencesEleve;
    try {
      b.Stand.AppelDistant([&] {
        service->AjouterPeriode(b.Eleve, uint32_t(semaine), place + 2, uint32_t(semaine), place + 3, false, b.MotifB,
                                auteur);
      });
      b.Stand.AppelDistant([&] {
        service->AjouterPeriode(b.Eleve, uint32_t(semaine), place + 2, uint32_t(semaine), place + 3, false, b.MotifA,
                                auteur);
      });
    } catch (const Exception&) {
      // The loop goes on after an exception; the failure is reported once it is over.
      echec = true;
    }
  }
  // Checked outside the timed loop: a wrong merge or a call that threw turns the result into an
  // error instead of a time.
  if (echec || !b.AbsencesIntactes()) AEtat.SkipWithError("the absences did not come back");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * 2);
}
BENCHMARK(Service_AjouterPeriode)->Unit(benchmark::kMicrosecond);

void Plancher_SqliteHorsDate(benchmark::State& AEtat) {
  TBancAbsences& b = Banc();
  for (auto _ : AEtat) {
    b.HorsDateSqlite();
    AEtat.PauseTiming();
    b.RemettreLiensSqlite();
    AEtat.ResumeTiming();
  }
  // Counts the memberships examined, 20,000 per iteration, not the 14,000 deleted or changed.
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLiens);
}
BENCHMARK(Plancher_SqliteHorsDate)->Unit(benchmark::kMicrosecond);

void Service_SupprimerPromotionsAffecteesHorsDate(benchmark::State& AEtat) {
  TBancAbsences& b = Banc();
  Ptr<IServiceEleve> service = b.Stand.Local<IServiceEleve>();
  bool echec = false;
  for (auto _ : AEtat) {
    try {
      b.Stand.AppelDistant([&] {
        service->SupprimerPromotionsAffecteesHorsDate(TDateTime(b.Debut + cDebutGarde), TDateTime(b.Debut + cFinGarde));
      });
    } catch (const Exception&) {
      echec = true;
    }
    AEtat.PauseTiming();
    // The tenth that ended too early must be gone, leaving 18,000. This has to be tested before
    // RemettreLiens creates them again.
    if (b.B.XiRelationRessourceEleve()->GetNumerosArticles().size() != size_t(cLiens - cLiens / 10)) echec = true;
    b.RemettreLiens();
    AEtat.ResumeTiming();
  }
  if (echec) AEtat.SkipWithError("the memberships were not cut");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLiens);
}
BENCHMARK(Service_SupprimerPromotionsAffecteesHorsDate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    // The names must match the benchmark functions above, and the measures exist only once the run
    // is over.
    rapporteur.ImprimerRatios({
        {"Service_AjouterPeriode", "Plancher_SqliteAjouterPeriode",
         "a span cut into one of 1,000 absences and merged back (SQLite / service)", true},
        {"Service_SupprimerPromotionsAffecteesHorsDate", "Plancher_SqliteHorsDate",
         "20,000 memberships cut to the dates (SQLite / service)", true},
    });
  }
  // The pointer may be empty if no bench was built. Finir comes before the reset, whose destructor
  // closes the connection.
  if (BancPartage()) BancPartage()->Finir();
  // Freed here rather than at program exit, because the stand must be gone before the services are
  // shut down.
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
