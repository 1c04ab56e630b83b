// The update mode ("-maj", "-testmaj"): the program connects as a data
// client to the server this installation was last seen working with (the
// server remembered in the store "config.xcfg", ClientPourMaj.h), reads its
// version, and when the compatibility test says the program must be updated
// asks the machine's update service to install the server's version; then
// it disconnects and ends.
//
// TModuleClientDonneesPourMaJ (IModuleClientDonnees): the data client
// (TQsClientDonnees, owned) with its local ports "55000" and "49200", this
// program's process kind, product and name, keep-alive on, "127.0.0.1" until
// the remembered address is set. What the client reports goes to the state
// machine registered under IMachineAEtatsClientQuarn and to the trace:
//  - connected: "Connexion au Serveur réussie !";
//  - the server's descriptor over TCP: PasserConnecte, "Réception info host
//    serveur (Version = %s)";
//  - its TCP side deactivated, or disconnected: PasserDeconnecte;
//  - a socket error: the socket closed (unless the error came from a send),
//    "Échec de la connexion au Serveur (Erreur réseau #%d)", the code
//    cleared (nothing raised);
//  - bytes of no frame of the suite: "Échec de la connexion au Serveur
//    (Erreur réseau #71)" (the client closes the connection);
//  - its own descriptor: the launch option OL_MiseAJour, so that the server
//    knows the client runs for an update;
//  - the compatibility test: TesterCompatibilitePourMaj at depth 4, "Résultat
//    du test de compatibilité : %s %s";
//  - the update asked (TEvenementMettreAJour): only for a mandatory update
//    and when none is being launched, "Lancement de la mise à jour.", the
//    update client's InstallerVersionServeur(server's version, not
//    compatible, automatic), then "Lancement de la mise à jour réussi." or
//    "Échec du lancement de la mise à jour."; an exception is traced
//    ("Exception \"%s\" lors du lancement de la mise à jour.") and raised
//    again.
//
// TMachineAEtatsClientPourMaj: the client machine (network/login/
// MachineAEtatsClient.h) without login manager, over four states of its own:
// the start state tries the connection to the remembered address and port
// ("Tentative de connexion au Serveur : %s:%s"; an address that is empty, or
// a port that is no number from 1 to 65535, fails there with the failure's
// trace and goes to the disconnected state, nothing asked of the network);
// connecting does nothing of its own; connected disconnects; disconnected
// ends the main loop.
//
// TApplicationClientPourMaJ: Initialize (the store "config.xcfg" of the
// versioned application folder, filed in the list of stores; the
// non-graphical update clients of the update mode, registered under
// IClientSvcMaj and IClientSvcMajSecondaire; the trace "TracesMaJ" on
// "Journaux/TracesMaj/MisesAJour.traces" of the data folder, at level 1 with
// the switch "traces"; the remembered server; the module; the machine; its
// information object), LancerApplication (the update service reached, else
// "Connexion impossible au service de mise à jour"; the remembered address
// and port given to the machine, started on the module), Finalize (the
// client deactivated, everything taken out in the reverse order).
// StatutSortie: 0, or 1 when Initialize or LancerApplication failed.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/application/Application.h"
#include "core/objects/ChainesRessources.h"
#include "network/login/MachineAEtatsClient.h"
#include "programme/ClientPourMaj.h"

namespace ks {

class TClientSvcMajNonGraphiqueSecondaire;
class TEnvoiHostClient;
class TQsClientDonnees;
class TSocketEvenements;
struct TypeMauvaisFormatEchangeDonnees;
struct TypeMettreAJour;
struct TypeReceptionHostServeur;
enum class TypeEvenementErreurSocket : uint8_t;
enum class TypeGenreProcess : uint8_t;
enum class TypeProduitQuarnSolvane : uint8_t;

KS_CHAINE_RESSOURCE_EXTERNE(ApplicationClientPourMaj, ConnexionServiceImpossible)

// The update mode's data-client module.
class TModuleClientDonneesPourMaJ : public TObjetInterfacable, public virtual IModuleClientDonnees {
  KS_CLASSE_DECLAREE(TModuleClientDonneesPourMaJ, TObjetInterfacable)
  KS_INTERFACES(IModuleClientDonnees)
 public:
  // ATrace: the mode's trace (not owned, outlives the module; nil: none).
  TModuleClientDonneesPourMaJ(TypeGenreProcess AGenreProcess, TypeProduitsCompatibles AProduitsCompatibles,
                              const QString& ANomProduit, TypeProduitQuarnSolvane AGenreProduit,
                              TTraceSimple* ATrace);

