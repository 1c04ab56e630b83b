/*
 * Checks the zip writer on archives really written into a temporary folder, which goes away with
 * each test. LireArchiveZip reads them back with libzip itself, not with the project's own reader,
 * and gives a map from entry name to content that the tests compare as a whole. Ecrire makes the
 * files to add; the writer reads them at Fermer, so they stay in place until then except where
 * their loss is the subject.
 */
#include "core/system/CompresseurLibzip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <optional>

#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

// The archive's entries and their contents, read back with libzip; nothing
// when it cannot be opened.
std::optional<QMap<QString, QByteArray>> LireArchiveZip(const QString& ANom) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(ANom).constData(), ZIP_RDONLY, &code);
  if (!archive) return std::nullopt;
  QMap<QString, QByteArray> entrees;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t infos;
    zip_stat_index(archive, i, 0, &infos);
    // The buffer takes the announced size and zip_fread must fill it exactly, so an entry with
    // less content fails here and not in a later comparison.
    QByteArray contenu(static_cast<qsizetype>(infos.size), '\0');
    zip_file_t* fichier = zip_fopen_index(archive, i, 0);
    EXPECT_NE(fichier, nullptr);
    if (fichier) {
      EXPECT_EQ(zip_fread(fichier, contenu.data(), infos.size), static_cast<zip_int64_t>(infos.size));
      zip_fclose(fichier);
    }
    // The map keeps one value per name and sorts by name, so it shows neither a duplicate entry
    // nor the order in the archive.
    entrees.insert(QString::fromUtf8(infos.name), contenu);
  }
  zip_close(archive);
  return entrees;
}

class CompresseurLibzipTest : public ::testing::Test {
 protected:
  QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }
  // The local QFile closes when the call ends, which flushes the content, so the returned path can
  // be read at once. The folder named in ANom must already exist.
  QString Ecrire(const QString& ANom, const QByteArray& AContenu) const {
    QFile fichier(Chemin(ANom));
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(AContenu);
    return fichier.fileName();
  }

  QTemporaryDir Dossier;
};

TEST_F(CompresseurLibzipTest, FichiersAjoutesRelusSousLeurNom) {
  ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("Base/UTILISATEURS"))));
  // The explicit length keeps the zero byte inside the content: 4 letters, the zero and 7 letters
  // make 12. Built from the pointer alone, the array would stop at "base".
  const QString base = Ecrire(QStringLiteral("Base/planning été.ksb"), QByteArray("base\0binaire", 12));
  const QString utilisateur = Ecrire(QStringLiteral("Base/UTILISATEURS/u1.dat"), "u1");
  const QString ailleurs = Ecrire(QStringLiteral("copie.tmp"), "copie");
  QByteArray gros(300000, '\0');
  // 7919 modulo 251 is 138, so the bytes run 0, 138, 25, 163 and start again only after 251 of
  // them. Content shifted by a block of 4096 bytes, for instance, would not compare equal.
  for (qsizetype i = 0; i < gros.size(); ++i) gros[i] = static_cast<char>((i * 7919) % 251);
  const QString grosFichier = Ecrire(QStringLiteral("Base/gros.bin"), gros);

  TCompresseurLibzip zip(Chemin(QStringLiteral("sauvegarde")));
  EXPECT_EQ(zip.NomArchive(), Chemin(QStringLiteral("sauvegarde.zip")));
  zip.SetRepertoireBase(Chemin(QStringLiteral("Base")));
  EXPECT_TRUE(zip.AjouterFichier(base, true, QString()));
  EXPECT_TRUE(zip.AjouterFichier(utilisateur, true, QString()));
  EXPECT_TRUE(zip.AjouterFichier(grosFichier, true, QString()));
  // Named after the base, read from another file.
  EXPECT_TRUE(zip.AjouterFichier(Chemin(QStringLiteral("Base/image.ksb")), true, ailleurs));
  // Without the base folder cut, the full path (less its leading '/') names it.
  EXPECT_TRUE(zip.AjouterFichier(utilisateur, false, QString()));
  EXPECT_FALSE(zip.AjouterFichier(Chemin(QStringLiteral("Base/absent.ksb")), true, QString()));
  EXPECT_FALSE(zip.AjouterFichier(base, true, Chemin(QStringLiteral("absent.tmp"))));
  // Five of the seven calls count. In the last refusal base itself exists, which shows that the
  // file to read from decides, not the name of the entry.
  EXPECT_EQ(zip.NombreFichiersArchives(), 5);
  zip.Fermer();

  const auto entrees = LireArchiveZip(zip.NomArchive());
  ASSERT_TRUE(entrees);
  QString complet = utilisateur;
  while (complet.startsWith(u'/')) complet = complet.mid(1);
  const QMap<QString, QByteArray> attendu{{QStringLiteral("planning été.ksb"), QByteArray("base\0binaire", 12)},
                                         {QStringLiteral("UTILISATEURS/u1.dat"), "u1"},
                                         {QStringLiteral("gros.bin"), gros},
                                         {QStringLiteral("image.ksb"), "copie"},
                                         {complet, "u1"}};
  EXPECT_EQ(*entrees, attendu);
}

