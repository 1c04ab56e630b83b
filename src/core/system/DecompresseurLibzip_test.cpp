/*
 * Checks TDecompresseurLibzip against zip archives held in memory, nearly all built entry by entry
 * with libzip and one written by TCompresseurLibzip. The fixture opens one shared archive before
 * each of its tests and offers a temporary folder; tests then name entries by their index in that
 * archive. A reader is driven in order: open from a stream, set the base folder, then extract,
 * either file by file or between DebuterExtraction and ValiderExtraction or AnnulerExtraction.
 * What lands on disk is mostly compared as a whole tree of paths and contents, so an extra file
 * fails a test just as a missing one does.
 */
#include "core/system/DecompresseurLibzip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <map>

#include "core/system/CompresseurLibzip.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

// An archive made with libzip itself, entry by entry, so that a test can
// write what our writer never would (names, attributes, methods).
struct TEntreeBruteZip {
  QByteArray Nom;
  QByteArray Contenu;
  zip_uint32_t ModeUnix = 0;  // 0: no attributes
  bool Stocke = false;        // no compression
};

QByteArray ArchiveBruteDecompresseur(const std::vector<TEntreeBruteZip>& AEntrees) {
  zip_error_t erreur;
  zip_error_init(&erreur);
  zip_source_t* memoire = zip_source_buffer_create(nullptr, 0, 0, &erreur);
  // zip_open_from_source takes over the source and zip_close releases it. This extra reference
  // keeps the buffer alive so that the finished bytes can be read back below.
  zip_source_keep(memoire);
  zip_t* archive = zip_open_from_source(memoire, ZIP_TRUNCATE, &erreur);
  EXPECT_NE(archive, nullptr);
  for (const TEntreeBruteZip& entree : AEntrees) {
    // libzip does not copy the content here: it reads it at zip_close, so AEntrees must live until
    // then. The last argument, 0, leaves the memory to its owner.
    zip_source_t* source = zip_source_buffer(archive, entree.Contenu.constData(), zip_uint64_t(entree.Contenu.size()), 0);
    const zip_int64_t index = zip_file_add(archive, entree.Nom.constData(), source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << entree.Nom.constData();
    // The Unix mode sits in the high 16 bits of the external attributes: a link's S_IFLNK | 0777
    // is 0xA1FF, written as 0xA1FF0000.
    if (entree.ModeUnix)
      zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entree.ModeUnix << 16);
    // A stored entry lies in the archive byte for byte, which lets a test find its text there and
    // change it.
    if (entree.Stocke) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  // The archive is written into the buffer only now, so its size must be asked after this call.
  EXPECT_EQ(zip_close(archive), 0);
  zip_stat_t etat;
  zip_source_stat(memoire, &etat);
  QByteArray octets(qsizetype(etat.size), '\0');
  zip_source_open(memoire);
  zip_source_read(memoire, octets.data(), etat.size);
  zip_source_close(memoire);
  zip_source_free(memoire);
  zip_error_fini(&erreur);
  return octets;
}

TMemoryStream FluxDeOctetsZip(const QByteArray& AOctets) {
  return TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
}

// The files under a folder (relative path to content), hidden ones included.
std::map<QString, QByteArray> ArborescenceDecompresseur(const QString& ADossier) {
  // Only files and links get a key: an empty folder leaves no trace in the map, and a missing
  // ADossier gives an empty map.
  std::map<QString, QByteArray> fichiers;
  const QDir racine(ADossier);
  std::function<void(const QString&)> parcourir = [&](const QString& ADossierCourant) {
    for (const QFileInfo& info : QDir(ADossierCourant).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                      QDir::Hidden | QDir::System)) {
      // A link to a folder is recorded as an entry and not walked, so a tree holding just such a
      // link has size 1.
      if (info.isDir() && !info.isSymLink()) {
        parcourir(info.filePath());
        continue;
      }
      QFile f(info.filePath());
      // A file that cannot be opened shows as "?", so it cannot pass for an empty one.
      fichiers[racine.relativeFilePath(info.filePath())] = f.open(QIODevice::ReadOnly) ? f.readAll() : "?";
    }
  };
  parcourir(ADossier);
  return fichiers;
}

class DecompresseurLibzipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests refer to these entries by position: 0 is the base, 3 is sub/b.jpg, 4 is the folder
    // entry and 5 is the XML. Inserting an entry before another shifts those indexes.
    Archive = ArchiveBruteDecompresseur({{"Lycee.kal", "la base"},
                            {"Lycee/UTILISATEURS/01.util", "u1"},
                            {"Lycee/PHOTO/a.jpg", QByteArray(70000, 'a')},
                            {"Lycee/PHOTO/sub/b.jpg", "b"},
                            {"Lycee/PHOTO/", ""},
                            {"ContenuArchive.xml", "<InfosArchive/>", 0, true}});
    Flux = FluxDeOctetsZip(Archive);
    Lecteur.OuvrirArchiveDepuisStream(&Flux);
    // Only the path is set: the folder does not exist yet, so a test can check that extraction
    // creates it or that a cancelled one leaves none.
    Destination = Dossier.filePath(QStringLiteral("dest"));
  }
  // ANom is relative to the temporary folder; missing parent folders are made first, and the full
  // path is returned.
  QString Ecrire(const QString& ANom, const QByteArray& AContenu) {
    const QString chemin = Dossier.filePath(ANom);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContenu);
    return chemin;
  }

  // Members are destroyed in reverse order: the reader goes before the stream it was given, and
  // the temporary folder is removed last.
  QTemporaryDir Dossier;
  QByteArray Archive;
  TMemoryStream Flux;
  TDecompresseurLibzip Lecteur;
  QString Destination;
};

TEST_F(DecompresseurLibzipTest, ElementsLusEtRelusCommeLEcrivainLesAEcrits) {
  const QString dossier = Dossier.filePath(QStringLiteral("src"));
  Ecrire(QStringLiteral("src/Base/été.kal"), "accents");
  Ecrire(QStringLiteral("src/Base/B/c.txt"), QByteArray(200000, 'x'));
  TMemoryStream flux;
  TCompresseurLibzip zip;
  zip.OuvrirArchiveDansFlux(&flux);
  zip.SetRepertoireBase(dossier);
  // The filter "*.*" with recursion must count both files, the one in Base and the one in its
  // subfolder B.
  EXPECT_EQ(zip.AjouterFichiersAvecFiltre(dossier, QStringLiteral("*.*"), {}, true), 2);
  zip.Fermer();

  TDecompresseurLibzip lecteur;
  lecteur.OuvrirArchiveDepuisStream(&flux);
  ASSERT_EQ(lecteur.Elements().size(), 2u);
  // The expected order puts a folder's own files before those of its subfolders: Base/été.kal
  // comes before Base/B/c.txt.
  EXPECT_EQ(lecteur.Elements()[0].Nom, QStringLiteral("Base/été.kal"));
  EXPECT_EQ(lecteur.Elements()[1].Taille, 200000);
  // The file's date, to the two seconds of a zip's dates.
  EXPECT_LE(std::abs(lecteur.Elements()[1].Date -
                     QFileInfo(dossier + "/Base/B/c.txt").lastModified().toSecsSinceEpoch()),
            2);
  lecteur.SetRepertoireBase(Destination);
  // Without DebuterExtraction, the file is in place as soon as the call returns. Only entry 1 is
  // asked for, so the tree must hold that file alone.
  lecteur.ExtraireElement(1, QStringLiteral("Base/B/c.txt"));
  EXPECT_EQ(ArborescenceDecompresseur(Destination),
            (std::map<QString, QByteArray>{{"Base/B/c.txt", QByteArray(200000, 'x')}}));
  // The extracted file takes the entry's date.
  EXPECT_EQ(QFileInfo(Destination + "/Base/B/c.txt").lastModified().toSecsSinceEpoch(), lecteur.Elements()[1].Date);
}

TEST(DecompresseurLibzip, Masques) {
  // Masks may use backslashes while entry names use '/'. In Lycee\PHOTO\*\*.* a second separator
  // is required after PHOTO, so PHOTO/a.jpg fails, while in PHOTO/s/t/a.jpg the first '*' takes
  // "s/t". The final "*.*" stays within one folder, which is why UTILISATEURS/s/x is refused.
  struct Cas {
    const char* Nom;
    const char* Masque;
    bool Attendu;
  };
  for (const Cas& c : {
           Cas{"Lycee.kal", "Lycee*.*", true},
           Cas{"lycee.KAL", "LYCEE*.*", true},                 // letter case ignored
           Cas{"Lycee/PHOTO/a.jpg", "Lycee*.*", false},        // no folder in the mask: the top only
           Cas{"Lycee/UTILISATEURS/x", "Lycee\\UTILISATEURS\\*.*", true},  // "*.*" every name
           Cas{"Lycee/UTILISATEURS/s/x", "Lycee\\UTILISATEURS\\*.*", false},
           Cas{"Lycee/PHOTO/a.jpg", "Lycee\\PHOTO\\*.*", true},
           Cas{"Lycee/PHOTO/a.jpg", "Lycee\\PHOTO\\*\\*.*", false},
           Cas{"Lycee/PHOTO/s/t/a.jpg", "Lycee\\PHOTO\\*\\*.*", true},  // '*' crosses folders
           Cas{"Lycee2/PHOTO/a.jpg", "Lycee\\PHOTO\\*.*", false},
           Cas{"Journal.log", "Journal.log", true},
           Cas{"a.kal", "*.kal", true},
           Cas{"a.kal.bak", "*.kal", false},
           Cas{"ab", "a?", true},
           Cas{"a", "a?", false},
       }) {
    EXPECT_EQ(TDecompresseurLibzip::CorrespondAuMasque(QString::fromUtf8(c.Nom), QString::fromUtf8(c.Masque)),
              c.Attendu)
        << c.Nom << " / " << c.Masque;
  }
}

