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
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace ks::test {

// A socket listening on 127.0.0.1, on a free port given in APort (0 when it
// could not listen); -1 when none could be made.
inline int EcouterBoucleLocale(int AFile, uint16_t& APort) {
  APort = 0;
  const int ecoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adresse = {};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t taille = sizeof adresse;
  if (ecoute >= 0 && bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), taille) == 0 && listen(ecoute, AFile) == 0 &&
      getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0)
    APort = ntohs(adresse.sin_port);
  return ecoute;
}

// Appends to ARequete what ALire(buffer, size) reads (a count, 0 or below at
// the end) until the request is whole: its head, then the body its
// Content-Length announces.
template <class Lecteur>
void LireRequeteHttp(QByteArray& ARequete, Lecteur&& ALire) {
  char tampon[4096];
  qsizetype finEntete = -1;
  qsizetype attendu = -1;
  while (attendu < 0 || ARequete.size() < attendu) {
    const auto lus = ALire(tampon, sizeof tampon);
    if (lus <= 0) break;
    ARequete.append(tampon, qsizetype(lus));
    if (finEntete < 0 && (finEntete = ARequete.indexOf("\r\n\r\n")) >= 0) {
      qsizetype longueur = 0;
      const QByteArray entete = ARequete.left(finEntete).toLower();
      const qsizetype position = entete.indexOf("\r\ncontent-length:");
      if (position >= 0) {
        const qsizetype fin = entete.indexOf("\r\n", position + 2);
        longueur = entete.mid(position + 17, fin < 0 ? -1 : fin - position - 17).trimmed().toLongLong();
      }
      attendu = finEntete + 4 + longueur;
    }
  }
}

class TServeurHttpTest {
 public:
  explicit TServeurHttpTest(QByteArray AReponse) : FReponse(std::move(AReponse)) {
    FEcoute = EcouterBoucleLocale(1, FPort);
    if (!FPort) return;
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
    LireRequeteHttp(FRequete, [client](char* ATampon, size_t ATaille) { return read(client, ATampon, ATaille); });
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

// An HTTP server for tests that answers by path: listens on 127.0.0.1 (a free
// port) until it is destroyed, takes connections one after the other, reads
// one request from each, answers the bytes given for its path ("404" for any
// other) and closes. Requetes() gives the requests received so far.
class TServeurHttpTestChemins {
 public:
  explicit TServeurHttpTestChemins(std::map<QByteArray, QByteArray> AReponses) : FReponses(std::move(AReponses)) {
    FEcoute = EcouterBoucleLocale(4, FPort);
    if (!FPort) return;
    FThread = std::thread([this] { Servir(); });
  }
  TServeurHttpTestChemins(const TServeurHttpTestChemins&) = delete;
  TServeurHttpTestChemins& operator=(const TServeurHttpTestChemins&) = delete;
  ~TServeurHttpTestChemins() {
    if (FEcoute >= 0) shutdown(FEcoute, SHUT_RDWR);
    if (FThread.joinable()) FThread.join();
    if (FEcoute >= 0) close(FEcoute);
  }

  // An answer "200" carrying ACorps.
  static QByteArray Reponse200(const QByteArray& ACorps) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(ACorps.size()) + "\r\nConnection: close\r\n\r\n" +
           ACorps;
  }

  uint16_t Port() const { return FPort; }
  QString Url(const QString& AChemin) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(AChemin); }
  std::vector<QByteArray> Requetes() {
    std::lock_guard verrou(FVerrou);
    return FRequetes;
  }

 private:
  void Servir() {
    for (;;) {
      const int client = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      QByteArray requete;
      char tampon[4096];
      while (!requete.contains("\r\n\r\n")) {
        const ssize_t lus = read(client, tampon, sizeof tampon);
        if (lus <= 0) break;
        requete.append(tampon, lus);
      }
      const QList<QByteArray> ligne = requete.left(requete.indexOf("\r\n")).split(' ');
      const auto trouvee = ligne.size() > 1 ? FReponses.find(ligne[1]) : FReponses.end();
      const QByteArray reponse = trouvee != FReponses.end()
                                     ? trouvee->second
                                     : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      {
        std::lock_guard verrou(FVerrou);
        FRequetes.push_back(requete);
      }
      for (qsizetype ecrits = 0; ecrits < reponse.size();) {
        const ssize_t n = write(client, reponse.constData() + ecrits, size_t(reponse.size() - ecrits));
        if (n <= 0) break;
        ecrits += n;
      }
      close(client);
    }
  }

  std::map<QByteArray, QByteArray> FReponses;
  std::mutex FVerrou;
  std::vector<QByteArray> FRequetes;
  int FEcoute = -1;
  uint16_t FPort = 0;
  std::thread FThread;
};

}  // namespace ks::test
