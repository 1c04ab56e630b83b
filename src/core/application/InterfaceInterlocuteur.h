// A party of exchanges: the program, a peer over the network or a process
// behind a pipe, with which orders and remote service calls are exchanged.
// The interlocutor manager (ApplicationCommune.h) keeps them by identifier;
// the bases publish their proxy lists to the one that serves remote calls;
// the network library builds the parties themselves (network/orders/).
//
// A remote call travels as one request block (the proxy list's key, the
// service, the method, the parameter and annex bytes) and comes back as one
// answer block; both are described where the parties build and read them
// (network/orders/Interlocuteur.h).
//
// Threads: the main thread.
#pragma once

#include <cstdint>

#include "core/objects/Guid.h"
#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TListeProxiesServicesInvocables;
class TGestionnaireInvocateursMultiplesCS;

// The operations in the interface's order.
struct IInterlocuteur : virtual IInterface {
  KS_INTERFACE(IInterlocuteur, "{5C0E7A91-3D24-4B8F-A6E2-9F13B7D0C548}")
  // The serialisation context (an IContexteSerialisation) given to the
  // formatters of the orders and calls it serves; nil clears it.
  virtual Ptr<IInterface> GetContexteSerialisation() = 0;
  virtual void SetContexteSerialisation(IInterface* AContexte) = 0;
  // The list of the proxies reached with the server-level key; nil when it
  // has none. Owned by the interlocutor.
  virtual TListeProxiesServicesInvocables* ListeProxies() = 0;
  // The multicast invokers reached with the notification key; nil when it
  // has none. Owned by the interlocutor.
  virtual TGestionnaireInvocateursMultiplesCS* GestionnaireInvocateursMultiplesCS() = 0;
  // The identifier that travels with its orders.
  virtual uint32_t Identifiant() = 0;
  // Adds a proxy list, kept (not owned) under its network identifier (nil
  // ignored; a list whose identifier is present already raises EListError);
  // removes the entry of its identifier (nothing when absent or nil).
  virtual void AjouterListeProxies(TListeProxiesServicesInvocables* AListe) = 0;
  virtual void RetirerListeProxies(TListeProxiesServicesInvocables* AListe) = 0;
  // Calls method AIndiceMethode of the service AGuidService held by the
  // other side in the proxy list of key AClef. The parameter and annex
  // bytes are taken (emptied as they are copied); AReponse gets the output
  // bytes, nothing for an asynchronous call. A remote failure is raised here.
  virtual void InvoquerDistant(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse,
                               bool AAsynchrone, int32_t AAutorisations, TByteDynArray& ADonneesAnnexes,
                               TByteDynArray& AParametres, int32_t AIndiceMethode) = 0;
  // Runs such a call on this side: the proxy list of key AClef (the
  // server-level key, the notification key, or a list added above) and its
  // service AGuidService.
  virtual void InvoquerLocal(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse,
                             const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                             int32_t AIndiceMethode) = 0;

 protected:
  ~IInterlocuteur() = default;
};

// The keys of the two lists every interlocutor may hold itself.
// The server-level proxy list (ListeProxies).
inline constexpr TGUID ClefListeProxiesServeur = TGUID::Lire("{1776CAEA-EAFE-41E1-B08C-067413C03608}");
// The multicast invokers of notifications (GestionnaireInvocateursMultiplesCS).
inline constexpr TGUID ClefInvocateursMultiples = TGUID::Lire("{A6EF995D-2D18-41EC-BF0D-D41CB0AF34D3}");

}  // namespace ks
