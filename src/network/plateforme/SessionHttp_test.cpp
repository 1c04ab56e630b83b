/*
 * Runs real requests through the process's two HTTP sessions, against python3 servers started as
 * child processes, and checks bodies, statuses, messages and error codes. The suite's setup makes
 * the authority, the certificates and the three servers once; SetUp and TearDown then set and
 * undo, around each test, the authorities and proxy settings that the whole process shares. A test
 * builds a TEchangeSession, runs it and reads the answer from its Requete, while MessageSession
 * turns a raised failure into a message and a code to compare. Several tests loop over both modes,
 * so the blocking path and the main loop's path must give the same results. The last test follows
 * new proxy settings to the sessions and to the subscribers.
 */
#include "network/plateforme/SessionHttp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/ReinitialisationSessionHttp.h"
#include "core/application/TraitementsDifferes.h"
#include "core/http/ClientHttp.h"
#include "core/objects/Exception.h"
#include "core/system/Certificats.h"

namespace ks {
namespace {

// The peers, python3's HTTP server: "tls" serves over TLS (asking a client
// certificate when an authority is given), "proxy" answers every request
// with 407 in HTTP/1.0, as an old Squid does. Each prints its port, then serves
// until it is killed. Paths of "tls":
//   /bonjour: "bonjour"; /sujet: the client certificate's common name;
//   /vide: an empty body; /long: a Content-Type of 600 characters;
//   /gros: 4096 bytes; /lent: "lent" after 300 ms;
//   /rien/N/k: nothing at all (the connection closed) for the first N
//   requests of key k, then "envoi <count>"; /compte/k: the count of k.
// Answers close their connection: no request goes over a reused one.
constexpr char cPairsHttpPython[] = R"PY(
import http.server, ssl, sys, threading, time

class Tls(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    comptes = {}
    verrou = threading.Lock()
    def log_message(self, *a): pass
    def repondre(self, corps, type_="text/plain"):
        self.send_response(200)
        self.send_header("Content-Type", type_)
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corps)
        self.close_connection = True
    def do_GET(self):
        p = self.path.split("/")
        if self.path == "/bonjour": return self.repondre(b"bonjour")
        if self.path == "/vide": return self.repondre(b"")
        if self.path == "/gros": return self.repondre(b"x" * 4096)
        if self.path == "/long": return self.repondre(b"long", "text/plain; x=" + "a" * 600)
        if self.path == "/lent":
            time.sleep(0.3)
            return self.repondre(b"lent")
        if self.path == "/sujet":
            certificat = self.connection.getpeercert() or {}
            noms = [v for rdn in certificat.get("subject", ()) for (k, v) in rdn if k == "commonName"]
            return self.repondre((noms[0] if noms else "aucun").encode())
        if len(p) == 3 and p[1] == "compte":
            with Tls.verrou: n = Tls.comptes.get(p[2], 0)
            return self.repondre(str(n).encode())
        if len(p) == 4 and p[1] == "rien":
            with Tls.verrou:
                n = Tls.comptes[p[3]] = Tls.comptes.get(p[3], 0) + 1
            if n <= int(p[2]):
                self.close_connection = True
                return
            return self.repondre(("envoi %d" % n).encode())
        self.send_error(404)

class Proxy(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def log_message(self, *a): pass
    def do_GET(self):
        corps = self.path.encode()
        self.send_response(407, "Proxy Authentication Required")
        if self.path.endswith("/ntlm"):
            self.send_header("Proxy-Authenticate", "NTLM")
        else:
            self.send_header("Proxy-Authenticate", 'Basic realm="essai"')
        self.send_header("Via", "1.0 proxy.essai:3128 (squid/2.6.STABLE21)")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

mode = sys.argv[1]
serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tls if mode == "tls" else Proxy)
serveur.daemon_threads = True
if mode == "tls":
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(sys.argv[2], sys.argv[3])
    if len(sys.argv) > 4:
        contexte.verify_mode = ssl.CERT_REQUIRED
        contexte.load_verify_locations(sys.argv[4])
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
print(serveur.server_address[1], flush=True)
serveur.serve_forever()
)PY";

// A server that lives as long as this object. The script goes to python3 through -c, so AArguments
// start at sys.argv[1], the mode.
class TPairPythonHttp {
 public:
  // Returns once the server has printed its port, which it does after binding: a request sent from
  // then on finds a listening socket.
  explicit TPairPythonHttp(const QStringList& AArguments) {
    FProcessus.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                     QStringList{QStringLiteral("-c"), QString::fromUtf8(cPairsHttpPython)} + AArguments);
    if (!FProcessus.waitForStarted()) return;
    // The port may arrive in pieces, hence the wait for a whole line. The loop also ends when 20 s
    // pass without output or the process dies; readLine then yields no number and FPort becomes 0.
    while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
    }
    FPort = uint16_t(FProcessus.readLine().trimmed().toUInt());
  }
  // The script serves forever, so it has to be killed; waiting afterwards keeps QProcess from
  // being destroyed while its child still runs.
  ~TPairPythonHttp() {
    FProcessus.kill();
    FProcessus.waitForFinished();
  }
  // 0 means that the server did not start, which SetUp checks before every test.
  uint16_t Port() const { return FPort; }

 private:
  QProcess FProcessus;
  uint16_t FPort = 0;
};

