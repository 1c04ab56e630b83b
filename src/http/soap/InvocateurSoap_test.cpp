#include "http/soap/InvocateurSoap.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/system/Stream.h"
#include "http/soap/EcrivainWsdl.h"
#include "http/soap/RegistreSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace ks {
namespace {

QByteArray AppelerSoapEssai(THTTPSoapPascalInvoker& AInvocateur, const QByteArray& AAction, const QByteArray& ACorps) {
  TMemoryStream requete(std::vector<uint8_t>(ACorps.begin(), ACorps.end()));
  TMemoryStream reponse;
  TypeBindingSoap binding = TypeBindingSoap::btMIME;
  AInvocateur.DispatchSOAP(QStringLiteral("/soap"), AAction, requete, reponse, binding);
  return QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size()));
}

TEST(InvocateurSoap, Brouillon) {
  test::TAppelsSoapEssai appels;
  TRegistreSoap registre(QString::fromLatin1(test::cEspaceTypesSoapEssai));
  test::EnregistrerServicesSoapEssai(registre, &appels);
  THTTPSoapPascalInvoker invocateur(registre);
  const QByteArray env = "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:Etats xmlns:ns=\"urn:KSSvcEssai-PortEssaiSoap\"><ANombre>2</ANombre></ns:Etats></soapenv:Body></soapenv:Envelope>";
  std::printf("%s\n\n", AppelerSoapEssai(invocateur, "urn:KSSvcEssai-PortEssaiSoap#Etats", env).constData());
  invocateur.SetConverterOptions(cOptionsSoap12);
  std::printf("%s\n\n", AppelerSoapEssai(invocateur, "", env).constData());
  const QByteArray lever = "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:Lever xmlns:ns=\"urn:KSSvcEssai-PortEssaiSoap\"><AMessage>a&lt;b</AMessage><AGenre>2</AGenre></ns:Lever></soapenv:Body></soapenv:Envelope>";
  std::printf("%s\n\n", AppelerSoapEssai(invocateur, "", lever).constData());
  std::printf("%s\n\n", EcrireWsdl(registre, QStringLiteral("KSEssai"), QStringLiteral("http://{RequestHost}/")).constData());
}

}  // namespace
}  // namespace ks
