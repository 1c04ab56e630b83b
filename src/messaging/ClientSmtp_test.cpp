/*
 * Runs the SMTP client against peers started as Python child processes on loopback: an aiosmtpd
 * server for whole sessions, and a plain socket script for replies such a server does not give.
 * Each peer prints its port as its first line of output, and the C++ wrapper waits for that line
 * before a client may connect. The tests then compare what the client raised, what its tracer
 * recorded and, with aiosmtpd, the files the server wrote for each message. The certificates come
 * from one folder, generated with openssl on first use and shared by the tests of the process.
 * Settings kept in the registry and the list of internal domains are state outside the client, so
 * tests that change them redirect or reset them.
 */
#include "messaging/ClientSmtp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <thread>

#include "core/application/TraitementsDifferes.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"
#include "core/system/Certificats.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/SystemeTest.h"
#include "core/system/Registre.h"

namespace ks {
namespace {

// The peer: aiosmtpd on loopback. Arguments: mode ("clair", "starttls",
// "smtps"), the folder each message is written to ("N.eml" the bytes as
// received, "N.env" the sender and recipients, "N.txt" Python's email
// parsing of it: subject and body, "N.auth" the mechanism of the session's
// AUTH, "N.cert" the common name of the client's certificate when one came),
// certificate, key, and options:
// "sans-plain", "sans-login", "sans-auth". The login is "user", the
// password "s3cr3t!"; a recipient beginning with "refuse" is answered 550.
constexpr char cServeurSmtp[] = R"PY(
import asyncio, ctypes, email, os, ssl, sys
from aiosmtpd.smtp import SMTP, AuthResult

mode, dossier, certificat, cle = sys.argv[1:5]
options = sys.argv[5:]

class Gestion:
    n = 0
    mecanisme = ""
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 Destinataire refuse"
        envelope.rcpt_tos.append(address)
        return "250 OK"
    async def handle_DATA(self, server, session, envelope):
        Gestion.n += 1
        base = os.path.join(dossier, str(Gestion.n))
        with open(base + ".eml", "wb") as f: f.write(envelope.original_content)
        with open(base + ".env", "w") as f: f.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos))
        message = email.message_from_bytes(envelope.original_content)
        with open(base + ".txt", "w") as f: f.write(message["Subject"] + "\n" + message.get_payload())
        with open(base + ".auth", "w") as f: f.write(Gestion.mecanisme)
        pair = server.transport.get_extra_info("peercert")
        if pair:
            with open(base + ".cert", "w") as f: f.write(dict(x[0] for x in pair["subject"])["commonName"])
        return "250 Message accepted"

def authentifier(server, session, envelope, mechanism, auth_data):
    Gestion.mecanisme = mechanism
    return AuthResult(success=auth_data.login == b"user" and auth_data.password == b"s3cr3t!", handled=False)

contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(certificat, cle)
for o in options:
    if o.startswith("ca="):
        contexte.verify_mode = ssl.CERT_REQUIRED
        contexte.load_verify_locations(o[3:])
        # The authority named to the client, as a server asking a certificate
        # does; Python's ssl has no call for it: OpenSSL's, on the context's
        # SSL_CTX (the first field after the object's header).
        libssl = ctypes.CDLL("libssl.so.3")
        libssl.SSL_load_client_CA_file.restype = ctypes.c_void_p
        libssl.SSL_load_client_CA_file.argtypes = [ctypes.c_char_p]
        libssl.SSL_CTX_set_client_CA_list.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        ctx = ctypes.c_void_p.from_address(id(contexte) + 2 * ctypes.sizeof(ctypes.c_void_p)).value
        libssl.SSL_CTX_set_client_CA_list(ctx, libssl.SSL_load_client_CA_file(o[3:].encode()))
exclus = [m for m, o in (("PLAIN", "sans-plain"), ("LOGIN", "sans-login")) if o in options]
if "sans-auth" in options: exclus = ["PLAIN", "LOGIN"]
def fabrique():
    return SMTP(Gestion(), hostname="mx.essai", decode_data=False,
                tls_context=contexte if mode == "starttls" else None,
                authenticator=authentifier, auth_require_tls=(mode == "starttls"),
                auth_exclude_mechanism=exclus)
boucle = asyncio.new_event_loop()
serveur = boucle.run_until_complete(boucle.create_server(
    fabrique, "127.0.0.1", 0, ssl=contexte if mode == "smtps" else None))
print(serveur.sockets[0].getsockname()[1], flush=True)
boucle.run_forever()
)PY";

// The fixed path comes first because a python3 found through PATH may be another installation
// without aiosmtpd. When neither exists the path is empty, the process does not start and the
// wrapper's port stays 0.
QString Python() {
  // The system's interpreter, where the Debian package installed the server.
  return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs openssl to its end and reports success by exit code 0. A missing tool, a failed start or a
// run of more than 60 seconds all give false, so callers can chain steps with && and stop at the
// first that fails.
bool Openssl(const QStringList& AArguments) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("openssl")), AArguments);
  return p.waitForStarted() && p.waitForFinished(60000) && p.exitCode() == 0;
}