  TQsClient* ClientConnexion() override;
  TGestionnaireInvocateursMultiples* GestionnaireEvenementsClient() override;
  TQsClientDonnees* Client() const { return FClient.get(); }
  bool MiseAJourEnCours() const { return FMiseAJourEnCours; }

  // The handlers (the client calls them).
  void ErreurSocket(TSocketEvenements* ASocket, int32_t& ACodeErreur, TypeEvenementErreurSocket AEvenement);
  TypeCompatibiliteApplications VerifierCompatibiliteHost(const TEnvoiHostServeur& AHost,
                                                          TypeModeDeconnexionApplicatif& ARaison);
  void MettreAJour(TypeMettreAJour& ADemande);

 protected:
  // Unsubscribes, then frees the client.
  void Destroy() override;

 private:
  void SurReceptionHost(const TypeReceptionHostServeur& AEvenement);
  void SurMauvaisFormat(const TypeMauvaisFormatEchangeDonnees& AEvenement);
  void Abonner(bool AAbonner);
  void Tracer(const QString& ATexte);

  TypeProduitsCompatibles FProduitsCompatibles;
  Ptr<TQsClientDonnees> FClient;
  TTraceSimple* FTrace;
  bool FMiseAJourEnCours = false;
};

// The update mode's states.
#define KS_ETAT_CLIENT_POUR_MAJ(Classe_, Base_) \
  class Classe_ : public Base_ {                 \
    KS_CLASSE_DECLAREE(Classe_, Base_)           \
   public:                                       \
    using Base_::Base_;
KS_ETAT_CLIENT_POUR_MAJ(TEtatClientPourMaJRechercheDeServeursSuspendue, TEtatRechercheDeServeursSuspendue)
  bool SurIdle() override;
};
KS_ETAT_CLIENT_POUR_MAJ(TEtatClientPourMaJEnCoursDeConnexion, TEtatEnCoursDeConnexion)
};
KS_ETAT_CLIENT_POUR_MAJ(TEtatClientPourMaJConnecte, TEtatConnecte)
  bool SurIdle() override;
};
KS_ETAT_CLIENT_POUR_MAJ(TEtatClientPourMaJDeconnecte, TEtatDeconnecte)
  bool SurIdle() override;
};
#undef KS_ETAT_CLIENT_POUR_MAJ

class TMachineAEtatsClientPourMaj : public TMachineAEtatsClientQuarn {
  KS_CLASSE_DECLAREE(TMachineAEtatsClientPourMaj, TMachineAEtatsClientQuarn)
 public:
  // ATraceMaj: the mode's trace (not owned; nil: none). ATraceEtats: as the
  // base's.
  TMachineAEtatsClientPourMaj(IInformationsMachineAEtats* AInformations, TTraceSimple* ATraceMaj,
                              TTraceSimple* ATraceEtats = nullptr);
  void CreerEtats() override;
  void TracerMaj(const QString& ATexte);

 protected:
  // The remembered address and port checked before anything is asked of
  // the network: a failure is traced and the machine goes disconnected.
  void LancerConnexion() override;

 private:
  TTraceSimple* FTraceMaj;
};

class TApplicationClientPourMaJ : public TApplicationQuarnVcl {
  KS_CLASSE_DECLAREE(TApplicationClientPourMaJ, TApplicationQuarnVcl)
 public:
  TApplicationClientPourMaJ(IInformationApplication* AInformationApplication, TypeGenreProcess AGenreProcess,
                            TypeProduitsCompatibles AProduitsCompatibles, const QString& ANomProduit,
                            TypeProduitQuarnSolvane AGenreProduit, IContexteExecution* AContexteExecution);
  ~TApplicationClientPourMaJ() override;

  void Initialize() override;
  void LancerApplication() override;
  void Finalize() override;

  int StatutSortie() const { return FStatutSortie; }
  // Between Initialize and Finalize; else nil.
  TTraceSimple* Trace() const { return FTrace.get(); }
  TModuleClientDonneesPourMaJ* Module() const { return FModule.get(); }

 protected:
  void SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) override;

 private:
  TypeGenreProcess FGenreProcess;
  TypeProduitsCompatibles FProduitsCompatibles;
  QString FNomProduit;
  TypeProduitQuarnSolvane FGenreProduit;
  Ptr<IPersistanceParametresApplicatif> FStore;
  Ptr<TClientSvcMajNonGraphiqueSecondaire> FClientSvcMaj;
  std::unique_ptr<TTraceSimple> FTrace;
  Ptr<TStockageConnexionServeurPourMaj> FStockage;
  Ptr<TModuleClientDonneesPourMaJ> FModule;
  Ptr<TMachineAEtatsClientPourMaj> FMachine;
  Ptr<TInformationsMachineAEtats> FInformations;
  int FStatutSortie = 0;
};

}  // namespace ks
