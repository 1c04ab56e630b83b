/*
 * Runs the transport against Python HTTPS servers on loopback and checks both what a request
 * carried and how an answer came back. The suite makes one test authority and starts two servers
 * from the same script, the second of which demands a client certificate. Since /echo reflects the
 * headers and body it received, the expected strings describe the request as the server parsed it.
 * The other paths exercise the split between returned bytes, SOAP exceptions and transport
 * exceptions.
 */
#include "messaging/soap/TransportSoapWinHTTP.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/http/ClientHttp.h"
#include "core/system/Certificats.h"
#include "core/system/Stream.h"
#include "messaging/testing/PairsTlsEssai.h"

namespace ks {
namespace {

// The service, python3's HTTP server over TLS (asking a client certificate
// when an authority is given). Paths:
//   /echo: 200, the request's Content-Type, SOAPAction (or "-" when absent),
//     X-Essai lines and body;
//   /bizarre: 200, a text that is no XML; /faute11, /faute12: 500, a fault
//   of SOAP 1.1 / 1.2 in text/xml / application/soap+xml; /html: 500, an
//   HTML page; /xml: 500, XML without fault; /sujet: the client
//   certificate's common name.
constexpr char cService[] = R"PY(
import http.server, ssl, sys

F11 = b'<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring>refus</faultstring></s:Fault></s:Body></s:Envelope>'
F12 = b'<?xml version="1.0"?><e:Envelope xmlns:e="http://www.w3.org/2003/05/soap-envelope"><e:Body><e:Fault><e:Code><e:Value>e:Receiver</e:Value></e:Code><e:Reason><e:Text xml:lang="fr">refus</e:Text></e:Reason></e:Fault></e:Body></e:Envelope>'

class Service(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a): pass
    def repondre(self, statut, corps, type_):
        self.send_response(statut)
        self.send_header("Content-Type", type_)
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corps)
        self.close_connection = True
    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/echo":
            action = self.headers.get("SOAPAction")
            texte = "CT=%s\nSA=%s\nX=%s\n" % (self.headers.get("Content-Type"), "-" if action is None else action,
                                             ",".join(self.headers.get_all("X-Essai") or []))
            return self.repondre(200, texte.encode() + corps, "text/plain")
        if self.path == "/bizarre": return self.repondre(200, b"<pas du xml", "text/xml")
        if self.path == "/faute11": return self.repondre(500, F11, "text/xml; charset=utf-8")
        if self.path == "/faute12": return self.repondre(500, F12, "application/soap+xml")
        if self.path == "/html": return self.repondre(500, "<html>Erreur é</html>".encode(), "text/html")
        if self.path == "/xml": return self.repondre(500, b"<a/>", "text/xml")
        if self.path == "/sujet":
            certificat = self.connection.getpeercert() or {}
            noms = [v for rdn in certificat.get("subject", ()) for (k, v) in rdn if k == "commonName"]
            return self.repondre(200, (noms[0] if noms else "aucun").encode(), "text/plain")
        self.repondre(404, b"", "text/plain")

serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
serveur.daemon_threads = True
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(sys.argv[1], sys.argv[2])
if len(sys.argv) > 3:
    contexte.verify_mode = ssl.CERT_REQUIRED
    contexte.load_verify_locations(sys.argv[3])
serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
print(serveur.server_address[1], flush=True)
serveur.serve_forever()
)PY";

