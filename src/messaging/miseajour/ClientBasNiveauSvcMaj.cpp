/*
 * Links a program to the update service over a local channel: settings and identity go out,
 * notifications and stop requests come in. The constructor builds the party and its companions
 * without connecting; Connecter then opens the channel and turns the loop until the service says
 * it is ready. A connection is made in two steps, the proxy taken at SurConnexion and FConnecte
 * set by PretAServir, and the operations demand both. The companions hold a bare pointer to the
 * client, so Destroy has to cut them off before it releases the rest.
 */
#include "messaging/miseajour/ClientBasNiveauSvcMaj.h"

#include <QFileInfo>
#include <unistd.h>

#include "core/application/Anomalies.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/LancementADistance.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/ReinitialisationSessionHttp.h"
#include "core/application/ServicesApplication.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/invocation/ServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "database/services/GestionProxies.h"
#include "services/communication/AttenteMaxInterlocuteurServiceCommunication.h"
#include "services/communication/InterlocuteursServiceCommunication.h"
#include "services/communication/MessageCanal.h"
#include "services/tubes/PointsDAttache.h"

namespace ks {

KS_CHAINE_RESSOURCE(ClientBasNiveauSvcMaj, NonConnecte,
                    "La connexion avec le service de mise à jour n'est pas établie.")
KS_CHAINE_RESSOURCE(ClientBasNiveauSvcMaj, ParametresIllisibles,
                    "Réglages de mise à jour automatique illisibles, remplacés par les réglages par défaut")
KS_CHAINE_RESSOURCE(ClientBasNiveauSvcMaj, ServeurRefuse,
                    "Service de mise à jour refusé : le tube %s est servi par le compte %d (processus %d)")
KS_CHAINE_RESSOURCE(ClientBasNiveauSvcMaj, ArretRefuse, "L'arrêt pour la mise à jour n'est plus possible.")

namespace {

// The identifier of the update service's party (no interlocutor manager keeps it).
constexpr uint32_t GenreInterlocuteurSvcMaj = 0;

// The description of the interface I with every method under the fixed key.
template <class I>
Ptr<IInfoServiceInvocable> DescriptionSvcMaj() {
  Ptr<IInfoServiceInvocable> description = Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(I::IID)->Declaration);
  // Methods 0 to 2 keep the authorisations they were described with; marking starts at index 3.
  // With five methods, 3 and 4 are marked; with three or fewer, none is.
  for (int32_t i = 3; i < description->GetNombreMethodes(); ++i)
    description->GetInfoMethodeDIndice(i)->AutorisationsSpeciales = AutorisationCleFixe;
  return description;
}

}  // namespace

// ---------------------------------------------------------------------------
// The companions. Each holds the client without counting it: the client
// makes them and forgets them before it goes.

// The client's subscriber of the channel's parties.
class TAbonneSvcMaj : public TObjetInterfacable, public virtual IAbonneInterlocuteurServiceCommunication {
  KS_CLASSE(TAbonneSvcMaj, TObjetInterfacable)
  KS_INTERFACES(IAbonneInterlocuteurServiceCommunication, IInvokable)
 public:
  explicit TAbonneSvcMaj(TClientBasNiveauSvcMaj* AClient) : TObjetInterfacable(true), FClient(AClient) {}
  // From here on each callback finds a null client and does nothing, so the channel may keep this
  // object longer than the client lives.
  void Oublier() { FClient = nullptr; }

