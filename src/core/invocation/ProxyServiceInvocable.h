// Service proxies and proxy lists.
//
// A proxy stands for one service in a proxy list, on either side of a
// connection:
//  - on the side that owns the service it holds the service object (its
//    implementation) and runs the calls that arrive as bytes (Invoquer): it
//    reads the inputs, calls the implementation through its interface's
//    dispatcher, and writes the outputs;
//  - on a calling side it holds an invoker (IInvocateurService) and answers
//    the service's interface itself: each call on it is marshalled into bytes,
//    handed to the invoker, and its outputs are read back into the caller's
//    variables.
// TProxyGeneriqueServiceInvocable does both for any interface from its
// description (InfoServiceInvocable.h) and the interface's generated code
// (ConcentrateurDInterface.h). TProxyServiceLocal registers a service that only
// local code may reach: it has no description, is never handed to a client
// and refuses every call that comes as bytes.
//
// Bytes of a call (each value as its parameter's serialiser writes it, with a
// binary formatter in UTF-8 and the carrier's serialisation context):
//   parameters: the inputs in declaration order;
//   answer:     the outputs from the last parameter to the first, the
//               function's result last.
// The owning side refuses, before reading anything, a method number below 3
// (the counting methods, which a peer must never reach) or beyond the
// description, and refuses parameter bytes that the reads leave unconsumed;
// every value made for a call is freed on every path.
//
// Serialised form of a proxy: service GUID, AsynchronePossible (Boolean); the
// generic proxy adds its description. A proxy read from a peer is refused
// unless the peer's description matches the generated declaration of the same
// GUID (method count, frame sizes and offsets, modes, serialiser kinds and
// sizes, down to elements and fields; a serialiser bound to a table may stand
// for a plain number of the same size). The proxy then works with the
// description of the declaration, taking from the peer's only its special
// authorisations and table-bound serialisers: values are marshalled as the
// C++ types of the declaration, never as a peer says. A GUID without
// generated code gives a proxy that refuses every call.
//
// TListeProxiesServicesInvocables keeps proxies by service GUID in insertion
// order, gives local code a service by interface (GetService<I>: the
// implementation itself on the owning side, the proxy's callable interface on
// a calling side) and runs incoming calls inside its call envelope
// (GestionDonneesAnnexes.h): a call is kept as a whole or not at all.
//
// A generic proxy keeps, per method, what a call needs besides its values'
// bytes (the parameters' containers, the frame, the stream and formatter, the
// request and answer bytes) and reuses it call after call: a call takes it
// and gives it back with every value reset; a call that finds it taken (a
// call made from inside another one) works with its own. A call that fails
// frees what it took, and buffers grown past a bound are not kept.
//
// Threads: the main thread; nothing here is locked. Ownership: a list is a
// plain object owned by its creator (a base, a party, a multicast manager) and
// holds its proxies by counted reference; a proxy holds its implementation,
// its invoker and its description.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/GestionDonneesAnnexes.h"
#include "core/invocation/InvocateurService.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ObjetSerialisable.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ProxyServiceInvocable, ServiceNonRecense)
KS_CHAINE_RESSOURCE_EXTERNE(ProxyServiceInvocable, InvocationDistanteInterdite)
KS_CHAINE_RESSOURCE_EXTERNE(ProxyServiceInvocable, DescriptionIncompatible)
KS_CHAINE_RESSOURCE_EXTERNE(ProxyServiceInvocable, ImplementationSansService)
KS_CHAINE_RESSOURCE_EXTERNE(ProxyServiceInvocable, ParametresNonConsommes)

// Every client kind.
constexpr uint32_t TousTypesDeClient = 0xFFFFFFFFu;
// The top bit alone: a proxy no client is handed.
constexpr uint32_t TypeDeClientAucunClient = 0x80000000u;

// In slot order.
struct IProxyServiceInvocable : virtual IInterface {
  KS_INTERFACE(IProxyServiceInvocable, "{F355DD7B-7F0C-4CF2-81AF-7034403B79A7}")
  virtual TGUID GetGuidService() = 0;
  // The service object on its owner's side; nil elsewhere.
  virtual Ptr<IInterface> GetImplementation() = 0;
  virtual void SetImplementation(IInterface* AImplementation) = 0;
  // The kinds of client the proxy may be handed to (AND with the client's kind).
  virtual uint32_t TypesDeClient() = 0;
  // Calls may be sent without waiting for their answer.
  virtual bool AsynchronePossible() = 0;
  // The carrier of calls on a calling side; nil on the owner's side.
  virtual Ptr<IInvocateurService> GetInvocateur() = 0;
  virtual void SetInvocateur(IInvocateurService* AInvocateur) = 0;
  // Owning side: runs method AIndiceMethode from its parameter bytes; the
  // output bytes into AReponse.
  virtual void Invoquer(int32_t AIndiceMethode, IInterface* AContexteSerialisation, const TByteDynArray& AParametres,
                        TByteDynArray& AReponse) = 0;

