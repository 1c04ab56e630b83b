/*
 * Exercises the event journals end to end: the HTML file journal, the system-log journal and the
 * object that feeds both. The fixture gives each of its tests a fresh temporary folder and a fixed
 * clock, so paths, dates and backup names can be compared as exact text. Events go in through the
 * public calls and are read back from the bytes on disk, from a recording sink or from a real
 * datagram socket. The clock and the extension dictionary are shared by the whole process, so a
 * test that sets either one must withdraw it before it ends.
 */
#include "core/diagnostics/Journaux.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "core/application/Anomalies.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/system/Fichiers.h"
#include "core/system/Horloge.h"
#include "core/system/Stream.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

using test::EcrireFichier;
using test::LireFichier;

// The system log of the tests: records what it is told.
class TSortieEssai : public TObjetInterfacable, public virtual ISortieJournalSysteme {
  KS_CLASSE(TSortieEssai, TObjetInterfacable)
  KS_INTERFACES(ISortieJournalSysteme)
 public:
  // Rapporter fills this by position, so the order of the members must stay that of its braces:
  // type, identifier, category, text.
  struct TEvenement {
    uint32_t Type;
    uint32_t Identifiant;
    uint16_t Categorie;
    QString Texte;
  };
  TSortieEssai() : TObjetInterfacable(true) {}
  // Counts every attempt, refused ones included, so a refusal followed by a success leaves
  // Ouvertures at 2.
  bool Ouvrir(const QString& ANomSource) override {
    ++Ouvertures;
    Source = ANomSource;
    return OuvertureAccordee;
  }
  bool Rapporter(uint32_t AEventType, uint32_t AMessageID, uint16_t ACategorie, const QString& AMessage) override {
    Evenements.push_back({AEventType, AMessageID, ACategorie, AMessage});
    return true;
  }
  void Fermer() override { ++Fermetures; }

  // The answer Ouvrir gives; a test sets it to false to play a system log that cannot be reached,
  // and may change it between two events.
  bool OuvertureAccordee = true;
  int Ouvertures = 0;
  int Fermetures = 0;
  QString Source;
  std::vector<TEvenement> Evenements;
};

// The application's data folder, for journals made with every default.
class TDossierEssai : public TObjetInterfacable, public virtual IDossierSpecial {
  KS_CLASSE(TDossierEssai, TObjetInterfacable)
  KS_INTERFACES(IDossierSpecial)
 public:
  explicit TDossierEssai(QString ADossier) : TObjetInterfacable(true), FDossier(std::move(ADossier)) {}
  // Every folder question gets the same answer whatever its arguments, so a journal made with no
  // folder of its own lands in the test's temporary folder.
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

// Holds the folder and the clock that the tests share by inheritance; gtest builds a new fixture
// for each test, so no journal file passes from one to the next.
class Journaux : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against an unusable
    // folder.
    ASSERT_TRUE(temporaire.isValid());
    DefinirHorloge(&horloge);
  }
  // The installed pointer refers to a member of this fixture, so it is withdrawn before that
  // member is destroyed.
  void TearDown() override { DefinirHorloge(nullptr); }

  QString Dossier() const { return temporaire.path() + "/"; }
  // A journal in the test's folder, with one category "Base" at level 1.
  Ptr<TJournalEvenementsHTML> JournalHTML() {
    // Only the folder is given; the subfolder and base name take their defaults, which gives
    // JournalEvenements/Journal.log. With a folder given, nothing has to be published in the
    // extension dictionary.
    Ptr<TJournalEvenementsHTML> journal = Nouveau<TJournalEvenementsHTML>(temporaire.path());
    // Activation level 1 records an event of level 1 (1 >= 1) and drops one of level 2. The name
    // differs from the key "Base", which lets a test see which of the two is written.
    journal->DeclarerCategorie("Base", "Base de données", "Opérations", 12, false, 3, 1);
    return journal;
  }
  // The events of a journal file: its SCRIPT elements.
  static QStringList Evenements(const QByteArray& AContenu) {
    QStringList evenements;
    const QString texte = QString::fromUtf8(AContenu);
    // The search is case-sensitive and finds only bare uppercase tags; the counts the tests expect
    // rely on the fixed page holding none. Each element is cut from its opening tag through the 9
    // characters of its closing tag, and anything between two elements, such as the padding some
    // tests add, is ignored.
    for (qsizetype debut = texte.indexOf("<SCRIPT>"); debut >= 0; debut = texte.indexOf("<SCRIPT>", debut + 1))
      evenements << texte.mid(debut, texte.indexOf("</SCRIPT>", debut) + 9 - debut);
    return evenements;
  }

  QTemporaryDir temporaire;
  // One instant shows the three formats apart: 5 milliseconds appear as "5" in an event's time but
  // "005" in a backup's name, and the day is "02" in the journal but a blank and "2" in a syslog
  // line.
  test::THorlogeTest horloge{QDateTime(QDate(2015, 2, 2), QTime(13, 45, 7, 5))};
};

