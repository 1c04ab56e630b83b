/*
 * Checks the process services against real processes, files and environment variables, and against
 * scripted message boxes instead of a screen. The single-instance tests start this same program a
 * second time and read its answer from a file, because a lock held elsewhere can only be seen from
 * another process. Three fixtures change state shared by the whole process (data root,
 * environment, box handler, assertion handler and option) in SetUp and put it back in TearDown, so
 * tests must not run concurrently within one process. The remaining tests need no fixture and call
 * the services directly.
 */
#include "core/application/UtilitairesProcessus.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <deque>
#include <functional>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/TraitementsDifferes.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/testing/Affichage.h"
#include "core/testing/FichiersTest.h"

namespace ks {
namespace {


// The second process of the single-instance tests: this test program run
// again with only the test below, which asks for the name in
// KS_TEST_INSTANCE_NOM (under the data root KS_TEST_INSTANCE_RACINE) and
// writes the answer, "1" or "0", into the file KS_TEST_INSTANCE_RESULTAT.
TEST(UtilitairesProcessusEnfant, DemandeUnNom) {
  // In an ordinary run the variable is unset and the test skips itself; only DansUnAutreProcessus
  // sets it.
  const QString nom = qEnvironmentVariable("KS_TEST_INSTANCE_NOM");
  if (nom.isEmpty()) GTEST_SKIP() << "only as the second process of InstanceDejaLancee's tests";
  // The root must be set before the name is asked for: the lock folder lies below it, and both
  // processes have to reach the same lock file.
  TRacineDonnees::Definir(qEnvironmentVariable("KS_TEST_INSTANCE_RACINE"));
  const bool reponse = InstanceDejaLancee(nom, {});
  // The answer goes through a file because the exit code only tells whether the test passed. The
  // name stays held until this process ends, after the write.
  test::EcrireFichier(qEnvironmentVariable("KS_TEST_INSTANCE_RESULTAT"), reponse ? "1" : "0");
  TRacineDonnees::Finaliser();
}

// Gives each test a data root inside its own temporary folder, so names still locked by an earlier
// test in this process cannot collide with the ones asked for here.
class UtilitairesProcessusInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    TRacineDonnees::Definir(FTemp.filePath("donnees"));
  }
  void TearDown() override {
    TRacineDonnees::Finaliser();
    qunsetenv("KS_TEST_INSTANCE_NOM");
    qunsetenv("KS_TEST_INSTANCE_RACINE");
    qunsetenv("KS_TEST_INSTANCE_RESULTAT");
  }
  // What a second process answers for ANom.
  QString DansUnAutreProcessus(const QString& ANom) {
    const QString resultat = FTemp.filePath("resultat");
    // Drops the previous answer: a child that fails before writing must not be credited with the
    // last child's "1" or "0".
    QFile::remove(resultat);
    qputenv("KS_TEST_INSTANCE_NOM", ANom.toUtf8());
    qputenv("KS_TEST_INSTANCE_RACINE", FTemp.filePath("donnees").toUtf8());
    qputenv("KS_TEST_INSTANCE_RESULTAT", resultat.toUtf8());
    // The child runs its one test whatever shard this process is.
    const QByteArray shards = qgetenv("GTEST_TOTAL_SHARDS"), index = qgetenv("GTEST_SHARD_INDEX");
    // With sharding left on, the filter's single test could fall to another shard; the child would
    // then run nothing, exit with 0 and write no answer.
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
    // Starts at a value the child is not expected to return, so a code left unwritten fails the
    // check for 0.
    uint32_t code = 99;
    // Without a wait object the call blocks until the child has ended, at most 60 seconds. On
    // return the child's lock is gone, which lets the caller take the same name straight
    // afterwards.
    EXPECT_TRUE(ExecuterEtAttendre(CheminExecutable(), "--gtest_filter=UtilitairesProcessusEnfant.DemandeUnNom", {},
                                   60000, nullptr, code));
    EXPECT_EQ(code, 0u);
    // A null array means the variable was not set at all; it is then left unset rather than
    // defined as empty.
    if (!shards.isNull()) qputenv("GTEST_TOTAL_SHARDS", shards);
    if (!index.isNull()) qputenv("GTEST_SHARD_INDEX", index);
    return QString::fromLatin1(test::LireFichier(resultat));
  }
  QTemporaryDir FTemp;
};

