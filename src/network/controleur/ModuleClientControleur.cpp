/*
 * Ties the data server to its controller through a single TQsClientControleur. The module's
 * constructor gives that client its settings, fills its callback slots and subscribes to its
 * multicast events; from then on the client drives the module, whose handlers judge the
 * controller, move the start-up state machine, revive relayed clients or start an update. The
 * state machine is supplied separately through SetMachineAEtats, so the handlers that use
 * FMachineAEtats test it for null first. The storage class works on the same client, copying an
 * XML section into it and back, so what it loads replaces the constructor's values. Destroy undoes
 * the wiring before it lets the client go.
 */
#include "network/controleur/ModuleClientControleur.h"

#include <netinet/in.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/LancementADistance.h"
#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/Resultat.h"
#include "core/text/Xml.h"
#include "network/acces/EnvoiHost.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/plateforme/SocketsEvenements.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/AdresseIP.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

namespace {

const QString cPortControleurDefaut = QStringLiteral("49300");
// These names are the stored format: renaming one makes Charger treat settings already saved under
// the old name as missing.
const QString cSectionConnexionControleur = QStringLiteral("CONNEXIONCONTROLEUR");
const QString cElementRechercheUdp = QStringLiteral("RECHERCHEUDPACTIVE");
const QString cElementPortUdp = QStringLiteral("PORTUDPSERVEUR");
const QString cElementAdresse = QStringLiteral("ADRESSEIPSERVEUR");
const QString cElementPortTcp = QStringLiteral("PORTTCP");
// The party of a one-connection order of the data server to its client.
constexpr uint32_t cIdentifiantReconnexionControleur = 16;
// The controller's descriptor: the version numbers compared, and the
// products that may run it (not assigned, and this one).
constexpr int32_t cNumerosVersionControleur = 3;
// One bit per product number. The mask has 16 bits, so a product must be numbered below 16 to be
// listed, the same bound VerifierCompatibiliteHost tests before shifting.
constexpr uint16_t cProduitsControleur = (1u << uint8_t(TypeProduitQuarnSolvane::PQS_NONASSIGNE)) |
                                         (1u << uint8_t(TypeProduitQuarnSolvane::PQS_KS));

}  // namespace

TModuleClientControleurServeurKS::TModuleClientControleurServeurKS()
    : TObjetInterfacable(false), FClient(Nouveau<TQsClientControleur>()) {
  TQsClientControleur& client = *FClient;
  client.SetPortLocalUdp(cPortControleurDefaut);
  client.SetPortLocalTcp(cPortControleurDefaut);
  client.SetGenreApplication(TypeGenreProcess::GP_Serveur);
  client.SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  client.SetNomApplication(QStringLiteral("KS"));
  client.SetKeepAlive(true);
  client.SetAdresseServeur(QStringLiteral("127.0.0.1"));
  client.SetConnexionAutomatique(true);
  // This callback and the three below capture a bare this, which keeps nothing alive; Destroy has
  // to empty the same four slots.
  client.OnVerifierCompatibiliteHost = [this](const TEnvoiHostServeur& AHost, TypeModeDeconnexionApplicatif& ACause) {
    return VerifierCompatibiliteHost(AHost, ACause);
  };
  client.OnCommunicationPrete = [this](int32_t AIdent) { CommunicationPrete(AIdent); };
  client.OnAccepterServeurPresent = [this](const sockaddr_in& AAdresse, const TEnvoiHostServeur& AHost) {
    return ServeurPresentAttendu(AAdresse.sin_addr.s_addr, AHost.FPortTCP);
  };
  client.OnErreurSocket = [this](TQsClientServeur*, TSocketEvenements* ASocket, int32_t& ACode,
                                 TypeEvenementErreurSocket AEvenement) { ErreurSocket(ASocket, ACode, AEvenement); };
  Abonner(true);
}

// The order matters: Abonner(false) reaches the event manager through FClient, so it runs while
// the client is still there. The slots are emptied before Free so that nothing the client reports
// while closing can enter a module being taken down.
void TModuleClientControleurServeurKS::Destroy() {
  Abonner(false);
  FClient->OnCommunicationPrete = nullptr;
  FClient->OnErreurSocket = nullptr;
  FClient->OnAccepterServeurPresent = nullptr;
  FClient->OnVerifierCompatibiliteHost = nullptr;
  FClient->Free();
  FClient = nullptr;
  FMachineAEtats = nullptr;
  TObjetInterfacable::Destroy();
}

