/*
 * Drives the link to the controller, the login, the base and the server's activation as one state,
 * FEtat. Network and base events set states, and the idle service calls Etape, which acts on the
 * current state and moves it on; a state without a case there waits for SetEtat to be called from
 * elsewhere. The work is done by optional functions in FDependances, each call naming what happens
 * when its function is absent. Beside the states, a countdown started when the controller is lost
 * runs across state changes and ends by deactivating the server.
 */
#include "programme/MachineAEtatsServeurKS.h"

#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/Minuteries.h"
#include "core/application/ServicesApplication.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/MessagerieInterne.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, Passage, "Passage de %s à %s")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, EnteteTrace, "Traces des changements d'état :")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, LancementImpossible, "Lancement du Serveur impossible")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, LibelleRecherche, "En recherche du contrôleur")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, LibelleConnecte, "Connecté au contrôleur")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, LibelleDeconnecte, "Déconnecté")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, ParametresIncomplets, "Les paramètres d'accès sont incomplets.")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, PlanningInconnu, "Ce dernier n'existe plus sur le contrôleur.")
KS_CHAINE_RESSOURCE(MachineAEtatsServeurKS, DejaLance, "Le planning %s a déjà été lancé.")

namespace {

// The minutes the server keeps serving without its controller, and when the
// users are warned again.
constexpr int32_t cMinutesSansControleur = 30;
// Must stay below cMinutesSansControleur: TopDecompte decrements before it compares, so an equal
// value would not be met.
constexpr int32_t cMinutesDernierAvertissement = 5;

// Calls AFonction when there is one; answers ADefaut otherwise.
template <class F, class R, class... A>
R AppelerOuMAE(const F& AFonction, R ADefaut, A&&... AArguments) {
  // The default's type is also the type of the answer. Each caller's default settles the path
  // taken without the function: false for BaseChargee means no base, true for ControlerPoste lets
  // the check pass.
  return AFonction ? AFonction(std::forward<A>(AArguments)...) : ADefaut;
}
template <class F, class... A>
void AppelerMAE(const F& AFonction, A&&... AArguments) {
  if (AFonction) AFonction(std::forward<A>(AArguments)...);
}
// The same, an Exception swallowed (the next event moves the machine).
template <class F, class... A>
void AppelerSansExceptionMAE(const F& AFonction, A&&... AArguments) {
  // Only Exception and its derived types stop here; anything else thrown still leaves the step.
  try {
    AppelerMAE(AFonction, std::forward<A>(AArguments)...);
  } catch (const Exception&) {  // a refusal of the link is answered by its events
  }
}

}  // namespace

// The machine's idle service.
class TServiceIdleServeurKs : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceIdleServeurKs, TServiceQuarnNonReentrant)
 public:
  explicit TServiceIdleServeurKs(TMachineAEtatsServeurKS* AMachine) : FMachine(AMachine) {}
  // Answers true, as for a state that did not move, once the machine has been forgotten.
  bool Invoquer() override { return FMachine ? FMachine->InvoquerServiceIdle() : true; }
  void Oublier() { FMachine = nullptr; }

 private:
  // The machine holds this service by a counted pointer, so a counted pointer back would keep both
  // alive. Destroy clears it through Oublier.
  TMachineAEtatsServeurKS* FMachine;  // the owner, not counted
};

QString LibelleEtatKsServeur(TypeEtatKsServeur AEtat) {
  const uint8_t valeur = uint8_t(AEtat);
  if (AEtat == TypeEtatKsServeur::EHS_EnRechercheDuControleur || AEtat == TypeEtatKsServeur::EHS_EnCoursDeConnexion)
    return MachineAEtatsServeurKS_RS_LibelleRecherche();
  // Relies on the order of the enumeration: each state from EHS_ConnexionPrete on reads as
  // connected, EHS_ServeurInactif included if it ranks above. A state inserted in the enumeration
  // must fall on the right side.
  if (valeur >= uint8_t(TypeEtatKsServeur::EHS_ConnexionPrete)) return MachineAEtatsServeurKS_RS_LibelleConnecte();
  return MachineAEtatsServeurKS_RS_LibelleDeconnecte();
}

