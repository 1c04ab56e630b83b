/*
 * Drives the SOAP request handler over real HTTP: each test posts raw requests to a local server
 * and checks both the answer and what reached the invoker. The fixture chains server, router,
 * handler, a recording invoker and the registry of test services. The invoker notes path, action
 * and options before it passes the call on, while Appels records the service method that ran. A
 * test can therefore tell a wrong choice by the handler from a wrong dispatch by the invoker.
 */
#include "http/soap/TraitementRequeteSoap.h"

#include <gtest/gtest.h>

#include "core/system/Stream.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/testing/ClientHttpEssai.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace ks {
namespace {

using test::RequeteHttpEssai;
using test::TReponseHttpEssai;

// The server's root, shared by the listening URL, the posted paths and the console sessions, which
// must agree for a request to arrive.
constexpr char cRacineSoapEssai[] = "/ks/administration/serveur";

// The invoker, which notes what the handler gave it; with a message, it
// raises that Exception instead of answering.
class TInvocateurNoteEssai : public THTTPSoapPascalInvoker {
 public:
  using THTTPSoapPascalInvoker::THTTPSoapPascalInvoker;
  // The values are noted before the throw, so they can be checked for a failing call too. Options
  // is read at this moment, which proves that the handler set the converter options before
  // dispatching and not after.
  void DispatchSOAP(const QString& APath, const QByteArray& ASoapAction, TStream& ARequete, TStream& AReponse,
                    TypeBindingSoap& ABindingType) override {
    Chemin = APath;
    Action = ASoapAction;
    Options = ConverterOptions();
    if (!Leve.isEmpty()) throw Exception(Leve);
    THTTPSoapPascalInvoker::DispatchSOAP(APath, ASoapAction, ARequete, AReponse, ABindingType);
  }
  QString Chemin;
  QByteArray Action;
  TOptionsSoap Options;
  // Stays in force until changed: once set, every later call of the same test raises.
  QString Leve;
};

class TraitementRequeteSoap : public ::testing::Test {
 protected:
  // The services are registered before the server starts, so the first request already finds them.
  // The router receives the handler, and the server only a plain pointer to the router. The URL
  // asks for port 0, which lets the system choose a free port; PortEcoute then gives the real one,
  // and 0 there means that the server is not listening.
  void SetUp() override {
    test::EnregistrerServicesSoapEssai(Registre, &Appels);
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    Aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post, std::make_unique<ks::TTraitementRequeteSoap>(&Invocateur));
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineSoapEssai), nullptr,
                                                   false, Aiguilleur.get(), nullptr, nullptr);
    Serveur->SetRacine(QString::fromLatin1(cRacineSoapEssai));
    Serveur->SetServiceActif(true);
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  // The server goes first because it holds a plain pointer to the router.
  void TearDown() override {
    Serveur.reset();
    Aiguilleur.reset();
  }

  // Each line of AEntetes must end with its own CRLF, since the blank line that closes the headers
  // is added right after it. Content-Length is counted from the body's bytes, so callers never
  // give it.
  TReponseHttpEssai Poster(const QByteArray& AEntetes, const QByteArray& ACorps, const QByteArray& AChemin = "/EssaiSoap") {
    return RequeteHttpEssai(Serveur->PortEcoute(), "POST " + QByteArray(cRacineSoapEssai) + AChemin +
                                                       " HTTP/1.1\r\nHost: essai\r\nContent-Length: " +
                                                       QByteArray::number(ACorps.size()) + "\r\n" + AEntetes + "\r\n" + ACorps);
  }
  // A SOAP 1.1 call asking for one state. AEspace is the namespace of the body's element, by which
  // the port is found when the action names none.
  static QByteArray Etats(const char* AEspace = test::cEspacePortEssaiSoap) {
    return QByteArray("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:Etats xmlns:n=\"") +
           AEspace + "\"><ANombre>1</ANombre></n:Etats></e:Body></e:Envelope>";
  }

  // The declaration order matters: the registry is given the address of Appels and the invoker is
  // built on the registry, so each must exist before the next and be destroyed after it.
  test::TAppelsSoapEssai Appels;
  TRegistreSoap Registre{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  TInvocateurNoteEssai Invocateur{Registre};
  Detenu<TAiguilleurHttp> Aiguilleur;
  Detenu<TServeurConnexionHttp> Serveur;
};

