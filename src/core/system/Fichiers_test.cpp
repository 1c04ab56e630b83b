/*
 * Checks the path, file, folder and disk functions of ks on real entries: a test that needs files
 * builds a small tree in its own QTemporaryDir, which removes it at the end, and then looks at the
 * disk through Qt or stat besides checking the returned value. Lier makes the links and
 * Arborescence turns a folder into a sorted list, so a whole tree is compared in one expectation.
 * The order in which a folder is listed is not fixed, so results are sorted or compared as sets.
 * Environment variables and the default locale belong to the whole process; the tests that change
 * them reset them before ending.
 */
#include "core/system/Fichiers.h"
#include "core/system/FusionDossiers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>

#include "core/system/Stream.h"
#include "core/testing/FichiersTest.h"

namespace ks {
namespace {

using test::EcrireFichier;
using test::LireFichier;

// The target comes first, the link second. The target need not exist, which is how a broken link
// is made. A failed ASSERT_TRUE leaves only this helper: the calling test is marked as failed but
// goes on.
void Lier(const QString& ACible, const QString& ALien) { ASSERT_TRUE(QFile::link(ACible, ALien)); }

// Every path under ARacine, relative to it, sorted.
QStringList Arborescence(const QString& ARacine) {
  // Recursion enters real folders only. A link to a folder is listed as one entry, so a link
  // leading back up the tree cannot make it loop, and hidden names are included so that an
  // unwanted copy of one would show.
  QStringList chemins;
  QDir racine(ARacine);
  for (const QFileInfo& info :
       racine.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    // The final '/' marks a real folder; a link to a folder gets none. A copy that turned one into
    // the other would therefore change the list.
    chemins.append(info.fileName() + (info.isDir() && !info.isSymLink() ? "/" : ""));
    if (info.isDir() && !info.isSymLink())
      for (const QString& sous : Arborescence(info.filePath())) chemins.append(info.fileName() + "/" + sous);
  }
  // Sorting at the outermost level decides the final order, since the lines of a sub-folder are
  // mixed with its neighbours there: "sub/" comes just before "sub/f2".
  chemins.sort();
  return chemins;
}

TEST(Path, MakeJointOuGardeLeNomAbsolu) {
  struct Cas {
    const char* Repertoire;
    const char* Nom;
    const char* Attendu;
  } cas[] = {
      {"/Data", "x.txt", "/Data/x.txt"},
      {"/Data/", "x.txt", "/Data/x.txt"},
      {"/Data", "/y.txt", "/y.txt"},
      {"", "x.txt", "x.txt"},
      {"Data", "sous/x.txt", "Data/sous/x.txt"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TPath::Make(c.Repertoire, c.Nom), c.Attendu) << c.Repertoire << " + " << c.Nom;

  const QString courant = QDir::currentPath();
  // The join gives "rel/a/../b.txt", then ".." cancels "a" by text alone: neither folder exists on
  // disk. The next case reduces "/Data/./sous/../x" to "/Data/x" in the same way.
  EXPECT_EQ(TPath::Make("rel", "a/../b.txt", true), courant + "/rel/b.txt");
  EXPECT_EQ(TPath::Make("/Data/./sous/..", "x", true), "/Data/x");
  EXPECT_EQ(TPath::Make("/Data", "sous/", true), "/Data/sous/");
}

TEST(Path, ExistsSelonLaNatureDuChemin) {
  QTemporaryDir dir;
  const QString fichier = dir.filePath("f.kal");
  const QString dossier = dir.filePath("d");
  EcrireFichier(fichier);
  ASSERT_TRUE(QDir().mkdir(dossier));
  Lier(dossier, dir.filePath("lien_dossier"));
  Lier(fichier, dir.filePath("lien_fichier"));
  // The link itself exists but leads nowhere. As existence is asked of the target, all three
  // Exists functions must answer false for it, as they do for a missing name.
  Lier(dir.filePath("nulle_part"), dir.filePath("lien_casse"));
  struct Cas {
    const char* Nom;
    bool Chemin, Fichier, Dossier;
  } cas[] = {
      {"f.kal", true, true, false},        {"d", true, false, true},
      {"lien_dossier", true, false, true}, {"lien_fichier", true, true, false},
      {"lien_casse", false, false, false}, {"absent", false, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QString chemin = dir.filePath(c.Nom);
    EXPECT_EQ(TPath::Exists(chemin), c.Chemin);
    EXPECT_EQ(TFile::Exists(chemin), c.Fichier);
    EXPECT_EQ(TDirectory::Exists(chemin), c.Dossier);
  }
  EXPECT_FALSE(TPath::Exists(""));
}

TEST(Path, VariablesDEnvironnementSubstituees) {
  qputenv("KS_TEST_RACINE", "/srv/ks");
  // A value inherited from the environment running the tests would make the unknown variable
  // known, so it is removed first.
  qunsetenv("KS_TEST_INCONNUE");
  // The replacement is plain text, not a path join: "/Bases/" followed by "/srv/ks" keeps its
  // double '/'. The variable appears twice to show that the search goes on after the first
  // replacement.
  EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("%KS_TEST_RACINE%/Bases/%KS_TEST_RACINE%"),
            "/srv/ks/Bases//srv/ks");
  EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("%KS_TEST_INCONNUE%/x"), "%KS_TEST_INCONNUE%/x");
  // A lone '%', an empty name between two '%' and a name that is only a space all stay as written.
  EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement("100% %% sans"), "100% %% sans");
  qunsetenv("KS_TEST_RACINE");
}

TEST(Path, RepertoiresTemporaireEtExecutable) {
  QTemporaryDir dir;
  // A null array means that the variable was unset, an empty one that it was set to nothing. The
  // isNull test below relies on this difference to put back the exact earlier state.
  const QByteArray avant = qgetenv("TMPDIR");
  qputenv("TMPDIR", dir.path().toLocal8Bit());
  EXPECT_EQ(RepertoireTemporaire(), dir.path() + "/");
  if (avant.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", avant);
  // Qt's answer needs a living QCoreApplication, so the program running the tests must have
  // created one; CheminExecutable itself does not depend on it.
  EXPECT_EQ(CheminExecutable(), QCoreApplication::applicationFilePath());
  EXPECT_EQ(RepertoireExecutable(), QCoreApplication::applicationDirPath() + "/");
}

TEST(Fichier, TailleEnChaineAvecLeSeparateurDeLUtilisateur) {
  // A default-constructed QLocale is a copy of the current default, kept here to be put back on
  // the last line. The expectations do not stop the test, so that line is reached even after a
  // failure.
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // The values sit on the edges of the rule: 1023 is still unscaled and has no decimals, 10240 /
  // 1024 = 10 is no longer below 10 and so drops to one decimal, and 2^50 stops after four
  // divisions, at 1024 To.
  const struct {
    int64_t Taille;
    const char* Texte;
  } cas[] = {
      {0, "0,00o."},
      {5, "5,00o."},
      {1023, "1023o."},
      {1536, "1,50 Ko"},
      {10240, "10,0 Ko"},
      {200 * 1024, "200 Ko"},
      {int64_t(3) << 20, "3,00 Mo"},
      {(int64_t(5) << 30) / 2, "2,50 Go"},
      {int64_t(3) << 40, "3,00 To"},
      {int64_t(1) << 50, "1024 To"},  // no unit past To
  };
  for (const auto& c : cas) EXPECT_EQ(TFile::TailleEnChaine(c.Taille), QString::fromUtf8(c.Texte)) << c.Taille;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(TFile::TailleEnChaine(1536), "1.50 Ko");
  QLocale::setDefault(avant);
}

TEST(Fichier, TailleEtDatesDeLaPremiereEntreeCorrespondante) {
  QTemporaryDir dir;
  const QString chemin = dir.filePath("Plan.kal");
  // Two seconds of margin on each side, because the clock that stamps files can be coarser than
  // the one read here and could place the birth slightly before this call.
  const QDateTime avant = QDateTime::currentDateTime().addSecs(-2);
  EcrireFichier(chemin, QByteArray(1234, 'k'));
  const QDateTime apres = QDateTime::currentDateTime().addSecs(2);
  const QDateTime date(QDate(2015, 3, 14), QTime(9, 26, 53));
  QFile f(chemin);
  // ReadWrite does not truncate, so the 1234 bytes remain, and setFileTime works only on an open
  // file. Nothing is written through this handle, so closing it leaves the date as set.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
  f.close();
  EcrireFichier(dir.filePath("notes.txt"));
  // A TDateTime counts days from 30/12/1899, with the time as a fraction of a day: 42077 whole
  // days, then 34013 s / 86400 = 0.39367.
  const double attendu = 42077 + (9 * 3600 + 26 * 60 + 53) / 86400.0;  // 14/03/2015 09:26:53

  // Each mask matches Plan.kal alone, notes.txt being left out by both, so the "first" match does
  // not depend on the listing order. The tolerance of 1e-8 day is a little under one millisecond.
  for (const QString& c : {chemin, dir.filePath("*.kal"), dir.filePath("Pl?n.*")}) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_EQ(TFile::GetSize(c), 1234);
    EXPECT_NEAR(TFile::LastWriteTime(c), attendu, 1e-8);
  }
  // Birth times are known only where the file system records them.
  const double creation = TFile::CreationTime(chemin);
  // Zero is the answer of a file system that keeps no birth time, so the bounds are checked only
  // for another value.
  if (creation != 0) {
    const double jourAvant =
        QDate(1899, 12, 30).daysTo(avant.date()) + avant.time().msecsSinceStartOfDay() / 86400000.0;
    const double jourApres =
        QDate(1899, 12, 30).daysTo(apres.date()) + apres.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_GE(creation, jourAvant);
    EXPECT_LE(creation, jourApres);
  }
  for (const QString& c : {dir.filePath("absent.kal"), dir.filePath("*.zip")}) {
    EXPECT_EQ(TFile::GetSize(c), 0);
    EXPECT_EQ(TFile::LastWriteTime(c), 0);
    EXPECT_EQ(TFile::CreationTime(c), 0);
  }
  EXPECT_EQ(TFile::GetSize(dir.path()), 0);  // a folder

  // A creation date set is read back before the birth time, by both readers,
  // and follows the file through a rename; a file that is not there takes none.
  ASSERT_TRUE(TFile::ModifierDateDeCreationDuFichier(chemin, attendu - 3.5));
  // The date given lies 3.5 days before the modification date, so neither that date nor the birth
  // time can pass for it. The ASSERT above requires a temporary folder on a file system that
  // accepts user extended attributes. The tolerance of 1e-7 day, about 9 ms, covers storage in
  // milliseconds.
  EXPECT_NEAR(TFile::CreationTime(chemin), attendu - 3.5, 1e-7);
  const QString renomme = dir.filePath("Renomme.kal");
  ASSERT_TRUE(QFile::rename(chemin, renomme));
  TypeFaitsFichier faits;
  ASSERT_TRUE(LireFaitsFichier(renomme, faits));
  EXPECT_NEAR(faits.DateCreation, attendu - 3.5, 1e-7);
  EXPECT_FALSE(TFile::ModifierDateDeCreationDuFichier(dir.filePath("absent.kal"), attendu));
}

TEST(Fichier, ExpandNameCompleteUnNomSansDossier) {
  EXPECT_EQ(TFile::ExpandName("Plan.kal"), QDir::currentPath() + "/Plan.kal");
  EXPECT_EQ(TFile::ExpandName("Bases/Plan.kal"), "Bases/Plan.kal");
  EXPECT_EQ(TFile::ExpandName("/Bases/Plan.kal"), "/Bases/Plan.kal");
}

TEST(Fichier, DeleteSupprimeUnFichierPasUnDossier) {
  QTemporaryDir dir;
  EcrireFichier(dir.filePath("f"));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("d")));
  EXPECT_TRUE(TFile::Delete(dir.filePath("f")));
  // The second call finds nothing left to delete, which counts as a failure and not as a success.
  EXPECT_FALSE(TFile::Delete(dir.filePath("f")));
  EXPECT_FALSE(TFile::Delete(dir.filePath("d")));
  EXPECT_TRUE(QFileInfo(dir.filePath("d")).isDir());
}

