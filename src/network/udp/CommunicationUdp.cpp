/*
 * Exchanges the application's frames as UDP datagrams and keeps a table of peers, although UDP
 * itself has no connections. A datagram goes from the socket to RecevoirDatagramme, which finds or
 * creates its sender's row through InfosDistant, fills that peer's buffer and lets the base class
 * run the handlers. Clients ask periodically which servers are present; a server answers with its
 * presence and descriptor, and the client returns its own descriptor. A timer counts down each
 * peer's activity and removes silent ones. A callback may destroy the object, so code that
 * continues after one first checks its own copy of FVivant.
 */
#include "network/udp/CommunicationUdp.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/application/BouclePrincipale.h"
#include "core/application/Minuteries.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/InfosReseau.h"
#include "network/plateforme/SocketUdp.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace ks {

KS_CHAINE_RESSOURCE(CommunicationUdp, TraceActiverDebut, "TCommunicationUdp(%x).ActiverCommunication (%s, %s) --->")
KS_CHAINE_RESSOURCE(CommunicationUdp, TraceActiverFin, "TCommunicationUdp(%x).ActiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationUdp, TraceDesactiverDebut, "TCommunicationUdp(%x).DesactiverCommunication () --->")
KS_CHAINE_RESSOURCE(CommunicationUdp, TraceDesactiverFin, "TCommunicationUdp(%x).DesactiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationUdp, OrdreReseauRefuse, "Ordre réseau (0x%x) refusé : aucun ordre ne s'exécute par UDP")
KS_CHAINE_RESSOURCE(CommunicationUdp, DatagrammeTropLong, "Datagramme de %d octets (au plus %d)")

namespace {

const QString cNomTraceReseauUdp = QStringLiteral("Reseau");

void TracerReseauUdp(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs, int32_t ANiveau) {
  TTraceSimple::FormatterEtTracer(cNomTraceReseauUdp, AFormat, AArgs, ANiveau);
}

// The datagrams read by one system call, each in its slot of the read buffer.
constexpr int LotDatagrammesUdp = 4;

// Compares all the bytes, padding included, so both sides must come from AdresseNormaliseeUdp;
// otherwise leftover padding could make one peer look like two.
bool MemeAdresseUdp(const sockaddr_in& A, const sockaddr_in& B) { return std::memcmp(&A, &B, sizeof A) == 0; }

bool AvantAdresseUdp(const sockaddr_in& A, const sockaddr_in& B) { return std::memcmp(&A, &B, sizeof A) < 0; }

// The address as it is compared: the family, the port and the address, the rest zero.
sockaddr_in AdresseNormaliseeUdp(const sockaddr_in& AAdresse) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = AAdresse.sin_port;
  adresse.sin_addr = AAdresse.sin_addr;
  return adresse;
}

// A port text of 0 to 65535, else -1.
int32_t PortNumeriqueUdp(const QString& ATexte) {
  // Takes numbers only: unlike ConvertirPort it looks up no service, so "http" gives -1, as do
  // "70000" and "-5". 0 is accepted and, when opening a socket, leaves the choice of port to the
  // system.
  bool numerique = false;
  const int32_t port = ATexte.trimmed().toInt(&numerique);
  return numerique && port >= 0 && port <= 65535 ? port : -1;
}

}  // namespace

// What the last few XML descriptors read gave, by their bytes: a peer repeats
// its descriptor at every exchange. A binary layout (which may ask the
// application information) and a descriptor that does not read are parsed
// every time.
template <class THost, class TVersion>
class TDescripteursLusUdp {
 public:
  // Returns true when AHost holds the descriptor, whether copied from a kept entry or parsed now.
  bool Lire(const uint8_t* AOctets, uint32_t ATaille, THost& AHost) {
    const QByteArrayView octets(AOctets, qsizetype(ATaille));
    // The size is tested first so that both bytes exist. Only a text starting with "<?" is looked
    // up and kept.
    const bool xml = ATaille > 2 && AOctets[0] == '<' && AOctets[1] == '?';
    if (xml)
      for (const TLu& lu : FLus)
        if (!lu.Octets.isEmpty() && lu.Octets == octets) {
          AHost = lu.Host;
          return true;
        }
    // An own copy of the bytes, because the entry filled below must outlive the caller's block.
    QByteArray copie(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille));
    TVersion version;
    if (!AHost.Deserialiser(copie, version)) return false;
    if (xml) {
      // The slots are replaced in turn, whatever their use: with four of them, the fifth different
      // descriptor overwrites the first. A text that fails to parse has already returned and takes
      // no slot.
      TLu& place = FLus[FProchain];
      FProchain = (FProchain + 1) % FLus.size();
      place.Octets = std::move(copie);
      place.Host = AHost;
    }
    return true;
  }

 private:
  struct TLu {
    QByteArray Octets;  // empty: a free slot
    THost Host;
  };
  std::array<TLu, 4> FLus;
  std::size_t FProchain = 0;
};

struct TCommunicationUdpClient::TDescripteursServeursLus
    : TDescripteursLusUdp<TEnvoiHostServeur, TypeVersionHostServeur> {};
struct TCommunicationUdpServeur::TDescripteursClientsLus
    : TDescripteursLusUdp<TEnvoiHostClient, TypeVersionHostClient> {};

// ---------------------------------------------------------------------------
// The servers' table

TXiServeurPresent::~TXiServeurPresent() { Vider(); }

