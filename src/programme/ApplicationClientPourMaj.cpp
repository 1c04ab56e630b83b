/*
 * Runs one connection to a remembered server so that this installation can be brought to that
 * server's version, then ends the main loop. The application object builds the trace, storage,
 * module and machine, and once the update service is reached it starts the machine on the module.
 * Client callbacks move the machine between states, and the idle handlers of those states connect,
 * disconnect and finish. The module and the machine share no pointer to each other here: callbacks
 * find the machine through the extension dictionary. Both hold the application's trace as a raw
 * pointer, so the trace must be built before them and released after them.
 */
#include "programme/ApplicationClientPourMaj.h"

#include <QFileInfo>
#include <cstdio>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/LigneDeCommande.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "messaging/miseajour/ClientSvcMaj.h"
#include "messaging/miseajour/TypesSvcMaj.h"
#include "network/acces/EnvoiHost.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/SocketsEvenements.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

// Each macro gives a function named ApplicationClientPourMaj_RS_ plus the second argument, and
// callers fill %1 and %2 in order with arg(). TentativeConnexion with "srv" and "4000" reads
// "Tentative de connexion au Serveur : srv:4000". A changed text must keep its placeholders, or
// the values passed no longer land where the reader expects them.
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, ConnexionServiceImpossible,
                    "Connexion impossible au service de mise à jour")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, ConnexionReussie, "Connexion au Serveur réussie !")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, ReceptionHost, "Réception info host serveur (Version = %1)")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, EchecConnexion, "Échec de la connexion au Serveur (Erreur réseau #%1)")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, ResultatTest, "Résultat du test de compatibilité : %1 %2")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, LancementMaj, "Lancement de la mise à jour.")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, LancementMajReussi, "Lancement de la mise à jour réussi.")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, EchecLancementMaj, "Échec du lancement de la mise à jour.")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, ExceptionLancementMaj,
                    "Exception \"%1\" lors du lancement de la mise à jour.")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, TentativeConnexion, "Tentative de connexion au Serveur : %1:%2")
KS_CHAINE_RESSOURCE(ApplicationClientPourMaj, LancementApplication,
                    "Lancement de la mise à jour de %1 dans le contexte \"%2\"")

KS_CLASSE_DEFINIE(TModuleClientDonneesPourMaJ)
KS_CLASSE_DEFINIE(TEtatClientPourMaJRechercheDeServeursSuspendue)
KS_CLASSE_DEFINIE(TEtatClientPourMaJEnCoursDeConnexion)
KS_CLASSE_DEFINIE(TEtatClientPourMaJConnecte)
KS_CLASSE_DEFINIE(TEtatClientPourMaJDeconnecte)
KS_CLASSE_DEFINIE(TMachineAEtatsClientPourMaj)
KS_CLASSE_DEFINIE(TApplicationClientPourMaJ)

namespace {

// These are the ports this client takes on its own side. The server's port is a separate value,
// read from the storage in LancerApplication.
const QString cPortLocalUdpPourMaj = QStringLiteral("55000");
const QString cPortLocalTcpPourMaj = QStringLiteral("49200");
// The version numbers that tell an update from a compatible version.
constexpr int32_t cProfondeurTestPourMaj = 4;
// The error code traced for a remembered address or port that names no
// server (EINVAL): nothing was asked of the network.
constexpr int32_t cErreurAdresseInvalide = 22;
// The one traced for a peer whose bytes are no frame of the suite (EPROTO).
constexpr int32_t cErreurProtocole = 71;

// The machine is looked up at each call instead of being kept, because the module is constructed
// before the machine is registered and Finalize unregisters the machine before it releases the
// module. Outside that span the result is null, so every caller tests it.
Ptr<IMachineAEtatsClientQuarn> MachinePourMaj() {
  Ptr<IMachineAEtatsClientQuarn> machine;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(machine)) machine = nullptr;
  return machine;
}

// The cast is unchecked. It holds because the states of this mode are created in CreerEtats, which
// hands each one a TMachineAEtatsClientPourMaj.
TMachineAEtatsClientPourMaj* MachineDe(TMachineAEtatsClient* AMachine) {
  return static_cast<TMachineAEtatsClientPourMaj*>(AMachine);
}

// A TCP port as a user may write one: a number from 1 to 65535.
bool PortValide(const QString& APort) {
  // toUInt clears ok for empty text, a sign such as "-1" or stray letters. The range test then
  // refuses numbers that convert but are no port: "0" and "70000" both convert and both give
  // false, while " 4000 " is trimmed and gives true.
  bool ok = false;
  const uint valeur = APort.trimmed().toUInt(&ok);
  return ok && valeur >= 1 && valeur <= 65535;
}

}  // namespace

