/*
 * Runs the journal against a temporary folder, a hand-set clock and a source whose answers the
 * test can change, then reads the files back as bytes. The fixture holds the state: a test adjusts
 * Etat and Horloge, creates the journal, writes lines, and closes it or moves the timers forward
 * before checking the folder. Two tests need no fixture, as they call the static name and interval
 * functions directly. The last one goes through a base and the application's exclusive-mode event,
 * to check the subscription and what the base's destruction does to the journal.
 */
#include "model/serveur/JournalisationOperationCours.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/Minuteries.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "database/testing/BaseEssai.h"
#include "model/services/DerniereOperationCours.h"

namespace ks {
namespace {

// The wall-clock time is the date set by the test plus the ticks elapsed, so advancing the timers
// also moves the date. The rollover depends on it: a timer firing under a fixed date would reopen
// the same day's file.
class THorlogeJournalEssai : public test::THorlogeTest {
 public:
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

// What the journal reads, set by the test.
struct TEtatSourceJournalEssai {
  // The defaults suit most tests: journal on, three files kept, a named author who is not a
  // teacher.
  bool ConserverTrace = true;
  uint32_t Jours = 3;
  QString NomFichierBase;
  QString Auteur = QStringLiteral("DUPONT Jean");
  bool AuteurEnseignant = false;
  std::map<uint32_t, TypeTextesCoursJournal> Cours;
  std::map<uint32_t, uint32_t> Relations;
  QString Login = QStringLiteral("jdupont");
};

// The journal owns its source, so the answers live outside it, in a state held by reference. A
// test can then change them while the journal is open. That state must outlive the journal.
class TSourceJournalEssai : public ISourceJournalOperationCours {
 public:
  explicit TSourceJournalEssai(TEtatSourceJournalEssai& AEtat) : FEtat(AEtat) {}
  bool ConserverTrace() override { return FEtat.ConserverTrace; }
  uint32_t JoursConservationJournaux() override { return FEtat.Jours; }
  QString NomFichierBase() override { return FEtat.NomFichierBase; }
  void AuteurDerniereOperation(QString& ANom, bool& AEnseignant) override {
    ANom = FEtat.Auteur;
    AEnseignant = FEtat.AuteurEnseignant;
  }
  bool TextesCours(uint32_t ANumero, TypeTextesCoursJournal& ATextes) override {
    const auto it = FEtat.Cours.find(ANumero);
    // An unknown number answers false and leaves ATextes untouched; the journal must then do
    // without the course's texts.
    if (it == FEtat.Cours.end()) return false;
    ATextes = it->second;
    return true;
  }
  bool CoursDeRelation(uint32_t ANumero, uint32_t& ACours) override {
    const auto it = FEtat.Relations.find(ANumero);
    if (it == FEtat.Relations.end()) return false;
    ACours = it->second;
    return true;
  }
  QString LoginUtilisateurConnecte() override { return FEtat.Login; }

