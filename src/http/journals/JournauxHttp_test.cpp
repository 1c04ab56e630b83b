// The HTTP journals: the events document (its header, entries over the
// closing tag, the attributes and their rules, hostile values that never
// break it, a file cut in its last entry), the text trace of exchanges (the
// request line, the body and the response, what is not traced, a sensitive
// exchange), the message trace, and the three journals behind a connection
// server on loopback with the statistics copy of yesterday's events file.
#include "http/journals/JournauxHttp.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "core/diagnostics/JournalPeriodique.h"
#include "core/system/Horloge.h"
#include "core/system/Stream.h"
#include "core/testing/SystemeTest.h"
#include "core/text/Xml.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/testing/ClientHttpEssai.h"
#include "http/testing/EchangeEssai.h"
#include "http/testing/TraitementsEssai.h"

namespace ks {
namespace {

// EchangeJH puts this path before the path it is given and also names it as the exchange's root.
// The journals write what follows it: a request for "/ks/administration/serveur/x" shows as "/x"
// in the traces and as "\\x" in the events.
constexpr char cRacineJournauxEssai[] = "/ks/administration/serveur";
// Compared byte for byte with the start of the file, so a change of the stylesheet's path or of
// the line ending shows in DocumentDesEvenements. The declaration, the stylesheet and the root's
// opening tag share one line; the first entry begins on the next.
const QByteArray cEnteteEvenementsEssai =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet href=\"Journaux/Console_Evenements.xsl\" "
    "type=\"text/xsl\"?><Console_Evenements>\r\n";

// A file that cannot be opened reads as empty, so a missing file fails the comparison with the
// expected text. A test that only checks that something is absent needs a positive check beside
// it, since an empty text would satisfy it.
QByteArray LireJH(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

// An exchange of the console's base path, answered with AStatut.
Detenu<TEchangeConnexionHttp> EchangeJH(const QByteArray& AMethode, const QString& AChemin, const QString& ARequete = {},
                                        const std::vector<std::pair<QByteArray, QByteArray>>& AEntetes = {},
                                        const QByteArray& ACorps = {}, uint16_t AStatut = 200) {
  Detenu<TEchangeConnexionHttp> echange =
      test::EchangeEssai(AMethode, QString::fromLatin1(cRacineJournauxEssai) + AChemin, ARequete, AEntetes, ACorps,
                         QString::fromLatin1(cRacineJournauxEssai));
  // With 200 the events entry carries no S attribute; another status such as 404 or 500 gives one.
  echange->SetStatut(AStatut, QString());
  return echange;
}

// The E elements of the document libxml2 reads from AOctets, each as its
// attributes "name=value" joined by blanks; AErreur tells whether the
// document is not well-formed (its entries are then those libxml2's
// recovery reads).
QStringList EntreesLuesJH(const QByteArray& AOctets, bool& AErreur) {
  // No network access while parsing, and no messages from libxml2 on the error output: the outcome
  // is told through AErreur alone.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  // The first reading is strict, and libxml2 then returns null for a document that is not
  // well-formed. The second one, in recovery mode, runs only after such a failure and does not
  // change AErreur.
  xmlDocPtr document = xmlReadMemory(AOctets.constData(), int(AOctets.size()), nullptr, "UTF-8", options);
  AErreur = document == nullptr;
  if (!document)
    document = xmlReadMemory(AOctets.constData(), int(AOctets.size()), nullptr, "UTF-8", options | XML_PARSE_RECOVER);
  QStringList entrees;
  // Recovery can also end without a document or a root; the list is then empty rather than a null
  // pointer followed.
  const xmlNode* racine = document ? xmlDocGetRootElement(document) : nullptr;
  for (const xmlNode* noeud = racine ? racine->children : nullptr; noeud; noeud = noeud->next) {
    // The line ends between entries are text nodes among the root's children; only elements named
    // E count.
    if (noeud->type != XML_ELEMENT_NODE || QByteArray(reinterpret_cast<const char*>(noeud->name)) != "E") continue;
    QStringList attributs;
    for (const xmlAttr* attribut = noeud->properties; attribut; attribut = attribut->next) {
      // The string is allocated by libxml2 and must go back through xmlFree. An empty attribute
      // may give null here, which fromUtf8 turns into an empty string, hence "name=".
      xmlChar* valeur = xmlNodeListGetString(document, attribut->children, 1);
      attributs << QString::fromUtf8(reinterpret_cast<const char*>(attribut->name)) + u'=' +
                       QString::fromUtf8(reinterpret_cast<const char*>(valeur));
      xmlFree(valeur);
    }
    entrees << attributs.join(u' ');
  }
  if (document) xmlFreeDoc(document);
  return entrees;
}

// Puts a settable clock in place of the real one for each test, so that the hours in the lines and
// the dates in the file names are fixed. The clock is withdrawn in TearDown, before the member it
// points to is destroyed. Each test has its own temporary folder and so starts without journal
// files.
class JournauxHttpTest : public ::testing::Test {
 protected:
  void SetUp() override { DefinirHorloge(&Horloge); }
  void TearDown() override { DefinirHorloge(nullptr); }

  Detenu<TJournalHttpEvenementsStats> Evenements() {
    // The journal puts the day before the extension: "Evenements\\.log" becomes
    // "Evenements/2024-03-15.log". The path is given with backslashes on purpose of no test but
    // must name the same file as FichierEvenements, which is written with slashes.
    auto journal = NouveauDetenu<TJournalHttpEvenementsStats>(
        QStringLiteral("Console_Evenements"), Temp.path() + QStringLiteral("\\Journaux\\Console\\Evenements\\.log"), true,
        5, true, QString());
    // This name becomes the folder of the statistics copy, "EvenementsConsole", which differs from
    // the journal's own name.
    journal->SetNomStatistiques(QStringLiteral("EvenementsConsole"));
    journal->SetActif(true);
    return journal;
  }
  Detenu<TTraceHttpCommun> Traces() {
    auto journal = NouveauDetenu<TTraceHttpCommun>(QStringLiteral("Console_Traces"),
                                                   Temp.path() + QStringLiteral("/Journaux/Console/Traces/.txt"), true,
                                                   5, true, QString());
    journal->SetActif(true);
    return journal;
  }
  // Hands one event of AGenre on AEchange to AJournal as the manager does.
  static void Donner(IJournalHttp* AJournal, TypeGenreEvenementHttp AGenre, TEchangeConnexionHttp* AEchange) {
    // A new manager for each call: the event reaches AJournal alone, and no registration is left
    // over from an earlier call.
    TGestionnaireJournauxHttp gestionnaire;
    gestionnaire.AjouterJournal(AJournal);
    // Each event is built around AEchange, which stays the caller's; the event itself is handed
    // over to the manager. A kind other than the two request ones is sent as a response.
    switch (AGenre) {
      case TypeGenreEvenementHttp::GEH_EnteteRequete:
        gestionnaire.EnregistrerPuisLibererEvenement(std::make_unique<TReceptionEnteteRequeteHttp>(AEchange));
        break;
      case TypeGenreEvenementHttp::GEH_DonneesRequete:
        gestionnaire.EnregistrerPuisLibererEvenement(std::make_unique<TReceptionDonneesRequeteHttp>(AEchange));
        break;
      default:
        gestionnaire.EnregistrerPuisLibererEvenement(std::make_unique<TEnvoiReponseHttp>(AEchange, QString()));
        break;
    }
  }

  // The starting time of each test. A test moves it through FMaintenant to get another hour, or
  // another day and thus another file.
  test::THorlogeTest Horloge{QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5))};
  QTemporaryDir Temp;
  // Built from Temp, which must stay declared above the two paths because members are initialised
  // in the order of their declaration.
  QString FichierEvenements = Temp.path() + QStringLiteral("/Journaux/Console/Evenements/2024-03-15.log");
  QString FichierTraces = Temp.path() + QStringLiteral("/Journaux/Console/Traces/2024-03-15.txt");
};

// The first entry gives the header, the entry and the closing tag; the
// second replaces the tag and puts it back after itself.
TEST_F(JournauxHttpTest, DocumentDesEvenements) {
  auto journal = Evenements();
  EXPECT_EQ(journal->GetTypeContenu(), QStringLiteral("text/xml"));
  Detenu<TEchangeConnexionHttp> echange = EchangeJH("GET", QStringLiteral("/a b"));
  Donner(journal.get(), TypeGenreEvenementHttp::GEH_Reponse, echange.get());
  // In the file, the leading slash of the path is written as two backslashes and the blank as "?":
  // "/a b" gives "\\a?b".
  const QByteArray premiere = "<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" URI=\"\\\\a?b\" />\r\n";
  EXPECT_EQ(LireJH(FichierEvenements), cEnteteEvenementsEssai + premiere + "</Console_Evenements>\r\n");
  // 61 seconds move both the minute and the second: 08:30:05 becomes 08:31:06, the hour expected
  // in the second entry.
  Horloge.FMaintenant = Horloge.FMaintenant.addSecs(61);
  Detenu<TEchangeConnexionHttp> autre = EchangeJH("POST", QStringLiteral("/x"), {}, {}, {}, 404);
  Donner(journal.get(), TypeGenreEvenementHttp::GEH_Reponse, autre.get());
  // The whole file is compared, which shows that the closing tag stands once, at the end, and that
  // the first entry has not moved.
  EXPECT_EQ(LireJH(FichierEvenements),
            cEnteteEvenementsEssai + premiere +
                "<E H=\"08:31:06\" IP=\"192.168.1.5\" M=\"POST\" URI=\"\\\\x\" S=\"404\" />\r\n"
                "</Console_Evenements>\r\n");
  // The heads and bodies of requests are not its business.
  Donner(journal.get(), TypeGenreEvenementHttp::GEH_EnteteRequete, autre.get());
  // AccepteEvenement receives a bare pointer; the temporary event lives until the call has
  // returned, so nothing is left to free.
  EXPECT_FALSE(journal->AccepteEvenement(std::make_unique<TReceptionEnteteRequeteHttp>(autre.get()).get()));
  EXPECT_TRUE(journal->AccepteEvenement(std::make_unique<TEvenementHttp>(TypeGenreEvenementHttp::GEH_Activation).get()));
  // Reading the file again after the request event also shows that it added nothing: there are
  // still two entries.
  std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerFichier(FichierEvenements);
  EXPECT_EQ(document->ElementDocument().ElementsEnfants(QStringLiteral("E")).size(), 2u);
}

// Each attribute and when it is written; the tracking record emptied after
// the entry (its sensitivity kept).
TEST_F(JournauxHttpTest, AttributsDUneEntree) {
  const struct {
    const char* Cas;
    std::function<void(TEchangeConnexionHttp&)> Preparer;
    const char* Attendu;
  } cas[] = {
      {"page", [](TEchangeConnexionHttp&) {}, "<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" URI=\"\\\\p\" />"},
      {"statut", [](TEchangeConnexionHttp& e) { e.SetCodeStatut(500); },
       "<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" URI=\"\\\\p\" S=\"500\" />"},
      {"appel",
       [](TEchangeConnexionHttp& e) {
         // Once a call is named, the entry tells the session, the order number and the call (NS,
         // NO, A) in place of the URI.
         e.GetSuivi().NomAppel = QStringLiteral("IEtatServeur.GetEtat");
         e.GetSuivi().NumeroSession = 12;
         e.GetSuivi().NumeroOrdre = 34;
       },
       "<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" NS=\"12\" NO=\"34\" A=\"IEtatServeur.GetEtat\" />"},
      {"relais", [](TEchangeConnexionHttp& e) { e.AjouterEnteteRequete("X-Forwarded-For", "10.0.0.1, <b>\x01"); },
       "<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" URI=\"\\\\p\" X=\"10.0.0.1? ????\" />"},
      {"erreurs",
       [](TEchangeConnexionHttp& e) {
         // Here the markup characters are escaped and not replaced, so the message can be read
         // back as it was.
         e.GetSuivi().Erreur = QStringLiteral("refus \"x\" < y & ]]>");
         // The line end is written as &#13;&#10; because an XML reader turns a raw one inside an
         // attribute into a blank. The control character, which XML 1.0 forbids even as a
         // reference, becomes "?".
         e.GetSuivi().MessageException = QStringLiteral("ligne 1\r\nligne 2\x01");
       },
       "<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" URI=\"\\\\p\" ERR=\"refus &quot;x&quot; &lt; y &amp; ]]&gt;\" "
       "E=\"ligne 1&#13;&#10;ligne 2?\" />"},
  };
  for (const auto& c : cas) {
    Detenu<TEchangeConnexionHttp> echange = EchangeJH("GET", QStringLiteral("/p"));
    c.Preparer(*echange);
    // TexteEntree gives the entry without its line end and without writing a file, which lets the
    // cases run with no journal.
    EXPECT_EQ(TJournalHttpEvenements::TexteEntree(echange.get()), QString::fromUtf8(c.Attendu)) << c.Cas;
  }
  // The emptying of the record is checked after a recording through a manager, since it belongs to
  // the handling of the event.
  auto journal = Evenements();
  Detenu<TEchangeConnexionHttp> echange = EchangeJH("GET", QStringLiteral("/p"));
  echange->GetSuivi().NomAppel = QStringLiteral("A");
  echange->GetSuivi().Erreur = QStringLiteral("B");
  // The mark has to outlive the events entry: a trace that receives the same response relies on it
  // to withhold the contents.
  echange->GetSuivi().ContenuSensible = true;
  Donner(journal.get(), TypeGenreEvenementHttp::GEH_Reponse, echange.get());
  EXPECT_TRUE(echange->GetSuivi().NomAppel.isEmpty());
  EXPECT_TRUE(echange->GetSuivi().Erreur.isEmpty());
  EXPECT_TRUE(echange->GetSuivi().ContenuSensible);
}

// A thousand answered requests with hostile values (any bytes in the path,
// the headers and the messages, a 64 KiB URL): the day's file stays one
// document libxml2 reads whole, with every entry.
TEST_F(JournauxHttpTest, MilleEntreesHostilesRestentUnDocument) {
  // A fixed seed: std::mt19937 gives the same sequence on every platform, so a failure can be
  // replayed from the number shown in the messages.
  const uint32_t graine = 20240315;
  std::mt19937 aleatoire(graine);
  // Any byte from 0 to 255, hence zeros, control characters and sequences that are not valid
  // UTF-8.
  auto octets = [&](int ATaille) {
    QByteArray resultat(ATaille, '\0');
    for (char& o : resultat) o = char(aleatoire() & 0xFF);
    return resultat;
  };
  // About one character in three is any UTF-16 unit, which includes lone surrogates and values XML
  // does not allow; the others are ASCII, control characters included.
  auto texte = [&](int ATaille) {
    QString resultat(ATaille, QChar());
    for (QChar& c : resultat) c = QChar(char16_t(aleatoire() % 3 == 0 ? aleatoire() & 0xFFFF : aleatoire() & 0x7F));
    return resultat;
  };
  auto journal = Evenements();
  TGestionnaireJournauxHttp gestionnaire;
  gestionnaire.AjouterJournal(journal.get());
  for (int i = 0; i < 1000; ++i) {
    // The first path is 65536 slashes, 65537 with the one added below. The others come from 1 to
    // 40 random bytes, where fromUtf8 puts a replacement character for what it cannot decode.
    const QString chemin = i == 0 ? QString(65536, u'/') : QString::fromUtf8(octets(1 + int(aleatoire() % 40)));
    // Every other method holds a control character, so the M attribute is tried too. The forwarded
    // address has 0 to 29 bytes and may thus be empty.
    Detenu<TEchangeConnexionHttp> echange =
        EchangeJH(i % 2 ? "POST" : "G\x01T", u'/' + chemin, {}, {{"X-Forwarded-For", octets(int(aleatoire() % 30))}});
    // One entry in three names a call and is written with A; the others are written with their
    // path. Both forms are therefore met with hostile text.
    echange->GetSuivi().NomAppel = i % 3 ? QString() : texte(20);
    echange->GetSuivi().Erreur = texte(int(aleatoire() % 30));
    // The fixed ending makes sure that each message holds a quote, which would end the attribute,
    // and "]]>", whatever the random bytes are.
    echange->GetSuivi().MessageException = QString::fromLatin1(octets(int(aleatoire() % 30))) + QStringLiteral("]]>\"");
    // From 0 to 599, so statuses that HTTP does not define are journaled as well.
    echange->SetCodeStatut(uint16_t(aleatoire() % 600));
    gestionnaire.EnregistrerPuisLibererEvenement(std::make_unique<TEnvoiReponseHttp>(echange.get(), QString()));
  }
  bool erreur = true;
  const QStringList entrees = EntreesLuesJH(LireJH(FichierEvenements), erreur);
  EXPECT_FALSE(erreur) << "graine " << graine;
  // A value that closed its attribute or its element could leave a readable document with other
  // entries in it; the count rules that out.
  EXPECT_EQ(entrees.size(), 1000) << "graine " << graine;
  std::unique_ptr<TDocumentXml> document;
  // The same file through the project's own reader. The assertion stops the test on an exception,
  // before the null document would be used.
  ASSERT_NO_THROW(document = TDocumentXml::ChargerFichier(FichierEvenements)) << "graine " << graine;
  EXPECT_EQ(document->ElementDocument().ElementsEnfants(QStringLiteral("E")).size(), 1000u);
}

// A file cut by a crash in its last entry: the next entry is appended after
// it, and the entries before the cut read as they were.
TEST_F(JournauxHttpTest, FichierCoupeDansSaDerniereEntree) {
  {
    // The block ends the journal's life before the file is altered, so the second journal finds
    // the file as a restarted program would.
    auto journal = Evenements();
    for (const char* chemin : {"/un", "/deux", "/trois"}) {
      Detenu<TEchangeConnexionHttp> echange = EchangeJH("GET", QString::fromLatin1(chemin));
      Donner(journal.get(), TypeGenreEvenementHttp::GEH_Reponse, echange.get());
    }
  }
  QByteArray avant = LireJH(FichierEvenements);
  // Eight characters are kept from the start of the attribute: URI=" is five, the two backslashes
  // make seven, and the "t" of "trois" eight. The file then ends inside an open attribute, with no
  // closing tag.
  avant.truncate(avant.indexOf("URI=\"\\\\trois") + 8);
  {
    QFile fichier(FichierEvenements);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(avant);
  }
  auto journal = Evenements();
  Detenu<TEchangeConnexionHttp> echange = EchangeJH("GET", QStringLiteral("/quatre"));
  Donner(journal.get(), TypeGenreEvenementHttp::GEH_Reponse, echange.get());
  const QByteArray apres = LireJH(FichierEvenements);
  // Nothing before the cut is rewritten, not even the broken entry.
  EXPECT_TRUE(apres.startsWith(avant));
  // With no closing tag to replace, the journal first ends the broken line, then writes the entry
  // and the tag as usual.
  EXPECT_EQ(apres.mid(avant.size()),
            "\r\n<E H=\"08:30:05\" IP=\"192.168.1.5\" M=\"GET\" URI=\"\\\\quatre\" />\r\n</Console_Evenements>\r\n");
  bool erreur = false;
  const QStringList lues = EntreesLuesJH(apres, erreur);
  // The document stays malformed after the addition, so the entries below come from the recovery
  // reading. How many it finds past the cut is left open; the two complete ones must be there
  // before they are indexed.
  EXPECT_TRUE(erreur);
  ASSERT_GE(lues.size(), 2);
  EXPECT_EQ(lues[0], QStringLiteral("H=08:30:05 IP=192.168.1.5 M=GET URI=\\\\un"));
  EXPECT_EQ(lues[1], QStringLiteral("H=08:30:05 IP=192.168.1.5 M=GET URI=\\\\deux"));
}

// The trace of exchanges: the request line with its query (or without),
// the body's bytes of 128 and above as ".", the response stream with its
// characters above 127 as "." (or, without a stream, its text as it is);
// nothing for the consultation of the traces themselves.
TEST_F(JournauxHttpTest, TraceDesEchanges) {
  auto trace = Traces();
  EXPECT_EQ(trace->GetTypeContenu(), QStringLiteral("text/plain"));
  Detenu<TEchangeConnexionHttp> avecRequete = EchangeJH("GET", QStringLiteral("/x"), QStringLiteral("?y=1"));
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_EnteteRequete, avecRequete.get());
  Detenu<TEchangeConnexionHttp> sansRequete = EchangeJH("GET", QStringLiteral("/x"));
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_EnteteRequete, sansRequete.get());
  // The body is masked byte by byte, and "é" takes two bytes in UTF-8: "été" gives "..t..". The
  // response stream below is decoded first, so there the same word gives ".t.".
  const QByteArray corps = "nom=\xC3\xA9t\xC3\xA9&v=1";
  Detenu<TEchangeConnexionHttp> post = EchangeJH("POST", QStringLiteral("/echo"), {}, {}, corps);
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_DonneesRequete, post.get());
  const QByteArray page = "<p>\xC3\xA9t\xC3\xA9</p>";
  post->SetFluxReponse(std::make_unique<TMemoryStream>(std::vector<uint8_t>(page.begin(), page.end())));
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_Reponse, post.get());
  // This exchange has no stream, only a text, which reaches the trace with its "é" unchanged.
  sansRequete->SetContenuReponse(QStringLiteral("texte é"));
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_Reponse, sansRequete.get());
  // The trace can be asked for by a short name in either case or by its full name. Tracing these
  // readings would make the trace grow each time someone looks at it, so both the request and the
  // response are left out.
  for (const char* n : {"?n=traces", "?n=TRACES", "?n=Console_Traces"}) {
    Detenu<TEchangeConnexionHttp> lecture = EchangeJH("GET", QStringLiteral("/log.html"), QString::fromLatin1(n));
    Donner(trace.get(), TypeGenreEvenementHttp::GEH_EnteteRequete, lecture.get());
    Donner(trace.get(), TypeGenreEvenementHttp::GEH_Reponse, lecture.get());
  }
  // The line that opens each part: hour, number of the exchange, then 49 "<" for a request or 49
  // ">" for a response. The number ties the two together when other exchanges come between them.
  const QString avant = QStringLiteral("08:30:05 (#%1), ") + QString(49, u'<');
  const QString apres = QStringLiteral("08:30:05 (#%1), ") + QString(49, u'>');
  // The parts follow the order of the events. The POST was given without its head, hence its body
  // with no opening line before it.
  EXPECT_EQ(QString::fromUtf8(LireJH(FichierTraces)),
            avant.arg(avecRequete->GetNumero()) + QStringLiteral("\r\nGET /x?y=1 HTTP/1.1\r\n\r\n") +
                avant.arg(sansRequete->GetNumero()) + QStringLiteral("\r\nGET /x HTTP/1.1\r\n\r\n") +
                QStringLiteral("nom=..t..&v=1\r\n") + apres.arg(post->GetNumero()) +
                QStringLiteral("\r\n\r\n<p>.t.</p>\r\n") + apres.arg(sansRequete->GetNumero()) +
                QStringLiteral("\r\n\r\ntexte é\r\n"));
}