// The folder and both servers are static because key generation and process start are done once
// for the suite; the tests share them and only read from them.
class TransportSoapWinHTTP : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dossier = new QTemporaryDir;
    const QString d = Dossier->path() + u'/';
    // Leaves both service pointers null, which SetUp turns into a failed assertion in each test
    // instead of a null dereference.
    if (!test::CreerAutoriteEssai(Dossier->path())) return;
    Service = new test::TPairPythonEssai(cService, {d + "serveur.pem", d + "serveur.key"});
    // The third argument is what makes this server demand a certificate. Under python3 -c,
    // sys.argv[0] is "-c", so three arguments give a length of 4 and pass the script's "> 3" test,
    // while the two given to the first server give 3.
    ServiceClient = new test::TPairPythonEssai(cService, {d + "serveur.pem", d + "serveur.key", d + "ca.pem"});
  }
  static void TearDownTestSuite() {
    delete Service;
    delete ServiceClient;
    delete Dossier;
    Service = ServiceClient = nullptr;
    Dossier = nullptr;
  }
  void SetUp() override {
    // The order matters: Service is tested before its port is read, and ServiceClient is created
    // right after Service, so it is set whenever Service is. A port of 0 means that the peer
    // printed no usable port.
    ASSERT_TRUE(Service && Service->Port() && ServiceClient->Port()) << "the services did not start";
    // The servers present a certificate signed by this authority, so the client has to know it for
    // the handshake to succeed.
    DefinirAutoritesCertification(Dossier->path() + "/ca.pem");
  }
  void TearDown() override { DefinirAutoritesCertification(QString()); }

  static QString Url(const char* AChemin, uint16_t APort = 0) {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(APort ? APort : Service->Port()).arg(AChemin);
  }

  static QTemporaryDir* Dossier;
  static test::TPairPythonEssai* Service;
  static test::TPairPythonEssai* ServiceClient;
};
QTemporaryDir* TransportSoapWinHTTP::Dossier = nullptr;
test::TPairPythonEssai* TransportSoapWinHTTP::Service = nullptr;
test::TPairPythonEssai* TransportSoapWinHTTP::ServiceClient = nullptr;

TEST_F(TransportSoapWinHTTP, EntetesParVersionEtAction) {
  struct Cas {
    bool Soap12;
    const char* Action;
    const char* Recu;
  };
  // An empty action and a quoted empty one differ on the wire: the bare header reads back as SA=
  // and the other as SA="". The SOAP 1.2 row expects "-", the script's mark for an absent header,
  // because the action travels inside Content-Type.
  for (const Cas& c : {
           Cas{false, "urn:Port#Methode", "CT=text/xml; charset=\"utf-8\"\nSA=\"urn:Port#Methode\"\n"},
           Cas{false, "", "CT=text/xml; charset=\"utf-8\"\nSA=\n"},
           Cas{false, "\"\"", "CT=text/xml; charset=\"utf-8\"\nSA=\"\"\n"},
           Cas{true, "urn:Port#Methode", "CT=application/soap+xml; charset=\"utf-8\";action=\"urn:Port#Methode\"\nSA=-\n"},
       }) {
    // Two lines of the same name show that the extra block arrives as separate headers: the script
    // joins their values into "un,deux".
    TTransportSoapWinHTTP transport(Url("/echo"), nullptr, "X-Essai: un\r\nX-Essai: deux", nullptr);
    transport.SetActionSoap(QString::fromUtf8(c.Action));
    if (c.Soap12) transport.SetOptions(TOptionsSoap{TOptionSoap::soSOAP12});
    const QByteArray recu = transport.Executer("<corps/>");
    EXPECT_EQ(recu, QByteArray(c.Recu) + "X=un,deux\n<corps/>") << c.Action << c.Soap12;
  }
  // Through the streams: the message in UTF-8, the answer from the start.
  TTransportSoapWinHTTP transport(Url("/echo"), nullptr, {}, nullptr);
  TMemoryStream reponse;
  transport.Execute(QStringLiteral("<é/>"), reponse);
  // The é takes two bytes in UTF-8, so this four-character message is five bytes long and a body
  // sent in another encoding would not compare equal.
  const QByteArray attendu = QByteArray("CT=text/xml; charset=\"utf-8\"\nSA=\nX=\n") + QStringLiteral("<é/>").toUtf8();
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size())), attendu);
  TMemoryStream requete(std::vector<uint8_t>{'<', 'a', '/', '>'});
  std::unique_ptr<TMemoryStream> nouvelle = transport.Execute(requete);
  // Checks the rewind done by the overload that returns a new stream; the comparison below reads
  // the memory directly and would not notice a position left at the end.
  EXPECT_EQ(nouvelle->Position(), 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(nouvelle->Memory()), qsizetype(nouvelle->Size())),
            "CT=text/xml; charset=\"utf-8\"\nSA=\nX=\n<a/>");
}

