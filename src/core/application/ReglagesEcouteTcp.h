// Where and how the data server listens for its TCP clients: its port and
// address, from the command line over the defaults.
//
//   -PortTcp <port>         the port (a number, or a "tcp" service name); 49500 by default
//   -AdresseTcp <address>   the address to listen on; every address by default
//   -NiveauSecurite <1..4>  the black-list's security level; 3 by default
//                           (1 switches the black-list off)
//
// The limits that protect the server before a login (frame size, relayed
// connections per relay, what a connection passes on to the controller), the
// most bytes a connection may leave unread, what the controller link may
// hold for the clients, and the dead-connection control have their defaults
// here; nothing on the command line changes them.
//
// Threads: any (it reads the command line only).
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

struct TReglagesEcouteTcp {
  QString PortTcp = QStringLiteral("49500");
  QString AdresseTcp;                        // empty: every address
  int32_t NombreMaxRelayes = 256;            // relayed connections a relay may open
  int32_t TailleMaxTrameNonLogue = 1048576;  // frame data before a login (bytes)
  bool DeconnecterClientsMorts = true;       // silent connections closed after 3 minutes
  // Bytes waiting for a connection that does not read them; past it the
  // connection is closed.
  int64_t TailleMaxEmissionEnAttente = int64_t(16) << 20;
  // Before a login, what one connection passes on to the controller: the
  // largest order (bytes), the orders at once, then the orders a second.
  int32_t TailleMaxOrdreRelayeAvantLogin = 16384;
  int32_t OrdresRelayesAvantLogin = 8;
  int32_t OrdresRelayesAvantLoginParSeconde = 2;
  // Bytes waiting on the controller link past which no client's order is
  // passed on (the sender is told, as when the link is down).
  int64_t TailleMaxEmissionControleur = int64_t(16) << 20;
  int32_t NiveauSecurite = 3;                // the black-list's level (1 to 4)
  // The level came from the command line: it rules for this run over the
  // stored security settings' (which keep theirs).
  bool NiveauSecuriteDonne = false;
};

// The defaults, with the command line's -PortTcp and -AdresseTcp over them
// and -NiveauSecurite over them (a switch given without a value, or a level
// out of 1 to 4, leaves the default).
TReglagesEcouteTcp LireReglagesEcouteTcp();

}  // namespace ks
