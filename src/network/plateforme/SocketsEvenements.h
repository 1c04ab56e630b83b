// Event sockets: non-blocking IPv4 TCP sockets whose events arrive on the
// main thread from the main loop (each descriptor watched in the thread's
// epoll set, ReacteurEpoll.h: a wake costs the sockets that are ready, not
// every socket), and TCP listeners.
//
// The events of one socket, in the order they can happen: connection (a
// connect that completed), read (bytes are waiting), write (the socket can
// take bytes again; only while asked for, DemanderEcriture, that is while an
// emission buffer holds bytes), disconnection (the peer closed, or Fermer on
// a connected socket) and error (with the event it occurred in). Until the
// connect completes only the connection, error and disconnection events
// come. A listener has one event, the acceptance of a connected socket.
//
// An error handler may clear the code it is given; a code left set closes
// the socket (a disconnection when it was connected). Any event may free the
// socket: nothing of it is touched after its handler returns.
//
// The platform calls are those of Sockets.h: nothing here raises; a failure
// answers false (or -1) with errno set.
//
// Threads: main thread only. Ownership: whoever made the socket owns it.
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>

#include "network/plateforme/Sockets.h"


namespace ks {

class TSurveillanceDescripteur;

// The event in which a socket error occurred.
enum class TypeEvenementErreurSocket : uint8_t { eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept, eeLookup };

// One connected (or connecting) socket as the communication objects see it.
// A scripted implementation stands for it in tests.
class TSocketEvenements : public TCustomSocketFlux {
 public:
  using TEvenementSocket = std::function<void()>;
  using TErreurSocket = std::function<void(int32_t& ACode, TypeEvenementErreurSocket AEvenement)>;

  // Starts an asynchronous connect to AAdresse (network order):APort: false,
  // errno set, when it cannot even start. The outcome is the connection
  // event, or an error event (eeConnect) and the close.
  virtual bool Connecter(uint32_t AAdresse, uint16_t APort) = 0;
  // True once the connection event has come, until the socket closes.
  virtual bool Connecte() const = 0;
  // True from the start of a connect (or an acceptance) to the close.
  virtual bool Ouvert() const = 0;
  // Asks for (or stops) the write event.
  virtual void DemanderEcriture(bool AValeur) = 0;
  // Closes; a connected socket reports its disconnection unless !ASignaler.
  virtual void Fermer(bool ASignaler = true) = 0;
  // Local and peer ends (address in network order, port in host order); 0
  // when unknown.
  virtual uint32_t AdresseLocale() const = 0;
  virtual uint16_t PortLocal() const = 0;
  virtual sockaddr_in AdresseDistante() const = 0;

  TEvenementSocket SurConnexion;
  TEvenementSocket SurLecture;
  TEvenementSocket SurEcriture;
  TEvenementSocket SurDeconnexion;
  TErreurSocket SurErreur;
};

// The POSIX form: a non-blocking descriptor watched in the thread's epoll set.
class TSocketEvenementsPosix : public TSocketEvenements {
 public:
  // A connected descriptor (accepted), made non-blocking; owned.
  explicit TSocketEvenementsPosix(TSocketPosix ASocket);
  // A socket not yet open: Connecter opens it.
  TSocketEvenementsPosix();
  ~TSocketEvenementsPosix() override;
  TSocketEvenementsPosix(const TSocketEvenementsPosix&) = delete;
  TSocketEvenementsPosix& operator=(const TSocketEvenementsPosix&) = delete;

  bool Connecter(uint32_t AAdresse, uint16_t APort) override;

  bool Connecte() const override { return FConnecte; }
  bool Ouvert() const override { return FSocket.EstOuvert(); }
  void DemanderEcriture(bool AValeur) override;
  void Fermer(bool ASignaler = true) override;
  uint32_t AdresseLocale() const override;
  uint16_t PortLocal() const override { return FSocket.PortLocal(); }
  sockaddr_in AdresseDistante() const override;

  int64_t OctetsEnAttente() override { return FSocket.OctetsEnAttente(); }
  // A receive; the end of the stream or a failure it meets is reported once
  // the read event that asked for it is over.
  int64_t Recevoir(void* ADonnees, int64_t ATaille) override;
  int64_t Envoyer(const void* ADonnees, int64_t ATaille) override { return FSocket.Envoyer(ADonnees, ATaille); }
  // The kernel's buffer sizes (tests force partial sends with a small one).
  bool DefinirTaillesTampons(int AEnvoi, int AReception) { return FSocket.DefinirTaillesTampons(AEnvoi, AReception); }

 private:
  void Surveiller();
  void QuandPret(uint32_t AEvenements);
  void QuandLisible();
  void QuandInscriptible();
  // Reports the error; true when the handler cleared it.
  bool Erreur(int32_t ACode, TypeEvenementErreurSocket AEvenement);
  void MettreAJourEcriture();

  TSocketPosix FSocket;
  std::unique_ptr<TSurveillanceDescripteur> FSurveillance;
  bool FLectureActive = false;
  bool FEcritureActive = false;
  bool FConnecte = false;
  bool FEcritureDemandee = false;
  // What the receives of the current read event met: how many there were,
  // the end of the stream, a failure (its errno).
  int32_t FReceptions = 0;
  bool FFinFlux = false;
  int32_t FErreurReception = 0;
  mutable sockaddr_in FAdresseDistante{};
  mutable bool FAdresseDistanteConnue = false;
  std::shared_ptr<bool> FVivant = std::make_shared<bool>(true);
};

// A listening IPv4 TCP socket with SO_REUSEADDR (a port that another
// listener holds still fails).
class TEcouteurTcp {
 public:
  TEcouteurTcp();
  ~TEcouteurTcp();
  TEcouteurTcp(const TEcouteurTcp&) = delete;
  TEcouteurTcp& operator=(const TEcouteurTcp&) = delete;

  // Listens on AAdresse (network order):APort (0 picks a free port); false,
  // errno set, on failure.
  bool Ecouter(uint32_t AAdresse, uint16_t APort, int AFile = 128);
  void Fermer();
  bool Ouvert() const { return FSocket.EstOuvert(); }
  uint16_t PortLocal() const { return FSocket.PortLocal(); }

  // Each accepted connection, handed over connected and non-blocking.
  std::function<void(std::unique_ptr<TSocketEvenementsPosix> ASocket)> SurAcceptation;
  // An acceptance that failed (other than "nothing waiting").
  std::function<void(int32_t ACode)> SurErreur;

 private:
  void QuandLisible();

  TSocketPosix FSocket;
  std::unique_ptr<TSurveillanceDescripteur> FSurveillance;
  std::shared_ptr<bool> FVivant = std::make_shared<bool>(true);
};

// The IPv4 address of a host name (network order), from the resolver:
// false when it has none.
bool ResoudreHoteIPv4(const QByteArray& ANom, uint32_t& AAdresse);

}  // namespace ks