TEST_F(DecompresseurLibzipTest, MarquesSurLesFichiersSeulement) {
  EXPECT_EQ(Lecteur.MarquerElements(QStringLiteral("Lycee\\PHOTO\\*.*")), 1);
  // The result counts what this call marked, not the total: it is 1 again although two entries are
  // now marked.
  EXPECT_EQ(Lecteur.MarquerElements(QStringLiteral("Lycee\\PHOTO\\*\\*.*")), 1);
  std::vector<QString> marques;
  for (const TypeElementZip& e : Lecteur.Elements())
    if (e.Marque) marques.push_back(e.Nom);
  // Marks add up from one call to the next until EffacerMarques. The folder entry Lycee/PHOTO/ is
  // never among them.
  EXPECT_EQ(marques, (std::vector<QString>{"Lycee/PHOTO/a.jpg", "Lycee/PHOTO/sub/b.jpg"}));
  Lecteur.EffacerMarques();
  for (const TypeElementZip& e : Lecteur.Elements()) EXPECT_FALSE(e.Marque);
  EXPECT_EQ(Lecteur.IndexElement(QStringLiteral("Lycee\\PHOTO\\sub\\b.jpg")), 3);
  // Unlike masks, the lookup by name respects letter case; -1 means not found.
  EXPECT_EQ(Lecteur.IndexElement(QStringLiteral("lycee.kal")), -1);
}

// Every entry is checked when the archive opens: one bad entry refuses it
// whole, before anything can be written.
TEST(DecompresseurLibzip, ArchivesHostilesRefuseesALOuverture) {
  struct Cas {
    const char* Raison;
    TEntreeBruteZip Entree;
  };
  for (const Cas& c : {
           Cas{"remonte", {"../evil", "x"}},
           Cas{"remonte au milieu", {"Lycee/../../evil", "x"}},
           Cas{"remonte en barres inverses", {"Lycee\\..\\..\\evil", "x"}},
           Cas{"absolu", {"/etc/x", "x"}},
           Cas{"lecteur", {"C:\\Windows\\x", "x"}},
           Cas{"lecteur sans barre", {"C:x", "x"}},
           Cas{"point", {"./x", "x"}},
           Cas{"composante vide", {"a//x", "x"}},
           Cas{"lien", {"Lycee/lien", "/etc/passwd", S_IFLNK | 0777}},
           Cas{"tube", {"Lycee/tube", "", S_IFIFO | 0666}},
           Cas{"nom trop long", {QByteArray(cMaxLongueurNomElement + 1, 'a'), "x"}},
       }) {
    SCOPED_TRACE(c.Raison);
    // The bad entry follows a good one, so a check that stopped at the first entry would let it
    // through.
    const QByteArray octets = ArchiveBruteDecompresseur({{"Lycee.kal", "base"}, c.Entree});
    TMemoryStream flux = FluxDeOctetsZip(octets);
    TDecompresseurLibzip lecteur;
    EXPECT_THROW(lecteur.OuvrirArchiveDepuisStream(&flux), EArchiveRefusee);
    // A refused opening leaves the reader closed and without elements, not half filled.
    EXPECT_FALSE(lecteur.EstOuverte());
    EXPECT_TRUE(lecteur.Elements().empty());
  }
}

