#include "core/system/FluxFichier.h"
#include "core/testing/FichiersTest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace ks {
namespace {

using O = TypeOuvertureFichier;
using P = TypePartageFichier;

using test::EcrireFichier;
using test::LireFichier;

// 0 when the opening is admitted, 1 when the sharing refuses it, 2 for any
// other failure.
int Ouvrir(const QString& AChemin, O AOuverture, P APartage) {
  try {
    TFileStream flux(AChemin, AOuverture, APartage);
    return 0;
  } catch (const EFileStreamError& e) {
    return e.CodeErreur() == EAGAIN ? 1 : 2;
  }
}

// The same opening made by another process: its exit code.
int OuvrirDansUnAutreProcessus(const QString& AChemin, O AOuverture, P APartage) {
  const pid_t enfant = ::fork();
  if (enfant == 0) ::_exit(Ouvrir(AChemin, AOuverture, APartage));
  int statut = 0;
  if (enfant < 0 || ::waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut)) return -1;
  return WEXITSTATUS(statut);
}

TEST(FluxFichier, LitEcritSePlaceEtChangeDeTaille) {
  QTemporaryDir dir;
  const QString chemin = dir.filePath("donnees.bin");
  TFileStream flux(chemin, O::ofCreation, P::pfExclusif);
  EXPECT_EQ(flux.Write("abcdefgh", 8), 8);
  EXPECT_EQ(flux.Size(), 8);
  EXPECT_EQ(flux.Seek(-3, TSeekOrigin::soEnd), 5);
  char lu[8] = {};
  EXPECT_EQ(flux.Read(lu, 8), 3);  // short only at the end
  EXPECT_EQ(QByteArray(lu, 3), "fgh");
  EXPECT_EQ(flux.Read(lu, 8), 0);
  EXPECT_EQ(flux.Seek(2, TSeekOrigin::soBeginning), 2);
  EXPECT_EQ(flux.Seek(1, TSeekOrigin::soCurrent), 3);
  EXPECT_EQ(flux.Seek(-1, TSeekOrigin::soBeginning), -1);
  EXPECT_EQ(flux.Position(), 3);

  flux.SetPosition(7);
  flux.SetSize(4);  // a position past the new end moves to it
  EXPECT_EQ(flux.Position(), 4);
  flux.SetSize(6);  // extended with zeros
  flux.SetPosition(0);
  EXPECT_EQ(flux.Read(lu, 8), 6);
  EXPECT_EQ(QByteArray(lu, 6), QByteArray("abcd\0\0", 6));
  EXPECT_TRUE(flux.EstValide());
  EXPECT_TRUE(flux.Flush());
  EXPECT_EQ(LireFichier(chemin), QByteArray("abcd\0\0", 6));
}

TEST(FluxFichier, UneCreationVideLeFichierSansLeRendreModifiableParTous) {
  QTemporaryDir dir;
  const QString chemin = dir.filePath("existant.kal");
  EcrireFichier(chemin, "ancien contenu");
  {
    TFileStream flux(chemin, O::ofCreation, P::pfRefusEcriture);
    EXPECT_EQ(flux.Size(), 0);
  }
  const QString nouveau = dir.filePath("nouveau.kal");
  { TFileStream flux(nouveau, O::ofCreation, P::pfAucunRefus); }
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(nouveau).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0007, 0u);
  EXPECT_EQ(etat.st_mode & 0600, 0600u);
}

TEST(FluxFichier, OuvrirOuCreerGardeUnFichierExistantEtCreeUnManquant) {
  QTemporaryDir dir;
  const QString existant = dir.filePath("existant.log");
  EcrireFichier(existant, "lignes");
  {
    TFileStream flux(existant, O::ofOuvertureOuCreation, P::pfRefusEcriture);
    EXPECT_EQ(flux.Size(), 6) << "kept as it is";
    flux.Seek(0, TSeekOrigin::soEnd);
    flux.Write("+", 1);
  }
  EXPECT_EQ(LireFichier(existant), "lignes+");
  const QString manquant = dir.filePath("manquant.log");
  { TFileStream flux(manquant, O::ofOuvertureOuCreation, P::pfRefusEcriture); }
  EXPECT_TRUE(QFileInfo::exists(manquant));
  EXPECT_EQ(LireFichier(manquant), "");
}