// --- the HTML journal ----------------------------------------------------------

TEST_F(Journaux, LeFichierCommenceParLaPagePuisUnEvenementParAppel) {
  auto journal = JournalHTML();
  EXPECT_EQ(journal->NomFichier(), Dossier() + "JournalEvenements/Journal.log");
  journal->EcrireEvenement("Base", RS_PrioriteWarning(), "Ouverture", "Base \"A\"", 1);
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "Fermeture", "", 1);

  const QByteArray contenu = LireFichier(journal->NomFichier());
  ASSERT_TRUE(contenu.startsWith("\xEF\xBB\xBF<!DOCTYPE html>"));
  const QString page = TJournalEvenementsHTML::PageFixe();
  // Skips the three bytes of the byte-order mark, which PageFixe leaves out.
  EXPECT_TRUE(contenu.mid(3).startsWith(page.toUtf8()));
  EXPECT_LT(page.indexOf("function AjouterEvenement (AProcessus, ACategorie, APriorite, AInfos, ADetail, ADate, AHeure)"),
            page.indexOf("<body")) << "defined before any event";
  EXPECT_TRUE(page.contains("<body onload=\"Initialisation ()\">"));
  EXPECT_FALSE(page.contains("</body>")) << "the document stays open for the events";
  for (const char* division : {"DescriptionFiltres", "TabReq", "DescriptionAffichage", "Page"})
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"%1\"").arg(division))) << division;
  EXPECT_TRUE(page.contains("Pour afficher le journal d'évènements vous devez activer le Javascript."));
  EXPECT_FALSE(page.contains("innerHTML")) << "events are shown as text, never as markup";

  const QString pid = QString::number(QCoreApplication::applicationPid());
  // The offset is counted in UTF-8 bytes, not characters, because the page holds accented letters.
  // Comparing the whole remainder also proves that nothing stands between the page and the events,
  // or after them. The second field is the category's name, not the key passed to EcrireEvenement.
  EXPECT_EQ(QString::fromUtf8(contenu.mid(3 + page.toUtf8().size())),
            "<SCRIPT>AjouterEvenement (\"" + pid +
                "\", \"Base de données\", \"Avertissement\", \"Ouverture\", \"Base \\\"A\\\"\", \"02/02/2015\", "
                "\"13:45:07:5\");</SCRIPT>"
                "<SCRIPT>AjouterEvenement (\"" +
                pid + "\", \"Base de données\", \"Informations\", \"Fermeture\", \"\", \"02/02/2015\", \"13:45:07:5\");</SCRIPT>");
}