TQsClientControleur* TModuleClientControleurServeurKS::ClientControleur() { return FClient.get(); }

// Dereferences FClient, so it must not be called after Destroy, whereas ClientControleur then
// simply returns null.
TGestionnaireInvocateursMultiples* TModuleClientControleurServeurKS::GestionnaireInvocateursClient() {
  return FClient->GestionnaireInvocateursMultiples();
}

// Both directions build their handlers from the same methods and the same object, so that Enlever
// is given the counterparts of what Ajouter received. A new event needs a line in each branch.
void TModuleClientControleurServeurKS::Abonner(bool AAbonner) {
  TGestionnaireInvocateursMultiples& gestionnaire = *FClient->GestionnaireInvocateursMultiples();
  const auto mauvaisFormat = Methode<&TModuleClientControleurServeurKS::SurMauvaisFormat>(this);
  const auto incompatible = Methode<&TModuleClientControleurServeurKS::SurVersionIncompatible>(this);
  const auto host = Methode<&TModuleClientControleurServeurKS::SurReceptionHost>(this);
  const auto miseAJour = Methode<&TModuleClientControleurServeurKS::MettreAJour>(this);
  auto& surMauvaisFormat = gestionnaire.GetInvocateurMultiple<TEvenementMauvaisFormatEchangeDonnees>();
  auto& surIncompatible = gestionnaire.GetInvocateurMultiple<TEvenementVersionServeurIncompatible>();
  auto& surHost = gestionnaire.GetInvocateurMultiple<TEvenementReceptionHostServeur>();
  auto& surMiseAJour = gestionnaire.GetInvocateurMultiple<TEvenementMettreAJour>();
  if (AAbonner) {
    surMauvaisFormat.Ajouter(mauvaisFormat);
    surIncompatible.Ajouter(incompatible);
    surHost.Ajouter(host);
    surMiseAJour.Ajouter(miseAJour);
  } else {
    surMauvaisFormat.Enlever(mauvaisFormat);
    surIncompatible.Enlever(incompatible);
    surHost.Enlever(host);
    surMiseAJour.Enlever(miseAJour);
  }
}

void TModuleClientControleurServeurKS::SurReceptionHost(const TypeReceptionHostServeur& AEvenement) {
  ReceptionHostServeur(AEvenement.IdentConnexion, AEvenement.Protocole == ProtocoleTcp);
}

bool TModuleClientControleurServeurKS::ReceptionHostServeur(int32_t AIdentConnexion, bool AParTcp) {
  // Identifiers arrive signed while the direct one is compared unsigned, hence the cast. With no
  // state machine set yet, the descriptor changes nothing.
  if (AParTcp && uint32_t(AIdentConnexion) == FClient->GetIdentConnexionDirecte() && FMachineAEtats)
    FMachineAEtats->SetEtat(TypeEtatKsServeur::EHS_ConnexionPrete);
  return true;
}

bool TModuleClientControleurServeurKS::ServeurPresentAttendu(uint32_t AAdresse, uint16_t APortTcp) {
  QString attendue = FClient->GetAdresseServeur().trimmed();
  if (attendue.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) attendue = QStringLiteral("127.0.0.1");
  return TIPAddress::EnChaine(AAdresse) == attendue && QString::number(APortTcp) == FClient->GetPortLocalTcp();
}

void TModuleClientControleurServeurKS::CommunicationPrete(int32_t AIdentConnexion) {
  // The direct connection is the server's own; the rest of the method concerns only clients
  // reached through the relay.
  if (uint32_t(AIdentConnexion) == FClient->GetIdentConnexionDirecte()) return;
  auto* serveur = dynamic_cast<TQsServeur*>(FClient->Lien());
  TCommunicationTcpServeur* tcpServeur = serveur ? serveur->ServeurTcp() : nullptr;
  if (!tcpServeur) return;
  int32_t numero = 0;
  TypeClientIP client;
  // Finds the data server's record of the client from its relay identifier. The record supplies
  // both the descriptor sent to the controller and the identifier used for the order below.
  if (!tcpServeur->TrouverClientConnecteAuRelais(AIdentConnexion, numero, client) || client.IdentUtilisateur == 0)
    return;
  // The client is declared again to the controller on its relayed ident...
  TEnvoiHostClient host;
  host.FGenreProcess = client.GenreClient;
  host.FGenreProduit = client.GenreProduit;
  host.FHost = client.Host;
  host.FVersion = client.Version;
  if (TCommunicationTcp* tcp = FClient->CommunicationTcp())
    tcp->EnvoyerHostClient(tcp->DuClientOuAuClient(AIdentConnexion), host, TypeVersionHostClient::VHC_HostClient);
  // ...and asked to log in again with what it keeps.
  Ptr<IInterlocuteur> partie;
  // The order is addressed by client.IdentConnexion, taken from the record, and not by
  // AIdentConnexion, which identifies the client on the controller's side.
  CreerInterlocuteurClientUnique(cIdentifiantReconnexionControleur, static_cast<ICommuniquantReseau*>(serveur),
                                 ProtocoleTcp, partie, client.IdentConnexion);
  Detenu<TSignalerReconnexion> ordre = NouveauDetenu<TSignalerReconnexion>(partie.get());
  Ptr<IResultat> resultat;
  ordre->Envoyer(TComportementAsynchrone::Class(), 0, resultat);
}

