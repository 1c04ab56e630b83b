#include "network/login/MachineAEtatsClient.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/ContextesActivation.h"
#include "core/application/ServicesApplication.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "network/clientserveur/Client.h"
#include "network/communication/ClientsIP.h"
#include "network/login/InterfacesLogin.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(MachineAEtatsClient, DejaEnMarche, "Machine à états déjà en marche !!")
KS_CHAINE_RESSOURCE(MachineAEtatsClient, NonDemarree, "Machine à états non démarrée !!")
KS_CHAINE_RESSOURCE(MachineAEtatsClient, EnteteTrace, "Traces des changements d'état :")
KS_CHAINE_RESSOURCE(MachineAEtatsClient, AjoutEtat, "Ajout d'un nouvel état (%1). Pile : %2")
KS_CHAINE_RESSOURCE(MachineAEtatsClient, Demarrage, "Démarrage de la machine à états sur l'état \"%1\"")
KS_CHAINE_RESSOURCE(MachineAEtatsClient, Transition, "Transition de l'état \"%1\" à l'état \"%2\"")

KS_CLASSE_DEFINIE(TInformationsMachineAEtats)
KS_CLASSE_DEFINIE(TEtatConnexionClient)
KS_CLASSE_DEFINIE(TEtatConnexionClientQuarn)
KS_CLASSE_DEFINIE(TEtatEnRechercheDeServeurs)
KS_CLASSE_DEFINIE(TEtatRechercheDeServeursSuspendue)
KS_CLASSE_DEFINIE(TEtatEnCoursDeConnexion)
KS_CLASSE_DEFINIE(TEtatConnecte)
KS_CLASSE_DEFINIE(TEtatDeconnecte)
KS_CLASSE_DEFINIE(TEtatLogue)
KS_CLASSE_DEFINIE(TEtatDelogue)
KS_CLASSE_DEFINIE(TEtatBaseChargee)
KS_CLASSE_DEFINIE(TEtatActive)
KS_CLASSE_DEFINIE(TEtatDesactive)
KS_CLASSE_DEFINIE(TMachineAEtatsClient)
KS_CLASSE_DEFINIE(TMachineAEtatsClientQuarn)

namespace {
constexpr double cMinutesParJour = 24.0 * 60.0;
}

// ---------------------------------------------------------------- information

TInformationsMachineAEtats::TInformationsMachineAEtats(std::function<TDateTime()> AHorloge)
    : TObjetInterfacable(true), FHorloge(std::move(AHorloge)) {}

TDateTime TInformationsMachineAEtats::Maintenant() const { return FHorloge ? FHorloge() : Now(); }

void TInformationsMachineAEtats::SetEnAttente(bool AValeur) {
  FEnAttente = AValeur;
  if (AValeur) {
    FDebutAttente = Maintenant();
    FDerniereAttente = FDebutAttente;
  }
}

void TInformationsMachineAEtats::RafraichirAttente() {
  if (FEnAttente) FDerniereAttente = Maintenant();
}

// A wait beyond its limit (A > 0) ends. Once refreshed (S2, from the start to
// the last refresh, above 0), it no longer counts while the last refresh is
// more recent than the interval C (without F) or than S2 itself (with F).
bool TInformationsMachineAEtats::AttenteValide(bool AFlag, double ALimiteMinutes, double AIntervalleMinutes) {
  if (!FEnAttente) return false;
  const double maintenant = Maintenant().Valeur;
  if (ALimiteMinutes > 0 && (maintenant - FDebutAttente.Valeur) * cMinutesParJour > ALimiteMinutes) {
    FEnAttente = false;
    return false;
  }
  const double s1 = (maintenant - FDerniereAttente.Valeur) * cMinutesParJour;
  const double s2 = (FDerniereAttente.Valeur - FDebutAttente.Valeur) * cMinutesParJour;
  if (s2 > 0 && ((AIntervalleMinutes > 0 && !AFlag && s1 < AIntervalleMinutes) || (AFlag && s1 < s2))) return false;
  return true;
}