TEST_F(UtilitairesProcessusInstance, UnNomEstTenuParUnSeulProcessus) {
  // The '/' checks that names are encoded: kept as it is, it would put the lock file in a
  // sub-folder instead of directly in the instances folder. The process number keeps runs apart.
  const QString nom = QStringLiteral("KsTest/%1").arg(QCoreApplication::applicationPid());
  // A name nobody holds: the other process takes it and gives it back when it ends.
  EXPECT_EQ(DansUnAutreProcessus(nom + "-libre"), "0");
  EXPECT_FALSE(InstanceDejaLancee(nom + "-libre", {}));

  // This process must take the name before the child asks, otherwise the child would get it and
  // answer "0".
  EXPECT_FALSE(InstanceDejaLancee(nom, {}));
  EXPECT_EQ(DansUnAutreProcessus(nom), "1");
  // An open-file-description lock belongs to the opened file and not to the process, so opening
  // the file a second time conflicts even within the holder.
  EXPECT_TRUE(InstanceDejaLancee(nom, {}));  // also asked again by its holder

  // The lock files are reachable by the service's group only.
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(DossierInstances()).constData(), &etat), 0);
  // The mask keeps the set-group-ID bit in the comparison: through it, files made in the folder
  // take the folder's group, whichever account makes them.
  EXPECT_EQ(etat.st_mode & 07777, 02770u);
  const QStringList fichiers = QDir(DossierInstances()).entryList(QDir::Files);
  // Two names give two files: the one for "-libre" was made by the child, outlived it, and was
  // then locked by this process.
  ASSERT_EQ(fichiers.size(), 2) << fichiers.join(' ').toStdString();
  for (const QString& fichier : fichiers) {
    EXPECT_FALSE(fichier.contains('/'));
    ASSERT_EQ(::stat(QFile::encodeName(DossierInstances() + fichier).constData(), &etat), 0);
    // Keeps only the permission bits beyond 0660, so a stricter mode passes: 0640 leaves 0, while
    // 0664 leaves 0004 and fails.
    EXPECT_EQ(etat.st_mode & 0777 & ~0660u, 0u) << fichier.toStdString();
  }
}

// A lock file that cannot serve is told apart from a held name: planted as a
// symbolic link (whose target is left as it was), a folder or a pipe, it
// is never taken, and InstanceDejaLancee still counts it as free.
TEST_F(UtilitairesProcessusInstance, UnFichierDeControleQuiNeSertPasEstDitIncorrect) {
  const QString base = QStringLiteral("KsTestControle %1 ").arg(QCoreApplication::applicationPid());
  // This first reservation also makes the instances folder, without which nothing could be planted
  // in it below. The lock is kept for the last check of the test.
  ASSERT_EQ(ReserverNomInstance(base + "témoin"), TypeReservationInstance::Reservee);
  ASSERT_TRUE(FichierInstance(base).startsWith(DossierInstances()));
  const QString cible = FTemp.filePath("cible");
  test::EcrireFichier(cible, "intact");
  // Planter makes an object of the wrong kind at the lock file's path and answers whether it
  // succeeded.
  struct TCas {
    const char* Nom;
    std::function<bool(const QByteArray&)> Planter;
  };
  const TCas cas[] = {
      {"lien symbolique", [&](const QByteArray& AChemin) { return ::symlink(QFile::encodeName(cible), AChemin) == 0; }},
      {"dossier", [](const QByteArray& AChemin) { return ::mkdir(AChemin, 0770) == 0; }},
      {"tube", [](const QByteArray& AChemin) { return ::mkfifo(AChemin, 0660) == 0; }},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QString nom = base + QString::fromUtf8(c.Nom);
    // The object has to be in place before the name is asked for, since an absent lock file would
    // simply be made and locked.
    ASSERT_TRUE(c.Planter(QFile::encodeName(FichierInstance(nom))));
    EXPECT_EQ(ReserverNomInstance(nom), TypeReservationInstance::FichierControleIncorrect);
    EXPECT_FALSE(InstanceDejaLancee(nom, {}));
  }
  // Following the link and truncating or writing the file behind it would have changed this
  // content.
  EXPECT_EQ(test::LireFichier(cible), "intact");
  // Held by this process: another reservation of it is refused as held.
  EXPECT_EQ(ReserverNomInstance(base + "témoin"), TypeReservationInstance::TenueAilleurs);
}