TEST_F(TransportSoapWinHTTP, FautesEtAutresReponses) {
  struct Cas {
    const char* Chemin;
    bool Soap12;
    bool Rendue;  // handed back (200, or a fault)
  };
  // The same fault is returned or refused depending on the version: /faute11 comes back under 1.1
  // but raises under 1.2, where its namespace does not match. /html is refused on its content type
  // alone, whereas /xml passes that test and is refused for lacking a Fault.
  for (const Cas& c : {Cas{"/bizarre", false, true}, Cas{"/faute11", false, true}, Cas{"/faute12", true, true},
                       Cas{"/faute11", true, false}, Cas{"/faute12", false, false}, Cas{"/html", false, false},
                       Cas{"/xml", false, false}}) {
    TTransportSoapWinHTTP transport(Url(c.Chemin), nullptr, {}, nullptr);
    if (c.Soap12) transport.SetOptions(TOptionsSoap{TOptionSoap::soSOAP12});
    // A row passes through just one branch, and each branch checks Rendue, so an unexpected return
    // fails as surely as an unexpected exception.
    try {
      const QByteArray reponse = transport.Executer("<e/>");
      EXPECT_TRUE(c.Rendue) << c.Chemin;
      // The body is malformed XML labelled text/xml, yet it must come back byte for byte because
      // its status is 200.
      if (QLatin1String(c.Chemin) == "/bizarre") EXPECT_EQ(reponse, "<pas du xml");
      else EXPECT_TRUE(reponse.contains("Fault")) << c.Chemin;
    } catch (const EExceptionSoapWinhttp& e) {
      EXPECT_FALSE(c.Rendue) << c.Chemin;
      EXPECT_EQ(e.CodeHttp(), 500u);
      // The accented letter checks that the exception's message was decoded as UTF-8.
      if (QLatin1String(c.Chemin) == "/html") EXPECT_EQ(e.Message(), "<html>Erreur é</html>");
    }
  }
  // The constructor itself raises while splitting the URL, before any exchange is attempted.
  EXPECT_THROW(TTransportSoapWinHTTP("ftp:/x", nullptr, {}, nullptr), EExceptionWinhttp);
}

TEST_F(TransportSoapWinHTTP, CertificatClient) {
  // Asked and not given: the TLS handshake fails.
  TTransportSoapWinHTTP sans(Url("/sujet", ServiceClient->Port()), nullptr, {}, nullptr);
  // The handshake ends before any HTTP answer exists, so the transport exception is expected here
  // and not the SOAP one, which carries a status.
  EXPECT_THROW(sans.Executer("<e/>"), EExceptionWinhttp);
  Ptr<IMagasinCertificats> magasin;
  // Opens the store that CreerAutoriteEssai filled with client.cer and client.key in
  // magasins/Perso.
  OuvrirMagasinCertificatsDans(Dossier->path() + "/magasins", "Perso", magasin);
  ASSERT_TRUE(magasin);
  Ptr<ICertificat> certificat;
  // The subject searched for is the common name that the test authority signed for the client.
  magasin->ChercherParSujet("client.ks", certificat);
  ASSERT_TRUE(certificat);
  TTransportSoapWinHTTP avec(Url("/sujet", ServiceClient->Port()), nullptr, {}, certificat.get());
  // The server answers with the common name it read from the peer's certificate, which proves that
  // the certificate was really presented.
  EXPECT_EQ(avec.Executer("<e/>"), "client.ks");
}

}  // namespace
}  // namespace ks