// Numbers start at 1, since 0 means "not found" in the searches. The lowest free row is reused
// before the table grows: with rows 1 to 3 and row 2 deleted, the next addition gets 2. The table
// takes over the references held by the record's buffers; on a duplicate address or ident it
// throws, changes nothing and leaves them to the caller.
int32_t TXiServeurPresent::Ajouter(const TypeServeurIP& ARecord) {
  if (TrouverParAdresse(ARecord.Adresse) != 0 || TrouverParIdent(ARecord.IdentConnexion) != 0)
    throw EListError(Exception_RS_DoublonsNonAutorises());
  auto trou = std::find_if(FLignes.begin(), FLignes.end(), [](const auto& ALigne) { return !ALigne; });
  // Inserting may move the whole vector, so the iterator is taken again from the result.
  if (trou == FLignes.end()) trou = FLignes.insert(FLignes.end(), std::nullopt);
  *trou = ARecord;
  ++FNombre;
  return int32_t(trou - FLignes.begin()) + 1;
}

// Hands out a copy of the row without adding a reference to its buffers, so the pointers in it are
// good only as long as the row exists, unless the caller calls AddRef. On failure ARecord is
// unchanged.
bool TXiServeurPresent::Lire(int32_t ANumero, TypeServeurIP& ARecord) const {
  // 0 is refused like any number out of range, so the result of a search can be passed in without
  // a test.
  if (ANumero < 1 || ANumero > int32_t(FLignes.size()) || !FLignes[std::size_t(ANumero - 1)]) return false;
  ARecord = *FLignes[std::size_t(ANumero - 1)];
  return true;
}

// Writes a whole record back. The former buffers are not released, so ARecord must carry the same
// pointers, as a copy obtained from Lire does.
bool TXiServeurPresent::Ecrire(int32_t ANumero, const TypeServeurIP& ARecord) {
  if (ANumero < 1 || ANumero > int32_t(FLignes.size()) || !FLignes[std::size_t(ANumero - 1)]) return false;
  const int32_t parAdresse = TrouverParAdresse(ARecord.Adresse);
  const int32_t parIdent = TrouverParIdent(ARecord.IdentConnexion);
  // A key found on the row being written is not a duplicate; without this exception, updating a
  // record with unchanged address and ident would throw.
  if ((parAdresse != 0 && parAdresse != ANumero) || (parIdent != 0 && parIdent != ANumero))
    throw EListError(Exception_RS_DoublonsNonAutorises());
  *FLignes[std::size_t(ANumero - 1)] = ARecord;
  return true;
}

// Empties the row without erasing it, so the numbers of the other rows stay valid. Only the
// table's own reference to each buffer is given back: a buffer that RecevoirDatagramme is using
// lives on until that method releases it.
bool TXiServeurPresent::Supprimer(int32_t ANumero) {
  if (ANumero < 1 || ANumero > int32_t(FLignes.size()) || !FLignes[std::size_t(ANumero - 1)]) return false;
  auto& ligne = FLignes[std::size_t(ANumero - 1)];
  for (TBufferDynamique* buffer : ligne->BuffersCommunication)
    if (buffer) buffer->ReleaseRef();
  ligne.reset();
  --FNombre;
  return true;
}

void TXiServeurPresent::Vider() {
  // Goes through Supprimer so that each row's buffers are released; clearing the vector alone
  // would lose their references. The size does not change during the loop.
  for (int32_t numero = 1; numero <= int32_t(FLignes.size()); ++numero) Supprimer(numero);
  FLignes.clear();
}

int32_t TXiServeurPresent::TrouverParAdresse(const sockaddr_in& AAdresse) const {
  for (std::size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i] && MemeAdresseUdp(FLignes[i]->Adresse, AAdresse)) return int32_t(i + 1);
  return 0;
}

int32_t TXiServeurPresent::TrouverParIdent(int32_t AIdent) const {
  for (std::size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i] && FLignes[i]->IdentConnexion == AIdent) return int32_t(i + 1);
  return 0;
}

// Returns a snapshot of the occupied rows by increasing ident. Callers delete rows while walking
// it, which is why they read each number again with Lire and skip those a callback has already
// removed.
std::vector<int32_t> TXiServeurPresent::RangsParIdent() const {
  std::vector<int32_t> rangs;
  for (std::size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i]) rangs.push_back(int32_t(i + 1));
  std::sort(rangs.begin(), rangs.end(), [this](int32_t A, int32_t B) {
    return FLignes[std::size_t(A - 1)]->IdentConnexion < FLignes[std::size_t(B - 1)]->IdentConnexion;
  });
  return rangs;
}

// The same kind of snapshot in address order; through AdressesPairs it fixes the order in which
// EmettreTrame serves the servers.
std::vector<int32_t> TXiServeurPresent::RangsParAdresse() const {
  std::vector<int32_t> rangs;
  for (std::size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i]) rangs.push_back(int32_t(i + 1));
  std::sort(rangs.begin(), rangs.end(), [this](int32_t A, int32_t B) {
    return AvantAdresseUdp(FLignes[std::size_t(A - 1)]->Adresse, FLignes[std::size_t(B - 1)]->Adresse);
  });
  return rangs;
}

// ---------------------------------------------------------------------------
// The communication

TCommunicationUdp::TCommunicationUdp(TClassBlackListageClientServeur* aBlackList)
    : TCommunicationIp(aBlackList),
      FTimerControlActivite(CreerMinuterie(PeriodeControleActiviteUdp)),
      FNombreMaxPairs(TReglagesPresenceUdp{}.NombreMaxPairs) {
  FProtocole = TypeDefinitionProtocole::UDP;
  FAdresseDiffusion = TReglagesPresenceUdp{}.AdresseDiffusion;
  FTimerControlActivite->OnTimer = [this] { ControlerActivite(); };
  DefinirOrdreDuProtocole(CM_ENVOYER_OrdreReseau, [this](const sockaddr_in& a, const TypeInfosEchange&, uint32_t o,
                                                         const uint8_t*, uint32_t) {
    return RefuserOrdreReseauUdp(a, o);
  });
  DefinirOrdreDuProtocole(CM_REPONDRE_OrdreReseau, [this](const sockaddr_in& a, const TypeInfosEchange&, uint32_t o,
                                                          const uint8_t*, uint32_t) {
    return RefuserOrdreReseauUdp(a, o);
  });
}