// ---------------------------------------------------------------- machine

// The machine's idle service.
class TServiceIdleClient : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceIdleClient, TServiceQuarnNonReentrant)
 public:
  explicit TServiceIdleClient(TMachineAEtatsClient* AMachine) : FMachine(AMachine) {}
  bool Invoquer() override { return FMachine ? FMachine->SurIdle() : true; }
  void Oublier() { FMachine = nullptr; }

 private:
  TMachineAEtatsClient* FMachine;  // the owner, not counted
};

namespace {

std::unique_ptr<TTraceSimple> CreerTraceMachineClient() {
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers)) dossiers = nullptr;
  const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  const QString nom = (executable.isEmpty() ? QStringLiteral("KsServeur") : executable) +
                      QStringLiteral(".MachineAEtats.Traces");
  const QString fichier = CheminTraceDebug(dossiers.get(), nom);
  const int32_t niveau = NiveauTraceRegistre(QStringLiteral("EtatsClient"));
  if (niveau > 0 && !fichier.isEmpty()) CreerDossierPrive(QFileInfo(fichier).path());
  auto trace = std::make_unique<TTraceSimple>(QStringLiteral("TraceMachineAEtats"), fichier, true, 1, false);
  trace->Activer(niveau);
  return trace;
}

QString NomEtat(const TEtatConnexionClient* AEtat) { return AEtat ? AEtat->ClassName() : QString(); }

}  // namespace

TMachineAEtatsClient::TMachineAEtatsClient(TTraceSimple* ATrace)
    : TObjetInterfacable(true), FServiceIdle(Nouveau<TServiceIdleClient>(this)), FTraceDonnee(ATrace) {
  if (!FTraceDonnee) FTrace = CreerTraceMachineClient();
  TServicesApplication::Ajouter(FServiceIdle.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                TypePrioriteServiceQuarn::psqIndifferent, true);
  Tracer(MachineAEtatsClient_RS_EnteteTrace());
}

TMachineAEtatsClient::~TMachineAEtatsClient() = default;

void TMachineAEtatsClient::Destroy() {
  TServicesApplication::Enlever(FServiceIdle.get());
  FServiceIdle->Oublier();
  FPile.clear();
  FEtatCourant = nullptr;
  FEtats.clear();
  FTrace.reset();
  TObjetInterfacable::Destroy();
}

void TMachineAEtatsClient::Tracer(const QString& ATexte) {
  if (TTraceSimple* trace = Trace()) trace->Tracer(ATexte, 1);
}

TEtatConnexionClient* TMachineAEtatsClient::Etat(const TClass& AClasse) const {
  for (const auto& etat : FEtats)
    if (&etat->ClassType() == &AClasse) return etat.get();
  // A machine of its own states stands them for the base's: the first
  // state of a class derived from AClasse.
  for (const auto& etat : FEtats)
    if (etat->InheritsFrom(AClasse)) return etat.get();
  return nullptr;
}

QStringList TMachineAEtatsClient::Pile() const {
  QStringList noms;
  for (const TEtatConnexionClient* etat : FPile) noms << NomEtat(etat);
  return noms;
}

void TMachineAEtatsClient::DemanderEtat(const TClass& AClasse) {
  TEtatConnexionClient* etat = Etat(AClasse);
  if (!etat) return;  // not a state of this machine
  if (!FPile.empty() && FPile.back() == etat) return;
  FPile.push_back(etat);
  Tracer(MachineAEtatsClient_RS_AjoutEtat().arg(NomEtat(etat),
                                                QStringLiteral("[") + Pile().join(QStringLiteral(", ")) +
                                                    QStringLiteral("]")));
}