// ---------------------------------------------------------------- module

TModuleClientDonneesPourMaJ::TModuleClientDonneesPourMaJ(TypeGenreProcess AGenreProcess,
                                                         TypeProduitsCompatibles AProduitsCompatibles,
                                                         const QString& ANomProduit,
                                                         TypeProduitQuarnSolvane AGenreProduit, TTraceSimple* ATrace)
    : TObjetInterfacable(true),
      FProduitsCompatibles(AProduitsCompatibles),
      FClient(Nouveau<TQsClientDonnees>()),
      FTrace(ATrace) {
  TQsClientDonnees& client = *FClient;
  client.SetPortLocalUdp(cPortLocalUdpPourMaj);
  client.SetPortLocalTcp(cPortLocalTcpPourMaj);
  client.SetGenreApplication(AGenreProcess);
  client.SetGenreProduit(AGenreProduit);
  client.SetNomApplication(ANomProduit);
  client.SetKeepAlive(true);
  client.SetAdresseServeur(QStringLiteral("127.0.0.1"));
  // This callback captures the module itself, as do the error and compatibility ones below. They
  // must therefore be cleared before the module goes away, which Destroy does.
  client.OnConnexion = [this](TQsClientServeur*, int32_t, int32_t) {
    Tracer(ApplicationClientPourMaj_RS_ConnexionReussie());
  };
  // Deactivation and disconnection both lead to PasserDeconnecte, so one ending may report it
  // twice. Neither callback captures the module: they need only the registered machine and do
  // nothing when there is none.
  client.OnDesactivationTcp = [](TQsClientServeur*) {
    if (Ptr<IMachineAEtatsClientQuarn> machine = MachinePourMaj()) machine->PasserDeconnecte();
  };
  client.OnDeconnexion = [](TQsClientServeur*, int32_t, int32_t) {
    if (Ptr<IMachineAEtatsClientQuarn> machine = MachinePourMaj()) machine->PasserDeconnecte();
  };
  // ACode is handed on by reference, so that the zero written by ErreurSocket gets back to the
  // client.
  client.OnErreurSocket = [this](TQsClientServeur*, TSocketEvenements* ASocket, int32_t& ACode,
                                 TypeEvenementErreurSocket AEvenement) { ErreurSocket(ASocket, ACode, AEvenement); };
  // The option is added to the set the client has already prepared; the other options stay as they
  // are.
  client.OnRemplirInfosHostClient = [](TQsClient*, int32_t, TEnvoiHostClient& AHost) {
    AHost.FOptions.Inclure(TypeOptionLancement::OL_MiseAJour);
  };
  client.OnVerifierCompatibiliteHost = [this](const TEnvoiHostServeur& AHost, TypeModeDeconnexionApplicatif& ARaison) {
    return VerifierCompatibiliteHost(AHost, ARaison);
  };
  Abonner(true);
}

// The order matters: Abonner(false) dereferences FClient, so it runs while the client still
// exists, and the callbacks are emptied before Free so that nothing the client does while being
// freed can call back into this module. The test on FClient lets the rest of the clean-up run when
// there is no client.
void TModuleClientDonneesPourMaJ::Destroy() {
  if (FClient) {
    Abonner(false);
    FClient->OnConnexion = nullptr;
    FClient->OnDesactivationTcp = nullptr;
    FClient->OnDeconnexion = nullptr;
    FClient->OnErreurSocket = nullptr;
    FClient->OnRemplirInfosHostClient = nullptr;
    FClient->OnVerifierCompatibiliteHost = nullptr;
    FClient->Free();
    FClient = nullptr;
  }
  FTrace = nullptr;
  TObjetInterfacable::Destroy();
}

TQsClient* TModuleClientDonneesPourMaJ::ClientConnexion() { return FClient.get(); }

// Null once Destroy has released the client, so a caller that may run during shutdown has to test
// the result.
TGestionnaireInvocateursMultiples* TModuleClientDonneesPourMaJ::GestionnaireEvenementsClient() {
  return FClient ? FClient->GestionnaireInvocateursMultiples() : nullptr;
}

void TModuleClientDonneesPourMaJ::Tracer(const QString& ATexte) {
  if (FTrace) FTrace->Tracer(ATexte, 1);
}