TCommunicationUdp::~TCommunicationUdp() {
  // The derived tables are gone by now: only the socket and the timer are left.
  FTimerControlActivite->SetEnabled(false);
  FSocket.reset();
  FActif = false;
}

// Applies to the next broadcast and the next peer creation; peers already in the table stay, even
// if the new limit is lower than their number.
void TCommunicationUdp::AppliquerReglages(const TReglagesPresenceUdp& AReglages) {
  FAdresseDiffusion = AReglages.AdresseDiffusion;
  FNombreMaxPairs = AReglages.NombreMaxPairs;
}

// Gives the port really bound, which differs from the configured text when that text is "0", and 0
// when no socket is open.
uint16_t TCommunicationUdp::GetPortNum() const { return FSocket && FSocket->Ouvert() ? FSocket->PortLocal() : 0; }

bool TCommunicationUdp::RefuserOrdreReseauUdp(const sockaddr_in& aAdresse, uint32_t aOrdreId) {
  SignalerMauvaisFormat(aAdresse, QString(), Format(CommunicationUdp_RS_OrdreReseauRefuse(), aOrdreId));
  return true;
}

// The limit is tested before the authorisation, which a full table therefore never asks for. With
// a limit of 50, a new peer is accepted at a count of 49 and refused at 50.
bool TCommunicationUdp::CreationPairAdmise(const sockaddr_in& aAdresse, int32_t aNombrePairs) {
  return aNombrePairs < FNombreMaxPairs && AutoriserCreationInfosDistant(aAdresse);
}

bool TCommunicationUdp::ActiverCommunication() {
  const quintptr objet = quintptr(this);
  TracerReseauUdp(CommunicationUdp_RS_TraceActiverDebut(), {objet, PortLocal(), AdresseLocal()}, 1);
  const int32_t port = PortNumeriqueUdp(PortLocal());
  if (port < 0) throw EConversionPortImpossible(PortLocal());
  // Kept in a local pointer until it is open, so that a failure leaves FSocket as it was.
  auto socket = std::make_unique<TSocketUdp>();
  if (!socket->Ouvrir(uint16_t(port))) {
    // Copied at once, because a later call could change errno before it is used.
    const int erreur = errno;
    FLastError = erreur;
    // A port already taken gets the exception that looks for the program holding it; other causes
    // keep the system's own error text.
    if (erreur == EADDRINUSE) throw EActivationImpossible(ProtocoleUdp, port);
    throw EErreurReseau(erreur);
  }
  FSocket = std::move(socket);
  FSocket->SurLecture = [this] { LireDatagrammes(); };
  // The port obtained, not the one asked for: EstPropreDiffusion compares senders with it, and a
  // request for 0 would match none.
  FPortLie = FSocket->PortLocal();
  // Taken once per activation, so recognising our own datagrams needs no reading of the interfaces
  // for each one received.
  FAdressesLocales = AdressesIPv4Interfaces();
  // One slot for each datagram of a batch, with one byte more than the longest accepted, so that a
  // datagram that is too long shows by its size instead of looking like one that just fits.
  FTamponLecture.resize(qsizetype(TailleMaxDatagramme + 1) * LotDatagrammesUdp);
  const bool actif = TCommunicationIp::ActiverCommunication();
  FTimerControlActivite->SetEnabled(true);
  TracerReseauUdp(CommunicationUdp_RS_TraceActiverFin(), {objet}, 1);
  return actif;
}

bool TCommunicationUdp::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  const quintptr objet = quintptr(this);
  TracerReseauUdp(CommunicationUdp_RS_TraceDesactiverDebut(), {objet}, 1);
  // Stopped first, so that no peer expires while the disconnection is under way.
  FTimerControlActivite->SetEnabled(false);
  const std::shared_ptr<bool> vivant = FVivant;
  // Runs while the socket is still open, so whatever the base class sends at this point can still
  // leave.
  TCommunicationIp::DesactiverCommunication(aMode);
  // If a callback has destroyed this object, no member may be touched any more; the closing trace
  // is skipped as well.
  if (!*vivant) return true;
  if (FSocket) {
    FSocket->Fermer();
    // The read event may be running: the socket goes once it is over.
    std::shared_ptr<TSocketUdp> socket(FSocket.release());
    // This callback captured this object, while the socket now lives beyond it; once cleared, it
    // can no longer call back into an object that may be gone.
    socket->SurLecture = nullptr;
    // The empty function holds the last reference, so the socket is destroyed when the main loop
    // has run it and lets it go.
    TBouclePrincipale::Poster([socket] {});
  }
  FPortLie = 0;
  TracerReseauUdp(CommunicationUdp_RS_TraceDesactiverFin(), {objet}, 1);
  return true;
}

