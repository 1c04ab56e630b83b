#include "network/plateforme/SocketUdp.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <QSocketNotifier>
#include <cerrno>

namespace ks {

TSocketUdp::TSocketUdp() = default;

TSocketUdp::~TSocketUdp() { Fermer(); }

bool TSocketUdp::Ouvrir(uint16_t APort) {
  Fermer();
  TSocketPosix socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.EstOuvert()) return false;
  const int oui = 1;
  if (::setsockopt(socket.Descripteur(), SOL_SOCKET, SO_BROADCAST, &oui, sizeof oui) != 0) return false;
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_ANY);
  adresse.sin_port = htons(APort);
  if (::bind(socket.Descripteur(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) return false;
  FSocket = std::move(socket);
  FLecture = std::make_unique<QSocketNotifier>(FSocket.Descripteur(), QSocketNotifier::Read);
  QObject::connect(FLecture.get(), &QSocketNotifier::activated, [this] {
    if (SurLecture) SurLecture();
  });
  return true;
}

void TSocketUdp::Fermer() {
  FLecture.reset();
  FSocket.Fermer();
}

int64_t TSocketUdp::RecevoirDe(void* ADonnees, int64_t ATaille, sockaddr_in& AEmetteur) {
  if (!FSocket.EstOuvert()) return -1;
  socklen_t longueur = sizeof AEmetteur;
  ssize_t recus;
  do {
    // MSG_TRUNC: the datagram's real size, so that a cut one is known.
    recus = ::recvfrom(FSocket.Descripteur(), ADonnees, std::size_t(ATaille), MSG_TRUNC | MSG_DONTWAIT,
                       reinterpret_cast<sockaddr*>(&AEmetteur), &longueur);
  } while (recus < 0 && errno == EINTR);
  return recus;
}

int64_t TSocketUdp::EnvoyerVers(const void* ADonnees, int64_t ATaille, const sockaddr_in& ADestinataire) {
  if (!FSocket.EstOuvert()) {
    errno = EBADF;
    return -1;
  }
  ssize_t envoyes;
  do {
    envoyes = ::sendto(FSocket.Descripteur(), ADonnees, std::size_t(ATaille), MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(&ADestinataire), sizeof ADestinataire);
  } while (envoyes < 0 && errno == EINTR);
  return envoyes;
}

}  // namespace ks