TEST(Fichier, DroitReelDEcrireEssaieSansRienLaisser) {
  QTemporaryDir dir;
  EXPECT_TRUE(TFile::DroitReelDEcrireDansRepertoire(dir.path()));
  EXPECT_TRUE(TFile::DroitReelDEcrireDansRepertoire(dir.path() + "/"));
  // The probe file must be gone after both calls. QDir::isEmpty ignores hidden names by default,
  // but the probe's name starts with a brace, so a leftover would be seen.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_FALSE(TFile::DroitReelDEcrireDansRepertoire(dir.filePath("absent")));
  EcrireFichier(dir.filePath("fichier"));
  EXPECT_FALSE(TFile::DroitReelDEcrireDansRepertoire(dir.filePath("fichier")));
}

// Counts destructions through a reference, so that a stream freed by someone else can still be
// noticed afterwards. The counter must outlive every stream built on it.
class TFluxCompte : public TMemoryStream {
 public:
  explicit TFluxCompte(int& ADetruits) : FDetruits(ADetruits) {}
  ~TFluxCompte() override { ++FDetruits; }

 private:
  int& FDetruits;
};

TEST(Fichier, LaListeDeFichiersLibereSeulementSesFlux) {
  int detruits = 0;
  // This stream lives on the stack and is handed over without ownership: a list that deleted it
  // would free memory that never came from new.
  TFluxCompte garde(detruits);
  {
    TListeFichiers liste;
    liste.AjouterFichier("/a.kal");
    liste.AjouterFichier("/b.kal", new TFluxCompte(detruits), true);
    liste.AjouterFichier("/c.kal", &garde, false);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste[1].NomFichierComplet, "/b.kal");
    EXPECT_TRUE(liste[1].Proprietaire);
    EXPECT_EQ(liste[2].Stream, &garde);
  }
  // The inner block has ended, so the list is destroyed, while garde is still alive. The single
  // destruction is thus that of the stream of "/b.kal".
  EXPECT_EQ(detruits, 1);
}