void TMachineAEtatsClient::DemarrerSur(const TClass& AClasse) {
  if (FDemarree) throw Exception(MachineAEtatsClient_RS_DejaEnMarche());
  if (!FEtatsCrees) {
    CreerEtats();
    FEtatsCrees = true;
  }
  FEtatCourant = nullptr;
  DemanderEtat(AClasse);
  FDemarree = true;
  FSuspendue = false;
  Tracer(MachineAEtatsClient_RS_Demarrage().arg(AClasse.ClassName()));
}

void TMachineAEtatsClient::Suspendre() {
  if (!FDemarree) throw Exception(MachineAEtatsClient_RS_NonDemarree());
  FSuspendue = true;
}

void TMachineAEtatsClient::Reprendre() {
  if (!FDemarree) throw Exception(MachineAEtatsClient_RS_NonDemarree());
  FSuspendue = false;
}

void TMachineAEtatsClient::Arreter() {
  if (!FDemarree) return;
  if (FEtatCourant) {
    try {
      FEtatCourant->SurDepart(nullptr);
    } catch (const std::exception&) {  // the stop stands
    }
  }
  FDemarree = false;
}

bool TMachineAEtatsClient::Transiter() {
  if (!FDemarree || FSuspendue || FPile.empty()) return false;
  if (!PeutChangerEtat()) return false;
  TEtatConnexionClient* precedent = FEtatCourant;
  TEtatConnexionClient* suivant = FPile.front();
  FPile.pop_front();
  FEtatCourant = suivant;
  if (precedent) {
    try {
      precedent->SurDepart(suivant);
    } catch (const std::exception&) {  // the transition stands
    }
  }
  Tracer(MachineAEtatsClient_RS_Transition().arg(NomEtat(precedent), NomEtat(suivant)));
  try {
    suivant->SurArrivee(precedent);
  } catch (const std::exception&) {  // the transition stands
  }
  return true;
}

bool TMachineAEtatsClient::SurIdle() {
  if (!FDemarree || FSuspendue) return true;
  if (Transiter()) return false;
  return FEtatCourant ? FEtatCourant->SurIdle() : true;
}

// ---------------------------------------------------------------- client machine

TMachineAEtatsClientQuarn::TMachineAEtatsClientQuarn(IInformationsMachineAEtats* AInformations,
                                                     IGestionnaireLoginClient* AGestionnaireLogin, TTraceSimple* ATrace)
    : TMachineAEtatsClient(ATrace), FInformations(AInformations), FGestionnaireLogin(AGestionnaireLogin) {}

void TMachineAEtatsClientQuarn::CreerEtats() {
  AjouterEtat(std::make_unique<TEtatEnRechercheDeServeurs>(this));
  AjouterEtat(std::make_unique<TEtatRechercheDeServeursSuspendue>(this));
  AjouterEtat(std::make_unique<TEtatEnCoursDeConnexion>(this));
  AjouterEtat(std::make_unique<TEtatConnecte>(this));
  AjouterEtat(std::make_unique<TEtatDeconnecte>(this));
  AjouterEtat(std::make_unique<TEtatLogue>(this));
  AjouterEtat(std::make_unique<TEtatDelogue>(this));
  AjouterEtat(std::make_unique<TEtatBaseChargee>(this));
  AjouterEtat(std::make_unique<TEtatActive>(this));
  AjouterEtat(std::make_unique<TEtatDesactive>(this));
}

TQsClient* TMachineAEtatsClientQuarn::Client() const { return FModule ? FModule->ClientConnexion() : nullptr; }

TEtatConnexionClientQuarn* TMachineAEtatsClientQuarn::EtatQuarn() const {
  TEtatConnexionClient* etat = EtatCourant();
  return etat && etat->InheritsFrom(TEtatConnexionClientQuarn::Class()) ? static_cast<TEtatConnexionClientQuarn*>(etat)
                                                                         : nullptr;
}

bool TMachineAEtatsClientQuarn::PeutChangerEtat() {
  TQsClient* client = Client();
  return !client || client->NombreOrdresEnAttente() == 0;
}

