// The daily text journal: the lines as they are written (timestamp,
// indentation, CR LF, the switch's own lines, nothing while off), the file
// of each day or month and the change of day, the size limit of every
// journal applied to it, and a folder that cannot be made losing the lines
// without stopping the caller.
// The list of statistics providers: yesterday's files copied under the
// destination's sub-folders, a missing file skipped, a failure journalled
// without stopping the next providers, the trace of additions and removals.
#include "core/diagnostics/JournalPeriodique.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/Journaux.h"
#include "core/diagnostics/Traces.h"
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

// A daily journal of Temp's folder (".log" unless said).
Detenu<TJournalHttpPeriodiqueSimple> JournalJP(const QString& ANom, bool ATracer, bool AHorodatage, bool AJournalier,
                                               const QString& ADossier, const QString& AExtension = ".log",
                                               uint32_t ATailleMo = 100) {
  return NouveauDetenu<TJournalHttpPeriodiqueSimple>(ANom, ATailleMo, ATracer, AHorodatage, AJournalier, ADossier,
                                                     AExtension);
}

TEST_F(JournalPeriodiqueTest, LignesHorodateesIndenteesEtBasculeTracee) {
  auto journal = JournalJP(QStringLiteral("EvenementsTcp"), true, true, true, Dossier);
  // Created off: nothing written, not even a file.
  journal->Ecrire(QStringLiteral("perdue"));
  const QString fichier = Dossier + QStringLiteral("/2026-12-17.log");
  EXPECT_EQ(journal->GetNomFichierCourant(), fichier);
  EXPECT_EQ(journal->GetTypeContenu(), QStringLiteral("text/plain"));
  EXPECT_FALSE(journal->EstAdministrable());
  EXPECT_FALSE(QFile::exists(fichier));
  journal->SetActif(true);
  journal->SetIndentation(2);
  journal->Ecrire(QStringLiteral("Connexion é"));
  journal->SetActif(false);
  journal->Ecrire(QStringLiteral("perdue aussi"));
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
  auto journal = JournalJP(QStringLiteral("J"), false, false, true, Dossier, QStringLiteral(".txt"));
  journal->SetActif(true);
  journal->Ecrire(QStringLiteral("ligne"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-17.txt")), QByteArray("avant\r\nligne\r\n"));
}

// The next line after midnight goes to the new day's file; a monthly
// journal keeps one file for the month.
TEST_F(JournalPeriodiqueTest, ChangementDeJourEtJournalMensuel) {
  auto jour = JournalJP(QStringLiteral("J"), false, false, true, Dossier);
  auto mois = JournalJP(QStringLiteral("M"), false, false, false, Dossier + QStringLiteral("/m"));
  jour->SetActif(true);
  mois->SetActif(true);
  jour->Ecrire(QStringLiteral("a"));
  mois->Ecrire(QStringLiteral("a"));
  Horloge.FMaintenant = QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1));
  jour->Ecrire(QStringLiteral("b"));
  mois->Ecrire(QStringLiteral("b"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-17.log")), QByteArray("a\r\n"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-18.log")), QByteArray("b\r\n"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/m/2026-12.log")), QByteArray("a\r\nb\r\n"));
}

// The size limit is that of every journal (CustomJournal.h): counted before
// a new file is made, over every file of the folder with the extension,
// oldest name first; the file of the day, once made, is never counted
// against itself.
TEST_F(JournalPeriodiqueTest, LimiteDeTailleAvantLeNouveauFichierDuJour) {
  ASSERT_TRUE(QDir().mkpath(Dossier));
  const QByteArray mio(1048576, 'x');
  for (const char* nom : {"/2026-12-14.log", "/2026-12-15.log"}) EcrireJP(Dossier + QString::fromLatin1(nom), mio);
  EcrireJP(Dossier + QStringLiteral("/2026-12-16.txt"), mio + mio);
  auto journal = JournalJP(QStringLiteral("J"), false, false, true, Dossier, QStringLiteral(".log"), 1);
  journal->SetActif(true);
  journal->Ecrire(QStringLiteral("1234"));
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2026-12-14.log")));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2026-12-15.log")));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2026-12-16.txt")));
  journal->Ecrire(QStringLiteral("5678"));
  EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/2026-12-15.log")));
  Horloge.FMaintenant = QDateTime(QDate(2026, 12, 18), QTime(8, 0));
  journal->Ecrire(QStringLiteral("lendemain"));
  EXPECT_FALSE(QFile::exists(Dossier + QStringLiteral("/2026-12-15.log")));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-17.log")), QByteArray("1234\r\n5678\r\n"));
  EXPECT_EQ(LireJP(Dossier + QStringLiteral("/2026-12-18.log")), QByteArray("lendemain\r\n"));
}