// Subscribes or unsubscribes the three event handlers. Both directions use the same method and
// object pairs, built once above the branch, so that what is removed is what was added. A new
// event needs a line in each branch, otherwise its handler stays subscribed after the module is
// destroyed. FClient must not be null here.
void TModuleClientDonneesPourMaJ::Abonner(bool AAbonner) {
  TGestionnaireInvocateursMultiples& gestionnaire = *FClient->GestionnaireInvocateursMultiples();
  const auto host = Methode<&TModuleClientDonneesPourMaJ::SurReceptionHost>(this);
  const auto miseAJour = Methode<&TModuleClientDonneesPourMaJ::MettreAJour>(this);
  const auto mauvaisFormat = Methode<&TModuleClientDonneesPourMaJ::SurMauvaisFormat>(this);
  auto& surHost = gestionnaire.GetInvocateurMultiple<TEvenementReceptionHostServeur>();
  auto& surMiseAJour = gestionnaire.GetInvocateurMultiple<TEvenementMettreAJour>();
  auto& surMauvaisFormat = gestionnaire.GetInvocateurMultiple<TEvenementMauvaisFormatEchangeDonnees>();
  if (AAbonner) {
    surHost.Ajouter(host);
    surMiseAJour.Ajouter(miseAJour);
    surMauvaisFormat.Ajouter(mauvaisFormat);
  } else {
    surHost.Enlever(host);
    surMiseAJour.Enlever(miseAJour);
    surMauvaisFormat.Enlever(mauvaisFormat);
  }
}

void TModuleClientDonneesPourMaJ::SurReceptionHost(const TypeReceptionHostServeur& AEvenement) {
  // A descriptor that came by another protocol than TCP, or an event without a descriptor, changes
  // neither the state nor the trace.
  if (AEvenement.Protocole != ProtocoleTcp || !AEvenement.Host) return;
  if (Ptr<IMachineAEtatsClientQuarn> machine = MachinePourMaj()) machine->PasserConnecte();
  const TEnvoiHostServeur& host = *AEvenement.Host;
  // The server's own version text is preferred; when it is empty, the text is built from the
  // numeric version with "." between the numbers.
  Tracer(ApplicationClientPourMaj_RS_ReceptionHost().arg(
      host.FStrVersion.isEmpty() ? host.FVersion.EnChaine(QStringLiteral("."), 0) : host.FStrVersion));
}

// A peer that speaks no frame of the suite: a failure of the connection (the
// client closes it).
void TModuleClientDonneesPourMaJ::SurMauvaisFormat(const TypeMauvaisFormatEchangeDonnees&) {
  Tracer(ApplicationClientPourMaj_RS_EchecConnexion().arg(cErreurProtocole));
}

void TModuleClientDonneesPourMaJ::ErreurSocket(TSocketEvenements* ASocket, int32_t& ACodeErreur,
                                               TypeEvenementErreurSocket AEvenement) {
  // A send error leaves the socket open; any other kind closes it, provided there is a socket to
  // close.
  if (AEvenement != TypeEvenementErreurSocket::eeSend && ASocket) ASocket->Fermer();
  // The code has to be traced before it is cleared. With code 5 the trace reads "(Erreur réseau
  // #5)" and the client then gets 0 back; the other way round each failure would be traced as 0.
  Tracer(ApplicationClientPourMaj_RS_EchecConnexion().arg(ACodeErreur));
  ACodeErreur = 0;
}

TypeCompatibiliteApplications TModuleClientDonneesPourMaJ::VerifierCompatibiliteHost(
    const TEnvoiHostServeur& AHost, TypeModeDeconnexionApplicatif& ARaison) {
  // When no application information is registered, programme keeps its default-constructed value
  // and the test still runs with it.
  Ptr<IInformationApplication> information;
  TypeVersion programme;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information) && information) programme = information->Version();
  // The country is not checked: no distribution of this program is tied to one.
  ARaison = TypeModeDeconnexionApplicatif::MDA_Aucun;
  const TypeCompatibiliteApplications resultat =
      TesterCompatibilitePourMaj(AHost, programme, FProduitsCompatibles, false, TypePaysDistribution::FRANCE,
                                 cProfondeurTestPourMaj, ARaison);
  // ARaison was reset before the test, so the traced reason is either the one the test wrote or
  // MDA_Aucun, not a value left by the caller.
  Tracer(ApplicationClientPourMaj_RS_ResultatTest().arg(TexteCompatibilitePourMaj(resultat),
                                                         TexteRaisonPourMaj(resultat, ARaison)));
  return resultat;
}

