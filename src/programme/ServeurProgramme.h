// What the server program runs between its libraries' start and end, in
// the order the program makes and starts them: its copy of the users base
// (BaseUtilisateursProgramme.h: the users-base manager, in memory, under
// IGestionBaseUtilisateurs and IGestionNetBaseUtilisateurs), its link to the
// controller (LienControleurProgramme.h: the controller-link module, its
// stored settings, the controller's parties 2, 8 and 4 registered in the
// listening's interlocutor manager), the TCP listening (ServeurDonneesTcp.h),
// the login objects over the interlocutor manager it registers, the link's
// client and the users base (LoginProgramme.h), the list of open bases over
// the server's base instanciator (InstanciateurBaseServeur.h: a base opened
// at rank 0 is published through the listening's diffusion party),
// registered under IListeNetBases unless a list is registered already, the
// data-server module over the listening's server object and the
// application's store (ModuleServeurDonneesKS.h: the checks of an activation
// that is not forced, the stop refused under exclusive use, the base told
// whether it is served, the security settings applied to the listening's
// black-list and presence limiter, with -NiveauSecurite's level over theirs
// for the run when the switch is given, their report filed as a statistics
// provider)
// with the check of the logged users before a stop that verifies the
// clients, the TCP connection trace (network/login/TraceurEvenementsTcp.h:
// in the data folder's "Journaux/Communication", the login events of the
// registered login manager, its switch in the application's store (the one
// the registered list of stores files, else the data folder's store named
// after the program, made here), its journal filed as a statistics provider
// in the registered list of providers when there is one; registered under
// ITraceurEvenementsTcp unless one is), the internal-messaging service over
// the listening's server object (network/clientserveur/MessagerieInterne.h,
// under IServiceMessagerieInterne unless one is), what is known of the published base
// (InfosBasePubliee.h: loaded, path, name, following rank 0 of the
// registered list of open bases; under IInfosBasePublieeServeur unless one
// is registered), the displayed base's file operations (model/serveur/
// GestionnaireNetBaseAfficheeServeur.h: the server's instanciator of
// displayed-base managers over the list, its user interface the event
// journals, its closing saving without asking; under
// IInstanciateurGestionNetBaseAffichee unless one is) and the recent bases
// (model/serveur/DernieresBasesOuvertes.h: 20 kept in the application's store;
// under IGestionDernieresBasesOuvertes unless one is), the folder manager
// (model/serveur/GestionnaireRepertoire.h: its table read from the
// application's store; under IGestionnaireRepertoire unless one is), the
// server's backup and archive model (model/serveur/ModeleSauvegardeArchivage.h,
// under IModeleSauvegardeArchivage) and the backup and archive administration
// of the base at rank 0 (AdminServeurGestionArchivageSauvegarde.h, under
// IAdminGestionArchivageSauvegarde), each unless one is, the application-state
// controller (ControleurEtatApplication.h: the messages kept for absent
// recipients in the application's store, the failures of the served base's
// backups and archives made messages for the supervisor, the purge of a
// backup folder after a backup; under IControleurEtatApplication unless one
// is, and then that one is left in place), and the scheduled work
// (TachesProgramme.h: the scheduled-task service and the purge agent of
// backup folders). Serving a planning of the controller (APlanning, the
// GUID of its data-server row, not empty), the program also makes its
// start-up through the controller (DemarrageControleurProgramme.h: the
// start-up state machine over these objects, the data server object linked
// to the controller client, so that it turns every client away while the
// link is down); without one it serves alone, its clients given their idents
// by the data server object itself.
//
// Demarrer opens the listening socket, then starts the scheduled work; a
// listening that cannot start raises and starts nothing more; then the
// start-up state machine starts (it moves from the main loop's idle steps).
// Arreter, after the main loop, stops the state machine, the scheduled work and
// the controller's purge (a running purge is waited for),
// then tells every connection that the server stops and closes the
// listening, then disconnects the controller link. The end takes the
// objects out in the reverse order of their making (and stops what is still
// started): the users base is released last.
//
// Threads: main thread only. Ownership: owns them all.
#pragma once

#include <QString>
#include <memory>

#include "core/application/InvocateursMultiples.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/objects/Interface.h"