QString NomEtatKsServeur(TypeEtatKsServeur AEtat) {
  switch (AEtat) {
    case TypeEtatKsServeur::EHS_SuspendreRecherche: return QStringLiteral("EHS_SuspendreRecherche");
    case TypeEtatKsServeur::EHS_RechercheSuspendue: return QStringLiteral("EHS_RechercheSuspendue");
    case TypeEtatKsServeur::EHS_DeconnecteDuControleur: return QStringLiteral("EHS_DeconnecteDuControleur");
    case TypeEtatKsServeur::EHS_EnRechercheDuControleur: return QStringLiteral("EHS_EnRechercheDuControleur");
    case TypeEtatKsServeur::EHS_ControleurTrouve: return QStringLiteral("EHS_ControleurTrouve");
    case TypeEtatKsServeur::EHS_EnCoursDeConnexion: return QStringLiteral("EHS_EnCoursDeConnexion");
    case TypeEtatKsServeur::EHS_ConnecteAuControleur: return QStringLiteral("EHS_ConnecteAuControleur");
    case TypeEtatKsServeur::EHS_ConnexionPrete: return QStringLiteral("EHS_ConnexionPrete");
    case TypeEtatKsServeur::EHS_ServeurDonneesCharge: return QStringLiteral("EHS_ServeurDonneesCharge");
    case TypeEtatKsServeur::EHS_EnCoursDeSaisieDuLogin: return QStringLiteral("EHS_EnCoursDeSaisieDuLogin");
    case TypeEtatKsServeur::EHS_LoginSaisi: return QStringLiteral("EHS_LoginSaisi");
    case TypeEtatKsServeur::EHS_EnCoursDeLogin: return QStringLiteral("EHS_EnCoursDeLogin");
    case TypeEtatKsServeur::EHS_Logue: return QStringLiteral("EHS_Logue");
    case TypeEtatKsServeur::EHS_BaseAFermer: return QStringLiteral("EHS_BaseAFermer");
    case TypeEtatKsServeur::EHS_SansBase: return QStringLiteral("EHS_SansBase");
    case TypeEtatKsServeur::EHS_EnCoursDeChargementBase: return QStringLiteral("EHS_EnCoursDeChargementBase");
    case TypeEtatKsServeur::EHS_BaseChargee: return QStringLiteral("EHS_BaseChargee");
    case TypeEtatKsServeur::EHS_ServeurInactif: return QStringLiteral("EHS_ServeurInactif");
    // The trace's own name of state 18.
    case TypeEtatKsServeur::EHS_ServeurAReactiver: return QStringLiteral("EHS_ServeurAActiver");
    case TypeEtatKsServeur::EHS_EnCoursDActivation: return QStringLiteral("EHS_EnCoursDActivation");
    case TypeEtatKsServeur::EHS_EnCoursDeReactivation: return QStringLiteral("EHS_EnCoursDeReactivation");
    case TypeEtatKsServeur::EHS_ServeurActif: return QStringLiteral("EHS_ServeurActif");
  }
  // Reached for a value outside the named states, which is then traced as its number.
  return QString::number(int(AEtat));
}

// The idle service is registered from here on, but InvoquerServiceIdle does nothing until Demarrer
// has set FDemarre. The timers' functions and the service hold this object's raw address; Destroy
// undoes each of them.
TMachineAEtatsServeurKS::TMachineAEtatsServeurKS(TDependancesMachineAEtatsServeurKS ADependances)
    : TObjetInterfacable(true),
      FDependances(std::move(ADependances)),
      FServiceIdle(Nouveau<TServiceIdleServeurKs>(this)),
      FMinuterie(CreerMinuterie(IntervalleDecompte)),
      FPauseTentative(CreerMinuterie(DelaiNouvelleTentative)) {
  FMinuterie->OnTimer = [this] { TopDecompte(); };
  // Once only; the idle step that follows makes the attempt.
  FPauseTentative->OnTimer = [this] { FPauseTentative->SetEnabled(false); };
  TServicesApplication::Ajouter(FServiceIdle.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                TypePrioriteServiceQuarn::psqIndifferent, true);
  if (FDependances.Trace) FDependances.Trace->Tracer(MachineAEtatsServeurKS_RS_EnteteTrace(), 1);
}

