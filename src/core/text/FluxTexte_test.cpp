/*
 * Checks whole texts written to and read from memory streams, a temporary file and read-only
 * resources. Expected contents are spelled out byte by byte, so that a wrong mark or byte order
 * shows even where a round trip would hide it. The failure cases use streams that move fewer bytes
 * than asked and names that cannot be opened.
 */
#include "core/text/FluxTexte.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "core/testing/Affichage.h"
#include "core/testing/FichiersTest.h"

namespace ks {
namespace {

using test::EcrireFichier;

QString TexteUtf8(const char* ATexte) { return QString::fromUtf8(ATexte); }

// Copies the bytes, so the result stays valid after the stream changes.
QByteArray Octets(const TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Contenu().size()));
}

// The iterators select the range constructor, and each char converts to uint8_t modulo 256: \xE9
// gives 233 even where char is signed.
std::vector<uint8_t> Vecteur(const QByteArray& AOctets) { return {AOctets.begin(), AOctets.end()}; }

// ---------------------------------------------------------------------------
// Writing

TEST(FluxTexte, EcrireContenuMetLaMarqueDeLEncodagePuisLeTexte) {
  // The UTF-16 rows give their length, since a QByteArray built from a bare literal stops at the
  // first zero byte. Literals are split before "a" because it is a hex digit and would be taken
  // into the escape.
  const struct {
    TEncodage* Encodage;
    QByteArray Octets;
  } cas[] = {
      {TEncodage::UTF8(), QByteArray("\xEF\xBB\xBF" "a\xC3\xA9")},
      {TEncodage::Unicode(), QByteArray("\xFF\xFE" "a\x00\xE9\x00", 6)},
      {TEncodage::BigEndianUnicode(), QByteArray("\xFE\xFF\x00" "a\x00\xE9", 6)},
      {TEncodage::ANSI(), QByteArray("a\xE9")},
      {nullptr, QByteArray("a\xE9")},
  };
  for (const auto& c : cas) {
    TFluxMemoireTexte flux;
    EXPECT_EQ(flux.EcrireContenu(TexteUtf8("aé"), c.Encodage), c.Octets.size());
    EXPECT_EQ(Octets(flux), c.Octets);
    // Read back with any default, or the same one when there is no mark.
    QString lu;
    // The count includes the mark: in UTF-8, 3 bytes of mark and 3 of text give 6. The ANSI rows
    // write no mark, so only the default tells the reader what to use.
    EXPECT_EQ(flux.LireContenu(lu, c.Encodage ? c.Encodage : TEncodage::ANSI()), c.Octets.size());
    EXPECT_EQ(lu, TexteUtf8("aé"));
    EXPECT_EQ(flux.Position(), flux.Size());
  }
}

TEST(FluxTexte, EcrireContenuRemplaceToutLAncienContenu) {
  TFluxMemoireTexte flux(Vecteur("un ancien contenu bien plus long"));
  // A position inside the old text shows that writing restarts at 0: the result is 3 bytes of mark
  // and 3 of text, with no old byte before or after.
  flux.SetPosition(5);
  EXPECT_EQ(flux.EcrireContenu(QStringLiteral("abc"), TEncodage::UTF8()), 6);
  EXPECT_EQ(Octets(flux), QByteArray("\xEF\xBB\xBF" "abc"));

  // An empty text leaves the stream empty, without even a mark.
  EXPECT_EQ(flux.EcrireContenu(QString(), TEncodage::UTF8()), 0);
  EXPECT_EQ(flux.Size(), 0);
  EXPECT_EQ(flux.Position(), 0);
}

TEST(FluxTexte, EcrireContenuSignaleUnFluxQuiRefuse) {
  // EcrireContenu reaches this override through the virtual Write. In ANSI "abc" is one block of 3
  // bytes with no mark; 2 are taken, 2 differs from 3, and EWriteError follows. A text of 2 bytes
  // would pass unnoticed.
  struct TFluxRefusant : TFluxMemoireTexte {
    int32_t Write(const void* Buffer, int32_t Count) override {
      return TFluxMemoireTexte::Write(Buffer, std::min(Count, 2));
    }
  } flux;
  EXPECT_THROW(flux.EcrireContenu(QStringLiteral("abc"), TEncodage::ANSI()), EWriteError);
}

// ---------------------------------------------------------------------------
// Reading