void TModuleClientControleurServeurKS::ErreurSocket(TSocketEvenements* ASocket, int32_t& ACodeErreur,
                                                    TypeEvenementErreurSocket AEvenement) {
  if (AEvenement != TypeEvenementErreurSocket::eeSend && ASocket) ASocket->Fermer();
  ACodeErreur = 0;
}

TypeCompatibiliteApplications TModuleClientControleurServeurKS::VerifierCompatibiliteHost(
    const TEnvoiHostServeur& AHost, TypeModeDeconnexionApplicatif& ACause) {
  using C = TypeCompatibiliteApplications;
  const uint8_t produit = uint8_t(AHost.FGenreProduit);
  // The range test comes first because shifting by the width of the integer or more is undefined
  // in C++.
  if (produit >= 16 || (cProduitsControleur & (1u << produit)) == 0) {
    ACause = TypeModeDeconnexionApplicatif::MDA_ProduitsIncompatibles;
    return C::CA_ApplicationsIncompatibles;
  }
  Ptr<IInformationApplication> information;
  TypeVersion programme;
  // Without registered application information, programme keeps its default-constructed value and
  // is compared as such.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information) && information) programme = information->Version();
  const TypeVersion& host = AHost.FVersion;
  if (TypeVersion::Comparer(TypeVersion(host, 2), TypeVersion(programme, 2)) != 0) {
    ACause = TypeModeDeconnexionApplicatif::MDA_VersionsIncompatibles;
    return C::CA_ApplicationsIncompatibles;
  }
  const int32_t ordre = TypeVersion::Comparer(programme, host);
  if (ordre == 0) return C::CA_MiseAJourInutile;
  const bool memesNumeros = TypeVersion::Comparer(TypeVersion(host, cNumerosVersionControleur),
                                                  TypeVersion(programme, cNumerosVersionControleur)) == 0;
  if (memesNumeros) return ordre < 0 ? C::CA_MiseAJourPossible : C::CA_VersionsCompatibles;
  // The cause is set for a mandatory update as well as for a refusal; the accepting results above
  // leave ACause as the caller passed it.
  ACause = TypeModeDeconnexionApplicatif::MDA_VersionsIncompatibles;
  return ordre < 0 ? C::CA_MiseAJourObligatoire : C::CA_VersionsIncompatibles;
}

void TModuleClientControleurServeurKS::MettreAJour(TypeMettreAJour& ADemande) {
  // Set before any test, so that each early return below already answers false.
  ADemande.MiseAJourReussie = false;
  if (!ADemande.Host || FMiseAJourEnCours || TSingletonLancementADistance::EstLanceSurDisqueDistant()) return;
  Ptr<IClientSvcMajSecondaire> client;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(client) || !client) return;
  using C = TypeCompatibiliteApplications;
  const bool compatible = ADemande.Compatibilite == C::CA_MiseAJourInutile ||
                          ADemande.Compatibilite == C::CA_MiseAJourPossible ||
                          ADemande.Compatibilite == C::CA_VersionsCompatibles;
  // The flag is down again however the update ends.
  FMiseAJourEnCours = true;
  // A destructor lowers the flag, so it also drops if InstallerVersionServeur throws; otherwise
  // every later request would be turned away as already under way.
  struct TFinMiseAJour {
    bool& Drapeau;
    ~TFinMiseAJour() { Drapeau = false; }
  } fin{FMiseAJourEnCours};
  ADemande.MiseAJourReussie = client->InstallerVersionServeur(ADemande.Host->FVersion, compatible, true);
}