TMachineAEtatsServeurKS::~TMachineAEtatsServeurKS() = default;

// Cuts each path that could call back into the machine: event handlers, both timers, then the idle
// service. Oublier comes as well as Enlever, so that a service still held elsewhere no longer
// reaches the machine.
void TMachineAEtatsServeurKS::Destroy() {
  Arreter();
  FMinuterie->SetEnabled(false);
  FMinuterie->OnTimer = nullptr;
  FPauseTentative->SetEnabled(false);
  FPauseTentative->OnTimer = nullptr;
  TServicesApplication::Enlever(FServiceIdle.get());
  FServiceIdle->Oublier();
  TObjetInterfacable::Destroy();
}

// FEtat changes before the trace and the event, so a handler that reads the state sees the new
// one. A handler may also call SetEtat in turn, so callers cannot assume that FEtat is still AEtat
// on return. Setting the current state again is not filtered: it is traced and announced with
// equal old and new states.
void TMachineAEtatsServeurKS::SetEtat(TypeEtatKsServeur AEtat) {
  const TypeChangementEtatKsServeur changement{FEtat, AEtat};
  FEtat = AEtat;
  if (FDependances.Trace)
    FDependances.Trace->Tracer(
        Format(MachineAEtatsServeurKS_RS_Passage(), NomEtatKsServeur(changement.Ancien), NomEtatKsServeur(AEtat)), 1);
  if (FDependances.GestionnaireApplication)
    FDependances.GestionnaireApplication->GetInvocateurMultiple<TEvenementEtatKsServeur>().Invoquer(changement);
}

// AMinutes is filled even when the answer is false; it then holds what the last countdown left,
// not a running delay.
bool TMachineAEtatsServeurKS::GetDelaiAvantArret(int32_t& AMinutes) const {
  AMinutes = FDecompte;
  return FMinuterie->Enabled();
}

// Works on the numeric order of the states: 7 gives 0, 8 and 18 give 1, 19 gives 2. Renumbering
// the enumeration changes when SurDeconnexionControleur pauses before a new attempt.
int32_t TMachineAEtatsServeurKS::GetPhase() const {
  const int32_t etat = int32_t(FEtat);
  if (etat < 8) return 0;
  return etat <= 18 ? 1 : 2;
}

// FDecompte keeps its value. The next loss of the controller sees the timer disabled and sets the
// count back to its start.
void TMachineAEtatsServeurKS::ArreterDecompte() { FMinuterie->SetEnabled(false); }

void TMachineAEtatsServeurKS::Demarrer() {
  // A second call would add the same handlers again, and each event would then be handled twice.
  if (FDemarre) return;
  Abonner(true);
  FDemarre = true;
}

void TMachineAEtatsServeurKS::Arreter() {
  // Leaves FEtat and the timers as they are: a later Demarrer resumes from the same state, and a
  // running countdown goes on meanwhile.
  if (!FDemarre) return;
  Abonner(false);
  FDemarre = false;
}

