/*
 * Runs the client end of the TCP protocol over one socket, one emission buffer and one reception
 * buffer. Activation resolves the address and port and starts the connection; the connection event
 * arms the heartbeat, and the ident order received later fills the idents that default recipients
 * use. A disconnection or a failed connect makes the client inactive before its owner is told.
 * Handlers may free the object, so several methods hold a copy of FVivant across a call and stop
 * once it reads false. Synchronous orders share one state, FEtatSynchrone, ended by an answer, a
 * timeout, a deactivation or the destructor while the wait keeps running the message loop.
 */
#include "network/tcp/CommunicationTcpClient.h"

#include <arpa/inet.h>

#include <QByteArray>
#include <utility>

#include "core/application/AttenteMessages.h"
#include "core/application/Minuteries.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "network/acces/EnvoiHost.h"
#include "network/plateforme/InfosReseau.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {

// Each text is read through a function named after it, such as
// CommunicationTcpClient_RS_TraceActiverDebut(). The arguments given at the call must follow the
// order of the placeholders: here the object, the port, then the address.
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceActiverDebut,
                    "TCommunicationTcpClient(%x).ActiverCommunication () (%s:%s) --->")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceActiverFin, "TCommunicationTcpClient(%x).ActiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceDesactiverDebut,
                    "TCommunicationTcpClient(%x).DesactiverCommunication () --->")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceDesactiverFin,
                    "TCommunicationTcpClient(%x).DesactiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceConnexionDebut, "TCommunicationTcpClient.ConnexionSocket() --->")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceConnexionFin, "TCommunicationTcpClient.ConnexionSocket() <---")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceDeconnexionDebut, "TCommunicationTcpClient.DeconnexionSocket() --->")
KS_CHAINE_RESSOURCE(CommunicationTcpClient, TraceDeconnexionFin, "TCommunicationTcpClient.DeconnexionSocket() <---")

namespace {

// Level 1 is used for activation and deactivation, level 2 for the socket's connection and
// disconnection.
void TracerReseauTcpClient(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs, int32_t ANiveau) {
  TTraceSimple::FormatterEtTracer(QStringLiteral("Reseau"), AFormat, AArgs, ANiveau);
}

}  // namespace

TCommunicationTcpClient::TCommunicationTcpClient(TClassBlackListageClientServeur* aBlackList)
    : TCommunicationTcp(aBlackList) {
  // Index 0 is the emission side and 1 the reception side, as InfosConnexion hands them out. This
  // object holds a reference on each, given back in the destructor.
  FBuffersCommunication[0] = TBufferDynamique::Create(512);
  FBuffersCommunication[1] = TBufferDynamique::Create(512);
  DefinirOrdreDuProtocole(CM_ENVOYER_IDENT_CONNEXION, [this](const sockaddr_in&, const TypeInfosEchange& i, uint32_t,
                                                             const uint8_t* p, uint32_t t) {
    return RecevoirIdentConnexion(i, p, t);
  });
  DefinirOrdreDuProtocole(CM_DEBUT_REQUETE, [this](const sockaddr_in&, const TypeInfosEchange& i, uint32_t,
                                                   const uint8_t* p, uint32_t t) { return RecevoirRequete(true, i, p, t); });
  DefinirOrdreDuProtocole(CM_FIN_REQUETE, [this](const sockaddr_in&, const TypeInfosEchange& i, uint32_t,
                                                 const uint8_t* p, uint32_t t) { return RecevoirRequete(false, i, p, t); });
  DefinirOrdreDuProtocole(CM_REPONDRE_TRAITEMENT_LONG,
                          [this](const sockaddr_in&, const TypeInfosEchange&, uint32_t, const uint8_t* p, uint32_t t) {
                            // The size must match exactly before the first byte is read. A block
                            // of another size still ends the waiting synchronous order, as a
                            // failure, rather than leaving it to run until its timeout.
                            if (t == sizeof(TypeParamReponseTraitementLong)) {
                              FTraitementLongAccepte = p[0] != 0;
                              ValiderOrdreSynchrone();
                            } else {
                              AbandonnerOrdreSynchrone();
                              FTraitementLongAccepte = false;
                            }
                            return true;
                          });
  DefinirOrdreDuProtocole(CM_TRAITEMENT_LONG_MODIFIE,
                          [this](const sockaddr_in&, const TypeInfosEchange&, uint32_t, const uint8_t* p, uint32_t t) {
                            // A block of another size is ignored and the server's state stays as
                            // it was; the reading goes on in both cases.
                            if (t == sizeof(TypeParamTraitementLong))
                              SetTraitementLongEnCours(p[0] != 0, TypeGenreProcess::GP_Serveur, 0);
                            return true;
                          });
}