TEST(Directory, CreateDirectoryCreeLesParentsSansOuvrirATous) {
  QTemporaryDir dir;
  const QString chemin = dir.filePath("a/b/c");
  EXPECT_TRUE(TDirectory::CreateDirectory(chemin));
  EXPECT_TRUE(TDirectory::CreateDirectory(chemin + "/"));  // already there
  // Both an intermediate folder and the last one are checked, as a parent made on the way could
  // get another mode. Only the bits for others are tested, since the umask may remove more from
  // the rest.
  for (const QString& c : {dir.filePath("a"), chemin}) {
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(c).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0007, 0u);
  }
  EXPECT_FALSE(TDirectory::CreateDirectory(""));
  EcrireFichier(dir.filePath("fichier"));
  EXPECT_FALSE(TDirectory::CreateDirectory(dir.filePath("fichier/sous")));
}

TEST(Directory, CreerDossierProtegeDonne2770AuxSeulsDossiersQuIlCree) {
  QTemporaryDir dir;
  // The mask 07777 keeps the set-group-ID bit, which 0777 would drop, making 2770 look like 0770.
  // A path that cannot be read gives -1, which no mode can equal.
  auto mode = [](const QString& AChemin) {
    struct stat etat {};
    return ::stat(QFile::encodeName(AChemin).constData(), &etat) == 0 ? int(etat.st_mode & 07777) : -1;
  };
  const QString chemin = dir.filePath("a/b");
  EXPECT_TRUE(CreerDossierProtege(chemin + "/"));
  for (const QString& d : {dir.filePath("a"), chemin}) EXPECT_EQ(mode(d), 02770) << d.toStdString();
  // A folder already there keeps its mode.
  ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0750), 0);
  EXPECT_TRUE(CreerDossierProtege(chemin));
  // 0750 differs from 2770, so a function that applied its mode to existing folders as well would
  // be caught here.
  EXPECT_EQ(mode(chemin), 0750);
  // A folder under a file cannot be made.
  EcrireFichier(dir.filePath("fichier"));
  EXPECT_FALSE(CreerDossierProtege(dir.filePath("fichier/sous")));
  EXPECT_FALSE(CreerDossierProtege(""));
}