// Both directions live in one method so that each handler added has its removal beside it. The two
// event sources are optional, independently of each other.
void TMachineAEtatsServeurKS::Abonner(bool AAbonner) {
  if (TGestionnaireInvocateursMultiples* client = FDependances.EvenementsClientControleur) {
    auto& tcp = client->GetInvocateurMultiple<TEvenementChangementActivationTcp>();
    auto& connexion = client->GetInvocateurMultiple<TEvenementConnexionServeur>();
    auto& deconnexion = client->GetInvocateurMultiple<TEvenementDeconnexionServeur>();
    if (AAbonner) {
      tcp.Ajouter(Methode<&TMachineAEtatsServeurKS::SurActivationTcpControleur>(this));
      connexion.Ajouter(Methode<&TMachineAEtatsServeurKS::SurConnexionControleur>(this));
      deconnexion.Ajouter(Methode<&TMachineAEtatsServeurKS::SurDeconnexionControleur>(this));
    } else {
      tcp.Enlever(Methode<&TMachineAEtatsServeurKS::SurActivationTcpControleur>(this));
      connexion.Enlever(Methode<&TMachineAEtatsServeurKS::SurConnexionControleur>(this));
      deconnexion.Enlever(Methode<&TMachineAEtatsServeurKS::SurDeconnexionControleur>(this));
    }
  }
  if (TGestionnaireInvocateursMultiples* serveur = FDependances.EvenementsServeurDonnees) {
    auto& tcp = serveur->GetInvocateurMultiple<TEvenementChangementActivationTcp>();
    if (AAbonner)
      tcp.Ajouter(Methode<&TMachineAEtatsServeurKS::SurActivationTcpServeur>(this));
    else
      tcp.Enlever(Methode<&TMachineAEtatsServeurKS::SurActivationTcpServeur>(this));
  }
  // The displayed base, when a list of open bases is registered.
  Ptr<IListeNetBases> liste;
  // The list is looked up only at this moment: one registered later is not followed until the
  // machine is stopped and started again. Releasing the subscriber ends the subscription.
  if (AAbonner && TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste))
    FAbonneurBase = std::make_unique<TAbonneurEvenementListeNetBase>(
        0, TEvenementListeNetBase{}, Methode<&TMachineAEtatsServeurKS::SurEvenementBase>(this),
        TSessionDeTravailAbonne{});
  else if (!AAbonner)
    FAbonneurBase.reset();
}

// ---------------------------------------------------------------------------
// Events

void TMachineAEtatsServeurKS::SurActivationTcpControleur(const TypeChangementActivationTcp& AChangement) {
  // A deactivation is ignored here; the loss of the link is handled by SurDeconnexionControleur.
  if (AChangement.Active) SetEtat(TypeEtatKsServeur::EHS_EnCoursDeConnexion);
}

void TMachineAEtatsServeurKS::SurConnexionControleur(const TypeConnexionServeur&) {
  SetEtat(TypeEtatKsServeur::EHS_ConnecteAuControleur);
}

void TMachineAEtatsServeurKS::SurDeconnexionControleur(const TypeDeconnexionServeur&) {
  // Lost again while the countdown runs: it goes on from where it is, the
  // users warned once; the search goes on too, so that the link can come
  // back before the end as the warning says.
  if (!FMinuterie->Enabled()) {
    // The warning goes out whether or not the server is active, but the countdown runs only for an
    // active one, as there is nothing to shut down otherwise.
    AppelerMAE(FDependances.EnvoyerMessageUtilisateurs, GenreMessageControleurPerdu, cMinutesSansControleur);
    FDecompte = cMinutesSansControleur;
    if (AppelerOuMAE(FDependances.ServeurActif, false)) FMinuterie->SetEnabled(true);
  }
  // Must come before SetEtat, since the phase is read from the state being left. Phase 0 means
  // that the attempt did not get as far as state 8, so the next one waits for the pause; a link
  // lost later is tried again at the next idle step.
  if (GetPhase() == 0) FPauseTentative->SetEnabled(true);
  SetEtat(TypeEtatKsServeur::EHS_DeconnecteDuControleur);
}

void TMachineAEtatsServeurKS::SurActivationTcpServeur(const TypeChangementActivationTcp& AChangement) {
  if (AChangement.Active) {
    SetEtat(TypeEtatKsServeur::EHS_ServeurActif);
  } else {
    // A server already stopped needs no countdown to stop it.
    ArreterDecompte();
    SetEtat(TypeEtatKsServeur::EHS_ServeurInactif);
  }
}

void TMachineAEtatsServeurKS::SurEvenementBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) SurFinLectureBase();
}

