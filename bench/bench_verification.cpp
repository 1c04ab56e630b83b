// One verification of a planning base without corrections, against SQLite in
// memory checking the same references with anti-joins:
// - the base: 2,000 resources (each linked to itself), 20 subjects, 20,000 courses (each with its
//   subject, the default weighting three times, the default typology, an
//   owner and a creator among 20 user copies), 60,000 course links (three
//   per course), 10,000 students, 1,000 assessments and 100,000 marks; for
//   each of the 1,000 classes a grading module holding 10 grading services,
//   its links to them and to the 3 periods of a grading calendar;
// - Xi_References: the reference pass of the planning verifier (every
//   declared reference of the 116 verified tables, every row);
//   Sqlite_References: the same references of the filled tables (courses:
//   ten numbers and the two creator pairs; links, marks, assessments: two
//   each; students and resources: their owner), one NOT EXISTS query per
//   reference over an INTEGER PRIMARY KEY (the lookup by article number);
// - Xi_VerificationComplete: the whole run (reference pass, then the row and
//   table checks of every table) as an automatic run makes it;
// - after the runs, the ten tables whose reference pass costs most.
// The courses are placed (one week each, places that never meet on a shared
// resource), so the course and link checks take their full path; the
// placement evaluation they ask is a stand-in answering from the base.
// An automatic run happens on the main thread at most every 2,000 ms: the
// whole run's figure says what share of that it takes.
// Times are CPU times; the table printed at the end gives the median of the
// runs and the ratio SQLite / tables (above 1: the tables are faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/text/RoutinesTexte.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseKSTest.h"
#include "model/verification/EvaluationVerification.h"
#include "model/verification/VerificateurBaseKS.h"

namespace {

using namespace ks;

constexpr int NbRessourcesVerif = 2'000;
constexpr int NbMatieresVerif = 20;
constexpr int NbCopiesVerif = 20;
constexpr int NbCoursVerif = 20'000;
constexpr int NbLiensParCoursVerif = 3;
constexpr int NbElevesVerif = 10'000;
constexpr int NbDevoirsVerif = 1'000;
constexpr int NbNotesParDevoirVerif = 100;
constexpr int NbServicesClasseVerif = 10;

uint32_t MatiereCoursVerif(int c) { return uint32_t(1 + c % NbMatieresVerif); }
uint32_t CopieVerif(int i) { return uint32_t(1 + i % NbCopiesVerif); }
uint32_t RessourceLienVerif(int c, int k) { return uint32_t(1 + (c * 7 + k * 613) % NbRessourcesVerif); }
uint32_t EleveNoteVerif(int d, int k) { return uint32_t(1 + (d * NbNotesParDevoirVerif + k) % NbElevesVerif); }

// The placement evaluation, answered from the base in the simplest way: a
// course overlaps in the weeks of those of its resources that hold another
// placed course at one of its places; a resource is tied to itself alone;
// no two courses can be compacted.
class TEvaluationBancVerif : public IEvaluationVerification {
 public:
  TypeDomaine GetDomaineDeSuperposition(TBaseXiKS& ABase, uint32_t ACours, int32_t ADuree, int32_t APlace) override {
    const TypeCours& cours = ABase.XiCours()->Lire(ACours);
    const int32_t duree = ADuree ? ADuree : cours.Duree;
    const TRequetesCours& requetes = *ABase.Requetes().Cours;
    TypeDomaine semaines;
    for (const TypeCardinalDomaine& r :
         requetes.ListeRessourcesEtDomainesDeCours(ACours, cours.DomaineCours, cTousLesGenresRessources))
      if (requetes.IlExisteUnCoursPoseSurRessource(r.Numero, r.Domaine, APlace, APlace + duree - 1, ACours))
        semaines = semaines + r.Domaine;
    return semaines;
  }
  uint32_t CompactabiliteEntreCours(TBaseXiKS&, uint32_t, uint32_t, uint32_t) override { return 1; }
  TypeCardinalArrayOfTIntervalDynArray RessourcesLieesParIntervalles(
      TBaseXiKS&, uint32_t ARessource, int32_t, std::span<const TypeIntervalDateTime> AIntervalles) override {
    TypeCardinalArrayOfTIntervalDynArray liees(1);
    liees[0].Init(ARessource, AIntervalles);
    return liees;
  }
};

struct BaseVerificationBanc {
  test::TBaseKSTest base;
  TEvaluationBancVerif evaluation;
  Detenu<TVerificateurBaseKS> verificateur;
  uint32_t ponderation = 0, typologie = 0, service = 0, genre = 0;

