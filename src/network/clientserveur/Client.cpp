/*
 * Runs the client end of the exchange with a server: UDP finds the servers present, a suitable
 * answer opens TCP, and UDP stops once TCP is active. The orders a server pushes over TCP are run
 * here, passed on to the clients of a linked server, or both, according to their destination. One
 * derived client holds back the changes of the base while it is locked and replays them
 * afterwards; the other translates connection idents between the far server and the linked one.
 * Handlers may free the client, so the longer paths keep a copy of the shared flag FVivant and
 * test it after calling out.
 */
#include "network/clientserveur/Client.h"

#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ObjetInterfacable.h"
#include "network/acces/EnvoiHost.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/AdresseIP.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

namespace {

// Whether the class of a received order carries changes of the base (one
// instance made and freed to ask; the class is a registered order class).
bool EstCommandeModificationClient(const TObjetSerialisableClass* AClasse) {
  if (!AClasse) return false;
  Detenu<TObjetSerialisable> instance(AClasse->Create(false));
  return instance && Supports<ICommandeModification>(static_cast<TObject*>(instance.get()));
}

}  // namespace

// ---------------------------------------------------------------------------
// TQsClient

TQsClient::TQsClient(TClassBlackListageClientServeur* ABlackList) {
  InstallerCommunicationUdp(std::make_unique<TCommunicationUdpClient>(ABlackList));
  InstallerCommunicationTcp(std::make_unique<TCommunicationTcpClient>(ABlackList));
  FConnexionAutomatique = true;
  // Comes after both transports are installed, because the ports are written into them and an
  // absent transport is skipped.
  InitialiserPorts();
}

// The cast is not checked at run time. It holds because the constructor installs a
// TCommunicationTcpClient; installing another kind of TCP transport in a client would make it
// undefined behaviour. The same goes for ClientUdp.
TCommunicationTcpClient* TQsClient::ClientTcp() const {
  return static_cast<TCommunicationTcpClient*>(CommunicationTcp());
}

TCommunicationUdpClient* TQsClient::ClientUdp() const {
  return static_cast<TCommunicationUdpClient*>(CommunicationUdp());
}

// What is called the local port here is the transport's distant port, the one the client sends to.
QString TQsClient::GetPortLocalUdp() { return ClientUdp() ? ClientUdp()->PortDistant() : QString(); }

void TQsClient::SetPortLocalUdp(const QString& AValeur) {
  // Only the first value given while none is remembered becomes the initial port. Setting 5000 and
  // then 6000 moves the transport to 6000 but leaves 5000 remembered, which InitialiserPorts
  // writes back.
  if (FPortUdpInitial.isEmpty()) FPortUdpInitial = AValeur;
  if (ClientUdp()) ClientUdp()->SetPortDistant(AValeur);
}

QString TQsClient::GetPortLocalTcp() { return ClientTcp() ? ClientTcp()->PortDistant() : QString(); }

void TQsClient::SetPortLocalTcp(const QString& AValeur) {
  if (FPortTcpInitial.isEmpty()) FPortTcpInitial = AValeur;
  if (ClientTcp()) ClientTcp()->SetPortDistant(AValeur);
}

void TQsClient::InitialiserPorts() {
  // The base goes first, so the remembered ports are the last values written to the transports.
  TQsClientServeur::InitialiserPorts();
  if (ClientUdp()) ClientUdp()->SetPortDistant(FPortUdpInitial);
  if (ClientTcp()) ClientTcp()->SetPortDistant(FPortTcpInitial);
}

// Unlike the port accessors, the address accessors do not test the transport: TCP must be
// installed when they are called.
QString TQsClient::GetAdresseServeur() const { return ClientTcp()->AdresseDistant(); }

void TQsClient::SetAdresseServeur(const QString& AValeur) { ClientTcp()->SetAdresseDistant(AValeur); }

bool TQsClient::EstConnecte() const { return ClientTcp() && ClientTcp()->Connecte(); }