 protected:
  ~IProxyServiceInvocable() = default;
};

// The base of proxies: GUID, implementation, client kinds, invoker. Runs no call.
class TProxyServiceInvocable : public TObjetSerialisable,
                               public virtual IProxyServiceInvocable,
                               public virtual IFSPourTrace {
  KS_CLASSE_DECLAREE(TProxyServiceInvocable, TObjetSerialisable)
  KS_INTERFACES(IProxyServiceInvocable, IFSPourTrace)
 public:
  // Self-freeing by default; every client kind.
  explicit TProxyServiceInvocable(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}

  TGUID GetGuidService() override { return FGuidService; }
  Ptr<IInterface> GetImplementation() override { return FImplementation; }
  void SetImplementation(IInterface* AImplementation) override;
  uint32_t TypesDeClient() override { return FTypesDeClient; }
  bool AsynchronePossible() override { return FAsynchronePossible; }
  Ptr<IInvocateurService> GetInvocateur() override { return FInvocateur; }
  void SetInvocateur(IInvocateurService* AInvocateur) override;
  // Here: Exception (a plain proxy runs nothing).
  void Invoquer(int32_t AIndiceMethode, IInterface* AContexteSerialisation, const TByteDynArray& AParametres,
                TByteDynArray& AReponse) override;

  // The service GUID, then AsynchronePossible.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // "Classe", "Service", "AsynchronePossible".
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // No method of the service gives anything back.
  virtual bool SansSortie() { return false; }

 protected:
  TGUID FGuidService;
  Ptr<IInterface> FImplementation;
  uint32_t FTypesDeClient = TousTypesDeClient;
  bool FAsynchronePossible = false;
  Ptr<IInvocateurService> FInvocateur;
};

class TProxyGeneriqueServiceInvocable;

// The hub of a generic proxy: calls on the proxy's callable interface become
// calls sent through the proxy's invoker.
class TConcentrateurServiceInvocable : public TConcentrateurDInterface {
  KS_CLASSE_DECLAREE(TConcentrateurServiceInvocable, TConcentrateurDInterface)
 public:
  explicit TConcentrateurServiceInvocable(TProxyGeneriqueServiceInvocable* AProxy)
      : TConcentrateurDInterface(false), FProxy(AProxy) {}
  void Executer(int32_t AIndice, void* const* ATrame) override;

 private:
  TProxyGeneriqueServiceInvocable* FProxy;  // the container (not counted)
};

// The proxy of any service described by its interface's description.
class TProxyGeneriqueServiceInvocable : public TProxyServiceInvocable, public virtual IAvecInfoServiceInvocable {
  KS_CLASSE_DECLAREE(TProxyGeneriqueServiceInvocable, TProxyServiceInvocable)
 public:
  // To be read from a stream.
  explicit TProxyGeneriqueServiceInvocable(bool AutoLiberation = true);
  // Over ADescription (its GUID), with its flag and client kinds.
  TProxyGeneriqueServiceInvocable(Ptr<IInfoServiceInvocable> ADescription, bool AAsynchronePossible,
                                  uint32_t ATypesDeClient = TousTypesDeClient);

  // Keeps ADescription and readies the callable interface (set once). An
  // interface without generated code gives a proxy that refuses every call.
  void SetDescription(Ptr<IInfoServiceInvocable> ADescription);
  Ptr<IInfoServiceInvocable> GetInfoServiceInvocable() override { return FDescription; }

  // IAvecInfoServiceInvocable and the usual lookup; then, for the service
  // GUID, the callable interface.
  using TObjetInterfacable::QueryInterface;
  bool QueryInterface(const TGUID& IID, void*& Obj) override;

  void Invoquer(int32_t AIndiceMethode, IInterface* AContexteSerialisation, const TByteDynArray& AParametres,
                TByteDynArray& AReponse) override;

  // The base fields, then the description. Reading refuses a description
  // that does not match the generated declaration of its GUID.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  bool SansSortie() override;

  void AfterConstruction() override;

 protected:
  void Destroy() override;

 private:
  friend class TConcentrateurServiceInvocable;
  // Calling side: method AIndice with the caller's frame, through the invoker.
  void InvoquerDistant(int32_t AIndice, void* const* ATrame);

  // What one call of a method needs besides its values' bytes.
  class TEtatAppel;
  struct TLibererEtatAppel {
    void operator()(TEtatAppel* AEtat) const;
  };
  using TEtatAppelPtr = std::unique_ptr<TEtatAppel, TLibererEtatAppel>;
  // The kept state of method AIndice, or a new one; ALiberer: the call owns
  // the values it reads (the owning side).
  TEtatAppelPtr PrendreEtatAppel(int32_t AIndice, bool ALiberer);
  // AEtat's values reset, then kept for the next call of AIndice (or freed).
  void RendreEtatAppel(int32_t AIndice, TEtatAppelPtr AEtat);
  // Frees the kept states (before the description they follow goes).
  void LibererEtatsAppel();