void TCommunicationUdp::LireDatagrammes() {
  const std::shared_ptr<bool> vivant = FVivant;
  // Up to a few datagrams per system call and 64 per event: the notifier
  // calls again while some are left.
  TSocketUdp::TDatagramme lot[LotDatagrammesUdp];
  for (int i = 0; i < LotDatagrammesUdp; ++i) {
    // Slot i starts at i times the slot size, matching the total reserved in ActiverCommunication.
    lot[i].Donnees = FTamponLecture.data() + i * (TailleMaxDatagramme + 1);
    lot[i].Capacite = TailleMaxDatagramme + 1;
  }
  // Used only once lisible() has confirmed that it is still the current socket, as a handler may
  // have closed or replaced it.
  TSocketUdp* const socket = FSocket.get();
  // A handler that deactivates (even to activate again) ends the batch.
  auto lisible = [&] { return *vivant && FActif && FSocket.get() == socket; };
  // The limit of 64, or 16 full batches of 4, is tested between system calls. lisible() looks at
  // *vivant before any member and is asked again for each datagram, since the handler of the
  // previous one may have changed the state.
  for (int lus = 0; lus < 64 && socket && lisible();) {
    const int nombre = socket->RecevoirPlusieurs(lot, LotDatagrammesUdp);
    if (nombre <= 0) return;
    lus += nombre;
    for (int i = 0; i < nombre && lisible(); ++i) {
      const sockaddr_in& emetteur = lot[i].Emetteur;
      const int64_t taille = lot[i].Taille;
      try {
        // Too long a datagram is reported and skipped without being decoded. Our own broadcast
        // coming back is skipped without a report.
        if (taille > TailleMaxDatagramme) {
          if (!EstPropreDiffusion(emetteur))
            SignalerMauvaisFormat(emetteur, QString(),
                                  Format(CommunicationUdp_RS_DatagrammeTropLong(), taille, TailleMaxDatagramme));
          continue;
        }
        RecevoirDatagramme(emetteur, static_cast<const uint8_t*>(lot[i].Donnees), taille);
      } catch (const Exception&) {  // a datagram's failure ends with it
      }
    }
    if (nombre < LotDatagrammesUdp) return;  // none was left
  }
}

bool TCommunicationUdp::EstPropreDiffusion(const sockaddr_in& aEmetteur) const {
  if (ntohs(aEmetteur.sin_port) != FPortLie) return false;
  const uint32_t adresse = aEmetteur.sin_addr.s_addr;
  if (adresse == htonl(INADDR_LOOPBACK)) return true;
  return std::find(FAdressesLocales.begin(), FAdressesLocales.end(), adresse) != FAdressesLocales.end();
}

void TCommunicationUdp::RecevoirDatagramme(const sockaddr_in& aEmetteur, const uint8_t* aDonnees, int64_t aTaille) {
  if (!FActif || aTaille <= 0 || aTaille > TailleMaxDatagramme) return;
  // From here on only the normalised form is used, because it becomes the key of the peer tables,
  // which compare whole structures.
  const sockaddr_in adresse = AdresseNormaliseeUdp(aEmetteur);
  if (EstPropreDiffusion(adresse)) return;
  // Our own broadcasts are dropped before this test and so never reach the limiter. Both checks
  // come before InfosDistant, which would otherwise create a row for a datagram that is then
  // ignored.
  if (!DatagrammeAdmis()) return;
  int32_t ident = 0;
  TBufferDynamique* buffer = nullptr;
  if (!InfosDistant(adresse, ident, buffer) || !buffer) return;
  // The buffer is held while the frames run: a handler may forget the peer.
  buffer->AddRef();
  buffer->Clear();
  buffer->Put(aDonnees, aTaille);
  // Both ways out empty the buffer and give back the reference taken above. After the handlers
  // have run only the buffer is used and no member, since one of them may have destroyed this
  // object.
  try {
    TraiterDonneesRecues(*buffer, adresse, FInfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception], 0, QString(),
                         TailleMaxDatagramme);
  } catch (...) {
    buffer->Clear();
    buffer->ReleaseRef();
    throw;
  }
  // A frame never spans two datagrams.
  buffer->Clear();
  buffer->ReleaseRef();
}

void TCommunicationUdp::EnvoyerDatagramme(const sockaddr_in& aDestinataire, const QByteArray& aOctets) {
  if (!FSocket || FSocket->EnvoyerVers(aOctets.constData(), aOctets.size(), aDestinataire) < 0) {
    // errno is meaningful only if a send was attempted; without a socket the code is EBADF. The
    // code is kept in FLastError and also thrown with the destination.
    FLastError = FSocket ? errno : EBADF;
    throw EErreurReseau(FLastError, &aDestinataire);
  }
}

void TCommunicationUdp::EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) {
  if (!FActif) return;
  // Encoded once, then the same bytes go to each destination.
  const QByteArray octets = EncoderPourFlux(aTrame, FInfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission]);
  switch (aInfosEchange.Genre) {
    case TypeGenreEchange::GE_TousConnectes:
      // AdressesPairs returns a copy, so the loop does not walk the table itself. A failing send
      // throws and ends the loop.
      for (const sockaddr_in& adresse : AdressesPairs()) EnvoyerDatagramme(adresse, octets);
      break;
    case TypeGenreEchange::GE_Unique: {
      sockaddr_in adresse{};
      // An ident that has left the table sends nothing and raises nothing.
      if (AdressePair(aInfosEchange.IdentConnexion, adresse)) EnvoyerDatagramme(adresse, octets);
      break;
    }
    case TypeGenreEchange::GE_Diffusion: {
      // A broadcast needs no peer row: its destination is built here from the remote port and the
      // broadcast address in the settings, and a text that cannot be read for either of them
      // throws before anything is sent.
      const int32_t port = PortNumeriqueUdp(PortDistant());
      if (port < 0) throw EConversionPortImpossible(PortDistant());
      sockaddr_in adresse{};
      adresse.sin_family = AF_INET;
      adresse.sin_port = htons(uint16_t(port));
      if (!LireTexteIPv4(FAdresseDiffusion.trimmed().toLatin1(), adresse.sin_addr.s_addr))
        throw EErreurReseau(EDESTADDRREQ);
      EnvoyerDatagramme(adresse, octets);
      break;
    }
    default:
      break;
  }
}