uint32_t TQsClient::GetIdentConnexionDirecte() const { return ClientTcp() ? ClientTcp()->IdentConnexionDirecte() : 0; }

uint32_t TQsClient::IdentConnexionServeurDonnees() const {
  return ClientTcp() ? ClientTcp()->IdentConnexionServeurDonnees() : 0;
}

void TQsClient::ConnecterA(const QString& AAdresse, const QString& APort) {
  TypeContexteDesactivation udp;
  udp.Protocoles = {TypeDefinitionProtocole::UDP};
  udp.Motif = TypeModeDeconnexionApplicatif::MDA_Silencieux;
  // The search stops before the address is set, because a presence answer handled by
  // ReceptionHostServeur writes the same TCP address and port and could replace the ones asked for
  // here.
  Desactiver(udp, true);
  ClientTcp()->SetAdresseDistant(AAdresse);
  ClientTcp()->SetPortDistant(APort);
  TypeContexteActivation tcp;
  tcp.Protocoles = {TypeDefinitionProtocole::TCP};
  Activer(tcp, false);
}

void TQsClient::DemanderIdentConnexion(int32_t AIdentLocal, const sockaddr_in& AAdresseLocale) {
  ClientTcp()->DemanderIdentConnexion(AIdentLocal, AAdresseLocale);
}

void TQsClient::BrancherUdp() {
  TQsClientServeur::BrancherUdp();
  // The transport must be installed before this call. The handlers capture this client by bare
  // pointer, so the transport must not call them once the client is gone.
  TCommunicationUdpClient& udp = *ClientUdp();
  udp.SurChangementServeursPresents = [this] { SurChangementServeursPresents(); };
  udp.OnRemplirInfosHostClient = [this](TCommunicationIp* ASender, int32_t AIdent, TEnvoiHostClient& AHost) {
    RemplirInfosHostClient(ASender, AIdent, AHost);
  };
  udp.OnReceptionHostServeur = [this](TCommunicationIp* ASender, int32_t AIdent, const sockaddr_in& AAdresse,
                                      TEnvoiHostServeur& AHost) {
    return ReceptionHostServeur(ASender, AIdent, AHost, AAdresse);
  };
}

void TQsClient::BrancherTcp() {
  TQsClientServeur::BrancherTcp();
  TCommunicationTcpClient& tcp = *ClientTcp();
  tcp.SurMauvaisFormatEchangeDonnees = [this](const sockaddr_in& AAdresse, const QString& AMachine,
                                              const QString& ARaison) {
    SurMauvaisFormatEchangeDonnees(AAdresse, AMachine, ARaison);
  };
  tcp.SurAffectationIdentConnexion = [this](int32_t ALocal, int32_t AIdent) {
    SurAffectationIdentConnexion(ALocal, AIdent);
  };
  tcp.OnRemplirInfosHostClient = [this](TCommunicationIp* ASender, int32_t AIdent, TEnvoiHostClient& AHost) {
    RemplirInfosHostClient(ASender, AIdent, AHost);
  };
  // Both transports share this handler, which tells them apart by the sender it is given. Its
  // answer goes back to the transport, so it must be returned and not dropped.
  tcp.OnReceptionHostServeur = [this](TCommunicationIp* ASender, int32_t AIdent, const sockaddr_in& AAdresse,
                                      TEnvoiHostServeur& AHost) {
    return ReceptionHostServeur(ASender, AIdent, AHost, AAdresse);
  };
  tcp.OnReceptionDebutRequete = [this](int32_t AEmetteur, const TypeInfosEchange&) { AvantExecutionRequete(AEmetteur); };
  tcp.OnReceptionFinRequete = [this](int32_t AEmetteur, const TypeInfosEchange&) { ApresExecutionRequete(AEmetteur); };
  tcp.OnMaJBaseVerrouillee = [this](TCommunicationTcpClient*) { SurMaJBaseVerrouillee(); };
  tcp.OnDeverrouillageMaJBase = [this](bool AJouer) { SurDeverrouillageMaJBase(AJouer); };
}