// A test authority and a certificate of it for "localhost" (not for "127.0.0.1").
struct TAutoriteEssai {
  // Owns the files named below and the two authorities' keys. It is deleted with its contents when
  // the object is destroyed, so paths taken from it are good for as long as the object lives.
  QTemporaryDir Dossier;
  // AutreCa is a valid authority that did not sign the server's certificate: trusting it must make
  // the handshake fail. Its key, autre.key, stays in the folder too, and CertificatClient signs
  // with it.
  QString Ca, Certificat, Cle, AutreCa;
  // Stays false after a failure at any step of the constructor; SetUp reads it to skip the
  // fixture's tests.
  bool Faite = false;
  // Paths are set before the first possible failure, so they are filled in even when Faite is
  // false.
  TAutoriteEssai() {
    const QString d = Dossier.path() + QLatin1Char('/');
    Ca = d + QStringLiteral("ca.pem");
    Certificat = d + QStringLiteral("serveur.pem");
    Cle = d + QStringLiteral("serveur.key");
    AutreCa = d + QStringLiteral("autre.pem");
    QFile ext(d + QStringLiteral("ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) return;
    ext.write("subjectAltName=DNS:localhost\n");
    // Closing writes the buffered text to disk; openssl, a separate process, reads the file just
    // after.
    ext.close();
    // The order matters: the last command signs serveur.csr with ca.pem and ca.key, which the
    // earlier ones create. -nodes leaves the keys without a passphrase, since neither openssl nor
    // the Python server has anyone to ask for one.
    Faite = Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "ca.key", "-out", Ca, "-days",
                     "2", "-subj", "/CN=Autorite essai smtp"}) &&
            Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "autre.key", "-out", AutreCa,
                     "-days", "2", "-subj", "/CN=Autre autorite"}) &&
            Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", Cle, "-out", d + "serveur.csr", "-subj",
                     "/CN=localhost"}) &&
            Openssl({"x509", "-req", "-in", d + "serveur.csr", "-CA", Ca, "-CAkey", d + "ca.key", "-CAcreateserial",
                     "-out", Certificat, "-days", "2", "-extfile", d + "ext.cnf"});
  }
};

// Built at the first call and kept until the process ends, because generating three RSA keys for
// each test would be slow. A failed generation is kept as well and is not tried again.
TAutoriteEssai& Autorite() {
  static TAutoriteEssai autorite;
  return autorite;
}