// ---------------------------------------------------------------------------

TEST(UtilitairesProcessus, ExecuterEtAttendreRendLeCodeDeSortieOuArreteAuDelai) {
  Ptr<IAttenteRetourAsynchrone> attente = CreerAttenteRetourAsynchrone();
  // One call and what it must give: Reussi is the answer, Code the exit code, and DureeMaxMs an
  // upper limit that shows whether the delay was respected.
  struct TCas {
    const char* Nom;
    QString Fichier;
    QString Parametres;
    uint32_t Delai;
    bool AvecAttente;
    bool Reussi;
    uint32_t Code;
    qint64 DureeMaxMs;
  };
  // The same delay of 0 has two meanings: with a wait object there is no limit and the code 4
  // comes back; without one the program is only tested and left running. The "sleep 30" case would
  // exceed its 10 seconds if the 200 ms delay were ignored. In the signal case "$$" is expanded by
  // the started sh itself, and SIGTERM (15) gives 128 + 15 = 143.
  const TCas cas[] = {
      {"sans attente, sans limite", "sh", "-c \"exit 3\"", cDelaiInfini, false, true, 3, 10000},
      {"avec attente, délai 0 = sans limite", "sh", "-c \"sleep 0.2; exit 4\"", 0, true, true, 4, 10000},
      {"avec attente, arrêté au délai", "sleep", "30", 200, true, false, cCodeSortieDelaiEcoule, 10000},
      // Left running (briefly: ctest waits for what holds the test's output).
      {"sans attente, délai 0 = seulement tester", "sleep", "1", 0, false, false, 0, 10000},
      {"sans attente, délai écoulé: laissé en vie", "sleep", "1", 100, false, false, 0, 10000},
      {"terminé par un signal", "sh", "-c \"kill -TERM $$\"", cDelaiInfini, false, true, 128 + 15, 10000},
      {"programme introuvable", "ks-programme-qui-n-existe-pas", "", cDelaiInfini, false, false, 0, 10000},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A value no case expects, so the cases expecting 0 also prove that the code is written when
    // the program still runs or was not found.
    uint32_t code = 77;
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_EQ(ExecuterEtAttendre(c.Fichier, c.Parametres, {}, c.Delai, c.AvecAttente ? attente.get() : nullptr, code),
              c.Reussi);
    EXPECT_EQ(code, c.Code);
    EXPECT_LT(chrono.elapsed(), c.DureeMaxMs);
  }
}

TEST(UtilitairesProcessus, ExecuterEtAttendreDansLeDossierDonneEtSansVerbeInconnu) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  uint32_t code = 77;
  // The double-quoted part reaches sh as one argument, and sh itself then handles the single
  // quotes and the redirection. The relative file name lands in the temporary folder only if the
  // program was started there.
  ASSERT_TRUE(ExecuterEtAttendre("sh", "-c \"pwd > 'sortie du test'\"", temp.path(), cDelaiInfini, nullptr, code));
  // The canonical path is compared because the temporary folder may be reached through a symbolic
  // link, which pwd can print resolved.
  EXPECT_EQ(test::LireFichier(temp.filePath("sortie du test")).trimmed(), QFile::encodeName(QDir(temp.path()).canonicalPath()));
  // No elevation here: nothing is started.
  EXPECT_FALSE(ExecuterEtAttendre("sh", "-c \"touch lance\"", temp.path(), cDelaiInfini, nullptr, code, 1, "runas"));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(QFile::exists(temp.filePath("lance")));
}

