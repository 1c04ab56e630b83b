// The published base's service (IServiceBasePubliee), on the data server's
// server-level list (the diffusion party's own list, ServeurDonneesTcp.h):
// what a client asks first to reach the base the server publishes.
//
// IdentifiantsReseauxBasePubliee answers the network identifier of the
// published base's proxy list (the key of its services in the diffusion
// party) and that of the proxy list of its client/server multicast manager
// (its notifications); with no published base in the registered list of open
// bases it raises "Base publiée introuvable". Its proxy is handed to every
// client kind but the top bit; its method carries the special
// authorisations 256 (a client may ask before its login; the identifiers
// alone give access to nothing).
//
// Threads: main thread only. Ownership: held by its proxy in the list it
// was made on.
#pragma once

#include "core/invocation/ServiceInvocable.h"
#include "programme/IServiceBasePubliee.h"

namespace ks {

constexpr uint32_t AutorisationsBasePubliee = 256;

class TServiceBasePublieeDonnees : public TServiceInvocable, public virtual IServiceBasePubliee {
  KS_CLASSE(TServiceBasePublieeDonnees, TServiceInvocable)
  KS_INTERFACES(IServiceBasePubliee, IInvokable)
 public:
  using TServiceInvocable::TServiceInvocable;

  void IdentifiantsReseauxBasePubliee(TGUID& AIdentifiantServices, TGUID& AIdentifiantNotifications) override;

 protected:
  void DeclarerProxies() override;
};

}  // namespace ks