void TQsClient::SurDesactivationTcp() {
  // The version describes the server of the current connection only; the next descriptor accepted
  // over TCP sets it again.
  FVersionServeur = TypeVersion();
  TQsClientServeur::SurDesactivationTcp();
}

Ptr<IFenetrePatience> TQsClient::CreerPatience() { return OnCreerPatience ? OnCreerPatience(this) : nullptr; }

void TQsClient::SurChangementServeursPresents() {
  try {
    // The registered observers come before the owner's hook. Both are in one try, so an observer's
    // exception also skips the hook.
    GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementServeursPresents>().Invoquer({});
    if (OnChangementServeursPresents) OnChangementServeursPresents(this);
  } catch (const Exception&) {  // an observer never stops the presence
  }
}

void TQsClient::SurMauvaisFormatEchangeDonnees(const sockaddr_in& aAdresseIp, const QString& aIdentMachine,
                                               const QString& aRaison) {
  GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementMauvaisFormatEchangeDonnees>().Invoquer(
      {aAdresseIp, aIdentMachine, aRaison});
}

// Null when there is no link, when the link is not a server, or when its TCP is not active.
// Callers ask again for each order rather than keep the pointer, since the link's state can change
// between two orders.
TQsServeur* TQsClient::ServeurLieActif() const {
  auto* serveur = dynamic_cast<TQsServeur*>(Lien());
  return serveur && serveur->TcpActif() ? serveur : nullptr;
}

TCommunicationTcpServeur* TQsClient::ServeurTcpLieActif() const {
  TQsServeur* serveur = ServeurLieActif();
  return serveur ? serveur->ServeurTcp() : nullptr;
}

// Translates a connection ident of the far server into the one the linked server uses for the same
// client. The result is 0 for an ident of 0, for no linked server and for an unknown client;
// callers that address a single client take 0 as nobody.
int32_t TQsClient::IdentConnexionServeur(int32_t AIdentConnexion) {
  if (AIdentConnexion == 0) return 0;
  auto* serveur = dynamic_cast<TQsServeur*>(Lien());
  if (!serveur || !serveur->ServeurTcp()) return 0;
  int32_t numero = 0;
  TypeClientIP client;
  return serveur->ServeurTcp()->TrouverClientConnecteAuRelais(AIdentConnexion, numero, client) ? client.IdentConnexion
                                                                                               : 0;
}

