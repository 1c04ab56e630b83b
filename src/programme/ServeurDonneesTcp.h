// The data server's TCP listening as the program runs it: the data server
// object (TQsServeurDonnees) on the configured port and address
// (TReglagesEcouteTcp), its UDP side off, a black-list at the settings'
// security level (network/acces/NiveauxSecurite.h: its events declared, so
// that the accept path, the host descriptors, the frame layer and the login
// count their points), the cap on a connection's unsent bytes, the
// dead-connection control on. Working without a controller
// link, the server gives each new connection its idents itself (local ident
// 0, then the connection's own ident as direct, data-server and controller
// ident) and answers its host descriptor with its port, version and ident.
//
// What a client may send before a login is what the server object admits
// for that (network/clientserveur/Serveur.h): the remote calls marked usable
// before a connection (the proxy-management service and the published
// base's service, ServiceBasePubliee.h, of the server-level list, through
// the diffusion party, identifier 1; the list also holds the server-files
// service, ServiceInfosFichiersServeur.h, and the server-information
// service, ServiceInfosServeur.h, and the remote file system,
// SystemeFichiersADistance.h, all for an administrator) and the orders meant for
// the controller, which, without a controller link, are answered with the
// exception "Impossible de retransmettre ...".
//
// Registrations (in the extension dictionary, taken out again at the end):
// the server under IServeur; an interlocutor manager when none is registered
// (one registered already gets the diffusion party and keeps it); the
// exclusive-use state (network/clientserveur/ModeExclusif.h) and its
// notifier, each when none is registered; the stream-transfer manager
// (network/flux/) with the four managers of a base's streams and the keeper
// of the published base file's skeleton (reduced streams, and the whole base
// received from the exclusive-use holder), when none is registered, and with
// it the previous years' bases (network/flux/BasesAnneesPrecedentes.h) when
// none is registered. Every order run here passes the exclusive-use
// admission on the state made here.
//
// An address that is not one of this machine's listens on every address.
//
// Threads: main thread only. Ownership: owns the server (counted), its
// black-list, its presence limiter and the diffusion party.
#pragma once

#include <cstdint>
#include <memory>

#include "core/application/ReglagesEcouteTcp.h"
#include "core/objects/Interface.h"

namespace ks {

class TClassBlackListageClientServeur;
class TClassLimitationDemandeDePresence;
class TCommunicationTcpServeur;
class TGestionEtatModeExclusifServeur;
class TGestionModeExclusifServeur;
class TGestionnaireInvocateursMultiples;
class TGestionnaireTransfertFluxServeur;
class TQsServeurDonnees;
class TServiceInfosFichiersServeurCP;
class TServiceSystemeFichiersADistance;
struct IPersistanceParametresApplicatif;
struct IGestionnaireInterlocuteurs;
struct IInterlocuteur;

class TServeurDonneesTcp {
 public:
  // AEvenementsApplication: the application's multicast manager, where the
  // exclusive-use state fires its events (nil: the server object's own).
  explicit TServeurDonneesTcp(const TReglagesEcouteTcp& AReglages,
                              TGestionnaireInvocateursMultiples* AEvenementsApplication = nullptr);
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
  TQsServeurDonnees& ObjetServeur() { return *FServeur; }
  TCommunicationTcpServeur& Serveur();
  // Whether the program runs under the system's service manager (what the
  // server-files service asks of a folder's disk depends on it).
  void SetEnServiceSysteme(bool AEnService);
  // The application's store, where the remote file system remembers its
  // shares (nil: none remembered).
  void SetPersistance(IPersistanceParametresApplicatif* APersistance);

 private:
  std::unique_ptr<TClassBlackListageClientServeur> FBlackList;
  std::unique_ptr<TClassLimitationDemandeDePresence> FLimitation;
  Ptr<TQsServeurDonnees> FServeur;
  Ptr<IInterlocuteur> FDiffusion;
  TServiceInfosFichiersServeurCP* FServiceFichiers = nullptr;  // held by its proxy in the diffusion party's list
  Ptr<TServiceSystemeFichiersADistance> FSystemeFichiers;  // counted: the list may go first
  Ptr<IGestionnaireInterlocuteurs> FGestionnairePropre;  // the one made here, when none was registered
  bool FServeurRecense = false;
  Ptr<TGestionEtatModeExclusifServeur> FEtatModeExclusif;
  Ptr<TGestionModeExclusifServeur> FGestionModeExclusif;  // the one made here, when none was registered
  bool FEtatModeExclusifRecense = false;
  Ptr<TGestionnaireTransfertFluxServeur> FTransfertsFlux;  // the one made here, when none was registered
  bool FBasesAnneesPrecedentesRecensees = false;
};

}  // namespace ks