TEST(FluxFichier, UneOuvertureImpossibleLeveAvecLeNomEtLaRaison) {
  QTemporaryDir dir;
  const QString absent = dir.filePath("absent.kal");
  try {
    TFileStream flux(absent, O::ofLecture, P::pfAucunRefus);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.CodeErreur(), ENOENT);
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'ouvrir le fichier ") + absent))
        << e.Message().toStdString();
  }
  // A folder is not a file.
  EXPECT_THROW(TFileStream(dir.path(), O::ofLecture, P::pfAucunRefus), EFOpenError);
  // A creation in a missing folder.
  try {
    TFileStream flux(dir.filePath("manquant/x.kal"), O::ofCreation, P::pfExclusif);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.CodeErreur(), ENOENT);
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible de créer le fichier "))) << e.Message().toStdString();
  }
}

struct CasPartage {
  O PremiereOuverture;
  P PremierPartage;
  O SecondeOuverture;
  P SecondPartage;
  bool Admise;
};

TEST(FluxFichier, LePartageAdmetOuRefuseUneSecondeOuverture) {
  const CasPartage cas[] = {
      // Readers who deny nothing let anyone in.
      {O::ofLecture, P::pfAucunRefus, O::ofLectureEcriture, P::pfAucunRefus, true},
      {O::ofLecture, P::pfAucunRefus, O::ofLecture, P::pfRefusEcriture, true},
      // Two writers who deny nothing share the file (journals appended by several programs).
      {O::ofLectureEcriture, P::pfAucunRefus, O::ofLectureEcriture, P::pfAucunRefus, true},
      // Deny write: readers welcome, writers refused, in either order.
      {O::ofLecture, P::pfRefusEcriture, O::ofLecture, P::pfRefusEcriture, true},
      {O::ofLecture, P::pfRefusEcriture, O::ofLecture, P::pfAucunRefus, true},
      {O::ofLecture, P::pfRefusEcriture, O::ofLectureEcriture, P::pfAucunRefus, false},
      {O::ofLectureEcriture, P::pfAucunRefus, O::ofLecture, P::pfRefusEcriture, false},
      {O::ofLectureEcriture, P::pfRefusEcriture, O::ofLecture, P::pfAucunRefus, true},
      {O::ofLectureEcriture, P::pfRefusEcriture, O::ofLectureEcriture, P::pfRefusEcriture, false},
      {O::ofLectureEcriture, P::pfRefusEcriture, O::ofCreation, P::pfAucunRefus, false},
      // Exclusive: nobody else, and nobody before.
      {O::ofLectureEcriture, P::pfExclusif, O::ofLecture, P::pfAucunRefus, false},
      {O::ofLecture, P::pfAucunRefus, O::ofLectureEcriture, P::pfExclusif, false},
      // Read-only exclusive keeps writers out only.
      {O::ofLecture, P::pfExclusif, O::ofLecture, P::pfAucunRefus, true},
      {O::ofLecture, P::pfExclusif, O::ofLectureEcriture, P::pfAucunRefus, false},
  };
  QTemporaryDir dir;
  const QString chemin = dir.filePath("base.kal");
  EcrireFichier(chemin, "contenu");
  for (const CasPartage& c : cas) {
    SCOPED_TRACE(testing::Message() << "cas " << (&c - cas));
    TFileStream premiere(chemin, c.PremiereOuverture, c.PremierPartage);
    const int attendu = c.Admise ? 0 : 1;
    EXPECT_EQ(OuvrirDansUnAutreProcessus(chemin, c.SecondeOuverture, c.SecondPartage), attendu);
    // Two openings of one process obey the same rules.
    EXPECT_EQ(Ouvrir(chemin, c.SecondeOuverture, c.SecondPartage), attendu);
  }
  EXPECT_EQ(LireFichier(chemin), "contenu");  // a refused creation emptied nothing
}

TEST(FluxFichier, LaFermetureRendLeFichierAuxAutres) {
  QTemporaryDir dir;
  const QString chemin = dir.filePath("base.kal");
  EcrireFichier(chemin, "x");
  {
    TFileStream exclusif(chemin, O::ofLectureEcriture, P::pfExclusif);
    ASSERT_EQ(OuvrirDansUnAutreProcessus(chemin, O::ofLecture, P::pfAucunRefus), 1);
  }
  EXPECT_EQ(OuvrirDansUnAutreProcessus(chemin, O::ofLectureEcriture, P::pfExclusif), 0);
}

