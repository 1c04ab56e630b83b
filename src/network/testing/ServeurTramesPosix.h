// A frame server written with plain POSIX sockets (no part of the program's
// transport), for tests, the load program and the benchmarks: it accepts on
// 127.0.0.1, reads frames (6-byte header: version, format, 32-bit data size,
// then the data) and answers every whole frame with one fixed frame, by
// default CM_REPONDRE_TRAITEMENT_LONG with the byte 0. It runs on a thread
// of its own (poll), so the program under test keeps its main thread.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks::test {

// The frame of CM_REPONDRE_TRAITEMENT_LONG (the byte AAccepte) to AIdent.
inline QByteArray TrameReponseTraitementLong(uint8_t AAccepte = 0, int32_t AIdent = 0) {
  TEncodeurTrames encodeur;
  std::vector<QByteArray> pieces{QByteArray(1, char(AAccepte))};
  return encodeur.TrameMessage(1, CM_REPONDRE_TRAITEMENT_LONG, TypeInfosEchange{AIdent, TypeGenreEchange::GE_Unique},
                               pieces);
}

class TServeurTramesPosix {
 public:
  explicit TServeurTramesPosix(QByteArray AReponse = TrameReponseTraitementLong()) : FReponse(std::move(AReponse)) {}
  ~TServeurTramesPosix() { Arreter(); }
  TServeurTramesPosix(const TServeurTramesPosix&) = delete;
  TServeurTramesPosix& operator=(const TServeurTramesPosix&) = delete;

  // Listens on 127.0.0.1:APort (0: a free port) and starts the thread;
  // false when the port cannot be had.
  bool Demarrer(uint16_t APort = 0) {
    FEcoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int oui = 1;
    ::setsockopt(FEcoute, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adresse.sin_port = htons(APort);
    if (FEcoute < 0 || ::bind(FEcoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        ::listen(FEcoute, 512) != 0)
      return false;
    socklen_t taille = sizeof adresse;
    ::getsockname(FEcoute, reinterpret_cast<sockaddr*>(&adresse), &taille);
    FPort = ntohs(adresse.sin_port);
    if (::pipe2(FArret, O_CLOEXEC) != 0) return false;
    FThread = std::thread([this] { Boucle(); });
    return true;
  }
  void Arreter() {
    if (FThread.joinable()) {
      const char c = 0;
      (void)!::write(FArret[1], &c, 1);
      FThread.join();
    }
    for (int* d : {&FEcoute, &FArret[0], &FArret[1]})
      if (*d >= 0) ::close(std::exchange(*d, -1));
  }
  uint16_t Port() const { return FPort; }
  // Frames answered, connections accepted and connections closed by their peer.
  int64_t TramesRecues() const { return FTrames.load(); }
  int64_t Connexions() const { return FConnexions.load(); }
  int64_t Fermetures() const { return FFermetures.load(); }

 private:
  struct TClientServeurTrames {
    int Descripteur;
    QByteArray Entree;
  };

  void Boucle() {
    std::vector<TClientServeurTrames> clients;
    std::vector<pollfd> attentes;
    char tampon[65536];
    for (;;) {
      attentes.clear();
      attentes.push_back({FArret[0], POLLIN, 0});
      attentes.push_back({FEcoute, POLLIN, 0});
      for (const auto& c : clients) attentes.push_back({c.Descripteur, POLLIN, 0});
      if (::poll(attentes.data(), attentes.size(), -1) < 0 && errno != EINTR) break;
      if (attentes[0].revents) break;
      if (attentes[1].revents & POLLIN) {
        const int d = ::accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
        if (d >= 0) {
          clients.push_back({d, {}});
          ++FConnexions;
        }
      }
      for (size_t i = 2; i < attentes.size(); ++i) {
        if (!attentes[i].revents) continue;
        TClientServeurTrames& client = clients[i - 2];
        const ssize_t lu = ::recv(client.Descripteur, tampon, sizeof tampon, 0);
        if (lu <= 0) {
          ::close(std::exchange(client.Descripteur, -1));
          ++FFermetures;
          continue;
        }
        client.Entree.append(tampon, lu);
        Repondre(client);
      }
      std::erase_if(clients, [](const auto& c) { return c.Descripteur < 0; });
    }
    for (auto& c : clients) ::close(c.Descripteur);
  }

  void Repondre(TClientServeurTrames& AClient) {
    qsizetype debut = 0;
    while (AClient.Entree.size() - debut >= TailleEnteteTrame) {
      int32_t taille;
      std::memcpy(&taille, AClient.Entree.constData() + debut + 2, 4);
      if (taille < 0 || AClient.Entree.size() - debut - TailleEnteteTrame < taille) break;
      debut += TailleEnteteTrame + taille;
      ++FTrames;
      for (qsizetype envoye = 0; envoye < FReponse.size();) {
        const ssize_t n = ::send(AClient.Descripteur, FReponse.constData() + envoye, size_t(FReponse.size() - envoye),
                                 MSG_NOSIGNAL);
        if (n <= 0) return;
        envoye += n;
      }
    }
    AClient.Entree.remove(0, debut);
  }

  QByteArray FReponse;
  int FEcoute = -1;
  int FArret[2] = {-1, -1};
  uint16_t FPort = 0;
  std::thread FThread;
  std::atomic<int64_t> FTrames{0};
  std::atomic<int64_t> FConnexions{0};
  std::atomic<int64_t> FFermetures{0};
};

}  // namespace ks::test