TEST_F(TraitementRequeteSoap, SoapActionDonneLesOptionsDeSoap11EtTextXml) {
  const TReponseHttpEssai reponse =
      Poster("Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"urn:KSSvcEssai-PortEssaiSoap#Etats\"\r\n", Etats());
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Entete("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(Invocateur.Chemin, QStringLiteral("/soap"));
  // The quotes belong to the header's value and are still there: the handler strips leading blanks
  // only.
  EXPECT_EQ(Invocateur.Action, "\"urn:KSSvcEssai-PortEssaiSoap#Etats\"");
  EXPECT_EQ(Invocateur.Options, cOptionsSoap11);
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Etats"));
  EXPECT_TRUE(reponse.Corps.contains("<item href=\"#1\"/>")) << reponse.Corps.toStdString();  // multi-reference
  EXPECT_TRUE(reponse.Corps.contains("<NomServeur xsi:type=\"xsd:string\">Serveur &lt;0&gt; &amp; cie</NomServeur>"));
  EXPECT_FALSE(reponse.AEntete("Content-Encoding"));
}

TEST_F(TraitementRequeteSoap, UneActionDansContentTypeDonneSoap12EtApplicationSoapXml) {
  // The action names the second port although the body's namespace is the first's.
  const TReponseHttpEssai reponse = Poster(
      "Content-Type: application/soap+xml; charset=utf-8; action=\"  urn:KSSvcEssai-PortEssaiSoapBis#Version\"\r\n",
      "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><n:Version "
      "xmlns:n=\"urn:KSSvcEssai-PortEssaiSoap\"/></e:Body></e:Envelope>");
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Entete("Content-Type"), "application/soap+xml; charset=utf-8");
  EXPECT_EQ(Invocateur.Action, "urn:KSSvcEssai-PortEssaiSoapBis#Version");  // leading blanks removed
  EXPECT_EQ(Invocateur.Options, cOptionsSoap12);
  // The action won over the body's namespace, which would have led to the first port's Version.
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Bis.Version"));
  EXPECT_TRUE(reponse.Corps.contains("<return xsi:type=\"xsd:string\">Essai 2.0</return>")) << reponse.Corps.toStdString();

  // Inline records under SOAP 1.2.
  const TReponseHttpEssai enLigne = Poster("Content-Type: application/soap+xml; action=\"x\"\r\n", Etats());
  EXPECT_TRUE(enLigne.Corps.contains("<return><item xsi:type=\"NS2:TEtatSoapEssai\"><NS2:NomServeur"))
      << enLigne.Corps.toStdString();
  // An action without its closing quote is empty.
  Poster("Content-Type: application/soap+xml; action=\"urn:KSSvcEssai-PortEssaiSoapBis\r\n", Etats());
  EXPECT_EQ(Invocateur.Action, "");
  // Had the unfinished value been used, it would have named the Bis port; the call went by the
  // body's namespace instead.
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Etats"));
}

TEST_F(TraitementRequeteSoap, SansActionLaRequeteVaSousSoap12AvecUneActionVide) {
  // The SOAPAction header is present but holds only blanks, which counts as absent. Content-Type
  // says text/xml without an action, and that does not bring SOAP 1.1 back.
  const TReponseHttpEssai reponse = Poster("Content-Type: text/xml\r\nSOAPAction:   \r\n", Etats(test::cEspacePortEssaiSoap));
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(Invocateur.Action, "");
  EXPECT_EQ(Invocateur.Options, cOptionsSoap12);
  EXPECT_EQ(reponse.Entete("Content-Type"), "application/soap+xml; charset=utf-8");
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Etats"));  // by the body's namespace
}

TEST_F(TraitementRequeteSoap, AvecLesSessionsDeLaConsoleUnAppelSansSession401) {
  TSessionsConsoleHttp sessions(QString::fromLatin1(cRacineSoapEssai));
  // Replaces the handler installed by SetUp, which had no sessions and let every call through.
  Aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post,
                                     std::make_unique<ks::TTraitementRequeteSoap>(&Invocateur, &sessions));
  const QByteArray action = "SOAPAction: \"urn:KSSvcEssai-PortEssaiSoap#Etats\"\r\n";
  // Two refusals: no cookie at all, then a cookie whose session was never opened.
  for (const QByteArray& cookie : {QByteArray(), QByteArray("Cookie: KSSessionConsole=00\r\n")}) {
    const TReponseHttpEssai refus = Poster(action + cookie, Etats());
    EXPECT_EQ(refus.Statut, 401) << cookie.data();
  }
  // Checked before the accepted call, which would fill Derniere and hide a refused call that had
  // run.
  EXPECT_TRUE(Appels.Derniere.isEmpty()) << "no call ran";
  const TReponseHttpEssai reponse =
      Poster(action + "Cookie: KSSessionConsole=" + sessions.Ouvrir().toLatin1() + "\r\n", Etats());
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Etats"));
}

TEST_F(TraitementRequeteSoap, UneFauteRepondAvecLeStatut200) {
  // The service itself raises here. The message travels as a&lt;b, is decoded to a<b for the call
  // and must be escaped again in the fault.
  const TReponseHttpEssai service = Poster(
      "SOAPAction: \"urn:KSSvcEssai-PortEssaiSoap#Lever\"\r\n",
      "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:Lever "
      "xmlns:n=\"urn:KSSvcEssai-PortEssaiSoap\"><AMessage>a&lt;b</AMessage><AGenre>0</AGenre></n:Lever></e:Body></e:Envelope>");
  EXPECT_EQ(service.Statut, 200);
  EXPECT_EQ(service.Entete("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_TRUE(service.Corps.contains("<faultstring>a&lt;b</faultstring>")) << service.Corps.toStdString();

  // An Exception outside the invoker's own answers: the handler's envelope, exactly.
  Invocateur.Leve = QStringLiteral("Flux <perdu> & \"rien\"");
  const TReponseHttpEssai hors = Poster("SOAPAction: x\r\n", Etats());
  EXPECT_EQ(hors.Statut, 200);
  EXPECT_EQ(hors.Entete("Content-Type"), "text/xml; charset=utf-8");
  // Compared whole, line ends included, because this envelope is written without the invoker. In
  // the text <, > and & are escaped while the double quotes stay as they are.
  EXPECT_EQ(hors.Corps,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" >\r\n"
            "  <soapenv:Body>\r\n"
            "    <soapenv:Fault>\r\n"
            "      <faultcode>soapenv:Server</faultcode>\r\n"
            "      <faultstring>Flux &lt;perdu&gt; &amp; \"rien\"</faultstring>\r\n"
            "    </soapenv:Fault>\r\n"
            "  </soapenv:Body>\r\n"
            "</soapenv:Envelope>");
  // Leve is still set, so this call raises too. With no action anywhere it goes under SOAP 1.2,
  // and the content type follows even for a failed call.
  const TReponseHttpEssai hors12 = Poster("Content-Type: application/soap+xml\r\n", Etats());
  EXPECT_EQ(hors12.Statut, 200);
  EXPECT_EQ(hors12.Entete("Content-Type"), "application/soap+xml; charset=utf-8");
}

}  // namespace
}  // namespace ks
