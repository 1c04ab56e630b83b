/*
 * Turns the readiness of watched descriptors into the connection, read, write, disconnection and
 * error handlers of a socket, and into accepted sockets for a listener. Connecter or the accepting
 * constructor starts a watch; QuandPret then sends each wake to the write side, which also settles
 * a pending connect, and to the read side. FLectureActive and FEcritureActive mirror what the
 * watch was asked for, while FEcritureDemandee keeps what the user asked for. FVivant is a shared
 * flag that the destructor sets to false, so a method holding a copy can see that a handler
 * destroyed the object.
 */
#include "network/plateforme/SocketsEvenements.h"

#include "network/plateforme/ReacteurEpoll.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/epoll.h>

#include <cerrno>
#include <utility>

namespace ks {

namespace {

// With 100 connections waiting, one wake accepts 64 and the next one the other 36.
constexpr int cAcceptationsParReveil = 64;

bool RendreNonBloquantEvt(int ADescripteur) {
  const int drapeaux = ::fcntl(ADescripteur, F_GETFL);
  return drapeaux >= 0 && ::fcntl(ADescripteur, F_SETFL, drapeaux | O_NONBLOCK) == 0;
}

sockaddr_in AdresseSocketEvt(uint32_t AAdresse, uint16_t APort) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = AAdresse;
  adresse.sin_port = htons(APort);
  return adresse;
}

}  // namespace

// ---------------------------------------------------------------------------
// One socket.

TSocketEvenementsPosix::TSocketEvenementsPosix() = default;

// The socket is connected from the start, so SurConnexion is not called for it. A closed ASocket
// leaves the object closed and unwatched.
TSocketEvenementsPosix::TSocketEvenementsPosix(TSocketPosix ASocket) : FSocket(std::move(ASocket)) {
  if (!FSocket.EstOuvert()) return;
  RendreNonBloquantEvt(FSocket.Descripteur());
  FConnecte = true;
  Surveiller();
}

// Destruction reports no disconnection. The watch ends here, before the member FSocket closes the
// descriptor.
TSocketEvenementsPosix::~TSocketEvenementsPosix() {
  *FVivant = false;
  FSurveillance.reset();
}

