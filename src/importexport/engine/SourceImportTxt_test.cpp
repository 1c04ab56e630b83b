/*
 * Drives the delimited text sources through whole import runs and through direct calls. The
 * fixture builds an import of three text fields and maps the source's columns "1" to "3" onto
 * them. A run hands each line to those fields, and a validation callback copies their values into
 * Tuples, which the tests compare with the expected lines. Bytes come from a temporary file, a
 * memory stream or a fake clipboard. Refused lines reach a recording handler, whose codes, tuple
 * numbers and messages are checked as well.
 */
#include "importexport/engine/SourceImportTxt.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/system/FluxFichier.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/ProgressionTest.h"
#include "core/text/Chaines.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PressePapiersEssai.h"

namespace ks {
namespace source_import_txt_test {

using essai::ChampImport;
using essai::TChampImportEssai;
using essai::TImportEssai;
using essai::TJournalHandlerEssai;

// A table of three text fields C1, C2, C3 that keeps the values of every
// tuple it accepts; a mapping of the source's columns to them.
class SourceImportTxt : public ::testing::Test {
 protected:
  // The callback runs when a tuple is validated and reads the values back from the fields
  // themselves, so Tuples shows what the fields received and not what the source split.
  SourceImportTxt() {
    Import->SurValiderTuple = [this](int32_t) {
      QStringList valeurs;
      for (int32_t i = 0; i < Import->GetNbChamps(); ++i)
        valeurs.append(static_cast<TChampImportEssai*>(Import->GetChamp(i))->FValeur);
      Tuples.push_back(valeurs);
    };
  }
  // The name is fixed: a second call in the same test overwrites the first file.
  QString Fichier(const QByteArray& AOctets) {
    const QString chemin = Dossier.filePath(QStringLiteral("import.txt"));
    test::EcrireFichier(chemin, AOctets);
    return chemin;
  }
  // Yields null when the text has no line to take columns from. Otherwise the mapping is by
  // position: column "1" to C1, "2" to C2, "3" to C3.
  std::unique_ptr<TCorrespondanceImport> Correspondance(TSourceImportTxt& ASource) {
    std::unique_ptr<TCorrespondanceImport> correspondance;
    ASource.InitialiserCorrespondance(correspondance);
    if (!correspondance) return correspondance;
    for (int32_t i = 0; i < 3; ++i)
      correspondance->Associer(QString::number(i + 1), Import->GetChamp(i));
    return correspondance;
  }
  // The tuples imported from AOctets (skipping ASauter lines), the handler's reports in AJournal.
  int32_t Importer(const QByteArray& AOctets, int32_t ASauter, TJournalHandlerEssai& AJournal, int32_t ALimite = -1) {
    // Declared before the source, which reads it without owning it, so it is destroyed after the
    // source.
    TFileStream flux(Fichier(AOctets), TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    TSourceImportTxt source(flux, u';', ASauter, Options, nullptr);
    source.SetNombreTuplesAImporter(ALimite);
    auto correspondance = Correspondance(source);
    // LancerImport takes a reference, so an empty mapping stands in when the text gave none.
    TCorrespondanceImport vide(true);
    return Import->LancerImport(source, correspondance ? *correspondance : vide, AJournal.Handler());
  }

  QTemporaryDir Dossier;
  QStringList Journal;
  TOptionsFormatImportExport Options;
  // Its initialiser uses Journal, which must therefore be declared above it; the constructor's
  // body then finds the import ready for its callback.
  std::unique_ptr<TImportEssai> Import = CreerImportExport<TImportEssai>(nullptr, Journal, [](TImportEssai& AImport) {
    for (const char* nom : {"C1", "C2", "C3"}) AImport.AjouterChamp(ChampImport(nom));
  });
  std::vector<QStringList> Tuples;
};

TEST_F(SourceImportTxt, SeparateursEntreGuillemetsEtLignesCourtes) {
  TJournalHandlerEssai journal;
  // The literal is split after the byte-order mark because a hexadecimal escape takes every
  // hexadecimal digit that follows: joined, the "a" would become part of \xBF.
  const QByteArray texte = "\xEF\xBB\xBF" "a;\"b;c\";d\r\n x ;\"dit \"\"oui\"\"\"\r\ncourte\r\n;;\r\n";
  EXPECT_EQ(Importer(texte, 0, journal), 4);
  EXPECT_TRUE(journal.Appels.empty());
  // Blanks around x are kept, the doubled quotes become single ones, missing values are filled
  // with empty text, and ";;" counts as a tuple of three empty values.
  const std::vector<QStringList> attendus = {
      {"a", "b;c", "d"}, {" x ", "dit \"oui\"", ""}, {"courte", "", ""}, {"", "", ""}};
  EXPECT_EQ(Tuples, attendus);
}

TEST_F(SourceImportTxt, LigneRelueEtColonnes) {
  TFileStream flux(Fichier("a;\"b;c\";d\r\nun;deux\r\n"), TypeOuvertureFichier::ofLecture,
                   TypePartageFichier::pfAucunRefus);
  TSourceImportTxt source(flux, u';', 0, Options, nullptr);
  auto correspondance = Correspondance(source);
  ASSERT_NE(correspondance, nullptr);
  EXPECT_EQ(source.ChampsSource(), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(correspondance->AutoCorrection());
  // Mapping the columns has already used the first line; the rewind makes the reads below start
  // from it.
  source.InitialiserSource();
  ASSERT_EQ(source.GetEntreeCourante(), (QStringList{"a", "b;c", "d"}));
  EXPECT_EQ(source.StrLigne(), "a;\"b;c\";d");  // written back as it was read
  // Still 0: GetEntreeCourante looks at the line without consuming it, so the ImporterTuple that
  // follows reads the same line.
  EXPECT_EQ(source.GetNumeroEntreeCourante(), 0);
  source.ImporterTuple(*correspondance);
  EXPECT_EQ(source.StrLigne(), "a;\"b;c\";d");
  source.ImporterTuple(*correspondance);
  EXPECT_EQ(source.GetEntreeCourante(), std::nullopt);
  EXPECT_FALSE(source.ProchainTupleImport());
  try {
    source.ImporterTuple(*correspondance);
    ADD_FAILURE();
  } catch (const EExceptionImportExport& e) {
    EXPECT_EQ(e.Message(), "Import demandé après fin des données");
  }
  // Mapped again from the same stream: the same columns, not twice.
  source.InitialiserCorrespondance(correspondance);
  EXPECT_EQ(source.ChampsSource(), (QStringList{"1", "2", "3"}));
  // The links made by the fixture are gone, since the mapping is emptied and refilled with columns
  // tied to no field.
  EXPECT_EQ(correspondance->NbChampsAssocies(), 0);
}

TEST_F(SourceImportTxt, LignesIgnoreesBorneesEtCopiees) {
  struct Cas {
    int32_t demandees;
    int32_t ignorees;
    int32_t importees;
  };
  // For three lines, 5 is cut to 3 - 1 = 2, which leaves one line to import, and -3 counts as 0.
  // In each case ignorees + importees = 3.
  const Cas cas[] = {{5, 2, 1}, {1, 1, 2}, {0, 0, 3}, {-3, 0, 3}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.demandees);
    TMemoryStream flux(std::vector<uint8_t>{'t', '\r', '\n', 'u', '\r', '\n', 'v'});
    TSourceImportTxt source(flux, u';', c.demandees, Options, nullptr);
    EXPECT_EQ(source.NbLignesIgnorees(), c.ignorees);
    auto correspondance = Correspondance(source);
    Tuples.clear();
    EXPECT_EQ(Import->LancerImport(source, *correspondance, {}), c.importees);

    TMemoryStream rejets;
    {
      TStreamWriter ecrivain(rejets, TEncodage::UTF8());
      // The run has left the source at the end of its text; the copy works because it rewinds
      // first.
      source.CopierLignesIgnorees(ecrivain);
    }
    // Each skipped line is 3 bytes with its CR LF, so one skipped line gives "t\r\n". With none
    // skipped, the byte-order mark alone is expected.
    const QByteArray entete = QByteArray("\xEF\xBB\xBF") + QByteArray("t\r\nu\r\n").left(3 * c.ignorees);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rejets.Memory()), qsizetype(rejets.Size())), entete);
  }
}

