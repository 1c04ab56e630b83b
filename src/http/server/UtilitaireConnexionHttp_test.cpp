/*
 * Pins the exact results of the HTTP helpers, the MIME type table and the URL decoding, mostly
 * through tables of inputs and expected texts run in a loop. The date tests go through a fixture
 * that changes the time zone of the whole process and puts it back, because the conversions depend
 * on local time. The multipart tests share one sample body, and the Accept-Encoding test flattens
 * each list to a text so that a single comparison covers names, weights, order and count. Several
 * cases reuse output variables that are already filled, which shows that a failed search clears
 * them.
 */
#include "http/server/UtilitaireConnexionHttp.h"

#include <gtest/gtest.h>

#include <ctime>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/CodageUrl.h"
#include "http/server/TypesMIME.h"

namespace ks {
namespace {

// Local time is that of Paris while the fixture lives (UTC+1 in winter, UTC+2 in summer).
class UtilitaireConnexionHttpParis : public ::testing::Test {
 protected:
  // The old value is read before it is overwritten, since TearDown has nothing else to restore
  // from.
  void SetUp() override {
    FAncien = qgetenv("TZ");
    // qgetenv gives an empty array both for an empty variable and for an absent one; this flag
    // keeps the two apart for TearDown.
    FAvaitTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Paris");
    // The C library keeps the zone it last loaded; without this call the conversions could go on
    // using the previous one.
    tzset();
  }
  void TearDown() override {
    if (FAvaitTz)
      qputenv("TZ", FAncien);
    else
      qunsetenv("TZ");
    // Reloads the restored zone, so that later tests of the same process do not run in Paris time.
    tzset();
  }
  // A TDateTime counts days, the time being the fraction: the day number and the part of the day
  // simply add up.
  static TDateTime Local(int AAnnee, int AMois, int AJour, int AHeure, int AMinute, int ASeconde) {
    return TDateTime(EncodeDate(AAnnee, AMois, AJour) + EncodeTime(AHeure, AMinute, ASeconde, 0));
  }

