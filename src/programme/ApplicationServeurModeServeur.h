// The application object of the data-server mode: the product's application
// (core/produit/ApplicationKS.h) running the server program
// (ServeurProgramme.h) of one planning.
//
// Initialize, after the inherited layers, files the program's own store (its
// data folder's, named after it, filled from the configuration model of
// RecuperateurConfiguration.h) in the list of stores, makes the server
// program, which registers its objects (the users base, the controller link,
// the listening's server object, the login manager, the connection trace,
// the list of open bases; with a planning named, its start-up through the
// controller), then the start-up base parameters
// (BaseDemarrageServeur.h) under IGestionBaseDemarrageServeur, read at once,
// the administration journal (AdminServeurJournalEvenement.h, in the data
// folder) under IAdminJournalEvenement, which the objects made after it
// write to, and the publication administration (AdminServeurPublication.h) under
// IAdministrationGestionPublication (the system service counted as installed
// when its planning's instance is enabled), and the update service's clients
// (messaging/miseajour/ClientSvcMaj.h: graphical with base, interactive unless
// started by the system's service manager, which also accepts its automatic
// updates unasked) under IClientSvcMaj and IClientSvcMajSecondaire.
// Finalize takes them out in the reverse order (the bases closed, the
// application's interlocutor manager emptied before the server program
// goes), then the inherited layers take out theirs. Finalize also runs after
// an Initialize that failed.
//
// LancerApplication, after the inherited start (the journals), journals
// "Lancement de l'application", then holds the single-instance name
// "ServeurKS <major version> <planning>" (a lock file in the instances'
// folder, given back when the process ends, a crash included): when another
// process of this machine holds it, the start fails with "Le planning
// associé est déjà lancé sur ce poste." (with no text when started by the
// system's service manager, which has no one to show it to). Then the
// server program starts listening and its start-up through the controller
// prepares the automatic login with the stored credentials
// (DemarrageControleurProgramme.h): nobody types a login, the program having
// no login window (however it was started: by hand, by the system's service
// manager, relaunched by the update service, whose environment variable
// "RelanceParSvcMaj" is emptied then); then the start hook is called.
// Then the web console (http/console/AdministrationHttpServeurKS.h) is made
// and started (RPC, default port "80"; its ports served so far: the
// administration journal's, the state's, the publication's and the stop's,
// ServicesEtatPublication.h, their delegates registered at Initialize): it listens only when the settings
// (TParametresServiceWebAdmin, registered at Initialize under
// IGestionParametresServiceWebAdmin) say ADMINISTRABLE; a console that
// cannot be made is journalled and the server goes on without it. Its
// logins: the administrators of this data server in the users base
// (VerificationLoginConsole.h; a refusal journalled in the administration
// journal registered, IAdminJournalEvenement, when there is one). Its address: the data server's record's
// AdresseIPEcouteAdmin (AdresseEcouteConsole); the record is known once the
// start-up has joined the controller, so each change of the start-up's state
// compares it with the console's and, when they differ, starts the console
// again on the new one.
// TerminerApplication stops what started (the console first), journals "Arrêt de
// l'application", then the inherited stop; a stop that fails does not stop
// the shutdown.
//
// StatutSortie: 0, or 1 when Initialize or LancerApplication failed (the
// program's exit status); as a service stopped for a reason, that reason's.
//
// As a service of the system's service manager (-svc, the host of
// core/application/HoteServiceSysteme.h): the start-up state's text sent as
// its status at each change, READY=1 once the base is in service (the
// start-up's state EHS_ServeurActif; serving alone, once listening),
// STOPPING=1 with the 30000 ms estimate when the stop begins, the
// stop reason journalled at the end and given as its last status: a
// planning already served here (RA_ServeurMemeContexteExecution, status
// 12); the instance's lock file planted as no regular file, or not made
// (RA_FichierControleIncorrect, 13: the start fails with "Le fichier de
// contrôle de l'instance du planning ne peut servir : <path>", since
// nothing would keep a second server off the base then); the update
// service's stop for an installation (RA_MiseAJour, 10). A plain process
// whose planning's service is declared refuses to serve
// (TControleurServiceNTServeurTCP, ServiceSysteme.h): its start fails with
// EErreurMiseEnServiceServiceNTPresent's text before anything listens, and
// any later activation that is not forced is refused the same way.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/application/ReglagesEcouteTcp.h"
#include "core/produit/ApplicationKS.h"

