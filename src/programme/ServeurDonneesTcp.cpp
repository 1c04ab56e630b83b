/*
 * Assembles the program's data server and ties its parts to the process-wide extension dictionary.
 * The constructor configures the server object, fills a list of remote services, hands that list
 * to the diffusion party, then registers the managers that nobody has registered yet and installs
 * the admission check on incoming orders. Demarrer and Arreter merely switch the listening on and
 * off; the registrations last from construction to destruction. The destructor takes back what
 * this object registered, following flags and pointers set on the way, and cuts the links between
 * parts before releasing them.
 */
#include "programme/ServeurDonneesTcp.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/GestionProxies.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/flux/BasesAnneesPrecedentes.h"
#include "network/flux/FluxBase.h"
#include "network/flux/SqueletteNetBase.h"
#include "network/flux/TransfertFlux.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/udp/LimitationDemandeDePresence.h"
#include "programme/ServiceBasePubliee.h"
#include "programme/ServiceInfosFichiersServeur.h"
#include "programme/ServiceInfosServeur.h"
#include "programme/SystemeFichiersADistance.h"

namespace ks {

namespace {

// The identifier of the data server's diffusion party.
constexpr int32_t cIdentifiantDiffusionServeur = 1;

}  // namespace

// The server receives raw pointers to the black-list and the limiter. Both members are declared
// before FServeur, so they are built first and destroyed after it.
TServeurDonneesTcp::TServeurDonneesTcp(const TReglagesEcouteTcp& AReglages,
                                       TGestionnaireInvocateursMultiples* AEvenementsApplication)
    : FBlackList(std::make_unique<TClassBlackListageClientServeur>()),
      FLimitation(std::make_unique<TClassLimitationDemandeDePresence>()),
      FServeur(Nouveau<TQsServeurDonnees>(FBlackList.get(), FLimitation.get())) {
  TQsServeurDonnees& serveur = *FServeur;
  serveur.SetNomApplication(QStringLiteral("KS"));
  serveur.SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  // Presence is the controller's business: the data server answers none.
  serveur.SetUdpVoulu(false);
  // The port is a text; "0" lets the system choose one, which Port() gives once the server is
  // started.
  serveur.SetPortLocalTcp(AReglages.PortTcp);
  serveur.SetAdresseLocale(!AReglages.AdresseTcp.isEmpty() && EstUneAdresseIPLocale(AReglages.AdresseTcp)
                               ? AReglages.AdresseTcp
                               : QString());
  TCommunicationTcpServeur& tcp = Serveur();
  tcp.SetNombreMaxRelayes(AReglages.NombreMaxRelayes);
  tcp.SetTailleMaxTrameNonLogue(AReglages.TailleMaxTrameNonLogue);
  tcp.SetTailleMaxEmissionEnAttente(AReglages.TailleMaxEmissionEnAttente);
  serveur.SetTailleMaxOrdreRelayeAvantLogin(AReglages.TailleMaxOrdreRelayeAvantLogin);
  serveur.SetOrdresRelayesAvantLogin(AReglages.OrdresRelayesAvantLogin);
  serveur.SetOrdresRelayesAvantLoginParSeconde(AReglages.OrdresRelayesAvantLoginParSeconde);
  serveur.SetTailleMaxEmissionControleur(AReglages.TailleMaxEmissionControleur);
  AppliquerNiveauSecuriteBlackList(*FBlackList, AReglages.NiveauSecurite);
  serveur.SetDeconnecterClientsMorts(AReglages.DeconnecterClientsMorts);

  // The diffusion party: its server-level list holds the proxy-management
  // service and the published base's, which a client may call before it
  // logs in, the server-files service and the server-information service.
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  Nouveau<TServiceGestionProxies>(liste.get(), nullptr);
  Nouveau<TServiceBasePublieeDonnees>(liste.get());
  // The plain pointer stays usable because the list keeps the service, and the list itself passes
  // to the diffusion party below.
  FServiceFichiers = Nouveau<TServiceInfosFichiersServeurCP>(liste.get()).get();
  Nouveau<TServiceInfosServeur>(liste.get(), static_cast<IServeur*>(&serveur));
  // Created before the diffusion party, whose multicast manager it needs; SetInvocateursCS
  // supplies that afterwards.
  FSystemeFichiers = Nouveau<TServiceSystemeFichiersADistance>(liste.get(), nullptr, nullptr,
                                                               static_cast<ICommuniquantReseau*>(&serveur));
  // Takes the list over, so every service must be in it by now: liste is null after this call.
  // FDiffusion is filled by the call.
  CreerInterlocuteurDiffusionTcp(uint32_t(cIdentifiantDiffusionServeur), static_cast<ICommuniquantReseau*>(&serveur),
                                 std::move(liste), FDiffusion, std::make_unique<TGestionnaireInvocateursMultiplesCS>());
  FSystemeFichiers->SetInvocateursCS(FDiffusion->GestionnaireInvocateursMultiplesCS());
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  // A manager already registered is reused. FGestionnairePropre then stays null, which tells the
  // destructor to leave that manager alone.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire)) {
    FGestionnairePropre = Nouveau<TGestionnaireInterlocuteurs>();
    gestionnaire = FGestionnairePropre;
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, gestionnaire.get());
  }
  // Done for a reused manager as well, so identifier 1 leads to this party in either case.
  gestionnaire->Recenser({cIdentifiantDiffusionServeur}, FDiffusion.get());
  Ptr<IServeur> present;
  // The first server registered keeps the place; FServeurRecense records whether the entry is this
  // object's to remove.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(present)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IServeur::IID, static_cast<IServeur*>(&serveur));
    FServeurRecense = true;
  }

  // The exclusive-use state follows the server's connections; each order
  // run here is admitted on it with what this side says of the order. Its
  // events go where the bases' companions listen (the published base, the
  // course journal, the links cache).
  FEtatModeExclusif = Nouveau<TGestionEtatModeExclusifServeur>(
      &serveur, AEvenementsApplication ? AEvenementsApplication : serveur.GestionnaireInvocateursMultiples());
  Ptr<IManipulationEtatModeExclusif> manipulation;
  // One lookup decides for three interfaces: they are served by the same state object, registered
  // together and removed together under one flag. The state object itself exists even when another
  // one holds the registrations.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(manipulation)) {
    TSingletonDictionnaireExtensions::AjouterExtension(
        IManipulationEtatModeExclusif::IID, static_cast<IManipulationEtatModeExclusif*>(FEtatModeExclusif.get()));
    TSingletonDictionnaireExtensions::AjouterExtension(
        IConsultationEtatModeExclusif::IID, static_cast<IConsultationEtatModeExclusif*>(FEtatModeExclusif.get()));
    TSingletonDictionnaireExtensions::AjouterExtension(
        IConsultationDetailleeModeExclusif::IID,
        static_cast<IConsultationDetailleeModeExclusif*>(FEtatModeExclusif.get()));
    FEtatModeExclusifRecense = true;
  }
  Ptr<IGestionModeExclusifServeur> gestion;
  // FGestionModeExclusif is set in this branch alone, so the pointer doubles as the mark that the
  // registration is ours.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) {
    FGestionModeExclusif = Nouveau<TGestionModeExclusifServeur>();
    TSingletonDictionnaireExtensions::AjouterExtension(
        IGestionModeExclusifServeur::IID, static_cast<IGestionModeExclusifServeur*>(FGestionModeExclusif.get()));
  }
  // The stream transfers of the clients, and what they move of the base.
  Ptr<IGestionnaireTransfertFluxServeur> transferts;
  // As above, a non-null FTransfertsFlux means made and registered here.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(transferts)) {
    FTransfertsFlux = Nouveau<TGestionnaireTransfertFluxServeur>(&serveur);
    // A peer that holds a copy of the base receives only what it lacks.
    AjouterGestionsFluxBase(FTransfertsFlux.get(), Nouveau<TGestionSqueletteNetBase>().get());
    TSingletonDictionnaireExtensions::AjouterExtension(
        IGestionnaireTransfertFluxServeur::IID, static_cast<IGestionnaireTransfertFluxServeur*>(FTransfertsFlux.get()));
    Ptr<IGestionBasesAnneesPrecedentes> anneesPrecedentes;
    // Looked up inside the transfer branch: when another transfer manager is already registered,
    // this object does not add the previous years' bases either. They need a flag of their own,
    // since they may exist while the transfer manager does not.
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(anneesPrecedentes)) {
      anneesPrecedentes = Nouveau<TGestionBasesAnneesPrecedentes>();
      TSingletonDictionnaireExtensions::AjouterExtension(IGestionBasesAnneesPrecedentes::IID, anneesPrecedentes.get());
      FBasesAnneesPrecedentesRecensees = true;
    }
  }
  // The handler captures a plain pointer, so it must be removed before FEtatModeExclusif is
  // released; the destructor does that first. It uses the state made here, even if another one is
  // registered.
  IConsultationDetailleeModeExclusif* etat = FEtatModeExclusif.get();
  serveur.OnTraitementOrdreReseauAutorise = [etat](int32_t AIdentConnexion, const QString&,
                                                   int32_t AAutorisationsSpeciales, int32_t) {
    // The authorisations are a set of bits, handed on as unsigned; the test declares 1 | 4 for an
    // order subject to the mode and allowed to others.
    return AdmissionModeExclusif(etat, AIdentConnexion, uint32_t(AAutorisationsSpeciales));
  };
}