TEST(Directory, CreerDossierPriveNeLaisseLeDossierQuASonProprietaire) {
  QTemporaryDir dir;
  auto mode = [](const QString& AChemin) {
    struct stat etat {};
    // lstat looks at the entry itself, so a link in place of the folder would show its own mode
    // and not that of its target.
    return ::lstat(QFile::encodeName(AChemin).constData(), &etat) == 0 ? int(etat.st_mode & 07777) : -1;
  };
  const QString chemin = dir.filePath("a/b");
  EXPECT_TRUE(CreerDossierPrive(chemin + "/"));
  EXPECT_EQ(mode(chemin), 0700);
  // Only the existence of the parent is checked: it is made like an ordinary folder, so its mode
  // depends on the umask and is not 0700.
  EXPECT_TRUE(TDirectory::Exists(dir.filePath("a")));
  // A folder already there is narrowed to its owner.
  ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0777), 0);
  EXPECT_TRUE(CreerDossierPrive(chemin));
  EXPECT_EQ(mode(chemin), 0700);
  // A link is refused, and the folder it leads to left as it was.
  QDir().mkpath(dir.filePath("vraie"));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("vraie")).constData(), 0750), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("vraie"), dir.filePath("lien")));
  EXPECT_FALSE(CreerDossierPrive(dir.filePath("lien")));
  // A chmod on the link's path would have gone through to the target and turned its 0750 into
  // 0700.
  EXPECT_EQ(mode(dir.filePath("vraie")), 0750);
  // A file, a folder under a file, an empty path.
  EcrireFichier(dir.filePath("fichier"));
  EXPECT_FALSE(CreerDossierPrive(dir.filePath("fichier")));
  EXPECT_FALSE(CreerDossierPrive(dir.filePath("fichier/sous")));
  EXPECT_FALSE(CreerDossierPrive(""));
}