TEST(DecompresseurLibzip, FluxVideOuIllisibleRefuse) {
  // One reader goes through all four refusals, so a failed opening must leave it fit for another
  // call.
  TDecompresseurLibzip lecteur;
  TMemoryStream vide;
  EXPECT_THROW(lecteur.OuvrirArchiveDepuisStream(&vide), EArchiveRefusee);
  EXPECT_THROW(lecteur.OuvrirArchiveDepuisStream(nullptr), EArchiveRefusee);
  TMemoryStream texte = FluxDeOctetsZip("ceci n'est pas une archive");
  EXPECT_THROW(lecteur.OuvrirArchiveDepuisStream(&texte), EArchiveRefusee);
  // An archive cut short.
  QByteArray archive = ArchiveBruteDecompresseur({{"a", QByteArray(5000, 'a')}});
  // A zip without a comment ends with a 22-byte record that locates its directory. Cutting 30
  // bytes removes that record and the end of the directory itself.
  TMemoryStream coupe = FluxDeOctetsZip(archive.left(archive.size() - 30));
  EXPECT_THROW(lecteur.OuvrirArchiveDepuisStream(&coupe), EArchiveRefusee);
}

// Bytes that are not the entry's (its checksum or its size) fail its
// extraction; what was extracted before it in the transaction goes too.
TEST_F(DecompresseurLibzipTest, ContenuFalsifieRefuseSansRienLaisser) {
  // The second entry is stored, not compressed, so that its text can be searched for in the
  // archive. The search below stops before the accented letter.
  QByteArray archive = ArchiveBruteDecompresseur({{"premier", "intact"}, {"second", "contenu stocké", 0, true}});
  // The stored bytes of the second entry, changed in place.
  const qsizetype position = archive.indexOf("contenu stock");
  ASSERT_GT(position, 0);
  // One letter replaces another, so the size still agrees and only the checksum can reveal the
  // change.
  archive[position] = 'K';
  TMemoryStream flux = FluxDeOctetsZip(archive);
  TDecompresseurLibzip lecteur;
  lecteur.OuvrirArchiveDepuisStream(&flux);
  QStringList echecs;
  lecteur.SurEchec = [&](const QString& ANom, const QString&) { echecs << ANom; };
  lecteur.SetRepertoireBase(Destination);
  lecteur.DebuterExtraction();
  lecteur.ExtraireElement(0, QStringLiteral("premier"));
  EXPECT_THROW(lecteur.ExtraireElement(1, QStringLiteral("second")), EArchiveRefusee);
  // The exception does not end the transaction by itself here: the caller cancels it, and the
  // first file, although intact, disappears with the rest.
  lecteur.AnnulerExtraction();
  EXPECT_EQ(echecs, QStringList{QStringLiteral("second")});
  EXPECT_FALSE(QFileInfo::exists(Destination));
  TMemoryStream memoire;
  // Extraction to memory applies the same check as extraction to disk.
  EXPECT_THROW(lecteur.ExtraireElementDansFlux(1, &memoire), EArchiveRefusee);
}

TEST_F(DecompresseurLibzipTest, TransactionValideeRemplaceEtAnnuleeNeLaisseRien) {
  const QString existant = Ecrire(QStringLiteral("dest/Lycee.kal"), "ancienne base");
  Ecrire(QStringLiteral("dest/autre.txt"), "autre");
  const auto avant = ArborescenceDecompresseur(Destination);
  Lecteur.SetRepertoireBase(Destination);

  // Cancelled: the destination as it was, no hidden folder left.
  Lecteur.DebuterExtraction();
  Lecteur.ExtraireElement(0, QStringLiteral("Lycee.kal"));
  Lecteur.ExtraireElement(3, QStringLiteral("Lycee/PHOTO/sub/b.jpg"));
  // "ancienne base" has 13 bytes and the new content 7: until validation the old file is still the
  // one in place.
  EXPECT_EQ(QFile(existant).size(), 13);
  Lecteur.AnnulerExtraction();
  EXPECT_EQ(ArborescenceDecompresseur(Destination), avant);

  // Validated: every file in place, the old base replaced, nothing else.
  Lecteur.DebuterExtraction();
  Lecteur.ExtraireElement(0, QStringLiteral("Lycee.kal"));
  // The name given at extraction decides where the file goes, and may differ from the stored one:
  // here Lycee becomes Lycee2.
  Lecteur.ExtraireElement(3, QStringLiteral("Lycee2/PHOTO/sub/b.jpg"));
  Lecteur.ExtraireElement(4, QStringLiteral("Lycee/PHOTO"));  // a folder entry: nothing
  Lecteur.ValiderExtraction();
  EXPECT_EQ(ArborescenceDecompresseur(Destination), (std::map<QString, QByteArray>{{"Lycee.kal", "la base"},
                                                                       {"Lycee2/PHOTO/sub/b.jpg", "b"},
                                                                       {"autre.txt", "autre"}}));
}

