// The data server's start-up, one step at a time: find and join the
// controller, check that the planning exists there and may run here, log an
// administrator in, load the planning's base, put it into service; and keep
// serving for 30 minutes when the controller is lost.
//
// TMachineAEtatsServeurKS keeps the state (TypeEtatKsServeur,
// network/controleur/ModuleClientControleur.h). SetEtat is the only way a
// state changes: it writes "Passage de %s à %s" (the states' names, state 18
// written "EHS_ServeurAActiver") to its trace and fires TEvenementEtatKsServeur
// on the application's manager, also when the state stays the same.
//
// Events (subscribed by Demarrer, on the managers the dependencies give):
//  - the controller client's TCP side active: EHS_EnCoursDeConnexion;
//  - the controller client connected to its server: EHS_ConnecteAuControleur;
//  - the controller client disconnected: unless the countdown runs already
//    (it then goes on, nobody warned again), every user is warned (30
//    minutes left), the countdown set to 30 and run only while the data
//    server object is in service; then EHS_DeconnecteDuControleur, also
//    while the countdown runs, so that a failed reconnection is followed by
//    others until the countdown ends; when the link was lost before the
//    planning's check (a connect refused, a link dropped at once), the next
//    attempt waits DelaiNouvelleTentative ms, so that a controller that is
//    not there is not tried in a loop (a link lost later is tried again at
//    once);
//  - the data server object's TCP side active: EHS_ServeurActif; inactive:
//    the countdown stops, EHS_ServeurInactif;
//  - the displayed base read (SurFinLectureBase) while not in service:
//    EHS_BaseChargee.
// The countdown ticks every 60000 ms: at 5 the users are warned again; at 0
// the timer stops, the data server object is deactivated (a refusal
// swallowed) and the search is suspended (EHS_SuspendreRecherche).
//
// The idle step (InvoquerServiceIdle, also the machine's idle service) runs
// only while started and not already in a step, and acts on the state (see
// the .cpp, state by state). An activation of the link over TCP that fails
// at once (the link inactive after it) is a lost attempt too: back to
// EHS_DeconnecteDuControleur, with the pause. The start-up failures of EHS_ConnexionPrete end
// the application with the title "Lancement du Serveur impossible"
// (ErreurCritique): an empty planning name, a planning the controller does
// not know, a machine check refused, or a planning the controller says is
// launched already.
//
// Every collaborator is given through TDependancesMachineAEtatsServeurKS: an
// empty one does nothing (a query answers false), so the machine runs
// headless, with the test clock's timers.
//
// Threads: main thread only; steps never nest. Ownership: self-freeing; the
// dependencies' objects outlive it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/application/ContextesActivation.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"
#include "network/controleur/ModuleClientControleur.h"

namespace ks {

class TAbonneurEvenementListeNetBase;
class TMinuterie;
class TNetBase;
class TServiceIdleServeurKs;
class TTraceSimple;
struct TypeChangementActivationTcp;
struct TypeConnexionServeur;
struct TypeDeconnexionServeur;
struct TypeServeurDonnees;
enum class TypeEvenementNetBase : uint8_t;

// A change of state: the former state, then the new one.
struct TypeChangementEtatKsServeur {
  TypeEtatKsServeur Ancien = TypeEtatKsServeur::EHS_DeconnecteDuControleur;
  TypeEtatKsServeur Nouveau = TypeEtatKsServeur::EHS_DeconnecteDuControleur;
};
using TEvenementEtatKsServeur = TMethode<void(const TypeChangementEtatKsServeur&)>;

// The name of a state as the trace writes it.
QString NomEtatKsServeur(TypeEtatKsServeur AEtat);
// The state as the administrator is shown it: "En recherche du contrôleur"
// while looking for it or connecting, "Connecté au contrôleur" from the
// ready connection on, "Déconnecté" otherwise.
QString LibelleEtatKsServeur(TypeEtatKsServeur AEtat);

struct TDependancesMachineAEtatsServeurKS {
  // Where the machine's own event fires (may be nil).
  TGestionnaireInvocateursMultiples* GestionnaireApplication = nullptr;
  // The events of the controller client and of the data server object (may be nil).
  TGestionnaireInvocateursMultiples* EvenementsClientControleur = nullptr;
  TGestionnaireInvocateursMultiples* EvenementsServeurDonnees = nullptr;
  // The state trace (nil: none).
  TTraceSimple* Trace = nullptr;

  // The controller link.
  std::function<void(TypeEnsembleProtocoles)> ActiverControleur;
  std::function<void()> DesactiverControleur;  // UDP and TCP, nothing announced, no check
  std::function<bool()> ControleurTcpActif;
  std::function<bool()> RechercheUdpActive;  // the stored link settings
  std::function<void()> DemanderInfosProfilsServeurs;