// A server's descriptor, over UDP (a presence answer) or over TCP. The
// answer is the communication's: false stops the decoding of this read's
// frames (the rest waits for the next read).
bool TQsClient::ReceptionHostServeur(TCommunicationIp* ACommunication, int32_t AIdentConnexion,
                                     const TEnvoiHostServeur& AHost, const sockaddr_in& AAdresse) {
  // A null sender is not TCP, so its descriptor is handled as a UDP presence answer.
  const bool parTcp = ACommunication != nullptr && ACommunication == CommunicationTcp();
  // The copy keeps the flag readable after a handler has freed this client. Once it reads false,
  // no member may be touched.
  const std::shared_ptr<bool> vivant = FVivant;
  // The descriptor of the far server for a client of the linked server: passed on to it.
  if (parTcp && AIdentConnexion != 0 && uint32_t(AIdentConnexion) != GetIdentConnexionDirecte()) {
    TCommunicationTcpServeur* serveur = ServeurTcpLieActif();
    const int32_t ident = serveur && TcpActif() ? IdentConnexionServeur(AIdentConnexion) : 0;
    if (ident != 0)
      serveur->EnvoyerHostServeur(TCommunicationTcpServeur::AuClient(ident), AHost,
                                  TypeVersionHostServeur::VHS_HostServeur);
    // True even when no client was found: the descriptor is dropped and decoding goes on. Nothing
    // of this client, such as its server version, changes for a relayed descriptor.
    return true;
  }
  SetIdentServeurDonnees(AHost.FIdentServeurDonnees);
  if (Lien()) Lien()->SetIdentServeurDonnees(AHost.FIdentServeurDonnees);
  TypeModeDeconnexionApplicatif cause = TypeModeDeconnexionApplicatif::MDA_Aucun;
  const TypeCompatibiliteApplications compatibilite = CompatibiliteHostServeur(AHost, cause);
  if (parTcp) {
    // A server of this very version asks for no update; one that another
    // product runs cannot update this program.
    if (compatibilite != TypeCompatibiliteApplications::CA_ApplicationsIncompatibles &&
        compatibilite != TypeCompatibiliteApplications::CA_MiseAJourInutile && DemanderMiseAJour(AHost, compatibilite))
      return false;
    // The update request may have ended this client even when it answered false, so the flag is
    // read before any member.
    if (!*vivant) return false;
    // A mandatory update gets here only when DemanderMiseAJour answered false: the connection
    // cannot go on without it. The incompatibility is signalled before the disconnection, and the
    // signal may free the client, hence the test between the two.
    if (compatibilite == TypeCompatibiliteApplications::CA_MiseAJourObligatoire ||
        compatibilite == TypeCompatibiliteApplications::CA_VersionsIncompatibles ||
        compatibilite == TypeCompatibiliteApplications::CA_ApplicationsIncompatibles) {
      SignalerVersionIncompatible(AHost, cause);
      if (*vivant) {
        TypeContexteDesactivation contexte;
        contexte.Motif = TypeModeDeconnexionApplicatif::MDA_VersionsIncompatibles;
        Desactiver(contexte, true);
      }
      return false;
    }
    // Reached only by a server that is kept, so a refused one never leaves its version here.
    FVersionServeur = TypeVersion(AHost.FVersion, 4);
  } else {
    TCommunicationUdpClient* udp = ClientUdp();
    // 0 means the sender is not in the table of present servers. Its descriptor then starts no
    // connection and only goes to the observers below.
    const int32_t numero = udp ? udp->TableServeurPresent().TrouverParAdresse(AAdresse) : 0;
    if (numero != 0) {
      // The verdict is noted whether or not a connection follows. Incompatible versions do not bar
      // the attempt: the descriptor received over TCP then leads to the update or the refusal.
      // Both outcomes of this block return, so the observers below are not told of a listed
      // server's UDP answer.
      udp->NoterCompatibiliteServeur(AAdresse, compatibilite, cause);
      // Another product is never connected to: its descriptor over TCP would
      // only stop this client (and its search) for good.
      if (FConnexionAutomatique && compatibilite != TypeCompatibiliteApplications::CA_ApplicationsIncompatibles &&
          (!OnAccepterServeurPresent || OnAccepterServeurPresent(AAdresse, AHost))) {
        TCommunicationTcpClient* tcp = ClientTcp();
        // The port comes from the descriptor but the address from the datagram's sender. Both must
        // be written before the activation that uses them.
        tcp->SetPortDistant(QString::number(AHost.FPortTCP));
        tcp->SetAdresseDistant(TIPAddress::EnChaine(AAdresse.sin_addr.s_addr));
        bool actif = false;
        try {
          actif = tcp->Activer(true);
        } catch (const Exception&) {  // the search goes on
          actif = false;
        }
        // UDP stops only once TCP is active, so a failed attempt leaves the search running for
        // another answer. The flag is tested first because the activation may have freed this
        // client.
        if (*vivant && actif && ClientUdp()) ClientUdp()->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
        return false;
      }
      return true;
    }
  }
  // Decoding goes on by default: this value stands when the owner has no hook or when an observer
  // throws.
  bool resultat = true;
  try {
    GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementReceptionHostServeur>().Invoquer(
        {parTcp ? ProtocoleTcp : ProtocoleUdp, &AHost, AIdentConnexion});
    if (*vivant && OnReceptionHostServeur) resultat = OnReceptionHostServeur(this, AIdentConnexion, AAdresse, AHost);
  } catch (const Exception&) {  // an observer never stops the exchange
  }
  return resultat;
}

