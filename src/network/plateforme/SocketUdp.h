// The datagram socket of the presence exchange: a non-blocking IPv4 UDP
// socket, broadcast allowed, bound to every address on one port, whose
// waiting datagrams are announced on the main thread from the main loop (a
// QSocketNotifier).
//
// The port is bound without SO_REUSEADDR: a port that another socket holds
// fails with EADDRINUSE, so two servers never share one. Nothing here raises:
// a failure answers false or -1 with errno set.
//
// Threads: main thread only. Ownership: whoever made the socket owns it; the
// read event may free it (nothing of it is touched after its handler).
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "network/plateforme/Sockets.h"

class QSocketNotifier;

namespace ks {

class TSocketUdp {
 public:
  TSocketUdp();
  ~TSocketUdp();
  TSocketUdp(const TSocketUdp&) = delete;
  TSocketUdp& operator=(const TSocketUdp&) = delete;

  // Opens the socket on APort (0 picks a free one), every address, broadcast
  // allowed; false, errno set, on failure (nothing left open).
  bool Ouvrir(uint16_t APort);
  void Fermer();
  bool Ouvert() const { return FSocket.EstOuvert(); }
  // The bound port (host order), 0 when closed.
  uint16_t PortLocal() const { return FSocket.PortLocal(); }
  // One datagram of a batch read: the caller's buffer, then what was read.
  struct TDatagramme {
    void* Donnees = nullptr;
    int64_t Capacite = 0;
    int64_t Taille = 0;  // its whole size (larger than Capacite when it was cut)
    sockaddr_in Emetteur{};
  };
  // Takes up to ANombre waiting datagrams in one system call: the number
  // taken, 0 when none waits, -1 on error (errno). Fewer than ANombre: none
  // was left at the time of the call.
  int RecevoirPlusieurs(TDatagramme* ADatagrammes, int ANombre);
  // Sends one datagram: the bytes sent, -1 on error (errno).
  int64_t EnvoyerVers(const void* ADonnees, int64_t ATaille, const sockaddr_in& ADestinataire);
  bool DefinirTaillesTampons(int AEnvoi, int AReception) { return FSocket.DefinirTaillesTampons(AEnvoi, AReception); }

  // Datagrams are waiting (called again while some are left).
  std::function<void()> SurLecture;

 private:
  TSocketPosix FSocket;
  std::unique_ptr<QSocketNotifier> FLecture;
};

}  // namespace ks
