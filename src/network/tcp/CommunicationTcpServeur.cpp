/*
 * Runs the server side of a TCP link: it accepts sockets, gives each connection an ident and a
 * table row, routes outgoing frames through the rows and ends connections. FSocketsClients owns
 * the sockets while a row holds a mere pointer to its own; a connection carried by a relay has a
 * row but no socket, and is reached through its parent's. Callbacks and sends can end a
 * connection, drop the table or destroy the object, so methods copy FVivant beforehand, test it
 * afterwards and look rows up again by ident. Activation builds the listener and the table before
 * listening; a stop flushes held frames, announces itself, ends the rows and then drops the
 * listener.
 */
#include "network/tcp/CommunicationTcpServeur.h"

#include <arpa/inet.h>

#include <QByteArray>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/application/Minuteries.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/InfosReseau.h"
#include "network/transport/AdresseIP.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {

// Each entry is read further down through a function named after both arguments, such as
// CommunicationTcpServeur_RS_TraceActiverDebut(). The placeholders take the argument list passed
// at the call in order, so changing the text of one means checking its callers.
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceActiverDebut,
                    "TCommunicationTcpServeur(%x).ActiverCommunication () (%s:%s) --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceActiverFin, "TCommunicationTcpServeur(%x).ActiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceDesactiverDebut,
                    "TCommunicationTcpServeur(%x).DesactiverCommunication () --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceDesactiverFin,
                    "TCommunicationTcpServeur(%x).DesactiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceConnexionDebut, "TCommunicationTcpServeur.ConnexionSocket () --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceConnexionFin, "TCommunicationTcpServeur.ConnexionSocket () <---")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceConnexionAcceptee,
                    "Connexion tcp acceptée (cnx #%d, adresse:%d.%d.%d.%d)")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceDeconnexionDebut, "TCommunicationTcpServeur.DeconnexionSocket() --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceDeconnexionFin, "TCommunicationTcpServeur.DeconnexionSocket() <---")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceSuppressionDebut,
                    "TCommunicationTcpServeur.ClientNumeroDeconnecte() --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceSuppressionFin, "TCommunicationTcpServeur.ClientNumeroDeconnecte() <---")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceSuppressionClient, "Suppression du client #%d --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceDemandeIdentDebut,
                    "TCommunicationTcpServeur.TraiterDemandeIdentConnexion () --->")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, TraceClientRelaye,
                    "Client #%d connecté à travers un intermédiaire (adresse:%d.%d.%d.%d)")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, ClientInactif, "Le client #%d n'est pas actif. On le déconnecte.")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, RaisonConnexionClient, "Connexion Client")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, RaisonIdentificationMachine, "Identification machine")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, RelaisNonLogue,
                    "Demande d'ident de connexion refusée : la connexion #%d n'est pas un relais authentifié")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, RelaisAdresseRefusee,
                    "Demande d'ident de connexion refusée : l'adresse %s n'est pas autorisée pour un relais")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, RelaisComplet,
                    "Demande d'ident de connexion refusée : le relais #%d porte déjà %d connexions")
KS_CHAINE_RESSOURCE(CommunicationTcpServeur, RelaisAdresseAnnonceeRefusee,
                    "Demande d'ident de connexion refusée : l'adresse annoncée %s est refusée")

namespace {

const QString cTraceClientsMortsServeurTcp = QStringLiteral("DebugDeconnexionClientsMorts");
// Period of the activity check. Each tick takes one from a silent connection's counter and the
// tick that finds zero ends it, so a counter of 3 lasts through three ticks and the connection
// goes at the fourth, between 30 and 40 seconds after its last bytes.
constexpr uint32_t cIntervalleControleActiviteMs = 10000;

void TracerReseauTcpServeur(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs, int32_t ANiveau) {
  TTraceSimple::FormatterEtTracer(QStringLiteral("Reseau"), AFormat, AArgs, ANiveau);
}

// A connection with a granted login.
bool EstLogueServeurTcp(const TypeClientIP& AClient) { return TXiClientsIP_::EstLogue(AClient); }

// Whether a fan-out of kind AGenre keeps only logged connections.
bool LoguesSeulsServeurTcp(TypeGenreEchange AGenre) {
  // This list must agree with GardeParGenreServeurTcp: a kind may stand here only if its case
  // there demands a login. EmettreTrame drops the whole fan-out when nobody is logged, so a kind
  // that also serves unlogged connections would lose its recipients.
  switch (AGenre) {
    case TypeGenreEchange::GE_TousLogues:
    case TypeGenreEchange::GE_TousLoguesSauf:
    case TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee:
    case TypeGenreEchange::GE_TousDuruvOvoLoguesEnService:
      return true;
    default:
      return false;
  }
}

// A direct connection is its own parent, which AccepterConnexion sets up by writing the same ident
// twice. Connection 12 accepted here holds 12/12; connection 15 carried by it holds 15/12 and is
// therefore relayed.
bool EstDirecteServeurTcp(const TypeClientIP& AClient) {
  return AClient.IdentConnexion == AClient.IdentConnexionParent;
}

// The values are given by position, so their order must follow the member order of
// TypeInfosConnexion.
TypeInfosConnexion InfosConnexionServeurTcp(const TypeClientIP& AClient) {
  return {AClient.IdentConnexion, AClient.GenreClient, AClient.IdentServeurDonnees, AClient.IdentServeurSecondaire};
}

// The port is left out, so connections coming from one address give the same text and are one and
// the same to the black list.
QString TexteAdresseServeurTcp(const sockaddr_in& AAdresse) { return TIPAddress::EnChaine(AAdresse.sin_addr.s_addr); }

// Whether a fan-out of kind AGenre keeps AClient.
bool GardeParGenreServeurTcp(TypeGenreEchange AGenre, const TypeClientIP& AClient) {
  // Only the kind is judged here. The connection to leave out of a fan-out is skipped by its ident
  // in EmettreTrame, which is why the "Sauf" kinds share the case of their plain counterparts.
  // Kinds with no case of their own keep nobody.
  switch (AGenre) {
    case TypeGenreEchange::GE_TousConnectes:
    case TypeGenreEchange::GE_TousConnectesSauf:
      return true;
    case TypeGenreEchange::GE_TousLogues:
    case TypeGenreEchange::GE_TousLoguesSauf:
      return EstLogueServeurTcp(AClient);
    case TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee:
      return EstLogueServeurTcp(AClient) && AClient.GenreBaseDemandee == TypeGenreBaseDemandee::GBD_BasePubliee;
    case TypeGenreEchange::GE_TousDuruvOvoLoguesEnService:
      return AClient.GenreClient == TypeGenreProcess::GP_ServeurHttp && EstLogueServeurTcp(AClient) &&
             AClient.GenreBaseDemandee == TypeGenreBaseDemandee::GBD_BasePubliee;
    default:
      return false;
  }
}

}  // namespace

// The timer and both protocol orders call back into this object through a captured this. The order
// handlers return false once a callback has destroyed the object, so that whoever called them does
// not go on with it.
TCommunicationTcpServeur::TCommunicationTcpServeur(TClassBlackListageClientServeur* aBlackList)
    : TCommunicationTcp(aBlackList), FTimerControleActiviteClients(CreerMinuterie(cIntervalleControleActiviteMs)) {
  FTimerControleActiviteClients->OnTimer = [this] { ControlerActiviteClients(); };
  SetKeepAlive(false);
  DefinirOrdreDuProtocole(CM_DEMANDER_IDENT_CONNEXION, [this](const sockaddr_in& a, const TypeInfosEchange& i,
                                                              uint32_t, const uint8_t* p, uint32_t t) {
    return TraiterDemandeIdentConnexion(a, i, p, t);
  });
  DefinirOrdreDuProtocole(CM_ENVOYER_TRAITEMENT_LONG, [this](const sockaddr_in&, const TypeInfosEchange& i, uint32_t,
                                                             const uint8_t* p, uint32_t t) {
    return TraiterDemandeTraitementLong(i, p, t);
  });
}

// FVivant goes false before anything else: a method still on the stack, whose callback led to this
// destruction, holds its own copy of the pointer and leaves without touching a member.
TCommunicationTcpServeur::~TCommunicationTcpServeur() {
  *FVivant = false;
  FTimerControleActiviteClients->SetEnabled(false);
  FActif = false;
  // Nobody is told any more: the rows (and their buffers), the sockets and
  // the listener go.
  FTableClientConnecte.reset();
  // LibererSocketClient takes its entry out of the map, which is what makes the loop below end. It
  // also clears the event handlers before closing, so no disconnection event comes back into an
  // object being destroyed.
  LibererSocket();
  while (!FSocketsClients.empty()) LibererSocketClient(FSocketsClients.begin()->first);
}

