/*
 * Wraps a single descriptor in a movable owner and puts the socket calls behind it. EcouterTcp,
 * ConnecterTcp and Accepter create the owners, and answer a closed one on failure, so the caller
 * tests EstOuvert before anything else. The transfers, the connect, the accept and the wait are
 * restarted when a signal interrupts them (EINTR). A closed object holds -1, which the kernel
 * refuses with EBADF, so the queries need no test of their own.
 */
#include "network/plateforme/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ks {

TSocketPosix::~TSocketPosix() { Fermer(); }

// The source is left at -1, so its destructor closes nothing and the descriptor keeps one owner.
TSocketPosix::TSocketPosix(TSocketPosix&& AAutre) noexcept
    : FDescripteur(std::exchange(AAutre.FDescripteur, -1)) {}

TSocketPosix& TSocketPosix::operator=(TSocketPosix&& AAutre) noexcept {
  // Without this test a move onto itself would close the descriptor it is meant to keep.
  if (this != &AAutre) {
    Fermer();
    FDescripteur = std::exchange(AAutre.FDescripteur, -1);
  }
  return *this;
}

void TSocketPosix::Fermer() {
  // The field becomes -1 before the close, so a second Fermer, or the destructor after it, does
  // nothing.
  if (FDescripteur >= 0) ::close(std::exchange(FDescripteur, -1));
}

int64_t TSocketPosix::OctetsEnAttente() {
  int attente = 0;
  if (::ioctl(FDescripteur, FIONREAD, &attente) != 0) return -1;
  return attente;
}

int64_t TSocketPosix::Recevoir(void* ADonnees, int64_t ATaille) {
  ssize_t recus;
  do {
    // No MSG_DONTWAIT here, unlike Envoyer: on a blocking descriptor this waits for data.
    recus = ::recv(FDescripteur, ADonnees, std::size_t(ATaille), 0);
  } while (recus < 0 && errno == EINTR);
  return recus;
}

int64_t TSocketPosix::Envoyer(const void* ADonnees, int64_t ATaille) {
  ssize_t envoyes;
  do {
    // MSG_DONTWAIT keeps the send from waiting even on a blocking descriptor. MSG_NOSIGNAL turns a
    // broken connection into EPIPE instead of a signal that would end the process.
    envoyes = ::send(FDescripteur, ADonnees, std::size_t(ATaille), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (envoyes < 0 && errno == EINTR);
  if (envoyes < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;  // the send buffer is full
  return envoyes;
}

namespace {
// AAdresse is already in network order and is copied as it is; only the port is converted.
sockaddr_in AdresseIPv4(uint32_t AAdresse, uint16_t APort) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = AAdresse;
  adresse.sin_port = htons(APort);
  return adresse;
}
}  // namespace

TSocketPosix TSocketPosix::EcouterTcp(uint32_t AAdresse, uint16_t APort, int AFile) {
  TSocketPosix socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.EstOuvert()) return socket;
  const sockaddr_in adresse = AdresseIPv4(AAdresse, APort);
  if (::bind(socket.FDescripteur, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::listen(socket.FDescripteur, AFile) != 0) {
    // The close may overwrite errno, so the cause of the failure is kept across it.
    const int erreur = errno;
    socket.Fermer();
    errno = erreur;
  }
  return socket;
}

TSocketPosix TSocketPosix::ConnecterTcp(uint32_t AAdresse, uint16_t APort) {
  TSocketPosix socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.EstOuvert()) return socket;
  const sockaddr_in adresse = AdresseIPv4(AAdresse, APort);
  int resultat;
  do {
    resultat = ::connect(socket.FDescripteur, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
  } while (resultat != 0 && errno == EINTR);
  if (resultat != 0) {
    const int erreur = errno;
    socket.Fermer();
    errno = erreur;
    return socket;
  }
  socket.EnvoyerSansDelai();
  return socket;
}

TSocketPosix TSocketPosix::Accepter() {
  int descripteur;
  do {
    // Accepted sockets do not inherit O_NONBLOCK from the listener on Linux: the new one is
    // blocking until DefinirNonBloquant.
    descripteur = ::accept4(FDescripteur, nullptr, nullptr, SOCK_CLOEXEC);
  } while (descripteur < 0 && errno == EINTR);
  TSocketPosix socket(descripteur);
  if (socket.EstOuvert()) socket.EnvoyerSansDelai();
  return socket;
}

bool TSocketPosix::EnvoyerSansDelai() {
  const int oui = 1;
  return ::setsockopt(FDescripteur, IPPROTO_TCP, TCP_NODELAY, &oui, sizeof oui) == 0;
}

uint16_t TSocketPosix::PortLocal() const {
  sockaddr_in adresse{};
  socklen_t taille = sizeof adresse;
  // After a bind to port 0 this is how the port picked by the kernel is learned.
  if (::getsockname(FDescripteur, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0) return 0;
  return ntohs(adresse.sin_port);
}

bool TSocketPosix::AdresseDistante(sockaddr_in& AAdresse) const {
  socklen_t taille = sizeof AAdresse;
  return ::getpeername(FDescripteur, reinterpret_cast<sockaddr*>(&AAdresse), &taille) == 0;
}

bool TSocketPosix::DefinirNonBloquant(bool ANonBloquant) {
  // The present flags are read first so that changing O_NONBLOCK leaves the others as they were.
  const int drapeaux = ::fcntl(FDescripteur, F_GETFL);
  if (drapeaux < 0) return false;
  return ::fcntl(FDescripteur, F_SETFL, ANonBloquant ? drapeaux | O_NONBLOCK : drapeaux & ~O_NONBLOCK) == 0;
}

bool TSocketPosix::DefinirTaillesTampons(int AEnvoi, int AReception) {
  // The two sizes are set in turn: when the second fails, the first has already taken effect.
  if (AEnvoi > 0 && ::setsockopt(FDescripteur, SOL_SOCKET, SO_SNDBUF, &AEnvoi, sizeof AEnvoi) != 0) return false;
  if (AReception > 0 && ::setsockopt(FDescripteur, SOL_SOCKET, SO_RCVBUF, &AReception, sizeof AReception) != 0)
    return false;
  return true;
}

namespace {
bool AttendreSocket(int ADescripteur, short AEvenement, int ADelaiMs) {
  pollfd attente{ADescripteur, AEvenement, 0};
  int resultat;
  do {
    resultat = ::poll(&attente, 1, ADelaiMs);
  } while (resultat < 0 && errno == EINTR);
  // poll also reports errors and hang-ups that were not asked for, so true can mean that the next
  // call on the socket will fail. False covers both a delay that ran out and a failed poll. A
  // negative delay waits without limit.
  return resultat > 0;
}
}  // namespace

bool TSocketPosix::AttendreLecture(int ADelaiMs) { return AttendreSocket(FDescripteur, POLLIN, ADelaiMs); }
bool TSocketPosix::AttendreEcriture(int ADelaiMs) { return AttendreSocket(FDescripteur, POLLOUT, ADelaiMs); }

}  // namespace ks