// A folder that cannot be made (a file stands in its way) loses the lines
// and raises nothing; once the way is free, the next line is written.
TEST_F(JournalPeriodiqueTest, DossierImpossiblePerdLaLigneSansLever) {
  EcrireJP(Temp.path() + QStringLiteral("/Journaux"), "un fichier");
  auto journal = JournalJP(QStringLiteral("J"), true, true, true, Dossier);
  EXPECT_NO_THROW(journal->SetActif(true));
  EXPECT_NO_THROW(journal->Ecrire(QStringLiteral("perdue")));
  ASSERT_TRUE(QFile::remove(Temp.path() + QStringLiteral("/Journaux")));
  journal->Ecrire(QStringLiteral("écrite"));
  EXPECT_EQ(QString::fromUtf8(LireJP(journal->GetNomFichierCourant())),
            QStringLiteral("17/12/2026 09:05:07:042 : écrite\r\n"));
}

// The application's data folder (the trace's folder).
class TDossierEssaiJP : public TObjetInterfacable, public virtual IDossierSpecial {
  KS_CLASSE(TDossierEssaiJP, TObjetInterfacable)
  KS_INTERFACES(IDossierSpecial)
 public:
  explicit TDossierEssaiJP(QString ADossier) : TObjetInterfacable(true), FDossier(std::move(ADossier)) {}
  QString Dossier(uint8_t, TypeNiveauDossierSpecial, uint8_t, const QString&) override { return FDossier; }
  QString DossierApplication(const QString&, uint8_t, TypeNiveauDossierSpecial, uint8_t, const QString&) override {
    return FDossier;
  }
  QString DossierContexte(IContexteExecution*) override { return FDossier; }
  QString GetDossierDonneesApplication() override { return FDossier; }
  bool SetDossierDonneesApplication(const QString&) override { return false; }

 private:
  QString FDossier;
};

// The event journals, keeping what they are given.
class TJournauxEssaiJP : public TObjetInterfacable, public virtual IJournauxEvenements {
  KS_CLASSE(TJournauxEssaiJP, TObjetInterfacable)
  KS_INTERFACES(IJournauxEvenements)
 public:
  TJournauxEssaiJP() : TObjetInterfacable(true) {}
  void CreerJournauxParDefaut() override {}
  void EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                               const QString& ADetail, uint32_t) override {
    Entrees << ACategorie + u'|' + APriorite + u'|' + ATitre + u'|' + ADetail;
  }
  void DeclarerCategorieJournaux(const QString&, const QString&, const QString&, int32_t, bool, uint32_t,
                                 uint32_t) override {}
  void SetNiveauActivationJournaux(const QString&, uint32_t) override {}
  void ActiverJournal(TypeGenreJournalEvenement, bool) override {}
  Ptr<IJournalEvenements> Journal(TypeGenreJournalEvenement) override { return nullptr; }
  QString NomFichierJournal(TypeGenreJournalEvenement) override { return {}; }
  TStream* FluxJournal(TypeGenreJournalEvenement) override { return nullptr; }
  void AfficherJournal(TypeGenreJournalEvenement) override {}
  QStringList Entrees;
};

class ListeFournisseursStatistiquesTest : public JournalPeriodiqueTest {
 protected:
  ListeFournisseursStatistiquesTest() {
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(Journaux.get()));
  }
  ~ListeFournisseursStatistiquesTest() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
  }
  // A daily journal in Temp's "<ANom>" folder, statistics name ANom.
  Detenu<TJournalHttpPeriodiqueSimpleStats> Journal(const QString& ANom) {
    return NouveauDetenu<TJournalHttpPeriodiqueSimpleStats>(ANom, 100, false, false, true, Temp.path() + u'/' + ANom,
                                                            QStringLiteral(".log"), ANom);
  }

  Ptr<TJournauxEssaiJP> Journaux = Nouveau<TJournauxEssaiJP>();
  Ptr<TDossierEssaiJP> Dossiers = Nouveau<TDossierEssaiJP>(Temp.path() + QStringLiteral("/donnees"));
  QString Destination = Temp.path() + QStringLiteral("/stats");
};

