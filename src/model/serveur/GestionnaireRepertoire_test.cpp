// The folder manager: its table and stored form read back by the next
// program, the coded paths both ways and the refused ones, and the
// statistics document over a real tree of backups, archives and zips.
#include "model/serveur/GestionnaireRepertoire.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/text/Xml.h"

namespace ks {
namespace gestionnaire_repertoire_test {

// Builds a manager with its table loaded; without a store it starts empty. The extensions are
// given partly in capitals (".KAL", ".KKAL") so that the tests also cover their reduction to small
// letters.
Ptr<TGestionnaireRepertoire> GestionnaireGR(IPersistanceParametresApplicatif* AStore = nullptr) {
  Ptr<TGestionnaireRepertoire> g = Nouveau<TGestionnaireRepertoire>(
      QStringLiteral(".KAL"), QStringList{QStringLiteral(".KKAL"), QStringLiteral(".zip")},
      QStringList{QStringLiteral(".sauv"), QStringLiteral(".arch"), QStringLiteral(".kal")});
  g->SetPersistance(AStore);
  g->Charger();
  return g;
}

// Writes a file, making its parent folders first, and dates it when ADate is valid. ASSERT_TRUE in
// a helper leaves the helper only: the calling test goes on with a recorded failure.
void EcrireGR(const QString& AChemin, const QByteArray& AOctets, const QDateTime& ADate = {}) {
  QDir().mkpath(QFileInfo(AChemin).path());
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AOctets);
  // The flush must come before the date is set: bytes still buffered would be written at closing
  // and would move the modification time to the present.
  f.flush();
  if (ADate.isValid()) ASSERT_TRUE(f.setFileTime(ADate, QFileDevice::FileModificationTime));
}

// A zip holding the entries (name, disk file) in that order.
void ZipGR(const QString& AZip, const std::vector<std::pair<QString, QString>>& AEntrees) {
  TCompresseurLibzip zip;
  zip.OuvrirArchive(AZip, false);
  for (const auto& [nom, disque] : AEntrees) ASSERT_TRUE(zip.AjouterFichier(nom, false, disque));
  // libzip writes the archive when it is closed, so the zip can be read only after this call.
  zip.Fermer();
}

// One "BASE" entry as the texts of the document, compared without conversion. The creation date is
// not kept, since its value depends on the file system.
struct TBaseGR {
  QString Chemin, DateModification, Taille;
};

// The "BASE" entries of a category of the document.
std::vector<TBaseGR> BasesGR(const TDocumentXml& ADocument, const QString& ACategorie) {
  std::vector<TBaseGR> bases;
  const TNoeudXml categorie = ADocument.ElementDocument().PremierElementEnfant(ACategorie);
  // An absent category and a category without files both give an empty list; a test that must tell
  // them apart looks for the element itself.
  if (!categorie) return bases;
  for (const TNoeudXml& base : categorie.ElementsEnfants(QStringLiteral("BASE"))) {
    // Exactly four children are expected, so an element added to "BASE" fails here before its
    // content is compared.
    EXPECT_EQ(base.ElementsEnfants().size(), 4u);
    EXPECT_TRUE(base.PremierElementEnfant(QStringLiteral("DATECREATION")));
    bases.push_back({base.PremierElementEnfant(QStringLiteral("CHEMIN")).Texte(),
                     base.PremierElementEnfant(QStringLiteral("DATEMODIFICATION")).Texte(),
                     base.PremierElementEnfant(QStringLiteral("TAILLE")).Texte()});
  }
  return bases;
}

// The document's form of a date, to the second and without a zone: 6 May 2024 at 7:08:10 gives
// "2024-05-06T07:08:10".
QString TexteDateGR(const QDateTime& ADate) { return ADate.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

}  // namespace gestionnaire_repertoire_test

using namespace gestionnaire_repertoire_test;

// A code added twice keeps its place with the later category and path; a
// final separator is dropped; codes and paths that the table cannot hold
// are refused and change nothing; the table is read back by the next
// program over the same store, in its order.
TEST(GestionnaireRepertoire, LaTableEtSaFormeStockee) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  {
    // The scope ends the life of this store and its manager before the file is opened again below,
    // so what is read there comes from the disk.
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    Ptr<TGestionnaireRepertoire> g = GestionnaireGR(store.get());
    g->AjouterRepertoire(QStringLiteral("SAUVEGARDE"), QStringLiteral("CATSAUVEGARDE"), false, QStringLiteral("/srv/a/"));
    g->AjouterRepertoire(QStringLiteral("ARCHIVAGE"), QStringLiteral("CATARCHIVAGE"), false, QStringLiteral("/srv/b"));
    g->AjouterRepertoire(QStringLiteral("SAUVEGARDE"), QStringLiteral("CATAUTRE"), false, QStringLiteral("/srv/c//"));
    // Three additions, two folders: the third call found SAUVEGARDE in place 0, kept it there and
    // replaced category and path. Both final separators of "/srv/c//" are gone.
    ASSERT_EQ(g->Repertoires().size(), 2u);
    EXPECT_EQ(g->Repertoires()[0].FCode, QStringLiteral("SAUVEGARDE"));
    EXPECT_EQ(g->GetCheminRepertoire(QStringLiteral("SAUVEGARDE")), QStringLiteral("/srv/c"));
    EXPECT_EQ(g->GetRepertoire(QStringLiteral("SAUVEGARDE")), QStringLiteral("/srv/c"));
    // Looking up a path by code is exact in letter case, while the lookup by category on the next
    // line ignores it and gives the code between bars, ready to begin a coded path.
    EXPECT_EQ(g->GetCheminRepertoire(QStringLiteral("sauvegarde")), QString());
    EXPECT_EQ(g->GetCodeRepertoireCategorie(QStringLiteral("catautre")), QStringLiteral("|SAUVEGARDE|"));
    // The former category of SAUVEGARDE no longer leads to it.
    EXPECT_EQ(g->GetCodeRepertoireCategorie(QStringLiteral("CATSAUVEGARDE")), QString());
    // In turn: an empty code, the two characters that would break a coded path when found in a
    // code, a relative path, the root alone, a path that climbs with "..", and a path with a drive
    // letter.
    for (const auto& [code, chemin] : std::vector<std::pair<QString, QString>>{
             {QString(), QStringLiteral("/srv/x")},
             {QStringLiteral("A|B"), QStringLiteral("/srv/x")},
             {QStringLiteral("A\\B"), QStringLiteral("/srv/x")},
             {QStringLiteral("X"), QStringLiteral("srv/x")},
             {QStringLiteral("X"), QStringLiteral("/")},
             {QStringLiteral("X"), QStringLiteral("/srv/../etc")},
             {QStringLiteral("X"), QStringLiteral("C:\\Sauvegardes")},
         })
      EXPECT_THROW(g->AjouterRepertoire(code, QStringLiteral("CAT"), false, chemin), ENomFichierRefuse) << chemin.toStdString();
    // Seven refusals later, the table still holds its two folders.
    EXPECT_EQ(g->Repertoires().size(), 2u);
    // Added without saving: not in the store.
    g->AjouterRepertoire(QStringLiteral("TEMPORAIRE"), QStringLiteral("CAT"), true, QStringLiteral("/tmp/t"));
    // Taken out again before the scope ends, so that whichever write comes last, the stored node
    // must hold just the two lasting folders.
    g->SupprimerRepertoire(QStringLiteral("TEMPORAIRE"));
  }
  // This second store plays the next program: it knows nothing but the file.
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  const TNoeudXml noeud = store->GetRacine().PremierElementEnfant(QStringLiteral("REPERTOIRES"));
  ASSERT_TRUE(noeud);
  EXPECT_EQ(noeud.Attribut(QStringLiteral("VERSION")), QStringLiteral("1"));
  const std::vector<TNoeudXml> elements = noeud.ElementsEnfants();
  ASSERT_EQ(elements.size(), 2u);
  // The names are gathered in document order because the order of the three elements is part of
  // the stored form, which a lookup by name would not check.
  QStringList ordre;
  for (const TNoeudXml& e : elements.front().ElementsEnfants()) ordre << e.Nom();
  EXPECT_EQ(ordre, (QStringList{QStringLiteral("CODE"), QStringLiteral("CATEGORIE"), QStringLiteral("CHEMIN")}));
  // The first part looked at the node itself; this one goes through Charger, so the writing and
  // the reading are checked against each other.
  Ptr<TGestionnaireRepertoire> relu = GestionnaireGR(store.get());
  ASSERT_EQ(relu->Repertoires().size(), 2u);
  EXPECT_EQ(relu->Repertoires()[0].FPathAbsolu, QStringLiteral("/srv/c"));
  EXPECT_EQ(relu->Repertoires()[1].FCode, QStringLiteral("ARCHIVAGE"));
  EXPECT_EQ(relu->Repertoires()[1].FCategorie, QStringLiteral("CATARCHIVAGE"));
}