  void SurConnexion(IInterlocuteur* AInterlocuteur) override {
    if (FClient) FClient->SurConnexion(AInterlocuteur);
  }
  void SurDeconnexion(IInterlocuteur*) override {
    if (FClient) FClient->SurDeconnexion();
  }
  void SurTrace(const QString&) override {}
  // The channel's errors are not the client's, but a refused server end is journalled.
  void SurErreur(IInterlocuteur*, const QString&) override {
    if (FClient) FClient->SignalerServeurRefuse();
  }
  void SurDebutAttenteAppelSynchrone(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override {
    // The policy is optional. When there is one, it must hear both the start and the end of a
    // synchronous call, with the same number, to pair them.
    if (FClient && FClient->FPolitique) FClient->FPolitique->DebutAppel(AInterlocuteur, ANumeroAppel);
  }
  void SurFinAttenteAppelSynchrone(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override {
    if (FClient && FClient->FPolitique) FClient->FPolitique->FinAppel(AInterlocuteur, ANumeroAppel);
  }

 private:
  TClientBasNiveauSvcMaj* FClient;
};

// The wait of Connecter: ends with PretAServir (through the client's
// pointer) or with the channel's stop.
class TParamAppelSynchroneAttenteSvcMaj : public TObjetInterfacable,
                                          public virtual IParamAppelSynchroneServiceCommunication {
  KS_CLASSE(TParamAppelSynchroneAttenteSvcMaj, TObjetInterfacable)
  KS_INTERFACES(IParamAppelSynchroneServiceCommunication, IAbonneServiceCommunication, IInvokable)
 public:
  explicit TParamAppelSynchroneAttenteSvcMaj(TClientBasNiveauSvcMaj* AClient)
      : TObjetInterfacable(true), FClient(AClient) {}

  // The flag belongs to the wait in progress. The client keeps its address so that PretAServir,
  // which arrives by another path, can end that wait.
  void DeclPtrAttenteTerminee(bool* APtrAttenteTerminee) override { FClient->FPtrAttenteConnexion = APtrAttenteTerminee; }
  // No message, however the wait ended.
  void AttenteTerminee() override { FClient->FPtrAttenteConnexion = nullptr; }

  void SurDemarrage() override {}
  void SurOuvertureCanal(int64_t) override {}
  void SurFermetureCanal(int64_t) override {}
  void SurEnvoiDonnees(int64_t, int32_t) override {}
  void SurReceptionDonnees(int64_t, TByteDynArray&) override {}
  void SurDiffusionParametre(int64_t, IInterface*) override {}
  void SurTrace(const QString&) override {}
  void SurErreur(int64_t, const QString&) override {}
  void SurArret() override {
    // The address is taken and cleared in one step, so the flag is raised at most once even if the
    // service's readiness and the channel's stop come close together.
    if (bool* fin = std::exchange(FClient->FPtrAttenteConnexion, nullptr)) *fin = true;
  }

 private:
  TClientBasNiveauSvcMaj* FClient;
};

// The notifications the service sends.
class TNotifClientSvcMaj : public TServiceInvocable, public virtual INotifClientSvcMaj {
  KS_CLASSE(TNotifClientSvcMaj, TServiceInvocable)
  KS_INTERFACES(INotifClientSvcMaj, IInvokable)
 public:
  TNotifClientSvcMaj(TListeProxiesServicesInvocables* AListe, TClientBasNiveauSvcMaj* AClient)
      : TServiceInvocable(AListe), FClient(AClient) {}
  void Oublier() { FClient = nullptr; }

  void PretAServir() override {
    // A notification has no answer to give, so one that arrives after the client has gone is
    // dropped, where the questions of TServiceClientSvcMaj throw instead.
    if (FClient) FClient->PretAServir();
  }
  void NouvelleVersionDisponible(const TypeVersion& AVersion) override {
    if (FClient) FClient->NouvelleVersionDisponible(AVersion);
  }
  void ProgressionTelechargement(int32_t ATelecharge, int32_t ATailleTotale) override {
    if (FClient) FClient->ProgressionTelechargement(ATelecharge, ATailleTotale);
  }

 protected:
  void DeclarerProxies() override {
    // The proxy is declared with the description whose methods carry the fixed key, and for the
    // update service's client type, the same type the constructor gives to the party.
    RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(DescriptionSvcMaj<INotifClientSvcMaj>(), false,
                                                           TypeDeClientServiceMiseAJour)
                      .get());
  }

 private:
  TClientBasNiveauSvcMaj* FClient;
};

// The questions and the stop request of the service.
class TServiceClientSvcMaj : public TServiceInvocable, public virtual IServiceClientSvcMaj {
  KS_CLASSE(TServiceClientSvcMaj, TServiceInvocable)
  KS_INTERFACES(IServiceClientSvcMaj, IInvokable)
 public:
  TServiceClientSvcMaj(TListeProxiesServicesInvocables* AListe, TClientBasNiveauSvcMaj* AClient)
      : TServiceInvocable(AListe), FClient(AClient) {}
  void Oublier() { FClient = nullptr; }