// Switching the timer off freezes the counters at their current value instead of refilling them.
// Once it is on again, a silent connection goes on from where it stood, while one that sends bytes
// is refilled by InfosConnexion.
void TCommunicationTcpServeur::SetDeconnecterClientsMorts(bool AValeur) {
  FDeconnecterClientsMorts = AValeur;
  FTimerControleActiviteClients->SetEnabled(AValeur);
}

// ---------------------------------------------------------------------------
// The listener and the activation

void TCommunicationTcpServeur::CreerSocket() {
  // The former listener is closed before the new one exists, so that it no longer holds the port
  // when ActiverCommunication listens again.
  LibererSocket();
  FEcouteur = std::make_unique<TEcouteurTcp>();
  FEcouteur->SurAcceptation = [this](std::unique_ptr<TSocketEvenementsPosix> ASocket) {
    AccepterConnexion(std::move(ASocket));
  };
  TCommunicationTcp::CreerSocket();
}

// May be called with no listener at all, as the error paths and the destructor need. FEcouteur is
// null as soon as this returns, so GetPortNum answers 0 even though the object itself lives a
// little longer.
void TCommunicationTcpServeur::LibererSocket() {
  FSocketValide = false;
  if (!FEcouteur) return;
  FEcouteur->Fermer();
  // The listener may be in its acceptance event: it goes once that is over.
  std::shared_ptr<TEcouteurTcp> ecouteur(FEcouteur.release());
  // The task does nothing; its captured pointer is what matters. The local reference dies on
  // return and the loop's own once the task has run, so the listener is destroyed outside its own
  // event.
  TBouclePrincipale::Poster([ecouteur] {});
}

// Gives the port really in use, which differs from the configured one when that is 0 and the
// system picks a free port. The answer is 0 as well when there is no listener or when it is not
// open.
uint16_t TCommunicationTcpServeur::GetPortNum() const {
  return FEcouteur && FEcouteur->Ouvert() ? FEcouteur->PortLocal() : 0;
}

// Failures come out in two ways: an unknown service name, or an address or port that cannot be
// listened on, throws after the table and the listener have been undone, while a refusal by the
// base class is returned as false.
bool TCommunicationTcpServeur::ActiverCommunication() {
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceActiverDebut(), {quintptr(this), PortLocal(), AdresseLocal()},
                         1);
  CreerSocket();
  InitialiserTable();
  bool numerique = false;
  // The port may be a number or a service name. "8080" converts directly; "http" does not and is
  // looked up as a tcp service. "70000" is a number too, so it passes here and is turned down by
  // the range test further down.
  int32_t port = PortLocal().toInt(&numerique);
  if (!numerique) {
    port = ChercherService(PortLocal(), QStringLiteral("tcp"));
    if (port < 0) {
      FinaliserTable();
      LibererSocket();
      throw EConversionPortImpossible(PortLocal());
    }
  }
  // An empty address, or none of this machine's, listens on every address.
  QString texte = AdresseLocal();
  texte.remove(QLatin1Char(' '));
  uint32_t adresse = htonl(INADDR_ANY);
  if (!texte.isEmpty() && !LireTexteIPv4(texte.toLatin1(), adresse) && !ResoudreHoteIPv4(texte.toUtf8(), adresse))
    adresse = 0xFFFFFFFFu;  // unusable: the listen below fails
  // The range is tested before the cast to 16 bits: 65536 would otherwise become 0 and the server
  // would listen on a port picked by the system. The tests stop at the first failure, so Ecouter
  // is not reached with unusable values.
  if (port < 0 || port > 65535 || adresse == 0xFFFFFFFFu || !FEcouteur->Ecouter(adresse, uint16_t(port))) {
    FinaliserTable();
    LibererSocket();
    throw EActivationImpossible(ProtocoleTcp, port);
  }
  const bool actif = TCommunicationTcp::ActiverCommunication();
  if (!actif) FinaliserTable();
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceActiverFin(), {quintptr(this)}, 1);
  return actif;
}

// Leaves the object without table or listener. The result is true even when a callback destroyed
// the object on the way, in which case no member is touched after that point.
bool TCommunicationTcpServeur::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceDesactiverDebut(), {quintptr(this)}, 1);
  // Held frames leave before anything that ends a connection.
  LibererEmissionsRetenues();
  const std::shared_ptr<bool> vivant = FVivant;
  // The announcement (one CM_DECONNEXION to every connection), then every
  // connection ends without another word, its socket kept for its last
  // bytes when some wait.
  TCommunicationTcp::DesactiverCommunication(aMode);
  if (!*vivant) return true;
  FSocketValide = false;
  // FinaliserTable ends the rows without announcing anything, and DeconnecterClientNumero would
  // then close the sockets at once and lose the announcement still in their buffers. This flag
  // tells it that one has been made, so sockets with waiting bytes are kept for them.
  FFermetureApresAnnonce = aMode != TypeModeDeconnexionApplicatif::MDA_Aucun;
  FinaliserTable();
  if (!*vivant) return true;
  FFermetureApresAnnonce = false;
  LibererSocket();
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceDesactiverFin(), {quintptr(this)}, 1);
  return true;
}

void TCommunicationTcpServeur::InitialiserTable() {
  // A table left from an earlier activation is ended first, so the owner hears of its finalisation
  // before the new initialisation.
  FinaliserTable();
  FTableClientConnecte = std::make_unique<TXiClientConnecte>();
  NotifierChangementsClientsConnectes(0, TypeGenreChangementTableCommunication::GCTC_Initialisation, {});
}

void TCommunicationTcpServeur::FinaliserTable() {
  if (!FTableClientConnecte) return;
  const std::shared_ptr<bool> vivant = FVivant;
  // Idents are collected before any row goes, since ending a connection changes the table being
  // walked. They also stand up to removals: if 12 carries 15, ending 12 removes both and 15 is
  // then not found; if 15 comes first, nothing happens to it until 12 ends.
  std::vector<int32_t> idents;
  for (const TypeClientIP& client : FTableClientConnecte->Parcours()) idents.push_back(client.IdentConnexion);
  for (int32_t ident : idents) {
    DeconnecterClient(ident, TypeModeDeconnexionApplicatif::MDA_Aucun);
    // A callback may have finalised the table in a nested call. That call has then sent the
    // finalisation notice already, and it must not go out twice.
    if (!*vivant || !FTableClientConnecte) return;
  }
  FTableClientConnecte.reset();
  NotifierChangementsClientsConnectes(0, TypeGenreChangementTableCommunication::GCTC_Finalisation, {});
}

// ---------------------------------------------------------------------------
// Accepting and ending connections

bool TCommunicationTcpServeur::AutoriserCreationClientConnecte(const sockaddr_in& aAdresseClient) {
  // Only the address is known at this stage, so the machine name is passed empty. The delay is an
  // output the black list asks for and is not used here. Without a black list the base class
  // decides alone.
  if (BlackListageClientServeur()) {
    TDateTime delai = 0;
    if (!BlackListageClientServeur()->AutoriserEvenement(TexteAdresseServeurTcp(aAdresseClient), QString(), delai))
      return false;
  }
  return AutoriserCreationInfosDistant(aAdresseClient);
}