void TModuleClientDonneesPourMaJ::MettreAJour(TypeMettreAJour& ADemande) {
  // A request that is not a mandatory update, has no descriptor or arrives while a launch is in
  // progress is left untouched, its MiseAJourReussie included. The flag matters if
  // InstallerVersionServeur lets events through: a second request arriving meanwhile must not
  // start a second installation.
  if (ADemande.Compatibilite != TypeCompatibiliteApplications::CA_MiseAJourObligatoire || FMiseAJourEnCours ||
      !ADemande.Host)
    return;
  // The flag is down again however the launch ends.
  FMiseAJourEnCours = true;
  // The destructor runs on a normal return and also while an exception unwinds, so the rethrow
  // below cannot leave the flag up and block later requests.
  struct TFinMiseAJour {
    bool& Drapeau;
    ~TFinMiseAJour() { Drapeau = false; }
  } fin{FMiseAJourEnCours};
  Tracer(ApplicationClientPourMaj_RS_LancementMaj());
  // Failure is assumed first. If no update client is registered, or if the call throws, the
  // request keeps false.
  ADemande.MiseAJourReussie = false;
  try {
    Ptr<IClientSvcMajSecondaire> client;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(client) && client)
      ADemande.MiseAJourReussie = client->InstallerVersionServeur(ADemande.Host->FVersion, false, true);
  } catch (const Exception& e) {
    // On an exception this is the last line traced: the rethrow skips the success or failure
    // message below. Without an update client there is no exception, and the failure message is
    // traced.
    Tracer(ApplicationClientPourMaj_RS_ExceptionLancementMaj().arg(e.Message()));
    throw;
  }
  Tracer(ADemande.MiseAJourReussie ? ApplicationClientPourMaj_RS_LancementMajReussi()
                                   : ApplicationClientPourMaj_RS_EchecLancementMaj());
}

// ---------------------------------------------------------------- states

bool TEtatClientPourMaJRechercheDeServeursSuspendue::SurIdle() {
  auto* machine = MachineDe(Machine());
  IInformationsMachineAEtats* informations = machine->Informations();
  // Traced before connecting, since SeConnecter may fail at once and its failure must follow the
  // attempt in the trace.
  machine->TracerMaj(ApplicationClientPourMaj_RS_TentativeConnexion().arg(informations->GetAdresseServeur(),
                                                                          informations->GetPortServeur()));
  machine->SeConnecter();
  return false;
}

bool TEtatClientPourMaJConnecte::SurIdle() {
  // Nothing is exchanged beyond the connection itself, so the first idle moment in this state
  // starts the disconnection. The client's callbacks then move the machine to the disconnected
  // state, which ends the run.
  MachineDe(Machine())->SeDeconnecter();
  return false;
}

bool TEtatClientPourMaJDeconnecte::SurIdle() {
  // This is the common way out for a finished run and for a failed connection alike. The exit
  // status is not touched here, so a connection failure that was only traced leaves StatutSortie
  // at 0.
  TBouclePrincipale::Terminer();
  return true;
}

// ---------------------------------------------------------------- machine

TMachineAEtatsClientPourMaj::TMachineAEtatsClientPourMaj(IInformationsMachineAEtats* AInformations,
                                                         TTraceSimple* ATraceMaj, TTraceSimple* ATraceEtats)
    : TMachineAEtatsClientQuarn(AInformations, nullptr, ATraceEtats), FTraceMaj(ATraceMaj) {}

// The base version is not called, so the machine has just these four states. Each one receives the
// machine as its owner, which MachineDe relies on.
void TMachineAEtatsClientPourMaj::CreerEtats() {
  AjouterEtat(std::make_unique<TEtatClientPourMaJRechercheDeServeursSuspendue>(this));
  AjouterEtat(std::make_unique<TEtatClientPourMaJEnCoursDeConnexion>(this));
  AjouterEtat(std::make_unique<TEtatClientPourMaJConnecte>(this));
  AjouterEtat(std::make_unique<TEtatClientPourMaJDeconnecte>(this));
}

void TMachineAEtatsClientPourMaj::TracerMaj(const QString& ATexte) {
  if (FTraceMaj) FTraceMaj->Tracer(ATexte, 1);
}

