/*
 * Binds a UDP descriptor, turns its readability into calls of SurLecture, and moves datagrams in
 * or out with system calls restarted after a signal. Ouvrir sets up the descriptor, then its
 * notifier; Fermer undoes them in reverse. SurLecture carries no data: the datagrams stay in the
 * kernel until RecevoirPlusieurs takes them.
 */
#include "network/plateforme/SocketUdp.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>

namespace ks {

TSocketUdp::TSocketUdp() = default;

TSocketUdp::~TSocketUdp() { Fermer(); }

bool TSocketUdp::Ouvrir(uint16_t APort) {
  Fermer();
  // The local object owns the descriptor until the bind has succeeded, so each early return closes
  // it.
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
  // The notifier goes first: it must not watch a descriptor number that is closed and may be
  // reused.
  FLecture.reset();
  FSocket.Fermer();
}

int TSocketUdp::RecevoirPlusieurs(TDatagramme* ADatagrammes, int ANombre) {
  if (!FSocket.EstOuvert()) return -1;
  constexpr int cLotMaxSocketUdp = 16;
  // The arrays below hold 16 entries: a request for 40 takes at most 16, a negative one takes
  // none.
  ANombre = std::clamp(ANombre, 0, cLotMaxSocketUdp);
  mmsghdr messages[cLotMaxSocketUdp] = {};
  iovec zones[cLotMaxSocketUdp] = {};
  for (int i = 0; i < ANombre; ++i) {
    zones[i] = {ADatagrammes[i].Donnees, std::size_t(ADatagrammes[i].Capacite)};
    messages[i].msg_hdr.msg_iov = &zones[i];
    messages[i].msg_hdr.msg_iovlen = 1;
    messages[i].msg_hdr.msg_name = &ADatagrammes[i].Emetteur;
    messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
  }
  int recus;
  do {
    // MSG_TRUNC: each datagram's real size, so that a cut one is known.
    recus = ::recvmmsg(FSocket.Descripteur(), messages, unsigned(ANombre), MSG_TRUNC | MSG_DONTWAIT, nullptr);
  } while (recus < 0 && errno == EINTR);
  if (recus < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  // Only the first recus entries are filled in. With a Capacite of 512, a datagram of 700 bytes
  // gives a Taille of 700 and 512 bytes in Donnees.
  for (int i = 0; i < recus; ++i) ADatagrammes[i].Taille = int64_t(messages[i].msg_len);
  return recus;
}

int64_t TSocketUdp::EnvoyerVers(const void* ADonnees, int64_t ATaille, const sockaddr_in& ADestinataire) {
  if (!FSocket.EstOuvert()) {
    errno = EBADF;
    return -1;
  }
  ssize_t envoyes;
  do {
    // A full send buffer answers -1 with EAGAIN here, not 0 as TSocketPosix::Envoyer does.
    envoyes = ::sendto(FSocket.Descripteur(), ADonnees, std::size_t(ATaille), MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(&ADestinataire), sizeof ADestinataire);
  } while (envoyes < 0 && errno == EINTR);
  return envoyes;
}

}  // namespace ks