// Takes over the socket and turns it into a direct connection. The map entry, the row and the next
// ident are all in place before the owner is called, so a callback can already send to the new
// connection or end it.
void TCommunicationTcpServeur::AccepterConnexion(std::unique_ptr<TSocketEvenements> aSocket) {
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceConnexionDebut(), {}, 2);
  FCodeErreur = 0;
  const sockaddr_in adresse = aSocket->AdresseDistante();
  if (!FActif || !FTableClientConnecte || !AutoriserCreationClientConnecte(adresse)) {
    aSocket->Fermer(false);  // not in one of its own events: freed here
    return;
  }
  // The raw pointer is taken before the move because it serves twice afterwards: as the key of the
  // map and as SocketClient in the row, which is how SocketDe and TrouverParSocket join the two.
  TSocketEvenements* socket = aSocket.get();
  BrancherSocket(socket);
  FSocketsClients.emplace(socket, std::move(aSocket));
  TypeClientIP client;
  client.Adresse = adresse;
  client.SocketClient = socket;
  client.ConnexionPrete = true;
  client.IdentConnexion = FIdentConnexion;
  client.IdentConnexionParent = FIdentConnexion;
  // Buffer 0 is for sending and buffer 1 for receiving. They belong to the row and are released
  // when it is deleted, so code that needs one for longer must take its own reference.
  client.CreerBuffers();
  client.HeureConnexion = Now();
  client.Proto = TypeDefinitionProtocole::TCP;
  client.Statut = TypeStatutConnexion::NonAutorise;
  client.CompteurActivite = CompteurActiviteTcp;
  int32_t numero = FTableClientConnecte->Ajouter(client);
  const uint32_t ip = ntohl(adresse.sin_addr.s_addr);
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceConnexionAcceptee(),
                         {client.IdentConnexion, int32_t(ip >> 24), int32_t((ip >> 16) & 0xFF),
                          int32_t((ip >> 8) & 0xFF), int32_t(ip & 0xFF)},
                         2);
  // The next ident is prepared before any callback runs, so a connection created from within one
  // cannot get the same number.
  ++FIdentConnexion;
  const std::shared_ptr<bool> vivant = FVivant;
  if (TClassBlackListageClientServeur* liste = BlackListageClientServeur()) {
    const QString texte = TexteAdresseServeurTcp(adresse);
    TDateTime delai = 0;
    // The black list was already asked before the row existed, when a refusal could only close the
    // socket silently. Now that there is a row, a refusal is announced to the peer with its cause.
    if (!liste->AutoriserEvenement(texte, QString(), delai)) {
      DeconnecterClientNumero(numero, TypeModeDeconnexionApplicatif::MDA_AdresseIpInterdite);
      return;
    }
    // Every connection costs points until a login gives them back.
    liste->EnregistrerResultatEvenement(cEvenementBlackListConnexion, texte, QString(), true,
                                        CommunicationTcpServeur_RS_RaisonConnexionClient());
    // The row is read again before the write, so the flag goes onto its present content, and
    // nothing is written if it has gone.
    if (FTableClientConnecte->Lire(numero, client)) {
      client.PointsBlackListageConnexionARecuperer = true;
      FTableClientConnecte->Ecrire(numero, client);
    }
  }
  // From here the ident identifies the connection: the callbacks may end it or change the table,
  // which would make the row number stale. The creation is notified only if the lookup after them
  // still finds it, and with the row's fresh content.
  const int32_t ident = client.IdentConnexion;
  if (SurConnexion) SurConnexion(this, ident, 0);
  if (!*vivant) return;
  if (SurCommunicationPrete) SurCommunicationPrete(0, ident, 0, 0);
  if (!*vivant || !FTableClientConnecte) return;
  numero = FTableClientConnecte->TrouverParIdent(ident, &client);
  if (numero)
    NotifierChangementClientsConnectes(int32_t(client.IdentServeurDonnees),
                                       TypeGenreChangementTableCommunication::GCTC_Creation,
                                       InfosConnexionServeurTcp(client));
  if (*vivant) TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceConnexionFin(), {}, 2);
}

// The pointer in the row is used as a search key and not followed, so a row whose socket has
// already left the map gives null.
TSocketEvenements* TCommunicationTcpServeur::SocketDe(const TypeClientIP& AClient) const {
  const auto trouve = FSocketsClients.find(AClient.SocketClient);
  return trouve == FSocketsClients.end() ? nullptr : trouve->second.get();
}

// A socket no longer in the map is ignored. DeconnecterClientNumero relies on this when it has
// already handed the socket to FermerApresEmission and still goes through DeconnexionSocket.
void TCommunicationTcpServeur::LibererSocketClient(const TCustomSocketFlux* aSocket) {
  const auto trouve = FSocketsClients.find(aSocket);
  if (trouve == FSocketsClients.end()) return;
  std::shared_ptr<TSocketEvenements> socket(trouve->second.release());
  FSocketsClients.erase(trouve);
  // The handlers are cleared before the close, so closing cannot call back into DeconnexionSocket
  // for a socket that is already being dropped.
  socket->SurConnexion = nullptr;
  socket->SurLecture = nullptr;
  socket->SurEcriture = nullptr;
  socket->SurDeconnexion = nullptr;
  socket->SurErreur = nullptr;
  socket->Fermer(false);
  // The socket may be in one of its events: it goes once that is over.
  TBouclePrincipale::Poster([socket] {});
}

// Ends the connection behind a socket. The row is found and copied before the socket is released.
// If this is reached again for the same socket, the row is gone and the method stops early, so the
// owner is told once.
void TCommunicationTcpServeur::DeconnexionSocket(TSocketEvenements* aSocket) {
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceDeconnexionDebut(), {}, 2);
  const std::shared_ptr<bool> vivant = FVivant;
  TypeClientIP client;
  const int32_t numero = FTableClientConnecte ? FTableClientConnecte->TrouverParSocket(aSocket, &client) : 0;
  LibererSocketClient(aSocket);
  if (!numero) return;
  // A ready connection loses its row and those of the connections it carries. One that is not
  // ready keeps its row without a socket, and the owner sees a modification instead of a deletion.
  if (client.ConnexionPrete) {
    ClientNumeroDeconnecte(numero);
  } else {
    client.SocketClient = nullptr;
    ModifierClientConnecteAvecNotifications(numero, client, true);
  }
  if (!*vivant) return;
  // The row may be deleted by now, so the idents come from the local copy. This event concerns the
  // socket's own connection; those it carried are reported by SignalerSuppressionInfosDistant.
  if (SurDeconnexion) SurDeconnexion(this, client.IdentConnexion, client.IdentConnexionServeur);
  if (*vivant) TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceDeconnexionFin(), {}, 2);
}

// Removes a row and those it carries in three stages: fix the order, delete the rows, then notify.
// Nobody is called until the deletions are over, so a callback cannot find a relayed connection
// whose relay has gone.
void TCommunicationTcpServeur::ClientNumeroDeconnecte(int32_t ANumeroClientConnecte) {
  if (!FTableClientConnecte) return;
  TypeClientIP racine;
  if (!FTableClientConnecte->Lire(ANumeroClientConnecte, racine)) return;
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceSuppressionDebut(), {}, 2);
  // Depth first: the connections a row carries leave before it.
  std::vector<int32_t> ordre;
  // Each row is stacked twice: unseen, to push the rows it carries, then seen, to enter the order
  // after them. If row 1 carries 2 and 3, listed in that order, the result is 3, 2, 1. The walk
  // ends only if ListerRelayes leaves out the row itself, although a direct row is its own parent.
  std::vector<std::pair<int32_t, bool>> pile{{ANumeroClientConnecte, false}};
  while (!pile.empty()) {
    auto [numero, vu] = pile.back();
    pile.pop_back();
    TypeClientIP client;
    if (!FTableClientConnecte->Lire(numero, client)) continue;
    if (vu) {
      ordre.push_back(numero);
      continue;
    }
    pile.push_back({numero, true});
    for (int32_t relaye : FTableClientConnecte->ListerRelayes(client.IdentConnexion)) pile.push_back({relaye, false});
  }
  TypeTableauInfosConnexions supprimes;
  std::vector<std::pair<int32_t, int32_t>> suppressions;
  int64_t retenus = 0;
  for (int32_t numero : ordre) {
    TypeClientIP client;
    if (!FTableClientConnecte->Lire(numero, client)) continue;
    // The sizes are added up before Supprimer, which releases the buffers. Memory is handed back
    // only when this removal as a whole reaches TailleRestitutionMemoire, so ordinary departures
    // do not pay for it.
    for (TBufferDynamique* buffer : client.BuffersCommunication)
      if (buffer) retenus += buffer->Size();
    supprimes.push_back(InfosConnexionServeurTcp(client));
    TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceSuppressionClient(), {client.IdentConnexion}, 2);
    FTableClientConnecte->Supprimer(numero);  // releases its two buffers
    // The mark goes with its connection, so the set holds idents only as long as their rows exist.
    FFautives.erase(client.IdentConnexion);
    suppressions.push_back({client.IdentConnexion, client.IdentConnexionServeur});
  }
  if (retenus >= TailleRestitutionMemoire) RestituerMemoireLibre();
  const std::shared_ptr<bool> vivant = FVivant;
  // The loop runs on local copies, since the rows are gone, with the relayed connections reported
  // before the one that carried them.
  for (const auto& [ident, identServeur] : suppressions) {
    SignalerSuppressionInfosDistant(ident, identServeur);
    if (!*vivant) return;
  }
  // One grouped notice covers the whole removal. Its data server ident comes from the row copied
  // at the start.
  NotifierChangementsClientsConnectes(int32_t(racine.IdentServeurDonnees),
                                      TypeGenreChangementTableCommunication::GCTC_Suppression, supprimes);
  if (*vivant) TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceSuppressionFin(), {}, 2);
}

