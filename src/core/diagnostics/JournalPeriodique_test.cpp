// The daily text journal: the lines as they are written (timestamp,
// indentation, CR LF, the switch's own lines, nothing while off), the file
// of each day or month and the change of day, the size limit (oldest of the
// journal's files first, the current file and foreign files kept), and a
// folder that cannot be made losing the lines without stopping the caller.
#include "core/diagnostics/JournalPeriodique.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace journal_periodique_test {

QByteArray LireJP(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

void EcrireJP(const QString& AChemin, const QByteArray& AOctets) {
  QFile fichier(AChemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(AOctets);
}

class JournalPeriodiqueTest : public ::testing::Test {
 protected:
  void SetUp() override { DefinirHorloge(&Horloge); }
  void TearDown() override { DefinirHorloge(nullptr); }

  test::THorlogeTest Horloge{QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7, 42))};
  QTemporaryDir Temp;
  QString Dossier = Temp.path() + QStringLiteral("/Journaux/Communication");
};

TEST_F(JournalPeriodiqueTest, LignesHorodateesIndenteesEtBasculeTracee) {
  TJournalHttpPeriodiqueSimple journal(QStringLiteral("EvenementsTcp"), 100, true, true, true, Dossier,
                                       QStringLiteral(".log"));
  // Created off: nothing written, not even a file.
  journal.Ecrire(QStringLiteral("perdue"));
  const QString fichier = Dossier + QStringLiteral("/2026-12-17.log");
  EXPECT_EQ(journal.NomFichierCourant(), fichier);
  EXPECT_FALSE(QFile::exists(fichier));
  journal.SetActif(true);
  journal.SetIndentation(2);
  journal.Ecrire(QStringLiteral("Connexion é"));
  journal.SetActif(false);
  journal.Ecrire(QStringLiteral("perdue aussi"));
  EXPECT_EQ(QString::fromUtf8(LireJP(fichier)),
            QStringLiteral("17/12/2026 09:05:07:042 : Trace activée\r\n"
                           "17/12/2026 09:05:07:042 :   Connexion é\r\n"
                           "17/12/2026 09:05:07:042 :   Trace désactivée\r\n"));
}

// Without timestamps or activation tracing, a line is the indentation and
// the text; an existing file of the day is appended to, never cut.
TEST_F(JournalPeriodiqueTest, SansHorodatageLaLigneSeuleAjouteeAuFichierDuJour) {
  ASSERT_TRUE(QDir().mkpath(Dossier));
  EcrireJP(Dossier + QStringLiteral("/2026-12-17.txt"), "avant\r\n");
  TJournalHttpPeriodiqueSimple journal(QStringLiteral("J"), 1, false, false, true, Dossier, QStringLiteral(".txt"));
  journal.SetActif(true);
  journal.Ecrire(QStringLiteral("ligne"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-17.txt")), QByteArray("avant\r\nligne\r\n"));
}

// The next line after midnight goes to the new day's file; a monthly
// journal keeps one file for the month.
TEST_F(JournalPeriodiqueTest, ChangementDeJourEtJournalMensuel) {
  TJournalHttpPeriodiqueSimple jour(QStringLiteral("J"), 100, false, false, true, Dossier, QStringLiteral(".log"));
  TJournalHttpPeriodiqueSimple mois(QStringLiteral("M"), 100, false, false, false, Dossier + QStringLiteral("/m"),
                                    QStringLiteral(".log"));
  jour.SetActif(true);
  mois.SetActif(true);
  jour.Ecrire(QStringLiteral("a"));
  mois.Ecrire(QStringLiteral("a"));
  Horloge.FMaintenant = QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1));
  jour.Ecrire(QStringLiteral("b"));
  mois.Ecrire(QStringLiteral("b"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-17.log")), QByteArray("a\r\n"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-18.log")), QByteArray("b\r\n"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/m/2026-12.log")), QByteArray("a\r\nb\r\n"));
}

// Past the limit (counted when a file is opened), the journal's oldest
// files go first; the current file stays, and a file not named as the
// journal's is never counted nor deleted.
TEST_F(JournalPeriodiqueTest, LimiteDeTailleSupprimeLesPlusAnciens) {
  ASSERT_TRUE(QDir().mkpath(Dossier));
  const QByteArray dix(10, 'x');
  for (const char* nom : {"/2026-12-14.log", "/2026-12-15.log", "/2026-12-16.log"})
    EcrireJP(Dossier + QString::fromLatin1(nom), dix);
  EcrireJP(Dossier + QStringLiteral("/notes.log"), QByteArray(100, 'n'));
  EcrireJP(Dossier + QStringLiteral("/2026-1-14.log"), dix);
  TJournalHttpPeriodiqueSimple journal(QStringLiteral("J"), 100, false, false, true, Dossier, QStringLiteral(".log"));
  journal.SetTailleMax(15);
  journal.SetActif(true);
  journal.Ecrire(QStringLiteral("1234"));  // 30 bytes before it: the two oldest go
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2026-12-14.log")));
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2026-12-15.log")));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2026-12-16.log")));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/notes.log")));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2026-1-14.log")));
  journal.SetTailleMax(1);
  Horloge.FMaintenant = QDateTime(QDate(2026, 12, 18), QTime(8, 0));
  journal.Ecrire(QStringLiteral("lendemain"));
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2026-12-16.log")));
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2026-12-17.log")));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-18.log")), QByteArray("lendemain\r\n"));
}

// A folder that cannot be made (a file stands in its way) loses the lines
// and raises nothing; once the way is free, the next line is written.
TEST_F(JournalPeriodiqueTest, DossierImpossiblePerdLaLigneSansLever) {
  EcrireJP(Temp.path() + QStringLiteral("/Journaux"), "un fichier");
  TJournalHttpPeriodiqueSimple journal(QStringLiteral("J"), 100, true, true, true, Dossier, QStringLiteral(".log"));
  EXPECT_NO_THROW(journal.SetActif(true));
  EXPECT_NO_THROW(journal.Ecrire(QStringLiteral("perdue")));
  ASSERT_TRUE(QFile::remove(Temp.path() + QStringLiteral("/Journaux")));
  journal.Ecrire(QStringLiteral("écrite"));
  EXPECT_EQ(QString::fromUtf8(LireJP(journal.NomFichierCourant())),
            QStringLiteral("17/12/2026 09:05:07:042 : écrite\r\n"));
}

}  // namespace journal_periodique_test
}  // namespace ks