void TMachineAEtatsClientPourMaj::LancerConnexion() {
  IInformationsMachineAEtats* informations = Informations();
  // An address made only of spaces counts as empty. For example, "srv" with port "0" stops here,
  // while "srv" with "4000" goes on to the base class.
  if (informations->GetAdresseServeur().trimmed().isEmpty() || !PortValide(informations->GetPortServeur())) {
    TracerMaj(ApplicationClientPourMaj_RS_EchecConnexion().arg(cErreurAdresseInvalide));
    PasserDeconnecte();
    return;
  }
  // Catching here keeps a refused connection from escaping into the idle handler that asked for
  // it. As in the check above, going to the disconnected state is what lets the main loop end;
  // with the trace alone the program would have no transition to finish on.
  try {
    TMachineAEtatsClientQuarn::LancerConnexion();
  } catch (const Exception&) {
    // A connection the socket layer refuses at once: traced as a failure.
    TracerMaj(ApplicationClientPourMaj_RS_EchecConnexion().arg(cErreurAdresseInvalide));
    PasserDeconnecte();
  }
}

// ---------------------------------------------------------------- application

TApplicationClientPourMaJ::TApplicationClientPourMaJ(IInformationApplication* AInformationApplication,
                                                     TypeGenreProcess AGenreProcess,
                                                     TypeProduitsCompatibles AProduitsCompatibles,
                                                     const QString& ANomProduit,
                                                     TypeProduitQuarnSolvane AGenreProduit,
                                                     IContexteExecution* AContexteExecution)
    : TApplicationQuarnVcl(AInformationApplication, AContexteExecution),
      FGenreProcess(AGenreProcess),
      FProduitsCompatibles(AProduitsCompatibles),
      FNomProduit(ANomProduit),
      FGenreProduit(AGenreProduit) {}

TApplicationClientPourMaJ::~TApplicationClientPourMaJ() = default;

void TApplicationClientPourMaJ::Initialize() {
  TApplicationQuarnVcl::Initialize();
  Ptr<IInformationApplication> information;
  Ptr<IDossierSpecial> dossiers;
  Ptr<IListePersistanceParametresApplicatif> stores;
  // Any of these lookups may leave its pointer null, which is why each later use tests it and
  // Initialize goes on without that service.
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers);
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(stores);
  // The store both this mode and the data server open: "config.xcfg" of the
  // versioned application folder. Its writes replace the file whole: a crash
  // leaves the former file or the new one.
  if (stores && !stores->Get(TypeNiveauDossierSpecial::NDS_AppliVersionnee, FStore)) {
    FStore = StorePourMaj();
    if (FStore) stores->Ajouter(FStore.get());
  }
  // The update clients, the update service not reached yet.
  if (information) {
    Ptr<TClientBasNiveauSvcMajNonGraphiqueAvecBase> basNiveau = Nouveau<TClientBasNiveauSvcMajNonGraphiqueAvecBase>(
        information.get(), false, ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmModeMaj), FStore.get());
    FClientSvcMaj = Nouveau<TClientSvcMajNonGraphiqueSecondaire>(basNiveau.get());
    RecenserClientSvcMaj(FClientSvcMaj.get());
  }
  // The mode's trace, in the data folder.
  const QString donnees = dossiers ? dossiers->GetDossierDonneesApplication() : QString();
  // An empty path means that no data folder is known, and the trace is then never activated. The
  // separator is added only when missing: "/data" and "/data/" both give
  // "/data/Journaux/TracesMaj/MisesAJour.traces". The folder is created only when the "traces"
  // switch is present, so an ordinary run leaves no empty folder behind.
  QString fichier;
  if (!donnees.isEmpty()) {
    const QString dossier = donnees + (donnees.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                            QStringLiteral("Journaux/TracesMaj");
    fichier = dossier + QStringLiteral("/MisesAJour.traces");
    if (TLigneDeCommande::ParametrePresent(QStringLiteral("traces"))) CreerDossierPrive(dossier);
  }
  // The trace object is created even without the switch, so the module and the machine get a valid
  // pointer in all cases. The messages of this mode are traced at level 1, the level activated
  // below.
  FTrace = std::make_unique<TTraceSimple>(QStringLiteral("TracesMaJ"), fichier, true, 1, false);
  if (TLigneDeCommande::ParametrePresent(QStringLiteral("traces")) && !fichier.isEmpty()) FTrace->Activer(1);
  FTrace->Tracer(ApplicationClientPourMaj_RS_LancementApplication().arg(information ? information->Titre() : Nom(),
                                                                         donnees),
                 1);
  // The remembered server, read at once.
  FStockage = Nouveau<TStockageConnexionServeurPourMaj>(FStore.get());
  // The cast selects the interface pointer that matches the IID. Finalize removes the entry under
  // the same IID before it releases the object; the two registrations below follow the same rule.
  TSingletonDictionnaireExtensions::AjouterExtension(IStockageConnexionServeurPourMaj::IID,
                                                     static_cast<IStockageConnexionServeurPourMaj*>(FStockage.get()));
  FModule = Nouveau<TModuleClientDonneesPourMaJ>(FGenreProcess, FProduitsCompatibles, FNomProduit, FGenreProduit,
                                                 FTrace.get());
  // Created before the machine, which receives it as a raw pointer and reads the server's address
  // and port from it.
  FInformations = Nouveau<TInformationsMachineAEtats>();
  FMachine = Nouveau<TMachineAEtatsClientPourMaj>(FInformations.get(), FTrace.get());
  TSingletonDictionnaireExtensions::AjouterExtension(IMachineAEtatsClientQuarn::IID,
                                                     static_cast<IMachineAEtatsClientQuarn*>(FMachine.get()));
  TSingletonDictionnaireExtensions::AjouterExtension(IInformationsMachineAEtats::IID,
                                                     static_cast<IInformationsMachineAEtats*>(FInformations.get()));
}