  // The grading of each class, sound: its module holding the grading
  // services in order, its links to them, its links to the three periods of
  // one calendar (ending in the future).
  static void RemplirNotationVerif(TBaseXiKS& b) {
    std::vector<uint32_t> services, periodes;
    for (int s = 0; s < NbServicesClasseVerif; ++s)
      services.push_back(test::TBaseKSTest::CreerDepuisDefauts(
          b.XiServiceNotation(), [&](TypeServiceNotation& x) { x.NumeroMatiere = uint32_t(1 + s); }));
    const uint32_t calendrier = test::TBaseKSTest::CreerDepuisDefauts(
        b.XiCalendrierNotation(), [](TypeCalendrierNotation& c) { c.Libelle = QStringLiteral("Trimestres"); });
    for (int p = 0; p < 3; ++p)
      periodes.push_back(test::TBaseKSTest::CreerDepuisDefauts(b.XiPeriodeNotation(), [&](TypePeriodeNotation& x) {
        x.Libelle = QStringLiteral("T%1").arg(p + 1);
        x.NumeroCalendrierNotation = calendrier;
        x.DateDebut = EncodeDate(2030, 1 + 4 * p, 1);
        x.DateFin = EncodeDate(2030, 4 + 4 * p, 28);
      }));
    for (uint32_t classe : b.XiRessource()->IdentsParGenre(TypeGenreRessource::Classe)) {
      const uint32_t module = test::TBaseKSTest::CreerDepuisDefauts(b.XiModuleNotation(), [&](TypeModuleNotation& m) {
        m.Libelle = QStringLiteral("Module");
        m.NumeroRessource = classe;
      });
      for (std::size_t s = 0; s < services.size(); ++s) {
        test::TBaseKSTest::Creer(b.XiRelationServiceNotationModuleNotation(),
                                 TypeRelationServiceNotationModuleNotation{.NumeroServiceNotation = services[s],
                                                                           .NumeroModuleNotation = module,
                                                                           .Ordre = uint32_t(s)});
        test::TBaseKSTest::Creer(b.XiRelationRessourceServiceNotation(),
                                 TypeRelationRessourceServiceNotation{.NumeroServiceNotation = services[s],
                                                                      .NumeroRessource = classe});
      }
      for (uint32_t periode : periodes)
        test::TBaseKSTest::CreerDepuisDefauts(b.XiRelationRessourcePeriodeNotation(),
                                              [&](TypeRelationRessourcePeriodeNotation& l) {
                                                l.NumeroRessource = classe;
                                                l.NumeroPeriodeNotation = periode;
                                                l.NumeroCalendrierNotation = calendrier;
                                              });
    }
  }