TEST(FluxFichier, UnVerrouDeFichierEstUneOuvertureExclusiveQuOnAttend) {
  QTemporaryDir dir;
  const QString chemin = dir.filePath("verrou");
  auto premier = std::make_unique<TVerrouFichier>(chemin);
  ASSERT_TRUE(premier->Tenu());
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0660u) << "the group shares the lock file, whatever the umask";
  // One mechanism: the held lock refuses every opening, here and elsewhere.
  EXPECT_EQ(Ouvrir(chemin, O::ofLecture, P::pfAucunRefus), 1);
  EXPECT_EQ(OuvrirDansUnAutreProcessus(chemin, O::ofLecture, P::pfAucunRefus), 1);

  // A second one waits for its turn.
  std::atomic<bool> tenu{false};
  std::thread second([&] {
    TVerrouFichier verrou(chemin);
    tenu = verrou.Tenu();
  });
  // Bounded: a machine that does not list lock waiters must not hang the run.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!test::VerrouAttenduSur(chemin) && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
  EXPECT_TRUE(test::VerrouAttenduSur(chemin)) << "the second lock never showed up as waiting";
  EXPECT_FALSE(tenu);
  premier.reset();
  second.join();
  EXPECT_TRUE(tenu);
  EXPECT_EQ(Ouvrir(chemin, O::ofLectureEcriture, P::pfExclusif), 0) << "given back at the end of its scope";

  // A folder where no lock file can be made: not held, nothing waited for.
  EXPECT_FALSE(TVerrouFichier(dir.filePath("absent/verrou")).Tenu());
}

TEST(FluxFichier, UneEcritureOuUnFlushRefusesSontSignales) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  // /dev/full refuses every write (disk full) and cannot be flushed.
  TFileStream plein(QStringLiteral("/dev/full"), O::ofLectureEcriture, P::pfExclusif);
  EXPECT_EQ(plein.Write("abc", 3), 0);
  EXPECT_FALSE(plein.Flush());
}

TEST(FluxFichier, CopieSansEcraserNiLaisserDeReste) {
  QTemporaryDir dir;
  const QString source = dir.filePath("source.kal");
  const QString cible = dir.filePath("cible.kal");
  EcrireFichier(source, QByteArray(3 << 20, 'k'));
  const QDateTime date(QDate(2015, 3, 14), QTime(9, 26, 53));
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
  f.close();

  EXPECT_TRUE(CopierFichier(source, cible, false));
  EXPECT_EQ(LireFichier(cible), LireFichier(source));
  EXPECT_EQ(QFileInfo(cible).lastModified(), date);

  EcrireFichier(cible, "deja la");
  EXPECT_FALSE(CopierFichier(source, cible, false));
  EXPECT_EQ(LireFichier(cible), "deja la");
  EXPECT_TRUE(CopierFichier(source, cible, true));
  EXPECT_EQ(LireFichier(cible), LireFichier(source));

  EXPECT_FALSE(CopierFichier(dir.filePath("absent"), dir.filePath("copie"), true));
  EXPECT_FALSE(CopierFichier(source, dir.filePath("manquant/copie"), true));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"cible.kal", "source.kal"}));
}

TEST(FluxFichier, EcrireFichierEntierRemplaceToutOuRien) {
  QTemporaryDir dir;
  const QString cible = dir.filePath("cible.cfg");
  TMemoryStream contenu;
  contenu.Write("nouveau", 7);
  // Made, then replaced whole by shorter content; the permissions kept.
  EXPECT_TRUE(EcrireFichierEntier(cible, contenu));
  EXPECT_EQ(LireFichier(cible), "nouveau");
  ASSERT_TRUE(QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  TMemoryStream court;
  court.Write("abc", 3);
  EXPECT_TRUE(EcrireFichierEntier(cible, court));
  EXPECT_EQ(LireFichier(cible), "abc");
  EXPECT_EQ(QFile::permissions(cible), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser);
  TMemoryStream vide;
  EXPECT_TRUE(EcrireFichierEntier(cible, vide));
  EXPECT_EQ(LireFichier(cible), "");
  // Refused: the name held by a folder, or a folder that does not exist.
  ASSERT_TRUE(QDir(dir.path()).mkdir("dossier"));
  EXPECT_FALSE(EcrireFichierEntier(dir.filePath("dossier"), contenu));
  EXPECT_TRUE(QFileInfo(dir.filePath("dossier")).isDir());
  EXPECT_FALSE(EcrireFichierEntier(dir.filePath("manquant/cible.cfg"), contenu));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"cible.cfg"}));
}