TEST_F(Journaux, UnTexteNePeutNiFermerLaChaineNiLeScript) {
  struct Cas {
    QString texte;
    QString litteral;
  };
  const Cas cas[] = {
      {"l'été\r\nsuite", "\"l\\'été\\nsuite\""},
      {"a\\b \"c\"", "\"a\\\\b \\\"c\\\"\""},
      {"</SCRIPT><script>alert(1)</script>", "\"\\u003C/SCRIPT\\u003E\\u003Cscript\\u003Ealert(1)\\u003C/script\\u003E\""},
      {"&amp;", "\"\\u0026amp;\""},
      {QString("a\nb\rc\td") + QChar(0x2028) + QChar(0x2029), "\"a\\u000Ab\\u000Dc\\u0009d\\u2028\\u2029\""},
  };
  for (const Cas& c : cas) EXPECT_EQ(EncoderLitteralJavaScript(c.texte), c.litteral) << c.texte.toStdString();

  // Every value of the event goes through it, the category's name included.
  auto journal = JournalHTML();
  // The markup is put in the name because the name is what reaches the file; in the key "X" it
  // would not be tested.
  journal->DeclarerCategorie("X", "<b>", "", 1, false, 1, 1);
  journal->EcrireEvenement("X", "</SCRIPT>", "titre\r\nd'un", "<img src=x>", 1);
  const QStringList evenements = Evenements(LireFichier(journal->NomFichier()));
  ASSERT_EQ(evenements.size(), 1);
  EXPECT_TRUE(evenements[0].contains("\"\\u003Cb\\u003E\", \"\\u003C/SCRIPT\\u003E\", \"titre\\nd\\'un\", "
                                     "\"\\u003Cimg src=x\\u003E\""))
      << evenements[0].toStdString();
  EXPECT_EQ(evenements[0].count("SCRIPT>"), 2) << "one element per event";
}

TEST_F(Journaux, SeulesLesCategoriesDeclareesEtActivesEcrivent) {
  auto journal = JournalHTML();
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "niveau 2", "", 2);
  // Level 0 passes any activation level, so the missing declaration is the only reason left to
  // drop this event.
  journal->EcrireEvenement("Inconnue", RS_PrioriteInfo(), "non déclarée", "", 0);
  EXPECT_TRUE(Evenements(LireFichier(journal->NomFichier())).isEmpty());

  // The answer is the category itself, so the new level can be read from it directly.
  EXPECT_EQ(journal->SetNiveauActivation("Base", 2)->FNiveauActivation, 2u);
  EXPECT_EQ(journal->SetNiveauActivation("Inconnue", 2), nullptr);
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "niveau 2", "", 2);
  // The new declaration brings activation level 0, and the event of level 1 that follows is
  // dropped (0 >= 1 is false). Had the level 2 set above survived, that event would have been a
  // second one in the file.
  journal->DeclarerCategorie("Base", "Base", "", 12, false, 3, 0);  // replaces the category
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "après", "", 1);
  const QStringList evenements = Evenements(LireFichier(journal->NomFichier()));
  ASSERT_EQ(evenements.size(), 1);
  EXPECT_TRUE(evenements[0].contains("niveau 2"));

  const TCategorie* interne = journal->Categorie("Interne");
  ASSERT_NE(interne, nullptr);
  EXPECT_EQ(interne->FNom, "Interne");
  EXPECT_EQ(interne->FIDMessages, 1);
  EXPECT_TRUE(interne->FObligatoire);
  EXPECT_EQ(interne->FNiveauActivation, 1u);
  EXPECT_EQ(interne->FNiveauActivationMax, 1u);
}

TEST_F(Journaux, UnFichierSupprimeEstRecreeAvecSaPage) {
  auto journal = JournalHTML();
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "avant", "", 1);
  // On a POSIX system this removes the name only: a handle still open on the file keeps working,
  // and text appended to it would vanish with it. The next write therefore has to notice that the
  // path is gone and create the file again.
  ASSERT_TRUE(QFile::remove(journal->NomFichier()));
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "après", "", 1);
  const QByteArray contenu = LireFichier(journal->NomFichier());
  EXPECT_TRUE(contenu.startsWith("\xEF\xBB\xBF<!DOCTYPE html>"));
  const QStringList evenements = Evenements(contenu);
  // Only the later event remains; "avant" went with the removed file.
  ASSERT_EQ(evenements.size(), 1);
  EXPECT_TRUE(evenements[0].contains("après"));
}