// source: f1, sub/f2, sub/vide/, sub2/x/, .cache/f3, lien -> sub, lien_f -> sub/f2
void PreparerSource(const QString& ASource) {
  // ASource may not exist yet, so EcrireFichier has to create the folders leading to a file. The
  // tree has one case for each copying rule: a hidden folder, an empty one, one holding only a
  // folder, and a link of each kind.
  EcrireFichier(ASource + "/f1", "f1");
  EcrireFichier(ASource + "/sub/f2", "f2");
  QDir().mkpath(ASource + "/sub/vide");
  QDir().mkpath(ASource + "/sub2/x");
  EcrireFichier(ASource + "/.cache/f3");
  Lier(ASource + "/sub", ASource + "/lien");
  Lier(ASource + "/sub/f2", ASource + "/lien_f");
}

TEST(Directory, CopyDirectoryNEcraseRienEtNeCreeQueLeNecessaire) {
  QTemporaryDir dir;
  const QString source = dir.filePath("source");
  PreparerSource(source);
  const QString cible = dir.filePath("cible");
  EcrireFichier(cible + "/f1", "ancien");

  int etapes = 0;
  EXPECT_TRUE(TDirectory::CopyDirectory(source, cible, false, [&] { ++etapes; }));
  EXPECT_EQ(etapes, 3);  // f1 (left as it was), lien_f, sub/f2
  // The file already there keeps its content, yet it counts as a step and does not turn the result
  // into false.
  EXPECT_EQ(LireFichier(cible + "/f1"), "ancien");
  EXPECT_EQ(LireFichier(cible + "/lien_f"), "f2");
  EXPECT_FALSE(QFileInfo(cible + "/lien_f").isSymLink());
  EXPECT_EQ(Arborescence(cible), QStringList({"f1", "lien_f", "sub/", "sub/f2"}));

  // With the flag, a folder holding only folders comes through; an empty one never.
  const QString cible2 = dir.filePath("cible2");
  EXPECT_TRUE(TDirectory::CopyDirectory(source, cible2, true));
  // "sub2/" appears because it holds the folder x; x itself and "sub/vide" hold nothing and are
  // left out. Without the flag, "sub2/" was missing above.
  EXPECT_EQ(Arborescence(cible2), QStringList({"f1", "lien_f", "sub/", "sub/f2", "sub2/"}));

  const QString vide = dir.filePath("vide");
  ASSERT_TRUE(QDir().mkdir(vide));
  EXPECT_TRUE(TDirectory::CopyDirectory(vide, dir.filePath("cible3"), true));
  // The rule for empty folders applies to the top one too: the call succeeds without creating its
  // destination.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("cible3")));
  EXPECT_FALSE(TDirectory::CopyDirectory(dir.filePath("absente"), dir.filePath("cible4"), true));
}