void TModuleClientControleurServeurKS::SurMauvaisFormat(const TypeMauvaisFormatEchangeDonnees&) {
  Ptr<IMachineAEtatsServeurKS> machine;
  // Looked up at each event and not taken from FMachineAEtats, so this works even if
  // SetMachineAEtats was never called.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(machine))
    machine->SetEtat(TypeEtatKsServeur::EHS_SuspendreRecherche);
}

void TModuleClientControleurServeurKS::SurVersionIncompatible(const TypeVersionServeurIncompatible&) {
  if (FMachineAEtats) FMachineAEtats->SetSuspendreRecherche(true);
}

// ---------------------------------------------------------------------------

TStockageParametresConnexionClientControleur::TStockageParametresConnexionClientControleur(
    TModuleClientControleurServeurKS* AModule, IPersistanceParametresApplicatif* APersistance)
    : TObjetInterfacable(true), FPersistance(APersistance) {
  // AModule is used for this first reading only and is not kept; later calls must pass the module
  // again.
  Charger(AModule);
}

void TStockageParametresConnexionClientControleur::Charger(TModuleClientControleurServeurKS* AModule) {
  TNoeudXml section;
  if (FPersistance) section = FPersistance->GetRacine().PremierElementEnfant(cSectionConnexionControleur);
  if (!section) {
    ParDefaut(AModule, false);
    return;
  }
  const TNoeudXml recherche = section.PremierElementEnfant(cElementRechercheUdp);
  // The match is exact and case-sensitive: "True" or "1" reads as false. The flag is set before
  // the client is tested, so it loads even without a module.
  FRechercheUdpActive = recherche && recherche.Texte() == QStringLiteral("true");
  TQsClientControleur* client = AModule ? AModule->ClientControleur() : nullptr;
  if (!client) return;
  // An element missing from an existing section leaves the client's current value in place; the
  // defaults apply only when the whole section is absent.
  if (const TNoeudXml port = section.PremierElementEnfant(cElementPortUdp)) client->SetPortLocalUdp(port.Texte());
  if (const TNoeudXml adresse = section.PremierElementEnfant(cElementAdresse)) client->SetAdresseServeur(adresse.Texte());
  if (const TNoeudXml port = section.PremierElementEnfant(cElementPortTcp)) client->SetPortLocalTcp(port.Texte());
}

void TStockageParametresConnexionClientControleur::Enregistrer(TModuleClientControleurServeurKS* AModule) {
  TQsClientControleur* client = AModule ? AModule->ClientControleur() : nullptr;
  if (!FPersistance || !client) return;
  TNoeudXml section;
  FPersistance->AjouterSection(cSectionConnexionControleur, 0, section, false);
  // Old elements go first because Charger reads the first element of each name: a new value added
  // after an old one would never be read back.
  for (TNoeudXml enfant : section.ElementsEnfants()) enfant.Supprimer();
  section.AjouterElement(cElementRechercheUdp)
      .SetTexte(FRechercheUdpActive ? QStringLiteral("true") : QStringLiteral("false"));
  section.AjouterElement(cElementPortUdp).SetTexte(client->GetPortLocalUdp());
  section.AjouterElement(cElementAdresse).SetTexte(client->GetAdresseServeur());
  section.AjouterElement(cElementPortTcp).SetTexte(client->GetPortLocalTcp());
  // The store rewrites its file whole: a crash meanwhile may leave it
  // unreadable, and the next start takes the defaults (no search by presence).
  FPersistance->Sauvegarder();
}

// The flag is reset even without a module. Charger passes false for AEnregistrer, so merely
// reading an empty store does not write to it.
void TStockageParametresConnexionClientControleur::ParDefaut(TModuleClientControleurServeurKS* AModule,
                                                             bool AEnregistrer) {
  FRechercheUdpActive = false;
  if (TQsClientControleur* client = AModule ? AModule->ClientControleur() : nullptr) {
    client->InitialiserPorts();
    client->SetAdresseServeur(QStringLiteral("localhost"));
  }
  // Comes last, since Enregistrer writes what the flag and the client hold at that moment; it does
  // nothing without a store or a client.
  if (AEnregistrer) Enregistrer(AModule);
}

KS_CLASSE_DEFINIE(TModuleClientControleurServeurKS)
KS_CLASSE_DEFINIE(TStockageParametresConnexionClientControleur)

}  // namespace ks