  TypeInfoMajSvcMaj GetInfoMaj() override { return Client().GetInfoMaj(); }
  bool ArretPossiblePourMaj(QString& ARaisonRefus) override {
    // The reason is cleared on both sides of the question: the caller's old text does not reach
    // the client, and a yes never carries a reason, even if the client wrote one before agreeing.
    ARaisonRefus.clear();
    const bool possible = Client().ArretPossiblePourMaj(ARaisonRefus);
    if (possible) ARaisonRefus.clear();
    return possible;
  }
  void ArretPourMaj(bool& ARelancer) override { Client().ArretPourMaj(ARelancer); }

 protected:
  void DeclarerProxies() override {
    RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(DescriptionSvcMaj<IServiceClientSvcMaj>(), false,
                                                           TypeDeClientServiceMiseAJour)
                      .get());
  }

 private:
  // The questions need a value to return, so without a client they end in an exception that tells
  // the caller there is no connection, rather than in an invented answer.
  TClientBasNiveauSvcMaj& Client() {
    if (!FClient) throw EAbort(ClientBasNiveauSvcMaj_RS_NonConnecte());
    return *FClient;
  }
  TClientBasNiveauSvcMaj* FClient;
};

// The reconnection: at each idle pass, once more than 30000 ms have passed
// since the last attempt, asks the party to open the channel again, without
// waiting. Never has work left.
class TServiceReconnexionServeurSvcMaj : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceReconnexionServeurSvcMaj, TServiceQuarnNonReentrant)
 public:
  // The clock starts at construction, so the first retry leaves a full delay to the attempt that
  // ConnecterAvecReconnexion makes right after creating this service.
  explicit TServiceReconnexionServeurSvcMaj(TClientBasNiveauSvcMaj* AClient)
      : TServiceQuarnNonReentrant(true), FClient(AClient), FDerniereTentative(Horloge().Ticks()) {}
  void Oublier() { FClient = nullptr; }

  bool Invoquer() override {
    const uint32_t maintenant = Horloge().Ticks();
    // The unsigned difference stays right when the tick counter wraps: from 4294960000 to 30000 it
    // gives 37296, which is over the delay. A gap of exactly 30000 does not yet trigger.
    if (FClient && uint32_t(maintenant - FDerniereTentative) > cDelaiReconnexionSvcMaj) {
      // Stamped before the attempt, so one that fails or throws also waits the full delay before
      // the next.
      FDerniereTentative = maintenant;
      FClient->Interlocuteur()->Demarrer();
    }
    return true;
  }

 private:
  TClientBasNiveauSvcMaj* FClient;
  uint32_t FDerniereTentative;
};

// The subscription to the HTTP session's re-initialisations.
class TAbonneReinitWinhttpClientSvcMaj {
 public:
  explicit TAbonneReinitWinhttpClientSvcMaj(TClientBasNiveauSvcMaj* AClient) : FClient(AClient) {
    TReinitialisationSessionHttp::Abonnes().Ajouter(Methode<&TAbonneReinitWinhttpClientSvcMaj::SurReinitialisation>(this));
  }
  ~TAbonneReinitWinhttpClientSvcMaj() {
    // The removal must name the same method on the same object as the constructor did, or the list
    // would keep a callback to a destroyed object.
    TReinitialisationSessionHttp::Abonnes().Enlever(
        Methode<&TAbonneReinitWinhttpClientSvcMaj::SurReinitialisation>(this));
  }
  // The subscription is tied to this object's address; a copy would be unsubscribed without ever
  // having been subscribed.
  TAbonneReinitWinhttpClientSvcMaj(const TAbonneReinitWinhttpClientSvcMaj&) = delete;
  TAbonneReinitWinhttpClientSvcMaj& operator=(const TAbonneReinitWinhttpClientSvcMaj&) = delete;

 private:
  // The client is not tested for null because Destroy removes this subscriber before anything
  // else.
  void SurReinitialisation() { FClient->ValiderParametresWinhttp(); }
  TClientBasNiveauSvcMaj* FClient;
};