// An exchange its handler marks sensitive: neither its body nor its response
// reaches the trace, only their sizes.
TEST_F(JournauxHttpTest, EchangeSensibleSansCorpsNiReponse) {
  auto trace = Traces();
  Detenu<TEchangeConnexionHttp> post =
      EchangeJH("POST", QStringLiteral("/soap"), {}, {}, "<motDePasse>secret</motDePasse>");
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_EnteteRequete, post.get());
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_DonneesRequete, post.get());
  // The mark is set after the event of the body, as a handler can only set it once the request has
  // arrived. A trace that wrote the body out on receiving it would fail here.
  post->GetSuivi().ContenuSensible = true;
  post->SetContenuReponse(QStringLiteral("<jeton>secret2</jeton>"));
  Donner(trace.get(), TypeGenreEvenementHttp::GEH_Reponse, post.get());
  const QString texte = QString::fromUtf8(LireJH(FichierTraces));
  // One search covers both contents, since "secret2" contains "secret"; the checks below show that
  // the trace is not merely empty.
  EXPECT_FALSE(texte.contains(QStringLiteral("secret"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("POST /soap HTTP/1.1"))) << texte.toStdString();
  // The sizes are those of the whole contents, tags included: 12 + 6 + 13 = 31 for the body, 7 + 7
  // + 8 = 22 for the response.
  EXPECT_TRUE(texte.contains(QStringLiteral("Corps de la requête non tracé (31 octets)\r\n")));
  EXPECT_TRUE(texte.contains(QStringLiteral("\r\n\r\nRéponse non tracée (22 octets)\r\n")));
}