TEST(Directory, DeleteContentSelonLeFiltreSansSuivreLesLiens) {
  QTemporaryDir dir;
  const QString garde = dir.filePath("garde");
  EcrireFichier(garde + "/precieux");
  const QString racine = dir.filePath("racine");
  EcrireFichier(racine + "/a.tmp");
  EcrireFichier(racine + "/b.kal");
  EcrireFichier(racine + "/d.tmp/profond/c.kal");
  Lier(garde, racine + "/lien.tmp");

  EXPECT_TRUE(TDirectory::DeleteContent(racine, "*.tmp"));
  // The filter applies to the first level only: d.tmp matches and goes with c.kal inside it,
  // although that name does not match "*.tmp". The link lien.tmp is removed as an entry, so the
  // folder behind it keeps its file.
  EXPECT_EQ(Arborescence(racine), QStringList({"b.kal"}));
  EXPECT_TRUE(QFileInfo::exists(garde + "/precieux"));
  EXPECT_TRUE(TDirectory::DeleteContent(racine, "*.tmp"));  // nothing left to match
  EXPECT_TRUE(TDirectory::DeleteContent(dir.filePath("absent"), "*.*"));
}

TEST(Directory, DeleteVideLeDossierSeulementSiRecursif) {
  QTemporaryDir dir;
  const QString racine = dir.filePath("racine");
  EcrireFichier(racine + "/sous/f");
  EXPECT_FALSE(TDirectory::Delete(racine, false));
  EXPECT_TRUE(QFileInfo::exists(racine + "/sous/f"));
  EXPECT_TRUE(TDirectory::Delete(racine, true));
  EXPECT_FALSE(QFileInfo::exists(racine));
  // Emptying a missing folder succeeds, but removing it does not, and both are needed for true.
  EXPECT_FALSE(TDirectory::Delete(racine, true));
}

TEST(Directory, RenameNePasseJamaisParDessusCeQuiExiste) {
  QTemporaryDir dir;
  const QString ancien = dir.filePath("ancien");
  EcrireFichier(ancien + "/f", "contenu");
  EXPECT_TRUE(TDirectory::Rename(ancien, dir.filePath("nouveau")));
  EXPECT_FALSE(QFileInfo::exists(ancien));
  EXPECT_EQ(LireFichier(dir.filePath("nouveau/f")), "contenu");
  // An empty folder, or a file, at the new name stays; so does the folder.
  ASSERT_TRUE(QDir().mkdir(dir.filePath("vide")));
  EcrireFichier(dir.filePath("fichier"));
  // The system's rename would silently replace an empty folder, so this case passes only if the
  // destination is checked beforehand.
  EXPECT_FALSE(TDirectory::Rename(dir.filePath("nouveau"), dir.filePath("vide")));
  EXPECT_FALSE(TDirectory::Rename(dir.filePath("nouveau"), dir.filePath("fichier")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("nouveau/f")));
  // Only folders are renamed.
  EXPECT_FALSE(TDirectory::Rename(dir.filePath("fichier"), dir.filePath("autre")));
  EXPECT_FALSE(TDirectory::Rename(dir.filePath("absent"), dir.filePath("autre")));
}

// "Photos" beside "PHOTO" (case matters): merged entry by entry, sub-folders
// too; nothing overwritten, what stays is reported and its folder kept.
TEST(Directory, DeplacerEnFusionnantSansEcraser) {
  QTemporaryDir dir;
  const QString source = dir.filePath("Photos");
  const QString cible = dir.filePath("PHOTO");
  EcrireFichier(source + "/a.jpg", "a");
  EcrireFichier(source + "/b.jpg", "nouveau b");
  EcrireFichier(source + "/classe/c.jpg", "c");
  EcrireFichier(source + "/classe/d.jpg", "nouveau d");
  EcrireFichier(cible + "/b.jpg", "ancien b");
  EcrireFichier(cible + "/classe/d.jpg", "ancien d");
  QStringList laisses;
  EXPECT_FALSE(DeplacerDossierEnFusionnant(source, cible, laisses));
  // The order in which the entries left behind are reported follows the walk, so it is sorted
  // before the comparison.
  laisses.sort();
  EXPECT_EQ(laisses, (QStringList{"b.jpg", "classe/d.jpg"}));
  EXPECT_EQ(Arborescence(cible), (QStringList{"a.jpg", "b.jpg", "classe/", "classe/c.jpg", "classe/d.jpg"}));
  EXPECT_EQ(LireFichier(cible + "/b.jpg"), "ancien b");
  EXPECT_EQ(LireFichier(cible + "/classe/d.jpg"), "ancien d");
  // The folder "classe" stays in the source because d.jpg could not leave it, while a.jpg and
  // c.jpg are gone: they were moved, not copied.
  EXPECT_EQ(Arborescence(source), (QStringList{"b.jpg", "classe/", "classe/d.jpg"}));
  // Without a folder at the destination: a plain move.
  laisses.clear();
  EcrireFichier(dir.filePath("seul/x"), "x");
  EXPECT_TRUE(DeplacerDossierEnFusionnant(dir.filePath("seul"), dir.filePath("SEUL"), laisses));
  EXPECT_TRUE(laisses.isEmpty());
  EXPECT_EQ(LireFichier(dir.filePath("SEUL/x")), "x");
  // Emptied by the merge: the source goes.
  EcrireFichier(dir.filePath("p/y"), "y");
  // SEUL already exists and holds x, so this goes through the merge; y meets no entry of its name,
  // which leaves the source empty and lets it be removed.
  EXPECT_TRUE(DeplacerDossierEnFusionnant(dir.filePath("p"), dir.filePath("SEUL"), laisses));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("p")));
  EXPECT_FALSE(DeplacerDossierEnFusionnant(dir.filePath("absent"), dir.filePath("SEUL"), laisses));
}

