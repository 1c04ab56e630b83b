// Fuzz target of the client side's reader: an answer read as the answer to a
// call of the test services (http/testing/ServiceEssaiSoap.h). The first byte
// of the input chooses the operation, the rest is the answer. The frame's
// values are those of a caller; an answer refused is an ESoapErreur or a
// fault (ERemotableException), never anything else.
#include "core/testing/Fuzz.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/MessagesSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TypesSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace {

const ks::TRegistreSoap& RegistreReponsesSoapFuzz() {
  static ks::TRegistreSoap* registre = [] {
    auto* r = new ks::TRegistreSoap(QString::fromLatin1(ks::test::cEspaceTypesSoapEssai));
    ks::test::EnregistrerServicesSoapEssai(*r, nullptr);
    return r;
  }();
  return *registre;
}

QByteArray ReponseSoapFuzz(const char* AOperation, const QByteArray& AContenu) {
  return QByteArray("<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><e:Body><n:") +
         AOperation + "Response xmlns:n=\"urn:KSSvcEssai-PortEssaiSoap\">" + AContenu + "</n:" + AOperation +
         "Response></e:Body></e:Envelope>";
}

}  // namespace

KS_FUZZ(ReponsesSoap) {
  using namespace ks;
  if (Taille < 1) return;
  const TRegistreSoap& registre = RegistreReponsesSoapFuzz();
  const TPortSoap& port = *registre.Ports().front();
  const TOperationSoap& operation = port.Operations[Donnees[0] % port.Operations.size()];
  const QByteArray reponse = fuzz::Octets(Donnees + 1, Taille - 1);
  // The caller's values, as a forwarder's frame points at them.
  TValeursAppelSoap valeurs(operation);
  void* const* trame = valeurs.Trame(nullptr);
  try {
    LireReponseSoap(registre, operation, reponse, trame);
  } catch (const ESoapErreur&) {
  } catch (const ERemotableException&) {
  }
  // A request of the values read is written (or refused for a text XML
  // cannot hold) and reads back as a call.
  try {
    const QByteArray requete = EcrireRequeteSoap(registre, port, operation, trame, cOptionsSoap11);
    const TDocumentSoap document = TDocumentSoap::Lire(requete);
    KS_FUZZ_VERIFIER(document.Element(0).Local == "Envelope");
  } catch (const ESoapErreur&) {
  }
}

KS_FUZZ_GRAINES(ReponsesSoap) {
  Graines.append(QByteArray(1, '\0') +
                 ReponseSoapFuzz("Echo", "<return><Nom>a&lt;b &#233;</Nom><Actif>true</Actif><Entier>-5</Entier>"
                                     "<Numero>4294967295</Numero><Petit>65535</Petit>"
                                     "<Naissance>1999-12-31T23:59:59.124-05:30</Naissance><Heure>10:30:00</Heure>"
                                     "<Photo>AAEC/w==</Photo><Couleur>cseBleu</Couleur>"
                                     "<Adresse href=\"#2\"/></return><x id=\"2\"><Rue>r</Rue></x>"));
  Graines.append(QByteArray(1, '\1') +
                 ReponseSoapFuzz("EchoFiches", "<return SOAP-ENC:arrayType=\"ns:TFicheSoapEssai[2]\"><item href=\"#1\"/>"
                                           "<item><Nom>b</Nom></item></return><y id=\"1\"><Nom>a</Nom></y>"));
  Graines.append(QByteArray(1, '\3') + ReponseSoapFuzz("Compter", "<return>true</return><ATotal>7</ATotal><ADouble>4</ADouble>"));
  Graines.append(QByteArray(1, '\4') +
                 QByteArray("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault>"
                            "<faultcode>e:Server</faultcode><faultstring>refus</faultstring></e:Fault></e:Body>"
                            "</e:Envelope>"));
  Graines.append(QByteArray(1, '\6') +
                 QByteArray("<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault><e:Code>"
                            "<e:Value>e:Receiver</e:Value></e:Code><e:Reason><e:Text xml:lang=\"fr\">non</e:Text>"
                            "</e:Reason></e:Fault></e:Body></e:Envelope>"));
}