// An aiosmtpd process that lives as long as the object. Messages are numbered from 1 across all
// the sessions of one server, so a fresh object is what restarts the numbering.
class TServeurSmtp {
 public:
  // With python -c, sys.argv[0] is "-c", so the arguments after the script land in argv[1] to
  // argv[4] as mode, folder, certificate and key, and AOptions starts at argv[5]. Their order here
  // must follow the script's.
  TServeurSmtp(const QString& AMode, const QStringList& AOptions = {}) {
    // A Python traceback goes straight to the test's own error output, which leaves standard
    // output to the port line read below.
    FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcessus.start(Python(), QStringList{QStringLiteral("-c"), QString::fromUtf8(cServeurSmtp), AMode,
                                           FDossier.path(), Autorite().Certificat, Autorite().Cle} +
                                   AOptions);
    // Port() stays 0 after a failed start.
    if (!FProcessus.waitForStarted()) return;
    // Loops until a whole line is there, since the first bytes may come without their line end.
    // The wait gives up when the process ends or stays silent for 20 seconds; the line is then
    // empty and the port converts to 0. The script prints the port once its socket listens, so a
    // client can connect at once.
    while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
    }
    FPort = uint16_t(FProcessus.readLine().trimmed().toUInt());
  }
  // The script runs its loop forever, so it has to be killed. Waiting afterwards lets the process
  // be gone before QProcess and then the folder it writes to are destroyed.
  ~TServeurSmtp() {
    FProcessus.kill();
    FProcessus.waitForFinished();
  }
  uint16_t Port() const { return FPort; }
  // Lire(1, "env") reads "1.env" in the server's folder. An absent file gives an empty array, the
  // same as an empty file, so a missing message shows up as a failed comparison.
  QByteArray Lire(int ANumero, const char* AExtension) const {
    QFile f(FDossier.path() + QStringLiteral("/%1.").arg(ANumero) + QLatin1String(AExtension));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Counts the messages whose data reached the server, one .eml for each; a mail given up at the
  // recipient stage adds nothing.
  int NombreMessages() const {
    return int(QDir(FDossier.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
  }

 private:
  // Declared before the process so that it is destroyed after it: the server writes into this
  // folder while it runs.
  QTemporaryDir FDossier;
  QProcess FProcessus;
  uint16_t FPort = 0;
};

// Gives each test a tracer, a registry folder and the settings for a server on a given port; the
// servers and clients belong to the tests themselves.
class ClientSmtpTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running. The first test to come here also pays for
  // generating the certificates.
  void SetUp() override {
    if (!Autorite().Faite) GTEST_SKIP() << "openssl missing";
  }
  // Settings complete enough for the client's constructor to accept them; a test then changes the
  // one or two fields it is about. The port differs for each server, as the system picks it.
  TypeParametresSmtp Parametres(uint16_t APort, bool AAuthentification) const {
    TypeParametresSmtp p;
    p.Confirmes = true;
    // Must be the name in the server's certificate, or each TLS test would fail on the name check.
    p.NomServeur = QStringLiteral("localhost");
    p.PortTcpServeur = APort;
    p.NomExpediteur = QStringLiteral("Secrétariat");
    p.AdresseExpediteur = QStringLiteral("secretariat@lycee.essai");
    p.AvecAuthentification = AAuthentification;
    if (AAuthentification) {
      p.Identifiant.SetValeurEnClair(QStringLiteral("user"));
      p.MotDePasse.SetValeurEnClair(QStringLiteral("s3cr3t!"));
    }
    // Finite, so that a peer that stops answering ends in an error and does not hang the run.
    // Tests about waiting set their own value.
    p.TimeOut = 10000;
    return p;
  }
  QString Trace() const { return FTraceur.Lignes; }

  // A tracer that keeps its lines, one per line.
  struct TTraceurEssai : TCustomTraceur {
    QString Lignes;
    TTraceurEssai() {
      // The handler reaches Lignes through this, so the tracer must stay where it was built and
      // not be copied or moved.
      SetOnTraceChangeEvent([this](TCustomTraceur*, const QString& ALigne) { Lignes += ALigne + QLatin1Char('\n'); });
    }
    // The tracer serves the whole test. Before a new dialogue within the same test it must be
    // emptied, or counts and "does not contain" checks would also see the earlier lines.
    void Effacer() { Lignes.clear(); }
  };

  test::TChiffreurValeursEssai FChiffreur;
  TTraceurEssai FTraceur;
  // The registry in a folder of the test: no value stored beside the mail settings.
  QTemporaryDir FDossierRegistre;
  // Uses the path of the folder declared just above: that order makes the folder exist first and
  // be removed last.
  test::TRegistreTest FRegistre{FDossierRegistre.path()};
};

// The message raised by AAction; empty when none.
QString Message(const std::function<void()>& AAction) {
  // Other exception types pass through and fail the test. The class of the exception is lost here,
  // and one with an empty text would look like success, so Interruption catches for itself.
  try {
    AAction();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// Holds the line endings and dots that SMTP treats specially: a line starting with a dot, a line
// made of a single dot, which would end the data if sent as it is, and a lone LF between "fin" and
// "seule". On the wire a leading dot is doubled and the server removes one.
const QByteArray cMail =
    "From: secretariat@lycee.essai\r\nSubject: Emploi du temps\r\n\r\nBonjour,\r\n.ligne avec un point\r\n"
    "\r\n.\r\nfin\nseule\r\n";

// Two mails in one session, through each way of securing it and each
// mechanism; the bytes arrive as sent (dot lines intact, lone LF made CR LF).
TEST_F(ClientSmtpTest, DelivreParChaqueVoie) {
  // One way of connecting. TlsImplicite and IgnorerStartTls go into the client's settings, while
  // Mode and Options shape the server; AuthAttendue is null when the session does not log in.
  struct TCas {
    const char* Mode;
    QStringList Options;
    bool TlsImplicite, IgnorerStartTls, Authentification;
    const char* AuthAttendue;
  };
  // Rows that leave out a mechanism prove the client follows what the server offers: without PLAIN
  // it must use LOGIN. The "clair" rows set IgnorerStartTls because that server offers no
  // STARTTLS, and the client would otherwise refuse the session, as Refus checks.
  const TCas cas[] = {
      {"starttls", {}, false, false, true, "PLAIN"},
      {"starttls", {"sans-plain"}, false, false, true, "LOGIN"},
      {"starttls", {"sans-login"}, false, false, true, "PLAIN"},
      {"smtps", {}, true, false, true, "PLAIN"},
      {"clair", {"sans-plain"}, false, true, true, "LOGIN"},
      {"clair", {"sans-login"}, false, true, true, "PLAIN"},
      {"clair", {}, false, true, false, nullptr},
  };
  for (const TCas& c : cas) {
    // Names the failing row by mode and options, such as "starttlssans-plain".
    SCOPED_TRACE(c.Mode + c.Options.join(QLatin1Char(',')).toStdString());
    // A server for each row, so message numbers start again at 1 and the count below covers this
    // row alone.
    TServeurSmtp serveur(QString::fromLatin1(c.Mode), c.Options);
    ASSERT_NE(serveur.Port(), 0);
    FTraceur.Effacer();
    TypeParametresSmtp p = Parametres(serveur.Port(), c.Authentification);
    p.TLSImplicite = c.TlsImplicite;
    p.IgnorerStartTls = c.IgnorerStartTls;
    {
      TClientSmtp client(p, &FTraceur, nullptr);
      // The system does not know the test authority; without this the handshake would be refused.
      client.DefinirCertificatServeur(Autorite().Ca);
      // Opens the session explicitly. Envoyer would also do it, as SurLaBouclePrincipale shows.
      client.DebutSessionSmtp();
      // Two recipients in one call make one message: a single .eml, whose .env lists both
      // addresses.
      client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai"), QStringLiteral("eleve@lycee.essai")});
      client.Envoyer(cMail, {QStringLiteral("parent@lycee.essai")});
      // True for the "starttls" and "smtps" rows, false for the "clair" ones. The same condition
      // decides below whether the trace must mention TLS.
      if (c.TlsImplicite || !c.IgnorerStartTls) {
        // Read while the session is still open. The start of the text is compared, since the rest
        // depends on what the two sides negotiated.
        EXPECT_TRUE(client.GetInfoTLS().startsWith(QLatin1String("Protocole inconnu : $00002000 / ")))
            << client.GetInfoTLS().toStdString();
      } else {
        EXPECT_EQ(client.GetInfoTLS(), QString());
      }
      client.FinSessionSmtp();
    }
    // Fatal, because the checks below read the files of messages 1 and 2.
    ASSERT_EQ(serveur.NombreMessages(), 2);
    // Differs from cMail in one place: the lone LF after "fin" has become CR LF. The dot lines
    // come out as they went in.
    const QByteArray attendu =
        "From: secretariat@lycee.essai\r\nSubject: Emploi du temps\r\n\r\nBonjour,\r\n.ligne avec un point\r\n"
        "\r\n.\r\nfin\r\nseule\r\n";
    EXPECT_EQ(serveur.Lire(1, "eml"), attendu);
    // The sender, then one recipient a line, with no line end after the last, so the whole file
    // can be compared.
    EXPECT_EQ(serveur.Lire(1, "env"), "secretariat@lycee.essai\nprof@lycee.essai\neleve@lycee.essai");
    EXPECT_EQ(serveur.Lire(2, "env"), "secretariat@lycee.essai\nparent@lycee.essai");
    // Python's own parser found the subject and the body, which shows that the blank line between
    // headers and text survived.
    EXPECT_TRUE(serveur.Lire(1, "txt").startsWith("Emploi du temps\nBonjour,"));
    const QString trace = Trace();
    // One session: one greeting for both mails.
    EXPECT_EQ(trace.count(QStringLiteral("<< 220 mx.essai")), 1) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral(">> EHLO "))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral(">> QUIT"))) << trace.toStdString();
    // Both sides are booleans, so a TLS line in a clear session fails just as its absence from a
    // TLS one does.
    EXPECT_EQ(trace.contains(QStringLiteral("(Négociation TLS)")), c.TlsImplicite || !c.IgnorerStartTls);
    EXPECT_EQ(trace.contains(QStringLiteral("Info TLS : ")), c.TlsImplicite || !c.IgnorerStartTls);
    if (c.AuthAttendue) {
      // The mechanism the server offered (PLAIN when both), for both mails of the session.
      EXPECT_EQ(serveur.Lire(1, "auth"), c.AuthAttendue);
      // The server remembers the mechanism of the last login, so the second message shows the same
      // one although the client logged in once.
      EXPECT_EQ(serveur.Lire(2, "auth"), c.AuthAttendue);
      // The tracer replaces what the client sends to log in with asterisks; 235 is the server's
      // reply to a successful login.
      EXPECT_TRUE(trace.contains(QStringLiteral(">> *****"))) << trace.toStdString();
      EXPECT_TRUE(trace.contains(QStringLiteral("<< 235"))) << trace.toStdString();
    }
    // No secret in the trace: neither the password, nor its Base64, nor PLAIN's blob.
    for (const QByteArray& secret : {QByteArray("s3cr3t!"), QByteArray("s3cr3t!").toBase64(),
                                     QByteArray("\0user\0s3cr3t!", 14).toBase64(), QByteArray("user").toBase64()})
      EXPECT_FALSE(trace.contains(QString::fromLatin1(secret))) << secret.constData();
  }
}