void TCommunicationUdp::DemanderServeursPresents() {
  TypeParamDemanderPresence demande;
  demande.GenreProcess = uint8_t(GenreApplication());
  // Cut twice because characters and bytes differ: in a double-byte code page ten characters can
  // take up to twenty bytes. The second cut bounds the copy below to 10 bytes.
  const QByteArray nom = ChaineEnAnsi(NomApplication().left(10)).left(10);
  demande.LongueurNomApplication = uint8_t(nom.size());
  std::memcpy(demande.NomApplication, nom.constData(), std::size_t(nom.size()));
  try {
    // The structure is sent whole, whatever the length of the name, because the server answers
    // only a request of exactly this size.
    EnvoyerOrdreRecord(EnMultiDiffusion(), CM_DEMANDER_PRESENCE, &demande, sizeof demande);
  } catch (const Exception&) {  // a request that cannot leave waits for the next one
  }
}

// ---------------------------------------------------------------------------
// The client

TCommunicationUdpClient::TCommunicationUdpClient(TClassBlackListageClientServeur* aBlackList)
    : TCommunicationUdp(aBlackList),
      FTimerDemandeDePresence(CreerMinuterie(PeriodeDemandePresence)),
      FTableServeurPresent(std::make_unique<TXiServeurPresent>()),
      FDescripteursLus(std::make_unique<TDescripteursServeursLus>()) {
  FTimerDemandeDePresence->OnTimer = [this] { DemanderServeursPresents(); };
  DefinirOrdreDuProtocole(CM_SIGNALER_PRESENCE, [this](const sockaddr_in& a, const TypeInfosEchange& i, uint32_t o,
                                                       const uint8_t* p, uint32_t t) {
    return RecevoirPresence(a, i, o, p, t);
  });
}

// Clearing the shared flag tells the methods of this object still on the call stack, through their
// own copies, to touch no member. The table then goes with its buffers, and no callback is run.
TCommunicationUdpClient::~TCommunicationUdpClient() {
  *FVivant = false;
  FTimerDemandeDePresence->SetEnabled(false);
}

void TCommunicationUdpClient::SetPortDistant(const QString& AValeur) {
  // Servers found through the former port are removed and signalled before the port changes; if
  // the communication is active, a new request leaves at once without waiting for the timer.
  ViderTable();
  TCommunicationUdp::SetPortDistant(AValeur);
  if (FActif) DemanderServeursPresents();
}

bool TCommunicationUdpClient::ActiverCommunication() {
  ViderTable();
  const bool actif = TCommunicationUdp::ActiverCommunication();
  if (!actif) return false;
  FTimerDemandeDePresence->SetEnabled(true);
  // Sent at once, because the timer gives its first tick only after a full period.
  DemanderServeursPresents();
  return true;
}

bool TCommunicationUdpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  FTimerDemandeDePresence->SetEnabled(false);
  const std::shared_ptr<bool> vivant = FVivant;
  TCommunicationUdp::DesactiverCommunication(aMode);
  // Emptied only after the base deactivation, so the servers' addresses remain known while it
  // runs. The flag is tested because a callback may have destroyed the object and its table.
  if (*vivant) ViderTable();
  return true;
}

void TCommunicationUdpClient::SignalerChangementServeurs() {
  if (SurChangementServeursPresents) SurChangementServeursPresents();
}

// Each server is removed before it is signalled, so a callback that consults the table no longer
// finds it. The change of list is signalled once, at the end, and not at all if the table was
// already empty.
void TCommunicationUdpClient::ViderTable() {
  if (FTableServeurPresent->Count() == 0) return;
  const std::shared_ptr<bool> vivant = FVivant;
  for (int32_t numero : FTableServeurPresent->RangsParIdent()) {
    TypeServeurIP serveur;
    if (!FTableServeurPresent->Lire(numero, serveur)) continue;
    FTableServeurPresent->Supprimer(numero);
    SignalerSuppressionInfosDistant(serveur.IdentConnexion, 0);
    if (!*vivant) return;
  }
  SignalerChangementServeurs();
}

// Returns the number of the new row, or 0 when the limit or the authorisation refuses the peer. It
// signals nothing: the callers do so, as they must check afterwards that the object still exists.
int32_t TCommunicationUdpClient::AjouterServeur(const sockaddr_in& aAdresse) {
  if (!CreationPairAdmise(aAdresse, FTableServeurPresent->Count())) return 0;
  TypeServeurIP serveur;
  serveur.Adresse = aAdresse;
  // The references obtained here pass to the table, which releases them in Supprimer. The second
  // buffer is the one InfosDistant hands out for reception.
  serveur.BuffersCommunication[0] = TBufferDynamique::Create(512);
  serveur.BuffersCommunication[1] = TBufferDynamique::Create(512);
  serveur.IdentConnexion = FIdentConnexion++;
  serveur.CompteurActivite = CompteurActiviteUdp;
  const int32_t numero = FTableServeurPresent->Ajouter(serveur);
  return numero;
}

bool TCommunicationUdpClient::InfosDistant(const sockaddr_in& aAdresse, int32_t& aIdentConnexion,
                                           TBufferDynamique*& aBuffer) {
  int32_t numero = FTableServeurPresent->TrouverParAdresse(aAdresse);
  TypeServeurIP serveur;
  if (numero != 0 && FTableServeurPresent->Lire(numero, serveur)) {
    // Each admitted datagram sets the count back to its full value, which is what keeps a talking
    // server from being removed by ControlerActivite.
    serveur.CompteurActivite = CompteurActiviteUdp;
    FTableServeurPresent->Ecrire(numero, serveur);
  } else {
    numero = AjouterServeur(aAdresse);
    if (numero == 0 || !FTableServeurPresent->Lire(numero, serveur)) return false;
    const std::shared_ptr<bool> vivant = FVivant;
    SignalerChangementServeurs();
    // The callback may have destroyed the object or removed the new row, so the row is read again
    // before its ident and buffer are handed out.
    if (!*vivant || !FTableServeurPresent->Lire(numero, serveur)) return false;
  }
  aIdentConnexion = serveur.IdentConnexion;
  aBuffer = serveur.BuffersCommunication[1];
  return true;
}