TEST(Directory, GetFilesSelonLeMasque) {
  QTemporaryDir dir;
  // "[1].kal" checks that brackets are ordinary characters in a mask, where a shell pattern would
  // read them as a set matching "1.kal". "sans_point" checks that "*.*" does not require a dot.
  for (const char* nom : {"a.kal", "b.KAL", "sans_point", "[1].kal"}) EcrireFichier(dir.filePath(nom));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("dossier.kal")));
  Lier(dir.filePath("dossier.kal"), dir.filePath("lien.kal"));
  const auto trie = [](QStringList l) {
    l.sort();
    return l;
  };
  EXPECT_EQ(trie(TDirectory::GetFiles(dir.path(), "*.kal", true)), QStringList({"[1].kal", "a.kal"}));
  EXPECT_EQ(trie(TDirectory::GetFiles(dir.path(), "*.kal", false)),
            QStringList({"[1].kal", "a.kal", "dossier.kal", "lien.kal"}));
  EXPECT_EQ(trie(TDirectory::GetFiles(dir.path(), "*.*", true)),
            QStringList({"[1].kal", "a.kal", "b.KAL", "sans_point"}));
  EXPECT_EQ(TDirectory::GetFiles(dir.path(), "?.KAL", true), QStringList({"b.KAL"}));
  EXPECT_EQ(TDirectory::GetFiles(dir.path(), "[1].kal", true), QStringList({"[1].kal"}));
  EXPECT_TRUE(TDirectory::GetFiles(dir.filePath("absent"), "*.*", false).isEmpty());
}

TEST(Directory, SearchFileSArreteAuPremierResultatDeChaqueDossier) {
  QTemporaryDir dir;
  const QString racine = dir.path() + "/";
  for (const char* sous : {"s1", "s2", "s3", "s4"}) EcrireFichier(racine + sous + "/cible.kal");
  EcrireFichier(racine + "s1/profond/cible.kal");
  EcrireFichier(racine + "s2/autre.kal");
  EcrireFichier(racine + "cible.kal");
  Lier(racine + "s1", racine + "lien");

  // The sub-folders listed before the root's own hit are searched, the others not.
  QStringList attendus;
  // The outcome depends on the order of the root's listing, which cannot be known in advance. The
  // expectation is therefore built from GetFiles, on the assumption that SearchFile meets the
  // entries in the same order.
  for (const QString& nom : TDirectory::GetFiles(racine, "*.*", false)) {
    if (nom == "cible.kal") break;
    if (nom == "lien") continue;
    attendus.append(racine + nom + "/cible.kal");
    if (nom == "s1") attendus.append(racine + "s1/profond/cible.kal");
  }
  attendus.append(racine + "cible.kal");
  const QStringList trouves = TDirectory::SearchFile(racine, "cible.kal");
  EXPECT_EQ(QSet<QString>(trouves.begin(), trouves.end()), QSet<QString>(attendus.begin(), attendus.end()));
  // The sets ignore order but also hide duplicates; comparing the sizes catches a path returned
  // twice.
  EXPECT_EQ(trouves.size(), attendus.size());
  EXPECT_TRUE(TDirectory::SearchFile(racine, "Cible.kal").isEmpty());  // names compare exactly
}

