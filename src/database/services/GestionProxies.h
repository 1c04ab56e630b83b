// The proxy-management service and what a calling side runs to obtain, from
// the other side of a link, the proxies of the services it may call.
//
// The owning side: TServiceGestionProxies serves one proxy list (a base's,
// a party's) and, optionally, the notification proxies of a client/server
// multicast manager. Its own proxy is declared for the top client bit alone,
// so that it is never among the proxies it hands out; RecupererProxies
// carries the special authorisations 256.
//
// The calling side: RecupererProxiesDistants calls RecupererProxies on the
// other side through a network invoker addressing a list there that holds
// the service, then gives every proxy received the invoker and adds it to
// the local list, binds every notification proxy received to the local
// multicast invokers of its interface (calls that arrive through it reach
// the local subscribers), and hands the envelope received to the invoker,
// so that later calls carry the calling base's annex data.
//
// What the other side answers is a peer's bytes (the output bytes of
// RecupererProxies: the notification proxies, the envelope, the proxies,
// each array as a 32-bit count and its object sections). It is read whole
// before anything is changed here: counts are checked against the bytes
// left, only proxy classes and the base's envelope class are made, each
// proxy's description is checked against the generated declaration of its
// GUID, and bytes left over refuse the answer. A proxy of an interface
// without generated code here (or one that carries no description) is left
// out and traced ("Services"). A refused answer raises and leaves the local
// list, the multicast manager and the invoker as they were.
//
// Who is asking. A peer chooses the client kind it asks for; the owning side
// hands out no proxy beyond the kinds the transport knows for the calling
// party (TTypeDeClientAppelant, set for the length of each call that came
// from a peer). A local call is served as asked.
//
// The answer made once. RecupererProxies writes every proxy with its whole
// description (a few KiB), the same bytes at each call as long as nothing
// they come from has changed: the service's own proxy keeps the output bytes
// of its last few calls, each for the parameters' bytes, the calling peer's
// kinds and the serialisation context it was made for, and gives them again
// while the generation of what proxies describe has not moved (a proxy
// added to, replaced in or removed from any list, a description set or
// read, a serialiser replaced, an envelope set: InfoServiceInvocable.h).
// The bytes given are those a new call would write.
//
// Threads: the main thread. Ownership: the service is held by its proxy in
// the list it serves (it does not own the list or the manager).
#pragma once

#include <cstdint>
#include <optional>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ServiceInvocable.h"
#include "database/services/IServiceGestionProxies.h"
#include "database/services/TypeTableauProxies.h"

namespace ks {

class TGestionnaireInvocateursMultiplesCS;
struct IInvocateurService;

// Client kinds of the proxies (AND with the kind a caller speaks for).
constexpr uint32_t TypeDeClientPlanning = 4;            // the planning's clients
constexpr uint32_t TypeDeClientServiceMiseAJour = 64;   // the update-service pair
constexpr uint32_t TypeDeClientAdministration = 128;    // the administration
// Every kind but the top bit: what a party asks the server for.
constexpr uint32_t TypeDeClientTousSaufGestion = 0x7FFFFFFFu;
// The special authorisations of RecupererProxies.
constexpr uint32_t AutorisationsRecupererProxies = 256;

// The client kinds of the peer whose call is running, for the guard's life
// (nested guards restore the one before). Set by the transport around each
// call that came from a peer, with the kinds it knows for that peer.
class TTypeDeClientAppelant {
 public:
  explicit TTypeDeClientAppelant(uint32_t ATypesDeClient);
  ~TTypeDeClientAppelant();
  TTypeDeClientAppelant(const TTypeDeClientAppelant&) = delete;
  TTypeDeClientAppelant& operator=(const TTypeDeClientAppelant&) = delete;

  // ADemande AND the kinds of the peer whose call is running; ADemande
  // itself when no peer's call is running (a local call).
  static uint32_t Restreindre(uint32_t ADemande);
  // The kinds of the peer whose call is running (none for a local call).
  static std::optional<uint32_t> Courant();

 private:
  std::optional<uint32_t> FPrecedent;
};

class TServiceGestionProxies : public TServiceInvocable, public virtual IServiceGestionProxies {
  KS_CLASSE_DECLAREE(TServiceGestionProxies, TServiceInvocable)
  KS_INTERFACES(IServiceGestionProxies, IInvokable)
 public:
  // Serves AListe (not owned; receives this service's proxy) and the
  // notification proxies of AGestionnaire (not owned; nil: none).
  TServiceGestionProxies(TListeProxiesServicesInvocables* AListe, TGestionnaireInvocateursMultiplesCS* AGestionnaire);

  // The list's proxies for the client kind asked (restricted to the calling
  // peer's kinds), the list's envelope, and the manager's notification
  // proxies for the same kinds (empty without a manager).
  void RecupererProxies(uint32_t ATypeDeClient, TypeTableauProxies& ATableauProxies,
                        Ptr<IGestionDonneesAnnexes>& AGestion, TypeTableauProxies& ATableauProxiesNotif) override;

 protected:
  // The description with 256 on "RecupererProxies", a generic proxy for the
  // top client bit alone, not asynchronous.
  void DeclarerProxies() override;

 private:
  TGestionnaireInvocateursMultiplesCS* FGestionnaire;  // not owned
};

// The description of IServiceGestionProxies, with the special authorisations
// 256 on "RecupererProxies".
Ptr<IInfoServiceInvocable> DescriptionGestionProxies();

// The outputs of RecupererProxies.
struct TypeReponseRecupererProxies {
  TypeTableauProxies Proxies;
  Ptr<IGestionDonneesAnnexes> Gestion;
  TypeTableauProxies ProxiesNotif;
};

// Reads the output bytes of RecupererProxies sent by a peer (AContexte: the
// serialisation context of the reading side) into AReponse, which is left
// as it was when the bytes are refused (see the top of this file). Answers
// how many proxies were left out.
int32_t LireReponseRecupererProxies(const TByteDynArray& AOctets, IInterface* AContexte,
                                    TypeReponseRecupererProxies& AReponse);
// Writes them as the owning side's proxy does.
void EcrireReponseRecupererProxies(const TypeReponseRecupererProxies& AReponse, IInterface* AContexte,
                                   TByteDynArray& AOctets);

// Fills AListe with the proxies of the other side that AInvocateur reaches
// (a list there holding a TServiceGestionProxies), for AInvocateur's client
// kind; the notification proxies go to AGestionnaire (nil: left aside) and
// the envelope to AInvocateur. A failure raises and changes nothing here.
void RecupererProxiesDistants(TListeProxiesServicesInvocables* AListe, IInvocateurService* AInvocateur,
                              TGestionnaireInvocateursMultiplesCS* AGestionnaire);

// Declares the classes an answer may carry and registers the interface's
// generated code (start-up of the database library).
void DeclarerMetaInfoGestionProxies();

}  // namespace ks
