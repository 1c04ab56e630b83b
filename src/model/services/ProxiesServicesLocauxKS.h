// The proxy lists of a planning base: building one creates every business
// service of the base, in one fixed order, and each service registers its
// proxies in the list while it is constructed; local code then finds any
// service by interface (GetService) and clients obtain the proxies through
// the proxy-management service.
//
// The creation table (ServicesLocauxKS) is data: for each service, its
// class, how it is constructed, the interfaces it registers a proxy for and
// the client kinds of those proxies. A service's unit registers the maker of
// its class (EnregistrerFabriqueServiceKS) at the model's start-up; a row
// without a maker is skipped and the others keep their order, since services
// look one another up through the list while they work. A maker that raises
// stops the creation of the list (the exception goes on to the instanciator).
//
//   TProxiesServicesLocauxKS        the business services; no call envelope:
//                                   each service operation opens its own
//                                   transaction; each incoming call reads
//                                   the connected user's rights once
//   TProxiesServicesLocauxServeurKS the same, then the external-file
//                                   services (ServicesFichierExterne.h), the
//                                   call envelope over the
//                                   base (every remote call on the list runs
//                                   in a transaction of the base, real or
//                                   simulated) and the proxy-management
//                                   service over the list and the base's
//                                   client/server multicast manager
// The server's list also makes the web-space entry service (its maker
// registered under "TServiceDuruvOvo"), after the external-file services.
//
// DeclarerListesProxiesServicesKS gives the base instanciator the maker of
// these lists (the model's start-up).
//
// Threads: the main thread. Ownership: the list holds the services through
// their proxies; it is owned by the persisted base it is attached to.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"

namespace ks {

class TBaseXiKS;
class TNetBase;

// What a service's constructor takes besides its proxy list.
enum class TypeConstructionServiceKS : uint8_t {
  ServiceKS,                    // the persisted base and the base
  Archivage,                    // the base's archive parameters and the base
  Sauvegarde,                   // the single-user backup parameters, the backup parameters, the base
  ListeEtBase,                  // the base
  RapportDImport,               // the external-file table, the import-report table, the base
  SourceImportAuto,             // the automatic-import source table, the base
  FichierParametreUtilisateur,  // the external-file table, the users table of the users base
                                // (none without one), the persisted base, the base
};

// One row of the creation table.
struct TypeServiceLocalKS {
  const char* Classe;
  TypeConstructionServiceKS Construction;
  const char* Interfaces[2];  // the second nullptr when the service registers one
  uint32_t TypesDeClient;     // of its proxies (none of them asynchronous); TypeDeClientAucunClient:
                              // a local-only proxy, which no client is handed
};

// The rows in creation order.
std::span<const TypeServiceLocalKS> ServicesLocauxKS();

// What a maker is given.
struct TypeCreationServiceKS {
  TListeProxiesServicesInvocables* Liste;
  TNetBase* NetBase;
  TBaseXiKS* BaseXiKS;
};
// Makes the service of a row, which registers its proxies in ACreation.Liste.
using TFabriqueServiceKS = void (*)(const TypeCreationServiceKS& ACreation);

// Registers the maker of the row of AClasse; a class outside the table
// raises EListError, and so does a second maker for a class.
void EnregistrerFabriqueServiceKS(const char* AClasse, TFabriqueServiceKS AFabrique);
// Takes the maker of AClasse away (nothing when there is none).
void RetirerFabriqueServiceKS(const char* AClasse);

class TProxiesServicesLocauxKS : public TListeProxiesServicesInvocables {
  KS_CLASSE_DECLAREE(TProxiesServicesLocauxKS, TListeProxiesServicesInvocables)
 public:
  // A new network identifier, then every service of the table that has a
  // maker, in order, over ABaseXiKS and its persisted base ANetBase (neither owned).
  TProxiesServicesLocauxKS(TBaseXiKS* ABaseXiKS, TNetBase* ANetBase);

  // The incoming call inside a TInstantaneDroitsAppel (DroitsServiceKS.h):
  // the connected user's rights are read once for the whole call.
  void InvoquerViaProxy(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AReponse,
                        const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                        IInterface* AContexteSerialisation) override;
};

class TProxiesServicesLocauxServeurKS : public TProxiesServicesLocauxKS {
  KS_CLASSE_DECLAREE(TProxiesServicesLocauxServeurKS, TProxiesServicesLocauxKS)
 public:
  // The services, the external-file services, then the call envelope and
  // the proxy-management service.
  TProxiesServicesLocauxServeurKS(TBaseXiKS* ABaseXiKS, TNetBase* ANetBase);
};

// Gives the base instanciator the maker of these lists (model start-up).
void DeclarerListesProxiesServicesKS();

// The rows of the creation table that have no maker (in table order): the
// lists skip them (the "Services" trace names them once per program).
std::vector<const TypeServiceLocalKS*> ServicesLocauxSansFabrique();

// The verification service (IServiceTests) of the server's list is open to
// the planning's clients only when the server is started with the switch
// "ServiceTests" (off by default): closed, it is made for the server's own
// callers (the screens' verification), its proxy handed to no client, and a
// remote call of it is refused before anything runs. A test may force either
// way (AOuvert), or go back to the switch (std::nullopt).
bool ServiceTestsOuvertAuxClients();
void ForcerServiceTestsOuvertAuxClients(std::optional<bool> AOuvert);

}  // namespace ks
