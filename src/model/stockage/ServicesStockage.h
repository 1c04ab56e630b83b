// The business services the stored tables call (initial rows, converters,
// post-read actions), reached through the base's list of service proxies.
//
// Every business interface is declared in its definition file
// (model/interfaces/ServiceKS_<Name>.ksi, generated into ServiceKS_<Name>.h);
// a stored table includes the one interface it calls and asks the base for
// it by its type (ServiceBase<I>): no list here names the services. An
// operation without result raises when it refuses; one that answers an
// IResultat answers nil or the result that refused.
//
// Threads: the main thread (the base's).
#pragma once

#include "core/invocation/ProxyServiceInvocable.h"

namespace ks {

class TBaseXi;

struct IServiceAuthentifiant;
struct IServiceCivilite;

// The service of interface I in AListe; nil when the list (or AListe) holds none.
template <class I>
Ptr<I> GetService(const TListeProxiesServicesInvocables* AListe) {
  return AListe && AListe->ProxyRecense(I::IID) ? AListe->GetService<I>() : Ptr<I>();
}

// The base's list of service proxies; nil for a nil base or a base without one.
const TListeProxiesServicesInvocables* ListeProxiesBase(const TBaseXi* ABase);

// The service of interface I in the base's list, nil when none.
template <class I>
Ptr<I> ServiceBase(const TBaseXi* ABase) {
  return GetService<I>(ListeProxiesBase(ABase));
}

// The civilities' and the logins' services, by name (ServiceBase of their interface).
Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase);
Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase);

}  // namespace ks
