// The root of the business services: an object that serves one interface
// (the concrete class implements it) and makes itself reachable by
// registering proxies in a proxy list, where local code finds it with
// GetService<I>() and remote callers through the list's proxies.
//
// A concrete service overrides DeclarerProxies: it builds the description of
// its interface, binds the article-number parameters to their tables, makes
// the proxy with its client kinds, registers it with RecenserProxy, then sets
// the special authorisations of the methods that need them. DeclarerProxies
// runs once the object is whole, from AfterConstruction (Nouveau<T> calls it),
// never from a constructor. When it raises, the proxies already registered
// are taken out of the list again and the construction fails.
//
// Threads: the main thread. Ownership: a service is self-freeing; each proxy
// it registers holds it (a counted reference), so it lives as long as the
// list keeps one of its proxies. It does not own the list.
#pragma once

#include <vector>

#include "core/objects/Guid.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IProxyServiceInvocable;
class TListeProxiesServicesInvocables;

class TServiceInvocable : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TServiceInvocable, TObjetInterfacable)
 public:
  // Self-freeing; AListeProxies (not owned) receives the proxies.
  explicit TServiceInvocable(TListeProxiesServicesInvocables* AListeProxies)
      : TObjetInterfacable(true), FListeProxies(AListeProxies) {}

  TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies; }

  // Makes this service AProxy's implementation, then adds AProxy to the list.
  void RecenserProxy(IProxyServiceInvocable* AProxy);

  // DeclarerProxies, then the inherited construction end.
  void AfterConstruction() override;

 protected:
  // Declares the service's proxies (see above).
  virtual void DeclarerProxies() = 0;

 private:
  TListeProxiesServicesInvocables* FListeProxies;  // not owned
  std::vector<TGUID> FRecenses;                    // while DeclarerProxies runs
};

}  // namespace ks