TEST_F(CompresseurLibzipTest, UnFluxEstPrisEntierAuMomentDeLAjoutEtSaPositionRendue) {
  TMemoryStream flux;
  flux.Write("contenu du flux", 15);
  flux.SetPosition(3);
  TCompresseurLibzip zip(Chemin(QStringLiteral("flux.zip")));
  zip.SetRepertoireBase(Dossier.path());
  EXPECT_TRUE(zip.AjouterFichierDepuisStream(Chemin(QStringLiteral("Base.kal")), &flux, true));
  EXPECT_EQ(flux.Position(), 3);
  // What the stream holds afterwards does not reach the archive.
  flux.SetSize(0);
  EXPECT_FALSE(zip.AjouterFichierDepuisStream(Chemin(QStringLiteral("Rien.kal")), nullptr, true));
  // Base.kal is already in the archive, so this add is refused for its name even though the
  // stream, now empty, can be read.
  EXPECT_THROW(zip.AjouterFichierDepuisStream(Chemin(QStringLiteral("Base.kal")), &flux, true), EInOutError);
  zip.Fermer();
  const auto entrees = LireArchiveZip(zip.NomArchive());
  ASSERT_TRUE(entrees);
  EXPECT_EQ(*entrees, (QMap<QString, QByteArray>{{QStringLiteral("Base.kal"), "contenu du flux"}}));
  TCompresseurLibzip ferme;
  EXPECT_THROW(ferme.AjouterFichierDepuisStream(QStringLiteral("x"), &flux, true), EInOutError);
}

TEST_F(CompresseurLibzipTest, ExtensionForceeOuGardee) {
  struct Cas {
    const char* Nom;
    bool Forcer;
    const char* Attendu;
  };
  for (const Cas& cas : {Cas{"a", true, "a.zip"}, Cas{"a.ksb", true, "a.zip"}, Cas{"a.ZIP", true, "a.ZIP"},
                         Cas{"b.v1.ksb", true, "b.v1.zip"}, Cas{"c.ksb", false, "c.ksb"}}) {
    SCOPED_TRACE(cas.Nom);
    TCompresseurLibzip zip(Chemin(QString::fromUtf8(cas.Nom)), cas.Forcer);
    EXPECT_EQ(zip.NomArchive(), Chemin(QString::fromUtf8(cas.Attendu)));
    // An archive without entries would not be written as a file, so one entry is needed before the
    // read back.
    EXPECT_TRUE(zip.AjouterFichier(Ecrire(QStringLiteral("f"), "f"), false, QString()));
    zip.Fermer();
    EXPECT_TRUE(LireArchiveZip(zip.NomArchive()));
  }
}

TEST_F(CompresseurLibzipTest, AjoutRefuseEstUneErreur) {
  const QString fichier = Ecrire(QStringLiteral("f.ksb"), "f");
  TCompresseurLibzip sansArchive;
  EXPECT_THROW(sansArchive.AjouterFichier(fichier, false, QString()), EInOutError);
  EXPECT_THROW(sansArchive.Fermer(), EInOutError);

  TCompresseurLibzip zip(Chemin(QStringLiteral("a.zip")));
  zip.SetRepertoireBase(Dossier.path());
  EXPECT_TRUE(zip.AjouterFichier(fichier, true, QString()));
  // A second entry of the same name is refused; the first one stays.
  EXPECT_THROW(zip.AjouterFichier(fichier, true, QString()), EInOutError);
  EXPECT_EQ(zip.NombreFichiersArchives(), 1);
  zip.Fermer();
  const auto entrees = LireArchiveZip(zip.NomArchive());
  ASSERT_TRUE(entrees);
  EXPECT_EQ(entrees->keys(), QStringList{QStringLiteral("f.ksb")});

  // An archive in a folder that does not exist fails when it is written.
  TCompresseurLibzip sansDossier(Chemin(QStringLiteral("absent/a.zip")));
  EXPECT_TRUE(sansDossier.AjouterFichier(fichier, false, QString()));
  EXPECT_THROW(sansDossier.Fermer(), EInOutError);
}

