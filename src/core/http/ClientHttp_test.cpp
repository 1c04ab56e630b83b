/*
 * Runs requests against short-lived servers on loopback and checks both sides: the bytes a server
 * received and the answer the request exposes. Plain exchanges share one helper, which serves a
 * canned answer, executes one request and hands that request back, letting a failure through as an
 * exception. The refused connection and the TLS handshake need a closed port or a server with a
 * certificate, so those tests build their client and request themselves. The TLS server handles
 * its connection on its own thread, whose result is read after a join.
 */
#include "core/http/ClientHttp.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "core/testing/ServeurHttpTest.h"

namespace ks {
namespace {

using test::TServeurHttpTest;

// Runs one request against a server answering AReponse; answers the request
// object, the server's copy of what it received in ARecu.
std::unique_ptr<TRequeteHttp> Echanger(const QByteArray& AReponse, QByteArray* ARecu, const QString& AMethode = "GET",
                                       const QByteArray& ADonnees = {}, const QString& AEntetes = {},
                                       bool AVerifier = false, bool APragma = false) {
  TServeurHttpTest serveur(AReponse);
  EXPECT_NE(serveur.Port(), 0);
  // Neither a wait nor a session is given, so the client uses the shared synchronous session and
  // Executer blocks this thread until the exchange ends.
  TClientHttp client(nullptr, "127.0.0.1", serveur.Port());
  auto requete = std::make_unique<TRequeteHttp>(&client, AMethode, "/plannings?semaine=12", false, APragma, "HTTP/1.1");
  try {
    requete->Executer(ADonnees, AEntetes, AVerifier);
  } catch (...) {
    // The server dies with this scope, so what it received is copied out before the exception
    // leaves, just as on the normal path.
    if (ARecu) *ARecu = serveur.Requete();
    throw;
  }
  if (ARecu) *ARecu = serveur.Requete();
  return requete;
}

TEST(ClientHttp, UnGetRecoitLeCorpsEtLesEntetes) {
  QByteArray recu;
  const auto requete = Echanger(
      "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: 9\r\n\r\n<ok></ok>", &recu, "GET",
      {}, "X-Poste: 12\r\nX-Salle: B2", false, true);

  EXPECT_EQ(requete->FReponse, QByteArray("<ok></ok>"));
  EXPECT_EQ(requete->StatutReponse(), "200");
  EXPECT_EQ(requete->StrStatutReponse(), "OK");
  EXPECT_EQ(requete->VersionReponse(), "HTTP/1.1");
  EXPECT_EQ(requete->TypeMimeReponse(), "text/xml; charset=utf-8");
  EXPECT_TRUE(requete->TousLesEntetesReponse().startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/xml"));
  EXPECT_TRUE(recu.startsWith("GET /plannings?semaine=12 HTTP/1.1\r\n")) << recu.constData();
  for (const char* ligne : {"\r\nHost: 127.0.0.1:", "\r\nX-Poste: 12\r\n", "\r\nX-Salle: B2\r\n",
                            "\r\nPragma: no-cache\r\n", "\r\nUser-Agent: ks_core_tests\r\n"})
    EXPECT_TRUE(recu.contains(ligne)) << ligne;
}

TEST(ClientHttp, UnPostEnvoieSonCorpsEtUnCorpsVideNEstPasUneErreur) {
  QByteArray recu;
  // The length is explicit because the body holds a zero byte, where a plain C string would end:
  // 10 characters of markup, the zero and the "x" make 12, the Content-Length expected below.
  const auto requete =
      Echanger("HTTP/1.1 204 No Content\r\n\r\n", &recu, "POST", QByteArray("<rapport/>\0x", 12), "", true);

  EXPECT_TRUE(requete->FReponse.isEmpty());
  EXPECT_EQ(requete->StatutReponse(), "204");
  EXPECT_EQ(requete->StrStatutReponse(), "No Content");
  EXPECT_TRUE(recu.startsWith("POST /plannings?semaine=12 HTTP/1.1\r\n"));
  EXPECT_TRUE(recu.contains("\r\nContent-Length: 12\r\n"));
  // 16 is the blank line's 4 bytes plus the 12 of the body, so nothing may follow the body.
  EXPECT_TRUE(recu.endsWith(QByteArray("\r\n\r\n<rapport/>\0x", 16))) << "the body, binary bytes included";
  EXPECT_FALSE(recu.contains("Expect:"));
}

TEST(ClientHttp, UnStatutDErreurEstUneReponseEtUnEnteteTropLongEstVide) {
  // One character above the limit of 500, the shortest value that must read as empty.
  const QByteArray longue(501, 'a');
  const auto requete = Echanger("HTTP/1.1 404 Not Found\r\nContent-Type: " + longue + "\r\nContent-Length: 3\r\n\r\nnon",
                                nullptr);

  EXPECT_EQ(requete->StatutReponse(), "404");
  EXPECT_EQ(requete->StrStatutReponse(), "Not Found");
  EXPECT_EQ(requete->FReponse, "non");
  EXPECT_EQ(requete->TypeMimeReponse(), "") << "longer than 500 characters";
  EXPECT_TRUE(requete->TousLesEntetesReponse().contains(longue)) << "the whole header block is not cut";
}

TEST(ClientHttp, UnProxyHttp10QuiDemandeNtlmEstSignale) {
  struct TCas {
    QByteArray Reponse;
    QString Debut;  // of the message raised; empty when nothing is raised
  };
  // Left without its closing blank line so that each case can add its own Server header.
  const QByteArray ntlm = "HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM\r\n";
  // The first two cases differ by the Server header alone: "squid/2.6.STABLE21" puts version 2.6
  // in the message, another name gives the general text. The last two each break one condition,
  // Basic instead of NTLM, then HTTP/1.1 instead of 1.0, and must raise nothing.
  const TCas cas[] = {
      {ntlm + "Server: (squid/2.6.STABLE21)\r\nContent-Length: 0\r\n\r\n",
       "L'authentification Windows a échoué car vous utilisez la version 2.6 de Squid qui ne gère pas HTTP version "
       "1.1\r\nEntêtes HTTP :\r\nHTTP/1.0 407"},
      {ntlm + "Server: proxy\r\nContent-Length: 0\r\n\r\n",
       "L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP version 1.1\r\nEntêtes "
       "HTTP :\r\nHTTP/1.0 407"},
      {"HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\nContent-Length: 0\r\n\r\n", ""},
      {"HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM\r\nContent-Length: 0\r\n\r\n", ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Reponse.constData());
    QString message;
    try {
      Echanger(c.Reponse, nullptr, "GET", {}, {}, true);
    } catch (const Exception& E) {
      message = E.Message();
    }
    // An empty start needs an exact comparison, since every message starts with the empty string.
    if (c.Debut.isEmpty())
      EXPECT_EQ(message, "");
    else
      EXPECT_TRUE(message.startsWith(c.Debut)) << message.toStdString();
  }
  // Without the check, the same answer is only an answer.
  EXPECT_EQ(Echanger(cas[0].Reponse, nullptr)->StatutReponse(), "407");
}

TEST(ClientHttp, UnEchecDeConnexionLeveLErreurHttp) {
  uint16_t port;
  {
    // Made only to obtain a port number that was free a moment ago; its destruction at the end of
    // the block closes it.
    TServeurHttpTest ferme("");
    port = ferme.Port();
  }  // nothing listens there any more
  TClientHttp client(nullptr, "127.0.0.1", port);
  TRequeteHttp requete(&client, "GET", "/", false, false, "HTTP/1.1");
  try {
    requete.Executer({}, {}, false);
    FAIL() << "no server";
  } catch (const EExceptionWinhttp& E) {
    EXPECT_EQ(E.Code(), 7u);  // could not connect
    EXPECT_TRUE(E.Message().startsWith("Échec de la requête http (0x00000007) : ")) << E.Message().toStdString();
  }
  EXPECT_EQ(EExceptionWinhttp(0).Message(), "Échec de la requête http");
  // A text passed in takes precedence over a built-in one, and the code is padded to eight hex
  // digits.
  EXPECT_EQ(EExceptionWinhttp(0x3C, "texte").Message(), "Échec de la requête http (0x0000003C) : texte");
  // The platform's codes the requests raise themselves, with their built-in texts.
  for (const auto& [code, texte] :
       {std::pair{12153u, "(0x00002F79) : Entête HTTP invalide."},
        std::pair{12178u, "(0x00002F92) : Auncun proxy n'a pu être localisé pour l'URL spécifiée."},
        std::pair{12185u, "(0x00002F99) : Le contexte pour le certificat SSL client ne dispose pas d'une clé privée "
                          "associée."},
        std::pair{12186u, "(0x00002F9A) : L'application n'a pas les privilèges requis pour accéder à la clé privée "
                          "associée au certificat client."},
        std::pair{12032u, "(0x00002F00) : Erreur non précisée."}})
    EXPECT_EQ(EExceptionWinhttp(code).Message(), QStringLiteral("Échec de la requête http ") + QString::fromUtf8(texte));
}

// A TLS server on 127.0.0.1 with a self-signed certificate for that
// address: it accepts one connection and tries the handshake.
class TServeurTlsAutoSigne {
 public:
  TServeurTlsAutoSigne() {
    EVP_PKEY* cle = EVP_EC_gen("P-256");
    X509* certificat = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificat), 1);
    // Valid from an hour ago to an hour ahead, so the dates give no reason for a refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificat), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificat), 3600);
    X509_set_pubkey(certificat, cle);
    X509_NAME* nom = X509_get_subject_name(certificat);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject makes the certificate self-signed. The name is copied here, so the
    // subject must already be filled in.
    X509_set_issuer_name(certificat, nom);
    // Signed last, because the signature covers the fields set above.
    X509_sign(certificat, cle, EVP_sha256());
    FContexte = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(FContexte, certificat);
    SSL_CTX_use_PrivateKey(FContexte, cle);
    // The context holds its own references to the certificate and key, so the local ones can go.
    X509_free(certificat);
    EVP_PKEY_free(cle);

    FEcoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse = {};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof adresse;
    // Port 0 in the zeroed address lets the system choose, and getsockname reads the choice back.
    // Listening starts before the thread does, so an early client waits in the queue. On failure
    // FPort stays 0 and no thread exists.
    if (bind(FEcoute, reinterpret_cast<sockaddr*>(&adresse), taille) != 0 || listen(FEcoute, 1) != 0 ||
        getsockname(FEcoute, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
      return;
    FPort = ntohs(adresse.sin_port);
    FThread = std::thread([this] {
      const int client = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      SSL* ssl = SSL_new(FContexte);
      SSL_set_fd(ssl, client);
      FPoigneeDeMain = SSL_accept(ssl) == 1;
      SSL_free(ssl);
      // SSL_set_fd leaves the descriptor to its caller, so SSL_free does not close it.
      close(client);
    });
  }
  ~TServeurTlsAutoSigne() {
    // Wakes a thread still blocked in accept4 when no client came; otherwise the join would not
    // end. The descriptor and context are released after it, once the thread has stopped using
    // them.
    shutdown(FEcoute, SHUT_RDWR);
    if (FThread.joinable()) FThread.join();
    close(FEcoute);
    SSL_CTX_free(FContexte);
  }
  uint16_t Port() const { return FPort; }
  bool PoigneeDeMain() {
    // Joining first makes the plain bool readable without a lock. It blocks until a client has
    // connected and the handshake has ended; a second call finds nothing to join and returns the
    // same result.
    if (FThread.joinable()) FThread.join();
    return FPoigneeDeMain;
  }

 private:
  SSL_CTX* FContexte = nullptr;
  int FEcoute = -1;
  uint16_t FPort = 0;
  bool FPoigneeDeMain = false;
  std::thread FThread;
};

TEST(ClientHttp, UnCertificatQuiNeVientPasDUneAutoriteEstRefuse) {
  TServeurTlsAutoSigne serveur;
  ASSERT_NE(serveur.Port(), 0);
  TClientHttp client(nullptr, "127.0.0.1", serveur.Port());
  TRequeteHttp requete(&client, "GET", "/", true, false, "HTTP/1.1");
  try {
    requete.Executer({}, {}, false);
    FAIL() << "a self-signed certificate was accepted";
  } catch (const EExceptionWinhttp& E) {
    EXPECT_EQ(E.Code(), 60u) << E.Message().toStdString();  // the peer's certificate did not verify
  }
  // Asked after Executer has failed, when the client has given up the handshake and the server's
  // thread can finish.
  EXPECT_FALSE(serveur.PoigneeDeMain());
  EXPECT_TRUE(requete.FReponse.isEmpty());
}

}  // namespace
}  // namespace ks