// True only for a command that started, ended by itself within 60 s and returned 0. The exit
// status is tested before the code because the code means nothing after a crash.
bool OpensslSession(const QStringList& AArguments) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("openssl")), AArguments);
  return p.waitForStarted() && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
         p.exitCode() == 0;
}

// A file that cannot be opened is passed over here; the signing command that reads it as its
// -extfile fails in its turn, and the setup stops there.
void EcrireFichierSession(const QString& AChemin, const QByteArray& AContenu) {
  QFile f(AChemin);
  if (f.open(QIODevice::WriteOnly)) f.write(AContenu);
}

// The message raised by AAction, empty when nothing was raised; the code of
// an HTTP failure in ACode.
QString MessageSession(const std::function<void()>& AAction, uint32_t* ACode = nullptr) {
  // Cleared first, so a variable used for several calls never shows the code of an earlier
  // failure.
  if (ACode) *ACode = 0;
  try {
    AAction();
  } catch (const EExceptionWinhttp& E) {
    // Handlers are tried in order, so this one stands before the general one: it alone has a code
    // to hand out. Any other Exception leaves ACode at 0.
    if (ACode) *ACode = E.Code();
    return E.Message();
  } catch (const Exception& E) {
    return E.Message();
  }
  return {};
}

// A test authority made by the openssl command, the server's certificate it
// signed for 127.0.0.1, a client's certificate in a store with its key, and
// the two TLS peers (one asking a client certificate) and the proxy.
class SessionHttp : public ::testing::Test {
 protected:
  // Runs once for the suite, since making keys and starting servers is slow. Each step is chained
  // through pret: after a failure the later openssl commands and copies are skipped.
  static void SetUpTestSuite() {
    Dossier = new QTemporaryDir;
    const QString d = Dossier->path() + u'/';
    // The authority signs itself and is the root for both certificates below. -nodes leaves its
    // key without a passphrase, so no command stops to ask for one.
    bool pret = OpensslSession({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                "/CN=Autorite essai KS", "-keyout", d + "ca.key", "-out", d + "ca.pem"});
    // The tests connect by address, and an address is checked against the certificate's IP
    // entries: without this one the server would be refused even with its authority accepted.
    EcrireFichierSession(d + "serveur.ext", "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
    EcrireFichierSession(d + "client.ext", "extendedKeyUsage=clientAuth\n");
    // Each name goes through a key and a request, then a certificate signed by the authority:
    // "client" gives client.key, client.csr and client.pem. Its common name, client.ks, is what
    // CertificatClient searches for and what /sujet answers.
    for (const char* nom : {"serveur", "client"}) {
      const QString n = d + nom;
      pret = pret &&
             OpensslSession({"req", "-newkey", "rsa:2048", "-nodes", "-subj",
                             QStringLiteral("/CN=%1").arg(QLatin1String(nom) == "serveur" ? "127.0.0.1" : "client.ks"),
                             "-keyout", n + ".key", "-out", n + ".csr"}) &&
             OpensslSession({"x509", "-req", "-in", n + ".csr", "-CA", d + "ca.pem", "-CAkey", d + "ca.key",
                             "-CAcreateserial", "-days", "2", "-extfile", n + ".ext", "-out", n + ".pem"});
    }
    // A store is a folder, here Perso under magasins. The certificate and its key share a base
    // name in it, client.cer beside client.key.
    QDir().mkpath(d + "magasins/Perso");
    pret = pret && QFile::copy(d + "client.pem", d + "magasins/Perso/client.cer") &&
           QFile::copy(d + "client.key", d + "magasins/Perso/client.key");
    // The three peers stay null, and the assertion in SetUp then fails each test before anything
    // uses them.
    if (!pret) return;
    Tls = new TPairPythonHttp({"tls", d + "serveur.pem", d + "serveur.key"});
    // The fourth argument, the authority, is what makes this server demand a client certificate;
    // the one above, without it, asks for none.
    TlsClient = new TPairPythonHttp({"tls", d + "serveur.pem", d + "serveur.key", d + "ca.pem"});
    Proxy = new TPairPythonHttp({"proxy"});
  }
  // Also right after a setup that stopped early, as deleting a null pointer does nothing. The
  // pointers go back to null so that another run of the suite in the same process starts afresh.
  static void TearDownTestSuite() {
    delete Tls;
    delete TlsClient;
    delete Proxy;
    delete Dossier;
    Tls = TlsClient = Proxy = nullptr;
    Dossier = nullptr;
  }
  void SetUp() override {
    // Testing Tls for null is enough for the other two: the three are created together, after the
    // setup's last early return.
    ASSERT_TRUE(Tls && Tls->Port() && TlsClient->Port() && Proxy->Port()) << "the peers did not start";
    // Makes the test authority the accepted one; without it every request over TLS here would fail
    // as in LeCertificatDuServeurEstToujoursVerifie.
    DefinirAutoritesCertification(Dossier->path() + "/ca.pem");
  }
  void TearDown() override {
    // Both settings outlive a test because the process shares them: a proxy left in place would
    // catch the next test's requests.
    DefinirAutoritesCertification(QString());
    TSingletonSessionWinHttp::Reinitialiser(TypeInfoProxyHttp());
  }

  // The client certificate with its key, from its store.
  static Ptr<ICertificat> CertificatClient() {
    // Reads the store again at each call. The caller checks the result, which is how a certificate
    // that was not found shows up.
    Ptr<IMagasinCertificats> magasin;
    OuvrirMagasinCertificatsDans(Dossier->path() + "/magasins", "Perso", magasin);
    Ptr<ICertificat> certificat;
    magasin->ChercherParSujet("client.ks", certificat);
    return certificat;
  }

  // Static because SetUpTestSuite fills them before any test object exists, and each test runs in
  // an object of its own.
  static QTemporaryDir* Dossier;
  static TPairPythonHttp* Tls;
  static TPairPythonHttp* TlsClient;
  static TPairPythonHttp* Proxy;
};
QTemporaryDir* SessionHttp::Dossier = nullptr;
TPairPythonHttp* SessionHttp::Tls = nullptr;
TPairPythonHttp* SessionHttp::TlsClient = nullptr;
TPairPythonHttp* SessionHttp::Proxy = nullptr;

// One request, synchronous or asynchronous (through the main loop, the
// caller waiting on a wait object).
struct TEchangeSession {
  bool Asynchrone;
  // Declared before Client, and Client before Requete, because each is built from a raw pointer to
  // the one above. Destruction goes the other way, so none outlives what it points to.
  Ptr<IAttenteRetourAsynchrone> Attente = CreerAttenteRetourAsynchrone();
  std::unique_ptr<TClientHttp> Client;
  std::unique_ptr<TRequeteHttp> Requete;