TEST_F(SourceImportTxt, LimiteDeLecture) {
  QByteArray texte;
  for (int i = 1; i <= 25; ++i) texte += QByteArray::number(i) + "\r\n";
  struct Cas {
    int32_t limite;
    int32_t lus;
  };
  // A limit of N reads N tuples (a preview of 10 lines shows 10).
  for (const Cas& c : {Cas{10, 10}, Cas{0, 0}, Cas{1, 1}, Cas{-1, 25}, Cas{30, 25}}) {
    TJournalHandlerEssai journal;
    Tuples.clear();
    // 0 is a real limit that reads nothing, while -1 lifts the limit; 30 stops at the 25 lines
    // there are.
    EXPECT_EQ(Importer(texte, 0, journal, c.limite), c.lus) << c.limite;
    EXPECT_EQ(int32_t(Tuples.size()), c.lus);
  }
}

TEST_F(SourceImportTxt, LignesIllisiblesRefusees) {
  // After a UTF-8 mark: a byte sequence UTF-8 refuses, and a NUL.
  const QByteArray texte = QByteArray("\xEF\xBB\xBF" "un\r\n\xC3\x28;x\r\ntrois\r\nnul") + '\0' + "ici\r\ncinq";
  // C3 announces a two-byte sequence that 28 cannot continue. The NUL is appended as a character
  // because a QByteArray made from a literal stops at the first NUL.
  TJournalHandlerEssai journal;
  EXPECT_EQ(Importer(texte, 0, journal), 3);
  EXPECT_EQ(Tuples, (std::vector<QStringList>{{"un", "", ""}, {"trois", "", ""}, {"cinq", "", ""}}));
  ASSERT_EQ(journal.Codes(), (std::vector<int32_t>{CIE_ErreurLectureTuple, CIE_ErreurLectureTuple}));
  // Tuple numbers start at 1.
  EXPECT_EQ(journal.Appels[0].Tuple, 2);
  EXPECT_EQ(journal.Appels[0].Message, "Ligne 2 : des caractères ne sont pas valides dans l'encodage du fichier");
  EXPECT_EQ(journal.Appels[1].Message, "Ligne 4 : des caractères ne sont pas valides dans l'encodage du fichier");
  // No value of a refused line reached a field.
  EXPECT_EQ(static_cast<TChampImportEssai*>(Import->GetChamp(0))->FAppels, 3);
}