void TQsClient::RemplirInfosHostClient(TCommunicationIp*, int32_t aIdentConnexion, TEnvoiHostClient& AHost) {
  // The owner's hook first; the client's own fields are written after it.
  if (OnRemplirInfosHostClient) OnRemplirInfosHostClient(this, aIdentConnexion, AHost);
  AHost.FGenreProcess = FGenreApplication;
  AHost.FGenreProduit = FGenreProduit;
  AHost.FNomApplication = FNomApplication;
  Ptr<IInformationApplication> information;
  // Without a registered information extension, both version fields keep what the hook or the
  // descriptor's defaults gave them.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
    AHost.FVersion = information->Version();
    AHost.FStrVersion = TypeVersion(AHost.FVersion, 4).EnChaine(QStringLiteral("."), 0);
  }
  // The machine's name and addresses are the communication's (CommunicationIp.h);
  // the distribution country stays the program's (the descriptor's default).
}

// An observer's exception ends here, so it never reaches the transport announcing the request.
// ApresExecutionRequete follows the same rule.
void TQsClient::AvantExecutionRequete(int32_t AIdentEmetteur) {
  try {
    GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementAvantExecutionRequete>().Invoquer(
        {AIdentEmetteur});
  } catch (const Exception&) {
  }
}

void TQsClient::ApresExecutionRequete(int32_t AIdentEmetteur) {
  try {
    GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementApresExecutionRequete>().Invoquer(
        {AIdentEmetteur});
  } catch (const Exception&) {
  }
}

void TQsClient::SurAffectationIdentConnexion(int32_t AIdentLocal, int32_t AIdentConnexion) {
  auto* serveur = dynamic_cast<TQsServeur*>(Lien());
  // The local ident names a client of the linked server for which an ident was asked; 0 names
  // none. Only the server's TCP object is required, not that it be active.
  if (AIdentLocal == 0 || !serveur || !serveur->ServeurTcp()) return;
  TCommunicationTcpServeur& tcp = *serveur->ServeurTcp();
  int32_t numero = 0;
  TypeClientIP client;
  if (!tcp.TrouverClientConnecteDIdent(AIdentLocal, numero, client)) return;
  // The record is a local copy: the ident and the ready mark take effect only when it is written
  // back under its number.
  client.IdentConnexionServeur = AIdentConnexion;
  // With no socket there is nobody to serve, so the entry is closed instead of being marked ready.
  if (client.SocketClient) {
    client.ConnexionPrete = true;
    tcp.ModifierClientConnecteAvecNotifications(numero, client, true);
  } else {
    tcp.ClientNumeroDeconnecte(numero);
  }
}