// Each refusal gives its text and delivers nothing.
TEST_F(ClientSmtpTest, Refus) {
  {
    SCOPED_TRACE("mot de passe faux");
    // STARTTLS is on and the authority is trusted, so the wrong password is left as the sole cause
    // of failure.
    TServeurSmtp serveur(QStringLiteral("starttls"));
    TypeParametresSmtp p = Parametres(serveur.Port(), true);
    p.MotDePasse.SetValeurEnClair(QStringLiteral("faux"));
    TClientSmtp client(p, &FTraceur, nullptr);
    client.DefinirCertificatServeur(Autorite().Ca);
    // The login belongs to opening the session, so the refusal comes out here, before a mail is
    // handed over. The text after 535 is the server's and is not compared.
    EXPECT_TRUE(Message([&] { client.DebutSessionSmtp(); })
                    .startsWith(QStringLiteral("Echec de l'échange SMTP. Message du serveur : 535")));
    EXPECT_EQ(serveur.NombreMessages(), 0);
  }
  {
    SCOPED_TRACE("certificat non reconnu");
    TServeurSmtp serveur(QStringLiteral("smtps"));
    TypeParametresSmtp p = Parametres(serveur.Port(), true);
    p.TLSImplicite = true;
    TClientSmtp client(p, &FTraceur, nullptr);
    // A real authority, but not the one that signed the server's certificate, so the chain cannot
    // be verified.
    client.DefinirCertificatServeur(Autorite().AutreCa);
    EXPECT_TRUE(Message([&] { client.DebutSessionSmtp(); })
                    .startsWith(QStringLiteral("Impossible de sécuriser l'échange avec TLS (0x")));
  }
  {
    SCOPED_TRACE("certificat d'un autre nom");
    TServeurSmtp serveur(QStringLiteral("smtps"));
    TypeParametresSmtp p = Parametres(serveur.Port(), true);
    p.TLSImplicite = true;
    // Same socket and a trusted authority, but the certificate names localhost: the name check
    // alone must refuse it.
    p.NomServeur = QStringLiteral("127.0.0.1");
    TClientSmtp client(p, &FTraceur, nullptr);
    client.DefinirCertificatServeur(Autorite().Ca);
    EXPECT_TRUE(Message([&] { client.DebutSessionSmtp(); })
                    .startsWith(QStringLiteral("Impossible de sécuriser l'échange avec TLS (0x")));
  }
  {
    SCOPED_TRACE("STARTTLS absent");
    TServeurSmtp serveur(QStringLiteral("clair"));
    // IgnorerStartTls is left as it is by default, so a server without STARTTLS must end the
    // session and not carry on in clear.
    TClientSmtp client(Parametres(serveur.Port(), true), &FTraceur, nullptr);
    // Needed because the first block of this test left a masked login in the same trace, which
    // would fail the checks below.
    FTraceur.Effacer();
    EXPECT_TRUE(Message([&] { client.DebutSessionSmtp(); })
                    .startsWith(QStringLiteral("Impossible de sécuriser l'échange avec TLS (0x")));
    EXPECT_FALSE(Trace().contains(QStringLiteral(">> AUTH"))) << Trace().toStdString();
    EXPECT_FALSE(Trace().contains(QStringLiteral(">> *****"))) << Trace().toStdString();
  }
  {
    SCOPED_TRACE("aucune authentification offerte");
    // Removes both PLAIN and LOGIN from what the server offers, while the settings ask for a
    // login.
    TServeurSmtp serveur(QStringLiteral("clair"), {QStringLiteral("sans-auth")});
    TypeParametresSmtp p = Parametres(serveur.Port(), true);
    p.IgnorerStartTls = true;
    TClientSmtp client(p, &FTraceur, nullptr);
    // No DebutSessionSmtp here: Envoyer opens the session, so the failure comes out of the sending
    // call.
    const QString message = Message([&] { client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai")}); });
    EXPECT_TRUE(message.contains(QStringLiteral("Le serveur SMTP ne propose aucune authentification")))
        << message.toStdString() << Trace().toStdString();
    EXPECT_EQ(serveur.NombreMessages(), 0);
  }
  {
    SCOPED_TRACE("un destinataire refusé sur trois, puis une nouvelle session");
    TServeurSmtp serveur(QStringLiteral("starttls"));
    TClientSmtp client(Parametres(serveur.Port(), true), &FTraceur, nullptr);
    client.DefinirCertificatServeur(Autorite().Ca);
    FTraceur.Effacer();
    client.DebutSessionSmtp();
    // One refused address stops the mail for all three: the server gets no data, and the message
    // lists the accepted addresses along with the refused one.
    const QString message = Message([&] {
      client.Envoyer(cMail, {QStringLiteral("a@lycee.essai"), QStringLiteral("refuse@lycee.essai"),
                             QStringLiteral("c@lycee.essai")});
    });
    // The addresses keep the order of the call, one a line after a tab, followed by the cause with
    // the server's own reply.
    EXPECT_EQ(message, QStringLiteral("Le courrier électronique n'a pas pu être délivré à :\r\n\ta@lycee.essai\r\n\t"
                                      "refuse@lycee.essai\r\n\tc@lycee.essai\r\nEchec de l'échange SMTP. Message du "
                                      "serveur : 550 Destinataire refuse"));
    EXPECT_EQ(serveur.NombreMessages(), 0);
    // The same client must still be usable after a refusal.
    client.Envoyer(cMail, {QStringLiteral("b@lycee.essai")});
    client.FinSessionSmtp();
    EXPECT_EQ(serveur.NombreMessages(), 1);
    // One greeting for the refused mail's session and one for the next: the client reconnects and
    // does not reset the first session with RSET.
    EXPECT_EQ(Trace().count(QStringLiteral("<< 220 mx.essai")), 2) << Trace().toStdString();
    EXPECT_FALSE(Trace().contains(QStringLiteral(">> RSET")));
  }
  {
    SCOPED_TRACE("adresses qui porteraient une commande");
    TServeurSmtp serveur(QStringLiteral("clair"));
    TypeParametresSmtp p = Parametres(serveur.Port(), false);
    p.IgnorerStartTls = true;
    TClientSmtp client(p, &FTraceur, nullptr);
    FTraceur.Effacer();
    // The first address would put a second RCPT command on the wire if it were sent as given; the
    // others hold a space, hold an angle bracket or are empty.
    for (const QString& adresse : {QStringLiteral("a@b.c>\r\nRCPT TO:<x@y.z"), QStringLiteral("a b@c.d"),
                                   QStringLiteral("<a@b.c"), QStringLiteral("")})
      EXPECT_TRUE(Message([&] { client.Envoyer(cMail, {adresse}); }).contains(QStringLiteral("Adresse électronique incorrecte")))
          << adresse.toStdString();
    EXPECT_EQ(Message([&] { client.Envoyer(cMail, {}); }),
              QStringLiteral("Impossible d'envoyer un courrier électronique sans destinataire."));
    // The addresses and the empty list are refused before the client sends a single command.
    EXPECT_FALSE(Trace().contains(QStringLiteral(">> "))) << Trace().toStdString();
  }
}

// A scripted peer for what aiosmtpd does not do, one connection at a time.
// Scenarios: "proxy" (a second greeting after the first), "helo" (EHLO
// refused), "muet" (greets, then answers nothing), "coupe" (closes in the
// middle of the data), "421" (at MAIL FROM), "550" (a refusal of several
// lines for a recipient). Every other command is answered 250.
constexpr char cServeurScripte[] = R"PY(
import socket, sys, time
scenario = sys.argv[1]
ecoute = socket.socket()
ecoute.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
ecoute.bind(("127.0.0.1", 0))
ecoute.listen(4)
print(ecoute.getsockname()[1], flush=True)
while True:
    s, _ = ecoute.accept()
    f = s.makefile("rb")
    def dire(t): s.sendall(t.encode())
    try:
        if scenario == "proxy":
            dire("220 relais.essai Proxy pret\r\n")
            time.sleep(0.2)
            dire("220 mx.essai ESMTP\r\n")
        else:
            dire("220 mx.essai ESMTP\r\n")
        while True:
            ligne = f.readline()
            if not ligne: break
            commande = ligne.decode("ascii", "replace").strip().upper()
            if scenario == "muet": continue
            if commande.startswith("EHLO") and scenario == "helo": dire("502 commande inconnue\r\n")
            elif commande.startswith("MAIL") and scenario == "421":
                dire("421 service indisponible\r\n"); break
            elif commande.startswith("RCPT") and scenario == "550":
                dire("550-boite inconnue\r\n550 5.1.1 refuse\r\n")
            elif commande == "DATA":
                dire("354 allez\r\n")
                if scenario == "coupe":
                    f.readline(); break
                while f.readline() not in (b".\r\n", b""): pass
                dire("250 recu\r\n")
            elif commande == "QUIT":
                dire("221 au revoir\r\n"); break
            else: dire("250 ok\r\n")
    except OSError: pass
    f.close()
    s.close()
)PY";

// The same start and port exchange as TServeurSmtp, without a folder: this peer stores nothing, so
// its tests judge by the client's message and trace.
class TServeurScripte {
 public:
  explicit TServeurScripte(const QString& AScenario) {
    FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcessus.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(cServeurScripte), AScenario});
    if (!FProcessus.waitForStarted()) return;
    // Ends on the port line, on the end of the process or after 20 silent seconds; in the last two
    // cases the port is 0.
    while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
    }
    FPort = uint16_t(FProcessus.readLine().trimmed().toUInt());
  }
  // The script goes back to accept after each connection and does not end by itself.
  ~TServeurScripte() {
    FProcessus.kill();
    FProcessus.waitForFinished();
  }
  uint16_t Port() const { return FPort; }

 private:
  QProcess FProcessus;
  uint16_t FPort = 0;
};