// A stored entry the table refuses (relative path, bad code) is passed over.
TEST(GestionnaireRepertoire, UneEntreeStockeeRefuseeEstIgnoree) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  // The file is written by hand, since AjouterRepertoire would refuse the first two entries. The
  // third has no "CATEGORIE" and is still taken: only the code and the path decide.
  EcrireGR(fichier, QByteArrayLiteral(
                        "<?xml version=\"1.0\"?><ROOT><REPERTOIRES VERSION=\"1\">"
                        "<REPERTOIRE><CODE>A</CODE><CATEGORIE>C</CATEGORIE><CHEMIN>D:\\Sauv</CHEMIN></REPERTOIRE>"
                        "<REPERTOIRE><CODE>B|</CODE><CATEGORIE>C</CATEGORIE><CHEMIN>/b</CHEMIN></REPERTOIRE>"
                        "<REPERTOIRE><CODE>C</CODE><CHEMIN>/c/</CHEMIN></REPERTOIRE>"
                        "</REPERTOIRES></ROOT>"));
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  Ptr<TGestionnaireRepertoire> g = GestionnaireGR(store.get());
  // A falls for its path and "B|" for its code; C stays, and its path "/c/" loses the final
  // separator on reading as it does on adding.
  ASSERT_EQ(g->Repertoires().size(), 1u);
  EXPECT_EQ(g->GetCheminRepertoire(QStringLiteral("C")), QStringLiteral("/c"));
}