// The socket goes before the buffers, since its events work on them. EnvoyerOrdreSynchrone holds
// its own reference to the synchronous state, so a wait further up the stack can still read the
// failure written here once the object is gone.
TCommunicationTcpClient::~TCommunicationTcpClient() {
  if (Actif()) DesactiverCommunication(TypeModeDeconnexionApplicatif::MDA_Aucun);
  // A wait still on the stack ends; it touches nothing of this object.
  FEtatSynchrone->Termine = true;
  FEtatSynchrone->OK = false;
  LibererSocket();
  for (TBufferDynamique*& buffer : FBuffersCommunication) std::exchange(buffer, nullptr)->ReleaseRef();
}

// ---------------------------------------------------------------------------
// Recipients

TypeInfosEchange TCommunicationTcpClient::AToutLeMondeConnecte() const {
  // A client has a single peer, so everyone connected comes down to its direct connection. The
  // kind must be GE_Unique, because EmettreTrame drops the others.
  return TypeInfosEchange{int32_t(FIdentConnexionDirecte), TypeGenreEchange::GE_Unique};
}

// Ident 0 stands for the direct connection. That ident is itself 0 from CreerSocket until
// RecevoirIdentConnexion stores the one received.
TypeInfosEchange TCommunicationTcpClient::DuClient(int32_t aIdentClient) {
  return TypeInfosEchange{aIdentClient != 0 ? aIdentClient : int32_t(FIdentConnexionDirecte),
                          TypeGenreEchange::GE_Unique};
}

// ---------------------------------------------------------------------------
// Socket and activation

void TCommunicationTcpClient::CreerSocket() {
  // An earlier socket is let go first, so that its events cannot mix with those of the new one.
  LibererSocket();
  FSocket = FabriqueSocket ? FabriqueSocket() : std::make_unique<TSocketEvenementsPosix>();
  BrancherSocket(FSocket.get());
  // A connect that fails (refused, unreachable) ends as a disconnection, once
  // the error's handlers have had it: the client goes inactive and its owner
  // hears that the server is gone, as when a connected socket closes.
  FSocket->SurErreur = [this, socket = FSocket.get()](int32_t& ACode, TypeEvenementErreurSocket AEvenement) {
    // Both values are taken before ErreurSocket because its handlers may free the object,
    // deactivate it (which clears FSocketValide) or put another socket in place. The disconnection
    // is told when the socket was valid as the error came in, and is still the current one
    // afterwards.
    const std::shared_ptr<bool> vivant = FVivant;
    const bool valide = FSocketValide;
    ErreurSocket(socket, ACode, AEvenement);
    if (*vivant && valide && AEvenement == TypeEvenementErreurSocket::eeConnect && FSocket.get() == socket)
      DeconnexionSocket(socket);
  };
  TCommunicationTcp::CreerSocket();
  // The idents belong to one connection; at 0 they say that none has been received on this one
  // yet.
  FConnecte = false;
  FIdentConnexionDirecte = 0;
  FIdentConnexionServeurDonnees = 0;
  FIdentConnexionControleur = 0;
  // Bytes of an earlier connection mean nothing on this one.
  FBuffersCommunication[0]->Clear();
  FBuffersCommunication[1]->Clear();
}

void TCommunicationTcpClient::LibererSocket() {
  TCommunicationTcp::LibererSocket();
  FConnecte = false;
}