  BaseVerificationBanc() {
    auto& b = *base;
    ponderation = b.XiPonderation()->NumeroPonderationParDefaut();
    typologie = b.XiTypologieCours()->NumeroTypologieParDefaut();
    for (int i = 0; i < NbCopiesVerif; ++i) {
      TypeCopieUtilisateur u{.NoOriginal = uint32_t(i + 1), .Nom = QStringLiteral("U%1").arg(i)};
      b.XiCopieUtilisateur()->CreerArticle(u);
    }
    for (int i = 0; i < NbMatieresVerif; ++i)
      test::TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = QStringLiteral("M%1").arg(i); });
    service = test::TBaseKSTest::CreerDepuisDefauts(b.XiServiceNotation(), [](TypeServiceNotation& s) { s.NumeroMatiere = 1; });
    genre = test::TBaseKSTest::Creer(b.XiGenreNotation(), TypeGenreNotation{.Libelle = QStringLiteral("Écrit")});
    TXiRessource* tr = b.XiRessource();
    TXiCours* tc = b.XiCours();
    TXiRelationCours* tl = b.XiRelationCours();
    TXiEleve* te = b.XiEleve();
    TXiDevoir* td = b.XiDevoir();
    TXiNoteDEleve* tn = b.XiNoteDEleve();
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{tr, tc, tl, te, td, tn}) t->InitTrans();
    // A sound resource: a class has the default templates; each resource its link to itself.
    test::TBaseKSTest::CreerDepuisDefauts(b.XiMaquetteBulletin(), [](TypeMaquetteBulletin& m) { m.EstParDefaut = true; });
    test::TBaseKSTest::CreerDepuisDefauts(b.XiMaquetteReleve(), [](TypeMaquetteReleve& m) { m.EstParDefaut = true; });
    for (int i = 0; i < NbRessourcesVerif; ++i) {
      TypeRessource r;
      tr->InitialiserArticle(r, i % 5 == 4 ? TypeGenreRessource::Salle : i % 2 ? TypeGenreRessource::Classe
                                                                              : TypeGenreRessource::Professeur);
      r.Nom = QStringLiteral("R%1").arg(i);
      r.Proprietaire = CopieVerif(i);
      const uint32_t n = tr->CreerArticle(r);
      test::TBaseKSTest::CreerDepuisDefauts(b.XiRelationRessources(), [&](TypeRelationRessources& l) {
        l.GenreRessource1 = l.GenreRessource2 = r.Genre;
        l.NumeroRessource1 = l.NumeroRessource2 = n;
      });
    }
    for (int c = 0; c < NbCoursVerif; ++c) {
      TypeCours cours;
      tc->InitialiserNouvelArticle(cours);
      cours.NumeroMatiere = MatiereCoursVerif(c);
      cours.Proprietaire = CopieVerif(c);
      cours.Createur = {TypeGenreModifiant::dmUtilisateur, CopieVerif(c + 1)};
      // Week 1 + c % 52, place c % 240: two courses of a resource never meet.
      cours.Etat = TypeEtatCours::Pose;
      cours.Duree = 1;
      cours.Place = c % 240;
      cours.DomaineCours = TypeDomaine::DepuisValeur(uint64_t(1) << (1 + c % 52));
      cours.DomainePotentiel = cours.DomaineCours;
      tc->CreerArticle(cours);
      for (int k = 0; k < NbLiensParCoursVerif; ++k) {
        TypeRelationCours l;
        tl->InitialiserNouvelArticle(l);
        l.NumeroCours = uint32_t(c + 1);
        l.NumeroRessource = RessourceLienVerif(c, k);
        l.DomaineRelation = cours.DomaineCours;
        tl->CreerArticle(l);
      }
    }
    for (int i = 0; i < NbElevesVerif; ++i) {
      TypeEleve e;
      te->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("E%1").arg(i);
      e.Proprietaire = CopieVerif(i);
      te->CreerArticle(e);
    }
    for (int d = 0; d < NbDevoirsVerif; ++d) {
      TypeDevoir v{.NumeroServiceNotation = service, .Bareme = 5120, .NumeroGenreNotation = genre};
      td->CreerArticle(v);
      for (int k = 0; k < NbNotesParDevoirVerif; ++k) {
        TypeNoteDEleve n{.Note = 256, .NumeroEleve = EleveNoteVerif(d, k), .NumeroDevoir = uint32_t(d + 1)};
        tn->CreerArticle(n);
      }
    }
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{tn, td, te, tl, tc, tr}) t->Commit();
    RemplirNotationVerif(b);
    for (int i = 0; i < NbCopiesVerif; ++i) base.Gestion->Utilisateurs->Utilisateurs.insert(uint32_t(i + 1));
    verificateur = NouveauDetenu<TVerificateurBaseKS>(&b, false, uint8_t(0));
    verificateur->SetEvaluation(&evaluation);
  }
};

std::unique_ptr<BaseVerificationBanc>& BaseVerificationPartagee() {
  static std::unique_ptr<BaseVerificationBanc> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseVerificationBanc>();
  return base;
}

// No corrections: what an automatic run asks, forced so that the base's mark does not matter.
Ptr<IOptionsVerification> OptionsSansCorrection() {
  return CreerOptionsVerification(cOptionVerifAutomatique | cOptionVerifForcee);
}

// --- SQLite ------------------------------------------------------------------------

struct BaseSqliteVerification {
  sqlite3* db = nullptr;
  std::vector<sqlite3_stmt*> controles;