// Coding and decoding: round trips, the first folder in the table's order
// wins, codes match without regard to case, texts under no folder come back
// unchanged; the checked decoding refuses what could leave the folders.
TEST(GestionnaireRepertoire, CheminsCodesEtDecodes) {
  // A table in memory. "/srv/ks/sauv" lies inside "/srv/ks", so two folders hold the same files
  // and the order of the additions decides between them.
  Ptr<TGestionnaireRepertoire> g = GestionnaireGR();
  g->AjouterRepertoire(QStringLiteral("BASES"), QStringLiteral("CATBASE"), true, QStringLiteral("/srv/ks"));
  g->AjouterRepertoire(QStringLiteral("SAUV"), QStringLiteral("CATSAUVEGARDE"), true, QStringLiteral("/srv/ks/sauv"));
  g->AjouterRepertoire(QStringLiteral("ARCH"), QStringLiteral("CATARCHIVAGE"), true, QStringLiteral("/srv/archives"));

  EXPECT_EQ(g->ExtraireCode(QStringLiteral("|SAUV|\\Lycee01.sauv")), QStringLiteral("SAUV"));
  // A code needs both its bars and at least one character between them; otherwise the result is
  // empty.
  EXPECT_EQ(g->ExtraireCode(QStringLiteral("|SAUV")), QString());
  EXPECT_EQ(g->ExtraireCode(QStringLiteral("||x")), QString());

  // The first folder that holds the path, not the closest.
  EXPECT_EQ(g->CoderChemin(QStringLiteral("/srv/ks/sauv/Lycee01.sauv")), QStringLiteral("|BASES|\\sauv\\Lycee01.sauv"));
  // The first two folders do not hold this path, so the search goes on to the third.
  EXPECT_EQ(g->CoderChemin(QStringLiteral("/srv/archives/2025/Lycee.arch")),
            QStringLiteral("|ARCH|\\2025\\Lycee.arch"));
  // "/srv/ksautre" begins with the letters of "/srv/ks" but is a neighbour, not a child: a folder
  // matches only up to a separator.
  EXPECT_EQ(g->CoderChemin(QStringLiteral("/srv/ksautre/x.kal")), QStringLiteral("/srv/ksautre/x.kal"));
  // The folder itself is not under itself, so its path stays native. The other way is wider:
  // "|SAUV|\" decodes to the folder.
  EXPECT_EQ(g->CoderChemin(QStringLiteral("/srv/ks")), QStringLiteral("/srv/ks"));
  // The round trip holds even when another folder than the closest is used:
  // "/srv/ks/sauv/a/b.sauv" becomes "|BASES|\sauv\a\b.sauv" and comes back the same.
  for (const QString& chemin : {QStringLiteral("/srv/ks/Lycee.kal"), QStringLiteral("/srv/ks/sauv/a/b.sauv"),
                                QStringLiteral("/srv/archives/x.zip")})
    EXPECT_EQ(g->DecoderChemin(g->CoderChemin(chemin)), chemin);

  EXPECT_EQ(g->DecoderChemin(QStringLiteral("|sauv|\\Lycee01.sauv")), QStringLiteral("/srv/ks/sauv/Lycee01.sauv"));
  EXPECT_EQ(g->DecoderChemin(QStringLiteral("|SAUV|\\")), QStringLiteral("/srv/ks/sauv"));
  // DecoderChemin reports no failure: an unknown code comes back as it was given. Callers that
  // must know use DecoderCheminSousRepertoire, tested next.
  EXPECT_EQ(g->DecoderChemin(QStringLiteral("|INCONNU|\\x.kal")), QStringLiteral("|INCONNU|\\x.kal"));
  EXPECT_EQ(g->DecoderChemin(QStringLiteral("/ailleurs/x.kal")), QStringLiteral("/ailleurs/x.kal"));

  QString natif;
  // Both accepted forms are tried: a coded path, then an absolute one that already lies under a
  // registered folder.
  EXPECT_TRUE(g->DecoderCheminSousRepertoire(QStringLiteral("|ARCH|\\a\\b.zip"), natif));
  EXPECT_EQ(natif, QStringLiteral("/srv/archives/a/b.zip"));
  EXPECT_TRUE(g->DecoderCheminSousRepertoire(QStringLiteral("/srv/ks/sauv/x.sauv"), natif));
  EXPECT_EQ(natif, QStringLiteral("/srv/ks/sauv/x.sauv"));
  // The coded ones fail for a "..", an empty part, a ".", a missing "\" after the second bar, an
  // unknown code or an unclosed one; the native ones for lying outside, climbing out, being a
  // neighbour, being relative or having a drive letter. The empty text is refused too.
  for (const QString& refuse : {
           QStringLiteral("|SAUV|\\..\\..\\etc\\passwd"),
           QStringLiteral("|SAUV|\\a\\\\b.sauv"),
           QStringLiteral("|SAUV|\\.\\b.sauv"),
           QStringLiteral("|SAUV|..\\b.sauv"),
           QStringLiteral("|SAUV|x.sauv"),
           QStringLiteral("|INCONNU|\\x.kal"),
           QStringLiteral("|SAUV"),
           QStringLiteral("/etc/passwd"),
           QStringLiteral("/srv/ks/../../etc/passwd"),
           QStringLiteral("/srv/ksautre/x.kal"),
           QStringLiteral("relatif/x.kal"),
           QStringLiteral("C:\\Sauv\\x.sauv"),
           QString(),
       }) {
    EXPECT_FALSE(g->DecoderCheminSousRepertoire(refuse, natif)) << refuse.toStdString();
    // natif still holds the path of the last success when the loop starts, so the first turn shows
    // that a refusal empties it: a caller that ignores the result gets no old path.
    EXPECT_TRUE(natif.isEmpty()) << refuse.toStdString();
  }
}