void TMachineAEtatsServeurKS::SurFinLectureBase() {
  // A reading that ends while the server is active leaves the state alone. Without a BaseChargee
  // function the answer is false, and the end of a reading moves nothing.
  if (AppelerOuMAE(FDependances.BaseChargee, false) && FEtat != TypeEtatKsServeur::EHS_ServeurActif)
    SetEtat(TypeEtatKsServeur::EHS_BaseChargee);
}

// With a start of 30, the 25th tick brings the count to 5 and repeats the warning, and the 30th
// brings it to 0 and shuts the server down.
void TMachineAEtatsServeurKS::TopDecompte() {
  --FDecompte;
  if (FDecompte == cMinutesDernierAvertissement)
    AppelerMAE(FDependances.EnvoyerMessageUtilisateurs, GenreMessageControleurPerdu, cMinutesDernierAvertissement);
  if (FDecompte > 0) return;
  // Disabled before the deactivation, so that no further tick can arrive during that call.
  FMinuterie->SetEnabled(false);
  AppelerSansExceptionMAE(FDependances.DesactiverServeur);
  // Set last: the deactivation may raise SurActivationTcpServeur, which sets EHS_ServeurInactif,
  // and the search must still end up suspended.
  SetEtat(TypeEtatKsServeur::EHS_SuspendreRecherche);
}

// ---------------------------------------------------------------------------
// The idle step

bool TMachineAEtatsServeurKS::InvoquerServiceIdle() {
  // FEtapeEnCours refuses a nested call, which happens if a function called by the step lets the
  // idle services run before it returns.
  if (!FDemarre || FEtapeEnCours) return true;
  // Kept alive through the step: a collaborator may release the machine.
  Ptr<TMachineAEtatsServeurKS> garde(this);
  // Resets the flag by destructor, hence also when an exception leaves Etape; otherwise each later
  // step would be refused. Declared after garde, it is destroyed first, while the member it refers
  // to still exists.
  struct TFinEtapeMAE {
    bool& EnCours;
    ~TFinEtapeMAE() { EnCours = false; }
  } fin{FEtapeEnCours};
  FEtapeEnCours = true;
  const TypeEtatKsServeur avant = FEtat;
  Etape();
  // False says that the state moved and another step may follow at once; true says that the
  // machine is waiting.
  return FEtat == avant;
}