// Each provider's file of yesterday lands in "<destination>/ServeurDonnees/
// <its name>/", replacing an earlier copy; a provider without yesterday's
// file is skipped silently; a folder that cannot be made is journalled and
// the next provider is still copied.
TEST_F(ListeFournisseursStatistiquesTest, CopieLesFichiersDHierEtPoursuitApresUnEchec) {
  auto tcp = Journal(QStringLiteral("EvenementsTcp"));
  auto absent = Journal(QStringLiteral("Absent"));
  auto bloque = Journal(QStringLiteral("Bloque"));
  auto console = Journal(QStringLiteral("Console"));
  ASSERT_TRUE(QDir().mkpath(tcp->Dossier()));
  ASSERT_TRUE(QDir().mkpath(bloque->Dossier()));
  ASSERT_TRUE(QDir().mkpath(console->Dossier()));
  EcrireJP(tcp->Dossier() + QStringLiteral("2026-12-16.log"), "hier tcp\r\n");
  EcrireJP(tcp->Dossier() + QStringLiteral("2026-12-17.log"), "aujourd'hui\r\n");
  EcrireJP(bloque->Dossier() + QStringLiteral("2026-12-16.log"), "hier bloque\r\n");
  EcrireJP(console->Dossier() + QStringLiteral("2026-12-16.log"), "hier console\r\n");
  const QString sortie = Destination + QStringLiteral("/ServeurDonnees/");
  ASSERT_TRUE(QDir().mkpath(sortie + QStringLiteral("EvenementsTcp")));
  EcrireJP(sortie + QStringLiteral("EvenementsTcp/2026-12-16.log"), "ancienne copie, plus longue");
  // A file where the provider's folder would go.
  EcrireJP(sortie + QStringLiteral("Bloque"), "un fichier");

  Ptr<TListeFournisseurLogStatistiques> liste = Nouveau<TListeFournisseurLogStatistiques>(
      Dossiers.get(), QStringLiteral("ServeurDonnees"));
  for (auto* journal : {tcp.get(), absent.get(), bloque.get(), console.get()}) liste->AjouterFournisseur(journal);
  ASSERT_EQ(liste->GetNombreFournisseurs(), 4);
  liste->TransfererLogHier(Destination);

  EXPECT_EQ(LireJP(sortie + QStringLiteral("EvenementsTcp/2026-12-16.log")), QByteArray("hier tcp\r\n"));
  EXPECT_FALSE(QFile::exists(sortie + QStringLiteral("EvenementsTcp/2026-12-17.log")));
  EXPECT_FALSE(QFile::exists(sortie + QStringLiteral("Absent")));
  EXPECT_EQ(LireJP(sortie + QStringLiteral("Bloque")), QByteArray("un fichier"));
  EXPECT_EQ(LireJP(sortie + QStringLiteral("Console/2026-12-16.log")), QByteArray("hier console\r\n"));
  EXPECT_EQ(Journaux->Entrees,
            QStringList{QStringLiteral("Base|Anomalie|Impossible de créer le répertoire ") + sortie +
                        QStringLiteral("Bloque|TransfererLogHier")});
  for (auto* journal : {tcp.get(), absent.get(), bloque.get(), console.get()}) liste->EnleverFournisseur(journal);
}

// The list keeps its providers in order; a removal of one it does not hold
// changes nothing; an index outside answers nil. With the trace on, each
// addition and removal is written with the provider's class.
TEST_F(ListeFournisseursStatistiquesTest, AjoutsEtRetraitsTracesDansLOrdre) {
  auto a = Journal(QStringLiteral("A"));
  auto b = Journal(QStringLiteral("B"));
  Ptr<TListeFournisseurLogStatistiques> liste = Nouveau<TListeFournisseurLogStatistiques>(
      Dossiers.get(), QStringLiteral("ServeurDonnees"));
  EXPECT_EQ(liste->Trace()->NomFichierTrace(), Temp.path() + QStringLiteral("/donnees/StatsHebergement.trace"));
  liste->Trace()->Activer(1);
  liste->AjouterFournisseur(a.get());
  liste->AjouterFournisseur(b.get());
  liste->EnleverFournisseur(nullptr);
  ASSERT_EQ(liste->GetNombreFournisseurs(), 2);
  EXPECT_EQ(liste->GetFournisseur(0).get(), static_cast<IFournisseurLogStatistiques*>(a.get()));
  EXPECT_EQ(liste->GetFournisseur(1).get(), static_cast<IFournisseurLogStatistiques*>(b.get()));
  EXPECT_EQ(liste->GetFournisseur(2), nullptr);
  EXPECT_EQ(liste->GetFournisseur(-1), nullptr);
  liste->EnleverFournisseur(a.get());
  ASSERT_EQ(liste->GetNombreFournisseurs(), 1);
  EXPECT_EQ(liste->GetFournisseur(0).get(), static_cast<IFournisseurLogStatistiques*>(b.get()));
  liste->EnleverFournisseur(b.get());
  const QString trace = QString::fromUtf8(LireJP(liste->Trace()->NomFichierTrace()));
  EXPECT_EQ(trace.count(QStringLiteral("Ajout du journal TJournalHttpPeriodiqueSimpleStats")), 2) << trace.toStdString();
  EXPECT_EQ(trace.count(QStringLiteral("Suppression du journal TJournalHttpPeriodiqueSimpleStats")), 2);
}

}  // namespace journal_periodique_test
}  // namespace ks