// Ends one connection, announcing the cause first unless the signal is MDA_Aucun. Flushing and
// announcing both send, and a send may end this very connection, so the row is looked up again
// after each of them.
void TCommunicationTcpServeur::DeconnecterClientNumero(int32_t aNumeroClientConnecte,
                                                       TypeModeDeconnexionApplicatif aSignal, TDateTime aParam) {
  TypeClientIP client;
  if (!FTableClientConnecte || !FTableClientConnecte->Lire(aNumeroClientConnecte, client)) return;
  const std::shared_ptr<bool> vivant = FVivant;
  if (FRetenueActive) {
    // Held frames leave before the connection ends (its row read again after the send).
    LibererEmissionsRetenues();
    if (!*vivant || !FTableClientConnecte) return;
    aNumeroClientConnecte = FTableClientConnecte->TrouverParIdent(client.IdentConnexion, &client);
    if (!aNumeroClientConnecte) return;
  }
  const bool annonce = aSignal != TypeModeDeconnexionApplicatif::MDA_Aucun;
  if (annonce) {
    // A relayed connection gets its announcement too, through its relay's socket, but its row
    // stays in place.
    SignalerArretImminent(AuClient(client.IdentConnexion), aSignal, aParam);
    if (!*vivant || !FTableClientConnecte) return;
    if (!FTableClientConnecte->TrouverParIdent(client.IdentConnexion, &client)) return;
  }
  // A relayed connection has no socket: it leaves with its relay's.
  if (!EstDirecteServeurTcp(client)) return;
  if (TSocketEvenements* socket = SocketDe(client)) {
    TBufferDynamique* emission = client.BuffersCommunication[0];
    const auto trouve = FSocketsClients.find(socket);
    // The socket outlives the connection only if an announcement was made, here or by the stop in
    // progress, and bytes still wait on an open socket. Otherwise it is closed at once, whatever
    // its buffer holds.
    if ((annonce || FFermetureApresAnnonce) && emission && !emission->EstVide() && socket->Ouvert() &&
        trouve != FSocketsClients.end()) {
      // The announcement still waits to leave: the connection ends now, its
      // socket a little later, never holding the main loop.
      std::unique_ptr<TSocketEvenements> detenu = std::move(trouve->second);
      FSocketsClients.erase(trouve);
      // This has to come before DeconnexionSocket, which deletes the row and with it the row's
      // hold on the buffer.
      FermerApresEmission(std::move(detenu), emission);
    } else {
      socket->Fermer(false);
    }
    // If the socket was handed over above, it is no longer in the map: the pointer then serves
    // only to find the row, and the socket itself is left alone.
    DeconnexionSocket(socket);
  } else {
    ClientNumeroDeconnecte(aNumeroClientConnecte);
  }
}

void TCommunicationTcpServeur::DeconnecterClient(int32_t aIdent, TypeModeDeconnexionApplicatif aSignal,
                                                 TDateTime aParam) {
  if (!FTableClientConnecte) return;
  if (const int32_t numero = FTableClientConnecte->TrouverParIdent(aIdent)) DeconnecterClientNumero(numero, aSignal, aParam);
}

// A socket that has no row, or no longer has one, is simply released; with a row, the full path
// applies, including the announcement that the mode asks for.
void TCommunicationTcpServeur::FermerSocket(TSocketEvenements* aSocket, TypeModeDeconnexionApplicatif aMode) {
  const int32_t numero = FTableClientConnecte ? FTableClientConnecte->TrouverParSocket(aSocket) : 0;
  if (numero)
    DeconnecterClientNumero(numero, aMode);
  else
    LibererSocketClient(aSocket);
}

// ---------------------------------------------------------------------------
// Lookups and the table

bool TCommunicationTcpServeur::TrouverClientConnecteDIdent(int32_t aIdent, int32_t& aNumero,
                                                           TypeClientIP& aClient) const {
  // The caller gets a copy: changes to it count only once written back with Ecrire or
  // ModifierClientConnecteAvecNotifications. Row 0 means not found. The number should not be kept
  // across a callback or a send, as the row may be gone by then.
  aNumero = FTableClientConnecte ? FTableClientConnecte->TrouverParIdent(aIdent, &aClient) : 0;
  return aNumero != 0;
}

// Returns a pointer into the table, which avoids copying a row but holds only as long as the table
// does not change. Take what is needed from it before any callback or send.
const TypeClientIP* TCommunicationTcpServeur::ClientConnecteDIdent(int32_t aIdent) const {
  const int32_t numero = FTableClientConnecte ? FTableClientConnecte->TrouverParIdent(aIdent) : 0;
  return numero ? FTableClientConnecte->Consulter(numero) : nullptr;
}

bool TCommunicationTcpServeur::TrouverClientConnecteDAdresse(const sockaddr_in& aAdresse, int32_t& aNumero,
                                                             TypeClientIP& aClient) const {
  aNumero = FTableClientConnecte ? FTableClientConnecte->TrouverParAdresse(aAdresse, &aClient) : 0;
  return aNumero != 0;
}

bool TCommunicationTcpServeur::TrouverClientConnecteDeSocket(const TCustomSocketFlux* aSocket, int32_t& aNumero,
                                                             TypeClientIP& aClient) const {
  aNumero = FTableClientConnecte ? FTableClientConnecte->TrouverParSocket(aSocket, &aClient) : 0;
  return aNumero != 0;
}

bool TCommunicationTcpServeur::TrouverClientConnecteAuRelais(int32_t aIdentConnexionServeur, int32_t& aNumero,
                                                             TypeClientIP& aClient) const {
  aNumero = FTableClientConnecte ? FTableClientConnecte->TrouverParIdentServeur(aIdentConnexionServeur, &aClient) : 0;
  return aNumero != 0;
}

bool TCommunicationTcpServeur::TrouverParentClientConnecte(int32_t aIdent, int32_t& aNumero,
                                                           TypeClientIP& aClient) const {
  const TypeClientIP* racine = RacineClientConnecte(aIdent, aNumero);
  if (!racine) return false;
  aClient = *racine;
  return true;
}

// Climbs from a connection to the direct one whose socket carries it. With 15 carried by 12, the
// first pass finds parent 12 and the second finds 12 to be its own parent. A missing link gives
// null and row 0, and the bound on the passes stops a chain that would loop.
const TypeClientIP* TCommunicationTcpServeur::RacineClientConnecte(int32_t aIdent, int32_t& aNumero) const {
  aNumero = 0;
  if (!FTableClientConnecte) return nullptr;
  int32_t ident = aIdent;
  // Each step goes to an older connection: the walk ends within the table's size.
  for (int32_t pas = 0; pas <= FTableClientConnecte->Count(); ++pas) {
    const int32_t numero = FTableClientConnecte->TrouverParIdent(ident);
    const TypeClientIP* ligne = numero ? FTableClientConnecte->Consulter(numero) : nullptr;
    if (!ligne) return nullptr;
    if (EstDirecteServeurTcp(*ligne)) {
      aNumero = numero;
      return ligne;
    }
    ident = ligne->IdentConnexionParent;
  }
  return nullptr;
}

bool TCommunicationTcpServeur::TrouverClientConnecteDUtilisateur(uint8_t aGenreUtilisateur,
                                                                 uint32_t aIdentUtilisateur,
                                                                 uint32_t aStatuts) const {
  if (!FTableClientConnecte) return false;
  TypeClientIP client;
  // aStatuts is a mask in which bit n accepts the status of numeric value n: binary 101 accepts
  // statuses 0 and 2. The status values must stay below 32 for the shift to be defined. One
  // matching row is enough.
  for (int32_t numero : FTableClientConnecte->LignesUtilisateur(aGenreUtilisateur, aIdentUtilisateur))
    if (FTableClientConnecte->Lire(numero, client) && (aStatuts >> uint8_t(client.Statut)) & 1u) return true;
  return false;
}