TEST_F(SourceImportTxt, TexteVideEtFluxIllisible) {
  for (bool avecProgression : {false, true}) {
    TMemoryStream vide;
    TSourceImportTxt source(vide, u';', 0, Options, nullptr);
    if (avecProgression) source.SetProgression(Nouveau<test::TProgressionTest>().get());
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.InitialiserCorrespondance(correspondance);
    // Without a line there are no columns to name, so no mapping is made.
    EXPECT_EQ(correspondance, nullptr);
    TCorrespondanceImport vide2(true);
    EXPECT_EQ(Import->LancerImport(source, vide2, {}), 0);
    // The run ends before it begins any tuple.
    EXPECT_FALSE(Journal.contains("DebuterTuple 1"));
  }
  TFluxDefaillant illisible(-1, 2);
  illisible.Write("abcdef", 6);
  // The text is read in the constructor, so the failure comes from there and not from a later run.
  EXPECT_THROW(TSourceImportTxt(illisible, u';', 0, Options, nullptr), EReadError);
}

TEST_F(SourceImportTxt, ProgressionEtReglagesDesChamps) {
  TMemoryStream flux(std::vector<uint8_t>{'e', 'n', 't', '\n', 'a', '\n', 'b', '\n'});
  TSourceImportTxt source(flux, u';', 1, Options, nullptr);
  auto progression = Nouveau<test::TProgressionTest>();
  // A value other than 0, so that the reset by InitialiserSource shows.
  progression->Valeur = 99;
  source.SetProgression(progression.get());
  auto correspondance = Correspondance(source);
  // A locale with a decimal point, so that the comma expected below can only come from the
  // settings being rebuilt.
  TChampImportExport::SetLocaleMode(QLocale(QLocale::English, QLocale::UnitedStates));
  source.InitialiserSource();
  EXPECT_EQ(TChampImportExport::FormatSettings().DecimalSeparator, u',');  // the user's locale
  // The skipped line counts in the maximum: 1 skipped + 2 to import.
  EXPECT_EQ(progression->Max, 3u);
  EXPECT_EQ(progression->Valeur, 0u);
  source.ImporterTuple(*correspondance);
  // Goes from 0 to 2 on the first tuple, because the position is that of the line in the text,
  // skipped line included.
  EXPECT_EQ(progression->Valeur, 2u);
  source.ImporterTuple(*correspondance);
  EXPECT_EQ(progression->Valeur, 3u);
}

TEST_F(SourceImportTxt, PressePapiers) {
  EXPECT_THROW(TSourceImportClipboard(u'\t', 0, Options), EExceptionImportExport);
  try {
    // Checks the message only; the EXPECT_THROW above covers the refusal itself.
    TSourceImportClipboard source(u'\t', 0, Options);
  } catch (const EExceptionImportExport& e) {
    EXPECT_EQ(e.Message(), "Presse-papiers indisponible");
  }
  // Registered after the refusals, which need a run without clipboard.
  essai::TPressePapiersEnregistreEssai enregistre;
  // Set before the source is made, since the source reads the clipboard's text at construction
  // only.
  enregistre.PressePapiers->Texte = QStringLiteral("Nom\tPrénom\r\nÉlise\tNoël\r\n");
  TSourceImportClipboard source(u'\t', 1, Options);
  auto correspondance = Correspondance(source);
  EXPECT_EQ(Import->LancerImport(source, *correspondance, {}), 1);
  // The header line is skipped, and C3 stays empty as the text has two columns.
  EXPECT_EQ(Tuples, (std::vector<QStringList>{{"Élise", "Noël", ""}}));
}

}  // namespace source_import_txt_test
}  // namespace ks