// ---------------------------------------------------------------------------

TClientBasNiveauSvcMaj::TClientBasNiveauSvcMaj(IInformationApplication* AInformation, bool AConnecterMaintenant,
                                               Ptr<IGestionAttenteMaxInterlocuteurServiceCommunication> APolitique,
                                               const TypeParamClientSvcMaj& ADefauts,
                                               IPersistanceParametresApplicatif* AStore)
    : TObjetInterfacable(true),
      FInformation(AInformation),
      FPolitique(std::move(APolitique)),
      FStore(AStore),
      FConnecterMaintenant(AConnecterMaintenant) {
  // The settings come first, since the effective options are computed from them. The store was set
  // in the initialiser list, so LireParametres can already use it.
  LireParametres(ADefauts);
  CalculerOptionsEffectives();
  FIdProcessus = uint32_t(::getpid());
  // Remembered for ArretPourMaj, which does not ask for a relaunch of a program started with
  // either parameter.
  FEstLanceEnModeMaj = TLigneDeCommande::ParametrePresent(QStringLiteral("maj")) ||
                       TLigneDeCommande::ParametrePresent(QStringLiteral("testmaj"));
  FInfoMaj = IdentiteSvcMaj(FInformation.get());
  FInfoMaj.IdProcessus = FIdProcessus;
  // SignalerServeurRefuse needs the named pipe's own class to ask about a refused server. An
  // attachment point of another class gives null here, which it tests for.
  FPointDAttache = Ptr<TPointDAttacheClientTubeNomme>(
      dynamic_cast<TPointDAttacheClientTubeNomme*>(PointDAttacheServiceMiseAJour().get()));
  CreerInterlocuteurLocalServiceCommunication(GenreInterlocuteurSvcMaj, FPointDAttache, TypeDeClientServiceMiseAJour,
                                              FInterlocuteur);
  FAbonne = Nouveau<TAbonneSvcMaj>(this);
  Ptr<TObjInvocateurMultipleInterface> abonnes;
  FInterlocuteur->InvocateurAbonnes(abonnes);
  // The cast chooses which interface pointer is registered; Destroy unsubscribes through the same
  // cast so that the same pointer is presented.
  abonnes->Abonner(Ptr<IInterface>(static_cast<IAbonneInterlocuteurServiceCommunication*>(FAbonne.get())));
  // Both objects join the party's list before any connection is started, so the service finds them
  // from its first message.
  FNotif = Nouveau<TNotifClientSvcMaj>(FInterlocuteur->ListeProxies(), this);
  FServiceClient = Nouveau<TServiceClientSvcMaj>(FInterlocuteur->ListeProxies(), this);
  FAbonneReinitWinhttp = std::make_unique<TAbonneReinitWinhttpClientSvcMaj>(this);
  FInvocateurAbonnes = Nouveau<TObjInvocateurMultipleInterface>(
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IAbonneClientBasNiveauSvcMaj::IID)->Declaration));
}

TClientBasNiveauSvcMaj::~TClientBasNiveauSvcMaj() = default;

void TClientBasNiveauSvcMaj::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  // Once whole: the connection turns the main loop, which may call back.
  if (FConnecterMaintenant) ConnecterAvecReconnexion();
}

// Takes the client apart from the outside in: first the sources that could call it on their own,
// then the channel, then the companions' pointers to it, and last the references. Releasing in
// another order could let a callback reach a client half undone.
void TClientBasNiveauSvcMaj::Destroy() {
  FAbonneReinitWinhttp.reset();
  if (FReconnexion) {
    // The application's list may still hold the service for a while; with its client forgotten, an
    // idle pass that comes late does nothing.
    FReconnexion->Oublier();
    TServicesApplication::Enlever(FReconnexion.get());
    FReconnexion = nullptr;
  }
  if (FInterlocuteur) {
    // The party is deactivated while its subscriber is still registered and still knows the
    // client, so a disconnection reported at this point is handled as usual.
    FInterlocuteur->Activer(false);
    Ptr<TObjInvocateurMultipleInterface> abonnes;
    FInterlocuteur->InvocateurAbonnes(abonnes);
    abonnes->Desabonner(Ptr<IInterface>(static_cast<IAbonneInterlocuteurServiceCommunication*>(FAbonne.get())));
  }
  // The companions may have other holders, so dropping the references below would not be enough to
  // stop them from calling back.
  if (FAbonne) FAbonne->Oublier();
  if (FNotif) FNotif->Oublier();
  if (FServiceClient) FServiceClient->Oublier();
  FProxyServeur = nullptr;
  FInterlocuteur = nullptr;
  FPointDAttache = nullptr;
  FAbonne = nullptr;
  FNotif = nullptr;
  FServiceClient = nullptr;
  FInvocateurAbonnes = nullptr;
  TObjetInterfacable::Destroy();
}

