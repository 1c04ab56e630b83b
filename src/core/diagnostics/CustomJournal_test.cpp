// The file journals: the header of a new file and the entries written over
// the footer, a file cut by a crash appended to without touching what it
// holds, the files of the day and of the month on the test clock, the purge
// of the folder before a new file, the listing and the deletion of the files,
// and the process-wide table of journals.
#include "core/diagnostics/CustomJournal.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace custom_journal_test {

QByteArray LireCJ(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

void EcrireCJ(const QString& AChemin, const QByteArray& AOctets) {
  QFile fichier(AChemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(AOctets);
}

// A daily journal with a header and a footer, as the XML journals have.
class TJournalPiedEssaiCJ : public TJournalHttpCommun {
  KS_CLASSE(TJournalPiedEssaiCJ, TJournalHttpCommun)
 public:
  TJournalPiedEssaiCJ(const QString& ANom, const QString& AModele, bool AQuotidien = true, int32_t ATailleMax = 0,
                      const QString& APrefixe = {})
      : TJournalHttpCommun(ANom, AModele, AQuotidien, ATailleMax, true, APrefixe) {}
  ~TJournalPiedEssaiCJ() override { ++Detruits; }
  static inline int Detruits = 0;

 protected:
  QString EnteteFichier() override { return QStringLiteral("<J>\r\n"); }
  QString PiedFichier() override { return QStringLiteral("\r\n</J>"); }
};

class CustomJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { DefinirHorloge(&Horloge); }
  void TearDown() override { DefinirHorloge(nullptr); }

  Detenu<TJournalPiedEssaiCJ> Journal(const QString& ANom = QStringLiteral("Essai_CJ"), bool AQuotidien = true,
                                      int32_t ATailleMax = 0, const QString& APrefixe = {}) {
    auto journal = NouveauDetenu<TJournalPiedEssaiCJ>(ANom, Dossier + QStringLiteral("/.log"), AQuotidien,
                                                      ATailleMax, APrefixe);
    journal->SetActif(true);
    return journal;
  }

  test::THorlogeTest Horloge{QDateTime(QDate(2024, 3, 15), QTime(23, 59, 58))};
  QTemporaryDir Temp;
  QString Dossier = Temp.path() + QStringLiteral("/Journaux/Console/Evenements");
  QString Fichier = Dossier + QStringLiteral("/2024-03-15.log");
};

// The first entry brings the header and the footer; each later one goes over
// the footer, which comes back after it.
TEST_F(CustomJournalTest, EntreesEcritesSurLePied) {
  auto journal = Journal();
  journal->Ecrire(QStringLiteral("<E a=\"1\" />"));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\n<E a=\"1\" />\r\n</J>\r\n"));
  journal->Ecrire(QStringLiteral("<E a=\"é\" />"));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\n<E a=\"1\" />\r\n<E a=\"\xC3\xA9\" />\r\n</J>\r\n"));
  // Another journal (another run of the program) goes on in the same file.
  journal.reset();
  auto suivant = Journal();
  suivant->Ecrire(QStringLiteral("<E a=\"3\" />"));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\n<E a=\"1\" />\r\n<E a=\"\xC3\xA9\" />\r\n<E a=\"3\" />\r\n</J>\r\n"));
}

// A file that does not end as a whole write leaves it (cut by a crash in an
// entry or in the footer) is never stepped back into: the next entry comes
// after a line break, and what the file held stays as it was.
TEST_F(CustomJournalTest, FichierCoupeParUnCrashCompleteSansToucherLesEntrees) {
  ASSERT_TRUE(QDir().mkpath(Dossier));
  const struct {
    QByteArray Avant;
    QByteArray Apres;
  } cas[] = {
      {"<J>\r\n<E a=\"1\" />\r\n<E a=\"coup", "<J>\r\n<E a=\"1\" />\r\n<E a=\"coup\r\n<E b />\r\n</J>\r\n"},
      {"<J>\r\n<E a=\"1\" />\r\n</J", "<J>\r\n<E a=\"1\" />\r\n</J\r\n<E b />\r\n</J>\r\n"},
      {"<J>\r\n<E a=\"1\" />\r\n", "<J>\r\n<E a=\"1\" />\r\n<E b />\r\n</J>\r\n"},
      // Shorter than the footer: appended to as well.
      {"<J", "<J\r\n<E b />\r\n</J>\r\n"},
  };
  for (const auto& c : cas) {
    EcrireCJ(Fichier, c.Avant);
    auto journal = Journal();
    journal->Ecrire(QStringLiteral("<E b />"));
    EXPECT_EQ(LireCJ(Fichier), c.Apres) << c.Avant.toStdString();
  }
}

