// The connection state machine of a program that connects to a data server
// as a client (the update mode), and the information it shares with the
// program's start-up (address, port and version of the server, the logins).
//
// States: one instance of each class, made by CreerEtats and owned by the
// machine. A state says which actions it allows (the sixteen queries of
// TEtatConnexionClientQuarn, all False unless the state answers True); an
// action asks the machine for a new state (DemanderEtat), which is entered on
// a later idle pass: one transition per pass, none while the client
// connection has orders sent and still waiting for their answer. A state
// requested twice in a row is queued once. The departure and arrival hooks
// may raise: their exceptions are swallowed and the transition stands.
//
// The trace "TraceMachineAEtats": dated lines in the "Debug" folder of the
// program's data folder, the file named after the executable with
// ".MachineAEtats.Traces"; its level is the registry value "EtatsClient" of
// "Software\Quarn Solvane\Traces" (0, off, when absent).
//
// TInformationsMachineAEtats: the fields and their operations in the
// interface's slot order; the times of EnAttente come from the clock given
// (Now by default), so a test moves them.
//
// Threads: main thread only; the idle passes are TServicesApplication's
// dsqIdle passes (a test calls TServicesApplication::Invoquer itself).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ValeursChiffrees.h"

namespace ks {

class TGestionnaireInvocateursMultiples;
class TMachineAEtatsClient;
class TQsClient;
class TServiceIdleClient;
class TTraceSimple;
struct IGestionnaireLoginClient;
enum class TypeStatutConnexion : uint8_t;

KS_CHAINE_RESSOURCE_EXTERNE(MachineAEtatsClient, DejaEnMarche)
KS_CHAINE_RESSOURCE_EXTERNE(MachineAEtatsClient, NonDemarree)

struct IInformationsMachineAEtats : virtual IInterface {
  KS_INTERFACE(IInformationsMachineAEtats, "{5E2C8A41-9D07-4B6F-A3E8-71C0F4D29B56}")
  virtual QString GetAdresseServeur() = 0;
  virtual void SetAdresseServeur(const QString& AValeur) = 0;
  virtual QString GetPortServeur() = 0;
  virtual void SetPortServeur(const QString& AValeur) = 0;
  virtual TypeVersion GetVersionServeur() = 0;
  virtual void SetVersionServeur(const TypeVersion& AValeur) = 0;
  virtual bool GetDrapeau1() = 0;
  virtual void SetDrapeau1(bool AValeur) = 0;
  virtual TypeLoginChiffre GetLogin1() = 0;
  virtual void SetLogin1(const TypeLoginChiffre& AValeur) = 0;
  virtual TypeLoginChiffre GetLogin2() = 0;
  virtual void SetLogin2(const TypeLoginChiffre& AValeur) = 0;
  virtual TypeMotDePasseChiffre GetMotDePasse1() = 0;
  virtual void SetMotDePasse1(const TypeMotDePasseChiffre& AValeur) = 0;
  virtual TypeMotDePasseChiffre GetMotDePasse2() = 0;
  virtual void SetMotDePasse2(const TypeMotDePasseChiffre& AValeur) = 0;
  virtual bool GetDrapeau2() = 0;
  virtual void SetDrapeau2(bool AValeur) = 0;
  virtual bool GetDrapeau3() = 0;
  virtual void SetDrapeau3(bool AValeur) = 0;
  virtual QString GetTexte() = 0;
  virtual void SetTexte(const QString& AValeur) = 0;
  virtual bool GetEnAttente() = 0;
  // True: waiting from now (start and last refresh now); False: not waiting.
  virtual void SetEnAttente(bool AValeur) = 0;
  // Whether the wait still counts (AFlag F, limit A and interval C in
  // minutes; see the .cpp). A wait beyond its limit ends here.
  virtual bool AttenteValide(bool AFlag, double ALimiteMinutes, double AIntervalleMinutes) = 0;
  // While waiting, the last refresh is now.
  virtual void RafraichirAttente() = 0;
  virtual bool GetDrapeauFinal() = 0;
  virtual void SetDrapeauFinal(bool AValeur) = 0;
  // The data server's start-up mode byte of its login (0, 7 for an
  // automatic login); after the shared fields.
  virtual uint8_t GetMode() = 0;
  virtual void SetMode(uint8_t AMode) = 0;

