// Fuzz target of the SOAP decoder: a request body read as a call of the test
// services (http/testing/ServiceEssaiSoap.h). The input is split at its first
// zero byte: the SOAP action, then the body. A request read is answered
// (multi-reference and inline), and each answer is a document the reader
// takes again; a refused one is an ESoapErreur, never anything else. Whether
// the call may carry secrets is asked of the registry (Joindre marked), read
// or not.
#include "core/testing/Fuzz.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/MessagesSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace {

const ks::TRegistreSoap& RegistreSoapFuzz() {
  static ks::TRegistreSoap* registre = [] {
    auto* r = new ks::TRegistreSoap(QString::fromLatin1(ks::test::cEspaceTypesSoapEssai));
    ks::test::EnregistrerServicesSoapEssai(*r, nullptr);
    r->MarquerSensible(QStringLiteral("PortEssaiSoap"), "Joindre");
    return r;
  }();
  return *registre;
}

ks::TLimitesSoap LimitesSoapFuzz() {
  ks::TLimitesSoap limites;
  limites.NombreMaxNoeuds = 20000;
  return limites;
}

QByteArray EnveloppeFuzz(const char* AEspace, const char* AOperation, const QByteArray& AContenu) {
  return QByteArray("<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><e:Body><n:") +
         AOperation + " xmlns:n=\"" + AEspace + "\">" + AContenu + "</n:" + AOperation + "></e:Body></e:Envelope>";
}

}  // namespace

KS_FUZZ(MessagesSoap) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const qsizetype zero = octets.indexOf('\0');
  const QString action = zero < 0 ? QString() : QString::fromLatin1(octets.left(zero));
  const QByteArray corps = zero < 0 ? octets : octets.mid(zero + 1);
  const TRegistreSoap& registre = RegistreSoapFuzz();
  TRequeteSoap requete;
  try {
    requete = LireRequeteSoap(registre, action, corps, LimitesSoapFuzz());
  } catch (const ESoapErreur&) {
    (void)registre.AppelSensible(action, nullptr, corps);
    return;
  }
  KS_FUZZ_VERIFIER(requete.Port && requete.Operation && requete.Valeurs);
  KS_FUZZ_VERIFIER(registre.AppelSensible(action, requete.Operation, corps) ||
                   requete.Operation->Nom != QStringLiteral("Joindre") || requete.Port->NomPort != QStringLiteral("PortEssaiSoap"));
  for (const TOptionsSoap options : {cOptionsSoap11, cOptionsSoap12}) {
    QByteArray reponse;
    try {
      reponse = EcrireReponseSoap(registre, requete, options);
    } catch (const ESoapErreur&) {
      continue;  // a text XML cannot hold (a control character read from a reference)
    }
    const TDocumentSoap document = TDocumentSoap::Lire(reponse);
    KS_FUZZ_VERIFIER(document.Element(0).Local == "Envelope");
  }
}

KS_FUZZ_GRAINES(MessagesSoap) {
  using ks::test::cEspacePortEssaiSoap;
  Graines.append(EnveloppeFuzz(cEspacePortEssaiSoap, "Echo",
                               "<AFiche><Nom>a&lt;b &#233;</Nom><Actif>true</Actif><Entier>-5</Entier>"
                               "<Numero>4294967295</Numero><Petit>65535</Petit>"
                               "<Naissance>1999-12-31T23:59:59.124-05:30</Naissance>"
                               "<Modification>2024-03-01T08:30:00Z</Modification><Heure>10:30:00</Heure>"
                               "<Photo>AAEC/w==</Photo><Couleur>cseBleu</Couleur>"
                               "<Adresse href=\"#2\"/></AFiche><x id=\"2\"><Rue>r</Rue><CodePostal>1</CodePostal></x>"));
  Graines.append(EnveloppeFuzz(cEspacePortEssaiSoap, "EchoFiches",
                               "<AFiches SOAP-ENC:arrayType=\"ns:TFicheSoapEssai[2]\"><item href=\"#1\"/>"
                               "<item><Nom>b</Nom></item></AFiches><y id=\"1\"><Nom>a</Nom></y>"));
  Graines.append(EnveloppeFuzz(cEspacePortEssaiSoap, "Joindre",
                               "<ATextes><item>a</item><item xsi:nil=\"true\"/></ATextes><ASeparateur>, </ASeparateur>"));
  Graines.append(EnveloppeFuzz(cEspacePortEssaiSoap, "Compter", "<APas>5</APas><ATotal>99</ATotal>"));
  Graines.append(QByteArray("urn:KSSvcEssai-PortEssaiSoapBis#Etat") + '\0' +
                 EnveloppeFuzz("urn:autre", "Etat", "<ACouleur>cseVert</ACouleur>"));
  Graines.append(EnveloppeFuzz(cEspacePortEssaiSoap, "Etats", "<ANombre href=\"#1\"/><z id=\"1\" href=\"#1\"/>"));
}