  BaseSqliteVerification() {
    db = banc::OuvrirSqliteMemoire();
    for (const char* t : {"copie", "matiere", "ponderation", "typologie", "site", "regroupement", "service", "genre"})
      banc::ExecSqlite(db, (std::string("CREATE TABLE ") + t + "(id INTEGER PRIMARY KEY)").c_str());
    banc::ExecSqlite(db, "CREATE TABLE ressource(id INTEGER PRIMARY KEY, proprietaire INTEGER)");
    banc::ExecSqlite(db,
                     "CREATE TABLE cours(id INTEGER PRIMARY KEY, proprietaire INTEGER, courscopie INTEGER,"
                     " matiere INTEGER, pondapres INTEGER, pondavant INTEGER, pondt2 INTEGER, regroupement INTEGER,"
                     " ressourceechec INTEGER, site INTEGER, typologie INTEGER, createurgenre INTEGER,"
                     " createur INTEGER, dernieregenre INTEGER, dernier INTEGER)");
    banc::ExecSqlite(db, "CREATE TABLE lien(id INTEGER PRIMARY KEY, cours INTEGER, ressource INTEGER)");
    banc::ExecSqlite(db, "CREATE TABLE eleve(id INTEGER PRIMARY KEY, proprietaire INTEGER)");
    banc::ExecSqlite(db, "CREATE TABLE devoir(id INTEGER PRIMARY KEY, service INTEGER, genre INTEGER)");
    banc::ExecSqlite(db, "CREATE TABLE note(id INTEGER PRIMARY KEY, eleve INTEGER, devoir INTEGER)");
    banc::ExecSqlite(db, "BEGIN");
    banc::InsererLignesSqlite(db, "INSERT INTO copie(id) VALUES(?)", NbCopiesVerif, [](sqlite3_stmt*, int) {});
    banc::InsererLignesSqlite(db, "INSERT INTO matiere(id) VALUES(?)", NbMatieresVerif, [](sqlite3_stmt*, int) {});
    for (const char* t : {"ponderation", "typologie", "service", "genre"})
      banc::InsererLignesSqlite(db, (std::string("INSERT INTO ") + t + "(id) VALUES(?)").c_str(), 1,
                                [](sqlite3_stmt*, int) {});
    banc::InsererLignesSqlite(db, "INSERT INTO ressource(id, proprietaire) VALUES(?, ?)", NbRessourcesVerif,
                              [](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, 2, CopieVerif(i)); });
    banc::InsererLignesSqlite(
        db,
        "INSERT INTO cours VALUES(?, ?, 0, ?, 1, 1, 1, 0, 0, 0, 1, 0, ?, 0, 0)", NbCoursVerif,
        [](sqlite3_stmt* s, int c) {
          sqlite3_bind_int64(s, 2, CopieVerif(c));
          sqlite3_bind_int64(s, 3, MatiereCoursVerif(c));
          sqlite3_bind_int64(s, 4, CopieVerif(c + 1));
        });
    banc::InsererLignesSqlite(db, "INSERT INTO lien VALUES(?, ?, ?)", NbCoursVerif * NbLiensParCoursVerif,
                              [](sqlite3_stmt* s, int i) {
                                sqlite3_bind_int64(s, 2, 1 + i / NbLiensParCoursVerif);
                                sqlite3_bind_int64(s, 3, RessourceLienVerif(i / NbLiensParCoursVerif, i % NbLiensParCoursVerif));
                              });
    banc::InsererLignesSqlite(db, "INSERT INTO eleve VALUES(?, ?)", NbElevesVerif,
                              [](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, 2, CopieVerif(i)); });
    banc::InsererLignesSqlite(db, "INSERT INTO devoir VALUES(?, 1, 1)", NbDevoirsVerif, [](sqlite3_stmt*, int) {});
    banc::InsererLignesSqlite(db, "INSERT INTO note VALUES(?, ?, ?)", NbDevoirsVerif * NbNotesParDevoirVerif,
                              [](sqlite3_stmt* s, int i) {
                                sqlite3_bind_int64(s, 2, EleveNoteVerif(i / NbNotesParDevoirVerif, i % NbNotesParDevoirVerif));
                                sqlite3_bind_int64(s, 3, 1 + i / NbNotesParDevoirVerif);
                              });
    banc::ExecSqlite(db, "COMMIT");
    // The rows whose reference names nothing; a zero-allowed one skips 0.
    const struct {
      const char* Table;
      const char* Champ;
      const char* Cible;
      bool ZeroAutorise;
    } references[] = {
        {"cours", "proprietaire", "copie", true},      {"cours", "courscopie", "cours", true},
        {"cours", "matiere", "matiere", false},        {"cours", "pondapres", "ponderation", false},
        {"cours", "pondavant", "ponderation", false},  {"cours", "pondt2", "ponderation", false},
        {"cours", "regroupement", "regroupement", true}, {"cours", "ressourceechec", "ressource", true},
        {"cours", "site", "site", true},               {"cours", "typologie", "typologie", false},
        {"lien", "cours", "cours", false},             {"lien", "ressource", "ressource", false},
        {"eleve", "proprietaire", "copie", true},      {"ressource", "proprietaire", "copie", true},
        {"devoir", "service", "service", false},       {"devoir", "genre", "genre", false},
        {"note", "eleve", "eleve", false},             {"note", "devoir", "devoir", false},
    };
    for (const auto& r : references) {
      const std::string sql = std::string("SELECT t.id FROM ") + r.Table + " t WHERE " +
                              (r.ZeroAutorise ? std::string("t.") + r.Champ + " <> 0 AND " : std::string()) +
                              "NOT EXISTS (SELECT 1 FROM " + r.Cible + " c WHERE c.id = t." + r.Champ + ")";
      controles.push_back(banc::PreparerSqlite(db, sql.c_str()));
    }
    // The creator pairs: the kind chooses the table.
    for (const char* paire : {"createur", "dernier"}) {
      const std::string g = std::string(paire) == "createur" ? "createurgenre" : "dernieregenre";
      const std::string sql = "SELECT t.id FROM cours t WHERE t." + std::string(paire) + " <> 0 AND ((t." + g +
                              " = 0 AND NOT EXISTS (SELECT 1 FROM copie c WHERE c.id = t." + paire + ")) OR (t." + g +
                              " = 1 AND NOT EXISTS (SELECT 1 FROM ressource c WHERE c.id = t." + paire + ")))";
      controles.push_back(banc::PreparerSqlite(db, sql.c_str()));
    }
  }
  ~BaseSqliteVerification() {
    for (sqlite3_stmt* s : controles) sqlite3_finalize(s);
    sqlite3_close(db);
  }
};