bool TCommunicationUdpClient::AdressePair(int32_t aIdentConnexion, sockaddr_in& aAdresse) const {
  TypeServeurIP serveur;
  if (!FTableServeurPresent->Lire(FTableServeurPresent->TrouverParIdent(aIdentConnexion), serveur)) return false;
  aAdresse = serveur.Adresse;
  return true;
}

std::vector<sockaddr_in> TCommunicationUdpClient::AdressesPairs() const {
  std::vector<sockaddr_in> adresses;
  TypeServeurIP serveur;
  for (int32_t numero : FTableServeurPresent->RangsParAdresse())
    if (FTableServeurPresent->Lire(numero, serveur)) adresses.push_back(serveur.Adresse);
  return adresses;
}

void TCommunicationUdpClient::EnvoyerHostLocal(int32_t aIdentConnexion) {
  EnvoyerHostClient(AuDestinataire(aIdentConnexion), TypeVersionHostClient::VHC_HostClient);
}

// Answers a server's announcement with this client's descriptor, sent to that server alone. The
// parameters are not read, as the sender's address is enough.
bool TCommunicationUdpClient::RecevoirPresence(const sockaddr_in& aAdresse, const TypeInfosEchange&, uint32_t,
                                               const uint8_t*, uint32_t) {
  int32_t numero = FTableServeurPresent->TrouverParAdresse(aAdresse);
  const std::shared_ptr<bool> vivant = FVivant;
  if (numero == 0) {  // a creation refused earlier
    numero = AjouterServeur(aAdresse);
    if (numero == 0) return true;
    SignalerChangementServeurs();
    if (!*vivant) return false;
  }
  TypeServeurIP serveur;
  if (!FTableServeurPresent->Lire(numero, serveur)) return true;
  EnvoyerHostLocal(serveur.IdentConnexion);
  return *vivant;
}

bool TCommunicationUdpClient::RecevoirHostDistant(const sockaddr_in& aAdresseDistant,
                                                  const TypeInfosEchange& aInfosEchange, uint32_t,
                                                  const uint8_t* aParametre, uint32_t aTaille) {
  const int32_t numero = FTableServeurPresent->TrouverParAdresse(aAdresseDistant);
  TypeServeurIP serveur;
  if (!FTableServeurPresent->Lire(numero, serveur)) return true;
  TEnvoiHostServeur host;
  // A descriptor that cannot be read leaves the row as it was and signals nothing.
  if (!FDescripteursLus->Lire(aParametre, aTaille, host)) return true;
  serveur.NomFichier = host.FNomFichier;
  serveur.IdentBase = host.FIdentifiantBase;
  serveur.Hote = host.FHost;
  serveur.GenreProduit = host.FGenreProduit;
  serveur.VersionBase = host.FVersion;
  serveur.StrVersion = host.FStrVersion;
  serveur.PortTCPEcoute = host.FPortTCP;
  serveur.Visible = true;
  // Written before the callbacks, so they find the complete row. This copy is not written again
  // afterwards, which would undo a change made meanwhile through NoterCompatibiliteServeur.
  FTableServeurPresent->Ecrire(numero, serveur);
  const std::shared_ptr<bool> vivant = FVivant;
  const bool suite = SignalerReceptionHostServeur(aInfosEchange.IdentConnexion, aAdresseDistant, host);
  if (!*vivant) return false;
  SignalerChangementServeurs();
  return suite && *vivant;
}

bool TCommunicationUdpClient::NoterCompatibiliteServeur(const sockaddr_in& AAdresse,
                                                        TypeCompatibiliteApplications ACompatibilite,
                                                        TypeModeDeconnexionApplicatif ACause) {
  const int32_t numero = FTableServeurPresent->TrouverParAdresse(AAdresse);
  TypeServeurIP serveur;
  // An unknown address gives number 0, which Lire refuses, so the answer is false. Otherwise only
  // the two compatibility fields change and the rest is written back as read.
  if (!FTableServeurPresent->Lire(numero, serveur)) return false;
  serveur.VersionCompatible = ACompatibilite;
  serveur.CauseIncompatibilite = ACause;
  return FTableServeurPresent->Ecrire(numero, serveur);
}

bool TCommunicationUdpClient::RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange&,
                                                  uint32_t, const uint8_t*, uint32_t) {
  const int32_t numero = FTableServeurPresent->TrouverParAdresse(aAdresseDistant);
  // The server is removed at once instead of waiting for its count to run out. No member is used
  // after the signal, so this method needs no copy of the flag.
  if (numero != 0 && FTableServeurPresent->Supprimer(numero)) SignalerChangementServeurs();
  return false;
}

// Runs at each tick of the control timer. A server whose count is 3 goes down to 0 in three ticks
// and is removed at the fourth, unless a datagram from it restores the count in between.
void TCommunicationUdpClient::ControlerActivite() {
  const std::shared_ptr<bool> vivant = FVivant;
  for (int32_t numero : FTableServeurPresent->RangsParIdent()) {
    TypeServeurIP serveur;
    if (!FTableServeurPresent->Lire(numero, serveur)) continue;
    if (serveur.CompteurActivite > 0) {
      --serveur.CompteurActivite;
      FTableServeurPresent->Ecrire(numero, serveur);
      continue;
    }
    FTableServeurPresent->Supprimer(numero);
    SignalerSuppressionInfosDistant(serveur.IdentConnexion, 0);
    // Each removal runs two callbacks, and either may destroy the object, hence a test after both.
    if (!*vivant) return;
    SignalerChangementServeurs();
    if (!*vivant) return;
  }
}