TEST(FluxTexte, LireContenuSuitLaMarqueSinonLEncodageParDefaut) {
  // Where a mark and the default disagree, the mark wins: FF FE 41 00 reads "A" although the
  // default is UTF-8. The same unmarked bytes 41 C3 A9 read "Aé" or "AÃ©" depending on the default
  // alone.
  const struct {
    QByteArray Octets;
    TEncodage* Defaut;
    const char* Texte;
  } cas[] = {
      {QByteArray("\xEF\xBB\xBF" "A\xC3\xA9"), TEncodage::ANSI(), "Aé"},
      {QByteArray("\xFF\xFE" "A\x00", 4), TEncodage::UTF8(), "A"},
      {QByteArray("\xFE\xFF\x00" "A", 4), TEncodage::UTF8(), "A"},
      {QByteArray("A\xC3\xA9"), TEncodage::UTF8(), "Aé"},
      {QByteArray("A\xC3\xA9"), TEncodage::ANSI(), "AÃ©"},
      {QByteArray("A\xE9"), nullptr, "Aé"},
      // A mark alone: no text, but its bytes were read.
      {QByteArray("\xEF\xBB\xBF"), TEncodage::ANSI(), ""},
      // The mark is read only at the start.
      {QByteArray("A\xEF\xBB\xBF"), TEncodage::UTF8(), "A\xEF\xBB\xBF"},
      {QByteArray(), TEncodage::UTF8(), ""},
  };
  for (const auto& c : cas) {
    TFluxMemoireTexte flux(Vecteur(c.Octets));
    flux.Seek(0, TSeekOrigin::soEnd);  // read from the start all the same
    // A text set beforehand proves that the rows expecting an empty one really overwrite it.
    QString lu = QStringLiteral("avant");
    EXPECT_EQ(flux.LireContenu(lu, c.Defaut), c.Octets.size()) << c.Texte;
    EXPECT_EQ(lu, TexteUtf8(c.Texte));
  }
}

TEST(FluxTexte, LireTexteFluxRefuseUnFluxQuiNeDonnePasTout) {
  TFluxDefaillant flux(-1, 4);
  flux.Write("abcdef", 6);
  QString lu = QStringLiteral("avant");
  EXPECT_THROW(LireTexteFlux(flux, lu, TEncodage::UTF8()), EReadError);
  // The decoded text is assigned only after the last block has been read, so the caller's string
  // survives the error.
  EXPECT_EQ(lu, QStringLiteral("avant"));
}

TEST(FluxTexte, FichierTexteLuAvecSaMarque) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("texte.txt"));
  TFluxMemoireTexte ecrit;
  // 25 UTF-16 units and the mark make 52 bytes. The smiley does not exist in Windows-1252, so the
  // text comes back only if the mark prevails over the ANSI default given below; the line break
  // must return unchanged too.
  ecrit.EcrireContenu(TexteUtf8("première ligne\r\nseconde ☺"), TEncodage::Unicode());
  EcrireFichier(chemin, Octets(ecrit));

  TFichierTexte fichier(chemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfRefusEcriture);
  QString lu;
  EXPECT_EQ(fichier.LireContenu(lu, TEncodage::ANSI()), ecrit.Size());
  EXPECT_EQ(lu, TexteUtf8("première ligne\r\nseconde ☺"));
}

// ---------------------------------------------------------------------------
// Resources

TEST(FluxTexte, RessourceTexteLueEtEnLectureSeule) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("ressource.txt"));
  EcrireFichier(chemin, QByteArray("\xEF\xBB\xBF" "été"));

  TRessourceTexte ressource(chemin);
  QString lu;
  // 8 is 3 bytes of mark and 5 of text, each "é" taking two in UTF-8.
  EXPECT_EQ(ressource.LireContenu(lu, TEncodage::ANSI()), 8);
  EXPECT_EQ(lu, TexteUtf8("été"));

  // At position 0 an accepted write would damage the mark, and the last reading, whose nil default
  // means ANSI, would no longer give "été".
  ressource.SetPosition(0);
  EXPECT_EQ(ressource.Write("x", 1), 0);
  EXPECT_THROW(ressource.SetSize(0), EStreamError);
  EXPECT_EQ(ressource.Size(), 8);
  ressource.LireContenu(lu, nullptr);
  EXPECT_EQ(lu, TexteUtf8("été"));
}

TEST(FluxTexte, RessourceAbsenteOuIllisibleRefusee) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  // A missing Qt resource, a missing file and a directory, which exists but cannot be opened as a
  // file.
  for (const QString& nom : {QStringLiteral(":/absente/texte.txt"), dossier.filePath(QStringLiteral("absent.txt")),
                             dossier.path()}) {
    // Caught by hand rather than with EXPECT_THROW because the message must also carry the name
    // asked for.
    try {
      TRessourceTexte ressource(nom);
      ADD_FAILURE() << nom.toStdString() << " was read";
    } catch (const EResNotFound& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Ressource %1 non trouvée").arg(nom));
    }
  }
}

}  // namespace
}  // namespace ks