// What the server pushes: run here when it is this client's, passed on to
// the clients of the linked server when it is theirs.
void TQsClient::ExecuterOrdreReseauTcp(const sockaddr_in&, const TypeInfosEchange& AInfosEchange,
                                       const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                                       int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) {
  const QString nom = ANomOrdre;
  const TObjetSerialisableClass* classe = ClasseOrdreParNom(nom);
  const int32_t direct = int32_t(GetIdentConnexionDirecte());
  const std::shared_ptr<bool> vivant = FVivant;
  // An order whose name matches no registered class is not run here, yet it can still be relayed,
  // since relaying needs only the name and the bytes. Interception is allowed, so a derived class
  // may hold the order instead of running it.
  auto executer = [&] {
    if (classe)
      DeserialiserEtGererOrdreReseauTcp(classe, true, AParametre, AIdentifiantInterlocuteur, AAutorisations, nom,
                                        AInfosEchange);
  };
  switch (AInfosEchange.Genre) {
    case TypeGenreEchange::GE_Unique: {
      if (AInfosEchange.IdentConnexion == direct) {
        executer();
        return;
      }
      TCommunicationTcpServeur* serveur = ServeurTcpLieActif();
      const int32_t ident = serveur ? IdentConnexionServeur(AInfosEchange.IdentConnexion) : 0;
      if (ident == 0) return;  // nobody to pass it to: dropped
      // The relay works on its own copy, so the caller's bytes stay as received.
      QByteArray octets = AParametre;
      serveur->EnvoyerOrdreReseau(TCommunicationTcpServeur::AuClient(ident), nom, AAutorisations,
                                  AIdentifiantInterlocuteur, octets);
      return;
    }
    case TypeGenreEchange::GE_TousConnectesSauf:
    case TypeGenreEchange::GE_TousLoguesSauf: {
      // The excluded ident is the far server's. With a direct ident of 12, excluding 40 runs the
      // order here and relays it to all but the linked server's ident for 40; excluding 12 skips
      // the run here but still relays.
      if (AInfosEchange.IdentConnexion != direct) executer();
      if (!*vivant) return;
      TCommunicationTcpServeur* serveur = ServeurTcpLieActif();
      if (!serveur) return;
      const int32_t exclu = IdentConnexionServeur(AInfosEchange.IdentConnexion);
      const TypeInfosEchange infos = AInfosEchange.Genre == TypeGenreEchange::GE_TousConnectesSauf
                                         ? TCommunicationTcpServeur::ATousLesClientsConnectesSauf(exclu)
                                         : TCommunicationTcpServeur::ATousLesClientsLoguesSauf(exclu);
      QByteArray octets = AParametre;
      serveur->EnvoyerOrdreReseau(infos, nom, AAutorisations, AIdentifiantInterlocuteur, octets);
      return;
    }
    case TypeGenreEchange::GE_TousConnectes:
    case TypeGenreEchange::GE_TousLogues:
    case TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee:
    case TypeGenreEchange::GE_TousDuruvOvoLoguesEnService: {
      // Relayed before being run here, with its destination unchanged, so the linked server
      // applies the same kind to its own clients. The run comes last because it may free this
      // client.
      if (TCommunicationTcpServeur* serveur = ServeurTcpLieActif()) {
        QByteArray octets = AParametre;
        serveur->EnvoyerOrdreReseau(AInfosEchange, nom, AAutorisations, AIdentifiantInterlocuteur, octets);
      }
      if (*vivant) executer();
      return;
    }
    default:
      return;
  }
}

void TQsClient::ExecuterOrdreReseauUdp(const sockaddr_in&, const TypeInfosEchange& AInfosEchange,
                                       const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                                       int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) {
  // Over UDP an order must be addressed to this very connection. Broadcasts and orders for other
  // idents are dropped, and nothing is relayed to a linked server.
  if (AInfosEchange.Genre != TypeGenreEchange::GE_Unique ||
      AInfosEchange.IdentConnexion != int32_t(GetIdentConnexionDirecte()))
    return;
  const QString nom = ANomOrdre;
  if (const TObjetSerialisableClass* classe = ClasseOrdreParNom(nom))
    DeserialiserEtGererOrdreReseauUdp(classe, AParametre, AIdentifiantInterlocuteur, AAutorisations, nom,
                                      AInfosEchange);
}

void TQsClient::ReceptionReponseOrdreTcp(const TypeInfosEchange&, const TypeChaineCourte128&,
                                         const uint8_t* AParametre, uint32_t ATaille) {
  // Neither the exchange's infos nor the order's name is compared here; the bytes go on as they
  // are. The UDP version does the same.
  RecevoirReponseEnAttente(AParametre, ATaille);
}

void TQsClient::ReceptionReponseOrdreUdp(const TypeInfosEchange&, const TypeChaineCourte128&,
                                         const uint8_t* AParametre, uint32_t ATaille) {
  RecevoirReponseEnAttente(AParametre, ATaille);
}

// ---------------------------------------------------------------------------
// TQsClientDonnees

TQsClientDonnees::TQsClientDonnees(TClassBlackListageClientServeur* ABlackList) : TQsClient(ABlackList) {
  FGenre = 0;
}

void TQsClientDonnees::Destroy() {
  // Orders still held are dropped without being replayed, before the base is taken down.
  FCommandesDifferees.reset();
  TQsClient::Destroy();
}