TEST_F(DecompresseurLibzipTest, CheminSortantOuPassantParUnLienRefuse) {
  Lecteur.SetRepertoireBase(Destination);
  // A name given at extraction is checked as the stored ones are.
  EXPECT_THROW(Lecteur.ExtraireElement(0, QStringLiteral("../Lycee.kal")), EArchiveRefusee);
  EXPECT_THROW(Lecteur.ExtraireElement(0, QStringLiteral("/tmp/Lycee.kal")), EArchiveRefusee);

  // A folder of the destination that is a link elsewhere is never written through.
  const QString ailleurs = Dossier.filePath(QStringLiteral("ailleurs"));
  ASSERT_TRUE(QDir().mkpath(ailleurs));
  ASSERT_TRUE(QDir().mkpath(Destination));
  ASSERT_TRUE(QFile::link(ailleurs, Destination + QStringLiteral("/Lycee")));
  Lecteur.DebuterExtraction();
  // This file could be placed without trouble. It is there to show that a failed validation leaves
  // none of the transaction's files, not even the good ones.
  Lecteur.ExtraireElement(0, QStringLiteral("Lycee.kal"));
  Lecteur.ExtraireElement(1, QStringLiteral("Lycee/UTILISATEURS/01.util"));
  // The link is met at validation, not when the entry is extracted, and it counts as an output
  // error rather than a refused archive.
  EXPECT_THROW(Lecteur.ValiderExtraction(), EInOutError);
  EXPECT_TRUE(ArborescenceDecompresseur(ailleurs).empty());
  EXPECT_EQ(ArborescenceDecompresseur(Destination).size(), 1u);  // the link alone
  // A failed validation closes the transaction, so no AnnulerExtraction is needed after it.
  EXPECT_FALSE(Lecteur.ExtractionEnCours());
}

TEST_F(DecompresseurLibzipTest, DestinationImpossibleAuPremierFichier) {
  Ecrire(QStringLiteral("fichier"), "pas un dossier");
  // The parent of this base is a plain file, so the folder cannot be made. Setting the base raises
  // nothing; the error comes with the first file, and SurEchec receives that file's name.
  Lecteur.SetRepertoireBase(Dossier.filePath(QStringLiteral("fichier/sous")));
  QStringList echecs;
  Lecteur.SurEchec = [&](const QString& ANom, const QString&) { echecs << ANom; };
  EXPECT_THROW(Lecteur.ExtraireElement(0, QStringLiteral("Lycee.kal")), EInOutError);
  EXPECT_EQ(echecs, QStringList{QStringLiteral("Lycee.kal")});
  // An empty base is refused too, rather than taken for the current folder.
  Lecteur.SetRepertoireBase(QString());
  EXPECT_THROW(Lecteur.ExtraireElement(0, QStringLiteral("Lycee.kal")), EInOutError);
}

TEST_F(DecompresseurLibzipTest, ConfirmationEtExtractionEnMemoire) {
  QStringList confirmes;
  // The callback captures this by reference, so changing it later changes the next answer.
  bool accepter = false;
  Lecteur.SurConfirmation = [&](const QString& ANom, TypeTraitementElementZip ATraitement) {
    EXPECT_EQ(ATraitement, TypeTraitementElementZip::ttzExtraction);
    confirmes << ANom;
    return accepter;
  };
  TMemoryStream memoire;
  memoire.Write("reste", 5);
  Lecteur.ExtraireElementDansFlux(5, &memoire);  // declined: untouched
  EXPECT_EQ(memoire.Size(), 5);
  accepter = true;
  // An accepted extraction replaces what the stream held, here the five bytes of "reste", and
  // leaves the position at the start, ready to be read.
  Lecteur.ExtraireElementDansFlux(5, &memoire);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(memoire.Memory()), qsizetype(memoire.Size())), "<InfosArchive/>");
  EXPECT_EQ(memoire.Position(), 0);
  Lecteur.SetRepertoireBase(Destination);
  Lecteur.ExtraireElement(4, QStringLiteral("Lycee/PHOTO"));  // a folder: not even asked
  // The two names come from the declined and the accepted extraction of entry 5; the folder entry
  // adds none.
  EXPECT_EQ(confirmes, (QStringList{"ContenuArchive.xml", "ContenuArchive.xml"}));
}

}  // namespace
}  // namespace ks