 protected:
  ~IInformationsMachineAEtats() = default;
};

class TInformationsMachineAEtats : public TObjetInterfacable, public virtual IInformationsMachineAEtats {
  KS_CLASSE_DECLAREE(TInformationsMachineAEtats, TObjetInterfacable)
  KS_INTERFACES(IInformationsMachineAEtats)
 public:
  // AHorloge: the current time (nil: Now).
  explicit TInformationsMachineAEtats(std::function<TDateTime()> AHorloge = nullptr);

  QString GetAdresseServeur() override { return FAdresseServeur; }
  void SetAdresseServeur(const QString& AValeur) override { FAdresseServeur = AValeur; }
  QString GetPortServeur() override { return FPortServeur; }
  void SetPortServeur(const QString& AValeur) override { FPortServeur = AValeur; }
  TypeVersion GetVersionServeur() override { return FVersionServeur; }
  void SetVersionServeur(const TypeVersion& AValeur) override { FVersionServeur = AValeur; }
  bool GetDrapeau1() override { return FDrapeau1; }
  void SetDrapeau1(bool AValeur) override { FDrapeau1 = AValeur; }
  TypeLoginChiffre GetLogin1() override { return FLogin1; }
  void SetLogin1(const TypeLoginChiffre& AValeur) override { FLogin1 = AValeur; }
  TypeLoginChiffre GetLogin2() override { return FLogin2; }
  void SetLogin2(const TypeLoginChiffre& AValeur) override { FLogin2 = AValeur; }
  TypeMotDePasseChiffre GetMotDePasse1() override { return FMotDePasse1; }
  void SetMotDePasse1(const TypeMotDePasseChiffre& AValeur) override { FMotDePasse1 = AValeur; }
  TypeMotDePasseChiffre GetMotDePasse2() override { return FMotDePasse2; }
  void SetMotDePasse2(const TypeMotDePasseChiffre& AValeur) override { FMotDePasse2 = AValeur; }
  bool GetDrapeau2() override { return FDrapeau2; }
  void SetDrapeau2(bool AValeur) override { FDrapeau2 = AValeur; }
  bool GetDrapeau3() override { return FDrapeau3; }
  void SetDrapeau3(bool AValeur) override { FDrapeau3 = AValeur; }
  QString GetTexte() override { return FTexte; }
  void SetTexte(const QString& AValeur) override { FTexte = AValeur; }
  bool GetEnAttente() override { return FEnAttente; }
  void SetEnAttente(bool AValeur) override;
  bool AttenteValide(bool AFlag, double ALimiteMinutes, double AIntervalleMinutes) override;
  void RafraichirAttente() override;
  bool GetDrapeauFinal() override { return FDrapeauFinal; }
  void SetDrapeauFinal(bool AValeur) override { FDrapeauFinal = AValeur; }
  uint8_t GetMode() override { return FMode; }
  void SetMode(uint8_t AMode) override { FMode = AMode; }

  // A login with its password.
  void SetLogin1(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse) {
    FLogin1 = ALogin;
    FMotDePasse1 = AMotDePasse;
  }
  void SetLogin2(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse) {
    FLogin2 = ALogin;
    FMotDePasse2 = AMotDePasse;
  }

  TDateTime DebutAttente() const { return FDebutAttente; }
  TDateTime DerniereAttente() const { return FDerniereAttente; }

 private:
  TDateTime Maintenant() const;