// Answers false, with the socket released, when the address or port cannot be resolved or the
// connect cannot be started. A connect that fails later comes through the socket's SurErreur
// handler instead.
bool TCommunicationTcpClient::ActiverCommunication() {
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceActiverDebut(), {quintptr(this), PortDistant(), AdresseDistant()},
                        1);
  CreerSocket();
  bool portNumerique = false;
  const int32_t portTexte = PortDistant().toInt(&portNumerique);
  // A port that is not a number is looked up as a TCP service name: "8080" gives 8080 directly,
  // "http" goes through ChercherService. The range check further down stops a number such as 70000
  // before the cast to 16 bits would turn it into 4464.
  const int32_t port = portNumerique ? portTexte : ChercherService(PortDistant(), QStringLiteral("tcp"));
  QString adresseTexte = AdresseDistant();
  // Spaces are dropped for the numeric reading alone, so "192.168. 1.10" is read as 192.168.1.10.
  // The name resolution gets the address text as it was entered.
  adresseTexte.remove(QLatin1Char(' '));
  uint32_t adresse = 0;
  bool ouvert = LireTexteIPv4(adresseTexte.toLatin1(), adresse) || ResoudreHoteIPv4(AdresseDistant().toUtf8(), adresse);
  ouvert = ouvert && port >= 0 && port <= 65535 && FSocket->Connecter(adresse, uint16_t(port));
  bool actif = false;
  if (ouvert) {
    // Kept for ConnexionSocket, which compares them with the local end to detect a connection to
    // itself. The address is in network byte order.
    FAdresseConnexion = adresse;
    FPortConnexion = uint16_t(port);
    actif = TCommunicationTcp::ActiverCommunication();
  } else {
    LibererSocket();
  }
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceActiverFin(), {quintptr(this)}, 1);
  return actif;
}

// The base part runs first because it queues the announcement, and what is left in the emission
// buffer then decides how the socket ends. Answers true even when a handler freed the object on
// the way; nothing of it is touched after that.
bool TCommunicationTcpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  const std::shared_ptr<bool> vivant = FVivant;
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceDesactiverDebut(), {quintptr(this)}, 1);
  TCommunicationTcp::DesactiverCommunication(aMode);
  if (!*vivant) return true;
  if (FSocket && FSocket->Ouvert()) {
    // The deferred closing needs an announced mode, an established connection and bytes still
    // waiting. Otherwise there is nothing to deliver and the socket is closed at once.
    if (aMode != TypeModeDeconnexionApplicatif::MDA_Aucun && FSocket->Connecte() &&
        !FBuffersCommunication[0]->EstVide()) {
      // The announcement still waits to leave: the socket goes with those
      // bytes, closed once they are written (never a wait here), and the
      // disconnection is told as a close would tell it.
      TSocketEvenements* socket = FSocket.get();
      // A fresh buffer takes the place of the old one so that FBuffersCommunication[0] is never
      // null and the remaining bytes stay with the departing socket. FermerApresEmission takes its
      // own reference, hence the release of this one just after.
      TBufferDynamique* reste = std::exchange(FBuffersCommunication[0], TBufferDynamique::Create(512));
      FermerApresEmission(std::move(FSocket), reste);
      reste->ReleaseRef();
      // FSocket is empty by now and the socket may already be closed; DeconnexionSocket ignores
      // the pointer it is given.
      DeconnexionSocket(socket);
    } else {
      FSocket->Fermer(true);
    }
  }
  if (!*vivant) return true;
  FSocketValide = false;
  // The flow agreed with this server ends with the connection: the next one starts from the
  // default format on both sides.
  FInfosFluxDonnees = TypeInfosFluxDonnees{};
  // Nobody will answer any more, so a synchronous order still waiting returns false instead of
  // lasting until its timeout, or without end when it has none.
  AbandonnerOrdreSynchrone();
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceDesactiverFin(), {quintptr(this)}, 1);
  return true;
}

void TCommunicationTcpClient::ConnexionSocket(TSocketEvenements* aSocket) {
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceConnexionDebut(), {}, 2);
  // An error code left by an earlier attempt must not be taken for one of this connection.
  FCodeErreur = 0;
  const bool bouclage = (ntohl(FAdresseConnexion) >> 24) == 127;
  if (aSocket->PortLocal() == FPortConnexion && (bouclage || EstUneAdresseIPLocale(TexteIPv4(FAdresseConnexion)))) {
    // Connected to itself: nobody is at the other end.
    aSocket->Fermer(false);
    return;
  }
  FConnecte = true;
  const std::shared_ptr<bool> vivant = FVivant;
  // The ident passed is still 0 here, as the server's ident order has yet to be read;
  // SurCommunicationPrete is the event that brings the idents.
  if (SurConnexion) SurConnexion(this, int32_t(FIdentConnexionDirecte), 0);
  if (!*vivant) return;
  ArmerBattement(true);
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceConnexionFin(), {}, 2);
}