  // The wait object is created in both modes but given to the client only in asynchronous mode. A
  // client that gets nullptr takes the synchronous session, as the first test checks.
  TEchangeSession(bool AAsynchrone, uint16_t APort, const QString& AChemin, bool AHttps = true,
                  const QString& AHote = QStringLiteral("127.0.0.1"))
      : Asynchrone(AAsynchrone),
        Client(std::make_unique<TClientHttp>(AAsynchrone ? Attente.get() : nullptr, AHote, APort)),
        Requete(std::make_unique<TRequeteHttp>(Client.get(), "GET", AChemin, AHttps, false, "HTTP/1.1")) {}
  // Returns when the answer is complete and raises on failure. The proxy test passes true to have
  // an HTTP/1.0 proxy that asks for NTLM reported.
  void Executer(bool AVerifierVersion = false) { Requete->Executer({}, {}, AVerifierVersion); }
};

TEST_F(SessionHttp, LesSessionsPartageesSontCellesDuProcessus) {
  // Pointers are compared: the provider must hand out the very same objects, not sessions with
  // equal settings.
  EXPECT_EQ(SessionHttpPartagee(false), TSingletonSessionWinHttp::GetSession(false));
  EXPECT_EQ(SessionHttpPartagee(true), TSingletonSessionWinHttp::GetSession(true));
  EXPECT_TRUE(SessionHttpPartagee(true)->Asynchrone());
  EXPECT_FALSE(SessionHttpPartagee(false)->Asynchrone());
  EXPECT_EQ(TClientHttp(nullptr, "h", 1).Session(), SessionHttpPartagee(false));
  // The temporary wait object lasts to the end of the whole expression, long enough for the client
  // to choose its session from it.
  EXPECT_EQ(TClientHttp(CreerAttenteRetourAsynchrone().get(), "h", 1).Session(), SessionHttpPartagee(true));
}

TEST_F(SessionHttp, RequetesSynchronesEtAsynchronesSurTls) {
  for (bool asynchrone : {false, true}) {
    SCOPED_TRACE(asynchrone ? "asynchronous" : "synchronous");
    TEchangeSession bonjour(asynchrone, Tls->Port(), "/bonjour");
    bonjour.Executer();
    EXPECT_EQ(bonjour.Requete->FReponse, "bonjour");
    EXPECT_EQ(bonjour.Requete->StatutReponse(), "200");
    EXPECT_EQ(bonjour.Requete->TypeMimeReponse(), "text/plain");

    TEchangeSession vide(asynchrone, Tls->Port(), "/vide");
    vide.Executer();
    EXPECT_TRUE(vide.Requete->FReponse.isEmpty());
    EXPECT_EQ(vide.Requete->StatutReponse(), "200");

    TEchangeSession longue(asynchrone, Tls->Port(), "/long");
    longue.Executer();
    // The type sent is 614 characters, the 14 of "text/plain; x=" and 600 more. The body must
    // still arrive, which the next check shows.
    EXPECT_EQ(longue.Requete->TypeMimeReponse(), "") << "a header above 500 characters reads empty";
    EXPECT_EQ(longue.Requete->FReponse, "long");

    TEchangeSession gros(asynchrone, Tls->Port(), "/gros");
    // The server sends 4096 bytes, more than four times this limit.
    gros.Requete->DefinirTailleMaxReponse(1000);
    uint32_t code = 0;
    EXPECT_FALSE(MessageSession([&] { gros.Executer(); }, &code).isEmpty()) << "a body past the limit fails";
    // libcurl has two codes for this: 23, a write callback that refused data, and 63, a file size
    // limit exceeded. Either will do, as the test asks for a failure and not for the way it was
    // detected.
    EXPECT_TRUE(code == 23 || code == 63) << code;
  }
}

TEST_F(SessionHttp, LeCertificatDuServeurEstToujoursVerifie) {
  // Replaces what SetUp has just set.
  DefinirAutoritesCertification(QString());  // the system's store: the test authority is not there
  for (bool asynchrone : {false, true}) {
    TEchangeSession echange(asynchrone, Tls->Port(), "/bonjour");
    uint32_t code = 0;
    MessageSession([&] { echange.Executer(); }, &code);
    // CURLE_PEER_FAILED_VERIFICATION. The handshake fails before the request is sent, so there is
    // no body either.
    EXPECT_EQ(code, 60u) << asynchrone;
    EXPECT_TRUE(echange.Requete->FReponse.isEmpty());
  }
}

TEST_F(SessionHttp, LeCertificatClientEstPresente) {
  const Ptr<ICertificat> certificat = CertificatClient();
  ASSERT_TRUE(certificat);
  for (bool asynchrone : {false, true}) {
    SCOPED_TRACE(asynchrone ? "asynchronous" : "synchronous");
    TEchangeSession avec(asynchrone, TlsClient->Port(), "/sujet");
    avec.Requete->AjouterCertificatClient(certificat.get());
    avec.Requete->DesactiverCookies();
    avec.Executer();
    // The name comes from the certificate as the server saw it, after checking it against ca.pem:
    // this shows that the certificate was sent and that its key was used.
    EXPECT_EQ(avec.Requete->FReponse, "client.ks");

    TEchangeSession sans(asynchrone, TlsClient->Port(), "/sujet");
    // The comparison stops at "(0x", leaving the code open: what matters is that the server, which
    // requires a certificate, ends the exchange.
    EXPECT_TRUE(MessageSession([&] { sans.Executer(); }).startsWith("Échec de la requête http (0x"))
        << "the server asks for a certificate";
  }
  // A certificate without its key, and one whose key cannot be read.
  Ptr<ICertificat> sansCle;
  // A copy made from the serialised certificate, which does not bring the key along.
  CreerCertificat(sansCle);
  QByteArray der;
  certificat->Serialiser(der);
  sansCle->Deserialiser(der);
  TEchangeSession echange(false, TlsClient->Port(), "/sujet");
  echange.Requete->AjouterCertificatClient(sansCle.get());
  uint32_t code = 0;
  // The message gives the code in hexadecimal: 0x2F99 is 12185, the value checked below. It is
  // WinHTTP's number for a client certificate without a private key, not a libcurl code.
  EXPECT_EQ(MessageSession([&] { echange.Executer(); }, &code),
            "Échec de la requête http (0x00002F99) : Le contexte pour le certificat SSL client ne dispose pas d'une "
            "clé privée associée.");
  EXPECT_EQ(code, 12185u);
  // A key that cannot be read (a folder stands in its place: root reads any file).
  Ptr<ICertificat> cleIllisible;
  CreerCertificat(cleIllisible);
  cleIllisible->Deserialiser(der);
  // Unlike sansCle, this copy does name a key file, so the failure must be the other one, 12186: a
  // key that is there but cannot be accessed.
  cleIllisible->GetContexte()->FichierClePrivee = Dossier->path() + "/magasins";
  TEchangeSession inaccessible(false, TlsClient->Port(), "/sujet");
  inaccessible.Requete->AjouterCertificatClient(cleIllisible.get());
  MessageSession([&] { inaccessible.Executer(); }, &code);
  EXPECT_EQ(code, 12186u);
}

TEST_F(SessionHttp, UnEnvoiSansReponseEstRepriseTroisFoisAuPlus) {
  for (bool asynchrone : {false, true}) {
    SCOPED_TRACE(asynchrone ? "asynchronous" : "synchronous");
    // The server counts requests by key and keeps its counts between the two passes, so each mode
    // needs keys of its own: "s" and "xs", then "a" and "xa".
    const QString cle = asynchrone ? "a" : "s";
    // Twice nothing, then an answer: the third send.
    TEchangeSession reprise(asynchrone, Tls->Port(), "/rien/2/" + cle);
    // With N = 2 the server closes the connection on counts 1 and 2 and answers on count 3, hence
    // "envoi 3". The caller sees a single successful call.
    reprise.Executer();
    EXPECT_EQ(reprise.Requete->FReponse, "envoi 3");

    // Nothing, every time: four sends, then the failure with its code.
    TEchangeSession echec(asynchrone, Tls->Port(), "/rien/100/x" + cle);
    uint32_t code = 0;
    EXPECT_TRUE(MessageSession([&] { echec.Executer(); }, &code).startsWith("Échec de la requête http (0x00000034) : "));
    // CURLE_GOT_NOTHING, written 0x34 in the message: the connection closed without a single byte
    // of answer.
    EXPECT_EQ(code, 52u);
    TEchangeSession compte(asynchrone, Tls->Port(), "/compte/x" + cle);
    compte.Executer();
    // One send and three repeats. /compte reads the counter without raising it, so asking does not
    // change the result.
    EXPECT_EQ(compte.Requete->FReponse, "4");
  }
}

TEST_F(SessionHttp, UneRequeteLanceePendantLAttenteDUneAutreAboutit) {
  TEchangeSession lente(true, Tls->Port(), "/lent");
  TEchangeSession rapide(true, Tls->Port(), "/bonjour");
  std::vector<QString> ordre;
  // Queued, so it does not run here but when the main loop handles messages, which happens inside
  // lente's wait. rapide therefore starts while lente is in progress.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        rapide.Executer();
        ordre.push_back("bonjour");
      },
      Qt::QueuedConnection);
  lente.Executer();
  ordre.push_back("lent");
  // rapide's wait is nested in lente's and has to return first, so "bonjour" is noted before
  // "lent". Had the queued call not run during the wait, "lent" would stand alone.
  EXPECT_EQ(ordre, (std::vector<QString>{"bonjour", "lent"}));
  EXPECT_EQ(lente.Requete->FReponse, "lent");
  EXPECT_EQ(rapide.Requete->FReponse, "bonjour");

  // An interrupted wait ends its request with EAbort.
  TEchangeSession interrompue(true, Tls->Port(), "/lent");
  // Asked for before the wait begins, and it must still count. The exception passes through
  // ExecuterTransfert, whose TRetrait takes the transfer out of the multi handle on the way.
  interrompue.Attente->Interrompre();
  EXPECT_EQ(MessageSession([&] { interrompue.Executer(); }), "Le traitement a été interrompu.");
}