TEST(Directory, CompterLesFichiers) {
  QTemporaryDir dir;
  const QString racine = dir.path();
  for (const char* nom : {"a.kal", "b.txt", "s/c.kal", "s/t/d.kal", ".cache/e.kal"}) EcrireFichier(racine + "/" + nom);
  Lier(racine + "/s", racine + "/lien");
  EXPECT_EQ(TDirectory::FilesCount(racine), 2);
  EXPECT_EQ(TDirectory::AllFilesCount(racine, "*.kal", false), 1);
  // a.kal, s/c.kal and s/t/d.kal make 3. Entering the link would count the last two again and give
  // 5, and entering .cache would add one more.
  EXPECT_EQ(TDirectory::AllFilesCount(racine, "*.kal", true), 3);
  EXPECT_EQ(TDirectory::AllFilesCount(racine, "*.*", true), 4);
  EXPECT_EQ(TDirectory::FilesCount(racine + "/absent"), 0);
}

TEST(FichiersDisque, StatutSelonLeListageDuDossier) {
  QTemporaryDir dir;
  EcrireFichier(dir.filePath("plein/f"));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("vide")));
  struct Cas {
    QString Chemin;
    bool EstUnLecteur;
    EDiskStatus Statut;
    bool Pret;
  } cas[] = {
      {dir.filePath("plein"), true, EDiskStatus::DS_DiskHasFiles, true},
      {dir.filePath("vide"), true, EDiskStatus::DS_DiskIsEmpty, true},
      {dir.filePath("absent"), true, EDiskStatus::DS_PathNotFound, false},
      {dir.filePath("plein/f"), true, EDiskStatus::DS_PathNotFound, false},
      // A path stands for its disk, whose top folder has entries.
      {dir.filePath("vide"), false, EDiskStatus::DS_DiskHasFiles, true},
      {dir.filePath("absent/Plan.kal"), false, EDiskStatus::DS_DiskHasFiles, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Chemin.toStdString());
    // A non-empty start value shows that a ready disk really empties the message and does not just
    // leave it alone.
    QString message = "avant";
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(c.Chemin, &message, c.EstUnLecteur), c.Statut);
    EXPECT_EQ(message.isEmpty(), c.Pret);
    EXPECT_EQ(TDisqueInfos::LeDisqueEstPret(c.Chemin, nullptr, c.EstUnLecteur), c.Pret);
  }
  QString message;
  TDisqueInfos::GetStatutDisque(dir.filePath("absent"), &message, true);
  // The folder is quoted with a final '/' that the caller did not give.
  EXPECT_EQ(message, qt_error_string(ENOENT) + " (" + dir.filePath("absent") + "/)");
}

TEST(FichiersDisque, LaPartieLecteurEstLePointDeMontage) {
  QTemporaryDir dir;
  const QString lecteur = TDisqueInfos::PartieLecteur(dir.path());
  EXPECT_TRUE(dir.path().startsWith(lecteur));
  // Nothing exists below dir here, so the search climbs from the missing file to dir itself and
  // must find the same mount point.
  EXPECT_EQ(TDisqueInfos::PartieLecteur(dir.filePath("absent/encore/Plan.kal")), lecteur);
  EXPECT_EQ(TDisqueInfos::PartieLecteur("/"), "/");
  if (QFileInfo::exists("/proc/self")) {
    EXPECT_EQ(TDisqueInfos::PartieLecteur("/proc/self/status"), "/proc");
  }
}

TEST(FichiersDisque, VolumeLocalEtNumeroDeSerie) {
  QTemporaryDir dir;
  EcrireFichier(dir.filePath("f"));
  EXPECT_FALSE(TQSPartition::EstDisqueDistant(""));
  // This and the non-zero number below hold only when the temporary folder lies on a local file
  // system that the system can identify.
  EXPECT_FALSE(TQSPartition::EstDisqueDistant(dir.path()));
  EXPECT_EQ(TQSPartition::GetVolumeInformation(""), 0u);
  const uint32_t numero = TQSPartition::GetVolumeInformation(dir.path());
  EXPECT_NE(numero, 0u);
  // The number belongs to the volume, so a folder, a file in it and a path not yet created must
  // all give the same one.
  EXPECT_EQ(TQSPartition::GetVolumeInformation(dir.filePath("f")), numero);
  EXPECT_EQ(TQSPartition::GetVolumeInformation(dir.filePath("absent/x")), numero);
}

}  // namespace
}  // namespace ks