// ---------------------------------------------------------------------------
// The server

TCommunicationUdpServeur::TCommunicationUdpServeur(TClassBlackListageClientServeur* aBlackList,
                                                   TClassLimitationDemandeDePresence* aLimitation)
    : TCommunicationUdp(aBlackList),
      FTableClientPresent(std::make_unique<TXiClientPresent>()),
      FLimitationDemandeDePresence(aLimitation),
      FDescripteursLus(std::make_unique<TDescripteursClientsLus>()) {
  SetGenreApplication(TypeGenreProcess::GP_Serveur);
  DefinirOrdreDuProtocole(CM_DEMANDER_PRESENCE, [this](const sockaddr_in& a, const TypeInfosEchange&, uint32_t,
                                                       const uint8_t*, uint32_t t) {
    return RecevoirDemandePresence(a, t);
  });
  DefinirOrdreDuProtocole(CM_SIGNALER_PRESENCE, [this](const sockaddr_in& a, const TypeInfosEchange& i, uint32_t o,
                                                       const uint8_t* p, uint32_t t) {
    return RecevoirPresence(a, i, o, p, t);
  });
}

TCommunicationUdpServeur::~TCommunicationUdpServeur() { *FVivant = false; }

// Without a limiter each datagram is admitted. With one, the question is asked whatever the
// datagram holds, as its content has not been decoded yet.
bool TCommunicationUdpServeur::DatagrammeAdmis() {
  return !FLimitationDemandeDePresence || FLimitationDemandeDePresence->AutoriserSignalerPresence();
}

bool TCommunicationUdpServeur::ActiverCommunication() {
  ViderTable();
  const bool actif = TCommunicationUdp::ActiverCommunication();
  if (!actif) return false;
  if (SurDetectionServeurPresent) {
    // To hear the other servers of this port.
    TCommunicationUdp::SetPortDistant(PortLocal());
    // The remote port has just been set to our own, so the request reaches servers that listen on
    // the same port number elsewhere. The copy that comes back to us is dropped by
    // EstPropreDiffusion, and the answers arrive in RecevoirPresence.
    DemanderServeursPresents();
  }
  return true;
}

bool TCommunicationUdpServeur::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  const std::shared_ptr<bool> vivant = FVivant;
  TCommunicationUdp::DesactiverCommunication(aMode);
  if (*vivant) ViderTable();
  return true;
}

void TCommunicationUdpServeur::SignalerChangementClients() {
  if (SurChangementClientsPresents) SurChangementClientsPresents();
}

void TCommunicationUdpServeur::ViderTable() {
  if (FTableClientPresent->Count() == 0) return;
  std::vector<std::pair<int32_t, int32_t>> lignes;  // ident, row
  for (TParcoursClientsIP parcours = FTableClientPresent->Parcours(); parcours.MoveNext();)
    lignes.emplace_back(parcours.Current().IdentConnexion, parcours.Numero());
  // Pairs are ordered by their first member, so clients are removed by increasing ident, that is
  // in order of creation. The list is complete before the first deletion, so the table does not
  // change while it is being walked.
  std::sort(lignes.begin(), lignes.end());
  const std::shared_ptr<bool> vivant = FVivant;
  for (const auto& [ident, numero] : lignes) {
    FTableClientPresent->Supprimer(numero);
    SignalerSuppressionInfosDistant(ident, 0);
    if (!*vivant) return;
  }
  SignalerChangementClients();
}

// Follows the same rules as the client's version: a known sender gets its full count back, an
// unknown one gets a row if CreationPairAdmise allows it, and false makes RecevoirDatagramme drop
// the datagram.
bool TCommunicationUdpServeur::InfosDistant(const sockaddr_in& aAdresse, int32_t& aIdentConnexion,
                                            TBufferDynamique*& aBuffer) {
  int32_t numero = FTableClientPresent->TrouverParAdresse(aAdresse);
  TypeClientIP client;
  if (numero != 0 && FTableClientPresent->Lire(numero, client)) {
    client.CompteurActivite = CompteurActiviteUdp;
    FTableClientPresent->Ecrire(numero, client);
  } else {
    if (!CreationPairAdmise(aAdresse, FTableClientPresent->Count())) return false;
    client = TypeClientIP();
    client.Adresse = aAdresse;
    client.CreerBuffers();
    client.Proto = TypeDefinitionProtocole::UDP;
    client.Statut = TypeStatutConnexion::NonAutorise;
    client.HeureConnexion = Now();
    client.CompteurActivite = CompteurActiviteUdp;
    // A UDP client is its own parent: both fields take the same ident, so the counter moves only
    // after the second one is set.
    client.IdentConnexion = FIdentConnexion;
    client.IdentConnexionParent = FIdentConnexion;
    ++FIdentConnexion;
    numero = FTableClientPresent->Ajouter(client);
    const std::shared_ptr<bool> vivant = FVivant;
    SignalerChangementClients();
    // Read again for the callback's sake: the object may be gone, or the row may have been removed
    // with its buffers.
    if (!*vivant || !FTableClientPresent->Lire(numero, client)) return false;
  }
  aIdentConnexion = client.IdentConnexion;
  aBuffer = client.BuffersCommunication[1];
  return true;
}

bool TCommunicationUdpServeur::AdressePair(int32_t aIdentConnexion, sockaddr_in& aAdresse) const {
  TypeClientIP client;
  if (!FTableClientPresent->Lire(FTableClientPresent->TrouverParIdent(aIdentConnexion), client)) return false;
  aAdresse = client.Adresse;
  return true;
}