// Reached from the socket's events, from a failed connect and from DesactiverCommunication when
// the socket leaves with its last bytes.
void TCommunicationTcpClient::DeconnexionSocket(TSocketEvenements*) {
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceDeconnexionDebut(), {}, 2);
  const std::shared_ptr<bool> vivant = FVivant;
  // Cleared before anything else runs, so that SendHeartBeat sends nothing on a connection that is
  // over.
  FConnecte = false;
  ArmerBattement(false);
  if (Actif()) Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  if (!*vivant) return;
  // Told after the deactivation, so the owner finds the client inactive. DesactiverCommunication
  // leaves FIdentConnexionDirecte alone, so the handler gets the ident of the connection that
  // ended.
  if (SurDeconnexion) SurDeconnexion(this, int32_t(FIdentConnexionDirecte), 0);
  if (!*vivant) return;
  TracerReseauTcpClient(CommunicationTcpClient_RS_TraceDeconnexionFin(), {}, 2);
}

void TCommunicationTcpClient::FermerSocket(TSocketEvenements*, TypeModeDeconnexionApplicatif aMode) {
  Desactiver(aMode, false);
}

// A badly formed frame ends the connection before it is reported: the client has one stream. The
// report is skipped when the deactivation freed the object.
void TCommunicationTcpClient::SignalerMauvaisFormat(const sockaddr_in& aAdresse, const QString& aMachine,
                                                    const QString& aRaison) {
  const std::shared_ptr<bool> vivant = FVivant;
  Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, false);
  if (*vivant) TCommunicationTcp::SignalerMauvaisFormat(aAdresse, aMachine, aRaison);
}

// ---------------------------------------------------------------------------
// Sending and receiving

bool TCommunicationTcpClient::InfosConnexion(TSocketEvenements*, int aDirection, int32_t& aIdentConnexion,
                                             TypeFormatFluxDonnees& aFlux, TBufferDynamique*& aBuffer,
                                             QString& aHost) {
  // There is one connection, so the socket is not looked at and the answer is true for any of
  // them. The ident given is 0 and the machine name empty.
  const int cote = aDirection == 0 ? TypeInfosFluxDonnees::Emission : TypeInfosFluxDonnees::Reception;
  aIdentConnexion = 0;
  aFlux = FInfosFluxDonnees.Format[cote];
  aBuffer = FBuffersCommunication[aDirection == 0 ? 0 : 1];
  aHost.clear();
  return true;
}

void TCommunicationTcpClient::EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) {
  // Any other kind of recipient is dropped without a trace: a client has nobody to fan out to.
  if (aInfosEchange.Genre != TypeGenreEchange::GE_Unique) return;
  const QByteArray octets = EncoderPourFlux(aTrame, FInfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission]);
  EnvoyerDonnees(FSocket.get(), reinterpret_cast<const uint8_t*>(octets.constData()), octets.size());
}

int64_t TCommunicationTcpClient::OctetsEnAttenteEmission() const { return FBuffersCommunication[0]->Size(); }

void TCommunicationTcpClient::SendHeartBeat() {
  // Without the test, a timer that fires between two connections would send on a socket that is
  // not connected. The order goes out with ident 0 and no parameters.
  if (FConnecte) EnvoyerOrdre(DuClient(0), 0);
}

void TCommunicationTcpClient::DemanderIdentConnexion(int32_t aIdentLocal, const sockaddr_in& aAdresseLocale) {
  TypeParamDemanderIdentConnexion parametres;
  // Local ident 0 asks for this client itself; RecevoirIdentConnexion keeps the idents received
  // for that value and merely passes on the others to the handlers.
  parametres.aIdentLocal = aIdentLocal;
  parametres.AdresseRelayee = aAdresseLocale;
  EnvoyerOrdreRecord(DuClient(0), CM_DEMANDER_IDENT_CONNEXION, &parametres, sizeof parametres);
}