void TApplicationClientPourMaJ::LancerApplication() {
  try {
    TApplicationQuarnVcl::LancerApplication();
    // The update service is reached before any server is contacted: a connection to the server
    // would serve no purpose if the installation could not be requested afterwards.
    if (FClientSvcMaj) FClientSvcMaj->ConnecterAvecReconnexion();
    if (!FClientSvcMaj || !FClientSvcMaj->EstConnecte())
      throw Exception(ApplicationClientPourMaj_RS_ConnexionServiceImpossible());
    // Address and port must be in place before Demarrer, because the start state reads them on its
    // first idle pass. They are copied as stored; LancerConnexion is what validates them.
    FInformations->SetAdresseServeur(FStockage->GetAdresseServeur());
    FInformations->SetPortServeur(FStockage->GetPortServeur());
    FMachine->Demarrer(FModule.get());
  } catch (const Exception& e) {
    // Nobody may see the program's boxes: the reason also goes to the
    // standard error and the trace.
    FStatutSortie = 1;
    // An exception with an empty message prints nothing, but it still sets the status to 1 and is
    // raised again.
    if (!e.Message().isEmpty()) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(Nom()), e.Message().toLocal8Bit().constData());
      if (FTrace) FTrace->Tracer(e.Message(), 1);
    }
    throw;
  } catch (...) {
    // Exceptions of other types carry no message this code can read, so only the status records
    // them before they go on.
    FStatutSortie = 1;
    throw;
  }
}

void TApplicationClientPourMaJ::SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) {
  // Set before the base class is called, so the status holds however the base handles the
  // exception.
  FStatutSortie = 1;
  TApplicationQuarnVcl::SurExceptionInitialize(AClasse, AMessage);
}

void TApplicationClientPourMaJ::Finalize() {
  // The client is stopped first, while the machine is still registered and the trace still exists,
  // since its callbacks may use both. An exception here is swallowed so that the releases below
  // still take place. The tests on each member let Finalize run after an Initialize that stopped
  // halfway.
  if (FModule && FModule->Client()) {
    try {
      TypeContexteDesactivation arret;
      arret.Init({}, TypeModeDeconnexionApplicatif::MDA_Aucun, false);
      FModule->Client()->Desactiver(arret, true);
    } catch (const Exception&) {  // the end goes on
    }
  }
  if (FInformations) TSingletonDictionnaireExtensions::SupprimerExtension(IInformationsMachineAEtats::IID);
  if (FMachine) {
    // The machine is stopped while the module it was started on and its information object are
    // still alive. It is then unregistered, and only after that released, so the dictionary does
    // not offer an object that is going away.
    FMachine->Arreter();
    TSingletonDictionnaireExtensions::SupprimerExtension(IMachineAEtatsClientQuarn::IID);
  }
  FMachine = nullptr;
  FInformations = nullptr;
  FModule = nullptr;
  if (FStockage) TSingletonDictionnaireExtensions::SupprimerExtension(IStockageConnexionServeurPourMaj::IID);
  FStockage = nullptr;
  FStore = nullptr;
  if (FClientSvcMaj) RetirerClientSvcMaj();
  FClientSvcMaj = nullptr;
  // Released after the module and the machine, which hold it as a raw pointer.
  FTrace.reset();
  TApplicationQuarnVcl::Finalize();
}

}  // namespace ks