  // The planning on the controller.
  QString NomPlanning;  // the GUID of the planning's data-server record
  std::function<bool(const QString& AGuid, TypeServeurDonnees& AServeur)> ServeurDonneesParGuid;
  // The machine check: false refuses, with a title and a message (empty: none shown).
  std::function<bool(const TypeServeurDonnees& AServeur, QString& ATitre, QString& AMessage)> ControlerPoste;
  std::function<void(const TypeServeurDonnees& AServeur)> DefinirServeurDonneesCourant;
  std::function<bool(const TypeServeurDonnees& AServeur)> ServeurDonneesLance;  // false: refused
  std::function<void(const QString& ATitre, const QString& AMessage)> ErreurCritique;  // ends the application

  // The login.
  std::function<void()> Loguer;
  std::function<void()> SurLogue;  // the connected user recorded, the administration unlocked

  // The displayed base and the current data server's record.
  std::function<bool()> BaseChargee;
  std::function<bool()> BaseEnPermutation;  // its files being swapped (no activation meanwhile)
  std::function<void()> EnregistrerBaseSiModifiee;
  std::function<bool(TypeServeurDonnees& AServeur)> LireServeurDonneesCourant;
  std::function<void(const QString& ANomFichier)> LireBase;
  std::function<void()> FermerBase;

  // The data server object.
  std::function<bool()> ServeurActif;
  std::function<void()> ActiverServeur;  // raises its refusal
  std::function<void()> DesactiverServeur;
  std::function<void()> ServeurDonneesEnService;  // the controller told, the connected clients declared

  // The users and the administrator.
  std::function<void(uint8_t AGenre, int32_t AMinutes)> EnvoyerMessageUtilisateurs;
  std::function<void(const QString& AMessage)> AfficherMessage;  // closes itself after 10 s
};

class TMachineAEtatsServeurKS : public TObjetInterfacable, public virtual IMachineAEtatsServeurKS {
  KS_CLASSE_DECLAREE(TMachineAEtatsServeurKS, TObjetInterfacable)
  KS_INTERFACES(IMachineAEtatsServeurKS)
 public:
  // The countdown's tick, in ms.
  static constexpr uint32_t IntervalleDecompte = 60000;
  // The pause before a new attempt at the controller when the last one did
  // not get as far as the planning's check, in ms (the cadence of the
  // presence requests that look for it).
  static constexpr uint32_t DelaiNouvelleTentative = 5000;

  // In EHS_DeconnecteDuControleur, not started; its idle service registered
  // (dsqIdle) and its countdown timer made, disabled.
  explicit TMachineAEtatsServeurKS(TDependancesMachineAEtatsServeurKS ADependances);
  ~TMachineAEtatsServeurKS() override;

  // IMachineAEtatsServeurKS
  TypeEtatKsServeur GetEtat() override { return FEtat; }
  void SetEtat(TypeEtatKsServeur AEtat) override;
  void SetSuspendreRecherche(bool AValeur) override { FSuspendreRecherche = AValeur; }
  bool GetSuspendreRecherche() override { return FSuspendreRecherche; }

  // Whether the countdown runs, and the minutes left.
  bool GetDelaiAvantArret(int32_t& AMinutes) const;
  // 0 below state 8, 1 for 8 to 18, 2 for 21 to 23.
  int32_t GetPhase() const;
  bool GetConnexionAutomatique() const { return FConnexionAutomatique; }
  void SetConnexionAutomatique(bool AValeur) { FConnexionAutomatique = AValeur; }
  // Subscribes to the events and marks the machine started (nothing when it is).
  void Demarrer();
  // The reverse (nothing when not started).
  void Arreter();
  // One idle step; true when nothing is left for now.
  bool InvoquerServiceIdle();
  void ArreterDecompte();

  // The events (public for the tests; Demarrer subscribes them).
  void SurActivationTcpControleur(const TypeChangementActivationTcp& AChangement);
  void SurConnexionControleur(const TypeConnexionServeur& AConnexion);
  void SurDeconnexionControleur(const TypeDeconnexionServeur& ADeconnexion);
  void SurActivationTcpServeur(const TypeChangementActivationTcp& AChangement);
  void SurFinLectureBase();

 protected:
  void Destroy() override;

 private:
  void Etape();
  void EtapeConnexionPrete();
  void EtapeLogue();
  void EtapeBaseChargee();
  void EtapeServeurAReactiver();
  void TopDecompte();
  void SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);
  void Abonner(bool AAbonner);

  TDependancesMachineAEtatsServeurKS FDependances;
  Ptr<TServiceIdleServeurKs> FServiceIdle;
  std::unique_ptr<TMinuterie> FMinuterie;
  std::unique_ptr<TMinuterie> FPauseTentative;  // enabled: the next attempt waits
  std::unique_ptr<TAbonneurEvenementListeNetBase> FAbonneurBase;
  TypeEtatKsServeur FEtat = TypeEtatKsServeur::EHS_DeconnecteDuControleur;
  bool FDemarre = false;
  bool FEtapeEnCours = false;
  bool FConnexionAutomatique = false;
  bool FSuspendreRecherche = false;
  int32_t FDecompte = 0;
};

}  // namespace ks