// The message trace writes one line for each message event and ignores the exchanges, as the
// response sent after the message shows.
TEST_F(JournauxHttpTest, TraceDesMessages) {
  auto trace = NouveauDetenu<TTraceHttpICS>(QStringLiteral("Console_TracesICS"),
                                            Temp.path() + QStringLiteral("/Journaux/Console/TracesICS/.txt"), true, 5,
                                            true, QString());
  trace->SetActif(true);
  TGestionnaireJournauxHttp gestionnaire;
  gestionnaire.AjouterJournal(trace.get());
  // The "%d" must come out as it is: the message is text to write, not a format to fill.
  gestionnaire.EnregistrerPuisLibererEvenement(std::make_unique<TEvenementICS>(QStringLiteral("calendrier publié %d")));
  Detenu<TEchangeConnexionHttp> echange = EchangeJH("GET", QStringLiteral("/x"));
  gestionnaire.EnregistrerPuisLibererEvenement(std::make_unique<TEnvoiReponseHttp>(echange.get(), QString()));
  EXPECT_EQ(QString::fromUtf8(LireJH(Temp.path() + QStringLiteral("/Journaux/Console/TracesICS/2024-03-15.txt"))),
            QStringLiteral("08:30:05 : calendrier publié %d\r\n"));
}