TEST_F(SessionHttp, UnProxyHttp10QuiDemandeNtlmEstSignale) {
  TSingletonSessionWinHttp::Reinitialiser({cAccesProxyNomme, QStringLiteral("127.0.0.1:%1").arg(Proxy->Port()), {}});
  for (bool asynchrone : {false, true}) {
    SCOPED_TRACE(asynchrone ? "asynchronous" : "synchronous");
    // Names under .invalid never resolve, so an answer can only come through the proxy. Plain HTTP
    // matters too: the request is then a GET that the proxy answers itself, not a tunnel.
    TEchangeSession ntlm(asynchrone, 80, "/ntlm", false, "planning.essai.invalid");
    // The "2.6" in the expected text comes from the peer's Via header, "squid/2.6.STABLE21".
    const QString message = MessageSession([&] { ntlm.Executer(true); });
    EXPECT_TRUE(message.startsWith("L'authentification Windows a échoué car vous utilisez la version 2.6 de Squid qui "
                                   "ne gère pas HTTP version 1.1\r\nEntêtes HTTP :\r\nHTTP/1.0 407"))
        << message.toStdString();
    EXPECT_TRUE(message.contains("Proxy-Authenticate: NTLM"));
    // The proxy sends back the path it was asked for, which is a whole URL in a proxied request.
    // The body is there although Executer raised.
    EXPECT_TRUE(ntlm.Requete->FReponse.startsWith("http://planning.essai.invalid")) << "the request went to the proxy";

    // The same 407 in HTTP/1.0, but asking for Basic: the status is left for the caller to read.
    TEchangeSession basique(asynchrone, 80, "/basic", false, "planning.essai.invalid");
    EXPECT_EQ(MessageSession([&] { basique.Executer(true); }), "") << "without NTLM nothing is raised";
    EXPECT_EQ(basique.Requete->StatutReponse(), "407");
    EXPECT_EQ(basique.Requete->VersionReponse(), "HTTP/1.0");
  }
  // The hosts of the bypass list are reached directly: the proxy peer itself,
  // asked by path (a proxied request names the whole URL).
  struct TCasContournement {
    // The access type, the bypass list, the host asked for, and whether the request should skip
    // the proxy.
    uint32_t Genre;
    const char* Liste;
    const char* Hote;
    bool Direct;
  };
  // "<local>" covers localhost, a name without a dot, but not 127.0.0.1. Entries are separated by
  // semicolons, and the space after one does not count. In the last two cases the access type
  // itself rules the proxy out, though an address is given.
  for (const TCasContournement& c : {TCasContournement{cAccesProxyNomme, "", "localhost", false},
                                     TCasContournement{cAccesProxyNomme, "<local>", "localhost", true},
                                     TCasContournement{cAccesProxyNomme, "<local>", "127.0.0.1", false},
                                     TCasContournement{cAccesProxyNomme, "127.0.0.1", "127.0.0.1", true},
                                     TCasContournement{cAccesProxyNomme, "autre.essai; 127.0.0.1", "127.0.0.1", true},
                                     TCasContournement{cAccesProxyNomme, "*", "127.0.0.1", true},
                                     TCasContournement{cAccesSansProxy, "", "127.0.0.1", true},
                                     TCasContournement{cAccesProxyParDefaut, "", "127.0.0.1", true}}) {
    SCOPED_TRACE(QStringLiteral("%1 [%2] %3").arg(c.Genre).arg(c.Liste, c.Hote).toStdString());
    TSingletonSessionWinHttp::Reinitialiser(
        {c.Genre, QStringLiteral("127.0.0.1:%1").arg(Proxy->Port()), QLatin1String(c.Liste)});
    TEchangeSession echange(false, Proxy->Port(), "/basic", false, c.Hote);
    echange.Executer(true);
    EXPECT_EQ(echange.Requete->StatutReponse(), "407");
    if (c.Direct)
      EXPECT_EQ(echange.Requete->FReponse, "/basic");
    else
      EXPECT_EQ(echange.Requete->FReponse, QStringLiteral("http://%1:%2/basic").arg(c.Hote).arg(Proxy->Port()));
  }
}

