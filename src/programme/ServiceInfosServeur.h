// The server-information service (IServiceInfosServeur) on the data server's
// server-level list (ServeurDonneesTcp.h), over the data server object.
//
// NombreClientsConnectes counts the connections of the server's table: a
// connection of the guest ("Invité" as its client identity) counts nowhere;
// a relay counts as a relay; a connection without a host name that has an
// address, and any connection that is its own parent, counts as direct;
// any other counts as reached through a relay, and ADemandeurViaRelais
// tells whether the asking connection (a non-zero ident) is one of those.
// GetModeExclusifServeur answers whether the registered exclusive-use
// state has the exclusive mode on (false without one).
//
// GetInfosClientsConnectes answers the displayed rows of the connections
// (AffUtilisateurConnecte.h) and whether a connection holds the exclusive
// use. DeconnecterClientConnecte disconnects that connection, announcing
// the cause given (a byte that is not a cause is refused, nothing done).
// Only an administrator (the connected user of the call is the super user)
// may call either: anybody else gets "Droits insuffisants", and nothing is
// listed or disconnected.
//
// Threads: main thread only. Ownership: held by its proxy in the list it
// was made on; the server object outlives it.
#pragma once

#include <cstdint>

#include "core/invocation/ServiceInvocable.h"
#include "programme/IServiceInfosServeur.h"

namespace ks {

struct IServeur;

// Raises "Droits insuffisants" unless the connected user of the call is the
// super user (the administrator): the right of the server-level services
// that list or act on the server itself.
void ExigerAdministrateurServeur();

class TServiceInfosServeur : public TServiceInvocable, public virtual IServiceInfosServeur {
  KS_CLASSE(TServiceInfosServeur, TServiceInvocable)
  KS_INTERFACES(IServiceInfosServeur, IInvokable)
 public:
  // AServeur: not counted.
  TServiceInfosServeur(TListeProxiesServicesInvocables* AListe, IServeur* AServeur)
      : TServiceInvocable(AListe), FServeur(AServeur) {}

  void NombreClientsConnectes(uint32_t& ANbClientDirects, uint32_t& ANbClientViaRelais, uint32_t& ANbRelais,
                              bool& ADemandeurViaRelais, uint32_t AIdentConnexionDemandeur) override;
  void GetModeExclusifServeur(bool& AServeurModeExclusif) override;
  void GetInfosClientsConnectes(bool& AServeurModeExclusif, TAffUtilisateurConnecteDynArray& ATableau) override;
  void DeconnecterClientConnecte(uint32_t AIdentConnexion, uint8_t AMode) override;

 protected:
  void DeclarerProxies() override;

 private:
  IServeur* FServeur;
};

}  // namespace ks