// The whole row is replaced, so the copy passed in must be recent or it undoes changes made
// meanwhile. If the row cannot be written nobody is notified. With ANotifier the owner's callback
// runs, and the caller must check that the object survived it.
void TCommunicationTcpServeur::ModifierClientConnecteAvecNotifications(int32_t ANumeroClientConnecte,
                                                                       const TypeClientIP& AClientConnecte,
                                                                       bool ANotifier) {
  if (!FTableClientConnecte || !FTableClientConnecte->Ecrire(ANumeroClientConnecte, AClientConnecte)) return;
  if (ANotifier)
    NotifierChangementClientsConnectes(int32_t(AClientConnecte.IdentServeurDonnees),
                                       TypeGenreChangementTableCommunication::GCTC_Modification,
                                       InfosConnexionServeurTcp(AClientConnecte));
}

void TCommunicationTcpServeur::GestionGenreBaseDemandee(int32_t aIdentConnexion, TypeGenreBaseDemandee AGenre,
                                                        const QString& ANomBase) {
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClientConnecteDIdent(aIdentConnexion, numero, client)) return;
  client.GenreBaseDemandee = AGenre;
  client.StrBaseDemandee = ANomBase;
  ModifierClientConnecteAvecNotifications(numero, client, true);
}

void TCommunicationTcpServeur::NotifierChangementClientsConnectes(int32_t aIdentServeurDonnees,
                                                                  TypeGenreChangementTableCommunication aChangement,
                                                                  const TypeInfosConnexion& aInfosConnexion) {
  NotifierChangementsClientsConnectes(aIdentServeurDonnees, aChangement, TypeTableauInfosConnexions{aInfosConnexion});
}

// Table changes are announced through here. The long processing state is worked out again first,
// so the owner's callback sees it in line with the rows. That step can itself send and call back,
// hence the test before the event.
void TCommunicationTcpServeur::NotifierChangementsClientsConnectes(
    int32_t aIdentServeurDonnees, TypeGenreChangementTableCommunication aChangement,
    const TypeTableauInfosConnexions& aInfosConnexions) {
  const std::shared_ptr<bool> vivant = FVivant;
  RecalculerTraitementLong();
  if (*vivant && SurChangementsClientsConnectes)
    SurChangementsClientsConnectes(aIdentServeurDonnees, aChangement, aInfosConnexions);
}

TypeGenreProcess TCommunicationTcpServeur::GetGenreProcess(int32_t aIdentConnexion) {
  int32_t numero = 0;
  TypeClientIP client;
  return TrouverClientConnecteDIdent(aIdentConnexion, numero, client) ? client.GenreClient
                                                                      : TypeGenreProcess::GP_Inconnu;
}

TypeInfosFluxDonnees TCommunicationTcpServeur::GetInfosFlux(TSocketEvenements* aSocket) {
  int32_t numero = 0;
  TypeClientIP client;
  return TrouverClientConnecteDeSocket(aSocket, numero, client) ? client.InfosFluxDonnees : TypeInfosFluxDonnees{};
}

// Written without a notification: the stream formats matter to reading and sending, not to those
// who follow the list of connections.
void TCommunicationTcpServeur::SetInfosFlux(TSocketEvenements* aSocket, const TypeInfosFluxDonnees& aInfosFlux) {
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClientConnecteDeSocket(aSocket, numero, client)) return;
  client.InfosFluxDonnees = aInfosFlux;
  FTableClientConnecte->Ecrire(numero, client);
}

// ---------------------------------------------------------------------------
// Reading

bool TCommunicationTcpServeur::InfosConnexion(TSocketEvenements* aSocket, int aDirection, int32_t& aIdentConnexion,
                                              TypeFormatFluxDonnees& aFlux, TBufferDynamique*& aBuffer,
                                              QString& aHost) {
  // Each send and each read asks: the row is read in place, not copied.
  const int32_t numero = FTableClientConnecte ? FTableClientConnecte->TrouverParSocket(aSocket) : 0;
  const TypeClientIP* client = numero ? FTableClientConnecte->Consulter(numero) : nullptr;
  if (!client) return false;
  aIdentConnexion = client->IdentConnexion;
  // Direction 0 means sending and any other value receiving. Format and buffer must be chosen
  // alike, or bytes would be coded for one direction and stored for the other. The buffer is lent:
  // no reference is added here.
  aFlux = client->InfosFluxDonnees.Format[aDirection == 0 ? TypeInfosFluxDonnees::Emission
                                                          : TypeInfosFluxDonnees::Reception];
  aBuffer = client->BuffersCommunication[aDirection == 0 ? 0 : 1];
  aHost = client->Host;
  // The peer spoke: it is alive.
  if (aDirection != 0) FTableClientConnecte->DefinirCompteurActivite(numero, CompteurActiviteTcp);
  return true;
}

// Until a login is granted, the smaller of the two limits applies: with 4096 and 65536, the answer
// is 4096. An unknown ident is treated as not logged, so the tighter limit covers it as well.
int32_t TCommunicationTcpServeur::TailleMaxTrameConnexion(int32_t aIdentConnexion) {
  const TypeClientIP* client = ClientConnecteDIdent(aIdentConnexion);
  if (client && EstLogueServeurTcp(*client)) return 0;
  return std::min(FTailleMaxTrameNonLogue, TailleMaxTrame());
}

// False means that the disconnection of this connection has been asked for, with the end of the
// black-listing passed on in the announcement. Callbacks may have run by then, so the caller must
// not count on the row still being there.
bool TCommunicationTcpServeur::MachineAutorisee(const sockaddr_in& aAdresse, const QString& aMachine,
                                                int32_t aIdentConnexion) {
  TDateTime fin = 0;
  if (AutoriseeParBlackList(aAdresse, aMachine, fin)) return true;
  // A black-listed address: a connection logged in that earned none of the
  // points goes on (machines behind one address share its points).
  const TypeClientIP* client = ClientConnecteDIdent(aIdentConnexion);
  if (client && EstLogueServeurTcp(*client) && !FFautives.count(aIdentConnexion)) return true;
  DeconnecterClient(aIdentConnexion, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee, fin);
  return false;
}

void TCommunicationTcpServeur::SignalerConnexionFautive(const sockaddr_in& aAdresse, const QString& aMachine,
                                                        int32_t aIdentConnexion) {
  // An unknown ident is not recorded, because marks are erased only along with a row and this one
  // would stay. The mark is set before MachineAutorisee is asked, since it is what withdraws the
  // exception made there for logged connections.
  if (!ClientConnecteDIdent(aIdentConnexion)) return;
  FFautives.insert(aIdentConnexion);
  // When its points black-listed the address, it goes at once.
  MachineAutorisee(aAdresse, aMachine, aIdentConnexion);
}

TypeAdmissionEmetteur TCommunicationTcpServeur::AdmettreEmetteur(int32_t aIdentConnexion, uint32_t aOrdreId,
                                                                 TypeInfosEchange& aInfosEchange) {
  // Ident 0, or the connection's own, means that it speaks for itself. If 12 carries 15, a frame
  // naming 15 is accepted from 12, whereas the same frame arriving on 13 is answered AE_Etranger.
  const int32_t ident = aInfosEchange.IdentConnexion;
  if (ident != 0 && ident != aIdentConnexion) {
    // A relay speaks for the connections it carries, and for no other.
    int32_t numero = 0;
    TypeClientIP racine;
    if (!TrouverParentClientConnecte(ident, numero, racine) || racine.IdentConnexion != aIdentConnexion)
      return TypeAdmissionEmetteur::AE_Etranger;
  }
  // A network order for several connections is nothing a client sends a
  // server: neither run, nor answered, nor passed on.
  if (aOrdreId == CM_ENVOYER_OrdreReseau && aInfosEchange.Genre != TypeGenreEchange::GE_Unique)
    return TypeAdmissionEmetteur::AE_Ignore;
  // A connection without a granted login names no other recipient than
  // itself: whatever fan-out its frame names, what is answered to it (a
  // refusal first) goes to it alone, so that no peer can make the server
  // repeat its answers to everyone.
  if (aInfosEchange.Genre != TypeGenreEchange::GE_Unique) {
    // If a relay passed the frame on, the one judged and answered is the connection it spoke for,
    // not the relay. A logged relay therefore does not lend its fan-out rights to an unlogged
    // connection.
    const int32_t emetteur = ident != 0 ? ident : aIdentConnexion;
    int32_t numero = 0;
    TypeClientIP client;
    if (!TrouverClientConnecteDIdent(emetteur, numero, client) || !EstLogueServeurTcp(client))
      aInfosEchange = AuClient(emetteur);
  }
  return TypeAdmissionEmetteur::AE_Admis;
}