// A subscriber that counts, and may raise.
class TAbonneReinitEssai : public TObjetInterfacable, public virtual IAbonneReinitWinhttp {
  KS_CLASSE(TAbonneReinitEssai, TObjetInterfacable)
  KS_INTERFACES(IAbonneReinitWinhttp)
 public:
  explicit TAbonneReinitEssai(bool ALever) : TObjetInterfacable(true), FLever(ALever) {}
  void SurReinitParamWinhttp() override {
    ++Appels;
    // InfoProxy takes the lock that Reinitialiser holds while it changes the settings. That lock
    // is not recursive, so this call would block if subscribers were told before its release.
    Vu = TSingletonSessionWinHttp::InfoProxy();
    // Raises last, so the call is counted and the settings are noted even by the subscriber that
    // fails.
    if (FLever) throw Exception("abonné en échec");
  }
  int Appels = 0;
  TypeInfoProxyHttp Vu;

 private:
  bool FLever;
};

TEST_F(SessionHttp, LaReinitialisationAppliqueLesReglagesEtPrevientLesAbonnes) {
  const Ptr<TAbonneReinitEssai> leve = Nouveau<TAbonneReinitEssai>(true);
  const Ptr<TAbonneReinitEssai> compte = Nouveau<TAbonneReinitEssai>(false);
  TSingletonSessionWinHttp::AbonnerPourReinit(leve.get());
  TSingletonSessionWinHttp::AbonnerPourReinit(compte.get());
  TSingletonSessionWinHttp::AbonnerPourReinit(compte.get());  // once however often
  struct TEvenementEssai {
    int Appels = 0;
    void Sur() { ++Appels; }
  } evenement;
  // Subscribed to the event itself, without the wrapper that swallows exceptions for the two
  // above: both ways in must be called by one Signaler.
  TReinitialisationSessionHttp::Abonnes().Ajouter(Methode<&TEvenementEssai::Sur>(&evenement));

  const TypeInfoProxyHttp proxy{cAccesProxyNomme, "proxy.essai:3128", "<local>"};
  EXPECT_NO_THROW(TSingletonSessionWinHttp::Reinitialiser(proxy));
  EXPECT_EQ(leve->Appels, 1);
  EXPECT_EQ(compte->Appels, 1) << "a subscriber that raises does not stop the others";
  EXPECT_EQ(compte->Vu, proxy) << "subscribers see the new settings";
  EXPECT_EQ(evenement.Appels, 1);
  // Holds whether a session was already open, and was given the settings by Reinitialiser, or is
  // made by this very call, which applies the stored ones.
  for (bool asynchrone : {false, true}) EXPECT_EQ(TSingletonSessionWinHttp::GetSession(asynchrone)->InfoProxy(), proxy);

  // The subscriptions do not keep these local objects alive, and TearDown calls Reinitialiser once
  // they are gone: all three must be removed before the test ends.
  TSingletonSessionWinHttp::DesabonnerPourReinit(leve.get());
  TSingletonSessionWinHttp::DesabonnerPourReinit(compte.get());
  TReinitialisationSessionHttp::Abonnes().Enlever(Methode<&TEvenementEssai::Sur>(&evenement));
  TSingletonSessionWinHttp::Reinitialiser(TypeInfoProxyHttp());
  // Still 1 although compte was subscribed twice and removed once: a single removal is enough.
  EXPECT_EQ(compte->Appels, 1);
  EXPECT_EQ(evenement.Appels, 1);
  EXPECT_EQ(TSingletonSessionWinHttp::GetSession(false)->InfoProxy(), TypeInfoProxyHttp());
}

}  // namespace
}  // namespace ks