// The rules libcurl does not keep itself, and the failures of a peer.
TEST_F(ClientSmtpTest, DialoguesScriptes) {
  // A scenario of the script, the limit given to the client and the outcome expected.
  struct TCas {
    const char* Scenario;
    uint32_t TimeOut;
    const char* Attendu;  // the start of the message; null: the mail goes
  };
  // "muet" gets a short limit because that case lasts as long as the limit; the other scenarios
  // end on something the peer does. For "550", both lines of the reply must appear in the message,
  // joined by CR LF as they were received.
  const TCas cas[] = {
      {"proxy", 10000, "Le serveur SMTP a envoyé un second message d'accueil : 220 mx.essai ESMTP"},
      {"helo", 10000, nullptr},
      {"muet", 2000, "Délai d'attente dépassé, le serveur SMTP n'a pas répondu."},
      {"coupe", 10000, "Le courrier électronique n'a pas pu être délivré à prof@lycee.essai.\r\n"},
      {"421", 10000,
       "Le courrier électronique n'a pas pu être délivré à prof@lycee.essai.\r\nEchec de l'échange SMTP. Message du "
       "serveur : 421 service indisponible"},
      {"550", 10000,
       "Le courrier électronique n'a pas pu être délivré à prof@lycee.essai.\r\nEchec de l'échange SMTP. Message du "
       "serveur : 550-boite inconnue\r\n550 5.1.1 refuse"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Scenario);
    TServeurScripte serveur(QString::fromLatin1(c.Scenario));
    ASSERT_NE(serveur.Port(), 0);
    TypeParametresSmtp p = Parametres(serveur.Port(), false);
    // The script answers EHLO with a bare "250 ok", which offers no STARTTLS.
    p.IgnorerStartTls = true;
    p.TimeOut = c.TimeOut;
    FTraceur.Effacer();
    TClientSmtp client(p, &FTraceur, nullptr);
    const QString message = Message([&] { client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai")}); });
    if (c.Attendu)
      EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.Attendu))) << message.toStdString() << Trace().toStdString();
    else
      EXPECT_EQ(message, QString()) << Trace().toStdString();
    // Called after failures too, and outside Message: closing must not raise when the session has
    // already broken off.
    client.FinSessionSmtp();
    // Wrapped in QByteArray so that the text is compared and not the pointers.
    if (QByteArray(c.Scenario) == "helo") {
      EXPECT_TRUE(Trace().contains(QStringLiteral(">> HELO "))) << Trace().toStdString();
      // HELO is the fallback after the 502 reply to EHLO, so it has to come second in the trace.
      EXPECT_LT(Trace().indexOf(QStringLiteral(">> EHLO ")), Trace().indexOf(QStringLiteral(">> HELO ")));
    }
    // An unnoticed second greeting would be taken for the reply to a command and shift each later
    // reply by one. The client must therefore stop before MAIL.
    if (QByteArray(c.Scenario) == "proxy")
      EXPECT_FALSE(Trace().contains(QStringLiteral(">> MAIL"))) << Trace().toStdString();
  }
}