bool TCommunicationTcpServeur::OrdreReseauAutorise(int32_t aIdentConnexion, const QString& aNomOrdre,
                                                   int32_t aAutorisations, int32_t aIdentInterlocuteur) {
  // Asked for each order received: the row is read in place, not copied.
  const TypeClientIP* client = ClientConnecteDIdent(aIdentConnexion);
  if (!client) return false;
  // No order runs without someone to admit it; before a granted login, only
  // what the owner admits for that.
  const TSurTraitementOrdreReseauAutorise& admission =
      EstLogueServeurTcp(*client) ? SurTraitementOrdreReseauAutorise : SurTraitementOrdreReseauAvantLogin;
  // A callback that was not set refuses the order instead of being called.
  return admission && admission(aIdentConnexion, aNomOrdre, aAutorisations, aIdentInterlocuteur);
}

// Records what a peer says of itself, checks that its address may play that part, and answers with
// this server's description. The result is false when the connection was turned away or the object
// destroyed, and true for an unknown ident, where nothing is done.
bool TCommunicationTcpServeur::RecevoirHostDistant(const sockaddr_in&, const TypeInfosEchange& aInfosEchange,
                                                   uint32_t, const uint8_t* aParametre, uint32_t aTaille) {
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClientConnecteDIdent(aInfosEchange.IdentConnexion, numero, client)) return true;
  TEnvoiHostClient host;
  TypeVersionHostClient version = TypeVersionHostClient::VHC_HostClient;
  // The version is filled in by the read and later selects the form of the answer. It has a
  // starting value, so the answer to a direct connection has one even if the data could not be
  // read.
  const bool lu = host.Deserialiser(QByteArray(reinterpret_cast<const char*>(aParametre), qsizetype(aTaille)), version);
  const bool direct = EstDirecteServeurTcp(client);
  const std::shared_ptr<bool> vivant = FVivant;
  bool misAJour = false;
  // A kind outside this range comes straight from the wire and is not recorded, and the owner is
  // not told of it. A direct connection still gets the server's answer.
  if (lu && host.FGenreProcess >= TypeGenreProcess::GP_Serveur && host.FGenreProcess <= TypeGenreProcess::GP_ServiceWeb) {
    bool autorise = true;
    TClassBlackListageClientServeur* liste = BlackListageClientServeur();
    // Only a direct connection is checked by address here. The address of a relayed one is what
    // its relay announced, and RelaisAdmis has already put that to the black list.
    if (direct && liste) {
      const QString ip = TexteAdresseServeurTcp(client.Adresse);
      liste->EnregistrerResultatEvenement(cEvenementBlackListIdentificationMachine, ip, host.FHost, true,
                                          CommunicationTcpServeur_RS_RaisonIdentificationMachine());
      // Each declared kind has its own list of permitted addresses. A kind within the range but
      // without a case keeps the permission given above.
      switch (host.FGenreProcess) {
        case TypeGenreProcess::GP_Serveur: autorise = liste->EstUneIPServeurAutorise(ip); break;
        case TypeGenreProcess::GP_Client: autorise = liste->EstUneIPClientAutorise(ip); break;
        case TypeGenreProcess::GP_ServeurHttp: autorise = liste->EstUneIPServeurHttpAutorise(ip); break;
        case TypeGenreProcess::GP_Relais: autorise = liste->EstUneIPRelaisAutorise(ip); break;
        case TypeGenreProcess::GP_ServiceWeb: autorise = liste->EstUneIPServiceWebAutorise(ip); break;
        default: break;
      }
    }
    if (!autorise) {
      DeconnecterClient(client.IdentConnexion, TypeModeDeconnexionApplicatif::MDA_AdresseIpInterditeACeTypeDeClient);
      return false;
    }
    // The declared kind is recorded; it grants nothing by itself.
    client.GenreClient = host.FGenreProcess;
    client.GenreProduit = host.FGenreProduit;
    client.GenreClientMetier = uint8_t(host.FGenreProduit) == 3 ? TypeGenreClientMetier::GCM_VIESCOLAIRE
                                                                : TypeGenreClientMetier::GCM_ZOL;
    client.Host = host.FHost;
    client.Version = host.FVersion;
    client.StrVersion = host.FStrVersion;
    client.AdressesIpLocales.clear();
    for (uint32_t adresse : host.FAdressesIpLocales)
      if (adresse != 0) client.AdressesIpLocales.push_back(TexteIPv4(adresse));
    ModifierClientConnecteAvecNotifications(numero, client, true);
    if (!*vivant) return false;
    misAJour = true;
  }
  // The answer leaves after the row has been updated, and only on a direct connection, in the
  // version that matches what the client sent.
  if (direct) {
    EnvoyerHostServeur(aInfosEchange, TEnvoiHostServeur::GetVersionDepuisClient(version));
    if (!*vivant) return false;
  }
  if (misAJour && !SignalerReceptionHostClient(client.IdentConnexion, host)) return *vivant;
  return *vivant;
}

bool TCommunicationTcpServeur::RecevoirDeconnexion(const sockaddr_in& aAdresseDistant,
                                                   const TypeInfosEchange& aInfosEchange, uint32_t,
                                                   const uint8_t* aParametre, uint32_t aTaille) {
  TypeParamDeconnexion deconnexion;
  // The data must have exactly the size of the record; any other size, or no one to handle the
  // event, ends the treatment with false.
  if (aTaille != sizeof deconnexion || !OnDeconnexionApplicatif || !LireParametres(aParametre, aTaille, deconnexion))
    return false;
  int32_t numero = 0;
  TypeClientIP client;
  // The end of a connection relayed through this socket leaves the socket
  // open: the frames after it are read now, not at the next bytes.
  const TypeClientIP* nommee = ClientConnecteDIdent(aInfosEchange.IdentConnexion);
  // This is worked out before the event because the callback may delete the row that nommee points
  // to.
  const bool relayee = nommee && !EstDirecteServeurTcp(*nommee);
  const std::shared_ptr<bool> vivant = FVivant;
  // A frame that names no connection is passed on only if its sender's address belongs to a known
  // one.
  if (aInfosEchange.IdentConnexion != 0 || TrouverClientConnecteDAdresse(aAdresseDistant, numero, client))
    OnDeconnexionApplicatif(this, aInfosEchange.IdentConnexion, deconnexion.Cause, deconnexion.FinBlacklistage);
  return relayee && *vivant;
}

// ---------------------------------------------------------------------------
// Sending

void TCommunicationTcpServeur::EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) {
  if (!FTableClientConnecte) return;
  // What the second pass needs about a recipient chosen in the first: the ident to find its row
  // again, the socket to check that it is still the same one, and the buffer to keep it alive
  // until the sends are over.
  struct TDestinataire {
    int32_t Ident;
    TSocketEvenements* Socket;
    TBufferDynamique* Buffer;
  };
  std::vector<TDestinataire> destinataires;
  const TypeGenreEchange genre = aInfosEchange.Genre;
  if (genre == TypeGenreEchange::GE_Unique) {
    // A relayed connection is reached through the socket of its relay.
    int32_t numero = 0;
    if (const TypeClientIP* racine = RacineClientConnecte(aInfosEchange.IdentConnexion, numero))
      if (TSocketEvenements* socket = SocketDe(*racine))
        destinataires.push_back({racine->IdentConnexion, socket, racine->BuffersCommunication[0]});
  } else if (genre != TypeGenreEchange::GE_Diffusion && uint8_t(genre) <= 7) {
    // No logged connection: a fan-out to the logged ones has no row to visit.
    if (LoguesSeulsServeurTcp(genre) && FTableClientConnecte->NombreLogues() == 0) return;
    for (const TypeClientIP& client : FTableClientConnecte->Parcours()) {
      // Relayed rows are passed over so that a fan-out puts one copy of the frame on each socket,
      // not one for each connection carried. The connection named in the exchange is left out,
      // whatever the kind.
      if (!EstDirecteServeurTcp(client) || client.IdentConnexion == aInfosEchange.IdentConnexion ||
          !GardeParGenreServeurTcp(genre, client))
        continue;
      if (TSocketEvenements* socket = SocketDe(client))
        destinataires.push_back({client.IdentConnexion, socket, client.BuffersCommunication[0]});
    }
  }
  // The buffers are held across the sends: a send may end a connection.
  for (const TDestinataire& d : destinataires) d.Buffer->AddRef();
  const std::shared_ptr<bool> vivant = FVivant;
  for (const TDestinataire& d : destinataires) {
    // This leaves the loop rather than the method: the references taken above must still be given
    // back, and that last loop uses only locals, so it works even after the object has gone.
    if (!*vivant || !FTableClientConnecte) break;
    // Read again in place: an earlier send may have ended it.
    const int32_t numero = FTableClientConnecte->TrouverParIdent(d.Ident);
    const TypeClientIP* client = numero ? FTableClientConnecte->Consulter(numero) : nullptr;
    if (!client || client->SocketClient != d.Socket) continue;
    // The frame is encoded anew for each recipient, since connections may have agreed on different
    // sending formats.
    const QByteArray octets =
        EncoderPourFlux(aTrame, client->InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission]);
    if (FRetenueActive && d.Ident == FIdentRetenue) {
      // If the limit were 1000 with 900 bytes held, a frame of 200 would not fit: the 900 leave
      // first and the 200 follow in a send of their own, which keeps the order. That release also
      // ends the holding, so later frames go out directly.
      if (FOctetsRetenus.size() + octets.size() <= TailleMaxRetenueEmissions) {
        FOctetsRetenus.append(octets);
        continue;
      }
      // The held bytes go first, this frame after them, each in its own send.
      LibererEmissionsRetenues();
      if (!*vivant || !FTableClientConnecte) break;
    }
    EnvoyerDonnees(d.Socket, reinterpret_cast<const uint8_t*>(octets.constData()), octets.size());
  }
  for (const TDestinataire& d : destinataires) d.Buffer->ReleaseRef();
}