std::vector<sockaddr_in> TCommunicationUdpServeur::AdressesPairs() const {
  std::vector<sockaddr_in> adresses;
  for (const TypeClientIP& client : FTableClientPresent->Parcours()) adresses.push_back(client.Adresse);
  // Sorted here so that sending follows the address order used on the client side, whatever the
  // order of the walk.
  std::sort(adresses.begin(), adresses.end(), AvantAdresseUdp);
  return adresses;
}

void TCommunicationUdpServeur::EnvoyerHostLocal(int32_t aIdentConnexion) {
  EnvoyerHostServeur(AuDestinataire(aIdentConnexion), TypeVersionHostServeur::VHS_HostServeur);
}

// The presence order leaves first and makes the client send its descriptor; the server's own
// descriptor follows if the object still exists after the first sending.
void TCommunicationUdpServeur::SignalerPresence(const TypeInfosEchange& aInfosEchange) {
  const std::shared_ptr<bool> vivant = FVivant;
  EnvoyerOrdre(aInfosEchange, CM_SIGNALER_PRESENCE);
  if (*vivant) EnvoyerHostLocal(aInfosEchange.IdentConnexion);
}

bool TCommunicationUdpServeur::RecevoirDemandePresence(const sockaddr_in& aAdresse, uint32_t aTaille) {
  TypeClientIP client;
  // The size must be exact: a shorter or longer request gets no answer, nor does one whose sender
  // has no row.
  if (aTaille != sizeof(TypeParamDemanderPresence) ||
      !FTableClientPresent->Lire(FTableClientPresent->TrouverParAdresse(aAdresse), client))
    return true;
  // The asker's kind and name are not examined.
  const std::shared_ptr<bool> vivant = FVivant;
  SignalerPresence(AuDestinataire(client.IdentConnexion));
  return *vivant;
}

// Handles the announcement of another server, whose row InfosDistant has made among the clients.
// Unlike the client's version it sends no descriptor back, and it uses no member after the
// callback.
bool TCommunicationUdpServeur::RecevoirPresence(const sockaddr_in& aAdresse, const TypeInfosEchange&, uint32_t,
                                                const uint8_t*, uint32_t) {
  TypeClientIP pair;
  if (SurDetectionServeurPresent && FTableClientPresent->Lire(FTableClientPresent->TrouverParAdresse(aAdresse), pair))
    SurDetectionServeurPresent(aAdresse, pair);
  return false;
}

bool TCommunicationUdpServeur::RecevoirHostDistant(const sockaddr_in& aAdresseDistant,
                                                   const TypeInfosEchange& aInfosEchange, uint32_t,
                                                   const uint8_t* aParametre, uint32_t aTaille) {
  const int32_t numero = FTableClientPresent->TrouverParAdresse(aAdresseDistant);
  TypeClientIP client;
  if (!FTableClientPresent->Lire(numero, client)) return true;
  TEnvoiHostClient host;
  // A product that is not compatible is treated like a descriptor that cannot be read: the row
  // keeps its former values and no callback runs.
  if (!FDescripteursLus->Lire(aParametre, aTaille, host) || !EstProduitCompatible(host.FGenreProduit)) return true;
  client.GenreClient = host.FGenreProcess;
  client.GenreProduit = host.FGenreProduit;
  client.Host = host.FHost;
  client.Version = host.FVersion;
  // Stored before the callbacks, so that they find the client's new description in the table.
  FTableClientPresent->Ecrire(numero, client);
  const std::shared_ptr<bool> vivant = FVivant;
  SignalerReceptionHostClient(aInfosEchange.IdentConnexion, host);
  if (!*vivant) return false;
  SignalerChangementClients();
  return *vivant;
}

bool TCommunicationUdpServeur::RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange&,
                                                   uint32_t, const uint8_t*, uint32_t) {
  const int32_t numero = FTableClientPresent->TrouverParAdresse(aAdresseDistant);
  // As on the client side, the row goes at once, and nothing of the object is used after the
  // signal.
  if (numero != 0 && FTableClientPresent->Supprimer(numero)) SignalerChangementClients();
  return false;
}

// The same countdown as for servers. Rows and idents are collected and sorted first, then each row
// is read again, because a callback for an earlier client may have removed it.
void TCommunicationUdpServeur::ControlerActivite() {
  std::vector<std::pair<int32_t, int32_t>> lignes;  // ident, row
  for (TParcoursClientsIP parcours = FTableClientPresent->Parcours(); parcours.MoveNext();)
    lignes.emplace_back(parcours.Current().IdentConnexion, parcours.Numero());
  std::sort(lignes.begin(), lignes.end());
  const std::shared_ptr<bool> vivant = FVivant;
  for (const auto& [ident, numero] : lignes) {
    TypeClientIP client;
    if (!FTableClientPresent->Lire(numero, client)) continue;
    if (client.CompteurActivite > 0) {
      --client.CompteurActivite;
      FTableClientPresent->Ecrire(numero, client);
      continue;
    }
    FTableClientPresent->Supprimer(numero);
    // The ident comes from the collected list, as the row no longer exists. This signal tells
    // which peer has gone; the next one tells only that the list has changed.
    SignalerSuppressionInfosDistant(ident, 0);
    if (!*vivant) return;
    SignalerChangementClients();
    if (!*vivant) return;
  }
}

KS_CLASSE_DEFINIE(TXiServeurPresent)
KS_CLASSE_DEFINIE(TCommunicationUdp)
KS_CLASSE_DEFINIE(TCommunicationUdpClient)
KS_CLASSE_DEFINIE(TCommunicationUdpServeur)

}  // namespace ks