// --- settings ------------------------------------------------------------------------------

void TClientBasNiveauSvcMaj::LireParametres(const TypeParamClientSvcMaj& ADefauts) {
  // Without a store the given defaults are simply in force, and nothing is read or written.
  FParametres = ADefauts;
  if (!FStore) return;
  TNoeudXml element;
  int32_t version = 0;
  bool defauts = false;
  if (FStore->GetSection(QString::fromUtf16(cElementParamClientSvcMaj), element, version, defauts)) {
    try {
      LireParamClientSvcMaj(element, FParametres);
    } catch (const EConvertError& e) {
      // One bad value must not stop the program: the defaults, and the
      // element kept for whoever mends it.
      FParametres = ADefauts;
      SignalerAnomalie(ClientBasNiveauSvcMaj_RS_ParametresIllisibles(), e.Message());
    }
    // A section that exists is not written back, whether it was read or not.
    return;
  }
  // A local copy of a program on a remote disk it may not write into cannot
  // be replaced there: no automatic update.
  if (TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant()) {
    const QString dossier = QFileInfo(TSingletonLancementADistance::ExeOriginalDistant()).path();
    if (!TFile::DroitReelDEcrireDansRepertoire(dossier)) {
      FParametres.Options.Exclure(TypeOptionSvcMaj::osmMajAutomatique);
      FParametres.MajDemarrage = false;
    }
  }
  EcrireParametres();
}

void TClientBasNiveauSvcMaj::EcrireParametres() {
  if (!FStore) return;
  TNoeudXml element;
  // The section is created first and its element filled afterwards; Sauvegarder then puts the
  // whole on disk.
  FStore->AjouterSection(QString::fromUtf16(cElementParamClientSvcMaj), 0, element, false);
  EcrireParamClientSvcMaj(element, FParametres);
  FStore->Sauvegarder();
}

// Tells whether the effective options differ from those last computed, and keeps the new ones.
// SetParametres uses the answer to avoid a needless call to the service.
bool TClientBasNiveauSvcMaj::CalculerOptionsEffectives() {
  const TypeOptionsEffectivesSvcMaj effectives = OptionsEffectivesSvcMaj(FParametres);
  if (effectives == FOptionsEffectives) return false;
  FOptionsEffectives = effectives;
  return true;
}

// The settings are saved whatever the state of the connection. The service is told only when it is
// ready and the effective options or hour have changed; a change that leaves both as they were is
// saved and goes no further. Without a connection nothing is queued, as the service can obtain the
// values through GetInfoMaj.
void TClientBasNiveauSvcMaj::SetParametres(const TypeParamClientSvcMaj& AParametres) {
  FParametres = AParametres;
  EcrireParametres();
  if (CalculerOptionsEffectives() && FConnecte && FProxyServeur)
    FProxyServeur->ChangerOptionsMaj(FIdProcessus, FOptionsEffectives.Options, FOptionsEffectives.HeureMaj);
}

TypeInfoMajSvcMaj TClientBasNiveauSvcMaj::GetInfoMaj() {
  // Computed again so that the answer follows the current settings. It also becomes the value the
  // next SetParametres compares with, so what the service has just been given is not sent again.
  CalculerOptionsEffectives();
  TypeInfoMajSvcMaj info = FInfoMaj;
  info.OptionsMaj = FOptionsEffectives.Options;
  info.HeureMaj = FOptionsEffectives.HeureMaj;
  return info;
}