// Interrupted during a wait, blocking or on the main loop.
TEST_F(ClientSmtpTest, Interruption) {
  // The same scenario with the two kinds of wait: a null pointer blocks the thread, a wait object
  // keeps the main loop running.
  for (const bool surBoucle : {false, true}) {
    SCOPED_TRACE(surBoucle ? "boucle principale" : "bloquant");
    // This peer greets and then keeps silent, so the client is held waiting for the reply to its
    // first command.
    TServeurScripte serveur(QStringLiteral("muet"));
    TypeParametresSmtp p = Parametres(serveur.Port(), false);
    p.IgnorerStartTls = true;
    // Interrompre is what has to end the wait here, not the delay error that the same scenario
    // gives in DialoguesScriptes.
    p.TimeOut = 0;
    // Declared before the client, which receives a raw pointer to it, so that it is destroyed
    // after the client.
    Ptr<IAttenteRetourAsynchrone> attente = CreerAttenteRetourAsynchrone();
    TClientSmtp client(p, &FTraceur, surBoucle ? attente.get() : nullptr);
    // Interrompre comes from another thread because this one is held inside DebutSessionSmtp. The
    // 400 ms let the client connect and start waiting. The thread uses client by reference, so it
    // must be joined before the client goes.
    std::thread interruption([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      client.Interrompre();
    });
    QString message;
    bool abandon = false;
    // EAbort is caught first to tell an interruption from an ordinary failure; a handler for
    // Exception placed before it could take both.
    try {
      client.DebutSessionSmtp();
    } catch (const EAbort& e) {
      abandon = true;
      message = e.Message();
    } catch (const Exception& e) {
      message = e.Message();
    }
    // Reached after either kind of exception. Destroying a thread that was not joined would end
    // the whole test program.
    interruption.join();
    EXPECT_TRUE(abandon) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("L'envoi d'un courrier électronique a été interrompu."));
  }
}

// The same session on the main loop: the caller handles messages meanwhile.
TEST_F(ClientSmtpTest, SurLaBouclePrincipale) {
  TServeurSmtp serveur(QStringLiteral("starttls"));
  Ptr<IAttenteRetourAsynchrone> attente = CreerAttenteRetourAsynchrone();
  TClientSmtp client(Parametres(serveur.Port(), true), &FTraceur, attente.get());
  client.DefinirCertificatServeur(Autorite().Ca);
  // Opens the session by itself; the next call reuses it, which the single greeting in the trace
  // confirms.
  client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai")});
  client.Envoyer(cMail, {QStringLiteral("eleve@lycee.essai")});
  client.FinSessionSmtp();
  EXPECT_EQ(serveur.NombreMessages(), 2);
  EXPECT_EQ(Trace().count(QStringLiteral("<< 220 mx.essai")), 1) << Trace().toStdString();
}