// The current file follows the test clock: a new daily file at midnight;
// a monthly journal names its file "yyyy-mm" after its prefix.
TEST_F(CustomJournalTest, FichierDuJourEtDuMoisSelonLHorloge) {
  auto jour = Journal();
  auto mois = Journal(QStringLiteral("Mois_CJ"), false, 0, QStringLiteral("acces_"));
  EXPECT_EQ(jour->GetNomFichierCourant(), Fichier);
  EXPECT_EQ(mois->GetNomFichierCourant(), Dossier + QStringLiteral("/acces_2024-03.log"));
  jour->Ecrire(QStringLiteral("avant"));
  mois->Ecrire(QStringLiteral("avant"));
  Horloge.FMaintenant = QDateTime(QDate(2024, 3, 16), QTime(0, 0, 1));
  jour->Ecrire(QStringLiteral("apres"));
  mois->Ecrire(QStringLiteral("apres"));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\navant\r\n</J>\r\n"));
  EXPECT_EQ(LireCJ(Dossier + QStringLiteral("/2024-03-16.log")), QByteArray("<J>\r\napres\r\n</J>\r\n"));
  EXPECT_EQ(LireCJ(Dossier + QStringLiteral("/acces_2024-03.log")), QByteArray("<J>\r\navant\r\napres\r\n</J>\r\n"));
  EXPECT_EQ(mois->NomFichierDate(EncodeDate(2025, 1, 31)), Dossier + QStringLiteral("/acces_2025-01.log"));
}

// With a limit of 5 MiB and 6 MiB of older files of the extension (whoever
// wrote them), the oldest go before the first write of the day, until at
// most 5 MiB remain; files of another extension do not count. Later writes
// of the day purge nothing.
TEST_F(CustomJournalTest, PurgeDesPlusAnciensAvantLePremierEcritDuJour) {
  Horloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(8, 0));
  ASSERT_TRUE(QDir().mkpath(Dossier));
  const QByteArray mio(1048576, 'x');
  for (int jour = 5; jour <= 10; ++jour) EcrireCJ(Dossier + QStringLiteral("/2024-03-%1.log").arg(jour, 2, 10, QChar(u'0')), mio);
  EcrireCJ(Dossier + QStringLiteral("/autre.txt"), mio + mio);
  auto journal = Journal(QStringLiteral("Essai_CJ"), true, 5);
  journal->Ecrire(QStringLiteral("a"));
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2024-03-05.log")));
  for (int jour = 6; jour <= 10; ++jour)
    EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2024-03-%1.log").arg(jour, 2, 10, QChar(u'0')))) << jour;
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/autre.txt")));
  EcrireCJ(Dossier + QStringLiteral("/2024-03-04.log"), mio);
  journal->Ecrire(QStringLiteral("b"));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2024-03-04.log")));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\na\r\nb\r\n</J>\r\n"));
  // Without a limit nothing goes.
  journal->SetTailleMax(0);
  Horloge.FMaintenant = QDateTime(QDate(2024, 3, 16), QTime(8, 0));
  journal->Ecrire(QStringLiteral("c"));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2024-03-04.log")));
}

// The listing keeps the files of the extension (no folder), in order; the
// full name of a listed name; deleting the open file closes it first, and
// the next write makes it anew with its header. A file deleted from outside
// is made anew too, not written into while unlinked.
TEST_F(CustomJournalTest, ListeEtEffacementDesFichiers) {
  ASSERT_TRUE(QDir().mkpath(Dossier + QStringLiteral("/dossier.log")));
  EcrireCJ(Dossier + QStringLiteral("/2024-03-14.log"), "x");
  EcrireCJ(Dossier + QStringLiteral("/notes.txt"), "x");
  auto journal = Journal();
  journal->Ecrire(QStringLiteral("a"));
  EXPECT_EQ(journal->ListeFichiers(), (QStringList{QStringLiteral("2024-03-14.log"), QStringLiteral("2024-03-15.log")}));
  EXPECT_EQ(journal->NomFichierComplet(QStringLiteral("2024-03-14")), Dossier + QStringLiteral("/2024-03-14.log"));
  // A name from a request never leaves the folder.
  for (const char* nom : {"../2024-03-14", "a/b", "..", "x\\..\\y"})
    EXPECT_TRUE(journal->NomFichierComplet(QString::fromLatin1(nom)).isEmpty()) << nom;
  EcrireCJ(Temp.path() + QStringLiteral("/Journaux/Console/hors.log"), "x");
  journal->EffacerFichier(QStringLiteral("../hors"));
  EXPECT_TRUE(QFile::exists(Temp.path() + QStringLiteral("/Journaux/Console/hors.log")));
  journal->EffacerFichier(QStringLiteral("2024-03-15"));
  EXPECT_FALSE(QFile::exists(Fichier));
  journal->Ecrire(QStringLiteral("b"));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\nb\r\n</J>\r\n"));
  ASSERT_TRUE(QFile::remove(Fichier));
  journal->Ecrire(QStringLiteral("c"));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\nc\r\n</J>\r\n"));
  // A name that is not there, or none: nothing happens.
  EXPECT_NO_THROW(journal->EffacerFichier(QStringLiteral("absent")));
  EXPECT_NO_THROW(journal->EffacerFichier(QString()));
  EXPECT_TRUE(QFile::exists(Fichier));
}