void TMachineAEtatsServeurKS::Etape() {
  switch (FEtat) {
    case TypeEtatKsServeur::EHS_SuspendreRecherche:
      AppelerSansExceptionMAE(FDependances.DesactiverControleur);
      // After a suspended search the login has to be entered again: EHS_ServeurDonneesCharge will
      // lead to EHS_EnCoursDeSaisieDuLogin.
      FConnexionAutomatique = false;
      SetEtat(TypeEtatKsServeur::EHS_RechercheSuspendue);
      break;
    case TypeEtatKsServeur::EHS_DeconnecteDuControleur:
      // Tested before the pause, so a request to suspend takes effect without waiting for the
      // timer.
      if (FSuspendreRecherche) {
        SetEtat(TypeEtatKsServeur::EHS_SuspendreRecherche);
      } else if (FPauseTentative->Enabled()) {
        // The last attempt failed a moment ago: the timer's end lets the next go.
      } else if (AppelerOuMAE(FDependances.RechercheUdpActive, false)) {
        // The state is set before the activation, here and in the next case, because an event
        // raised inside the call may already move the machine further; setting it afterwards would
        // undo that move.
        SetEtat(TypeEtatKsServeur::EHS_EnRechercheDuControleur);
        AppelerSansExceptionMAE(FDependances.ActiverControleur, TypeEnsembleProtocoles{TypeDefinitionProtocole::UDP});
      } else {
        SetEtat(TypeEtatKsServeur::EHS_ControleurTrouve);
      }
      break;
    case TypeEtatKsServeur::EHS_ControleurTrouve:
      SetEtat(TypeEtatKsServeur::EHS_EnCoursDeConnexion);
      AppelerSansExceptionMAE(FDependances.ActiverControleur, TypeEnsembleProtocoles{TypeDefinitionProtocole::TCP});
      // Refused at once (no event will come): a lost attempt.
      if (FEtat == TypeEtatKsServeur::EHS_EnCoursDeConnexion && !AppelerOuMAE(FDependances.ControleurTcpActif, true)) {
        FPauseTentative->SetEnabled(true);
        SetEtat(TypeEtatKsServeur::EHS_DeconnecteDuControleur);
      }
      break;
    case TypeEtatKsServeur::EHS_ConnexionPrete: EtapeConnexionPrete(); break;
    case TypeEtatKsServeur::EHS_ServeurDonneesCharge:
      // FConnexionAutomatique is set by the first successful login, so a reconnection goes
      // straight to EHS_LoginSaisi without asking the user again.
      SetEtat(FConnexionAutomatique ? TypeEtatKsServeur::EHS_LoginSaisi : TypeEtatKsServeur::EHS_EnCoursDeSaisieDuLogin);
      break;
    case TypeEtatKsServeur::EHS_LoginSaisi:
      // Set first, since the login's answer may arrive before Loguer returns.
      SetEtat(TypeEtatKsServeur::EHS_EnCoursDeLogin);
      AppelerMAE(FDependances.Loguer);
      break;
    case TypeEtatKsServeur::EHS_Logue: EtapeLogue(); break;
    case TypeEtatKsServeur::EHS_BaseAFermer:
      // The server stops before its base is saved and closed. An exception from the saving leaves
      // the step before FermerBase, so the base is not closed unsaved. The final SetEtat replaces
      // the state that the deactivation's event may have set.
      AppelerSansExceptionMAE(FDependances.DesactiverServeur);
      if (AppelerOuMAE(FDependances.BaseChargee, false)) AppelerMAE(FDependances.EnregistrerBaseSiModifiee);
      AppelerMAE(FDependances.FermerBase);
      SetEtat(TypeEtatKsServeur::EHS_SansBase);
      break;
    case TypeEtatKsServeur::EHS_BaseChargee: EtapeBaseChargee(); break;
    case TypeEtatKsServeur::EHS_ServeurInactif:
      // Asked again at each idle step while the server is inactive. Without the function the
      // controller counts as disconnected.
      if (!AppelerOuMAE(FDependances.ControleurTcpActif, false)) SetEtat(TypeEtatKsServeur::EHS_RechercheSuspendue);
      break;
    case TypeEtatKsServeur::EHS_ServeurAReactiver: EtapeServeurAReactiver(); break;
    // The remaining states wait for an event or for the answer to a request already made.
    default: break;
  }
}

// Checks in turn the planning's name, its existence on the controller, this computer, and that it
// may be launched. The state has already advanced, so when all pass the next step goes on to the
// login.
void TMachineAEtatsServeurKS::EtapeConnexionPrete() {
  SetEtat(TypeEtatKsServeur::EHS_ServeurDonneesCharge);
  AppelerMAE(FDependances.DemanderInfosProfilsServeurs);
  // Each failure ends the application; the machine stops moving at once.
  auto echec = [this](const QString& ATitre, const QString& AMessage) {
    // Stops before reporting: if the report lets the idle services run, InvoquerServiceIdle finds
    // FDemarre false and does not go on to the login.
    Arreter();
    AppelerMAE(FDependances.ErreurCritique, ATitre, AMessage);
  };
  if (FDependances.NomPlanning.isEmpty())
    return echec(MachineAEtatsServeurKS_RS_LancementImpossible(), MachineAEtatsServeurKS_RS_ParametresIncomplets());
  TypeServeurDonnees serveur{};
  // Fills serveur, on which the later checks work. Without the function the planning counts as
  // unknown.
  if (!AppelerOuMAE(FDependances.ServeurDonneesParGuid, false, FDependances.NomPlanning, serveur))
    return echec(MachineAEtatsServeurKS_RS_LancementImpossible(), MachineAEtatsServeurKS_RS_PlanningInconnu());
  QString titre, message;
  if (!AppelerOuMAE(FDependances.ControlerPoste, true, serveur, titre, message)) return echec(titre, message);
  // Records what EtapeLogue and EtapeBaseChargee read back through LireServeurDonneesCourant.
  AppelerMAE(FDependances.DefinirServeurDonneesCourant, serveur);
  // Here false is the refusal, reported as already launched; true, or no function, lets the
  // machine go on.
  if (!AppelerOuMAE(FDependances.ServeurDonneesLance, true, serveur))
    return echec(MachineAEtatsServeurKS_RS_LancementImpossible(),
                 Format(MachineAEtatsServeurKS_RS_DejaLance(), serveur.NomSysteme));
}

