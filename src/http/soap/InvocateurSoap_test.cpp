/*
 * Drives THTTPSoapPascalInvoker with whole SOAP envelopes and compares the response bytes with
 * expected fragments. The fixture registers the trial services with a shared recorder, Appels;
 * Appeler sends one request through DispatchSOAP, and the tests then look at both the response and
 * the recorder. The recorder shows whether a service was reached and under which name, which the
 * text of a fault alone would not tell. The expected fragments include spaces and line ends, so
 * they depend on the exact layout written by MessagesSoap.cpp.
 */
#include "http/soap/InvocateurSoap.h"

#include <gtest/gtest.h>

#include "core/system/Stream.h"
#include "http/soap/MessagesSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace ks {
namespace {

// AContenu goes in as raw XML, so the caller escapes its text. The call element is in the
// namespace of PortEssaiSoap, which decides the port when no action is given.
QByteArray EnveloppeInvocationEssai(const char* AOperation, const QByteArray& AContenu) {
  return QByteArray("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:") + AOperation +
         " xmlns:n=\"urn:KSSvcEssai-PortEssaiSoap\">" + AContenu + "</n:" + AOperation + "></e:Body></e:Envelope>";
}

class InvocateurSoap : public ::testing::Test {
 protected:
  void SetUp() override { test::EnregistrerServicesSoapEssai(Registre, &Appels); }

  QByteArray Appeler(const QByteArray& ACorps, const QByteArray& AAction = {}) {
    TMemoryStream requete(std::vector<uint8_t>(ACorps.begin(), ACorps.end()));
    TMemoryStream reponse;
    // Starts with a value other than the expected one, so that the check below holds only if
    // DispatchSOAP has set it.
    TypeBindingSoap binding = TypeBindingSoap::btMIME;
    Invocateur.DispatchSOAP(QStringLiteral("/soap"), AAction, requete, reponse, binding);
    EXPECT_EQ(binding, TypeBindingSoap::btSOAP);
    return QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size()));
  }

  // Declared first, hence destroyed last: SetUp hands its address over when the services are
  // registered in Registre.
  test::TAppelsSoapEssai Appels;
  TRegistreSoap Registre{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  THTTPSoapPascalInvoker Invocateur{Registre};
};

TEST_F(InvocateurSoap, LOperationEstAppeleeEtSesParametresVarEtOutReviennent) {
  const QByteArray reponse =
      Appeler(EnveloppeInvocationEssai("Compter", "<APas>5</APas><ATotal>99</ATotal>"),
              "urn:KSSvcEssai-PortEssaiSoap#Compter");
  EXPECT_EQ(Appels.Appels, 1);
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Compter"));
  // ATotal goes in as 99 and comes back as 99 + 5 = 104; ADouble is not sent and comes back as 2 x
  // 5 = 10.
  EXPECT_TRUE(reponse.contains("<return xsi:type=\"xsd:boolean\">true</return><ATotal xsi:type=\"xsd:unsignedInt\">104"
                               "</ATotal><ADouble xsi:type=\"xsd:int\">10</ADouble>"))
      << reponse.toStdString();
  // The second port's operation of the same name, by the action.
  const QByteArray bis = Appeler(EnveloppeInvocationEssai("Etat", "<ACouleur>cseBleu</ACouleur>"),
                                 "\"urn:KSSvcEssai-PortEssaiSoapBis#Etat\"");
  // The body is in the namespace of PortEssaiSoap while the quoted action names PortEssaiSoapBis:
  // the action wins over the namespace, and its quotes do not count.
  EXPECT_EQ(Appels.Derniere, QStringLiteral("Bis.Etat"));
  EXPECT_TRUE(bis.contains("<Couleur xsi:type=\"NS2:TypeCouleurSoapEssai\">cseBleu</Couleur>")) << bis.toStdString();
}

TEST_F(InvocateurSoap, LesExceptionsDuServiceDeviennentDesFautes) {
  struct TCas {
    int Genre;
    // Empty when the fault must carry no detail element.
    QByteArray Detail;
  };
  const TCas cas[] = {
      {0, {}},
      {1, "<detail>\r\n        <NS2:REEssaiSimple xmlns:xsd="},
      {2, "<DateFichier xsi:type=\"xsd:dateTime\">2024-01-15T08:30:00+01:00</DateFichier></NS2:REEssaiAvecDate>"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Genre);
    const QByteArray reponse = Appeler(EnveloppeInvocationEssai(
        "Lever", "<AMessage>a&lt;b</AMessage><AGenre>" + QByteArray::number(c.Genre) + "</AGenre>"));
    // The message is decoded on the way in, so the fault has to escape it anew.
    EXPECT_TRUE(reponse.contains("<faultcode>soapenv:Server</faultcode>\r\n      <faultstring>a&lt;b</faultstring>"))
        << reponse.toStdString();
    if (c.Detail.isEmpty())
      EXPECT_FALSE(reponse.contains("<detail>"));
    else
      EXPECT_TRUE(reponse.contains(c.Detail)) << reponse.toStdString();
  }
  EXPECT_EQ(Appels.Appels, 3);
}

TEST_F(InvocateurSoap, UneRequeteRefuseeNAppelleRien) {
  // In turn: a value that is not a number, an operation the port does not have, and bytes that are
  // not XML.
  for (const QByteArray& corps : {EnveloppeInvocationEssai("Etats", "<ANombre>abc</ANombre>"),
                                  EnveloppeInvocationEssai("Inconnue", ""), QByteArray("pas du XML")}) {
    const QByteArray reponse = Appeler(corps);
    EXPECT_TRUE(reponse.contains("<faultcode>soapenv:Server</faultcode>")) << reponse.toStdString();
  }
  // Past the size limit, not read at all.
  const QByteArray grand = EnveloppeInvocationEssai("Etats", "<ANombre>1</ANombre>") + QByteArray(20, ' ');
  // The twenty trailing spaces alone exceed the limit; without them the envelope has exactly the
  // size allowed.
  Invocateur.SetLimites(TLimitesSoap{grand.size() - 20, 64, 1000});
  EXPECT_TRUE(Appeler(grand).contains(
      QStringLiteral("trop grand (%1 octets, au plus %2)").arg(grand.size()).arg(grand.size() - 20).toUtf8()));
  EXPECT_EQ(Appels.Appels, 0);
  // A factory that makes nothing: a fault, not a crash.
  TRegistreSoap registre(QStringLiteral("urn:t"));
  registre.EnregistrerPort<IServiceEssaiSoapBis>(QStringLiteral("urn:vide"), QStringLiteral("PortVide"),
                                                 QStringLiteral("Vide"), [] { return Ptr<IServiceEssaiSoapBis>(); });
  THTTPSoapPascalInvoker invocateur(registre);
  // The action is empty here, so the namespace urn:vide is what leads to PortVide.
  const QByteArray corps = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:Version "
                           "xmlns:n=\"urn:vide\"/></e:Body></e:Envelope>";
  TMemoryStream requete(std::vector<uint8_t>(corps.begin(), corps.end()));
  TMemoryStream reponse;
  TypeBindingSoap binding = TypeBindingSoap::btSOAP;
  invocateur.DispatchSOAP(QStringLiteral("/soap"), {}, requete, reponse, binding);
  EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size()))
                  .contains("<faultstring>Le service SOAP PortVide n'a pas pu être créé</faultstring>"));
}

}  // namespace
}  // namespace ks