  std::function<TDateTime()> FHorloge;
  QString FAdresseServeur;
  QString FPortServeur;
  TypeVersion FVersionServeur;
  bool FDrapeau1 = false;
  TypeLoginChiffre FLogin1;
  TypeMotDePasseChiffre FMotDePasse1;
  TypeLoginChiffre FLogin2;
  TypeMotDePasseChiffre FMotDePasse2;
  bool FDrapeau2 = false;
  bool FDrapeau3 = false;
  QString FTexte;
  bool FEnAttente = false;
  TDateTime FDebutAttente;
  TDateTime FDerniereAttente;
  bool FDrapeauFinal = true;
  uint8_t FMode = 0;
};

// A state of the machine: its hooks, empty here.
class TEtatConnexionClient : public TObject {
  KS_CLASSE_DECLAREE(TEtatConnexionClient, TObject)
 public:
  explicit TEtatConnexionClient(TMachineAEtatsClient* AMachine) : FMachine(AMachine) {}
  // ASuivant: nil when the machine stops.
  virtual void SurDepart(TEtatConnexionClient* ASuivant) {}
  // APrecedent: nil for the first state.
  virtual void SurArrivee(TEtatConnexionClient* APrecedent) {}
  // One idle pass in this state: True when nothing is left to do.
  virtual bool SurIdle() { return true; }

 protected:
  TMachineAEtatsClient* Machine() const { return FMachine; }

 private:
  TMachineAEtatsClient* FMachine;  // the owner
};

class TEtatConnexionClientQuarn : public TEtatConnexionClient {
  KS_CLASSE_DECLAREE(TEtatConnexionClientQuarn, TEtatConnexionClient)
 public:
  using TEtatConnexionClient::TEtatConnexionClient;
  virtual bool RechercheServeurEstSuspendue() { return false; }
  virtual bool EstConnecte() { return false; }
  virtual bool EstEnCoursDeConnexion() { return false; }
  virtual bool EstDeconnecte() { return false; }
  virtual bool EstEnEdition() { return false; }
  virtual bool EstEnSaisieDeLogin() { return false; }
  virtual bool EstDelogueDuServeur() { return false; }
  virtual bool ConnexionAuServeurEstPrete() { return false; }
  virtual bool OnPeutRechercherServeurs() { return false; }
  virtual bool OnPeutSuspendreRechercheServeurs() { return false; }
  virtual bool OnPeutSeConnecter() { return false; }
  virtual bool OnPeutSeDeconnecter() { return false; }
  virtual bool OnPeutSeLoguer() { return false; }
  virtual bool OnPeutSeDeloguer() { return false; }
  virtual bool OnPeutActiver() { return false; }
  virtual bool OnPeutDesactiver() { return false; }
};

#define KS_ETAT_CONNEXION_CLIENT(Classe_)                              \
  class Classe_ : public TEtatConnexionClientQuarn {                  \
    KS_CLASSE_DECLAREE(Classe_, TEtatConnexionClientQuarn)            \
   public:                                                            \
    using TEtatConnexionClientQuarn::TEtatConnexionClientQuarn;
KS_ETAT_CONNEXION_CLIENT(TEtatEnRechercheDeServeurs)
  bool OnPeutSeConnecter() override { return true; }
};
KS_ETAT_CONNEXION_CLIENT(TEtatRechercheDeServeursSuspendue)
  bool OnPeutRechercherServeurs() override { return true; }
  bool OnPeutSeConnecter() override { return true; }
};
KS_ETAT_CONNEXION_CLIENT(TEtatEnCoursDeConnexion)
};
KS_ETAT_CONNEXION_CLIENT(TEtatConnecte)
  bool OnPeutSeLoguer() override { return true; }
  bool OnPeutSeDeconnecter() override { return true; }
};
KS_ETAT_CONNEXION_CLIENT(TEtatDeconnecte)
  bool OnPeutRechercherServeurs() override { return true; }
  bool OnPeutSeConnecter() override { return true; }
};
KS_ETAT_CONNEXION_CLIENT(TEtatLogue)
  bool OnPeutSeDeloguer() override { return true; }
};
KS_ETAT_CONNEXION_CLIENT(TEtatDelogue)
};
KS_ETAT_CONNEXION_CLIENT(TEtatBaseChargee)
  bool OnPeutActiver() override { return true; }
  bool OnPeutSeDeloguer() override { return true; }
};
KS_ETAT_CONNEXION_CLIENT(TEtatActive)
};
KS_ETAT_CONNEXION_CLIENT(TEtatDesactive)
};
#undef KS_ETAT_CONNEXION_CLIENT