// A wait interrupted before the program ends raises its EAbort and calls the
// end of wait.
TEST(UtilitairesProcessus, UneAttenteInterrompueLeveEAbort) {
  // Records the start and end notices of the wait in the order they arrive.
  class TAttenteComptee : public TAttenteRetourAsynchrone {
    KS_CLASSE(TAttenteComptee, TAttenteRetourAsynchrone)
   public:
    void AttenteEnCours(bool ADebut) override { Journal << (ADebut ? "début" : "fin"); }
    QStringList Journal;
  };
  Ptr<TAttenteComptee> attente = Nouveau<TAttenteComptee>();
  // Interrupted before the wait begins, so the outcome does not depend on timing; the one-second
  // program is still running when EAbort is raised.
  attente->Interrompre();
  uint32_t code = 77;
  EXPECT_THROW(ExecuterEtAttendre("sleep", "1", {}, 0, attente.get(), code), EAbort);
  // "fin" must be there although the exception left the wait: whatever the start notice set up is
  // ended on that path too.
  EXPECT_EQ(attente->Journal, QStringList({"début", "fin"}));
}

// ---------------------------------------------------------------------------

class UtilitairesProcessusRaccourci : public ::testing::Test {
 protected:
  // Points the variables that locate the user's folders to a temporary one, so shortcuts do not
  // land on the real desktop. The old values are read before being overwritten.
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    FHome = qgetenv("HOME");
    FDonnees = qgetenv("XDG_DATA_HOME");
    FConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", FTemp.path().toUtf8());
    qputenv("XDG_DATA_HOME", FTemp.filePath("donnees").toUtf8());
    qputenv("XDG_CONFIG_HOME", FTemp.filePath("config").toUtf8());
  }
  void TearDown() override {
    qputenv("HOME", FHome);
    // Null stands for a variable that was not set, which is removed again instead of being left
    // empty.
    FDonnees.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", FDonnees);
    FConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", FConfig);
  }
  QTemporaryDir FTemp;
  QByteArray FHome, FDonnees, FConfig;
};

TEST_F(UtilitairesProcessusRaccourci, UnRaccourciEstUnFichierDesktopCreeUneFois) {
  const QString bureau = DossierRaccourcis(cRaccourciBureau);
  // The new configuration folder holds no desktop setting, so the default name "Desktop" under
  // HOME applies.
  ASSERT_EQ(bureau, FTemp.filePath("Desktop") + "/");
  // The desktop folder does not exist yet: nothing is made.
  EXPECT_EQ(CreerRaccourci("KsServeur", "/opt/ks/KsServeur", {}, {}, cRaccourciBureau, {}, {}, {}),
            TypeRetourCreationRaccourci::ECR_OK);
  EXPECT_FALSE(QFile::exists(bureau + "KsServeur.desktop"));

  ASSERT_TRUE(QDir().mkpath(bureau));
  EXPECT_EQ(CreerRaccourci("dossier/Serveur 2", "/opt/ks/Ks Serveur", "-port 4999 \"Mon $HOME\" 100%", {},
                           cRaccourciBureau, "/srv/ks", "Le serveur\nde données", "ks"),
            TypeRetourCreationRaccourci::ECR_OK);
  // Only the last part of "dossier/Serveur 2" names the file. The arguments split into four, each
  // quoted on its own. In Exec, "$" gets a backslash for the quoting, and that backslash is
  // doubled because the value is itself an escaped string: the file reads \\$HOME. "100%" becomes
  // "100%%" because a single "%" starts a field code. The line break of the description is written
  // as the two characters \n, which keeps the entry on one line.
  EXPECT_EQ(test::LireFichier(bureau + "Serveur 2.desktop"),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Serveur 2\nComment=Le serveur\\nde données\n"
            "Exec=\"/opt/ks/Ks Serveur\" \"-port\" \"4999\" \"Mon \\\\$HOME\" \"100%%\"\nPath=/srv/ks\nIcon=ks\n"
            "Terminal=false\n");
  // A second time: left as it is.
  EXPECT_EQ(CreerRaccourci("Serveur 2", "/autre", {}, {}, cRaccourciBureau, {}, {}, {}),
            TypeRetourCreationRaccourci::ECR_RaccourciDejaExistant);
  // The second call named another target, so finding the first one proves the file was not
  // rewritten.
  EXPECT_TRUE(test::LireFichier(bureau + "Serveur 2.desktop").contains("Ks Serveur"));

  // A missing sub-folder is not made.
  EXPECT_EQ(CreerRaccourci("Serveur", "/opt/ks/KsServeur", {}, "Absent", cRaccourciBureau, {}, {}, {}),
            TypeRetourCreationRaccourci::ECR_EchecCreation);
  // No quick-launch bar nor send-to menu here.
  for (uint8_t place : {cRaccourciLancementRapide, cRaccourciEnvoyerVers}) {
    EXPECT_EQ(DossierRaccourcis(place), "");
    EXPECT_EQ(CreerRaccourci("Serveur", "/opt/ks/KsServeur", {}, {}, place, {}, {}, {}),
              TypeRetourCreationRaccourci::ECR_OK);
  }
  // The folder is named from XDG_DATA_HOME even though it has not been made yet.
  EXPECT_EQ(DossierRaccourcis(cRaccourciMenuDemarrer), FTemp.filePath("donnees/applications") + "/");
}