// The console's three journals behind a connection server on loopback: one
// request gives one events entry and its trace lines; the next day, the
// events journal names yesterday's file, which the statistics copy.
TEST_F(JournauxHttpTest, LesTroisJournauxDerriereLeServeur) {
  auto evenements = Evenements();
  auto traces = Traces();
  auto messages = NouveauDetenu<TTraceHttpICS>(QStringLiteral("Console_TracesICS"),
                                               Temp.path() + QStringLiteral("/Journaux/Console/TracesICS/.txt"), true,
                                               5, true, QString());
  TGestionnaireJournauxHttp gestionnaire;
  for (IJournalHttp* journal : std::initializer_list<IJournalHttp*>{evenements.get(), traces.get(), messages.get()})
    gestionnaire.AjouterJournal(journal);
  Detenu<TAiguilleurHttp> aiguilleur = NouveauDetenu<TAiguilleurHttp>();
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/page.html",
                             std::make_unique<test::TTraitementFixeEssai>("<p>page</p>", QStringLiteral("text/html")));
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/echo", std::make_unique<test::TTraitementEchoEssai>());
  TGestionnaireCompresseursHttp compresseurs;
  Detenu<TServeurConnexionHttp> serveur = NouveauDetenu<TServeurConnexionHttp>(
      QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineJournauxEssai), nullptr, false, aiguilleur.get(),
      &compresseurs, &gestionnaire);
  serveur->SetRacine(QString::fromLatin1(cRacineJournauxEssai));
  serveur->SetServiceActif(true);
  ASSERT_NE(serveur->PortEcoute(), 0);
  test::TReponseHttpEssai page, echo;
  // Both answers are filled in by reference during this call and read after it. Content-Length 3
  // is exactly "p=1", found again as "corps=3" in the answer of the echo.
  ASSERT_TRUE(test::ExecuterPendantBoucleHttp([&] {
    page = test::RequeteHttpEssai(serveur->PortEcoute(),
                                  "GET /ks/administration/serveur/page.html?y=1 HTTP/1.1\r\nHost: essai\r\n\r\n");
    echo = test::RequeteHttpEssai(serveur->PortEcoute(),
                                  "POST /ks/administration/serveur/echo HTTP/1.1\r\nHost: essai\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\np=1");
  }));
  serveur->SetServiceActif(false);
  EXPECT_EQ(page.Statut, 200);
  EXPECT_EQ(echo.Statut, 200);
  bool erreur = true;
  // The events leave out the query that the trace keeps: "/page.html?y=1" is "\\page.html" here
  // and "GET /page.html?y=1" there.
  EXPECT_EQ(EntreesLuesJH(LireJH(FichierEvenements), erreur),
            (QStringList{QStringLiteral("H=08:30:05 IP=127.0.0.1 M=GET URI=\\\\page.html"),
                         QStringLiteral("H=08:30:05 IP=127.0.0.1 M=POST URI=\\\\echo")}));
  EXPECT_FALSE(erreur);
  const QString texte = QString::fromUtf8(LireJH(FichierTraces));
  EXPECT_TRUE(texte.contains(QStringLiteral("\r\nGET /page.html?y=1 HTTP/1.1\r\n\r\n"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("\r\n\r\n<p>page</p>\r\n"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("\r\nPOST /echo HTTP/1.1\r\n\r\np=1\r\n"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("\r\n\r\nPOST /echo p=1 corps=3\r\n"))) << texte.toStdString();
  // Two exchanges, so two request lines and two response lines: none is traced twice.
  EXPECT_EQ(texte.count(QString(49, u'<')), 2);
  EXPECT_EQ(texte.count(QString(49, u'>')), 2);

  // Ten minutes past midnight is enough for the file of the 15th to be yesterday's.
  Horloge.FMaintenant = QDateTime(QDate(2024, 3, 16), QTime(0, 10));
  EXPECT_EQ(evenements->GetCheminLogHier(), FichierEvenements);
  Ptr<TListeFournisseurLogStatistiques> statistiques =
      Nouveau<TListeFournisseurLogStatistiques>(nullptr, QStringLiteral("ServeurDonnees"));
  statistiques->AjouterFournisseur(evenements.get());
  // The copy goes under the list's name, then the journal's statistics name, and keeps the day's
  // file name.
  statistiques->TransfererLogHier(Temp.path() + QStringLiteral("/stats"));
  statistiques->EnleverFournisseur(evenements.get());
  // The entries read above prove that the source is not empty, so two missing files cannot pass
  // for equal ones.
  EXPECT_EQ(LireJH(Temp.path() + QStringLiteral("/stats/ServeurDonnees/EvenementsConsole/2024-03-15.log")),
            LireJH(FichierEvenements));
}

}  // namespace
}  // namespace ks