bool TCommunicationTcpClient::RecevoirIdentConnexion(const TypeInfosEchange& aInfosEchange, const uint8_t* aParametre,
                                                     uint32_t aTaille) {
  TypeParamEnvoyerIdentConnexion idents;
  // An unreadable block is ignored: true lets the reading go on, while the false returned further
  // down stops it because the object is gone.
  if (!LireParametres(aParametre, aTaille, idents)) return true;
  if (aTaille < sizeof idents) {  // the short form: the direct ident stands for the two others
    // With IdentFinal 12, a short block gives 12 for the data server and 12 for the controller.
    idents.IdentServeurDonnees = idents.IdentFinal;
    idents.IdentControleur = idents.IdentFinal;
  }
  if (idents.IdentLocal == 0) {
    FIdentConnexionServeurDonnees = uint32_t(idents.IdentServeurDonnees);
    FIdentConnexionControleur = uint32_t(idents.IdentControleur);
    // The direct ident comes from the frame's exchange information, not from the block. It is
    // stored before the handlers run, so that what they send through DuClient(0) already carries
    // it.
    FIdentConnexionDirecte = uint32_t(aInfosEchange.IdentConnexion);
  }
  const std::shared_ptr<bool> vivant = FVivant;
  if (SurAffectationIdentConnexion) SurAffectationIdentConnexion(idents.IdentLocal, idents.IdentFinal);
  if (!*vivant) return false;
  if (SurCommunicationPrete)
    SurCommunicationPrete(idents.IdentLocal, idents.IdentFinal, idents.IdentServeurDonnees, idents.IdentControleur);
  if (!*vivant) return false;
  // The host description is sent for this client's own connection alone, once the handlers have
  // seen the idents.
  if (idents.IdentLocal == 0) EnvoyerHostClient(DuClient(0), TypeVersionHostClient::VHC_HostClient);
  return true;
}

bool TCommunicationTcpClient::RecevoirRequete(bool aDebut, const TypeInfosEchange& aInfosEchange,
                                              const uint8_t* aParametre, uint32_t aTaille) {
  TypeParamRequete requete;
  // Senders always send the ident; a shorter block says nothing.
  if (aTaille < sizeof requete || !LireParametres(aParametre, aTaille, requete)) return true;
  // One method serves both orders, and aDebut chooses the event. An event left unset is passed
  // over.
  const TOnReceptionRequete& evenement = aDebut ? OnReceptionDebutRequete : OnReceptionFinRequete;
  if (evenement) evenement(requete.aIdentEmetteur, aInfosEchange);
  return true;
}

bool TCommunicationTcpClient::RecevoirHostDistant(const sockaddr_in& aAdresseDistant,
                                                  const TypeInfosEchange& aInfosEchange, uint32_t,
                                                  const uint8_t* aParametre, uint32_t aTaille) {
  TEnvoiHostServeur host;
  TypeVersionHostServeur version;
  // A description that cannot be decoded is ignored and the reading goes on. For a good one, the
  // answer of SignalerReceptionHostServeur decides.
  if (!host.Deserialiser(QByteArray(reinterpret_cast<const char*>(aParametre), qsizetype(aTaille)), version))
    return true;
  return SignalerReceptionHostServeur(aInfosEchange.IdentConnexion, aAdresseDistant, host);
}

bool TCommunicationTcpClient::RecevoirDeconnexion(const sockaddr_in&, const TypeInfosEchange& aInfosEchange, uint32_t,
                                                  const uint8_t* aParametre, uint32_t aTaille) {
  TypeParamDeconnexion deconnexion;
  // A block of another size raises no event, yet the ident below still decides whether the reading
  // stops.
  if (aTaille == sizeof deconnexion && OnDeconnexionApplicatif && LireParametres(aParametre, aTaille, deconnexion))
    OnDeconnexionApplicatif(this, aInfosEchange.IdentConnexion, deconnexion.Cause, deconnexion.FinBlacklistage);
  // The end of this connection stops the reading (the socket is about to
  // close); the end of a process this client relays does not: the frames
  // after it are read now, not at the next bytes.
  const int32_t ident = aInfosEchange.IdentConnexion;
  // With direct ident 7, an order about 0 or 7 answers false and stops the reading; one about 9
  // answers true.
  return ident != 0 && uint32_t(ident) != FIdentConnexionDirecte;
}

// ---------------------------------------------------------------------------
// Long processing and the base-update lock

bool TCommunicationTcpClient::ChangerTraitementLongConnexion(bool aEnCours, int32_t) {
  // Answers true even when the value is the one already held, so a repeated notice counts as a
  // change.
  FTraitementLongEnCours = aEnCours;
  return true;
}

bool TCommunicationTcpClient::ChangerTraitementLongServeur(bool aEnCours) {
  // The server's state has its own flag, so that it and this connection's state can change without
  // touching each other.
  FTraitementLongEnCoursServeur = aEnCours;
  return true;
}

void TCommunicationTcpClient::VerrouillerMaJBase() {
  // The flag is set before the event, so the handler already sees the lock.
  FVerrouillageMaJBase = true;
  if (OnMaJBaseVerrouillee) OnMaJBaseVerrouillee(this);
}

