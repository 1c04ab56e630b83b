// A one-shot HTTPS server for tests: listens on 127.0.0.1 (a free port) with
// a self-signed certificate for that address, accepts one connection, reads
// one request (head and Content-Length body) over TLS, answers the bytes it
// was given and closes. FichierCertificat() is a PEM file of the certificate,
// for the client to trust (DefinirAutoritesCertification); Requete() waits
// for the exchange and gives the request as received.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "core/testing/ServeurHttpTest.h"

namespace ks::test {

class TServeurHttpsTest {
 public:
  explicit TServeurHttpsTest(QByteArray AReponse) : FReponse(std::move(AReponse)) {
    EVP_PKEY* cle = EVP_EC_gen("P-256");
    X509* certificat = X509_new();
    X509_set_version(certificat, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificat), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificat), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificat), 3600);
    X509_set_pubkey(certificat, cle);
    X509_NAME* nom = X509_get_subject_name(certificat);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificat, nom);
    X509V3_CTX contexte;
    X509V3_set_ctx_nodb(&contexte);
    X509V3_set_ctx(&contexte, certificat, certificat, nullptr, nullptr, 0);
    for (const auto& [nid, valeur] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                      std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &contexte, nid, valeur);
      X509_add_ext(certificat, extension, -1);
      X509_EXTENSION_free(extension);
    }
    X509_sign(certificat, cle, EVP_sha256());
    FFichierCertificat = FDossier.filePath(QStringLiteral("autorite.pem"));
    if (FILE* f = std::fopen(QFile::encodeName(FFichierCertificat).constData(), "w")) {
      PEM_write_X509(f, certificat);
      std::fclose(f);
    }
    FContexte = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(FContexte, certificat);
    SSL_CTX_use_PrivateKey(FContexte, cle);
    X509_free(certificat);
    EVP_PKEY_free(cle);

    FEcoute = EcouterBoucleLocale(1, FPort);
    if (!FPort) return;
    FThread = std::thread([this] { Servir(); });
  }
  TServeurHttpsTest(const TServeurHttpsTest&) = delete;
  TServeurHttpsTest& operator=(const TServeurHttpsTest&) = delete;
  ~TServeurHttpsTest() {
    if (FEcoute >= 0) shutdown(FEcoute, SHUT_RDWR);  // ends an accept still waiting
    if (FThread.joinable()) FThread.join();
    if (FEcoute >= 0) close(FEcoute);
    SSL_CTX_free(FContexte);
  }

  // 0 when the server could not listen.
  uint16_t Port() const { return FPort; }
  QString Url(const QString& AChemin) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(FPort).arg(AChemin);
  }
  const QString& FichierCertificat() const { return FFichierCertificat; }
  const QByteArray& Requete() {
    if (FThread.joinable()) FThread.join();
    return FRequete;
  }

 private:
  void Servir() {
    const int client = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    SSL* ssl = SSL_new(FContexte);
    SSL_set_fd(ssl, client);
    if (SSL_accept(ssl) == 1) {
      LireRequeteHttp(FRequete, [ssl](char* ATampon, size_t ATaille) { return SSL_read(ssl, ATampon, int(ATaille)); });
      SSL_write(ssl, FReponse.constData(), int(FReponse.size()));
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(client);
  }

  QByteArray FReponse;
  QByteArray FRequete;
  QTemporaryDir FDossier;
  QString FFichierCertificat;
  SSL_CTX* FContexte = nullptr;
  int FEcoute = -1;
  uint16_t FPort = 0;
  std::thread FThread;
};

}  // namespace ks::test