void TMachineAEtatsClientQuarn::Demarrer(IModuleClientDonnees* AModule) {
  if (EstDemarree()) throw Exception(MachineAEtatsClient_RS_DejaEnMarche());
  FModule = AModule;
  DemarrerSur(TEtatRechercheDeServeursSuspendue::Class());
}

void TMachineAEtatsClientQuarn::Arreter() {
  FModule = nullptr;
  TMachineAEtatsClient::Arreter();
}

bool TMachineAEtatsClientQuarn::LancerRechercheServeurs() {
  TQsClient* client = Client();
  if (!client) return false;
  try {
    TypeContexteDesactivation arret;
    arret.Init({}, TypeModeDeconnexionApplicatif::MDA_Aucun, false);
    client->Desactiver(arret, true);
    TypeContexteActivation contexte;
    contexte.Init({TypeDefinitionProtocole::UDP}, false, false);
    client->Activer(contexte, true);
  } catch (const Exception&) {
    return false;
  }
  if (!client->UdpActif()) return false;
  DemanderEtat(TEtatEnRechercheDeServeurs::Class());
  return true;
}

void TMachineAEtatsClientQuarn::DemanderInfosUtilisateurs() {
  QString erreur;
  ks::DemanderInfosUtilisateurs(erreur);
}

void TMachineAEtatsClientQuarn::Avancer() {
  if (ConnexionAutomatique())
    SeConnecter();
  else
    RechercherServeurs();
}

void TMachineAEtatsClientQuarn::RechercherServeurs() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutRechercherServeurs()) LancerRechercheServeurs();
}

void TMachineAEtatsClientQuarn::SuspendreRechercheServeurs() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutSuspendreRechercheServeurs()) SuspendreRecherche();
}

void TMachineAEtatsClientQuarn::SeConnecter() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutSeConnecter()) LancerConnexion();
}

void TMachineAEtatsClientQuarn::LancerConnexion() {
  DemanderEtat(TEtatEnCoursDeConnexion::Class());
  if (TQsClient* client = Client())
    client->ConnecterA(FInformations->GetAdresseServeur(), FInformations->GetPortServeur());
}

void TMachineAEtatsClientQuarn::SeDeconnecter() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutSeDeconnecter()) LancerDeconnexion();
}

void TMachineAEtatsClientQuarn::LancerDeconnexion() {
  TQsClient* client = Client();
  if (!client) return;
  TypeContexteDesactivation arret;
  arret.Init({}, TypeModeDeconnexionApplicatif::MDA_Aucun, false);
  client->Desactiver(arret, true);
}

void TMachineAEtatsClientQuarn::SeLoguer(TypeStatutConnexion AStatut, uint8_t AMode) {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutSeLoguer()) LancerLogin(AStatut, AMode);
}

void TMachineAEtatsClientQuarn::LancerLogin(TypeStatutConnexion AStatut, uint8_t AMode) {
  if (!FGestionnaireLogin) return;
  FGestionnaireLogin->Loguer(FInformations->GetLogin1(), FInformations->GetMotDePasse1(), FInformations->GetLogin2(),
                             FInformations->GetMotDePasse2(), AMode, AStatut, FInformations->GetDrapeau1());
}

void TMachineAEtatsClientQuarn::SeDeloguer() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutSeDeloguer()) LancerDelogin();
}

bool TMachineAEtatsClientQuarn::EstBaseChargee() {
  TEtatConnexionClient* etat = EtatCourant();
  return etat && etat->InheritsFrom(TEtatBaseChargee::Class());
}

void TMachineAEtatsClientQuarn::Activer() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutActiver()) LancerActivation();
}

void TMachineAEtatsClientQuarn::Desactiver() {
  TEtatConnexionClientQuarn* etat = EtatQuarn();
  if (etat && etat->OnPeutDesactiver()) LancerDesactivation();
}

}  // namespace ks