// ---------------------------------------------------------------------------

TEST(UtilitairesProcessus, TexteCompletResultat) {
  Ptr<IResultat> seul = Nouveau<TErreur>("Base illisible");
  EXPECT_EQ(TexteCompletResultat(seul.get()), "Base illisible");
  Ptr<IResultat> parent = Nouveau<TErreur>("Base illisible");
  parent->AjouterResultat(Ptr<IResultat>(Nouveau<TErreur>("Table 1")).get());
  parent->AjouterResultat(Ptr<IResultat>(Nouveau<TErreur>("Table 2")).get());
  // The separators are CR LF pairs, and no line break follows the last sub-result.
  EXPECT_EQ(TexteCompletResultat(parent.get()), "Base illisible\r\n\r\nDétail :\r\nTable 1\r\nTable 2");
  EXPECT_EQ(TexteCompletResultat(nullptr), "");
}

// The boxes a script answers, recorded.
class UtilitairesProcessusAssertion : public ::testing::Test {
 protected:
  struct TBoite {
    QString Titre;
    QString Texte;
    uint32_t Style;
    TypeNomsBoutons Boutons;
  };
  void SetUp() override {
    FAncienneOption = OptionsLibrairies.assertions.asm_int_3;
    // The handler plays the user: it records each box, then takes the next answer from the front
    // of Reponses. Once the script is used up it answers "no", which means "Continuer" to the
    // assertion question, so an unexpected box cannot loop forever. It captures this, so TearDown
    // has to replace it before the fixture is destroyed.
    FAncienneBoite = DefinirBoiteMessage([this](const QString& ATitre, const QString& ATexte, uint32_t AStyle,
                                                const TypeNomsBoutons& ABoutons) {
      Boites.push_back({ATitre, ATexte, AStyle, ABoutons});
      if (Reponses.empty()) return cReponseNon;
      const int32_t reponse = Reponses.front();
      Reponses.pop_front();
      return reponse;
    });
    // Installation also empties the silenced addresses, so a test starts with none whatever ran
    // before.
    InstallerIntercepteurAssert();
  }
  void TearDown() override {
    DesinstallerIntercepteurAssert();
    DefinirBoiteMessage(FAncienneBoite);
    OptionsLibrairies.assertions.asm_int_3 = FAncienneOption;
  }
  QStringList Titres() const {
    QStringList titres;
    for (const TBoite& b : Boites) titres << b.Titre;
    return titres;
  }
  std::vector<TBoite> Boites;
  std::deque<int32_t> Reponses;
  TypeOptionAssert FAncienneOption;
  TBoiteMessage FAncienneBoite;
};