 private:
  TEtatSourceJournalEssai& FEtat;
};

// The order of the members matters, as they are destroyed in reverse: the journal goes before the
// state its source refers to, the timers before the clock they were given, and the temporary
// folder last.
class JournalOperationsCours : public ::testing::Test {
 protected:
  JournalOperationsCours() {
    Horloge.FMaintenant = QDateTime(QDate(2024, 1, 4), QTime(10, 0));
    DefinirHorloge(&Horloge);
    // The extension gives way to a folder of the same base name: Planning.kal has its journals in
    // Planning/Journaux/, the path that Repertoire() rebuilds by hand.
    Etat.NomFichierBase = Dossier.path() + QStringLiteral("/Planning.kal");
    TypeTextesCoursJournal textes;
    textes.Matiere = QStringLiteral("Mathématiques");
    textes.Duree = QStringLiteral("1h00");
    textes.Enseignants = QStringLiteral("MARTIN");
    textes.Promotions = QStringLiteral("2A");
    textes.Salles = QStringLiteral("B12");
    textes.Dates = QStringLiteral("au 08 janv.");
    textes.NombreSemaines = 12;
    textes.PonderationAvantApport = QStringLiteral("1");
    textes.PonderationApresApport = QStringLiteral("1,5");
    Etat.Cours[7] = textes;
    // Relation 40 leads to course 7, so a line made for the relation must carry the texts of that
    // course.
    Etat.Relations[40] = 7;
  }
  ~JournalOperationsCours() override {
    // The journal is destroyed while the test clock is still in place; the clock is a member of
    // the fixture and must be withdrawn before it dies.
    Journal.reset();
    DefinirHorloge(nullptr);
    // This flag is static and outlives the fixture: left true by the test that cannot open its
    // journal, it would carry over into the next ones.
    TJournalisationOperationCoursKS::IlyADejaEuUnMessage() = false;
  }
  void Creer() {
    Journal = std::make_unique<TJournalisationOperationCoursKS>(std::make_unique<TSourceJournalEssai>(Etat));
  }
  QString Repertoire() const { return Dossier.path() + QStringLiteral("/Planning/Journaux/"); }
  // Creates an empty file, enough for tests that look at names. A failed ASSERT here leaves this
  // helper but does not stop the calling test.
  void Placer(const QString& ANom) {
    QDir().mkpath(Repertoire());
    QFile f(Repertoire() + ANom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList Lignes(const QString& ANom) {
    QFile f(Repertoire() + ANom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ANom.toStdString();
    const QByteArray octets = f.readAll();
    EXPECT_FALSE(octets.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_TRUE(octets.isEmpty() || octets.endsWith("\r\n"));
    QStringList lignes = QString::fromUtf8(octets).split(QStringLiteral("\r\n"));
    // The final CR LF leaves an empty last element after the split: "a", CR LF, "b", CR LF gives
    // three elements, of which two are lines. An empty file gives an empty list.
    if (!lignes.isEmpty() && lignes.back().isEmpty()) lignes.removeLast();
    return lignes;
  }
  QStringList Contenu() {
    // Folders are listed too, so an unexpected one would make the comparison fail. With names in
    // yy-mm-dd form, the sort puts the journals in date order.
    QStringList noms = QDir(Repertoire()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    noms.sort();
    return noms;
  }

  QTemporaryDir Dossier;
  THorlogeJournalEssai Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  TEtatSourceJournalEssai Etat;
  std::unique_ptr<TJournalisationOperationCoursKS> Journal;
};

TEST(JournalOperationsCoursNoms, DatesDesNomsDeJournaux) {
  struct Cas {
    const char* Nom;
    bool Date;
  };
  // The refused names each break one point: a day or month that does not exist, a missing digit,
  // upper case, text after the extension, a four-digit year, a sign in place of a digit, no
  // extension.
  const Cas cas[] = {{"24-01-03.txt", true},     {"99-12-31.txt", true},      {"notes-perso.txt", false},
                     {"24-02-30.txt", false},    {"24-13-01.txt", false},     {"24-1-03.txt", false},
                     {"24-01-03.TXT", false},    {"24-01-03.txt.bak", false}, {"2024-01-03.txt", false},
                     {"+4-01-03.txt", false},    {"24-01-03", false}};
  for (const Cas& c : cas) {
    TDateTime date = 0;
    EXPECT_EQ(TJournalisationOperationCoursKS::DateNomJournal(QString::fromUtf8(c.Nom), date), c.Date) << c.Nom;
  }
  TDateTime date = 0;
  ASSERT_TRUE(TJournalisationOperationCoursKS::DateNomJournal(QStringLiteral("24-01-03.txt"), date));
  EXPECT_EQ(date, EncodeDate(2024, 1, 3));
}

TEST(JournalOperationsCoursNoms, RotationUneMinuteApresMinuit) {
  // 30 s remain until midnight, plus the extra minute: 30,000 + 60,000 = 90,000 ms.
  EXPECT_EQ(TJournalisationOperationCoursKS::IntervalleRotation(EncodeDate(2024, 1, 4) + EncodeTime(23, 59, 30, 0)),
            90000u);
  // At midnight exactly, the next midnight is the one a full day later; taking the current one
  // would give a wait of just one minute.
  EXPECT_EQ(TJournalisationOperationCoursKS::IntervalleRotation(EncodeDate(2024, 1, 4)), 86400000u + 60000u);
  // The milliseconds count: half a second past noon leaves 43,200,000 - 500 ms until midnight.
  EXPECT_EQ(TJournalisationOperationCoursKS::IntervalleRotation(EncodeDate(2024, 1, 4) + EncodeTime(12, 0, 0, 500)),
            43199500u + 60000u);
}

TEST_F(JournalOperationsCours, RetentionNeCompteQueLesJournaux) {
  // Three real journals are present and three are kept, so opening the file of the 4th makes four
  // and the 1st must go. If the two other names counted as well, more journals would be deleted.
  for (const char* nom : {"24-01-01.txt", "24-01-02.txt", "24-01-03.txt", "notes-perso.txt", "24-02-30.txt"})
    Placer(QString::fromUtf8(nom));
  Creer();
  Journal->MettreAJourTimerJournal();
  EXPECT_TRUE(Journal->EstOuvert());
  EXPECT_EQ(Journal->NomCompletJournalAujourdhui(), Repertoire() + "24-01-04.txt");
  EXPECT_EQ(Contenu(), (QStringList{"24-01-02.txt", "24-01-03.txt", "24-01-04.txt", "24-02-30.txt", "notes-perso.txt"}))
      << "the oldest journal goes; other files are neither counted nor deleted";
  EXPECT_EQ(Journal->NbJournalDejaCreer(), 3);
}

TEST_F(JournalOperationsCours, EnteteEtChampsDesLignes) {
  Creer();
  Journal->MettreAJourTimerJournal();
  // The clock moves after the file is opened, so the 10:05:09 expected below shows that a line
  // takes the time of its writing.
  Horloge.FMaintenant = QDateTime(QDate(2024, 1, 4), QTime(10, 5, 9));
  Journal->JournaliserOperationGenre(QStringLiteral("Création"), TypeGenreJournal::Cours, 7);
  // Course 12 is not in the state: the line is still written, with the number in field 5 and the
  // fields after it empty.
  Journal->JournaliserOperationGenre(QStringLiteral("Suppression"), TypeGenreJournal::Cours, 12);
  // A teacher without a name must come out as "Enseignant inconnu", not as an empty field. The
  // mode lines further down ignore this author and carry the connected user's login.
  Etat.AuteurEnseignant = true;
  Etat.Auteur.clear();
  Journal->JournaliserOperationGenre(QStringLiteral("Vérification"), TypeGenreJournal::SansTable, 0);
  Journal->JournaliserOperationGenre(QStringLiteral("Ressource"), TypeGenreJournal::RelationsCours, 40);
  // Relation 41 leads to no course and leaves no line: the nine calls give eight lines, nine with
  // the header.
  Journal->JournaliserOperationGenre(QStringLiteral("Perdue"), TypeGenreJournal::RelationsCours, 41);
  Journal->JournaliserModificationMode(true, false);
  Journal->JournaliserModificationMode(false, true);
  Journal->JournaliserModificationMode(false, false);
  Journal->JournaliserOperationGenre(TypeOperationUtilisateur::TO_CoursCreation, TypeGenreJournal::SansTable, 0);
  Journal->FermerJournal();

  const QStringList lignes = Lignes("24-01-04.txt");
  ASSERT_EQ(lignes.size(), 9);
  EXPECT_EQ(lignes[0],
            "DATE_DE_LA_MODIF\tHEURE_DE_LA_MODIF\tOPERATION\tUTILISATEUR\tMATIERE\tDUREE\tENSEIGNANT\tPROMOTION\tSALLE\t"
            "DATES_DU_COURS\tNOMBRE_DE_SEANCE\tPONDERATION");
  EXPECT_EQ(lignes[1], "04/01/24\t10:05:09\tCréation\tDUPONT Jean\tMathématiques\t1h00\tMARTIN\t2A\tB12\tau 08 janv.\t12\t1\t1,5");
  EXPECT_EQ(lignes[2], "04/01/24\t10:05:09\tSuppression\tDUPONT Jean\t12\t\t\t\t\t\t\t\t") << "a course gone: its number";
  EXPECT_EQ(lignes[3], "04/01/24\t10:05:09\tVérification\tEnseignant inconnu\t\t\t\t\t\t\t\t\t");
  EXPECT_TRUE(lignes[4].startsWith("04/01/24\t10:05:09\tRessource\tEnseignant inconnu\tMathématiques\t"));
  EXPECT_EQ(lignes[5], "04/01/24\t10:05:09\t\tjdupont\tpasse en mode Usage Exclusif\t\t\t\t\t\t\t\t");
  EXPECT_EQ(lignes[6], "04/01/24\t10:05:09\t\tjdupont\tquitte le mode Usage Exclusif\ten enregistrant ses modifications\t\t\t\t\t\t\t");
  EXPECT_EQ(lignes[7], "04/01/24\t10:05:09\t\tjdupont\tquitte le mode Usage Exclusif\ten abandonnant ses modifications\t\t\t\t\t\t\t");
  EXPECT_TRUE(lignes[8].startsWith("04/01/24\t10:05:09\t" + TOperationUtilisateur::IntituleOperation(TypeOperationUtilisateur::TO_CoursCreation) + "\t"));
  // Twelve tabs make thirteen fields, even when the last ones are empty. The loop starts at 1
  // because the header has twelve columns: its single PONDERATION stands over the two weightings.
  for (int i = 1; i < lignes.size(); ++i) EXPECT_EQ(lignes[i].count(u'\t'), 12) << i;

  // Closed: read-only; a later line reopens it, writable again, without a second header.
  EXPECT_FALSE(QFile::permissions(Repertoire() + "24-01-04.txt") & QFileDevice::WriteOwner);
  Journal->JournaliserOperationGenre(QStringLiteral("Encore"), TypeGenreJournal::SansTable, 0);
  Journal->FermerJournal();
  EXPECT_EQ(Lignes("24-01-04.txt").size(), 10);
}

TEST_F(JournalOperationsCours, RotationAMinuitEtListeDesJournaux) {
  Placer("24-01-03.txt");
  Placer("24-01-01.txt");
  Horloge.FMaintenant = QDateTime(QDate(2024, 1, 4), QTime(23, 59, 30));
  Creer();
  Journal->MettreAJourTimerJournal();
  EXPECT_EQ(Journal->Minuterie()->Interval(), 90000u);
  Journal->JournaliserOperationGenre(QStringLiteral("Avant"), TypeGenreJournal::SansTable, 0);
  // One millisecond before the timer is due, the clock reads 00:00:59.999 on the 5th, yet the
  // journal is still on the file of the 4th: the change of file follows the timer, not the date
  // alone.
  Minuteries.Avancer(89999);
  EXPECT_EQ(Journal->NomCompletJournalAujourdhui(), Repertoire() + "24-01-04.txt");
  Minuteries.Avancer(1);
  EXPECT_EQ(Journal->NomCompletJournalAujourdhui(), Repertoire() + "24-01-05.txt");
  // The timer fired at 00:01:00, so the next due time is exactly 24 hours away; the interval is
  // computed again at each rollover.
  EXPECT_EQ(Journal->Minuterie()->Interval(), 86400000u);
  EXPECT_FALSE(QFile::permissions(Repertoire() + "24-01-04.txt") & QFileDevice::WriteOwner);
  Journal->JournaliserOperationGenre(QStringLiteral("Après"), TypeGenreJournal::SansTable, 0);
  // Opening the 4th made three journals, within the limit; the 5th made four, and the 1st was
  // deleted.
  EXPECT_EQ(Contenu(), (QStringList{"24-01-03.txt", "24-01-04.txt", "24-01-05.txt"}));

  // Today's file first (a copy while open), then the days before that exist,
  // three days in all: the 2nd is missing, the 1st out of reach.
  const std::unique_ptr<TListeFichiers> liste = Journal->GetListeStreamJounaux();
  ASSERT_EQ(liste->Count(), 3);
  EXPECT_EQ((*liste)[0].NomFichierComplet, Repertoire() + "24-01-05.txt");
  EXPECT_EQ((*liste)[1].NomFichierComplet, Repertoire() + "24-01-04.txt");
  EXPECT_EQ((*liste)[2].NomFichierComplet, Repertoire() + "24-01-03.txt");
  // The copy has the size of the file on disk while the journal is still open, so the lines
  // already made are in both.
  EXPECT_EQ((*liste)[0].Stream->Size(), QFile(Repertoire() + "24-01-05.txt").size());
  EXPECT_GT((*liste)[0].Stream->Size(), 0);
}

TEST_F(JournalOperationsCours, SansConserverTraceRienNEstEcrit) {
  Etat.ConserverTrace = false;
  Creer();
  Journal->JournaliserOperationGenre(QStringLiteral("Création"), TypeGenreJournal::Cours, 7);
  Journal->JournaliserModificationMode(true, false);
  // With the trace off, even the folder is not created.
  EXPECT_FALSE(QDir(Dossier.path() + "/Planning").exists());
  EXPECT_FALSE(Journal->EstOuvert());
}

TEST_F(JournalOperationsCours, JournalImpossibleAOuvrirNeLevePas) {
  // The journals' folder is a file: nothing can be opened, nothing raised.
  QDir().mkpath(Dossier.path() + "/Planning");
  // An ordinary file takes the name of the journals' folder, so neither the folder nor a journal
  // inside it can be created.
  QFile bloque(Dossier.path() + "/Planning/Journaux");
  ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
  bloque.close();
  Creer();
  Journal->MettreAJourTimerJournal();
  Journal->JournaliserOperationGenre(QStringLiteral("Création"), TypeGenreJournal::Cours, 7);
  EXPECT_FALSE(Journal->EstOuvert());
  EXPECT_TRUE(TJournalisationOperationCoursKS::IlyADejaEuUnMessage());
}

TEST_F(JournalOperationsCours, CompagnonDeLaBaseEtModeExclusif) {
  // Declared outside the block so that it outlives the base: the journal unsubscribes from it when
  // the base frees it, and the count of subscribers is read afterwards.
  TGestionnaireInvocateursMultiples appli;
  {
    auto base = NouvelleBaseXi<essai::TBaseEssai>();
    TJournalisationOperationCoursKS* journal = TJournalisationOperationCoursKS::Creer(
        *base, std::make_unique<TSourceJournalEssai>(Etat), nullptr, &appli, nullptr);
    EXPECT_EQ(base->GetCompagnon(TJournalisationOperationCours::Class()), journal);
    JournaliserOperationCours(*base, TypeOperationUtilisateur::TO_CoursCreation, TypeGenreJournal::Cours, 7);
    appli.GetInvocateurMultiple<TEvenementChangementModeExclusif>().Invoquer(TypeChangementModeExclusif::cmeEntree);
    appli.GetInvocateurMultiple<TEvenementChangementModeExclusif>().Invoquer(TypeChangementModeExclusif::cmeSortie);
  }  // the base frees its journal, which leaves the application's event
  EXPECT_EQ(appli.GetInvocateurMultiple<TEvenementChangementModeExclusif>().Nombre(), 0);
  const QStringList lignes = Lignes("24-01-04.txt");
  ASSERT_EQ(lignes.size(), 4);
  EXPECT_TRUE(lignes[1].contains(QStringLiteral("\tMathématiques\t")));
  EXPECT_TRUE(lignes[2].endsWith(QStringLiteral("\tjdupont\tpasse en mode Usage Exclusif\t\t\t\t\t\t\t\t")));
  // Leaving through the event gives an empty field 6, whereas JournaliserModificationMode states
  // there whether the changes were saved or dropped.
  EXPECT_TRUE(lignes[3].endsWith(QStringLiteral("\tjdupont\tquitte le mode Usage Exclusif\t\t\t\t\t\t\t\t")));
  EXPECT_FALSE(QFile::permissions(Repertoire() + "24-01-04.txt") & QFileDevice::WriteOwner) << "closed with the base";
}

}  // namespace
}  // namespace ks