// Reaches the service through the list owned by the diffusion party, so it is valid until the
// destructor drops FDiffusion.
void TServeurDonneesTcp::SetEnServiceSysteme(bool AEnService) { FServiceFichiers->SetEnServiceSysteme(AEnService); }

void TServeurDonneesTcp::SetPersistance(IPersistanceParametresApplicatif* APersistance) {
  FSystemeFichiers->SetPersistance(APersistance);
}

// Undoes the constructor roughly backwards. First no order may reach the admission handler, then
// the dictionary entries go before the objects behind them, and the server comes last because the
// other parts were built on it.
TServeurDonneesTcp::~TServeurDonneesTcp() {
  FServeur->OnTraitementOrdreReseauAutorise = nullptr;
  // Tested apart from the transfer manager, as the entry may belong to someone else.
  if (FBasesAnneesPrecedentesRecensees)
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionBasesAnneesPrecedentes::IID);
  if (FTransfertsFlux) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireTransfertFluxServeur::IID);
    // The manager was built on the server's address; it is detached before its reference is
    // dropped, in case another holder keeps it alive.
    FTransfertsFlux->Detacher();
    FTransfertsFlux = nullptr;
  }
  if (FGestionModeExclusif) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionModeExclusifServeur::IID);
  if (FEtatModeExclusifRecense) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IConsultationDetailleeModeExclusif::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IConsultationEtatModeExclusif::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IManipulationEtatModeExclusif::IID);
  }
  // Not conditional, unlike the entries above: the state is created in every case and follows the
  // server's connections, registered or not.
  FEtatModeExclusif->Detacher();
  FEtatModeExclusif = nullptr;
  FGestionModeExclusif = nullptr;
  if (FServeurRecense) TSingletonDictionnaireExtensions::SupprimerExtension(IServeur::IID);
  if (FGestionnairePropre) {
    // Emptied before it leaves the dictionary, so that it no longer holds the diffusion party. A
    // manager that was reused is not emptied.
    FGestionnairePropre->Vider();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
  }
  // The service is counted and can outlive the party; it must let go of the party's multicast
  // manager before FDiffusion is dropped.
  FSystemeFichiers->SetInvocateursCS(nullptr);
  FDiffusion = nullptr;
  FSystemeFichiers = nullptr;
  // The server goes with its last reference; its communications stop now.
  FServeur->Free();
}

// Returns a reference into the server object, to be used no longer than this object lives.
TCommunicationTcpServeur& TServeurDonneesTcp::Serveur() { return *FServeur->ServeurTcp(); }

void TServeurDonneesTcp::Demarrer() {
  TypeContexteActivation contexte;
  FServeur->Activer(contexte, true);
}

void TServeurDonneesTcp::Arreter() {
  TypeContexteDesactivation contexte;
  // This cause is what connected clients receive; the test waits for MDA_ArretFonctionServeur on
  // its client before the connection closes.
  contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, false);
  FServeur->Desactiver(contexte, true);
}

// Asks the socket side rather than the settings, so a configured "0" gives the port really
// obtained.
uint16_t TServeurDonneesTcp::Port() const { return FServeur->ServeurTcp()->GetPortNum(); }

}  // namespace ks