// The machine: its states, the queue of requested states, the current one.
class TMachineAEtatsClient : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TMachineAEtatsClient, TObjetInterfacable)
 public:
  // ATrace: the trace to write (not owned, outlives the machine); nil: the
  // machine's own "TraceMachineAEtats" at the registry's level.
  explicit TMachineAEtatsClient(TTraceSimple* ATrace = nullptr);
  ~TMachineAEtatsClient() override;

  virtual void CreerEtats() {}
  virtual bool PeutChangerEtat() { return true; }
  virtual void Arreter();
  // One idle pass: False when more is to do (a transition happened, or the
  // current state says so).
  virtual bool SurIdle();

  // Requests the state of class AClasse (one of the machine's); the same as
  // the queue's last one asks nothing.
  void DemanderEtat(const TClass& AClasse);
  // Starts on the state of class AClasse.
  void DemarrerSur(const TClass& AClasse);
  void Suspendre();
  void Reprendre();
  bool EstDemarree() const { return FDemarree; }
  bool EstSuspendue() const { return FSuspendue; }
  TEtatConnexionClient* EtatCourant() const { return FEtatCourant; }
  // The class names of the requested states, oldest first.
  QStringList Pile() const;
  // The trace (nil without); the test reads its lines.
  TTraceSimple* Trace() const { return FTraceDonnee ? FTraceDonnee : FTrace.get(); }
  // The state of class AClasse, else the first of a class derived from it;
  // nil when the machine has none.
  TEtatConnexionClient* Etat(const TClass& AClasse) const;

 protected:
  void Destroy() override;
  // Adds a state (CreerEtats).
  void AjouterEtat(std::unique_ptr<TEtatConnexionClient> AEtat) { FEtats.push_back(std::move(AEtat)); }
  void Tracer(const QString& ATexte);

 private:
  bool Transiter();

  std::vector<std::unique_ptr<TEtatConnexionClient>> FEtats;
  std::deque<TEtatConnexionClient*> FPile;
  TEtatConnexionClient* FEtatCourant = nullptr;
  bool FDemarree = false;
  bool FSuspendue = false;
  bool FEtatsCrees = false;
  Ptr<TServiceIdleClient> FServiceIdle;
  std::unique_ptr<TTraceSimple> FTrace;
  TTraceSimple* FTraceDonnee;
};

// What the machine drives: the data-client module's client connection.
struct IModuleClientDonnees : virtual IInterface {
  KS_INTERFACE(IModuleClientDonnees, "{8C41E2A7-3D5B-4F09-9A6E-2B7D0C5F1E83}")
  virtual TQsClient* ClientConnexion() = 0;
  virtual TGestionnaireInvocateursMultiples* GestionnaireEvenementsClient() = 0;

 protected:
  ~IModuleClientDonnees() = default;
};

struct IMachineAEtatsClientQuarn : virtual IInterface {
  KS_INTERFACE(IMachineAEtatsClientQuarn, "{2A9F6C13-7E48-4B5D-8C02-D1E6F3A7B490}")
  virtual void Demarrer(IModuleClientDonnees* AModule) = 0;
  virtual void Suspendre() = 0;
  virtual void Reprendre() = 0;
  virtual void Arreter() = 0;
  virtual bool LancerRechercheServeurs() = 0;
  virtual void DemanderInfosUtilisateurs() = 0;
  virtual void Avancer() = 0;
  virtual void PasserEnRechercheDeServeurs() = 0;
  virtual void SuspendreRechercheServeurs() = 0;
  virtual void PasserEnRechercheSuspendue() = 0;
  virtual void SeConnecter() = 0;
  virtual void PasserConnecte() = 0;
  virtual void SeDeconnecter() = 0;
  virtual void PasserDeconnecte() = 0;
  virtual void SeLoguer(TypeStatutConnexion AStatut, uint8_t AMode) = 0;
  virtual void PasserLogue() = 0;
  virtual void SeDeloguer() = 0;
  virtual void PasserDelogue() = 0;
  virtual void PasserBaseChargee() = 0;
  virtual bool EstBaseChargee() = 0;
  virtual bool QuestionFausse() = 0;
  virtual void Activer() = 0;
  virtual void PasserActive() = 0;
  virtual void Desactiver() = 0;
  virtual void PasserDesactive() = 0;