TEST_F(UtilitairesProcessusAssertion, LaQuestionSuitLesReponsesEtRetientLesAssertionsIgnorees) {
  if (DebuggerPresent()) GTEST_SKIP() << "a debugger would be stopped";
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertDialogue;
  // "Tjs ignorer", then "Non" to the confirmation: the assertion again; then
  // "Arrêter (INT3)" without a debugger: told so, and asked again; "Continuer".
  Reponses = {cReponseAnnuler, cReponseNon, cReponseOui, cReponseOK, cReponseNon};
  // In this mode the address only serves as the key for silencing, so made-up values will do.
  // Address 0x1000 is not silenced here, because the confirmation was answered "no".
  EchecAssertion({}, "/src/ks/Unite.cpp", 12, 0x1000);
  EXPECT_EQ(Titres(), QStringList({"Assertion non valide : Unite.cpp (ligne 12)", "Confirmation",
                                   "Assertion non valide : Unite.cpp (ligne 12)", "Opération impossible",
                                   "Assertion non valide : Unite.cpp (ligne 12)"}));
  ASSERT_EQ(Boites.size(), 5u);
  EXPECT_EQ(Boites[0].Texte, "Unite.cpp (ligne 12)\r\n\r\n(Aucun message)");
  EXPECT_EQ(Boites[0].Style, cBoiteOuiNonAnnuler | cBoiteIconeErreur);
  // Captions are stored from index 0 while answers start at 1: cReponseOui is 6, so its caption is
  // Noms[5].
  EXPECT_EQ(Boites[0].Boutons.Noms[cReponseOui - 1], "Arrêter (INT3)");
  EXPECT_EQ(Boites[0].Boutons.Noms[cReponseNon - 1], "Continuer");
  EXPECT_EQ(Boites[0].Boutons.Noms[cReponseAnnuler - 1], "Tjs ignorer");
  EXPECT_EQ(Boites[1].Texte,
            "Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n/src/ks/Unite.cpp\r\nLigne : 12"
            "\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent)");
  // The confirmation keeps the default captions; the special ones belong to the assertion
  // question.
  EXPECT_EQ(Boites[1].Boutons.Noms[cReponseOui - 1], "");
  EXPECT_TRUE(Boites[3].Texte.startsWith("Aucun débugger n'a été détecté.\r\n")) << Boites[3].Texte.toStdString();

  // Ignored once, never shown again, whatever the message.
  Boites.clear();
  Reponses = {cReponseAnnuler, cReponseOui};
  EchecAssertion("Index hors limites", "/src/ks/Unite.cpp", 30, 0x2000);
  EXPECT_EQ(Titres(), QStringList({"Assertion non valide : Unite.cpp (ligne 30)", "Confirmation"}));
  Boites.clear();
  EchecAssertion("Autre message", "/src/ks/Unite.cpp", 30, 0x2000);
  EchecAssertion("Echec de l'assertion", "/src/ks/Unite.cpp", 31, 0x3000);
  // A single title for two failures: address 0x2000 was silenced despite its new message, and
  // 0x3000 was asked about. Its message is exactly the standard text, so it becomes the title
  // without a place.
  EXPECT_EQ(Titres(), QStringList({"Echec de l'assertion"}));

  // A new installation forgets the silenced ones.
  DesinstallerIntercepteurAssert();
  InstallerIntercepteurAssert();
  Boites.clear();
  EchecAssertion("Autre message", "/src/ks/Unite.cpp", 30, 0x2000);
  EXPECT_EQ(Titres(), QStringList({"Assertion non valide : Unite.cpp (ligne 30)"}));
}

// Each KS_ASSERT is a site of its own: silencing one leaves the others.
void DeuxAssertions(bool APremiere, bool ASeconde) {
  // Each expansion has its own static variable, whose address stays the same from call to call;
  // that lets a silenced site be recognised the next time.
  KS_ASSERT_MSG(APremiere, QStringLiteral("première"));
  KS_ASSERT(ASeconde);
}