bool TSocketEvenementsPosix::Connecter(uint32_t AAdresse, uint16_t APort) {
  // An earlier connection is dropped without its disconnection event, and stays dropped even if
  // the new connect cannot start.
  Fermer(false);
  TSocketPosix socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.EstOuvert()) return false;
  socket.EnvoyerSansDelai();
  const sockaddr_in adresse = AdresseSocketEvt(AAdresse, APort);
  int resultat;
  do {
    resultat = ::connect(socket.Descripteur(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
  } while (resultat != 0 && errno == EINTR);
  // EINPROGRESS is the usual answer of a non-blocking connect. One that completes at once takes
  // the same path, so SurConnexion is not called from inside Connecter.
  if (resultat != 0 && errno != EINPROGRESS) return false;
  FSocket = std::move(socket);
  FConnecte = false;
  Surveiller();
  // The connect's outcome comes as the socket becoming writable.
  FEcritureActive = true;
  FSurveillance->DefinirInteret(FLectureActive, FEcritureActive);
  return true;
}

void TSocketEvenementsPosix::Surveiller() {
  // While a connect is pending there is nothing to read: QuandInscriptible turns reading on when
  // it succeeds.
  FLectureActive = FConnecte;
  FEcritureActive = false;
  FSurveillance = std::make_unique<TSurveillanceDescripteur>(FSocket.Descripteur(), FLectureActive, FEcritureActive,
                                                             [this](uint32_t AEvenements) { QuandPret(AEvenements); });
}

void TSocketEvenementsPosix::QuandPret(uint32_t AEvenements) {
  // The copy outlives the object: a handler may destroy it, and the flag must still be readable
  // afterwards.
  const std::shared_ptr<bool> vivant = FVivant;
  const bool erreur = (AEvenements & (EPOLLERR | EPOLLHUP)) != 0;
  // A connect's outcome (its error included) is the write side's.
  if (FEcritureActive && ((AEvenements & EPOLLOUT) || (erreur && !FConnecte))) {
    // The write side goes first, so a connect that completes with data already waiting reports the
    // connection before the read. A refused connect comes here through EPOLLERR, even without
    // EPOLLOUT.
    QuandInscriptible();
    if (!*vivant || !FSocket.EstOuvert()) return;
  }
  // Tested after the write side, which may just have set FLectureActive. On a connected socket
  // errors and hang-ups come here too, where a receive finds their cause.
  if (FLectureActive && (AEvenements & (EPOLLIN | EPOLLRDHUP | EPOLLERR | EPOLLHUP))) QuandLisible();
}

void TSocketEvenementsPosix::DemanderEcriture(bool AValeur) {
  // Before the connection the request is only remembered; QuandInscriptible applies it once
  // connected.
  FEcritureDemandee = AValeur;
  MettreAJourEcriture();
}

void TSocketEvenementsPosix::MettreAJourEcriture() {
  // During a connect the write interest serves to learn its outcome and must not be switched off
  // by a request.
  if (!FSurveillance || !FConnecte) return;
  FEcritureActive = FEcritureDemandee;
  FSurveillance->DefinirInteret(FLectureActive, FEcritureActive);
}

void TSocketEvenementsPosix::Fermer(bool ASignaler) {
  if (!FSocket.EstOuvert()) return;
  const bool connecte = std::exchange(FConnecte, false);
  FAdresseDistanteConnue = false;
  // The watch is removed while the descriptor is still open, then the socket is closed.
  FSurveillance.reset();
  FLectureActive = FEcritureActive = false;
  FSocket.Fermer();
  FEcritureDemandee = false;
  // Called last, with the state already cleared: the handler may free the object or start a new
  // Connecter, and a nested Fermer finds the socket closed and returns.
  if (connecte && ASignaler && SurDeconnexion) SurDeconnexion();
}

uint32_t TSocketEvenementsPosix::AdresseLocale() const {
  sockaddr_in adresse{};
  socklen_t taille = sizeof adresse;
  if (!FSocket.EstOuvert() ||
      ::getsockname(FSocket.Descripteur(), reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
    return 0;
  return adresse.sin_addr.s_addr;
}

sockaddr_in TSocketEvenementsPosix::AdresseDistante() const {
  // A connected socket's peer does not change: asked once (every read wants it).
  if (FAdresseDistanteConnue) return FAdresseDistante;
  sockaddr_in adresse{};
  // Kept only once connected: before that the peer is unknown and the answer is all zeros. Fermer
  // forgets the kept address, since the next connection may have another peer.
  if (FSocket.EstOuvert() && FSocket.AdresseDistante(adresse) && FConnecte) {
    FAdresseDistante = adresse;
    FAdresseDistanteConnue = true;
  }
  return adresse;
}

bool TSocketEvenementsPosix::Erreur(int32_t ACode, TypeEvenementErreurSocket AEvenement) {
  const std::shared_ptr<bool> vivant = FVivant;
  // The handler gets this copy by reference and may set it to 0. A code left as ECONNRESET, for
  // example, closes the socket and reports the disconnection.
  int32_t code = ACode;
  if (SurErreur) SurErreur(code, AEvenement);
  if (!*vivant) return true;
  if (code == 0) return true;
  Fermer(true);
  return false;
}

int64_t TSocketEvenementsPosix::Recevoir(void* ADonnees, int64_t ATaille) {
  const int64_t recus = FSocket.Recevoir(ADonnees, ATaille);
  ++FReceptions;
  // A receive of 0 bytes also answers 0, without meaning the end of the stream, hence the test of
  // ATaille. The close waits for QuandLisible, so the handler can first finish with the bytes it
  // took.
  if (recus == 0 && ATaille > 0)
    FFinFlux = true;
  else if (recus < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
    FErreurReception = errno;
  return recus;
}

void TSocketEvenementsPosix::QuandLisible() {
  if (!FConnecte) return;
  // The handler receives without a count asked first (one system call per
  // read event); what its receives met, the end of the stream or a failure,
  // is handled after it.
  FReceptions = 0;
  // Cleared for each read event, so that what an earlier receive met is not taken for this one's
  // outcome.
  FFinFlux = false;
  FErreurReception = 0;
  const std::shared_ptr<bool> vivant = FVivant;
  if (SurLecture) SurLecture();
  if (!*vivant || !FConnecte) return;
  // The handler did receive, so the recorded outcome tells enough. A receive that only met EAGAIN
  // records neither an end nor a failure, and the socket stays open.
  if (FReceptions > 0) {
    if (FErreurReception != 0) {
      if (!Erreur(FErreurReception, TypeEvenementErreurSocket::eeReceive)) return;
      Fermer(true);
    } else if (FFinFlux) {
      Fermer(true);
    }
    return;
  }
  // The handler left the bytes waiting (frames of an earlier read still
  // have their turn to come): readable with nothing waiting is the end of
  // the stream, or an error.
  if (FSocket.OctetsEnAttente() > 0) return;
  // No bytes were counted, which does not tell an end of stream from an error. Peeking at one byte
  // does, and leaves it in the queue if data arrived in the meantime.
  char octet;
  ssize_t lu;
  do {
    lu = ::recv(FSocket.Descripteur(), &octet, 1, MSG_PEEK | MSG_DONTWAIT);
  } while (lu < 0 && errno == EINTR);
  if (lu > 0) return;
  // A wake with nothing to read and nothing wrong: the socket is kept.
  if (lu < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (lu < 0 && !Erreur(errno, TypeEvenementErreurSocket::eeReceive)) return;
  Fermer(true);
}

void TSocketEvenementsPosix::QuandInscriptible() {
  if (!FConnecte) {
    int erreur = 0;
    socklen_t taille = sizeof erreur;
    // SO_ERROR gives the result of the asynchronous connect, 0 when it succeeded, and reading it
    // clears it.
    if (::getsockopt(FSocket.Descripteur(), SOL_SOCKET, SO_ERROR, &erreur, &taille) != 0) erreur = errno;
    if (erreur != 0) {
      FEcritureActive = false;
      FSurveillance->DefinirInteret(FLectureActive, FEcritureActive);
      const std::shared_ptr<bool> vivant = FVivant;
      int32_t code = erreur;
      if (SurErreur) SurErreur(code, TypeEvenementErreurSocket::eeConnect);
      // A connect that failed leaves nothing to keep, whatever the handler did.
      if (*vivant) Fermer(false);
      return;
    }
    // FConnecte must be set before MettreAJourEcriture, which does nothing on an unconnected
    // socket. That call passes on both interests: reading starts, and writing stays on only if it
    // was asked for meanwhile.
    FConnecte = true;
    FLectureActive = true;
    MettreAJourEcriture();
    if (SurConnexion) SurConnexion();
    return;
  }
  if (!FEcritureDemandee) {
    FEcritureActive = false;
    FSurveillance->DefinirInteret(FLectureActive, FEcritureActive);
    return;
  }
  // The write interest stays on after the handler: whoever has nothing left to send calls
  // DemanderEcriture(false).
  if (SurEcriture) SurEcriture();
}

// ---------------------------------------------------------------------------
// Listeners.

TEcouteurTcp::TEcouteurTcp() = default;

TEcouteurTcp::~TEcouteurTcp() {
  *FVivant = false;
  Fermer();
}

bool TEcouteurTcp::Ecouter(uint32_t AAdresse, uint16_t APort, int AFile) {
  Fermer();
  TSocketPosix socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.EstOuvert()) return false;
  const int oui = 1;
  const sockaddr_in adresse = AdresseSocketEvt(AAdresse, APort);
  // SO_REUSEADDR must come before the bind: it lets a restarted listener take its port again while
  // old connections linger in TIME_WAIT.
  if (::setsockopt(socket.Descripteur(), SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui) != 0 ||
      ::bind(socket.Descripteur(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::listen(socket.Descripteur(), AFile) != 0)
    return false;
  FSocket = std::move(socket);
  FSurveillance = std::make_unique<TSurveillanceDescripteur>(FSocket.Descripteur(), true, false,
                                                             [this](uint32_t) { QuandLisible(); });
  return true;
}

void TEcouteurTcp::Fermer() {
  FSurveillance.reset();
  FSocket.Fermer();
}

void TEcouteurTcp::QuandLisible() {
  // SurAcceptation may close or destroy the listener, so the loop tests the flag, then the socket,
  // before each accept.
  const std::shared_ptr<bool> vivant = FVivant;
  // A bounded number per wake: a flood of connections leaves the other
  // sockets their turn (the rest stay ready for the next wake).
  for (int accepte = 0; accepte < cAcceptationsParReveil && *vivant && FSocket.EstOuvert(); ++accepte) {
    int descripteur;
    do {
      descripteur = ::accept4(FSocket.Descripteur(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (descripteur < 0 && errno == EINTR);
    if (descripteur < 0) {
      // Any failure ends this wake, but "nothing waiting" is the normal end and is not reported.
      if (errno != EAGAIN && errno != EWOULDBLOCK && SurErreur) SurErreur(errno);
      return;
    }
    TSocketPosix connexion(descripteur);
    connexion.EnvoyerSansDelai();
    auto socket = std::make_unique<TSocketEvenementsPosix>(std::move(connexion));
    // Ownership passes to the handler, which should set the socket's own handlers before the main
    // loop runs again. Without a handler the connection is closed at the end of this turn.
    if (SurAcceptation) SurAcceptation(std::move(socket));
  }
}

// Waits for the resolver, so the calling thread is held meanwhile. The first address of the list
// is taken, and AAdresse is left untouched on failure.
bool ResoudreHoteIPv4(const QByteArray& ANom, uint32_t& AAdresse) {
  addrinfo indices{};
  indices.ai_family = AF_INET;
  indices.ai_socktype = SOCK_STREAM;
  addrinfo* resultats = nullptr;
  if (ANom.isEmpty() || ::getaddrinfo(ANom.constData(), nullptr, &indices, &resultats) != 0 || !resultats)
    return false;
  AAdresse = reinterpret_cast<const sockaddr_in*>(resultats->ai_addr)->sin_addr.s_addr;
  ::freeaddrinfo(resultats);
  return true;
}

}  // namespace ks