void TCommunicationTcpClient::DeverrouillerMaJBase(bool AJouerCommandes) {
  // The lock stays on while the handler runs, with FEnMAJBase telling that the update is under
  // way. Both flags fall together afterwards, also when the handler throws; otherwise the client
  // would stay locked after a failed update.
  FEnMAJBase = true;
  try {
    if (OnDeverrouillageMaJBase) OnDeverrouillageMaJBase(AJouerCommandes);
  } catch (...) {
    FEnMAJBase = false;
    FVerrouillageMaJBase = false;
    throw;
  }
  FEnMAJBase = false;
  FVerrouillageMaJBase = false;
}

// ---------------------------------------------------------------------------
// Synchronous orders

void TCommunicationTcpClient::ValiderOrdreSynchrone() {
  FEtatSynchrone->Termine = true;
  FEtatSynchrone->OK = true;
}

void TCommunicationTcpClient::AbandonnerOrdreSynchrone() {
  FEtatSynchrone->Termine = true;
  FEtatSynchrone->OK = false;
}

// Runs the message loop until the order ends or the object is freed, and answers whether the
// object still lives; the order's own result is in AEtat. It works on the two references alone,
// never on members, since the object may vanish during the wait.
bool TCommunicationTcpClient::AttendreFinOrdreSynchrone(const std::shared_ptr<TEtatOrdreSynchrone>& AEtat,
                                                        const std::shared_ptr<bool>& AVivant) {
  try {
    AttendreConditionEnTraitantMessages([&] { return !*AVivant || AEtat->Termine; });
  } catch (...) {
    // The order is marked as ended before the exception goes on; left open, it would make the next
    // synchronous order wait for an answer nobody follows any more.
    AEtat->Termine = true;
    AEtat->OK = false;
    throw;
  }
  // The application ending leaves the order unanswered: it is abandoned,
  // never reported as acknowledged.
  if (!AEtat->Termine) {
    AEtat->Termine = true;
    AEtat->OK = false;
  }
  return *AVivant;
}

bool TCommunicationTcpClient::EnvoyerOrdreSynchrone(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID,
                                                    uint32_t aTempsMax, uint8_t aVersion) {
  // Size 0 makes the other overload send the order without a parameter block.
  return EnvoyerOrdreSynchrone(aInfosEchange, aOrdreID, nullptr, 0, aTempsMax, aVersion);
}

bool TCommunicationTcpClient::EnvoyerOrdreSynchrone(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID,
                                                    const void* AParametres, uint32_t ATaille, uint32_t aTempsMax,
                                                    uint8_t aVersion) {
  // Both are kept here: an event run inside the wait may free this object.
  const std::shared_ptr<bool> vivant = FVivant;
  const std::shared_ptr<TEtatOrdreSynchrone> etat = FEtatSynchrone;
  // One state serves all synchronous orders, so a call made from an event inside another's wait
  // first lets that one finish. This first wait is not counted in aTempsMax.
  if (!etat->Termine && !AttendreFinOrdreSynchrone(etat, vivant)) return false;
  // The outer call has not read its result yet. If it was acknowledged (true) and this nested
  // order times out (false), this call returns false and puts true back, so the outer one still
  // returns true.
  const bool precedent = etat->OK;
  // Reopened before the send: if the send itself leads to a deactivation, AbandonnerOrdreSynchrone
  // marks the order ended, and the wait below returns at once. Reopening after the send would
  // erase that.
  etat->Termine = false;
  if (ATaille)
    EnvoyerOrdreRecord(aInfosEchange, aOrdreID, AParametres, ATaille, aVersion);
  else
    EnvoyerOrdre(aInfosEchange, aOrdreID, aVersion);
  if (!*vivant) return false;
  std::unique_ptr<TMinuterie> delai;
  // 0 means no time limit: the wait then ends with an answer, a deactivation, the object's end or
  // the application's.
  if (aTempsMax != 0) {
    delai = CreerMinuterie(aTempsMax);
    // The handler captures the shared state and its own timer, not this object, so it may fire
    // after the object was freed.
    delai->OnTimer = [etat, minuterie = delai.get()] {
      minuterie->SetEnabled(false);
      etat->Termine = true;
      etat->OK = false;
    };
    delai->SetEnabled(true);
  }
  const bool present = AttendreFinOrdreSynchrone(etat, vivant);
  // The timer goes before the result is read and before any return; left running, it could end a
  // later order, which uses the same state.
  delai.reset();
  if (!present) return false;
  const bool ok = etat->OK;
  etat->OK = precedent;
  return ok;
}

KS_CLASSE_DEFINIE(TCommunicationTcpClient)

}  // namespace ks