void TCommunicationTcpServeur::EnvoyerIdentConnexion(int32_t aIdentConnexion, int32_t aIdentLocal,
                                                     int32_t aIdentFinal, int32_t aIdentSrvDonnees,
                                                     int32_t aIdentControleur) {
  TypeParamEnvoyerIdentConnexion idents;
  idents.IdentLocal = aIdentLocal;
  idents.IdentFinal = aIdentFinal;
  idents.IdentServeurDonnees = aIdentSrvDonnees;
  idents.IdentControleur = aIdentControleur;
  // The record travels as its bytes in memory, so the layout of the structure is part of the
  // protocol and cannot be changed on one side alone.
  EnvoyerOrdreRecord(AuClient(aIdentConnexion), CM_ENVOYER_IDENT_CONNEXION, &idents, sizeof idents);
}

// From now on, frames for this connection are gathered to leave in one send; those for others
// still go at once. Only one connection is held at a time, so a previous one is released first.
// The root's ident is kept because relayed connections share its socket and their frames must stay
// in sequence.
void TCommunicationTcpServeur::RetenirEmissions(int32_t AIdentConnexion) {
  LibererEmissionsRetenues();
  if (!FTableClientConnecte) return;
  int32_t numero = 0;
  const TypeClientIP* racine = RacineClientConnecte(AIdentConnexion, numero);
  if (!racine) return;
  FRetenueActive = true;
  FIdentRetenue = racine->IdentConnexion;
}

void TCommunicationTcpServeur::LibererEmissionsRetenues() {
  if (!FRetenueActive) return;
  // The flag and the bytes are cleared before the send. Sending may end a connection, and
  // DeconnecterClientNumero releases held frames when the flag is up: left in place, the same
  // bytes could go out twice.
  FRetenueActive = false;
  const QByteArray octets = std::exchange(FOctetsRetenus, QByteArray());
  if (octets.isEmpty() || !FTableClientConnecte) return;
  // Looked up again: the connection may have gone while its frames waited.
  int32_t numero = 0;
  const TypeClientIP* client = RacineClientConnecte(FIdentRetenue, numero);
  TSocketEvenements* socket = client ? SocketDe(*client) : nullptr;
  if (socket) EnvoyerDonnees(socket, reinterpret_cast<const uint8_t*>(octets.constData()), octets.size());
}

void TCommunicationTcpServeur::SignalerDebutRequete(int32_t aIdentEmetteur) {
  // Each order is framed and told to the logged connections: with none, no frame is built.
  if (!FTableClientConnecte || FTableClientConnecte->NombreLogues() == 0) return;
  TypeParamRequete requete;
  requete.aIdentEmetteur = aIdentEmetteur;
  EnvoyerOrdreRecord(ATousLesClientsLogues(), CM_DEBUT_REQUETE, &requete, sizeof requete);
}

void TCommunicationTcpServeur::SignalerFinRequete(int32_t aIdentEmetteur) {
  if (!FTableClientConnecte || FTableClientConnecte->NombreLogues() == 0) return;
  TypeParamRequete requete;
  requete.aIdentEmetteur = aIdentEmetteur;
  EnvoyerOrdreRecord(ATousLesClientsLogues(), CM_FIN_REQUETE, &requete, sizeof requete);
}

void TCommunicationTcpServeur::RepondreDemandeTraitementLong(const TypeInfosEchange& aInfosEchange, bool aRetour) {
  TypeParamReponseTraitementLong reponse;
  reponse.Accepte = aRetour ? 1 : 0;
  EnvoyerOrdreRecord(aInfosEchange, CM_REPONDRE_TRAITEMENT_LONG, &reponse, sizeof reponse);
}

// ---------------------------------------------------------------------------
// Relayed connections

bool TCommunicationTcpServeur::RelaisAdmis(int32_t aIdent, const sockaddr_in& aAdresseAnnoncee, QString& ARaison) {
  // The tests run in order: a direct, logged connection of a permitted kind, its own address, the
  // number it carries, then the address it announces. The first failure fills ARaison for the
  // trace; on success it is left as it was.
  int32_t numero = 0;
  TypeClientIP relais;
  if (!TrouverClientConnecteDIdent(aIdent, numero, relais) || !EstDirecteServeurTcp(relais) ||
      !EstLogueServeurTcp(relais) ||
      (relais.GenreClient != TypeGenreProcess::GP_Relais &&
       !(FRelaisServeursDonnees && relais.GenreClient == TypeGenreProcess::GP_Serveur))) {
    ARaison = Format(CommunicationTcpServeur_RS_RelaisNonLogue(), aIdent);
    return false;
  }
  TClassBlackListageClientServeur* liste = BlackListageClientServeur();
  const QString ip = TexteAdresseServeurTcp(relais.Adresse);
  if (liste && !liste->EstUneIPRelaisAutorise(ip)) {
    ARaison = Format(CommunicationTcpServeur_RS_RelaisAdresseRefusee(), ip);
    return false;
  }
  // The table is known to exist here, since the relay was just found in it. With a limit of 100, a
  // relay carrying 99 connections may add one more and a relay carrying 100 is refused.
  const int32_t portes = int32_t(FTableClientConnecte->ListerRelayes(aIdent).size());
  if (portes >= FNombreMaxRelayes) {
    ARaison = Format(CommunicationTcpServeur_RS_RelaisComplet(), aIdent, portes);
    return false;
  }
  const QString annoncee = TexteAdresseServeurTcp(aAdresseAnnoncee);
  TDateTime delai = 0;
  if (liste && !liste->AutoriserEvenement(annoncee, QString(), delai)) {
    ARaison = Format(CommunicationTcpServeur_RS_RelaisAdresseAnnonceeRefusee(), annoncee);
    return false;
  }
  return true;
}