// A client certificate of the test authority for ANom (its usage AUsage),
// written into the store folder AMagasin under its thumbprint; empty when
// openssl failed.
QString CertificatClientDansMagasin(const QString& ANom, const QString& AAutorite, const QString& ACleAutorite,
                                    const char* AUsage, const QString& AMagasin) {
  // Spaces become underscores in the file names, while the certificate keeps them: "poste serveur"
  // gives poste_serveur.pem with the common name "poste serveur".
  const QString d = Autorite().Dossier.path() + QLatin1Char('/') + QString(ANom).replace(QLatin1Char(' '), u'_');
  QFile ext(d + QStringLiteral(".cnf"));
  if (!ext.open(QIODevice::WriteOnly)) return {};
  // The usage goes into the signed certificate and tells whether it may serve to authenticate a
  // client.
  ext.write(QByteArray("extendedKeyUsage=") + AUsage + "\n");
  ext.close();
  // Makes a key and a request, then has the given authority sign it. The key passed must be that
  // of AAutorite, or openssl refuses to sign.
  if (!Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + ".key", "-out", d + ".csr", "-subj",
                "/CN=" + ANom}) ||
      !Openssl({"x509", "-req", "-in", d + ".csr", "-CA", AAutorite, "-CAkey", ACleAutorite, "-CAcreateserial", "-out",
                d + ".pem", "-days", "2", "-extfile", d + ".cnf"}))
    return {};
  // Run directly and not through Openssl, because its output is needed and not just its success.
  QProcess empreinte;
  empreinte.start(QStandardPaths::findExecutable(QStringLiteral("openssl")),
                  {"x509", "-in", d + ".pem", "-noout", "-fingerprint", "-sha1"});
  if (!empreinte.waitForFinished(60000)) return {};
  // Keeps what follows the equals sign, without the line end and the colons:
  // "Fingerprint=AB:CD:EF" would give "ABCDEF".
  const QString nom = QString::fromLatin1(empreinte.readAll()).section(QLatin1Char('='), 1).trimmed().remove(':');
  // A SHA-1 is 20 bytes, so 40 hexadecimal digits; any other length means openssl printed no
  // fingerprint. QFile::copy neither creates the folder nor replaces a file, so the store must
  // already exist and not hold this certificate.
  if (nom.size() != 40 || !QFile::copy(d + ".pem", AMagasin + QLatin1Char('/') + nom + ".cer") ||
      !QFile::copy(d + ".key", AMagasin + QLatin1Char('/') + nom + ".key"))
    return {};
  // The private key is limited to its owner, whatever rights the copied file had.
  QFile::setPermissions(AMagasin + QLatin1Char('/') + nom + ".key", QFile::ReadOwner | QFile::WriteOwner);
  return nom;
}

