/*
 * Checks the line reader and the buffered writer on streams in memory, comparing lines and exact
 * bytes. Streams that limit what can be read or written show that the text is loaded once and that
 * failures are raised. Several writers live in an inner block, because their destructor does the
 * last write and the content is compared after it.
 */
#include "importexport/engine/FluxTexteImportExport.h"

#include <gtest/gtest.h>

#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/PageCodeAnsi.h"

namespace ks {
namespace flux_texte_import_export_test {

std::vector<uint8_t> OctetsFlux(const QByteArray& AOctets) {
  return std::vector<uint8_t>(AOctets.begin(), AOctets.end());
}

QByteArray ContenuFlux(const TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Contenu().size()));
}

// CR LF, LF, then LF CR (two breaks: an empty line between), a last line
// without break.
const QString cTexteLignes = QStringLiteral("Élève;Noël\r\nça\n\rfin");
const QStringList cLignes = {"Élève;Noël", "ça", "", "fin"};

TEST(TextStreamReader, MarqueEncodageEtLignes) {
  struct Cas {
    const char* description;
    QByteArray octets;
    TEncodage* sansMarque;
  };
  const QByteArray utf8 = cTexteLignes.toUtf8();
  // The first case gives ANSI as the fallback, so the accented letters come out right only if the
  // mark wins over it.
  const Cas cas[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" + utf8, TEncodage::ANSI()},
      {"UTF-16 LE mark", "\xFF\xFE" + TEncodage::Unicode()->GetBytes(cTexteLignes), nullptr},
      {"UTF-16 BE mark", "\xFE\xFF" + TEncodage::BigEndianUnicode()->GetBytes(cTexteLignes), nullptr},
      {"no mark, the encoding given", utf8, TEncodage::UTF8()},
      {"no mark, ANSI by default", ChaineEnAnsi(cTexteLignes), nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.description);
    TMemoryStream flux(OctetsFlux(c.octets));
    TTextStreamReader lecteur(flux, c.sansMarque);
    EXPECT_FALSE(lecteur.Eof());  // nothing loaded yet
    EXPECT_EQ(lecteur.AllLines(), cLignes);
    QStringList lues;
    while (!lecteur.Eof()) lues.append(lecteur.ReadLine());
    EXPECT_EQ(lues, cLignes);
    // The cursor stops at the number of lines, 4, and a further read gives an empty text without
    // moving it.
    EXPECT_EQ(lecteur.NumeroLigne(), 4);
    EXPECT_EQ(lecteur.ReadLine(), "");
  }
}

TEST(TextStreamReader, FinsDeTexte) {
  struct Cas {
    QByteArray octets;
    QStringList lignes;
  };
  // An empty text has no line, but a lone CR LF makes one empty line. In "a\r\r\nb" the first CR
  // is a break and the following CR LF another, hence the empty line between.
  const Cas cas[] = {{"", {}}, {"\r\n", {""}}, {"a\r\n", {"a"}}, {"a\r\r\nb", {"a", "", "b"}}, {"\xEF\xBB\xBF", {}}};
  for (const Cas& c : cas) {
    TMemoryStream flux(OctetsFlux(c.octets));
    TTextStreamReader lecteur(flux, TEncodage::UTF8());
    EXPECT_EQ(lecteur.GetNbLignes(), c.lignes.size());
    EXPECT_EQ(lecteur.AllLines(), c.lignes);
    // With the cursor still at 0, the end is reached at once only when there is no line.
    EXPECT_EQ(lecteur.Eof(), c.lignes.isEmpty());
  }
}

TEST(TextStreamReader, LuUneFoisEtFluxIllisible) {
  const QByteArray octets = "un\r\ndeux";
  // The stream gives its bytes once: rewinding must not read it again.
  TFluxDefaillant flux(-1, octets.size());
  flux.Write(octets.constData(), int32_t(octets.size()));
  TTextStreamReader lecteur(flux, TEncodage::UTF8());
  EXPECT_EQ(lecteur.ReadLine(), "un");
  lecteur.Rembobiner();
  EXPECT_EQ(lecteur.ReadLine(), "un");
  EXPECT_EQ(lecteur.ReadLine(), "deux");
  EXPECT_TRUE(lecteur.Eof());

  // Only 3 of the 8 bytes can be read back, so loading raises.
  TFluxDefaillant court(-1, 3);
  court.Write(octets.constData(), int32_t(octets.size()));
  TTextStreamReader illisible(court, TEncodage::UTF8());
  EXPECT_THROW(illisible.ReadLine(), EReadError);
  EXPECT_FALSE(illisible.Eof());
}

TEST(StreamWriter, MarqueEtFinsDeLigne) {
  struct Cas {
    TEncodage* encodage;
    QByteArray attendu;
  };
  // The UTF-16 bytes contain zeros, so their length is given: 2 for the mark and 5 units of 2
  // bytes make 12.
  const Cas cas[] = {
      {TEncodage::UTF8(), "\xEF\xBB\xBF" "\xC3\xA9t\xC3\xA9\r\n"},
      {TEncodage::Unicode(), QByteArray("\xFF\xFE\xE9\x00t\x00\xE9\x00\r\x00\n\x00", 12)},
      {nullptr, "\xE9t\xE9\r\n"},
  };
  for (const Cas& c : cas) {
    TMemoryStream flux;
    {
      TStreamWriter ecrivain(flux, c.encodage);
      ecrivain.WriteLine(QStringLiteral("été"));
    }
    EXPECT_EQ(ContenuFlux(flux), c.attendu);
  }
  // A stream that already holds bytes gets no mark.
  TMemoryStream suite(OctetsFlux("abc"));
  // The writer looks at the position when it is made, so the stream must be moved to its end
  // first.
  suite.SetPosition(3);
  {
    TStreamWriter ecrivain(suite, TEncodage::UTF8());
    ecrivain.Write(QStringLiteral("d"));
  }
  EXPECT_EQ(ContenuFlux(suite), "abcd");
}

TEST(StreamWriter, TamponFlushEtEchecs) {
  TMemoryStream flux;
  TStreamWriter ecrivain(flux, TEncodage::UTF8());
  ecrivain.Write(QString(100, u'a'));
  // The mark and 100 letters make 103 bytes, below the threshold of 1024, so nothing is written
  // yet.
  EXPECT_EQ(flux.Size(), 0);
  ecrivain.Write(QString(1000, u'b'));  // past the buffer: written
  EXPECT_EQ(flux.Size(), 3 + 1100);
  ecrivain.Write(QStringLiteral("c"));
  ecrivain.Flush();
  EXPECT_EQ(flux.Size(), 3 + 1101);

  // The stream takes 10 bytes while 23 are waiting, the mark included.
  TFluxDefaillant plein(10);
  TStreamWriter refuse(plein, TEncodage::UTF8());
  refuse.Write(QString(20, u'x'));
  EXPECT_THROW(refuse.Flush(), EWriteError);

  TMemoryStream abandonne;
  {
    TStreamWriter ecrivain2(abandonne, TEncodage::UTF8());
    ecrivain2.Write(QStringLiteral("rien"));
    ecrivain2.Abandonner();
  }
  // Even the mark was dropped, so the destructor had nothing to write.
  EXPECT_EQ(abandonne.Size(), 0);
}

}  // namespace flux_texte_import_export_test
}  // namespace ks