// --- the service's operations --------------------------------------------------------------

IServiceServeurSvcMaj& TClientBasNiveauSvcMaj::Serveur() {
  // Between SurConnexion and PretAServir the proxy exists but the service is not ready; calls made
  // in that interval throw as they do with no connection at all.
  if (!FConnecte || !FProxyServeur) throw EAbort(ClientBasNiveauSvcMaj_RS_NonConnecte());
  return *FProxyServeur;
}

// Each call holds the proxy: the disconnection may come while it waits.
void TClientBasNiveauSvcMaj::ChercherDerniereVersionEx(bool AForcerInterrogation, TypeVersion& AVersion) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  serveur->ChercherDerniereVersionEx(FIdProcessus, AForcerInterrogation, AVersion);
}

bool TClientBasNiveauSvcMaj::VersionDisponible(const TypeVersion& AVersion) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  return serveur->VersionDisponible(FIdProcessus, AVersion);
}

void TClientBasNiveauSvcMaj::TelechargerVersion(const TypeVersion& AVersion) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  serveur->TelechargerVersion(FIdProcessus, AVersion);
}

int32_t TClientBasNiveauSvcMaj::NombreAutresClientsDeMemeExecutable() {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  return serveur->NombreAutresClientsDeMemeExecutable(FIdProcessus);
}

void TClientBasNiveauSvcMaj::InstallerVersion(const TypeVersion& AVersion) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  serveur->InstallerVersion(FIdProcessus, AVersion);
}

bool TClientBasNiveauSvcMaj::ServiceTelechargementAccessible() {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  return serveur->ServiceTelechargementAccessible();
}

bool TClientBasNiveauSvcMaj::DroitDEcrireDans(const QString& ACheminUnc) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  return serveur->DroitDEcrireDans(ACheminUnc);
}

QString TClientBasNiveauSvcMaj::GetJournal(std::span<const QString> ACategories, int32_t AIndiceJournal) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  return serveur->GetJournal(ACategories, AIndiceJournal);
}

bool TClientBasNiveauSvcMaj::InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle) {
  Ptr<IServiceServeurSvcMaj> serveur(&Serveur());
  return serveur->InstallerVersionAEchoue(FIdProcessus, AVersion, AIntervalle);
}

void TClientBasNiveauSvcMaj::ValiderParametresWinhttp() {
  // Called by the HTTP session's re-initialisation and not by a user of the client, so a missing
  // connection is passed over in silence where the other operations throw.
  if (!FConnecte || !FProxyServeur) return;
  Ptr<IServiceServeurSvcMaj> serveur = FProxyServeur;
  serveur->ValiderParametresWinhttp();
}

// --- connection ----------------------------------------------------------------------------

void TClientBasNiveauSvcMaj::ConnecterAvecReconnexion() {
  // Created once however often this is called. It is registered before the first attempt, so if
  // that one fails or runs out of time the idle passes take over.
  if (!FReconnexion) {
    FReconnexion = Nouveau<TServiceReconnexionServeurSvcMaj>(this);
    TServicesApplication::Ajouter(FReconnexion.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                  TypePrioriteServiceQuarn::psqIndifferent, true);
  }
  Connecter();
}

// Returns normally even when the service did not answer in time: the caller learns the outcome
// from the connection's state, not from an exception.
void TClientBasNiveauSvcMaj::Connecter() {
  if (FConnecte) return;
  // The party stays whole while the loop turns (the client is its caller's,
  // and at its construction not counted yet).
  Ptr<IInterlocuteurLocalServiceCommunication> interlocuteur = FInterlocuteur;
  Ptr<TParamAppelSynchroneAttenteSvcMaj> attente = Nouveau<TParamAppelSynchroneAttenteSvcMaj>(this);
  // Unsubscribes on every way out, including an exception from the wait. It is declared after the
  // two pointers whose objects it uses, so it is destroyed before them and its bare pointers are
  // still valid.
  struct TAbonnementAttente {
    IInterlocuteurLocalServiceCommunication* Interlocuteur;
    TParamAppelSynchroneAttenteSvcMaj* Attente;
    ~TAbonnementAttente() { Interlocuteur->Desabonner(Attente); }
  } abonnement{interlocuteur.get(), attente.get()};
  // Subscribed before the start, so that a stop of the channel that comes at once also ends the
  // wait.
  interlocuteur->Abonner(attente.get());
  interlocuteur->Demarrer();
  interlocuteur->Attendre(attente.get(), cAttenteConnexionSvcMaj, false);
}