// Opens a row for a connection that reaches the server through a relay. Malformed or refused
// requests still return true, so the relay's other frames go on being read; false is kept for the
// destruction of the object.
bool TCommunicationTcpServeur::TraiterDemandeIdentConnexion(const sockaddr_in& aAdresse,
                                                            const TypeInfosEchange& aInfosEchange,
                                                            const uint8_t* aParametre, uint32_t aTaille) {
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceDemandeIdentDebut(), {}, 2);
  // Two forms are accepted: a short one of 4 bytes, which carries no address, and the full record.
  // Any other size is dropped without an answer.
  if (aTaille != 4 && aTaille != sizeof(TypeParamDemanderIdentConnexion)) return true;
  TypeParamDemanderIdentConnexion demande;
  if (!LireParametres(aParametre, aTaille, demande) || !FTableClientConnecte) return true;
  // In the short form the address stays at zero with only its family set; that is then what the
  // black list is asked about and what the row keeps.
  sockaddr_in annoncee{};
  annoncee.sin_family = AF_INET;
  if (aTaille == sizeof demande) annoncee = demande.AdresseRelayee;
  QString raison;
  if (!RelaisAdmis(aInfosEchange.IdentConnexion, annoncee, raison)) {
    SignalerMauvaisFormat(aAdresse, QString(), raison);
    return true;
  }
  TypeClientIP relayee;
  relayee.Adresse = annoncee;
  relayee.ConnexionPrete = true;
  relayee.IdentConnexion = FIdentConnexion;
  // The relay's ident as parent, with no socket set, is what makes this row a relayed one: sends
  // climb to the relay, and the row leaves when the relay does.
  relayee.IdentConnexionParent = aInfosEchange.IdentConnexion;
  relayee.CreerBuffers();
  relayee.HeureConnexion = Now();
  relayee.Proto = TypeDefinitionProtocole::TCP;
  relayee.Statut = TypeStatutConnexion::NonAutorise;
  relayee.CompteurActivite = CompteurActiviteTcp;
  int32_t numeroRelais = 0;
  TypeClientIP relais;
  // The relay's data server ident is copied, so the new connection is attached to the same one as
  // its relay from the start.
  const bool relaisTrouve = TrouverClientConnecteDIdent(aInfosEchange.IdentConnexion, numeroRelais, relais);
  if (relaisTrouve) relayee.IdentServeurDonnees = relais.IdentServeurDonnees;
  FTableClientConnecte->Ajouter(relayee);
  const uint32_t ip = ntohl(annoncee.sin_addr.s_addr);
  TracerReseauTcpServeur(CommunicationTcpServeur_RS_TraceClientRelaye(),
                         {relayee.IdentConnexion, int32_t(ip >> 24), int32_t((ip >> 16) & 0xFF),
                          int32_t((ip >> 8) & 0xFF), int32_t(ip & 0xFF)},
                         2);
  const std::shared_ptr<bool> vivant = FVivant;
  ++FIdentConnexion;
  // SurConnexion is not called, since no socket was accepted. The owner receives the ident chosen
  // by the relay along with the new one, and can so tie its answer to the request; an accepted
  // connection has 0 there.
  if (SurCommunicationPrete) SurCommunicationPrete(demande.aIdentLocal, relayee.IdentConnexion, 0, 0);
  if (!*vivant) return false;
  TypeInfosConnexion infos = InfosConnexionServeurTcp(relayee);
  if (!relaisTrouve) infos.IdentConnexion = 0;
  NotifierChangementClientsConnectes(int32_t(relais.IdentServeurDonnees),
                                     TypeGenreChangementTableCommunication::GCTC_Creation, infos);
  return *vivant;
}

// ---------------------------------------------------------------------------
// Long processing

bool TCommunicationTcpServeur::ChangerTraitementLongConnexion(bool aEnCours, int32_t aIdentConnexion) {
  int32_t numero = 0;
  TypeClientIP client;
  // Refused for an unknown connection, for a state already in place, and for a start while the
  // server is already in long processing. An end is not held back by the server's state. True
  // means that the row really changed.
  if (!TrouverClientConnecteDIdent(aIdentConnexion, numero, client) || client.TraitementLongEnCours == aEnCours ||
      (aEnCours && FTraitementLongEnCours))
    return false;
  client.TraitementLongEnCours = aEnCours;
  FTableClientConnecte->Ecrire(numero, client);
  return true;
}

bool TCommunicationTcpServeur::ChangerTraitementLongServeur(bool aEnCours) {
  if (FTraitementLongEnCours == aEnCours) return false;
  FTraitementLongEnCours = aEnCours;
  return true;
}

void TCommunicationTcpServeur::SignalerChangementTraitementLong(bool aEnCours, TypeGenreProcess aGenre,
                                                                int32_t aIdentConnexion) {
  const std::shared_ptr<bool> vivant = FVivant;
  TCommunicationTcp::SignalerChangementTraitementLong(aEnCours, aGenre, aIdentConnexion);
  // The server's state follows from the rows, so it is worked out again after a client's change.
  // The server's own changes are left out because RecalculerTraitementLong makes them itself, and
  // answering them here could go round in circles.
  if (*vivant && aGenre == TypeGenreProcess::GP_Client) RecalculerTraitementLong();
}

void TCommunicationTcpServeur::RecalculerTraitementLong() {
  // Inactive (connections being ended by a stop), nobody is told any more.
  if (!FTableClientConnecte || !FActif) return;
  // The server is in long processing as soon as one logged connection is. When that connection
  // leaves or loses its login, the next pass over the rows brings the state down without anyone
  // having to signal the end.
  bool enCours = false;
  for (const TypeClientIP& client : FTableClientConnecte->Parcours())
    if (EstLogueServeurTcp(client) && client.TraitementLongEnCours) {
      enCours = true;
      break;
    }
  SetTraitementLongEnCours(enCours, TypeGenreProcess::GP_Serveur, 0);
}

void TCommunicationTcpServeur::DiffuserChangementTraitementLong(const TypeInfosEchange& aDestinataire, bool aEnCours,
                                                                TypeGenreProcess aGenre) {
  // Only the server's overall state is broadcast; a change on a single connection reaches the
  // others through it.
  if (aGenre != TypeGenreProcess::GP_Serveur) return;
  TypeParamTraitementLong etat;
  etat.aActiver = aEnCours ? 1 : 0;
  EnvoyerOrdreRecord(aDestinataire, CM_TRAITEMENT_LONG_MODIFIE, &etat, sizeof etat);
}

bool TCommunicationTcpServeur::TraiterDemandeTraitementLong(const TypeInfosEchange& aInfosEchange,
                                                            const uint8_t* aParametre, uint32_t aTaille) {
  int32_t numero = 0;
  TypeClientIP client;
  if (aTaille != sizeof(TypeParamTraitementLong) ||
      !TrouverClientConnecteDIdent(aInfosEchange.IdentConnexion, numero, client))
    return true;
  // The size was checked above, so the first byte exists. Any value but zero asks for a start.
  const bool demande = aParametre[0] != 0;
  const std::shared_ptr<bool> vivant = FVivant;
  // Asking for the state already in place changes nothing and is answered 0: a start while another
  // connection has one running, or a stop when none is. Otherwise the state is set first and then
  // answered, 1 for a start and 0 for a stop.
  if (demande == FTraitementLongEnCours) {
    RepondreDemandeTraitementLong(aInfosEchange, false);
  } else {
    SetTraitementLongEnCours(demande, TypeGenreProcess::GP_Client, aInfosEchange.IdentConnexion);
    if (*vivant) RepondreDemandeTraitementLong(aInfosEchange, demande);
  }
  return *vivant;
}

// ---------------------------------------------------------------------------
// Dead connections

void TCommunicationTcpServeur::ControlerActiviteClients() {
  // Called by the timer. Only bytes received refill a counter, in InfosConnexion: a peer that is
  // sent frames but never speaks still runs down to zero.
  if (!FTableClientConnecte) return;
  std::vector<std::pair<int32_t, int32_t>> lignes;  // (ident, row)
  for (TParcoursClientsIP parcours = FTableClientConnecte->Parcours(); parcours.MoveNext();)
    lignes.push_back({parcours.Current().IdentConnexion, parcours.Numero()});
  // The pairs sort by ident first, and idents grow with each creation, so older connections are
  // examined first and a relay comes before those it carries.
  std::sort(lignes.begin(), lignes.end());
  const std::shared_ptr<bool> vivant = FVivant;
  for (const auto& [ident, numero] : lignes) {
    TypeClientIP client;
    // Rows were numbered before any disconnection. One may have gone since, or its number may now
    // belong to another connection, which the comparison of idents detects.
    if (!FTableClientConnecte || !FTableClientConnecte->Lire(numero, client) || client.IdentConnexion != ident)
      continue;
    if (client.CompteurActivite > 0) {
      --client.CompteurActivite;
      FTableClientConnecte->Ecrire(numero, client);
      continue;
    }
    TTraceSimple::FormatterEtTracer(cTraceClientsMortsServeurTcp, CommunicationTcpServeur_RS_ClientInactif(), {ident},
                                    1);
    // Nothing is announced to a peer that no longer speaks. A relayed row at zero stays in the
    // table, since DeconnecterClientNumero leaves it to go with its relay.
    DeconnecterClientNumero(numero, TypeModeDeconnexionApplicatif::MDA_Aucun);
    if (!*vivant) return;
  }
}

KS_CLASSE_DEFINIE(TCommunicationTcpServeur)

}  // namespace ks
