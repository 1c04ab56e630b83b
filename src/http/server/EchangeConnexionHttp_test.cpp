/*
 * Exercises the HTTP exchange without a real client: EchangeEssai builds one from a verb, a path,
 * a query, headers, a body and a base path, in that order. Each test then reads the request or
 * sets the response through the exchange's methods and compares the resulting headers, status and
 * text. Two kinds of state reach beyond a single exchange: the sequence number, which every new
 * exchange advances, and the TZ variable, which the cache test changes and puts back.
 */
#include "http/server/EchangeConnexionHttp.h"

#include <gtest/gtest.h>

#include <ctime>

#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "http/testing/EchangeEssai.h"

namespace ks {
namespace {

using test::EchangeEssai;

TEST(EchangeConnexionHttp, LUrlRelativeSuitLaRacineOuQuElleSoit) {
  struct Cas {
    const char* Racine;
    const char* Chemin;
    const char* Relative;
  };
  // The base path is found whatever its case and wherever it stands, and what follows its first
  // occurrence is the answer. A path equal to the base path and a path without it both give an
  // empty string, so the relative URL alone cannot tell them apart.
  const Cas cas[] = {
      {"", "/a/b.html", "/a/b.html"},
      {"/ks/administration/serveur", "/ks/administration/serveur/page.html", "/page.html"},
      {"/ks/administration/serveur", "/KS/Administration/Serveur/x", "/x"},
      {"/ks/administration/serveur", "/ks/administration/serveur", ""},
      {"/ks/administration/serveur", "/avant/ks/administration/serveur/apres", "/apres"},
      {"/ks/administration/serveur", "/ailleurs", ""},
  };
  for (const Cas& c : cas) {
    auto echange = EchangeEssai("GET", c.Chemin, {}, {}, {}, c.Racine);
    EXPECT_EQ(echange->GetUrlRelative(), QString::fromLatin1(c.Relative)) << c.Chemin;
    EXPECT_EQ(echange->GetUrlTraitement(), QString::fromLatin1(c.Relative)) << c.Chemin;
  }
  auto echange = EchangeEssai("GET", "/a");
  // Even a null string counts as a routing URL once set, so GetUrlTraitement stops falling back to
  // the relative URL, here "/a".
  echange->SetUrlTraitement(QString());
  EXPECT_TRUE(echange->GetUrlTraitement().isEmpty());  // defined, even empty
  EXPECT_EQ(echange->GetUrl(), "/a");
}

TEST(EchangeConnexionHttp, LaRequeteSeLitParSesEntetesEtSesVerbes) {
  auto echange = EchangeEssai("PUT", "/x", {},
                              {{"User-Agent", "Essai"},
                               {"Accept", "text/html"},
                               {"Accept", "*/*"},
                               {"X-Forwarded-For", "10.1.1.1, 10.2.2.2"},
                               {"Content-Length", "12"},
                               {"X-Nom", "caf\xE9"}});
  EXPECT_EQ(echange->GetNomVerbe(), "HttpVerbPUT");
  EXPECT_EQ(echange->GetVerbe(), HTTP_VERB::HttpVerbPUT);
  EXPECT_EQ(EchangeEssai("HEAD", "/")->GetNomVerbe(), "HEAD");
  // A verb without a value of its own in HTTP_VERB still has a name, that of the unknown value.
  EXPECT_EQ(EchangeEssai("PATCH", "/")->GetNomVerbe(), "HttpVerbUnknown");
  EXPECT_EQ(echange->GetUserAgent(), "Essai");
  // The two Accept headers of the request come back as one value, joined by a comma and a blank.
  EXPECT_EQ(echange->GetAccept(), "text/html, */*");
  EXPECT_EQ(echange->GetEnteteInconnu("x-nom"), QString::fromUtf8("café"));  // the ANSI code page
  EXPECT_TRUE(echange->GetEnteteInconnu("Accept").isEmpty());               // a known header
  EXPECT_EQ(echange->GetContentLength(), 12);
  EXPECT_EQ(EchangeEssai("POST", "/", {}, {{"Content-Length", "douze"}})->GetContentLength(), 0);
  // The first address of X-Forwarded-For, the client's, is left out. The rest keeps its leading
  // blank, and the address of the connection itself is added at the end as the nearest proxy.
  EXPECT_EQ(echange->GetChaineProxy(), " 10.2.2.2, 192.168.1.5");
  EXPECT_EQ(echange->GetAdresseIp(), "192.168.1.5");
  EXPECT_FALSE(echange->EstAdresseIPv6());
  EXPECT_EQ(echange->GetAdresseIpLocale(), "127.0.0.1");
  EXPECT_EQ(echange->GetPortLocal(), "8080");
  EXPECT_EQ(echange->GetVersionHttp(), "HTTP/1.1");
  EXPECT_FALSE(echange->EstHttps());
  EXPECT_GE(echange->GetNumero(), 1u);
  // Four exchanges were made since the first one: HEAD, PATCH, the POST with "douze", and this
  // GET. Making another one earlier in the test shifts the expected number.
  EXPECT_EQ(EchangeEssai("GET", "/")->GetNumero(), echange->GetNumero() + 4);
}

TEST(EchangeConnexionHttp, LesParametresViennentDuCorpsPuisDeLaRequete) {
  const std::vector<std::pair<QByteArray, QByteArray>> formulaire = {
      {"Content-Type", "application/x-www-form-urlencoded"}};
  // The body holds "A" and the query "a". Form names are compared without regard to case, so the
  // body wins and the query's "9+9" is never seen.
  auto post = EchangeEssai("POST", "/f", "?a=9+9&b=q+r", formulaire, "A=1%2B2+3&c=%C3%A9");
  EXPECT_EQ(post->GetParametre("a"), "1+2+3");  // "+" stays in a form value
  EXPECT_EQ(post->GetParametre("c"), QString::fromUtf8("é"));
  EXPECT_EQ(post->GetParametre("b"), "q r");  // not in the body: the query, "+" a blank
  EXPECT_TRUE(post->GetParametre("z").isEmpty());
  // The body of a GET is not searched, so the query gives the value although the body names the
  // same parameter.
  auto get = EchangeEssai("GET", "/f", "?a=1+2", {}, "a=corps");
  EXPECT_EQ(get->GetParametre("a"), "1 2");
  EXPECT_TRUE(get->GetParametre("A").isEmpty());  // exact case in the query

  // The CRLF before each boundary belongs to the delimiter and not to the part, which is why the
  // file below is exactly the two bytes 1 and 2.
  const QByteArray corps =
      "--B1\r\nContent-Disposition: form-data; name=\"texte\"\r\n\r\n\xC3\xA9t\xC3\xA9\r\n"
      "--B1\r\nContent-Disposition: form-data; name=\"fichier\"; filename=\"base.kal\"\r\n\r\n\x01\x02\r\n--B1--\r\n";
  auto multi = EchangeEssai("POST", "/f", {}, {{"Content-Type", "multipart/form-data; boundary=B1"}}, corps);
  EXPECT_TRUE(multi->EstMultiPartie());
  EXPECT_EQ(multi->GetFrontiere(), "B1");
  EXPECT_EQ(multi->GetParametre("texte"), QString::fromUtf8("été"));
  QString nomFichier;
  std::unique_ptr<TMemoryStream> flux = multi->GetParametreFlux("fichier", nomFichier);
  EXPECT_EQ(nomFichier, "base.kal");
  EXPECT_EQ(flux->Contenu(), (std::vector<uint8_t>{1, 2}));
  // This POST is a form and not multipart: its parameter "a" gives no stream, and the name left by
  // the previous call is emptied.
  flux = post->GetParametreFlux("a", nomFichier);
  EXPECT_EQ(flux->Size(), 0);
  EXPECT_TRUE(nomFichier.isEmpty());
}

TEST(EchangeConnexionHttp, LeCorpsEnTexteSuitSaMarqueDOrdre) {
  EXPECT_EQ(EchangeEssai("POST", "/", {}, {}, "\xEF\xBB\xBF\xC3\xA9")->GetContenuRequeteEnChaine(), QString::fromUtf8("é"));
  // The length is given because UTF-16 text holds a zero byte, at which a QByteArray made from a
  // plain literal would end.
  EXPECT_EQ(EchangeEssai("POST", "/", {}, {}, QByteArray("\xFF\xFE\xE9\x00", 4))->GetContenuRequeteEnChaine(),
            QString::fromUtf8("é"));
  EXPECT_EQ(EchangeEssai("POST", "/", {}, {}, QByteArray("\xFE\xFF\x00\xE9", 4))->GetContenuRequeteEnChaine(),
            QString::fromUtf8("é"));
  EXPECT_EQ(EchangeEssai("POST", "/", {}, {}, "plat")->GetContenuRequeteEnChaine(), "plat");
}

TEST(EchangeConnexionHttp, LesReponsesDeStatutEtLEnteteContentType) {
  auto echange = EchangeEssai("GET", "/");
  echange->SetContentType("text/html");
  echange->SetCharset("utf-8");
  EXPECT_EQ(echange->GetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentType), "text/html; charset=utf-8");
  // The header is made again at each change, and an empty charset takes the "; charset=" part away
  // with it.
  echange->SetCharset(QString());
  EXPECT_EQ(echange->GetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentType), "text/html");