TEST_F(Journaux, UnJournalQuiNePeutEcrireNeLeveRien) {
  // The journal's folder is taken by a file: nothing can be written, nothing raises.
  EcrireFichier(Dossier() + "Bloque");
  // The constructor would create this folder but finds a plain file of that name. It stands
  // outside the no-throw checks, yet an exception here would fail the test too.
  Ptr<TJournalEvenementsHTML> journal = Nouveau<TJournalEvenementsHTML>(temporaire.path(), QString(), "Bloque");
  // "Interne" exists from the start and is active at level 1, so the event passes the category
  // check and the write is really attempted.
  EXPECT_NO_THROW(journal->EcrireEvenement("Interne", RS_PrioriteInfo(), "t", "d", 1));
  EXPECT_EQ(journal->Flux(), nullptr);
  EXPECT_NO_THROW(journal->Afficher());
}

TEST_F(Journaux, AuDelaDeLaTailleMaxLeJournalEstSauvegardePuisRecommence) {
  auto journal = JournalHTML();
  const QString dossier = journal->Dossier();
  // Ten older backups, made in an order that is neither that of their names
  // nor that of their ages: the oldest is the fourth one made.
  const int jours[10] = {5, 3, 9, 1, 7, 2, 10, 4, 8, 6};
  // The digit in the name is the index while the modification time comes from jours, so sorting by
  // name and sorting by age give different orders.
  for (int i = 0; i < 10; ++i) {
    const QString nom = dossier + QStringLiteral("Backup_0%1_01_15__00_00_00_000.log").arg(i);
    EcrireFichier(nom, "ancienne");
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2015, 1, jours[i]), QTime(0, 0)), QFileDevice::FileModificationTime));
  }
  EcrireFichier(dossier + "backup_minuscule.log", "ne compte pas");
  // A journal at its size exactly is not rotated; past it, it is.
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "premier", "", 1);
  {
    QFile f(journal->NomFichier());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Pads the file to exactly 1000000 bytes: the size already there is subtracted before the
    // write.
    f.write(QByteArray(1000000 - int(f.size()), 'x'));
  }
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "à la limite", "", 1);
  // Still the ten made above: at 1000000 bytes the limit is reached but not passed, so the event
  // was simply appended.
  EXPECT_EQ(QDir(dossier).entryList({"Backup*"}, QDir::Files | QDir::CaseSensitive).size(), 10);
  EXPECT_GT(QFileInfo(journal->NomFichier()).size(), 1000000);
  // Taken while the file is past its limit and before the event that triggers the rotation. The
  // backup must equal it byte for byte, which shows that the rotation comes before "suivant" is
  // written.
  const QByteArray avant = LireFichier(journal->NomFichier());

  journal->EcrireEvenement("Base", RS_PrioriteErreur(), "suivant", "", 1);

  const QString sauvegarde = "Backup_02_02_15__13_45_07_005.log";
  EXPECT_EQ(LireFichier(dossier + sauvegarde), avant) << "the whole journal, as it was";
  const QByteArray apres = LireFichier(journal->NomFichier());
  EXPECT_TRUE(apres.startsWith("\xEF\xBB\xBF<!DOCTYPE html>"));
  const QStringList evenements = Evenements(apres);
  // The new file opens with the journal's own notice of the rotation, under "Interne", then holds
  // the event that triggered it.
  ASSERT_EQ(evenements.size(), 2);
  EXPECT_TRUE(evenements[0].contains("\"Interne\", \"Informations\", \"Taille maximale atteinte\", "
                                     "\"Sauvegarde dans le fichier : " +
                                     sauvegarde + "\", \"02/02/2015\", \"13:45:07:5\""));
  EXPECT_TRUE(evenements[1].contains("suivant"));

  QStringList restantes = QDir(dossier).entryList({"Backup*"}, QDir::Files | QDir::CaseSensitive, QDir::Name);
  // The ten old backups and the new one make eleven, so one has to go.
  EXPECT_EQ(restantes.size(), 10) << restantes.join(" ").toStdString();
  // Index 3 holds day 1, the earliest modification time. By name, Backup_00 would come first, so
  // this shows that age decides.
  EXPECT_FALSE(restantes.contains("Backup_03_01_15__00_00_00_000.log")) << "the oldest goes";
  EXPECT_TRUE(restantes.contains(sauvegarde));
  EXPECT_TRUE(QFile::exists(dossier + "backup_minuscule.log"));
}