// A server asking a client certificate of the test authority: the store "MY"
// holding only others (one of another authority, one of the authority not
// for client authentication), then also the right one, which is chosen.
TEST_F(ClientSmtpTest, CertificatClient) {
  const QString d = Autorite().Dossier.path() + QLatin1Char('/');
  QTemporaryDir racine;
  Ptr<IMagasinCertificats> magasin;
  // Comes before the certificates are made, since they are copied into the MY folder under this
  // root.
  OuvrirMagasinCertificatsDans(racine.path(), QStringLiteral("MY"), magasin);
  const QString my = racine.path() + QStringLiteral("/MY");
  // Right usage, wrong authority: it must be ruled out by its issuer.
  ASSERT_FALSE(CertificatClientDansMagasin(QStringLiteral("poste autre autorite"), Autorite().AutreCa,
                                           d + "autre.key", "clientAuth", my)
                   .isEmpty());
  // Right authority, wrong usage: it must be ruled out by its extended key usage.
  ASSERT_FALSE(
      CertificatClientDansMagasin(QStringLiteral("poste serveur"), Autorite().Ca, d + "ca.key", "serverAuth", my)
          .isEmpty());
  // The "ca=" option makes the server demand a certificate and announce which authority it
  // accepts. One server serves both blocks, so its message count goes from 0 to 1.
  TServeurSmtp serveur(QStringLiteral("smtps"), {QStringLiteral("ca=") + Autorite().Ca});
  TypeParametresSmtp p = Parametres(serveur.Port(), true);
  p.TLSImplicite = true;
  {
    SCOPED_TRACE("aucun certificat qui convienne");
    TClientSmtp client(p, &FTraceur, nullptr);
    client.DefinirCertificatServeur(Autorite().Ca);
    // Points the client at the test's store in place of the default one.
    client.DefinirRacineMagasinsCertificats(racine.path());
    const QString message = Message([&] { client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai")}); });
    // The name shown is the authority the server announced, the same as the -subj given when it
    // was generated.
    EXPECT_EQ(message, QStringLiteral("Impossible de trouver un certificat client pour poursuivre l'échange TLS - "
                                      "Autorité de certification : /CN=Autorite essai smtp"));
    EXPECT_EQ(serveur.NombreMessages(), 0);
  }
  // Added after the first block, so the two blocks differ in this one certificate.
  ASSERT_FALSE(
      CertificatClientDansMagasin(QStringLiteral("poste secretariat"), Autorite().Ca, d + "ca.key", "clientAuth", my)
          .isEmpty());
  {
    SCOPED_TRACE("le certificat du magasin");
    TClientSmtp client(p, &FTraceur, nullptr);
    client.DefinirCertificatServeur(Autorite().Ca);
    client.DefinirRacineMagasinsCertificats(racine.path());
    client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai")});
    client.FinSessionSmtp();
    EXPECT_EQ(serveur.NombreMessages(), 1);
    // The name the server read from the certificate presented shows which of the three was chosen.
    EXPECT_EQ(serveur.Lire(1, "cert"), "poste secretariat");
  }
}

// The certificate trusted for the server, stored beside the mail settings:
// the server's own as a file, its authority as PEM text; another, or none
// (the system's authorities), refuses the session, as does the right one
// stored beside settings that name another server.
TEST_F(ClientSmtpTest, CertificatServeurStocke) {
  QFile ca(Autorite().Ca);
  ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
  // The PEM text itself, for the row that stores a certificate's content and not a path.
  const QString pemAutorite = QString::fromLatin1(ca.readAll());
  // A value stored in the registry, the server name stored with it, and whether a mail must then
  // go through.
  struct TCas {
    const char* Nom;
    QString Valeur;
    QString NomServeur;  // stored beside it
    bool Delivre;
  };
  // An empty NomServeur ties the certificate to no particular server. "LOCALHOST" checks that
  // names are compared without regard to case, and the last row that a right authority does not
  // count when stored for another server.
  const TCas cas[] = {
      {"le certificat du serveur", Autorite().Certificat, {}, true},
      {"le texte de son autorité", pemAutorite, QStringLiteral("LOCALHOST"), true},
      {"une autre autorité", Autorite().AutreCa, {}, false},
      {"un fichier absent", Autorite().Dossier.path() + QStringLiteral("/absent.pem"), {}, false},
      {"rien", QString(), {}, false},
      {"celui d'un autre serveur", Autorite().Ca, QStringLiteral("mx.ailleurs.essai"), false},
  };
  // Shared by all the rows, so its message count is compared with a running total and not with 0
  // or 1.
  TServeurSmtp serveur(QStringLiteral("smtps"));
  TypeParametresSmtp p = Parametres(serveur.Port(), true);
  p.TLSImplicite = true;
  int delivres = 0;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TRegistre registre;
    // Both values are written for each row, empty ones included, so nothing of the previous row
    // remains.
    registre.EcrireUserClef(QLatin1String(TClientSmtp::cCleParametresSmtp),
                            QLatin1String(TClientSmtp::cValeurCertificatServeur), c.Valeur);
    registre.EcrireUserClef(QLatin1String(TClientSmtp::cCleParametresSmtp), QStringLiteral("NomServeur"), c.NomServeur);
    ASSERT_FALSE(registre.WasError());
    // For "LOCALHOST" against "localhost" the comparison gives 0, so the value applies; for
    // "mx.ailleurs.essai" the names differ and reading must give an empty text.
    const bool autreServeur = !c.NomServeur.isEmpty() && c.NomServeur.compare(p.NomServeur, Qt::CaseInsensitive) != 0;
    // The reader trims the value: the PEM text ends with a line end that does not come back.
    EXPECT_EQ(TClientSmtp::LireCertificatServeurStocke(p.NomServeur), autreServeur ? QString() : c.Valeur.trimmed());
    // DefinirCertificatServeur is not called, so the trust can come from the stored value or the
    // system.
    TClientSmtp client(p, &FTraceur, nullptr);
    const QString message = Message([&] { client.Envoyer(cMail, {QStringLiteral("prof@lycee.essai")}); });
    client.FinSessionSmtp();
    if (c.Delivre) {
      EXPECT_EQ(message, QString());
      ++delivres;
    } else {
      EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible de sécuriser l'échange avec TLS (0x")))
          << message.toStdString();
    }
    // Unchanged after a refused row, one more after a delivered one.
    EXPECT_EQ(serveur.NombreMessages(), delivres);
  }
}

// The sender guard: a sender of the internal domains, no one to ask, so the
// recipients outside are dropped.
TEST_F(ClientSmtpTest, GardeExpediteur) {
  // Static, so it applies to every client of the process until it is reset.
  TClientSmtp::DefinirDomainesInternes({QStringLiteral("@lycee.essai")}, QStringLiteral("lycee.essai"));
  TServeurSmtp serveur(QStringLiteral("clair"));
  TypeParametresSmtp p = Parametres(serveur.Port(), false);
  p.IgnorerStartTls = true;
  {
    TClientSmtp client(p, &FTraceur, nullptr);
    // The mail still goes out: the outside address is dropped without an error and the inside one
    // is kept.
    client.Envoyer(cMail, {QStringLiteral("dehors@ailleurs.essai"), QStringLiteral("prof@lycee.essai")});
    // Once its sole recipient is dropped, the mail is treated as one without recipients.
    EXPECT_EQ(Message([&] { client.Envoyer(cMail, {QStringLiteral("dehors@ailleurs.essai")}); }),
              QStringLiteral("Impossible d'envoyer un courrier électronique sans destinataire."));
    client.FinSessionSmtp();
  }
  // Puts back empty lists, or later tests that send from the same address would lose their outside
  // recipients.
  TClientSmtp::DefinirDomainesInternes({}, {});
  EXPECT_EQ(serveur.Lire(1, "env"), "secretariat@lycee.essai\nprof@lycee.essai");
}

// Outside the fixture: it needs neither a server nor certificates, and runs even when openssl is
// missing.
TEST(ClientSmtp, ParametresIncomplets) {
  test::TChiffreurValeursEssai chiffreur;
  TypeParametresSmtp p;
  p.Confirmes = true;
  p.NomServeur = QStringLiteral("mx");
  p.PortTcpServeur = 25;
  p.NomExpediteur = QStringLiteral("n");
  p.AdresseExpediteur = QStringLiteral("a@b.c");
  // Complete without a login or password, since no authentication is asked for.
  EXPECT_FALSE(p.SontIncomplets());
  p.AvecAuthentification = true;
  p.Identifiant.SetValeurEnClair(QStringLiteral("user"));
  // A login without its password is not enough once authentication is on.
  EXPECT_TRUE(p.SontIncomplets());
  // The constructor itself refuses such settings, so no client exists to open a connection with.
  EXPECT_EQ(Message([&] { TClientSmtp client(p, nullptr, nullptr); }),
            QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
  p.MotDePasse.SetValeurEnClair(QStringLiteral("x"));
  EXPECT_FALSE(p.SontIncomplets());
  p.ConserverUneCopie = true;
  // Keeping a copy asks for something more that these settings do not give, so a complete set
  // becomes incomplete again.
  EXPECT_TRUE(p.SontIncomplets());
  // The lone CR after "a" and the lone LF after "b" each become CR LF, the CR LF after "c" is kept
  // as one, and the LF after it makes an empty line. The dot is not doubled at this stage, and a
  // final CR LF is added because the text had none.
  EXPECT_EQ(TClientSmtp::NormaliserFinsDeLigne("a\rb\nc\r\n\n.d"), QByteArray("a\r\nb\r\nc\r\n\r\n.d\r\n"));
}

}  // namespace
}  // namespace ks