void TMachineAEtatsServeurKS::EtapeLogue() {
  AppelerMAE(FDependances.SurLogue);
  FConnexionAutomatique = true;
  // A base still loaded, as after a reconnection, is kept and not read again. If the link returns
  // with 12 minutes left and the server active, the machine passes through EHS_BaseChargee and
  // EHS_ServeurAReactiver to EHS_ServeurActif, and the countdown stops at 12.
  if (AppelerOuMAE(FDependances.BaseChargee, false)) {
    AppelerMAE(FDependances.EnregistrerBaseSiModifiee);
    SetEtat(TypeEtatKsServeur::EHS_BaseChargee);
    return;
  }
  TypeServeurDonnees serveur{};
  if (AppelerOuMAE(FDependances.LireServeurDonneesCourant, false, serveur) && !serveur.FichierBase.isEmpty()) {
    // Set before LireBase: a reading that ends inside the call sets EHS_BaseChargee, which must
    // not be overwritten.
    SetEtat(TypeEtatKsServeur::EHS_EnCoursDeChargementBase);
    // The end of the reading moves the machine (SurFinLectureBase).
    AppelerMAE(FDependances.LireBase, serveur.FichierBase);
  } else {
    SetEtat(TypeEtatKsServeur::EHS_SansBase);
  }
}

void TMachineAEtatsServeurKS::EtapeBaseChargee() {
  // Returns without changing the state, so the test is repeated at each idle step until the base
  // is loaded and its permutation is over.
  if (!AppelerOuMAE(FDependances.BaseChargee, false) || AppelerOuMAE(FDependances.BaseEnPermutation, false)) return;
  TypeServeurDonnees serveur{};
  // Without a published name the base stays loaded but the server is not activated.
  if (!AppelerOuMAE(FDependances.LireServeurDonneesCourant, false, serveur) || serveur.NomPublie.isEmpty()) {
    SetEtat(TypeEtatKsServeur::EHS_ServeurInactif);
  } else if (AppelerOuMAE(FDependances.ServeurActif, false)) {
    SetEtat(TypeEtatKsServeur::EHS_ServeurAReactiver);
  } else {
    SetEtat(TypeEtatKsServeur::EHS_EnCoursDActivation);
    // Success comes back through the data server object's event.
    try {
      AppelerMAE(FDependances.ActiverServeur);
    } catch (const Exception& e) {
      AppelerMAE(FDependances.AfficherMessage, e.Message());
      SetEtat(TypeEtatKsServeur::EHS_ServeurInactif);
    }
  }
}

void TMachineAEtatsServeurKS::EtapeServeurAReactiver() {
  // If the server stopped meanwhile, the state is left to SurActivationTcpServeur.
  if (!AppelerOuMAE(FDependances.ServeurActif, false)) return;
  // Stopped before the users are told that the controller is back, so that no tick can warn them
  // or shut the server down after that message.
  ArreterDecompte();
  AppelerMAE(FDependances.EnvoyerMessageUtilisateurs, GenreMessageControleurRetabli, 0);
  AppelerMAE(FDependances.ServeurDonneesEnService);
  // Set directly: the server stayed active throughout, so no activation event will come to do it.
  SetEtat(TypeEtatKsServeur::EHS_ServeurActif);
}

KS_CLASSE_DEFINIE(TMachineAEtatsServeurKS)

}  // namespace ks
