// The program's start-up through its controller, made by the server program
// when it serves a planning of the controller (ServeurProgramme.h, the
// planning's GUID given): the start-up state machine
// (MachineAEtatsServeurKS.h) over the program's own objects, the
// state-machine information it logs in with, the reaction to the program's
// login replies, and the link between the data server object and the
// controller client.
//
// TInformationsMachineAEtats (IInformationsMachineAEtats, the client
// machines' own, network/login/MachineAEtatsClient.h): its two
// enciphered logins with their passwords and its mode byte; whoever starts
// the program (its login window, its service start, a test) fills them, the
// machine reads them when it logs in.
//
// TGestionReponseLoginServeurKS: a reply of this program's own login (not a
// client's) that is LoginOk sets EHS_Logue on the state machine; any other
// reply moves nothing (the machine waits in EHS_EnCoursDeLogin for new
// credentials).
//
// TDemarrageControleurProgramme, at creation (after the users base, the
// link, the listening and the login objects):
//  - links the controller client and the data server object both ways: from
//    then on the data server object refuses every new client while the link
//    is down or this program not logged in on it (each is closed at once,
//    MDA_ServeurNonConnecteAuControleur: the controller gives idents only to
//    a logged data server), has the controller give each one its ident
//    while the link is up and logged in, and passes the orders it does not
//    serve to the controller;
//  - makes the information, the machine and the reply handler, and
//    registers them under IInformationsMachineAEtats, IMachineAEtatsServeurKS
//    and IGestionReponseLogin (each unless one is registered already), and
//    gives the machine to the controller-link module (the controller's
//    descriptor on the direct connection gives EHS_ConnexionPrete).
// What the machine is given:
//  - the controller link: activated on the protocol the step asks (to the
//    address and TCP port of the link's stored settings), deactivated on UDP
//    and TCP with nothing announced, its TCP side, the settings' search by
//    presence;
//  - the planning: the data-server row whose GUID is the planning's, read
//    from the program's users base after the fetch of its servers part
//    (DemanderInfosProfilsServeurs); that row becomes the current one (the
//    program's current data server, InformationApplicationKS.h, back to 0
//    at the end; the data-server module's ident, and the data-server ident
//    of the data server object and of the controller client);
//  - the login: the login manager's Loguer with the information's first
//    login and password, its second ones, mode 0, DemandeInvite, no option;
//  - the displayed base: rank 0 of the registered list of open bases,
//    loaded or not; the file the current row names read into it, saved,
//    saved when it holds changes and closed through the displayed-base
//    manager (model/serveur/GestionnaireNetBaseAfficheeServeur.h:
//    LireBaseAfficheeServeur, EnregistrerBaseAfficheeSiModifiee,
//    FermerBaseAffichee; a failed reading journalled under "Lecture de la
//    base impossible", the machine left in EHS_EnCoursDeChargementBase); the
//    current row read through the data-server module;
//  - the data server object: in service or not (listening with the
//    displayed base loaded: the program listens from its start, so a lost
//    link without a base starts no countdown and is looked for again and
//    again); activated through its
//    checks (not forced), deactivated with nothing announced; back in
//    service after the link came back, each of its connections declared
//    again to the controller (an ident asked for it);
//  - the users: the controller lost and back, broadcast through internal
//    messaging (a failed broadcast is dropped: nobody is there to tell);
//  - a critical start-up failure: OnErreurCritique (by default the message
//    journalled and the application asked to end);
//  - its trace, "EtatsServeur": the file "Etats.traces" in the "Debug" folder
//    of the application's data folder, at the level of the registry value
//    "EtatsServeur" (key "Software\Quarn Solvane\Traces"; 0, off, when
//    absent); each line is appended and the file closed, so the states
//    reached before a crash are there.
//  - the machine check (ControlePosteProgramme.h: the row bound to another
//    machine or listening on an address this machine lacks, the question
//    asked and the change asked of the controller), then the report that
//    the planning is launched here (the row's number in the program's copy,
//    the link's connection, this machine's full name), through the proxies
//    of the program's users base over the link: a refusal ends the start-up
//    ("Le planning %s a déjà été lancé."); back in service, the report "in
//    service" (the module reports the activations' changes itself).
// Not given yet (the machine then goes on as if it agreed): the row's base
// name emptied after a failed reading.
//
// With them, the service's own login (ConnexionServiceProgramme.h, over the
// application's store, registered under IParametresConnexionServiceNTClient
// unless one is): each successful login of this program keeps its
// credentials there. PreparerLoginAutomatique, called when nobody is there
// to type the login (a start by the system's service manager, a relaunch by
// the update service), gives the information the guest login "INV" with an
// empty password as its first login, the stored login and password as its
// second, the mode 7, and has the machine log in by itself when a login is
// stored (else it waits for one, as with a login window).
//
// Demarrer starts the machine (it moves from the main loop's idle steps);
// Arreter stops it. The end takes the machine from the module, unlinks the
// two objects and takes out what was registered here.
//
// Threads: main thread only. Ownership: holds its objects counted; the link,
// the listening, the module and the list of open bases are the program's and
// outlive it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "network/login/MachineAEtatsClient.h"
#include "network/login/GestionnaireLogin.h"