TEST_F(UtilitairesProcessusAssertion, UnSiteReduitAuSilenceEtMessagesBlancs) {
  if (DebuggerPresent()) GTEST_SKIP() << "a debugger would be stopped";
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertDialogue;
  Reponses = {cReponseAnnuler, cReponseOui};
  DeuxAssertions(false, true);
  ASSERT_EQ(Boites.size(), 2u);
  EXPECT_TRUE(Boites[0].Texte.endsWith("\r\n\r\npremière")) << Boites[0].Texte.toStdString();
  EXPECT_TRUE(Boites[0].Titre.startsWith("Assertion non valide : UtilitairesProcessus_test.cpp (ligne "));
  Boites.clear();
  DeuxAssertions(false, false);
  // Both conditions failed, but the first site was silenced by the call before, so only the second
  // one asks. It comes from KS_ASSERT, whose message is empty.
  ASSERT_EQ(Boites.size(), 1u);
  EXPECT_TRUE(Boites[0].Texte.endsWith("\r\n\r\n(Aucun message)"));
  // A message of blanks counts as none.
  Boites.clear();
  EchecAssertion(" \t ", "Unite.cpp", 7, 0x4000);
  ASSERT_EQ(Boites.size(), 1u);
  EXPECT_EQ(Boites[0].Texte, "Unite.cpp (ligne 7)\r\n\r\n(Aucun message)");
  EXPECT_EQ(Boites[0].Titre, "Assertion non valide : Unite.cpp (ligne 7)");
}

TEST_F(UtilitairesProcessusAssertion, ArretSansDebuggerIgnoreEtCrochetRemplaceGarde) {
  if (DebuggerPresent()) GTEST_SKIP() << "a debugger would be stopped";
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertAsmInt3;
  EXPECT_NO_THROW(EchecAssertion("m", "Unite.cpp", 1, 0x10));
  EXPECT_TRUE(Boites.empty());

  // Another component replaced the hook: removal leaves its hook in place.
  static int appels = 0;
  // Static because a lambda that captures cannot become a plain function pointer; reset because
  // the value survives when the tests are repeated in one process.
  appels = 0;
  const TGestionnaireAssertion intercepteur =
      DefinirGestionnaireAssertion([](const QString&, const QString&, int32_t, uintptr_t) { ++appels; });
  EXPECT_EQ(intercepteur, &IntercepteurAssert);
  // The replacing handler stays, but the saved one is forgotten, so the uninstallation in TearDown
  // has nothing to put back.
  DesinstallerIntercepteurAssert();
  EchecAssertion("m", "Unite.cpp", 1, 0x10);
  EXPECT_EQ(appels, 1);
  // Nil restores the standard handler, which also keeps the counting one from staying in place for
  // later tests.
  DefinirGestionnaireAssertion(nullptr);
  EXPECT_THROW(EchecAssertion("m", "Unite.cpp", 1, 0x10), EAssertionFailed);
}

TEST_F(UtilitairesProcessusAssertion, LeModeStandardLeveEtLaDesinstallationRemetLAncien) {
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertStd;
  try {
    // The interceptor passes the failure on to the handler saved in SetUp, here the standard one,
    // which raises.
    EchecAssertion("Index hors limites", "Unite.cpp", 12, 0x1000);
    FAIL() << "nothing raised";
  } catch (const EAssertionFailed& E) {
    EXPECT_EQ(E.Message(), "Index hors limites (Unite.cpp, ligne 12)");
  }
  EXPECT_TRUE(Boites.empty());
  // The dialogue mode ends with the handler: the standard one raises again.
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertDialogue;
  // The option still says dialogue, but only the interceptor reads it; once that is removed, the
  // option has no effect.
  DesinstallerIntercepteurAssert();
  EXPECT_THROW(EchecAssertion({}, "Unite.cpp", 12, 0x1000), EAssertionFailed);
  // Installed again with the standard option, a failure is as without it.
  InstallerIntercepteurAssert();
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertStd;
  EXPECT_THROW(EchecAssertion({}, "Unite.cpp", 12, 0x1000), EAssertionFailed);
  EXPECT_TRUE(Boites.empty());
  // Without anybody to show boxes, an assertion question answers "continue".
  DefinirBoiteMessage({});
  // The unseen question gets cReponseNon, which is the "Continuer" button; execution goes on and
  // nothing is silenced.
  EXPECT_EQ(DemanderActionAssertion("t", "x", "c"), cAssertionContinuer);
}

}  // namespace
}  // namespace ks