void TClientBasNiveauSvcMaj::PretAServir() {
  FConnecte = true;
  // The address is null when nobody is waiting, as after a reconnection made from an idle pass;
  // then only the state changes.
  if (bool* fin = std::exchange(FPtrAttenteConnexion, nullptr)) *fin = true;
}

// Takes the proxy only if the party's list declares the server's interface. Otherwise it is null,
// and the operations keep throwing even after PretAServir.
void TClientBasNiveauSvcMaj::SurConnexion(IInterlocuteur* AInterlocuteur) {
  TListeProxiesServicesInvocables* liste = AInterlocuteur ? AInterlocuteur->ListeProxies() : nullptr;
  FProxyServeur = liste && liste->ProxyRecense(IServiceServeurSvcMaj::IID) ? liste->GetService<IServiceServeurSvcMaj>()
                                                                           : nullptr;
}

// Does not end a wait in progress: Connecter goes on until PretAServir, the channel's stop or its
// time limit. Both fields are cleared together, so the next connection has to go through both
// steps again.
void TClientBasNiveauSvcMaj::SurDeconnexion() {
  FConnecte = false;
  FProxyServeur = nullptr;
}

void TClientBasNiveauSvcMaj::SignalerServeurRefuse() {
  uid_t uid = 0;
  pid_t pid = 0;
  // Called for each error of the channel; when the attachment point has no refused server to give,
  // nothing is journalled.
  if (FPointDAttache && FPointDAttache->PrendreServeurRefuse(uid, pid))
    SignalerAnomalie(Format(ClientBasNiveauSvcMaj_RS_ServeurRefuse(), FPointDAttache->CheminSocket(), int32_t(uid),
                            int32_t(pid)),
                     QString());
}

// --- the stop ------------------------------------------------------------------------------

bool TClientBasNiveauSvcMaj::ArretPossiblePourMaj(QString& ARaisonRefus) {
  ARaisonRefus.clear();
  return true;
}

void TClientBasNiveauSvcMaj::ArretPourMaj(bool& ARelancer) {
  // Set before the question, so that a refusal, which leaves by an exception, does not ask for a
  // relaunch.
  ARelancer = false;
  // Whoever asks to stop has asked first whether it may; what held then may
  // not hold now (an unsaved base, an input begun): asked again.
  QString raison;
  if (!ArretEncorePossiblePourMaj(raison))
    throw Exception(raison.isEmpty() ? ClientBasNiveauSvcMaj_RS_ArretRefuse() : raison);
  ARelancer = !FEstLanceEnModeMaj;
  // Cleared before the subscribers are told: an operation of the service called from
  // SurArretPourMaj throws, as the channel is no longer to be used.
  FConnecte = false;
  // The loop has already been asked to end when the subscribers run, so they should not count on
  // further turns of it to finish their work.
  TBouclePrincipale::Terminer();
  // The local reference keeps the list alive through the call: a subscriber may let go of the
  // client, whose Destroy drops the field.
  Ptr<TObjInvocateurMultipleInterface> invocateur = FInvocateurAbonnes;
  invocateur->InvocateurDe<IAbonneClientBasNiveauSvcMaj>()->SurArretPourMaj();
}

void TClientBasNiveauSvcMaj::Abonner(IAbonneClientBasNiveauSvcMaj* AAbonne) {
  FInvocateurAbonnes->Abonner(Ptr<IInterface>(AAbonne));
}

void TClientBasNiveauSvcMaj::Desabonner(IAbonneClientBasNiveauSvcMaj* AAbonne) {
  FInvocateurAbonnes->Desabonner(Ptr<IInterface>(AAbonne));
}

KS_CLASSE_DEFINIE(TClientBasNiveauSvcMaj)

}  // namespace ks