  auto ancien = echange->SetFluxReponse(std::make_unique<TMemoryStream>(std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ancien, nullptr);
  // The stream has to go: it takes precedence over the text, and would otherwise be sent in place
  // of the page.
  echange->RepondreNonTrouve();
  EXPECT_EQ(echange->GetFluxReponse(), nullptr);
  EXPECT_EQ(echange->GetStatut(), 404);
  EXPECT_EQ(echange->GetDescriptionStatut(), "Not Found");
  EXPECT_EQ(echange->GetContenuReponse(),
            "<HTML><HEAD><TITLE>Not Found</TITLE></HEAD><BODY><H1>Not Found</H1>The server has not found anything "
            "matching the requested address (URI) ( not found ).<P></BODY></HTML>");
  echange->SetContenuReponse("garde");
  // 304 has no explanation, so no page is made and the text set before stays.
  echange->RepondreNonModifie();
  EXPECT_EQ(echange->GetStatut(), 304);
  EXPECT_EQ(echange->GetContenuReponse(), "garde");
  echange->RedirigerDefinitivement("http://essai/x/");
  EXPECT_EQ(echange->GetStatut(), 301);
  EXPECT_EQ(echange->GetLocation(), "http://essai/x/");
  echange->RepondreNonAutorise("Basic realm=\"ks\"");
  EXPECT_EQ(echange->GetStatut(), 401);
  EXPECT_EQ(echange->GetEnteteReponse(HTTP_HEADER_ID::HttpHeaderWwwAuthenticate), "Basic realm=\"ks\"");
  // The code alone is set with an empty description, so the reason phrase of the 401 does not
  // linger.
  echange->SetCodeStatut(202);
  EXPECT_EQ(echange->GetStatut(), 202);
  EXPECT_TRUE(echange->GetDescriptionStatut().isEmpty());
}

TEST(EchangeConnexionHttp, LesDirectivesDeCacheSontEnTempsUniversel) {
  const QByteArray ancien = qgetenv("TZ");
  // Kept apart from the value, since qgetenv answers an empty array both for an unset variable and
  // for an empty one.
  const bool avaitTz = qEnvironmentVariableIsSet("TZ");
  qputenv("TZ", "Europe/Paris");
  tzset();
  auto echange = EchangeEssai("GET", "/");
  echange->InterdireCacheStrictement();
  EXPECT_EQ(echange->GetPragma(), "no-cache");
  EXPECT_EQ(echange->GetCacheControl(), "no-store, no-cache, must-revalidate");
  EXPECT_EQ(echange->GetEnteteReponse(HTTP_HEADER_ID::HttpHeaderExpires), "Mon, 01 Jan 2001 10:11:11 GMT");
  // Noon in Paris in July is two hours ahead of GMT, hence 10:00. The December date below is one
  // hour ahead, so its midnight falls on the day before at 23:00.
  echange->AutoriserCacheJusquA(TDateTime(EncodeDate(2025, 7, 1) + EncodeTime(12, 0, 0, 0)));
  // The directives left by the strict ban must disappear, or they would contradict the new expiry
  // date.
  EXPECT_TRUE(echange->GetPragma().isEmpty());
  EXPECT_TRUE(echange->GetCacheControl().isEmpty());
  EXPECT_EQ(echange->GetEnteteReponse(HTTP_HEADER_ID::HttpHeaderExpires), "Tue, 01 Jul 2025 10:00:00 GMT");
  echange->InterdireCache();
  EXPECT_EQ(echange->GetCacheControl(), "no-cache");
  echange->SetLastModified(TDateTime(EncodeDate(2024, 12, 24)));
  EXPECT_EQ(echange->GetEnteteReponse(HTTP_HEADER_ID::HttpHeaderLastModified), "Mon, 23 Dec 2024 23:00:00 GMT");
  if (avaitTz)
    qputenv("TZ", ancien);
  else
    qunsetenv("TZ");
  // The C library reads TZ again only here; without it the next tests of the process could still
  // run on Paris time.
  tzset();
}

// An object whose end the test sees.
class TObjetSuiviEssai : public TObject {
  KS_CLASSE(TObjetSuiviEssai, TObject)
 public:
  explicit TObjetSuiviEssai(int& ALiberes) : FLiberes(ALiberes) {}
  ~TObjetSuiviEssai() override { ++FLiberes; }