 protected:
  ~IMachineAEtatsClientQuarn() = default;
};

class TMachineAEtatsClientQuarn : public TMachineAEtatsClient, public virtual IMachineAEtatsClientQuarn {
  KS_CLASSE_DECLAREE(TMachineAEtatsClientQuarn, TMachineAEtatsClient)
  KS_INTERFACES(IMachineAEtatsClientQuarn)
 public:
  // AInformations: counted. AGestionnaireLogin: nil in the update mode.
  TMachineAEtatsClientQuarn(IInformationsMachineAEtats* AInformations,
                            IGestionnaireLoginClient* AGestionnaireLogin = nullptr, TTraceSimple* ATrace = nullptr);

  void CreerEtats() override;
  bool PeutChangerEtat() override;

  void Demarrer(IModuleClientDonnees* AModule) override;
  void Suspendre() override { TMachineAEtatsClient::Suspendre(); }
  void Reprendre() override { TMachineAEtatsClient::Reprendre(); }
  void Arreter() override;
  bool LancerRechercheServeurs() override;
  void DemanderInfosUtilisateurs() override;
  void Avancer() override;
  void PasserEnRechercheDeServeurs() override { DemanderEtat(TEtatEnRechercheDeServeurs::Class()); }
  void SuspendreRechercheServeurs() override;
  void PasserEnRechercheSuspendue() override { DemanderEtat(TEtatRechercheDeServeursSuspendue::Class()); }
  void SeConnecter() override;
  void PasserConnecte() override { DemanderEtat(TEtatConnecte::Class()); }
  void SeDeconnecter() override;
  void PasserDeconnecte() override { DemanderEtat(TEtatDeconnecte::Class()); }
  void SeLoguer(TypeStatutConnexion AStatut, uint8_t AMode) override;
  void PasserLogue() override { DemanderEtat(TEtatLogue::Class()); }
  void SeDeloguer() override;
  void PasserDelogue() override { DemanderEtat(TEtatDelogue::Class()); }
  void PasserBaseChargee() override { DemanderEtat(TEtatBaseChargee::Class()); }
  bool EstBaseChargee() override;
  bool QuestionFausse() override { return false; }
  void Activer() override;
  void PasserActive() override { DemanderEtat(TEtatActive::Class()); }
  void Desactiver() override;
  void PasserDesactive() override { DemanderEtat(TEtatDesactive::Class()); }

  IModuleClientDonnees* Module() const { return FModule.get(); }
  IInformationsMachineAEtats* Informations() const { return FInformations.get(); }

 protected:
  virtual bool ConnexionAutomatique() { return false; }
  virtual void SuspendreRecherche() {}
  virtual void LancerConnexion();
  virtual void LancerDeconnexion();
  virtual void LancerLogin(TypeStatutConnexion AStatut, uint8_t AMode);
  virtual void LancerDelogin() {}
  virtual void LancerActivation() {}
  virtual void LancerDesactivation() {}
  // The current state as a TEtatConnexionClientQuarn; nil before the start.
  TEtatConnexionClientQuarn* EtatQuarn() const;
  TQsClient* Client() const;

 private:
  void RechercherServeurs();

  Ptr<IInformationsMachineAEtats> FInformations;
  IGestionnaireLoginClient* FGestionnaireLogin;
  Ptr<IModuleClientDonnees> FModule;
};

}  // namespace ks