void TQsClientDonnees::SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                                TypeModeDeconnexionApplicatif aCause, TDateTime aParam) {
  const std::shared_ptr<bool> vivant = FVivant;
  // TCP is closed without a cause of its own; the real cause goes to the base afterwards, provided
  // the closing did not free this client.
  if (ClientTcp()) ClientTcp()->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  if (*vivant) TQsClient::SurDeconnexionApplicatif(aSender, aIdentConnexion, aCause, aParam);
}

void TQsClientDonnees::SurMaJBaseVerrouillee() {
  // Each lock starts with an empty list, so orders left from an earlier one are dropped.
  FCommandesDifferees = std::make_unique<std::vector<TBufferCommandeModification>>();
}

bool TQsClientDonnees::IntercepterOrdreReseau(const TObjetSerialisableClass* AClasse, const QByteArray& AParametre,
                                              int32_t AIdentifiantInterlocuteur, int32_t AAutorisations,
                                              const QString& ANomOrdre, const TypeInfosEchange& AInfosEchange) {
  // False lets the order run at once: only changes of the base wait, and only while the transport
  // reports the lock. True means the order has been taken and the caller must not run it.
  if (!ClientTcp() || !ClientTcp()->GetMaJBaseVerrouillee() || !EstCommandeModificationClient(AClasse)) return false;
  // A lock reported without its start keeps the order all the same.
  if (!FCommandesDifferees) FCommandesDifferees = std::make_unique<std::vector<TBufferCommandeModification>>();
  TBufferCommandeModification tampon;
  tampon.FRequestClass = AClasse;
  tampon.FInfosEchange = AInfosEchange;
  tampon.FNomOrdre = ANomOrdre;
  tampon.FAutorisationsSpeciales = AAutorisations;
  tampon.FIdentifiantInterlocuteur = AIdentifiantInterlocuteur;
  // Everything the replay needs is stored with the order, since it runs long after this reception
  // has returned.
  tampon.FParametre = AParametre;
  FCommandesDifferees->push_back(std::move(tampon));
  return true;
}

void TQsClientDonnees::SurDeverrouillageMaJBase(bool AJouerCommandes) {
  const std::shared_ptr<bool> vivant = FVivant;
  // What arrives while the held orders replay (the lock holds until the end)
  // is held in turn and replayed after them.
  while (FCommandesDifferees && AJouerCommandes) {
    // Taking the list leaves the member null, so an order intercepted during the replay opens a
    // new one. With three orders held and a fourth arriving meanwhile, the first pass plays three,
    // the second plays one, and the null member ends the loop. The batch is local, so it also
    // outlives the client if a replay frees it.
    const std::unique_ptr<std::vector<TBufferCommandeModification>> lot = std::move(FCommandesDifferees);
    for (const TBufferCommandeModification& tampon : *lot) {
      if (!*vivant) return;
      try {
        // Interception is refused here: the lock still holds, so a replayed order would otherwise
        // be put back in the list and the loop would not end.
        DeserialiserEtGererOrdreReseauTcp(tampon.FRequestClass, false, tampon.FParametre,
                                          tampon.FIdentifiantInterlocuteur, tampon.FAutorisationsSpeciales,
                                          tampon.FNomOrdre, tampon.FInfosEchange);
      } catch (const Exception&) {  // one failed replay never stops the others
      }
    }
  }
  // When the orders are not to be played, the loop is skipped and the held ones are discarded
  // here.
  if (*vivant) FCommandesDifferees.reset();
}

// ---------------------------------------------------------------------------
// TQsClientControleur

TQsClientControleur::TQsClientControleur(TClassBlackListageClientServeur* ABlackList) : TQsClient(ABlackList) {
  FGenre = 1;
}