TEST_F(Journaux, SansCopieCompleteLeJournalNEstPasVide) {
  auto journal = JournalHTML();
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "premier", "", 1);
  {
    QFile f(journal->NomFichier());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The padding alone passes the limit, so the next event must try to rotate.
    f.write(QByteArray(1000001, 'x'));
  }
  // The backup's name is taken by a folder: the copy cannot be made.
  ASSERT_TRUE(QDir().mkpath(journal->Dossier() + "Backup_02_02_15__13_45_07_005.log"));
  // The clock has not moved, so the backup gets the very name now held by the folder. Emptying the
  // journal without a finished copy would lose "premier"; instead the file stays and the event is
  // appended, with no rotation notice.
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "suivant", "", 1);
  const QStringList evenements = Evenements(LireFichier(journal->NomFichier()));
  ASSERT_EQ(evenements.size(), 2);
  EXPECT_TRUE(evenements[0].contains("premier"));
  EXPECT_TRUE(evenements[1].contains("suivant"));
}

TEST_F(Journaux, AfficherCopieLeJournalEnHtml) {
  // The user's temporary folder is the test's own: a shared /tmp/Journal.html
  // would be written by every run at once.
  const QString temporaire = Dossier() + "tmp";
  ASSERT_TRUE(QDir().mkpath(temporaire));
  const QByteArray ancien = qgetenv("TMPDIR");
  // qgetenv answers an empty array both for an unset and for an empty variable, so this flag
  // decides below whether to restore the value or remove the variable.
  const bool avaitAncien = qEnvironmentVariableIsSet("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temporaire));
  // The journal must be built while TMPDIR points to the test's folder. It keeps the path from
  // then on, which is why the variable can be restored at once and the copy's path checked
  // afterwards.
  auto journal = JournalHTML();
  if (avaitAncien)
    qputenv("TMPDIR", ancien);
  else
    qunsetenv("TMPDIR");
  EXPECT_EQ(journal->NomCopieAffichage(), temporaire + "/Journal.html");

  // No event has been written yet, so this call has to create the journal with its page before
  // copying it.
  journal->Afficher();
  EXPECT_TRUE(LireFichier(journal->NomFichier()).startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(LireFichier(journal->NomCopieAffichage()), LireFichier(journal->NomFichier()));
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "ensuite", "", 1);
  journal->Afficher();
  // The first copy held no event. QFile::copy refuses an existing target, so a copy made without
  // removing the old one would still show none.
  EXPECT_EQ(Evenements(LireFichier(journal->NomCopieAffichage())).size(), 1) << "the copy is replaced";
}

// --- the system log --------------------------------------------------------------

TEST_F(Journaux, LesPrioritesDonnentLeurTypeDEvenement) {
  struct Cas {
    QString priorite;
    uint32_t type;
  };
  // The match is exact: "Anomalie" is the error text itself, while "informations" differs from the
  // information text by its first letter only and falls to the error type.
  const Cas cas[] = {
      {RS_PrioriteInfo(), cTypeEvenementInformation},
      {RS_PrioriteWarning(), cTypeEvenementAvertissement},
      {RS_PrioriteErreur(), cTypeEvenementErreur},
      {RS_PrioriteSuccesSecurite(), cTypeEvenementSuccesAudit},
      {RS_PrioriteEchecSecurite(), cTypeEvenementEchecAudit},
      {"Anomalie", cTypeEvenementErreur},
      {"informations", cTypeEvenementErreur},
      {"", cTypeEvenementErreur},
  };
  Ptr<TSortieEssai> sortie = Nouveau<TSortieEssai>();
  Ptr<TJournalEvenementsWindows> journal = Nouveau<TJournalEvenementsWindows>(sortie.get());
  journal->DeclarerCategorie("Base", "Base", "", 12, false, 1, 1);
  for (const Cas& c : cas) journal->EcrireEvenement("Base", c.priorite, "titre", "détail", 1);
  // Above the activation level of 1, so it never reaches the sink and the count below stays that
  // of the table.
  journal->EcrireEvenement("Base", RS_PrioriteInfo(), "niveau 2", "", 2);
  ASSERT_EQ(sortie->Evenements.size(), std::size(cas));
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    EXPECT_EQ(sortie->Evenements[i].Type, cas[i].type) << cas[i].priorite.toStdString();
    EXPECT_EQ(sortie->Evenements[i].Identifiant, 12u);
    EXPECT_EQ(sortie->Evenements[i].Categorie, 0);
    EXPECT_EQ(sortie->Evenements[i].Texte, "Base\ntitre\ndétail\n");
  }
  EXPECT_EQ(sortie->Ouvertures, 1) << "the log is reached once";
  EXPECT_EQ(sortie->Source, NomSourceEvenements(QCoreApplication::applicationFilePath()));
}