 private:
  // The counter belongs to the test and must outlive the object, whose destructor adds one to it.
  int& FLiberes;
};

TEST(EchangeConnexionHttp, LesObjetsAssociesViventLeTempsDeLEchangeOuJusquAEtreDissocies) {
  // Declared outside the block, because the end of the exchange still counts one object after the
  // block closes.
  int liberes = 0;
  {
    auto echange = EchangeEssai("GET", "/");
    auto* possede = new TObjetSuiviEssai(liberes);
    auto* prete = new TObjetSuiviEssai(liberes);
    echange->AssocierObjet(TObjetSuiviEssai::Class(), possede, true);
    EXPECT_EQ(echange->GetObjetAssocie(TObjetSuiviEssai::Class()), possede);
    // The search is by the exact class given when attaching: an object attached under a derived
    // class is not found under TObject.
    EXPECT_EQ(echange->GetObjetAssocie(TObject::Class()), nullptr);
    echange->DissocierObjet(TObjetSuiviEssai::Class(), possede);
    EXPECT_EQ(liberes, 1);  // owned: freed
    EXPECT_EQ(echange->GetObjetAssocie(TObjetSuiviEssai::Class()), nullptr);
    echange->AssocierObjet(TObjetSuiviEssai::Class(), prete, false);
    // Attached under TObject although its own class differs, so it stands beside the lent object
    // instead of replacing it.
    echange->AssocierObjet(TObject::Class(), new TObjetSuiviEssai(liberes), true);
    echange->DissocierObjet(TObjetSuiviEssai::Class(), prete);
    EXPECT_EQ(liberes, 1);  // lent: left to its owner
    delete prete;
    EXPECT_EQ(liberes, 2);
  }
  EXPECT_EQ(liberes, 3);  // the last one went with the exchange
}

}  // namespace
}  // namespace ks