std::unique_ptr<BaseSqliteVerification>& BaseSqliteVerificationPartagee() {
  static std::unique_ptr<BaseSqliteVerification> base;
  if (!base) base = std::make_unique<BaseSqliteVerification>();
  return base;
}

// --- the runs ------------------------------------------------------------------------

void Xi_References(benchmark::State& state) {
  BaseVerificationBanc& b = *BaseVerificationPartagee();
  for (auto _ : state) {
    TArticlesEnErreur enErreur;
    Ptr<IResultat> erreur;
    b.verificateur->VerifierReferencementsBase(OptionsSansCorrection().get(), &enErreur, erreur);
    if (erreur) state.SkipWithError("references found broken");
    benchmark::DoNotOptimize(enErreur);
  }
}

void Sqlite_References(benchmark::State& state) {
  BaseSqliteVerification& b = *BaseSqliteVerificationPartagee();
  for (auto _ : state) {
    int64_t cassees = 0;
    for (sqlite3_stmt* s : b.controles) {
      while (sqlite3_step(s) == SQLITE_ROW) ++cassees;
      sqlite3_reset(s);
    }
    if (cassees) state.SkipWithError("references found broken");
    benchmark::DoNotOptimize(cassees);
  }
}

void Xi_VerificationComplete(benchmark::State& state) {
  BaseVerificationBanc& b = *BaseVerificationPartagee();
  for (auto _ : state) {
    Ptr<IErreur> erreur;
    b.verificateur->Verifier(OptionsSansCorrection().get(), erreur);
    if (erreur) state.SkipWithError("the base is not sound");
  }
}

BENCHMARK(Xi_References)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_References)->Unit(benchmark::kMillisecond);
BENCHMARK(Xi_VerificationComplete)->Unit(benchmark::kMillisecond);

// The ten tables whose reference pass costs most (median of 5 passes, CPU-bound, wall clock).
void ImprimerDixTablesLesPlusCouteuses() {
  BaseVerificationBanc& b = *BaseVerificationPartagee();
  std::vector<std::pair<double, QString>> couts;
  for (TVerificateurTableKS* v : b.verificateur->VerificateursKS()) {
    std::vector<double> mesures;
    for (int r = 0; r < 5; ++r) {
      const auto debut = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(v->VerifierReferencements(OptionsSansCorrection().get(), nullptr));
      mesures.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    }
    std::sort(mesures.begin(), mesures.end());
    couts.emplace_back(mesures[2], v->Nom() + " (" + QString::number(v->XiObj()->NombreArticles()) + " rows)");
  }
  std::sort(couts.begin(), couts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("\nTOP 10 of the reference pass, median of 5 (ms)\n");
  for (std::size_t i = 0; i < 10 && i < couts.size(); ++i)
    std::printf("%8.3f  %s\n", couts[i].first, couts[i].second.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / tables", "tables", {"References"});
  if (const auto complet = rapporteur.Mediane("Xi_VerificationComplete"))
    std::printf("whole run %.3f ms: %.1f %% of the 2000 ms between two automatic runs\n", *complet,
                *complet / 20.0);
  ImprimerDixTablesLesPlusCouteuses();
  BaseVerificationPartagee().reset();
  BaseSqliteVerificationPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