TEST_F(Journaux, LeNomDeSourceEstLeProgrammeSuiviDUnBlanc) {
  EXPECT_EQ(NomSourceEvenements("/opt/ks/KsServeur"), "KsServeur ");
  // The dot in the folder "ks.d" must not be taken for the start of the extension; only the file
  // name's own ".bin" gives way to the blank.
  EXPECT_EQ(NomSourceEvenements("/opt/ks.d/KsServeur.bin"), "KsServeur ");
}

TEST_F(Journaux, UnJournalSystemeInjoignableEstRetenteALEvenementSuivant) {
  Ptr<TSortieEssai> sortie = Nouveau<TSortieEssai>();
  sortie->OuvertureAccordee = false;
  {
    // The inner block ends the logger's life before the last check, because its destructor is what
    // gives the log back.
    TEventLogger logger("Source ", sortie.get());
    logger.EcrireMessageErreur("perdu", 3, 0);
    sortie->OuvertureAccordee = true;
    // The logger tries to open again here and succeeds. Only "reçu" arrives: the earlier event was
    // not queued for later.
    logger.EcrireMessageSuccesSecurite("reçu", 4, 0);
    ASSERT_EQ(sortie->Evenements.size(), 1u);
    EXPECT_EQ(sortie->Evenements[0].Texte, "reçu");
    EXPECT_EQ(sortie->Evenements[0].Type, cTypeEvenementSuccesAudit);
    EXPECT_EQ(sortie->Ouvertures, 2);
    EXPECT_EQ(sortie->Fermetures, 0);
  }
  EXPECT_EQ(sortie->Fermetures, 1) << "given back with the logger";
}