  Ptr<IInfoServiceInvocable> FDescription;
  Detenu<TConcentrateurServiceInvocable> FConcentrateur;
  // One slot per method of FDescription: its kept state, nil while a call holds it.
  std::unique_ptr<std::atomic<TEtatAppel*>[]> FEtatsAppel;
  int32_t FNombreEtatsAppel = 0;
};

// The proxy of a service only local code may reach: no description, never
// handed to a client, every call as bytes refused.
class TProxyServiceLocal : public TProxyServiceInvocable {
  KS_CLASSE_DECLAREE(TProxyServiceLocal, TProxyServiceInvocable)
 public:
  explicit TProxyServiceLocal(const TGUID& AGuidService);
  // Exception "L'invocation à distance n'est pas autorisée pour ce type de service".
  void Invoquer(int32_t AIndiceMethode, IInterface* AContexteSerialisation, const TByteDynArray& AParametres,
                TByteDynArray& AReponse) override;
};

// A proxy read from AFormateur: an object section of a proxy class (any other
// class is refused before it is made), nil allowed.
Ptr<IProxyServiceInvocable> LireProxy(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);

// The proxies of a base or a party.
class TListeProxiesServicesInvocables : public TObject {
  KS_CLASSE_DECLAREE(TListeProxiesServicesInvocables, TObject)
 public:
  // Empty, with a new random network identifier.
  TListeProxiesServicesInvocables();
  TListeProxiesServicesInvocables(const TListeProxiesServicesInvocables&) = delete;
  TListeProxiesServicesInvocables& operator=(const TListeProxiesServicesInvocables&) = delete;

  // The list's identifier on the network (the key under which a party keeps
  // it). Replaceable: a client gives its copy the server list's identifier.
  const TGUID& IdentifiantReseau() const { return FIdentifiantReseau; }
  void SetIdentifiantReseau(const TGUID& AIdentifiant) { FIdentifiantReseau = AIdentifiant; }
  // The call envelope (nil: calls run without one).
  Ptr<IGestionDonneesAnnexes> GestionDonneesAnnexes() const { return FGestionDonneesAnnexes; }
  void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion);

  bool ProxyRecense(const TGUID& AGuidService) const { return FParGuid.contains(AGuidService); }
  // The proxy of AGuidService; an unknown GUID raises Exception
  // "Service non recensé %s" (the GUID braced).
  Ptr<IProxyServiceInvocable> GetProxy(const TGUID& AGuidService) const;
  // Adds AProxy under AGuidService, or replaces the proxy there in place; nil removes it.
  void SetProxy(const TGUID& AGuidService, IProxyServiceInvocable* AProxy);
  // SetProxy under the proxy's own GUID.
  void AjouterProxy(IProxyServiceInvocable* AProxy);
  void Vider();
  int32_t Nombre() const { return int32_t(FProxies.size()); }
  // The proxies whose client kinds share a bit with ATypeDeClient, in order.
  std::vector<Ptr<IProxyServiceInvocable>> TableauProxies(uint32_t ATypeDeClient) const;

  // Runs an incoming call: the proxy of AGuidService (unknown: "Service non
  // recensé %s"), inside a transaction opened by the envelope from
  // ADonneesAnnexes and kept only when the call succeeds; the output bytes
  // into AReponse. A list that must frame its incoming calls further
  // overrides it and calls this one inside its frame.
  virtual void InvoquerViaProxy(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AReponse,
                        const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                        IInterface* AContexteSerialisation);

  // The object that serves AGuidService locally: the proxy's implementation
  // when it has one, else the proxy itself. Unknown: "Service non recensé %s".
  Ptr<IInterface> ObjetService(const TGUID& AGuidService) const;
  // The service of interface I (nil when that object does not answer I).
  template <class I>
  Ptr<I> GetService() const {
    return Supports<I>(ObjetService(I::IID).get());
  }

 private:
  TGUID FIdentifiantReseau;
  std::vector<Ptr<IProxyServiceInvocable>> FProxies;  // insertion order
  std::unordered_map<TGUID, IProxyServiceInvocable*> FParGuid;
  Ptr<IGestionDonneesAnnexes> FGestionDonneesAnnexes;
};

// Lets serialisers of the class tree of ARacine stand, in a description read
// from a peer, for a plain number of the same size (numbers bound to a table;
// the database library declares its own at start-up).
void AutoriserSerialisateurLie(const TClass& ARacine);

// Declares the proxy classes under their names (start-up of the core).
void DeclarerMetaInfoProxies();

}  // namespace ks