// The statistics over a real tree: backups and archives with their own
// size and date, zips through their first base entry (size and date of the
// entry, not of the zip), a zip without base entry and a broken zip left
// out, a dot folder and a name with a control character left out, a
// category without folder absent, an
// unknown category or one that is no XML name adding nothing.
TEST(GestionnaireRepertoire, StatistiquesSurUnArbreReel) {
  QTemporaryDir dossier;
  const QString sauv = dossier.filePath(QStringLiteral("sauv"));
  const QString arch = dossier.filePath(QStringLiteral("arch"));
  const QString brut = dossier.filePath(QStringLiteral("brut"));
  // The seconds of both dates are even because a zip entry keeps its time in steps of two seconds;
  // an odd value would come back changed.
  const QDateTime date1(QDate(2024, 5, 6), QTime(7, 8, 10));
  const QDateTime date2(QDate(2023, 1, 2), QTime(3, 4, 6));
  EcrireGR(sauv + QStringLiteral("/Lycee01.sauv"), QByteArray(100, 'a'), date1);
  // A sub-folder and an extension in capitals: both must be accepted.
  EcrireGR(sauv + QStringLiteral("/sous/Lycee02.SAUV"), QByteArray(7, 'b'), date2);
  EcrireGR(sauv + QStringLiteral("/.cache/Cache01.sauv"), QByteArray(5, 'c'));
  EcrireGR(sauv + QStringLiteral("/notes.txt"), QByteArray(5, 'c'));
  EcrireGR(sauv + QStringLiteral("/Mauvais\x01.sauv"), QByteArray(5, 'c'));
  // U+FFFE is no control character in the narrow sense, but XML 1.0 does not allow it in a
  // document, so this name must be left out like the one before.
  EcrireGR(sauv + QStringLiteral("/Mauvais") + QChar(0xFFFE) + QStringLiteral(".sauv"), QByteArray(5, 'c'));
  // "brut" is never registered: it only provides the files that go into the zips.
  EcrireGR(brut + QStringLiteral("/Lycee.kal"), QByteArray(5000, 'k'), date2);
  EcrireGR(brut + QStringLiteral("/photo.jpg"), QByteArray(300, 'p'), date1);
  QDir().mkpath(arch);
  // The photo comes first and differs from the base in size (300 against 5000) and date, so taking
  // the first entry whatever its extension would show. "Lycee.KAL" also checks that case is
  // ignored inside the zip.
  ZipGR(arch + QStringLiteral("/Lycee_20240101.zip"),
        {{QStringLiteral("photos/photo.jpg"), brut + QStringLiteral("/photo.jpg")},
         {QStringLiteral("Lycee.KAL"), brut + QStringLiteral("/Lycee.kal")}});
  ZipGR(arch + QStringLiteral("/SansBase.zip"), {{QStringLiteral("photo.jpg"), brut + QStringLiteral("/photo.jpg")}});
  // The extension and the first bytes promise a zip, but the content cannot be read as one; the
  // file must drop out without stopping the walk.
  EcrireGR(arch + QStringLiteral("/Casse.kkal"), QByteArrayLiteral("PK\x03\x04 pas un zip"));
  EcrireGR(arch + QStringLiteral("/Ancienne.arch"), QByteArray(42, 'z'), date1);

  Ptr<TGestionnaireRepertoire> g = GestionnaireGR();
  g->AjouterRepertoire(QStringLiteral("SAUVEGARDE"), QStringLiteral("CATSAUVEGARDE"), true, sauv);
  g->AjouterRepertoire(QStringLiteral("ARCHIVAGE"), QStringLiteral("CATARCHIVAGE"), true, arch);
  // The categories are asked in another order than the folders were added, and one in small
  // letters, to show that the request sets the order and the spelling of the elements.
  const QString texte = g->StatistiquesRepertoires({QStringLiteral("CATARCHIVAGE"), QStringLiteral("CATVIDE"),
                                                    QStringLiteral("<x>"), QStringLiteral("catsauvegarde")});
  const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(texte.toUtf8());
  ASSERT_EQ(document->ElementDocument().Nom(), QStringLiteral("ROOT"));
  // Parsing and writing again gives the same text, so the text formatter and the XML layer agree
  // on indentation, escapes and line ends.
  EXPECT_EQ(texte, QString::fromUtf8(document->EnOctets())) << "the text the XML layer writes";
  QStringList categories;
  for (const TNoeudXml& e : document->ElementDocument().ElementsEnfants()) categories << e.Nom();
  // CATVIDE has no folder and "<x>" is no element name, so neither appears.
  EXPECT_EQ(categories, (QStringList{QStringLiteral("CATARCHIVAGE"), QStringLiteral("catsauvegarde")}));

  const std::vector<TBaseGR> archives = BasesGR(*document, QStringLiteral("CATARCHIVAGE"));
  // Four files lie in the folder: the zip without a base and the broken one are missing, the other
  // two come in name order.
  ASSERT_EQ(archives.size(), 2u);
  EXPECT_EQ(archives[0].Chemin, QStringLiteral("|ARCHIVAGE|\\Ancienne.arch"));
  EXPECT_EQ(archives[0].Taille, QStringLiteral("42"));
  EXPECT_EQ(archives[0].DateModification, TexteDateGR(date1));
  EXPECT_EQ(archives[1].Chemin, QStringLiteral("|ARCHIVAGE|\\Lycee_20240101.zip"));
  // The uncompressed size of the base entry, 5000, where the .arch file above gave its own 42
  // bytes.
  EXPECT_EQ(archives[1].Taille, QStringLiteral("5000"));
  EXPECT_EQ(archives[1].DateModification, TexteDateGR(date2));  // the entry's, even seconds

  const std::vector<TBaseGR> sauvegardes = BasesGR(*document, QStringLiteral("catsauvegarde"));
  // Left out of the six files written: the one under ".cache", the .txt and the two unusable
  // names.
  ASSERT_EQ(sauvegardes.size(), 2u);
  EXPECT_EQ(sauvegardes[0].Chemin, QStringLiteral("|SAUVEGARDE|\\Lycee01.sauv"));
  EXPECT_EQ(sauvegardes[0].Taille, QStringLiteral("100"));
  EXPECT_EQ(sauvegardes[0].DateModification, TexteDateGR(date1));
  // The sub-folder becomes a part of the coded path, and the file name keeps its own letter case.
  EXPECT_EQ(sauvegardes[1].Chemin, QStringLiteral("|SAUVEGARDE|\\sous\\Lycee02.SAUV"));
  EXPECT_EQ(sauvegardes[1].Taille, QStringLiteral("7"));

  // Nothing asked, or a folder gone: a document all the same.
  g->AjouterRepertoire(QStringLiteral("PERDU"), QStringLiteral("CATPERDU"), true, dossier.filePath(QStringLiteral("x")));
  // The folder of PERDU was never created on disk. Its category still gets an element, an empty
  // one, because a registered folder exists for it; that is the difference from CATVIDE.
  const std::unique_ptr<TDocumentXml> vide =
      TDocumentXml::ChargerOctets(g->StatistiquesRepertoires({QStringLiteral("CATPERDU")}).toUtf8());
  EXPECT_TRUE(vide->ElementDocument().PremierElementEnfant(QStringLiteral("CATPERDU")));
  EXPECT_TRUE(BasesGR(*vide, QStringLiteral("CATPERDU")).empty());
  // An element without children must also be written the way the XML layer writes it.
  EXPECT_EQ(g->StatistiquesRepertoires({QStringLiteral("CATPERDU")}), QString::fromUtf8(vide->EnOctets()));
  // With no category asked the whole text is fixed, down to the final line end.
  EXPECT_EQ(g->StatistiquesRepertoires({}), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT/>\n"));
}

}  // namespace ks