 private:
  QByteArray FAncien;
  bool FAvaitTz = false;
};

TEST_F(UtilitaireConnexionHttpParis, LesDatesRfc1123SontEnTempsUniverselEnHiverCommeEnEte) {
  struct Cas {
    TDateTime Locale;
    const char* Texte;
  };
  // One winter date (one hour less in universal time) and one summer date (two hours less:
  // 01:30:05 on the 14th becomes 23:30:05 on the 13th). The last case crosses a year. The day name
  // follows the universal date, hence "Sat" for a local Sunday.
  const Cas cas[] = {
      {Local(1994, 11, 6, 9, 49, 37), "Sun, 06 Nov 1994 08:49:37 GMT"},
      {Local(2024, 7, 14, 1, 30, 5), "Sat, 13 Jul 2024 23:30:05 GMT"},
      {Local(2000, 1, 1, 0, 0, 0), "Fri, 31 Dec 1999 23:00:00 GMT"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TUtilitaireConnexionHttp::RFC1123_Date(c.Locale), QString::fromLatin1(c.Texte));
    // The tolerance is in days: 1e-8 is a little under a millisecond, enough for rounding and far
    // too small to hide a wrong second.
    EXPECT_NEAR(double(TUtilitaireConnexionHttp::RFC1123_StrToDate(QString::fromLatin1(c.Texte))), double(c.Locale),
                1e-8)
        << c.Texte;
  }
}

TEST_F(UtilitaireConnexionHttpParis, UneDateSansGmtEstLueEnHeureLocaleEtUneDateImpossibleEstRefusee) {
  // Without "GMT" no hour is added: 08:49:37 stays 08:49:37, where the same text with "GMT" gives
  // 09:49:37.
  EXPECT_NEAR(double(TUtilitaireConnexionHttp::RFC1123_StrToDate("Sun, 06 Nov 1994 08:49:37")),
              double(Local(1994, 11, 6, 8, 49, 37)), 1e-8);
  // A field that cannot be read counts as 0: an impossible date.
  EXPECT_THROW(TUtilitaireConnexionHttp::RFC1123_StrToDate("Sun, 06 Xyz 1994 08:49:37 GMT"), EConvertError);
  // Here each field can be read; it is the calendar that refuses the day.
  EXPECT_THROW(TUtilitaireConnexionHttp::RFC1123_StrToDate("Sun, 31 Feb 1994 08:49:37 GMT"), EConvertError);
  EXPECT_THROW(TUtilitaireConnexionHttp::RFC1123_StrToDate(""), EConvertError);
}

TEST(UtilitaireConnexionHttp, LesStatutsOntLeurRaisonEtLeurExplication) {
  EXPECT_EQ(TUtilitaireConnexionHttp::DescriptionStatut(404), "Not Found");
  EXPECT_EQ(TUtilitaireConnexionHttp::MessageStatut(404),
            "The server has not found anything matching the requested address (URI) ( not found ).");
  EXPECT_EQ(TUtilitaireConnexionHttp::DescriptionStatut(416), "Requested range unsatifiable");
  EXPECT_EQ(TUtilitaireConnexionHttp::DescriptionStatut(306), "Switch Proxy");
  // For this status the explanation is the reason phrase itself.
  EXPECT_EQ(TUtilitaireConnexionHttp::MessageStatut(306), "Switch Proxy");
  // A status without explanation, and statuses not listed.
  EXPECT_EQ(TUtilitaireConnexionHttp::DescriptionStatut(304), "Not Modified");
  // An empty explanation therefore does not prove that a status is unlisted; the reason phrase
  // tells the two cases apart.
  EXPECT_TRUE(TUtilitaireConnexionHttp::MessageStatut(304).isEmpty());
  // 402 lies between listed statuses, so being listed is not a matter of range.
  for (uint16_t code : {uint16_t(402), uint16_t(0), uint16_t(418), uint16_t(999)}) {
    EXPECT_TRUE(TUtilitaireConnexionHttp::DescriptionStatut(code).isEmpty()) << code;
    EXPECT_TRUE(TUtilitaireConnexionHttp::MessageStatut(code).isEmpty()) << code;
  }
}

// Three parts after a preamble that belongs to none of them. The binary content is built with its
// length, 8 (two bytes and "octets"), because a QByteArray made from the bare literal would stop
// at its leading zero byte. "fichier2" must stay before "fichier": the prefix search is tested on
// that order. Its header name is in lower case to show that case does not matter there.
QByteArray CorpsMultiPartieEssai() {
  return QByteArray("preambule\r\n"
                    "--XyZ\r\n"
                    "Content-Disposition: form-data; name=\"titre\"\r\n"
                    "\r\n"
                    "Emploi du temps\r\n"
                    "--XyZ\r\n"
                    "content-disposition: form-data; name=\"fichier2\"; filename=\"b\xC3\xA9.kal\"\r\n"
                    "Content-Type: application/octet-stream\r\n"
                    "\r\n") +
         QByteArray("\x00\x01octets", 8) +
         QByteArray("\r\n"
                    "--XyZ\r\n"
                    "Content-Disposition: form-data; name=\"fichier\"; filename=\"a.kal\"\r\n"
                    "\r\n"
                    "premier\r\n"
                    "--XyZ--\r\n");
}

TEST(UtilitaireConnexionHttp, UnePartieMultiPartieSeTrouveParLeDebutDeSonNom) {
  const QByteArray corps = CorpsMultiPartieEssai();
  QString nomFichier;
  QByteArray valeur;
  ASSERT_TRUE(TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie("titre", "XyZ", corps, nomFichier, valeur));
  EXPECT_TRUE(nomFichier.isEmpty());
  EXPECT_EQ(valeur, "Emploi du temps");
  // "fichier2" comes before "fichier" and begins with it: it answers.
  ASSERT_TRUE(TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie("FICHIER", "XyZ", corps, nomFichier, valeur));
  EXPECT_EQ(nomFichier, QString::fromUtf8("bé.kal"));
  EXPECT_EQ(valeur, QByteArray("\x00\x01octets", 8));
  // Both variables still hold the previous part, so the two checks below prove that a failure
  // empties them.
  EXPECT_FALSE(TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie("absent", "XyZ", corps, nomFichier, valeur));
  EXPECT_TRUE(nomFichier.isEmpty());
  EXPECT_TRUE(valeur.isEmpty());
  // Another boundary, a body cut before its end marker.
  EXPECT_FALSE(TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie("titre", "Autre", corps, nomFichier, valeur));
  // The cut falls just after the 6 letters of "Emploi": the part's header is whole but no boundary
  // closes its content. The part counts as found, yet its value is empty rather than the truncated
  // text.
  ASSERT_TRUE(TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie(
      "titre", "XyZ", corps.left(corps.indexOf("Emploi") + 6), nomFichier, valeur));
  EXPECT_TRUE(valeur.isEmpty());
}

TEST(UtilitaireConnexionHttp, ParametresProxiesEtCheminsAbsolus) {
  QString valeur;
  EXPECT_TRUE(TUtilitaireConnexionHttp::ExtraireParametreHttp("a=1&b=2", "B", valeur));
  EXPECT_EQ(valeur, "2");
  EXPECT_FALSE(TUtilitaireConnexionHttp::ExtraireParametreHttp("a=1&b=2", "c", valeur));
  // "x" has no "=" and is passed over without disturbing the search for the next parameter.
  EXPECT_TRUE(TUtilitaireConnexionHttp::ExtraireParametreHttp("x&a=1%2B2=3", "a", valeur));
  EXPECT_EQ(valeur, "1%2B2=3");  // not decoded, cut at the first "="
  // A parameter without "=" is still found by its name, with an empty value: the result, not the
  // value, tells whether it is present.
  EXPECT_TRUE(TUtilitaireConnexionHttp::ExtraireParametreHttp("x&a=1", "x", valeur));
  EXPECT_TRUE(valeur.isEmpty());
  EXPECT_FALSE(TUtilitaireConnexionHttp::ExtraireParametreHttp("", "a", valeur));

  EXPECT_TRUE(TUtilitaireConnexionHttp::ExtraireChaineProxy("10.0.0.9", "").isEmpty());
  EXPECT_EQ(TUtilitaireConnexionHttp::ExtraireChaineProxy("10.0.0.9", "192.168.1.5"), "10.0.0.9");
  // The first address is dropped and the rest is kept as written, including the blank after the
  // comma, hence the leading space expected.
  EXPECT_EQ(TUtilitaireConnexionHttp::ExtraireChaineProxy("10.0.0.9", "192.168.1.5, 172.16.0.1"),
            " 172.16.0.1, 10.0.0.9");

  // A ".." removes the segment before it but stops at the root: a drive keeps its "C:\", a server
  // its name. A final "." goes with its separator, so "C:\." gives "C:" whereas "C:\.." gives
  // "C:\". Relative paths made of dots alone become empty.
  const std::pair<const char*, const char*> chemins[] = {
      {"C:\\a\\b\\..\\c", "C:\\a\\c"},
      {"C:\\a\\.\\b", "C:\\a\\b"},
      {"C:\\..", "C:\\"},
      {"C:\\..\\x", "C:\\x"},
      {"\\\\srv\\share\\x\\..\\y", "\\\\srv\\share\\y"},
      {"C:\\a\\b\\.", "C:\\a\\b"},
      {"C:\\.", "C:"},
      {"\\.", "\\"},
      {"C:\\a\\b\\..\\..\\c", "C:\\c"},
      {"\\a\\..\\b", "\\b"},
      {"", ""},
      {".", ""},
      {"..", ""},
  };
  for (const auto& [chemin, attendu] : chemins)
    EXPECT_EQ(TUtilitaireConnexionHttp::AbsolutisePath(QString::fromLatin1(chemin)), QString::fromLatin1(attendu))
        << chemin;
}

// Writes the entries in list order as "name:weight" separated by blanks; a weight of 1 is written
// "1", without decimals.
QString FormatsEnTexte(const TListeFormatsCompressionHttp& AFormats) {
  QStringList textes;
  for (const TFormatCompressionHttp& f : AFormats) textes << QStringLiteral("%1:%2").arg(f.Nom()).arg(double(f.Poids()));
  return textes.join(u' ');
}

TEST(UtilitaireConnexionHttp, AcceptEncodingDonneLesCodagesParPoidsDecroissant) {
  // With weights 0.2, 0.8 and 1 the lowest positive one is 0.2, so identity comes in at 0.1, last.
  // Zero weights stay in the list, at its end. A weight that cannot be read counts as 1, and a
  // name keeps the client's spelling ("Identity"), which is enough to prevent a second identity.
  const std::pair<const char*, const char*> cas[] = {
      {"", "identity:0.5"},
      {"   ", "identity:0.5"},
      {"deflate;q=0.5", "deflate:0.5 identity:0.25"},
      // A blank after ";" makes two items.
      {"deflate; q=0.5", "deflate:1 q=0.5:1 identity:0.5"},
      {"gzip, deflate", "gzip:1 deflate:1 identity:0.5"},
      {"gzip;q=0.2, deflate;q=0.8, br", "br:1 deflate:0.8 gzip:0.2 identity:0.1"},
      {"*;q=0.3", "*:0.3"},
      {"identity;q=0, *;q=0", "identity:0 *:0"},
      {"deflate;q=0, *", "*:1 deflate:0"},
      {"deflate;q=abc", "deflate:1 identity:0.5"},
      {"Identity;q=0.4,gzip", "gzip:1 Identity:0.4"},
  };
  for (const auto& [entete, attendu] : cas)
    EXPECT_EQ(FormatsEnTexte(TUtilitaireConnexionHttp::GetFormatsCompressionAcceptes(QString::fromLatin1(entete))),
              QString::fromLatin1(attendu))
        << entete;
  EXPECT_TRUE(TUtilitaireConnexionHttp::GetFormatsCompressionAcceptes("DEFLATE").Contient("deflate"));
}

TEST(UtilitaireConnexionHttp, LesTypesMimeDesExtensions) {
  // The extension is matched whatever its case; an unknown or empty one falls back to
  // "application/binary". "x-msvideo" shows that a subtype can also serve as the key.
  const std::pair<const char*, const char*> cas[] = {
      {"JPG", "image/jpeg"}, {"snd", "audio/basic"}, {"docx", "application/binary"}, {"html", "text/html"},
      {"js", "application/x-javascript"}, {"", "application/binary"}, {"x-msvideo", "video/x-msvideo"},
  };
  for (const auto& [extension, type] : cas)
    EXPECT_EQ(TTypesMIMECourants::StrMIMEPourLExtension(QString::fromLatin1(extension)), QString::fromLatin1(type))
        << extension;
  QString principal, sousType;
  EXPECT_TRUE(TTypesMIMECourants::Table().GetTypeEtSousTypeMIMEPourLExtension("tiff", principal, sousType));
  EXPECT_EQ(principal + u'|' + sousType, "image|tiff");
  TTypesMIMECourants::LibererMemoire();
  // A lookup must still answer after LibererMemoire: freeing the table is not final.
  EXPECT_EQ(TTypesMIMECourants::StrMIMEPourLExtension("css"), "text/css");
}

TEST(CodageUrl, LesEchappementsEtLesParametresDUneRequete) {
  // Outside a parameter "+" is an ordinary character, and an escape cut short ("%2") is left as it
  // stands.
  EXPECT_EQ(DecoderUrl("a%C3%A9+b%2"), QString::fromUtf8("aé+b%2"));
  EXPECT_EQ(DecoderParametreUrl("a%C3%A9+b"), QString::fromUtf8("aé b"));
  struct Cas {
    const char* Nom;
    const char* Url;
    const char* Valeur;
    const char* Reste;
  };
  // The parameter leaves with one separator, so what remains is still a valid query: "?" stays
  // while others follow, and goes with the last one. Names are compared with their case here,
  // unlike in ExtraireParametreHttp: "A" does not find "a".
  const Cas cas[] = {
      {"a", "?a=1+2&b=3", "1 2", "?b=3"},
      {"b", "?a=1&b=%C3%A9", "é", "?a=1"},
      {"b", "?a=1&b=2&c=3", "2", "?a=1&c=3"},
      {"a", "?a=1", "1", ""},
      {"A", "?a=1", "", "?a=1"},
      {"c", "?a=1", "", "?a=1"},
  };
  for (const Cas& c : cas) {
    QString url = QString::fromUtf8(c.Url);
    // A previous value, to show that a search without result empties it.
    QString valeur = QStringLiteral("ancienne");
    ExtraireParametreUrl(QString::fromLatin1(c.Nom), url, true, valeur);
    EXPECT_EQ(valeur, QString::fromUtf8(c.Valeur)) << c.Url;
    EXPECT_EQ(url, QString::fromUtf8(c.Reste)) << c.Url;
  }
  QString url = "?a=1+2";
  QString valeur;
  // With false the value comes out raw, its "+" kept.
  ExtraireParametreUrl("a", url, false, valeur);
  EXPECT_EQ(valeur, "1+2");
}

}  // namespace
}  // namespace ks