void TQsClientControleur::SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                                   TypeModeDeconnexionApplicatif aCause, TDateTime aParam) {
  const std::shared_ptr<bool> vivant = FVivant;
  // An ident of 0 or this client's own closes the connection. With a direct ident of 7, an end
  // announced for 9 leaves TCP open and only warns the matching client of the linked server. The
  // base is told in both cases.
  if (aIdentConnexion == 0 || uint32_t(aIdentConnexion) == GetIdentConnexionDirecte()) {
    if (ClientTcp()) ClientTcp()->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  } else if (TCommunicationTcpServeur* serveur = ServeurTcpLieActif()) {
    // The controller ends a client of the data server: that client is told.
    const int32_t ident = IdentConnexionServeur(aIdentConnexion);
    if (ident != 0) serveur->SignalerArretImminent(serveur->DuClient(ident), aCause, 0);
  }
  if (*vivant) TQsClient::SurDeconnexionApplicatif(aSender, aIdentConnexion, aCause, aParam);
}

void TQsClientControleur::SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect,
                                                int32_t AIdentServeurDonnees, int32_t AIdent4) {
  const std::shared_ptr<bool> vivant = FVivant;
  // A direct ident other than this client's own belongs to a connection the linked server carries,
  // so the idents are sent on to that server's client.
  if (uint32_t(AIdentDirect) != GetIdentConnexionDirecte() && TcpActif())
    if (auto* serveur = dynamic_cast<TQsServeur*>(Lien()); serveur && serveur->ServeurTcp())
      // The idents of a connection the data server carries: it gets them.
      serveur->ServeurTcp()->EnvoyerIdentConnexion(AIdentLocal, 0, AIdentLocal, AIdentLocal, AIdentDirect);
  // The base receives the local and direct idents again in the last two places; the two values
  // received there are not used.
  if (*vivant) TQsClient::SurCommunicationPrete(AIdentLocal, AIdentDirect, AIdentLocal, AIdentDirect);
}

// Covers the orders run here, single or broadcast. Relaying does not pass through it, so a request
// addressed to a client of the linked server is still sent on.
bool TQsClientControleur::DeserialiserEtGererOrdreReseauTcp(const TObjetSerialisableClass* AClasse,
                                                            bool AInterceptionPermise, const QByteArray& AParametre,
                                                            int32_t AIdentifiantInterlocuteur, int32_t AAutorisations,
                                                            const QString& ANomOrdre,
                                                            const TypeInfosEchange& AInfosEchange) {
  // The controller asks nothing of the data server: a request is neither run nor answered.
  if (AClasse && AClasse->InheritsFrom(&TRequeteReseau::Class())) return false;
  return TQsClient::DeserialiserEtGererOrdreReseauTcp(AClasse, AInterceptionPermise, AParametre,
                                                      AIdentifiantInterlocuteur, AAutorisations, ANomOrdre,
                                                      AInfosEchange);
}

void TQsClientControleur::ReceptionReponseOrdreTcp(const TypeInfosEchange& AInfosEchange,
                                                   const TypeChaineCourte128& ANomOrdre, const uint8_t* AParametre,
                                                   uint32_t ATaille) {
  if (AInfosEchange.IdentConnexion == int32_t(GetIdentConnexionDirecte())) {
    TQsClient::ReceptionReponseOrdreTcp(AInfosEchange, ANomOrdre, AParametre, ATaille);
    return;
  }
  // The answer to an order the data server forwarded for one of its clients.
  TCommunicationTcpServeur* serveur = ServeurTcpLieActif();
  // The answer carries the far server's ident and must be translated before the linked server can
  // find its client. RepondreOrdreReseau then sends it as an answer, not as a new order.
  const int32_t ident = serveur ? IdentConnexionServeur(AInfosEchange.IdentConnexion) : 0;
  if (ident == 0) return;  // dropped
  serveur->RepondreOrdreReseau(serveur->DuClientOuAuClient(ident), QString(ANomOrdre), AParametre, ATaille);
}

KS_CLASSE_DEFINIE(TQsClient)
KS_CLASSE_DEFINIE(TQsClientDonnees)
KS_CLASSE_DEFINIE(TQsClientControleur)

}  // namespace ks