// Writing follows the switch; a line goes in whatever the switch; the
// template's backslashes are folders; a journal with no folder writes
// nothing and raises nothing.
TEST_F(CustomJournalTest, ActivationModeleEtJournalSansDossier) {
  auto journal = NouveauDetenu<TJournalPiedEssaiCJ>(QStringLiteral("Essai_CJ"),
                                                    Temp.path() + QStringLiteral("\\Journaux\\Console\\Evenements\\.log"));
  EXPECT_FALSE(journal->GetActif());
  EXPECT_EQ(journal->Dossier(), Dossier + u'/');
  EXPECT_EQ(journal->Extension(), QStringLiteral(".log"));
  journal->Ecrire(QStringLiteral("perdue"));
  journal->EcrireFormat(QStringLiteral("%s perdue"), {QStringLiteral("aussi")});
  EXPECT_FALSE(QFile::exists(Fichier));
  journal->EcrireLigne(QStringLiteral("ligne"));
  journal->SetActif(true);
  journal->EcrireFormat(QStringLiteral("%s (#%d)"), {QStringLiteral("x"), 7});
  journal->EcrireFormat(QStringLiteral("%d%"), {QStringLiteral("pas un nombre")});
  journal->SetIndentation(3);
  EXPECT_EQ(journal->Indentation(), QStringLiteral("   "));
  EXPECT_EQ(LireCJ(Fichier), QByteArray("<J>\r\nligne\r\nx (#7)\r\n%d%\r\n</J>\r\n"));

  auto sansDossier = NouveauDetenu<TJournalPiedEssaiCJ>(QStringLiteral("SansDossier_CJ"), QStringLiteral(".log"));
  sansDossier->SetActif(true);
  EXPECT_NO_THROW(sansDossier->Ecrire(QStringLiteral("nulle part")));
  EXPECT_TRUE(sansDossier->ListeFichiers().isEmpty());
  EXPECT_FALSE(QFile::exists(QStringLiteral("2024-03-15.log")));
}

// The table holds the last journal made under a name; freeing a journal the
// table no longer names leaves the newer one; the journals left in it are
// freed by its finalisation.
TEST_F(CustomJournalTest, TableDesJournaux) {
  const int avant = TTableJournaux::Nombre();
  auto premier = Journal(QStringLiteral("Table_CJ"));
  EXPECT_EQ(TTableJournaux::Journal(QStringLiteral("Table_CJ")), premier.get());
  auto second = Journal(QStringLiteral("Table_CJ"));
  EXPECT_EQ(TTableJournaux::Journal(QStringLiteral("Table_CJ")), second.get());
  premier.reset();
  EXPECT_EQ(TTableJournaux::Journal(QStringLiteral("Table_CJ")), second.get());
  second.reset();
  EXPECT_EQ(TTableJournaux::Journal(QStringLiteral("Table_CJ")), nullptr);
  EXPECT_EQ(TTableJournaux::Nombre(), avant);

  const int detruits = TJournalPiedEssaiCJ::Detruits;
  Journal(QStringLiteral("Laisse_CJ")).release();
  EXPECT_EQ(TTableJournaux::Nombre(), avant + 1);
  ASSERT_EQ(avant, 0);  // no other test leaves a journal behind
  TTableJournaux::Finaliser();
  EXPECT_EQ(TJournalPiedEssaiCJ::Detruits, detruits + 1);
  EXPECT_EQ(TTableJournaux::Journal(QStringLiteral("Laisse_CJ")), nullptr);
}

}  // namespace custom_journal_test
}  // namespace ks
