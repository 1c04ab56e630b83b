// The settings of the UDP presence exchange (clients looking for servers on
// the local network), beside the TCP listening settings (ReglagesEcouteTcp.h).
//
//   AdresseDiffusion   where presence requests go: the local network's
//                      broadcast address by default; a test points it at
//                      127.0.0.1 so that requests stay on the machine.
//   NombreMaxPairs     peers a presence table holds at most (servers seen by
//                      a client, clients seen by a server): a datagram from a
//                      new peer beyond it makes no record until silence
//                      frees room.
//
// Threads: any (plain values).
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

struct TReglagesPresenceUdp {
  QString AdresseDiffusion = QStringLiteral("255.255.255.255");
  int32_t NombreMaxPairs = 256;
};

}  // namespace ks