namespace ks {

class TBaseUtilisateursProgramme;
class TControleurEtatApplication;
class TDemarrageControleurProgramme;
class TInstanciateurBaseServeur;
class TLienControleurProgramme;
class TListeNetBases;
class TLoginProgramme;
class TControleurClientsConnectesAvantDesactivationKSServeur;
class TModuleServeurDonneesKS;
class TServeurDonneesTcp;
class TTachesProgramme;
class TTraceurEvenementsTcp;
class TImplInfosBasePublieeServeurNetBase;
struct IListeFournisseurLogStatistiques;
struct IPersistanceParametresApplicatif;
struct IServiceMessagerieInterne;

class TServeurProgramme {
 public:
  explicit TServeurProgramme(const TReglagesEcouteTcp& AReglages, const QString& APlanning = {});
  ~TServeurProgramme();
  TServeurProgramme(const TServeurProgramme&) = delete;
  TServeurProgramme& operator=(const TServeurProgramme&) = delete;

  // The listening's exceptions go on (TServeurDonneesTcp::Demarrer).
  void Demarrer();
  void Arreter();

  TServeurDonneesTcp& Ecoute() { return *FEcoute; }
  TBaseUtilisateursProgramme& BaseUtilisateurs() { return *FBaseUtilisateurs; }
  TLienControleurProgramme& LienControleur() { return *FLien; }
  TLoginProgramme& Login() { return *FLogin; }
  TTachesProgramme& Taches() { return *FTaches; }
  TListeNetBases& Bases() { return *FBases; }
  TModuleServeurDonneesKS& Module() { return *FModule; }
  TTraceurEvenementsTcp& Traceur() { return *FTraceur; }
  // Nil when one was registered before the program.
  TControleurEtatApplication* ControleurEtat() { return FControleurEtat.get(); }
  // The program's events (the bases', the users base's, the start-up states').
  TGestionnaireInvocateursMultiples& Evenements() { return FEvenementsBases; }
  // The start-up through the controller (nil when serving alone).
  TDemarrageControleurProgramme* Demarrage() { return FDemarrage.get(); }

 private:
  TGestionnaireInvocateursMultiples FEvenementsBases;  // the application events of the bases and the users base
  std::unique_ptr<TBaseUtilisateursProgramme> FBaseUtilisateurs;
  std::unique_ptr<TLienControleurProgramme> FLien;
  std::unique_ptr<TServeurDonneesTcp> FEcoute;
  Ptr<IPersistanceParametresApplicatif> FStore;  // the application's store
  std::unique_ptr<TLoginProgramme> FLogin;
  Ptr<TObjetInterfacable> FMemorisationMaj;  // the server the update mode connects to
  Ptr<IListeFournisseurLogStatistiques> FListeStatistiques;  // outlives the tracer filed in it
  bool FListeStatistiquesRecensee = false;
  Ptr<TTraceurEvenementsTcp> FTraceur;
  bool FTraceurRecense = false;
  Ptr<IServiceMessagerieInterne> FMessagerie;  // registered here, when none was
  Ptr<TInstanciateurBaseServeur> FInstanciateur;
  Ptr<TListeNetBases> FBases;
  bool FBasesRecensees = false;
  Ptr<TImplInfosBasePublieeServeurNetBase> FInfosBasePubliee;  // follows rank 0 of the registered list
  bool FInfosBasePublieeRecensees = false;
  Ptr<IInterface> FInstanciateurBaseAffichee;  // registered here, when none was
  Ptr<IInterface> FDernieresBases;             // registered here, when none was
  Ptr<IInterface> FCarteIdentite;              // registered here, when none was
  Ptr<IInterface> FRepertoires;                // the folder manager, registered here when none was
  Ptr<IInterface> FModeleSauvegarde;           // the backup and archive model, registered here when none was
  Ptr<IInterface> FAdminSauvegarde;            // the backup and archive administration, likewise
  Ptr<TControleurEtatApplication> FControleurEtat;  // the application-state controller, registered here when none was
  Ptr<IInterface> FGestionFichierBase;         // the web console's base-file management, likewise
  Ptr<IInterface> FStockageSse;                // the antivirus server's settings, likewise
  std::unique_ptr<TModuleServeurDonneesKS> FModule;
  std::unique_ptr<TControleurClientsConnectesAvantDesactivationKSServeur> FControleClients;
  std::unique_ptr<TDemarrageControleurProgramme> FDemarrage;
  std::unique_ptr<TTachesProgramme> FTaches;
};

}  // namespace ks
