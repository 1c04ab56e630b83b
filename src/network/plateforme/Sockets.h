// The sockets of the transport: what a communication buffer asks of a socket,
// and its POSIX form (non-blocking IPv4 TCP sockets by file descriptor).
//
// This folder is the only place of the network library that calls the
// socket API. Nothing here raises: every call answers -1 and leaves errno
// set, and the layer above turns that into its exceptions.
//
// Threads: a socket is used by one thread at a time (the main thread).
#pragma once

#include <netinet/in.h>

#include <cstdint>

namespace ks {

// The byte stream of one connected socket as the buffers see it. A
// scripted implementation stands for it in tests.
class TCustomSocketFlux {
 public:
  virtual ~TCustomSocketFlux() = default;
  // How many bytes are waiting to be received (0 when none), -1 on error.
  virtual int64_t OctetsEnAttente() = 0;
  // Receives at most ATaille bytes into ADonnees: the count received, 0 at
  // the end of the stream, -1 on error (nothing waiting included).
  virtual int64_t Recevoir(void* ADonnees, int64_t ATaille) = 0;
  // Offers ATaille bytes: the count the socket took, which may be fewer
  // (0 when its send buffer is full), -1 on error.
  virtual int64_t Envoyer(const void* ADonnees, int64_t ATaille) = 0;
};

// A socket descriptor, owned and closed at the end.
class TSocketPosix : public TCustomSocketFlux {
 public:
  explicit TSocketPosix(int ADescripteur = -1) : FDescripteur(ADescripteur) {}
  ~TSocketPosix() override;
  TSocketPosix(TSocketPosix&& AAutre) noexcept;
  TSocketPosix& operator=(TSocketPosix&& AAutre) noexcept;
  TSocketPosix(const TSocketPosix&) = delete;
  TSocketPosix& operator=(const TSocketPosix&) = delete;

  bool EstOuvert() const { return FDescripteur >= 0; }
  int Descripteur() const { return FDescripteur; }
  void Fermer();

  int64_t OctetsEnAttente() override;  // FIONREAD
  int64_t Recevoir(void* ADonnees, int64_t ATaille) override;
  int64_t Envoyer(const void* ADonnees, int64_t ATaille) override;  // never raises SIGPIPE

  // A listening TCP socket on AAdresse:APort (network order address, host
  // order port; 0 picks a free port). No SO_REUSEADDR: a port in use fails.
  static TSocketPosix EcouterTcp(uint32_t AAdresse, uint16_t APort, int AFile = 16);
  // A TCP socket connected to AAdresse:APort (blocking connect).
  static TSocketPosix ConnecterTcp(uint32_t AAdresse, uint16_t APort);
  // The next connection of a listening socket (blocking).
  TSocketPosix Accepter();
  // The local port (host order), 0 on error.
  uint16_t PortLocal() const;
  // The peer's address, false on error.
  bool AdresseDistante(sockaddr_in& AAdresse) const;
  bool DefinirNonBloquant(bool ANonBloquant);
  // Sends what is written at once (TCP_NODELAY). Under Nagle's algorithm the
  // small tail of a message (or a small message behind one not yet
  // acknowledged) waits for the peer's acknowledgement, which the peer
  // delays some 40 ms while it waits for more: every request and answer
  // would cost that delay. A message is written in one send (the transport
  // never cuts it), so this costs no extra segments. Every TCP socket of the
  // suite is set so, connected or accepted.
  bool EnvoyerSansDelai();
  // The kernel's send and receive buffer sizes (0 keeps one as it is).
  bool DefinirTaillesTampons(int AEnvoi, int AReception);
  // Waits at most ADelaiMs for the socket to be readable (or writable):
  // true when it is.
  bool AttendreLecture(int ADelaiMs);
  bool AttendreEcriture(int ADelaiMs);

 private:
  int FDescripteur;
};

}  // namespace ks