namespace ks {

class TAdminServeurPublication;
class TAdminServeurJournalEvenement;
class TAuxSWEtatServeur;
class TAuxSWPublicationServeur;
class TClientSvcMajGraphiqueSecondaire;
class TAdministrationHttpServeurKS;
class TParametresServiceWebAdmin;
class TVerificationLoginConsoleProgramme;
class TImplGestionBaseDemarrageServeur;
class TRecuperateurConfiguration;
class TControleurServiceNTServeurTCP;
class TServeurProgramme;
struct TypeChangementEtatKsServeur;
struct IPersistanceParametresApplicatif;

class TApplicationServeurModeServeur : public TApplicationKS {
  KS_CLASSE_DECLAREE(TApplicationServeurModeServeur, TApplicationKS)
 public:
  // AEnService: started by the system's service manager (the switch "svc").
  // APlanning: the planning named on the command line (the switch "Serveur",
  // the GUID of its data-server row on the controller); empty, the server
  // program serves alone, without a controller.
  TApplicationServeurModeServeur(IInformationApplication* AInformationApplication,
                                 IContexteExecution* AContexteExecution, const TReglagesEcouteTcp& AReglages,
                                 bool AEnService, const QString& APlanning = {});
  ~TApplicationServeurModeServeur() override;

  void Initialize() override;
  void LancerApplication() override;
  void TerminerApplication() override;
  void Finalize() override;
  // "Serveur Kalostrennium".
  QString NomCommercial() override;

  // The single-instance name of a planning for a major version of the
  // program: "ServeurKS %1 %2".
  static QString NomInstanceServeur(uint8_t AVersionMajeure, const QString& APlanning);

  // Called at the end of a successful LancerApplication, the server
  // listening (the program prints its port).
  void SetSurDemarrage(std::function<void(TServeurProgramme&)> ASurDemarrage) {
    FSurDemarrage = std::move(ASurDemarrage);
  }
  // Between Initialize and Finalize; else nil.
  TServeurProgramme* Serveur() const { return FServeur.get(); }
  bool EnService() const { return FEnService; }
  // With the system's service manager (-svc) and a stop reason, that
  // reason's status (10 to 13, core/application/HoteServiceSysteme.h).
  int StatutSortie() const;
  // The stop's estimate given to the service manager.
  static constexpr uint32_t cEstimationTempsArretMs = 30000;
  // Whether the planning's system service is installed (its unit in the
  // units folder of the store's settings, or the package's template
  // instance enabled): a plain process then refuses to serve
  // (ServiceSysteme.h).
  bool ServiceDuPlanningInstalle() const;
  // The console's listening address for a record's AdresseIPEcouteAdmin:
  // that address when it is one of this machine's, else 127.0.0.1.
  static QString AdresseEcouteConsole(const QString& AAdresseIPEcouteAdmin);

 protected:
  void SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) override;

 private:
  void EcrireJournalApplication(const QString& ATitre, const QString& AMessage);
  void LancerConsole();
  // The current record's console address (127.0.0.1 while it is unknown).
  QString AdresseEcouteConsoleCourante() const;
  // The console started again when its address is no longer the record's.
  void SuivreAdresseConsole();
  void EcrireJournalSysteme(const QString& AMessage);
  void AbonnerServiceSysteme(bool AAbonner);
  void SurEtatDemarrage(const TypeChangementEtatKsServeur& AChangement);
  class TAbonneArretPourMaj;

  TReglagesEcouteTcp FReglages;
  bool FEnService;
  QString FPlanning;
  Ptr<TRecuperateurConfiguration> FRecuperateur;  // the source of the program's store
  Ptr<IPersistanceParametresApplicatif> FStore;  // the program's own, shared through the list of stores
  std::unique_ptr<TServeurProgramme> FServeur;
  std::unique_ptr<TControleurServiceNTServeurTCP> FControleurService;
  Ptr<TImplGestionBaseDemarrageServeur> FBaseDemarrage;
  Ptr<TAdminServeurJournalEvenement> FJournalAdmin;
  Ptr<TAdminServeurPublication> FAdminPublication;
  Ptr<TAuxSWEtatServeur> FAuxEtatServeur;
  Ptr<TAuxSWPublicationServeur> FAuxPublicationServeur;
  Ptr<TClientSvcMajGraphiqueSecondaire> FClientSvcMaj;
  Ptr<TAbonneArretPourMaj> FAbonneArretPourMaj;  // the update service's stop, as the stop reason
  Ptr<TParametresServiceWebAdmin> FParametresWebAdmin;
  std::unique_ptr<TVerificationLoginConsoleProgramme> FVerificationConsole;
  std::unique_ptr<TAdministrationHttpServeurKS> FConsole;
  bool FServeurDemarre = false;
  int FStatutSortie = 0;
  int FStatutService = 0;  // the service host's, kept at Finalize
  QString FDernierStatut;  // the start-up state's text last reported
  std::function<void(TServeurProgramme&)> FSurDemarrage;
};

}  // namespace ks
