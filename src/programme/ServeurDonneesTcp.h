// The data server's TCP listening as the program runs it: one TCP server on
// the configured port and address (TReglagesEcouteTcp), a black-list with
// its default settings, the dead-connection control on. Each new connection
// receives its idents (local ident 0, then its own ident as direct, data
// server and controller ident: a data server without a controller link) and
// its host descriptor is answered. Network orders are refused until logins
// exist (no admission hook is installed).
//
// An address that is not one of this machine's listens on every address.
//
// Threads: main thread only. Ownership: owns the server and its black-list.
#pragma once

#include <cstdint>
#include <memory>

#include "core/application/ReglagesEcouteTcp.h"

namespace ks {

class TClassBlackListageClientServeur;
class TCommunicationTcpServeur;

class TServeurDonneesTcp {
 public:
  explicit TServeurDonneesTcp(const TReglagesEcouteTcp& AReglages);
  ~TServeurDonneesTcp();
  TServeurDonneesTcp(const TServeurDonneesTcp&) = delete;
  TServeurDonneesTcp& operator=(const TServeurDonneesTcp&) = delete;

  // Opens the listening socket; EActivationImpossible (port taken) or
  // EConversionPortImpossible (a port text that names no port) otherwise.
  void Demarrer();
  // Tells every connection that the server stops (CM_DECONNEXION, cause
  // MDA_ArretFonctionServeur), then closes them and the listening socket.
  void Arreter();
  // The port listened on (0 when stopped).
  uint16_t Port() const;
  TCommunicationTcpServeur& Serveur() { return *FServeur; }

 private:
  std::unique_ptr<TClassBlackListageClientServeur> FBlackList;
  std::unique_ptr<TCommunicationTcpServeur> FServeur;
};

}  // namespace ks