TEST_F(Journaux, LeSyslogRecoitUnDatagrammeParEvenement) {
  const QString chemin = Dossier() + "log";
  // Datagram sockets keep message boundaries, so one recv returns one whole event even when its
  // text holds line breaks.
  const int serveur = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  ASSERT_GE(serveur, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const QByteArray nom = QFile::encodeName(chemin);
  // Strictly smaller, so that at least one zero byte of the cleared structure remains after the
  // path and ends it.
  ASSERT_LT(std::size_t(nom.size()), sizeof adresse.sun_path);
  std::memcpy(adresse.sun_path, nom.constData(), std::size_t(nom.size()));
  ASSERT_EQ(::bind(serveur, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);

  {
    // The temporary pointer dies at the end of this statement; the sink lives on through the
    // counted reference the logger holds.
    TEventLogger logger("KsServeur ", Nouveau<TSortieSyslog>(chemin).get());
    logger.EcrireMessageAvertissement("Base\nOuverture\n", 12, 0);
    logger.EcrireMessageEchecSecurite("Connexion refusée", 13, 0);
  }
  const QString pid = QString::number(QCoreApplication::applicationPid());
  // The number in angle brackets is the syslog priority, facility times 8 plus severity: 28 is 3 *
  // 8 + 4 for the warning and 84 is 10 * 8 + 4 for the refused access. The blank that ends the
  // source name does not appear before the process number.
  const QString attendus[] = {"<28>Feb  2 13:45:07 KsServeur[" + pid + "]: Base\nOuverture\n",
                              "<84>Feb  2 13:45:07 KsServeur[" + pid + "]: Connexion refusée"};
  for (const QString& attendu : attendus) {
    char tampon[512];
    // Does not wait: a missing datagram makes the test fail at once instead of hanging.
    const ssize_t n = ::recv(serveur, tampon, sizeof tampon, MSG_DONTWAIT);
    ASSERT_GT(n, 0);
    // The length is passed because recv adds no terminating zero.
    EXPECT_EQ(QString::fromUtf8(tampon, qsizetype(n)), attendu);
  }
  ::close(serveur);

  // Nobody listens any more: the event is lost, quietly.
  TEventLogger logger("KsServeur ", Nouveau<TSortieSyslog>(chemin).get());
  EXPECT_NO_THROW(logger.EcrireMessageErreur("perdu", 1, 0));
}

// --- both journals -----------------------------------------------------------------

TEST_F(Journaux, LesJournauxRecoiventChaqueEvenementSaufDesactives) {
  Ptr<IDossierSpecial> dossiers = Nouveau<TDossierEssai>(temporaire.path());
  TSingletonDictionnaireExtensions::AjouterExtension(IDossierSpecial::IID, dossiers.get());
  // Withdraws the folder service even when a fatal assertion leaves the test early. Locals are
  // destroyed in reverse order, so this runs before dossiers lets go of the object.
  struct Retrait {
    ~Retrait() { TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID); }
  } retrait;
  Ptr<TSortieEssai> sortie = Nouveau<TSortieEssai>();
  Ptr<TJournaux> journaux = Nouveau<TJournaux>(sortie.get());
  EXPECT_EQ(journaux->Journal(TypeGenreJournalEvenement::GJE_HTML), nullptr);
  EXPECT_EQ(journaux->NomFichierJournal(TypeGenreJournalEvenement::GJE_HTML), "");
  // With no journal to write to, the event is dropped, not kept for later; the counts at the end
  // of the test confirm it.
  journaux->EcrireEvenementJournaux("Interne", RS_PrioriteInfo(), "sans journal", "", 1);

  journaux->CreerJournauxParDefaut();
  const QString fichier = journaux->NomFichierJournal(TypeGenreJournalEvenement::GJE_HTML);
  EXPECT_EQ(fichier, Dossier() + "JournalEvenements/Journal.log");
  EXPECT_EQ(journaux->NomFichierJournal(TypeGenreJournalEvenement::GJE_Windows), "");
  EXPECT_EQ(journaux->FluxJournal(TypeGenreJournalEvenement::GJE_Windows), nullptr);
  ASSERT_NE(journaux->FluxJournal(TypeGenreJournalEvenement::GJE_HTML), nullptr);

  journaux->DeclarerCategorieJournaux("Base", "Base", "", 12, false, 2, 1);
  journaux->EcrireEvenementJournaux("Base", RS_PrioriteInfo(), "les deux", "", 1);
  journaux->ActiverJournal(TypeGenreJournalEvenement::GJE_HTML, false);
  // Declared while the HTML journal is disabled; without this declaration reaching it, the last
  // event below would be dropped there as undeclared.
  journaux->DeclarerCategorieJournaux("Securite", "Sécurité", "", 20, true, 1, 1);
  journaux->EcrireEvenementJournaux("Securite", RS_PrioriteEchecSecurite(), "système seul", "", 1);
  journaux->SetNiveauActivationJournaux("Base", 2);
  journaux->EcrireEvenementJournaux("Base", RS_PrioriteInfo(), "niveau 2", "", 2);
  journaux->ActiverJournal(TypeGenreJournalEvenement::GJE_HTML, true);
  journaux->EcrireEvenementJournaux("Securite", RS_PrioriteSuccesSecurite(), "déclarée pendant la pause", "", 1);

  const QStringList html = Evenements(LireFichier(fichier));
  // The HTML journal missed the two events sent while it was disabled, "système seul" and "niveau
  // 2"; the system log received all four.
  ASSERT_EQ(html.size(), 2);
  EXPECT_TRUE(html[0].contains("les deux"));
  EXPECT_TRUE(html[1].contains("\"Sécurité\"")) << "a disabled journal still receives the declarations";
  ASSERT_EQ(sortie->Evenements.size(), 4u);
  EXPECT_EQ(sortie->Evenements[1].Identifiant, 20u);
  // The empty detail still gets its own line end, hence the two at the close.
  EXPECT_EQ(sortie->Evenements[2].Texte, "Base\nniveau 2\n\n");

  // The interface is a virtual base, from which static_cast cannot go down to the class. The raw
  // pointer outlives the temporary Ptr because journaux still holds the journal.
  auto* html2 = dynamic_cast<TJournalEvenementsHTML*>(journaux->Journal(TypeGenreJournalEvenement::GJE_HTML).get());
  ASSERT_NE(html2, nullptr);
  // The level was changed during the pause, so a disabled journal receives level changes as well
  // as declarations.
  EXPECT_EQ(html2->Categorie("Base")->FNiveauActivation, 2u);
}

// Stands in for the registered journals and keeps each event as one text, its five arguments
// joined in call order, so a single comparison checks them all. The other methods do nothing or
// answer empty.
class TJournauxAnomalies : public TObjetInterfacable, public virtual IJournauxEvenements {
  KS_CLASSE(TJournauxAnomalies, TObjetInterfacable)
  KS_INTERFACES(IJournauxEvenements)
 public:
  TJournauxAnomalies() : TObjetInterfacable(true) {}
  QStringList Evenements;
  void CreerJournauxParDefaut() override {}
  void EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                               const QString& ADetail, uint32_t ANiveau) override {
    Evenements << QStringList{ACategorie, APriorite, ATitre, ADetail, QString::number(ANiveau)}.join(" | ");
  }
  void DeclarerCategorieJournaux(const QString&, const QString&, const QString&, int32_t, bool, uint32_t,
                                 uint32_t) override {}
  void SetNiveauActivationJournaux(const QString&, uint32_t) override {}
  void ActiverJournal(TypeGenreJournalEvenement, bool) override {}
  Ptr<IJournalEvenements> Journal(TypeGenreJournalEvenement) override { return {}; }
  QString NomFichierJournal(TypeGenreJournalEvenement) override { return {}; }
  TStream* FluxJournal(TypeGenreJournalEvenement) override { return nullptr; }
  void AfficherJournal(TypeGenreJournalEvenement) override {}
};

// The faults the lower layers mend by themselves (core/application/Anomalies.h)
// reach the registered journals as warnings of the category "Application".
TEST(AnomaliesJournaux, UneAnomalieVaAuxJournauxRecensesCommeAvertissement) {
  SignalerAnomalie("sans journal", "rien");  // nothing registered: nothing told, nothing raised
  Ptr<TJournauxAnomalies> journaux = Nouveau<TJournauxAnomalies>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, journaux.get());
  SignalerAnomalie("Fichier illisible", "mis de côté");
  // Withdrawn before the check, so the dictionary no longer lists these journals when the test
  // ends.
  TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
  // The list holds exactly one entry: the fault reported before the registration was not saved up
  // and delivered later.
  EXPECT_EQ(journaux->Evenements, QStringList{"Application | Avertissement | Fichier illisible | mis de côté | 1"});
}

}  // namespace
}  // namespace ks