// The two steps with a hidden file of a given name: what a crash left there
// (a file, a link that must not be followed) is made anew; a refused write
// leaves the earlier file; a writing never replaced takes its hidden file away.
TEST(FluxFichier, UneEcritureEntiereEnDeuxEtapes) {
  QTemporaryDir dir;
  const QString cible = dir.filePath("copie.sauv");
  const QString cache = dir.filePath(".copie.sauv.tmp");
  const QString ailleurs = dir.filePath("ailleurs.txt");
  EcrireFichier(cible, "la copie d'avant");
  EcrireFichier(ailleurs, "a garder");
  TMemoryStream contenu;
  contenu.Write("la nouvelle copie", 17);
  for (const bool lien : {false, true}) {
    SCOPED_TRACE(lien ? "a link left" : "a file left");
    QFile::remove(cache);
    if (lien) ASSERT_TRUE(QFile::link(ailleurs, cache));
    else EcrireFichier(cache, "moitie d'une copie");
    TEcritureFichierEntier ecriture(cible, cache);
    ASSERT_TRUE(ecriture.Ecrire(contenu));
    EXPECT_EQ(LireFichier(cache), "la nouvelle copie");
    EXPECT_EQ(LireFichier(cible), "la copie d'avant") << "replaced only by the second step";
    EXPECT_TRUE(ecriture.Remplacer());
    EXPECT_EQ(LireFichier(cible), "la nouvelle copie");
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_EQ(LireFichier(ailleurs), "a garder");
    EcrireFichier(cible, "la copie d'avant");
  }
  {
    // Written, never replaced: the hidden file goes with the writing.
    TEcritureFichierEntier ecriture(cible, cache);
    ASSERT_TRUE(ecriture.Ecrire(contenu));
    EXPECT_TRUE(QFileInfo::exists(cache));
  }
  EXPECT_FALSE(QFileInfo::exists(cache));
  // A folder at the hidden file's name: the write is refused, the earlier file stays.
  ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/dedans")));
  TEcritureFichierEntier refusee(cible, cache);
  EXPECT_FALSE(refusee.Ecrire(contenu));
  EXPECT_FALSE(refusee.Remplacer());
  EXPECT_EQ(LireFichier(cible), "la copie d'avant");
  // A content its reader gives short is no whole content.
  QDir(cache).removeRecursively();
  TFluxDefaillant court(-1, 5);
  court.Write("trop long pour le lecteur", 25);
  TEcritureFichierEntier tronquee(cible, cache);
  EXPECT_FALSE(tronquee.Ecrire(court));
  EXPECT_EQ(LireFichier(cible), "la copie d'avant");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"ailleurs.txt", "copie.sauv"}));
}

TEST(FluxFichier, UneCopieRefuseeParLExclusiviteDeLaSource) {
  QTemporaryDir dir;
  const QString source = dir.filePath("source.kal");
  EcrireFichier(source, "contenu");
  TFileStream exclusif(source, O::ofLectureEcriture, P::pfExclusif);
  EXPECT_FALSE(CopierFichier(source, dir.filePath("copie.kal"), true));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("copie.kal")));
}

TEST(FluxFichier, DeplacerRemplaceLaCibleMemeSurUnAutreVolume) {
  QTemporaryDir dir;
  const QString source = dir.filePath("source.kal");
  const QString cible = dir.filePath("cible.kal");
  EcrireFichier(source, "nouveau");
  EcrireFichier(cible, "ancien");
  EXPECT_TRUE(DeplacerFichier(source, cible));
  EXPECT_FALSE(QFileInfo::exists(source));
  EXPECT_EQ(LireFichier(cible), "nouveau");
  EXPECT_FALSE(DeplacerFichier(source, cible));

  // Another file system, when there is one at hand.
  QTemporaryDir ailleurs(QStringLiteral("/dev/shm/ks-XXXXXX"));
  struct stat ici {};
  struct stat la {};
  if (!ailleurs.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &ici) != 0 ||
      ::stat(QFile::encodeName(ailleurs.path()).constData(), &la) != 0 || ici.st_dev == la.st_dev)
    GTEST_SKIP() << "no second file system";
  const QString loin = ailleurs.filePath("cible.kal");
  EcrireFichier(loin, "ancien");
  EXPECT_TRUE(DeplacerFichier(cible, loin));
  EXPECT_FALSE(QFileInfo::exists(cible));
  EXPECT_EQ(LireFichier(loin), "nouveau");
  EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files), QStringList({"cible.kal"}));
}

}  // namespace
}  // namespace ks