// The archive reaches the disk whole at Fermer or not at all: one that was
// there before stays as it was when the new one fails or is dropped.
TEST_F(CompresseurLibzipTest, EchecOuAbandonLaisseLAncienneArchive) {
  const QString nom = Chemin(QStringLiteral("a.zip"));
  {
    TCompresseurLibzip zip(nom);
    zip.AjouterFichier(Ecrire(QStringLiteral("ancien"), "ancien"), false, QString());
    zip.Fermer();
  }
  const auto ancienne = LireArchiveZip(nom);
  // The comparisons below rest on this check: two results without a value compare equal, so an
  // archive that was never readable would otherwise pass as unchanged.
  ASSERT_TRUE(ancienne);

  {
    // Dropped without Fermer (as after a crash of the writer).
    TCompresseurLibzip zip(nom);
    zip.AjouterFichier(Ecrire(QStringLiteral("nouveau"), "nouveau"), false, QString());
  }
  EXPECT_EQ(LireArchiveZip(nom), ancienne);

  {
    // A file added that is gone when the archive is written.
    TCompresseurLibzip zip(nom);
    const QString ephemere = Ecrire(QStringLiteral("ephemere"), "ephemere");
    // libzip holds only the path at this stage, so the add succeeds and the removal shows up at
    // Fermer.
    EXPECT_TRUE(zip.AjouterFichier(ephemere, false, QString()));
    ASSERT_TRUE(QFile::remove(ephemere));
    EXPECT_THROW(zip.Fermer(), EInOutError);
  }
  EXPECT_EQ(LireArchiveZip(nom), ancienne);
  // The pattern would also catch a temporary file left beside the archive, since libzip forms its
  // name from the target's.
  EXPECT_EQ(QDir(Dossier.path()).entryList(QStringList{QStringLiteral("a.zip*")}, QDir::Files),
            QStringList{QStringLiteral("a.zip")});

  {
    // Nothing added: the archive is emptied, and an empty archive is no file.
    TCompresseurLibzip zip(nom);
    zip.Fermer();
  }
  EXPECT_FALSE(QFile::exists(nom));
}

TEST_F(CompresseurLibzipTest, DossierAjouteRecursivementHorsExclusEtDansUnFlux) {
  ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("Base/PHOTO/b/c"))));
  ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("Base/PHOTO/exclu"))));
  Ecrire(QStringLiteral("Base/PHOTO/z.jpg"), "z");
  Ecrire(QStringLiteral("Base/PHOTO/a.jpg"), "a");
  Ecrire(QStringLiteral("Base/PHOTO/sans-point"), "s");
  Ecrire(QStringLiteral("Base/PHOTO/b/c/d.jpg"), "d");
  Ecrire(QStringLiteral("Base/PHOTO/exclu/e.jpg"), "e");
  // A link to a folder is not entered (its files would be archived twice, or loop).
  ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("Base/PHOTO/b")), Chemin(QStringLiteral("Base/PHOTO/lien"))));

  TMemoryStream flux;
  // The stream starts with other content, to show that Fermer replaces it and does not append to
  // it.
  flux.Write("ancien contenu", 14);
  TCompresseurLibzip zip;
  zip.OuvrirArchiveDansFlux(&flux);
  zip.SetNiveauCompression(1);
  zip.SetRepertoireBase(Chemin(QStringLiteral("Base")));
  int pas = 0;
  zip.SetProgression([&pas] { ++pas; });
  // The four files are a.jpg, sans-point, z.jpg and b/c/d.jpg: "*.*" also takes a name without a
  // dot, while the folder exclu and the link lien are not entered.
  EXPECT_EQ(zip.AjouterFichiersAvecFiltre(Chemin(QStringLiteral("Base/PHOTO")), QStringLiteral("*.*"),
                                          QStringList{QStringLiteral("exclu")}, true),
            4);
  EXPECT_EQ(pas, 4);
  // A folder that does not exist counts as nothing to add and raises no error.
  EXPECT_EQ(zip.AjouterFichiersAvecFiltre(Chemin(QStringLiteral("Base/absent")), QStringLiteral("*.*"), {}, true), 0);
  zip.Fermer();
  EXPECT_EQ(flux.Position(), 0);

  // The stream now holds the archive alone, its files a folder's before its sub-folders', by name.
  const QString copie = Chemin(QStringLiteral("copie.zip"));
  // The stream's bytes are copied to a file so that libzip can open them by name; the close
  // flushes them before that.
  QFile fichier(copie);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(reinterpret_cast<const char*>(flux.Memory()), flux.Size());
  fichier.close();
  int code = 0;
  // ZIP_CHECKCONS adds libzip's consistency checks to the opening, so the opening is itself part
  // of the test.
  zip_t* archive = zip_open(QFile::encodeName(copie).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  ASSERT_NE(archive, nullptr);
  // The names are listed by index to check the order of the entries, which the sorted map of
  // LireArchiveZip would hide.
  QStringList noms;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    noms << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
  zip_close(archive);
  EXPECT_EQ(noms, (QStringList{"PHOTO/a.jpg", "PHOTO/sans-point", "PHOTO/z.jpg", "PHOTO/b/c/d.jpg"}));
}

TEST_F(CompresseurLibzipTest, ArchiveSynchroniseeEcriteOuRefusee) {
  const QString nom = Chemin(QStringLiteral("s.zip"));
  TCompresseurLibzip zip(nom);
  // What can be seen from here is that Fermer succeeds with this setting and leaves a readable
  // archive, not when the bytes reach the disk.
  zip.SetSynchroniser(true);
  EXPECT_TRUE(zip.AjouterFichier(Ecrire(QStringLiteral("f"), "f"), false, QString()));
  zip.Fermer();
  EXPECT_TRUE(LireArchiveZip(nom));
}

}  // namespace
}  // namespace ks
