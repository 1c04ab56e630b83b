// Fuzz target of the answers of outside SOAP services: the bytes are an
// answer body in error. Whatever they hold, seeking a fault answers without
// raising, and a body that holds one for a version is XML.
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "messaging/soap/TransportSoapWinHTTP.h"

using namespace ks;

KS_FUZZ(TransportSoapWinHTTP) {
  const QByteArray corps = fuzz::Octets(Donnees, Taille);
  for (const bool soap12 : {false, true}) {
    if (!PorteUneFauteSoap(QStringLiteral("text/xml"), corps, soap12)) continue;
    KS_FUZZ_VERIFIER(TDocumentXml::ChargerOctets(corps) != nullptr);
  }
  KS_FUZZ_VERIFIER(!PorteUneFauteSoap(QStringLiteral("text/html"), corps, false));
}

KS_FUZZ_GRAINES(TransportSoapWinHTTP) {
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
      "<faultcode>s:Server</faultcode><faultstring>refus</faultstring></s:Fault></s:Body></s:Envelope>"));
  Graines.append(QByteArrayLiteral(
      "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault><e:Reason><e:Text>refus"
      "</e:Text></e:Reason></e:Fault></e:Body></e:Envelope>"));
  Graines.append(QByteArrayLiteral("<html><body>Erreur</body></html>"));
}