namespace ks {

class TGestionnaireInvocateursMultiples;
class TGestionnaireLoginClient;
class TParametresConnexionServiceNTClient;
class TFichierMDPSPRServiceSysteme;
struct IPersistanceParametresApplicatif;
class TLienControleurProgramme;
class TMachineAEtatsServeurKS;
class TModuleServeurDonneesKS;
class TQsServeurDonnees;
class TTraceSimple;
struct IMachineAEtatsServeurKS;
struct TypeDeconnexionServeur;
struct IMessagerieInterne;

class TGestionReponseLoginServeurKS : public TGestionReponseLogin {
  KS_CLASSE_DECLAREE(TGestionReponseLoginServeurKS, TGestionReponseLogin)
 public:
  // AMachine: not counted (the start-up object holds both).
  TGestionReponseLoginServeurKS(IGestionnaireLoginClient* AGestionnaire, IMachineAEtatsServeurKS* AMachine)
      : TGestionReponseLogin(AGestionnaire), FMachine(AMachine) {}
  void ReagirReponseLogin(const TypeReponseLogin& AReponse) override;

 private:
  IMachineAEtatsServeurKS* FMachine;
};

class TDemarrageControleurProgramme {
 public:
  // APlanning: the GUID of the planning's data-server row on the controller.
  // AEvenements: where the machine's state changes fire. AStore: the
  // application's (nil: no login is kept). AGestionnaireLogin: the program's
  // login manager, whose successful logins are kept.
  TDemarrageControleurProgramme(const QString& APlanning, TLienControleurProgramme* ALien, TQsServeurDonnees* AServeur,
                                TModuleServeurDonneesKS* AModule, TGestionnaireInvocateursMultiples* AEvenements,
                                IPersistanceParametresApplicatif* AStore = nullptr,
                                TGestionnaireLoginClient* AGestionnaireLogin = nullptr);
  ~TDemarrageControleurProgramme();
  TDemarrageControleurProgramme(const TDemarrageControleurProgramme&) = delete;
  TDemarrageControleurProgramme& operator=(const TDemarrageControleurProgramme&) = delete;

  void Demarrer();
  void Arreter();
  // True when the machine will log in by itself (a login is stored).
  bool PreparerLoginAutomatique();

  TMachineAEtatsServeurKS& Machine() { return *FMachine; }
  TInformationsMachineAEtats& Informations() { return *FInformations; }
  TParametresConnexionServiceNTClient& ConnexionService() { return *FConnexionService; }
  // A start-up failure that ends the application (title, message).
  std::function<void(const QString& ATitre, const QString& AMessage)> OnErreurCritique;

 private:
  void Loguer();
  void DefinirServeurDonneesCourant(uint32_t AIdent);
  void SurDeconnexionLien(const TypeDeconnexionServeur& ADeconnexion);

  TLienControleurProgramme* FLien;
  TQsServeurDonnees* FServeur;
  TModuleServeurDonneesKS* FModule;
  Ptr<TInformationsMachineAEtats> FInformations;
  Ptr<IMessagerieInterne> FMessagerie;
  std::unique_ptr<TTraceSimple> FTrace;  // outlives the machine
  Ptr<TMachineAEtatsServeurKS> FMachine;
  Ptr<TGestionReponseLoginServeurKS> FReponseLogin;
  Ptr<TParametresConnexionServiceNTClient> FConnexionService;
  bool FConnexionServiceRecensee = false;
  Ptr<TFichierMDPSPRServiceSysteme> FFichierMDPSPR;
  bool FFichierMDPSPRRecense = false;
  bool FInformationsRecensees = false;
  bool FMachineRecensee = false;
  bool FReponseLoginRecensee = false;
};

}  // namespace ks
