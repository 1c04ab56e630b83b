// A one-shot HTTP server for tests: listens on 127.0.0.1 (a free port),
// accepts one connection, reads one request (head and Content-Length body),
// answers the bytes it was given and closes. Requete() waits for that to be
// done and gives the request as received.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <thread>

namespace ks::test {

class TServeurHttpTest {
 public:
  explicit TServeurHttpTest(QByteArray AReponse) : FReponse(std::move(AReponse)) {
    FEcoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse = {};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof adresse;
    if (FEcoute < 0 || bind(FEcoute, reinterpret_cast<sockaddr*>(&adresse), taille) != 0 || listen(FEcoute, 1) != 0 ||
        getsockname(FEcoute, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
      return;
    FPort = ntohs(adresse.sin_port);
    FThread = std::thread([this] { Servir(); });
  }
  TServeurHttpTest(const TServeurHttpTest&) = delete;
  TServeurHttpTest& operator=(const TServeurHttpTest&) = delete;
  ~TServeurHttpTest() {
    if (FEcoute >= 0) shutdown(FEcoute, SHUT_RDWR);  // ends an accept still waiting
    if (FThread.joinable()) FThread.join();
    if (FEcoute >= 0) close(FEcoute);
  }

  // 0 when the server could not listen.
  uint16_t Port() const { return FPort; }
  QString Url(const QString& AChemin) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(AChemin); }
  const QByteArray& Requete() {
    if (FThread.joinable()) FThread.join();
    return FRequete;
  }

 private:
  void Servir() {
    const int client = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    char tampon[4096];
    qsizetype finEntete = -1;
    qsizetype attendu = -1;
    while (attendu < 0 || FRequete.size() < attendu) {
      const ssize_t lus = read(client, tampon, sizeof tampon);
      if (lus <= 0) break;
      FRequete.append(tampon, lus);
      if (finEntete < 0 && (finEntete = FRequete.indexOf("\r\n\r\n")) >= 0) {
        qsizetype longueur = 0;
        const QByteArray entete = FRequete.left(finEntete).toLower();
        const qsizetype position = entete.indexOf("\r\ncontent-length:");
        if (position >= 0) {
          const qsizetype fin = entete.indexOf("\r\n", position + 2);
          longueur = entete.mid(position + 17, fin < 0 ? -1 : fin - position - 17).trimmed().toLongLong();
        }
        attendu = finEntete + 4 + longueur;
      }
    }
    for (qsizetype ecrits = 0; ecrits < FReponse.size();) {
      const ssize_t n = write(client, FReponse.constData() + ecrits, size_t(FReponse.size() - ecrits));
      if (n <= 0) break;
      ecrits += n;
    }
    close(client);
  }

  QByteArray FReponse;
  QByteArray FRequete;
  int FEcoute = -1;
  uint16_t FPort = 0;
  std::thread FThread;
};

}  // namespace ks::test
