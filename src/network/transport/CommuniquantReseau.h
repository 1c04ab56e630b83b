// The contract of the client/server objects through which the parties
// (network/orders/Interlocuteur.h) send their orders, and the events of those
// objects that the parties follow.
//
// Declarations only: the client/server objects themselves (their TCP and UDP
// communications, the frames, the synchronous wait) are not built yet; the
// tests give a communicant of their own (network/testing/CommuniquantTest.h).
//
// Threads: the main thread.
#pragma once

#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Interface.h"
#include "network/transport/InfosEchange.h"

namespace ks {

struct IResultat;
class TOrdreReseau;

// The protocol an order travels on.
inline constexpr uint8_t ProtocoleUdp = 0;
inline constexpr uint8_t ProtocoleTcp = 1;

// In method order.
struct ICommuniquantReseau : virtual IInterface {
  KS_INTERFACE(ICommuniquantReseau, "{6D3B9E42-1F7A-4C85-9A20-E5C4B81D7F36}")
  // Sends AOrdre (the caller keeps it) over AProtocole to the connections
  // AInfosEchange names, with the special authorisations AAutorisations,
  // and waits for its answer: AResultat is the answer's result, or an error.
  virtual void EnvoyerOrdreSynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange,
                                     Ptr<IResultat>& AResultat, int32_t AAutorisations, TOrdreReseau* AOrdre) = 0;
  // The same without waiting: AResultat stays nil unless sending failed.
  virtual void EnvoyerOrdreAsynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange,
                                      Ptr<IResultat>& AResultat, int32_t AAutorisations, TOrdreReseau* AOrdre) = 0;
  // The object's multicast events (those below among them); owned by it.
  virtual TGestionnaireInvocateursMultiples* GestionnaireInvocateursMultiples() = 0;
  // Whether its UDP, its TCP communication is active.
  virtual bool UdpActif() = 0;
  virtual bool TcpActif() = 0;

 protected:
  ~ICommuniquantReseau() = default;
};

// Events of a client/server object, fired on its multicast manager. Each
// takes a record of its own, so that events with the same arguments keep
// their own invokers.

// A connection of the object's TCP side closed (Active False) or opened.
struct TypeDeconnexionServeur {
  bool Active = false;
  int32_t IdentConnexion = 0;
  int32_t IdentConnexionServeur = 0;
};
using TEvenementDeconnexionServeur = TMethode<void(const TypeDeconnexionServeur&)>;

// The server gave a connection its idents: the local one (0 for the
// object's own connection), the direct one, the data server's, and a
// fourth passed through (the ident under which the controller knows it).
struct TypeIdentConnexionAttribue {
  int32_t IdentLocal = 0;
  int32_t IdentDirect = 0;
  int32_t IdentServeurDonnees = 0;
  int32_t Ident4 = 0;
};
using TEvenementIdentConnexionAttribue = TMethode<void(const TypeIdentConnexionAttribue&)>;

}  // namespace ks
