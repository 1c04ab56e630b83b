/*
 * Exercises the client from two sides: through a scripted socket whose events a test fires by
 * hand, and through real loopback sockets driven by the Qt loop. In the scripted tests bytes go in
 * through Arrivee, pass the client's frame reader and handlers, and what the client answers is
 * decoded from the socket's Sortant. Activation creates the socket through FabriqueSocket, so a
 * test must call Activer before it touches Socket, and fire Connexion before it expects the client
 * to be connected. Tests that depend on time replace the program's clock with one they advance
 * themselves, and code that must run inside a synchronous wait is posted to the main loop
 * beforehand.
 */
#include "network/tcp/CommunicationTcpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "network/orders/OrdreReseau.h"
#include "network/testing/CommunicationEssai.h"
#include "network/testing/ServeurTramesPosix.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"

namespace ks {
namespace {

using test::OrdresDesTrames;
using test::TOrdreLu;
using test::TrameOrdre;
using test::TSocketEvenementsScripte;

// A client whose socket is scripted, with a say on the admission of network orders.
class TClientTcpEssai : public TCommunicationTcpClient {
 public:
  // The address and port are defaults that a test may replace before it calls Activer. The factory
  // captures this, so the object must stay where it was built.
  TClientTcpEssai() : TCommunicationTcpClient(nullptr) {
    FabriqueSocket = [this] {
      auto socket = std::make_unique<TSocketEvenementsScripte>();
      // The raw pointer is taken before the ownership goes to the client. The factory runs at each
      // activation, so Socket then names the newest one, and a test that needs the former socket
      // must keep its own pointer.
      Socket = socket.get();
      return socket;
    };
    SetAdresseDistant(QStringLiteral("127.0.0.1"));
    SetPortDistant(QStringLiteral("5000"));
    SurMauvaisFormatEchangeDonnees = [this](const sockaddr_in&, const QString&, const QString& ARaison) {
      Rapports.push_back(ARaison);
    };
  }
  using TCommunicationTcpClient::HandleSocket;
  // Admettre is read at each network order, so a test can change the admission after the
  // connection is made.
  bool OrdreReseauAutorise(int32_t, const QString&, int32_t, int32_t) override { return Admettre; }

  // Null until the first activation, and borrowed: the client owns the socket.
  TSocketEvenementsScripte* Socket = nullptr;
  bool Admettre = true;
  std::vector<QString> Rapports;
};

// An active client whose scripted socket is connected.
std::unique_ptr<TClientTcpEssai> ClientConnecteEssai() {
  // The checks here are EXPECT and not ASSERT because a fatal assertion can only stand in a
  // function that returns void.
  auto client = std::make_unique<TClientTcpEssai>();
  EXPECT_TRUE(client->Activer(true));
  // Activer only starts the connection. Without this event the client would stay active but not
  // connected, and its sends would fail.
  client->Socket->Connexion();
  EXPECT_TRUE(client->Connecte());
  return client;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes in each
// run. Different seeds make a piece that is lost, repeated or out of order visible when the
// streams are compared.
QByteArray OctetsAleatoiresTcp(qsizetype ATaille, uint32_t AGraine) {
  std::mt19937 generateur(AGraine);
  QByteArray octets(ATaille, '\0');
  for (char& c : octets) c = char(generateur());
  return octets;
}

// ---------------------------------------------------------------------------
// Activation and connection

TEST(CommunicationTcpClient, AdresseSansEspacesOuNomResolu) {
  // Attendue and PortAttendu count only where Active is true. The loop leaves a row that must fail
  // before it reads them.
  struct Cas {
    const char* Adresse;
    const char* Port;
    bool Active;
    const char* Attendue;
    uint16_t PortAttendu;
  };
  const Cas cas[] = {
      {" 192.168.1.10 ", "5000", true, "192.168.1.10", 5000},
      {"192. 168 .1.10", "5000", true, "192.168.1.10", 5000},
      {"localhost", "6001", true, "127.0.0.1", 6001},
      {"127.0.0.1", "http", true, "127.0.0.1", 80},
      {"hote-inexistant.invalid", "5000", false, "0.0.0.0", 0},
      {"127.0.0.1", "service-inexistant", false, "0.0.0.0", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Adresse);
    TClientTcpEssai client;
    client.SetAdresseDistant(QString::fromLatin1(c.Adresse));
    client.SetPortDistant(QString::fromLatin1(c.Port));
    EXPECT_EQ(client.Activer(true), c.Active);
    if (!c.Active) continue;
    in_addr attendue{};
    inet_pton(AF_INET, c.Attendue, &attendue);
    // Both sides are in network order, as inet_pton writes it, whereas the port below is compared
    // in host order.
    EXPECT_EQ(client.Socket->AdresseConnectee, attendue.s_addr);
    EXPECT_EQ(client.Socket->PortConnecte, c.PortAttendu);
  }
}

TEST(CommunicationTcpClient, ConnexionASoiMemeFermeeSansRien) {
  TClientTcpEssai client;
  int evenements = 0;
  // One counter serves both events, so the zero at the end shows that neither a connection nor a
  // disconnection was announced.
  client.SurConnexion = [&](TCommunicationTcp*, int32_t, int32_t) { ++evenements; };
  client.SurDeconnexion = [&](TCommunicationTcp*, int32_t, int32_t) { ++evenements; };
  ASSERT_TRUE(client.Activer(true));
  client.Socket->PortLocalScripte = 5000;  // the port it connected to, on the loopback
  client.Socket->Connexion();
  EXPECT_FALSE(client.Connecte());
  EXPECT_FALSE(client.Socket->Ouvert());
  EXPECT_EQ(evenements, 0);
}

// An end that comes from the server also ends the activation. The owner has to call Activer again,
// and it learns of the end through exactly one SurDeconnexion.
TEST(CommunicationTcpClient, DeconnexionDistanteDesactiveEtSignale) {
  auto client = ClientConnecteEssai();
  int deconnexions = 0;
  client->SurDeconnexion = [&](TCommunicationTcp*, int32_t, int32_t) { ++deconnexions; };
  client->Socket->FermetureDistante();
  EXPECT_FALSE(client->Connecte());
  EXPECT_FALSE(client->Actif());
  EXPECT_EQ(deconnexions, 1);
}

// ---------------------------------------------------------------------------
// Sending: a frame in one send, the rest queued in order

TEST(CommunicationTcpClient, TrameEnUnEnvoiPuisFileEnOrdre) {
  auto client = ClientConnecteEssai();
  TSocketEvenementsScripte& socket = *client->Socket;
  const QByteArray premiere = OctetsAleatoiresTcp(3000, 1);
  const QByteArray seconde = OctetsAleatoiresTcp(2000, 2);
  const QByteArray troisieme = OctetsAleatoiresTcp(70000, 3);
  // The socket takes 1500 bytes, then nothing until its write event.
  socket.Acceptations = {1500, 0};
  // Of the 3000 bytes offered the socket takes 1500. The client does not try again at once: it
  // queues the other 1500 and asks for a write event.
  client->EnvoyerDonnees(&socket, reinterpret_cast<const uint8_t*>(premiere.constData()), premiere.size());
  EXPECT_EQ(socket.NombreEnvois, 1);  // the whole frame offered at once
  EXPECT_EQ(socket.Sortant, premiere.left(1500));
  EXPECT_TRUE(socket.EcritureDemandee);
  // The second frame is not sent directly: the queue is flushed first (the socket takes nothing).
  client->EnvoyerDonnees(&socket, reinterpret_cast<const uint8_t*>(seconde.constData()), seconde.size());
  // This second attempt offered the queued rest of the first frame and met the scripted 0. Sending
  // the new frame directly would have put its bytes in the middle of the first one.
  EXPECT_EQ(socket.NombreEnvois, 2);
  EXPECT_EQ(socket.Sortant.size(), 1500);
  // The scripted acceptances are used up, so the socket takes what it is offered: the 1500 bytes
  // left of the first frame, then the 2000 of the second, 5000 in all.
  socket.Ecriture();
  EXPECT_EQ(socket.Sortant, premiere + seconde);
  EXPECT_EQ(socket.NombreEnvois, 2 + 2);  // the rest of the first frame, then the second, each whole
  EXPECT_FALSE(socket.EcritureDemandee);
  // With the queue empty, a large frame is one send too.
  client->EnvoyerDonnees(&socket, reinterpret_cast<const uint8_t*>(troisieme.constData()), troisieme.size());
  // The fifth send carries all 70000 bytes, so a frame is not cut into blocks by the client
  // itself, and with nothing left over no write event is requested.
  EXPECT_EQ(socket.NombreEnvois, 5);
  EXPECT_EQ(socket.Sortant, premiere + seconde + troisieme);
  EXPECT_FALSE(socket.EcritureDemandee);
}

TEST(CommunicationTcpClient, EnvoiSurSocketFermeeAbandonneLOrdreSynchrone) {
  TClientTcpEssai client;
  ASSERT_TRUE(client.Activer(true));  // connecting, not connected
  // The time limit is 0, which means none, so only the failed send can end this wait: it calls
  // SurEchecEnvoi, which abandons the order. If that link broke, the test would hang here instead
  // of failing.
  EXPECT_FALSE(client.EnvoyerOrdreSynchrone(client.DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, 0));
  EXPECT_EQ(client.Socket->NombreEnvois, 0);
  EXPECT_FALSE(client.OrdreSynchroneEnCours());
}

// ---------------------------------------------------------------------------
// Orders the client receives

TEST(CommunicationTcpClient, IdentsCourtsEtLongs) {
  // Idents holds the parameters of the order as they travel: the local ident first, then two or
  // four values in total. The other fields are what the client must hold and send afterwards.
  struct Cas {
    std::vector<int32_t> Idents;
    uint32_t Directe, ServeurDonnees, Controleur;
    bool HostEnvoye;
  };
  // Each frame is addressed to 7, and that becomes the direct ident, not the 12 of the parameters.
  // With two values 12 serves as both data server and controller; with four, 5 and 9 take these
  // places. A first value other than 0, here 3, leaves the three idents at 0 and sends no host
  // descriptor.
  const Cas cas[] = {
      {{0, 12}, 7, 12, 12, true},
      {{0, 12, 5, 9}, 7, 5, 9, true},
      {{3, 12, 5, 9}, 0, 0, 0, false},  // about a relayed process: this client's idents stay
  };
  for (const Cas& c : cas) {
    auto client = ClientConnecteEssai();
    std::vector<int32_t> affectation, pret;
    client->SurAffectationIdentConnexion = [&](int32_t l, int32_t d) { affectation = {l, d}; };
    client->SurCommunicationPrete = [&](int32_t l, int32_t d, int32_t s, int32_t k) { pret = {l, d, s, k}; };
    // The integers are copied as they lie in memory, 8 bytes for the short form and 16 for the
    // long one.
    QByteArray parametres(reinterpret_cast<const char*>(c.Idents.data()), qsizetype(c.Idents.size() * 4));
    client->Socket->Arrivee(TrameOrdre(CM_ENVOYER_IDENT_CONNEXION, parametres, 7));
    EXPECT_EQ(client->IdentConnexionDirecte(), c.Directe);
    EXPECT_EQ(client->IdentConnexionServeurDonnees(), c.ServeurDonnees);
    EXPECT_EQ(client->IdentConnexionControleur(), c.Controleur);
    // Both events fire in all three rows, the relayed process included, because its owner needs
    // the assigned ident even though this client keeps none of it.
    EXPECT_EQ(affectation, (std::vector<int32_t>{c.Idents[0], 12}));
    ASSERT_EQ(pret.size(), 4u);
    const std::vector<TOrdreLu> envoyes = OrdresDesTrames(client->Socket->Sortant);
    ASSERT_EQ(envoyes.size(), c.HostEnvoye ? 1u : 0u);
    if (c.HostEnvoye) {
      EXPECT_EQ(envoyes[0].OrdreID, CM_ENVOYER_HOST);
      EXPECT_EQ(envoyes[0].InfosEchange.IdentConnexion, 7);  // DuClient(0): its own ident now
    }
  }
}

TEST(CommunicationTcpClient, DebutEtFinDeRequeteSansIdentIgnores) {
  auto client = ClientConnecteEssai();
  std::vector<int32_t> debuts, fins;
  client->OnReceptionDebutRequete = [&](int32_t e, const TypeInfosEchange&) { debuts.push_back(e); };
  client->OnReceptionFinRequete = [&](int32_t e, const TypeInfosEchange&) { fins.push_back(e); };
  const int32_t ident = 42;
  const QByteArray quatre(reinterpret_cast<const char*>(&ident), 4);
  // Four frames arrive in one read: a start with its ident, a start with 2 bytes, an end with none
  // and an end with its ident. The two short ones are skipped without a report and the reading
  // goes on, since the last frame still reaches its handler.
  client->Socket->Arrivee(TrameOrdre(CM_DEBUT_REQUETE, quatre) + TrameOrdre(CM_DEBUT_REQUETE, QByteArray(2, '\1')) +
                          TrameOrdre(CM_FIN_REQUETE, {}) + TrameOrdre(CM_FIN_REQUETE, quatre));
  EXPECT_EQ(debuts, std::vector<int32_t>{42});
  EXPECT_EQ(fins, std::vector<int32_t>{42});
  // Parameters that are too short are not treated as a badly formed frame. A report would have
  // deactivated the client and lost the fourth frame.
  EXPECT_TRUE(client->Rapports.empty());
}

TEST(CommunicationTcpClient, TraitementLongModifieEtDeconnexionApplicative) {
  auto client = ClientConnecteEssai();
  std::vector<bool> changements;
  client->OnChangementTraitementLongEnCours = [&](TCommunicationTcp*, bool e, TypeGenreProcess g, int32_t) {
    EXPECT_EQ(g, TypeGenreProcess::GP_Serveur);
    changements.push_back(e);
  };
  TypeParamTraitementLong modifie;
  modifie.aActiver = 1;
  client->Socket->Arrivee(TrameOrdre(CM_TRAITEMENT_LONG_MODIFIE, OctetsParametres(modifie)));
  EXPECT_TRUE(client->TraitementLongEnCoursServeur());
  EXPECT_EQ(changements, std::vector<bool>{true});

  std::vector<double> dates;
  client->OnDeconnexionApplicatif = [&](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif c, TDateTime d) {
    EXPECT_EQ(c, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
    dates.push_back(d);
  };
  TypeParamDeconnexion deconnexion;
  deconnexion.Cause = TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee;
  // The half is exact in binary, so the date can be compared for equality after its trip through
  // the parameters.
  deconnexion.FinBlacklistage = 45000.5;
  const int32_t ident = 1;
  // The loop stops after it: the request start behind it waits for the next read event.
  int debuts = 0;
  client->OnReceptionDebutRequete = [&](int32_t, const TypeInfosEchange&) { ++debuts; };
  // Both frames come in a single arrival. That is what makes the zero count below meaningful: the
  // second frame was already there when the reading stopped.
  client->Socket->Arrivee(TrameOrdre(CM_DECONNEXION, OctetsParametres(deconnexion)) +
                          TrameOrdre(CM_DEBUT_REQUETE, QByteArray(reinterpret_cast<const char*>(&ident), 4)));
  EXPECT_EQ(dates, std::vector<double>{45000.5});
  EXPECT_EQ(debuts, 0);
}

// The end of a process this client relays (CM_DECONNEXION in its name) is
// no end of this connection: the frames behind it are read at once.
TEST(CommunicationTcpClient, FinDUnRelayeLaLectureContinue) {
  auto client = ClientConnecteEssai();
  // The parameters are local ident 0 and then 5, low byte first, and the frame itself is addressed
  // to 5. The client thus takes 5 as its own ident.
  client->Socket->Arrivee(TrameOrdre(CM_ENVOYER_IDENT_CONNEXION, QByteArray::fromHex("0000000005000000"), 5));
  // The rest of the test compares 9 and 5 with the client's ident, so it would prove nothing if
  // the ident had not been taken.
  ASSERT_EQ(client->IdentConnexionDirecte(), 5u);
  std::vector<int32_t> fins;
  client->OnDeconnexionApplicatif = [&](TCommunicationIp*, int32_t AIdent, TypeModeDeconnexionApplicatif, TDateTime) {
    fins.push_back(AIdent);
  };
  int debuts = 0;
  client->OnReceptionDebutRequete = [&](int32_t, const TypeInfosEchange&) { ++debuts; };
  const int32_t emetteur = 3;
  const QByteArray debut = TrameOrdre(CM_DEBUT_REQUETE, QByteArray(reinterpret_cast<const char*>(&emetteur), 4), 5);
  // Ident 9 is not the client's own, so the application is told of that end and the request start
  // behind it is still handled in the same read.
  client->Socket->Arrivee(TrameOrdre(CM_DECONNEXION, QByteArray(16, '\0'), 9) + debut);
  EXPECT_EQ(fins, std::vector<int32_t>{9});
  EXPECT_EQ(debuts, 1);
  // Its own end stops the reading.
  client->Socket->Arrivee(TrameOrdre(CM_DECONNEXION, QByteArray(16, '\0'), 5) + debut);
  EXPECT_EQ(fins, (std::vector<int32_t>{9, 5}));
  EXPECT_EQ(debuts, 1);
}

TEST(CommunicationTcpClient, ClientLibereOuDesactiveParUnGestionnairePendantLaLecture) {
  for (const bool liberer : {true, false}) {
    SCOPED_TRACE(liberer);
    auto client = ClientConnecteEssai();
    // Kept apart from the client, since client->Socket cannot be reached any more once the handler
    // has freed the client.
    TSocketEvenementsScripte* socket = client->Socket;
    int debuts = 0;
    client->OnReceptionDebutRequete = [&](int32_t, const TypeInfosEchange&) {
      // The count comes before the client goes, so the handler reads nothing it captured after the
      // release.
      ++debuts;
      if (liberer)
        client.reset();
      else
        client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
    };
    const int32_t ident = 3;
    const QByteArray trame = TrameOrdre(CM_DEBUT_REQUETE, QByteArray(reinterpret_cast<const char*>(&ident), 4));
    // The socket outlives its client until the posted message that frees it.
    socket->Arrivee(trame + trame + trame);
    // Three identical frames were waiting and one was handled. After each handler the reader has
    // to find out whether its client still exists and is still active before it goes on to the
    // next frame.
    EXPECT_EQ(debuts, 1);
    EXPECT_EQ(client == nullptr, liberer);
    // Runs the message posted by this round, so that it is not left for the next round to execute.
    TBouclePrincipale::TraiterUnMessage();
  }
}

TEST(CommunicationTcpClient, TrameRefuseeDesactiveAvantLeRapport) {
  auto client = ClientConnecteEssai();
  // Starts at true, so that a report that never comes fails the test as well.
  bool actifAuRapport = true;
  client->SurMauvaisFormatEchangeDonnees = [&](const sockaddr_in&, const QString&, const QString&) {
    actifAuRapport = client->Actif();
  };
  QByteArray trame = TrameOrdre(CM_DEBUT_REQUETE, {});
  // The first byte of a frame is its version. The rest stays valid, so the version alone causes
  // the refusal.
  trame[0] = 2;  // version 2
  client->Socket->Arrivee(trame);
  EXPECT_FALSE(actifAuRapport);
  EXPECT_FALSE(client->Actif());
  EXPECT_FALSE(client->Socket->Ouvert());
}

TEST(CommunicationTcpClient, OrdreReseauRefuseReponduSeulementSiReponseAttendue) {
  for (const bool reponseAttendue : {true, false}) {
    SCOPED_TRACE(reponseAttendue);
    auto client = ClientConnecteEssai();
    // The connection itself is in order; only the admission of network orders is refused, so the
    // client stays connected and can answer.
    client->Admettre = false;
    int executes = 0;
    client->ExecuterOrdreReseau = [&](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                      const TypeChaineCourte128&, int32_t, int32_t, QByteArray&) { ++executes; };
    // The order's bytes are garbage past the answer flag: nothing is made of them.
    QByteArray ordre = QByteArray(1, char(reponseAttendue)) + QByteArray(40, '\xFF');
    // The header announces 41 bytes, the answer flag and the 40 that follow. The size must match,
    // so that the order is refused for its admission and not for its format.
    const QByteArray parametres =
        EnteteEnvoyerOrdreReseau(TypeInfosEchange{9, TypeGenreEchange::GE_Unique}, QStringLiteral("TOrdreQuelconque"),
                                 1, 3, uint32_t(ordre.size())) +
        ordre;
    client->Socket->Arrivee(TrameOrdre(CM_ENVOYER_OrdreReseau, parametres, 9));
    EXPECT_EQ(executes, 0);
    const std::vector<TOrdreLu> envoyes = OrdresDesTrames(client->Socket->Sortant);
    // An emitter that expects no answer gets none, and the refused order is dropped in silence.
    // Otherwise exactly one frame leaves, addressed to 9, the ident carried by both the frame and
    // the header.
    ASSERT_EQ(envoyes.size(), reponseAttendue ? 1u : 0u);
    if (!reponseAttendue) continue;
    EXPECT_EQ(envoyes[0].OrdreID, CM_REPONDRE_OrdreReseau);
    EXPECT_EQ(envoyes[0].InfosEchange.IdentConnexion, 9);
    TypeEnteteRepondreOrdreReseau entete;
    const auto* octets = reinterpret_cast<const uint8_t*>(envoyes[0].Parametres.constData());
    ASSERT_EQ(LireEnteteRepondreOrdreReseau(octets, uint32_t(envoyes[0].Parametres.size()), entete),
              TypeLectureEnteteOrdre::LEO_Valide);
    EXPECT_EQ(entete.Nom(), QStringLiteral("TOrdreDeclencherException"));
    // The serialised answer starts right behind the fixed header, so that many bytes are skipped
    // before it is read back.
    Detenu<TOrdreReseau> reponse =
        LireOrdreReponse(envoyes[0].Parametres.mid(sizeof entete), nullptr);
    auto* exception = dynamic_cast<TOrdreDeclencherException*>(reponse.get());
    ASSERT_NE(exception, nullptr);
    ASSERT_NE(exception->GetException(), nullptr);
    // The comparison is exact, including the space at the start of the message.
    EXPECT_EQ(exception->GetException()->Message(), QStringLiteral(" Réponse forcée sur requete non autorisée"));
  }
}

TEST(CommunicationTcpClient, OrdreReseauAdmisRemonteSesOctets) {
  auto client = ClientConnecteEssai();
  QByteArray recu;
  QString nom;
  client->ExecuterOrdreReseau = [&](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                    const TypeChaineCourte128& n, int32_t, int32_t, QByteArray& o) {
    nom = n;
    recu = o;
  };
  // The escape ends at the letter o, which is no hexadecimal digit, so this is one byte of value 1
  // and five letters, 6 bytes. A word starting with a letter from a to f would be absorbed into
  // the escape.
  const QByteArray ordre("\x01ordre", 6);
  client->Socket->Arrivee(TrameOrdre(
      CM_ENVOYER_OrdreReseau,
      EnteteEnvoyerOrdreReseau(TypeInfosEchange{}, QStringLiteral("TOrdreX"), 0, 0, uint32_t(ordre.size())) + ordre));
  EXPECT_EQ(nom, QStringLiteral("TOrdreX"));
  EXPECT_EQ(recu, ordre);
}

// ---------------------------------------------------------------------------
// Golden bytes of what the client sends

TEST(CommunicationTcpClient, OctetsDeLaDemandeDIdentEtDuTraitementLong) {
  auto client = ClientConnecteEssai();
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  // Port and address are in network order, so their bytes appear as 1234 and 0a000102 in the
  // golden text, while the family and the ident appear low byte first.
  adresse.sin_port = htons(0x1234);
  adresse.sin_addr.s_addr = htonl(0x0A000102);  // 10.0.1.2
  client->DemanderIdentConnexion(5, adresse);
  TypeParamTraitementLong demande;
  demande.aActiver = 1;
  demande.SetInfos(QStringLiteral("Calcul"));
  client->EnvoyerOrdreRecord(client->DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande);
  const std::vector<TOrdreLu> envoyes = OrdresDesTrames(client->Socket->Sortant);
  ASSERT_EQ(envoyes.size(), 2u);
  EXPECT_EQ(envoyes[0].OrdreID, CM_DEMANDER_IDENT_CONNEXION);
  // Four bytes of ident are followed by the 16 of the sockaddr_in: family, port, address and eight
  // zeros. The structure travels as it lies in memory, so a change of its layout would change the
  // protocol.
  EXPECT_EQ(envoyes[0].Parametres.toHex(),
            QByteArray("05000000" "0200" "1234" "0a000102" "0000000000000000"));
  EXPECT_EQ(envoyes[1].OrdreID, CM_ENVOYER_TRAITEMENT_LONG);
  // The flag 01, the length 6 on two bytes, then the six letters of Calcul on two bytes each make
  // 15 bytes. The order always carries the whole record, so 388 zeros follow to reach 403.
  QByteArray attendu = QByteArray::fromHex("01" "0600" "43006100" "6c006300" "75006c00");
  attendu.append(QByteArray(403 - attendu.size(), '\0'));
  EXPECT_EQ(envoyes[1].Parametres, attendu);
}

// ---------------------------------------------------------------------------
// Synchronous orders, heartbeats, the base-update lock

class CommunicationTcpClientHorloge : public ::testing::Test {
 protected:
  // The clock is shared by the program, so it is put back by the destructor. Its body runs before
  // the members are destroyed, and nothing is left pointing at FHorloge.
  CommunicationTcpClientHorloge() { DefinirHorloge(&FHorloge); }
  ~CommunicationTcpClientHorloge() override { DefinirHorloge(nullptr); }
  // Declared before FMinuteries, which is built on it and must be destroyed first.
  test::THorlogeTest FHorloge;
  test::TFabriqueMinuteriesTest FMinuteries{FHorloge};
};

// A deactivation with a cause never waits for its announcement to leave:
// the client is inactive at once, its socket goes once the bytes are
// written, or when the delay has passed.
TEST_F(CommunicationTcpClientHorloge, DesactivationAnnonceeSansAttente) {
  for (const bool ecriture : {true, false}) {
    SCOPED_TRACE(ecriture);
    auto client = ClientConnecteEssai();
    int deconnexions = 0;
    client->SurDeconnexion = [&](TCommunicationTcp*, int32_t, int32_t) { ++deconnexions; };
    TSocketEvenementsScripte* socket = client->Socket;
    // The next fifty sends are refused, so the announcement stays in the queue and the closing has
    // something to wait for.
    socket->Acceptations = std::deque<int64_t>(50, 0);
    ASSERT_TRUE(client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Silencieux, true));
    EXPECT_FALSE(client->Actif());
    EXPECT_FALSE(client->Connecte());
    // The disconnection is signalled at once, although the socket is still open and counted among
    // the closings in progress. An owner must not take the event to mean that the socket has
    // closed.
    EXPECT_EQ(deconnexions, 1);
    EXPECT_TRUE(socket->Ouvert());
    EXPECT_EQ(client->NombreFermeturesEnCours(), 1u);
    if (ecriture) {
      // With the script empty the socket accepts the queued announcement, and this write event
      // completes the closing without the delay.
      socket->Acceptations.clear();
      socket->Ecriture();
    } else {
      FMinuteries.Avancer(client->DelaiFermetureApresAnnonce());
    }
    EXPECT_FALSE(socket->Ouvert());
    EXPECT_EQ(client->NombreFermeturesEnCours(), 0u);
    const std::vector<TOrdreLu> envoyes = OrdresDesTrames(socket->Sortant);
    // When the delay ends the closing, the announcement is dropped unsent: the server sees the
    // connection close without being told why.
    ASSERT_EQ(envoyes.size(), ecriture ? 1u : 0u);
    if (ecriture) EXPECT_EQ(envoyes[0].OrdreID, CM_DECONNEXION);
    // A new activation starts on a new socket, with nothing of the old bytes.
    ASSERT_TRUE(client->Activer(true));
    EXPECT_NE(client->Socket, socket);
    EXPECT_EQ(client->OctetsEnAttenteEmission(), 0);
  }
}

TEST_F(CommunicationTcpClientHorloge, OrdreSynchroneFiniParReponseDelaiOuDesactivation) {
  // Refus is an answer too. The order is acknowledged, hence true below, and TraitementLongAccepte
  // tells a refusal from an acceptance.
  enum class Fin { Reponse, Refus, Delai, Desactivation, Liberation };
  for (const Fin fin : {Fin::Reponse, Fin::Refus, Fin::Delai, Fin::Desactivation, Fin::Liberation}) {
    SCOPED_TRACE(int(fin));
    auto client = ClientConnecteEssai();
    // The call below goes through this pointer because Liberation empties the unique_ptr while the
    // object's own method is still running.
    TClientTcpEssai* brut = client.get();
    // Posted before the order is sent, since EnvoyerOrdreSynchrone does not return until the wait
    // is over. The message runs inside that wait, as any event of the program could.
    TBouclePrincipale::Poster([&, brut] {
      switch (fin) {
        case Fin::Reponse:
        case Fin::Refus:
          brut->Socket->Arrivee(test::TrameReponseTraitementLong(fin == Fin::Reponse ? 1 : 0));
          break;
        case Fin::Delai:
          // The limit is 5000 ms: at 4999 the order is still pending, and the next millisecond
          // ends it.
          FMinuteries.Avancer(4999);
          EXPECT_TRUE(brut->OrdreSynchroneEnCours());
          FMinuteries.Avancer(1);
          break;
        case Fin::Desactivation:
          brut->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
          break;
        case Fin::Liberation:
          client.reset();  // freed inside its own wait
          break;
      }
    });
    TypeParamTraitementLong demande;
    demande.aActiver = 1;
    const bool ok = brut->EnvoyerOrdreSynchrone(TypeInfosEchange{0, TypeGenreEchange::GE_Unique},
                                                CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande, 5000);
    EXPECT_EQ(ok, fin == Fin::Reponse || fin == Fin::Refus);
    // The client no longer exists here. That the call came back with false is all there is to
    // check.
    if (fin == Fin::Liberation) continue;
    EXPECT_FALSE(client->OrdreSynchroneEnCours());
    EXPECT_EQ(client->TraitementLongAccepte(), fin == Fin::Reponse);
    // Whatever ended the wait, its time-out timer must be gone. The one timer that may remain is
    // the heartbeat of a client still connected.
    EXPECT_EQ(FMinuteries.NombreActives(), client->Connecte() && client->KeepAlive() ? 1 : 0);
  }
}

TEST_F(CommunicationTcpClientHorloge, SecondOrdreSynchroneAttendLePremier) {
  auto client = ClientConnecteEssai();
  TClientTcpEssai* brut = client.get();
  // Counts the frames that have left, which shows at each answer whether the second order was held
  // back.
  auto nombreEnvoyes = [brut] { return OrdresDesTrames(brut->Socket->Sortant).size(); };
  bool second = false;
  std::vector<size_t> envoyesAuxReponses;
  // Run inside the first wait: the second order waits for the first's answer before it leaves.
  TBouclePrincipale::Poster([&] { second = brut->EnvoyerOrdreSynchrone(brut->DuClient(0), 0x4242, 0); });
  TBouclePrincipale::Poster([&] {
    envoyesAuxReponses.push_back(nombreEnvoyes());
    brut->Socket->Arrivee(test::TrameReponseTraitementLong(1));
  });
  // The first answer has let the second order leave, so two frames are counted here, and this
  // answer ends the inner wait. A refusal acknowledges just as well, so second becomes true.
  TBouclePrincipale::Poster([&] {
    envoyesAuxReponses.push_back(nombreEnvoyes());
    brut->Socket->Arrivee(test::TrameReponseTraitementLong(0));
  });
  // The waits are nested: the second call runs inside this one, so it returns first, and this one
  // comes back last although its answer arrived earlier. Neither has a time limit. The answer is
  // not matched with the order's number: a long-processing answer ends the wait for 0x4141.
  EXPECT_TRUE(brut->EnvoyerOrdreSynchrone(brut->DuClient(0), 0x4141, 0));
  EXPECT_TRUE(second);
  EXPECT_EQ(envoyesAuxReponses, (std::vector<size_t>{1, 2}));
  const std::vector<TOrdreLu> envoyes = OrdresDesTrames(brut->Socket->Sortant);
  ASSERT_EQ(envoyes.size(), 2u);
  EXPECT_EQ(envoyes[0].OrdreID, 0x4141u);
  EXPECT_EQ(envoyes[1].OrdreID, 0x4242u);
}

TEST_F(CommunicationTcpClientHorloge, BattementUneMinuteApresLeDernierEnvoi) {
  auto client = ClientConnecteEssai();
  client->SetKeepAlive(true);
  auto battements = [&] {
    int n = 0;
    // Order 0 is the heartbeat, and each comparison that holds adds 1.
    for (const TOrdreLu& o : OrdresDesTrames(client->Socket->Sortant)) n += o.OrdreID == 0;
    return n;
  };
  FMinuteries.Avancer(59999);
  EXPECT_EQ(battements(), 0);
  FMinuteries.Avancer(1);
  EXPECT_EQ(battements(), 1);
  // The clock goes from 60000 to 90000, where a send takes place. The next heartbeat is then due
  // at 150000 and not at 120000: at 149999 there is still one, and a millisecond later two.
  FMinuteries.Avancer(30000);
  client->DemanderIdentConnexion(1, sockaddr_in{});  // a send restarts the count
  FMinuteries.Avancer(59999);
  EXPECT_EQ(battements(), 1);
  FMinuteries.Avancer(1);
  EXPECT_EQ(battements(), 2);
  // A heartbeat is itself a send and restarts the count, so five more minutes give five more, 7 in
  // all.
  FMinuteries.Avancer(5 * 60000);
  EXPECT_EQ(battements(), 7);
  client->SetKeepAlive(false);
  FMinuteries.Avancer(10 * 60000);
  EXPECT_EQ(battements(), 7);
}

TEST_F(CommunicationTcpClientHorloge, FinDeBlacklistageEstMaintenantPlusLeDelai) {
  // Makes the protected check callable and inherits the constructor. The client is never
  // activated, as the check needs the list alone.
  class TClientBlackListeEssai : public TCommunicationTcpClient {
   public:
    using TCommunicationTcpClient::AutoriseeParBlackList;
    using TCommunicationTcpClient::TCommunicationTcpClient;
  };
  auto liste = test::NouvelleBlackListeEchanges();
  // With a limit of 1, the single event recorded below is enough to put the address on the list.
  liste->SetLimiteBlackListage(TypeGenreEntiteABlacklister::EntiteIP, 1);
  TClientBlackListeEssai client(liste.get());
  sockaddr_in adresse{};
  adresse.sin_addr.s_addr = htonl(0x0A000007);  // 10.0.0.7
  // Set to -1 so that the 0 expected for an authorised address proves that the call wrote it.
  TDateTime fin = -1;
  EXPECT_TRUE(client.AutoriseeParBlackList(adresse, QString(), fin));
  EXPECT_EQ(fin, 0);
  liste->EnregistrerResultatEvenement(cEvenementEchangeDonnees, QStringLiteral("10.0.0.7"), QString(), true,
                                      QStringLiteral("essai"));
  EXPECT_FALSE(client.AutoriseeParBlackList(adresse, QString(), fin));
  // The fixture's clock does not move between the two calls, so both read the same Now and the
  // dates can be compared this closely.
  EXPECT_DOUBLE_EQ(fin, Now() + liste->DelaiSortieBlackList(TypeGenreEntiteABlacklister::EntiteIP));
}

TEST(CommunicationTcpClient, DeverrouillageLeveLesDeuxDrapeauxMemeSurException) {
  // Never activated: the lock is a matter of flags and events and needs no connection.
  TClientTcpEssai client;
  int verrouillages = 0;
  client.OnMaJBaseVerrouillee = [&](TCommunicationTcpClient*) { ++verrouillages; };
  client.VerrouillerMaJBase();
  EXPECT_TRUE(client.GetMaJBaseVerrouillee());
  EXPECT_EQ(verrouillages, 1);
  bool enMaj = false;
  client.OnDeverrouillageMaJBase = [&](bool) {
    // Read inside the event, because the flag is cleared again by the time the exception reaches
    // the test.
    enMaj = client.EnMAJBase();
    throw Exception(QStringLiteral("échec"));
  };
  EXPECT_THROW(client.DeverrouillerMaJBase(true), Exception);
  EXPECT_TRUE(enMaj);
  EXPECT_FALSE(client.EnMAJBase());
  EXPECT_FALSE(client.GetMaJBaseVerrouillee());
}

// ---------------------------------------------------------------------------
// Real sockets on the loopback

// Pumps the main loop until AFini, at most a few seconds.
template <class F>
bool PomperJusquaTcp(F AFini) {
  QElapsedTimer chrono;
  chrono.start();
  // The condition is tested before any event is handled, so one that already holds returns at
  // once. Each wait lasts 50 ms at most, which lets a condition that changes without an event be
  // noticed. After 20 seconds the result is false, and the caller has to check it.
  while (!AFini()) {
    if (chrono.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

TEST(SocketsEvenements, EcouteurReutilisableMaisPortTenuRefuse) {
  TEcouteurTcp premier;
  // Port 0 lets the system choose a free port, so the tests do not depend on a fixed one.
  ASSERT_TRUE(premier.Ecouter(htonl(INADDR_LOOPBACK), 0));
  TEcouteurTcp second;
  EXPECT_FALSE(second.Ecouter(htonl(INADDR_LOOPBACK), premier.PortLocal()));
  // Read straight after the failed call, before another system call can replace it.
  EXPECT_EQ(errno, EADDRINUSE);
  // Taken while the listener is open, so that the second one asks for exactly the port just
  // released.
  const uint16_t port = premier.PortLocal();
  premier.Fermer();
  EXPECT_TRUE(second.Ecouter(htonl(INADDR_LOOPBACK), port));
}

TEST(SocketsEvenements, ConnexionRefuseeDonneUneErreurDeConnexion) {
  TEcouteurTcp ecouteur;
  ASSERT_TRUE(ecouteur.Ecouter(htonl(INADDR_LOOPBACK), 0));
  const uint16_t port = ecouteur.PortLocal();
  // The port was valid a moment ago and nobody listens on it now, so the system refuses a
  // connection to it.
  ecouteur.Fermer();
  TSocketEvenementsPosix socket;
  std::vector<TypeEvenementErreurSocket> erreurs;
  bool connecte = false;
  socket.SurConnexion = [&] { connecte = true; };
  socket.SurErreur = [&](int32_t& ACode, TypeEvenementErreurSocket AEvenement) {
    EXPECT_EQ(ACode, ECONNREFUSED);
    erreurs.push_back(AEvenement);
  };
  // Success here means that the attempt has started. The refusal comes later, through the loop, as
  // an error of the connection kind.
  ASSERT_TRUE(socket.Connecter(htonl(INADDR_LOOPBACK), port));
  ASSERT_TRUE(PomperJusquaTcp([&] { return !socket.Ouvert(); }));
  EXPECT_FALSE(connecte);
  EXPECT_EQ(erreurs, std::vector<TypeEvenementErreurSocket>{TypeEvenementErreurSocket::eeConnect});
}

// A client whose server is not there: its connect fails and it ends as a
// disconnection (inactive, SurDeconnexion once), so that its owner tries
// again; the error is reported first.
TEST(CommunicationTcpClient, ConnexionRefuseeFinitCommeUneDeconnexion) {
  TEcouteurTcp ecouteur;
  ASSERT_TRUE(ecouteur.Ecouter(htonl(INADDR_LOOPBACK), 0));
  const uint16_t port = ecouteur.PortLocal();
  ecouteur.Fermer();
  // FabriqueSocket is left alone, so this client opens real POSIX sockets.
  TCommunicationTcpClient client(nullptr);
  client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QString::number(port));
  std::vector<QString> evenements;
  client.SurErreurSocket = [&](TCommunicationTcp*, TSocketEvenements*, int32_t& ACode, TypeEvenementErreurSocket E) {
    evenements.push_back(E == TypeEvenementErreurSocket::eeConnect ? QStringLiteral("erreur connexion")
                                                                    : QStringLiteral("autre erreur"));
    ACode = 0;
  };
  client.SurDeconnexion = [&](TCommunicationTcp*, int32_t, int32_t) {
    // The text records whether the client was still active when the event came. An owner may want
    // to reactivate it from this handler, so it must already be inactive.
    evenements.push_back(client.Actif() ? QStringLiteral("déconnexion, actif") : QStringLiteral("déconnexion"));
  };
  // Each attempt the same way. The connect may fail at once (the activation
  // then fails) or later.
  for (int tentative = 0; tentative < 3; ++tentative) {
    SCOPED_TRACE(tentative);
    evenements.clear();
    if (client.Activer(true)) {
      ASSERT_TRUE(PomperJusquaTcp([&] { return !client.Actif(); }));
      EXPECT_EQ(evenements, (std::vector<QString>{QStringLiteral("erreur connexion"), QStringLiteral("déconnexion")}));
    }
    EXPECT_FALSE(client.Connecte());
    // Nothing further comes of that socket.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Checked after further turns of the loop: an error or a disconnection that came twice would
    // make more than two events.
    EXPECT_LE(evenements.size(), 2u);
  }
}

class TClientTcpPosixEssai : public TCommunicationTcpClient {
 public:
  TClientTcpPosixEssai() : TCommunicationTcpClient(nullptr) {}
  using TCommunicationTcpClient::HandleSocket;
};

// A client on the loopback with one accepted peer socket.
struct TBouclageTcp {
  // The members are destroyed in reverse order: the client first, then its peer, then the
  // listener.
  TEcouteurTcp Ecouteur;
  std::unique_ptr<TSocketEvenementsPosix> Pair;
  TClientTcpPosixEssai Client;

  // A constructor cannot hold a fatal assertion, so a failure here does not stop the test. That is
  // why the tests check Pair before they use it.
  TBouclageTcp() {
    EXPECT_TRUE(Ecouteur.Ecouter(htonl(INADDR_LOOPBACK), 0));
    // The handler captures this, so the structure must not be copied or moved.
    Ecouteur.SurAcceptation = [this](std::unique_ptr<TSocketEvenementsPosix> ASocket) { Pair = std::move(ASocket); };
    Client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
    Client.SetPortDistant(QString::number(Ecouteur.PortLocal()));
    EXPECT_TRUE(Client.Activer(true));
    // The acceptance and the end of the connection are separate events that may come in either
    // order, so both are awaited.
    EXPECT_TRUE(PomperJusquaTcp([this] { return Pair && Client.Connecte(); }));
  }
};

TEST(SocketsEvenements, EnvoisPartielsVersUnLecteurLentChaqueOctetUneFoisEnOrdre) {
  TBouclageTcp bouclage;
  ASSERT_TRUE(bouclage.Pair);
  // A small send buffer: the sends are partial. (A receive buffer below the
  // loopback's segment size would stall the window updates instead.)
  static_cast<TSocketEvenementsPosix*>(bouclage.Client.HandleSocket())->DefinirTaillesTampons(4096, 0);
  // Frames of incompressible bytes, far more than the kernel's buffers hold.
  std::vector<QByteArray> envoyes;
  for (uint32_t i = 0; i < 4; ++i) {
    // The lengths are 300000, 300777, 301554 and 302331, all different, so a frame boundary in the
    // wrong place cannot go unnoticed.
    envoyes.push_back(OctetsAleatoiresTcp(300000 + i * 777, 10 + i));
    std::vector<QByteArray> pieces{envoyes.back()};
    bouclage.Client.EnvoyerOrdre(bouclage.Client.DuClient(0), 0x4242, pieces);
  }
  QByteArray recu;
  int lectures = 0;
  bouclage.Pair->SurLecture = [&] {
    // A slow reader: at most 4 KiB per read event.
    char tampon[4096];
    // Zero or a negative result adds nothing to what was received, but the event is still counted.
    const int64_t n = bouclage.Pair->Recevoir(tampon, sizeof tampon);
    if (n > 0) recu.append(tampon, qsizetype(n));
    ++lectures;
  };
  // The frames as the client builds them (the same encoder, the same bytes).
  QByteArray attendu;
  for (const QByteArray& e : envoyes) attendu += TrameOrdre(0x4242, e);
  ASSERT_TRUE(PomperJusquaTcp([&] { return recu.size() >= attendu.size(); })) << recu.size() << " octets reçus";
  // One more turn of the loop, so that bytes sent twice would still arrive and make the comparison
  // fail.
  PomperJusquaTcp([] { return QCoreApplication::processEvents(), true; });
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print over a megabyte of bytes on a
  // difference.
  EXPECT_TRUE(recu == attendu);
  const std::vector<TOrdreLu> ordres = OrdresDesTrames(recu);
  ASSERT_EQ(ordres.size(), envoyes.size());
  for (size_t i = 0; i < envoyes.size(); ++i) EXPECT_TRUE(ordres[i].Parametres == envoyes[i]);
  // The parameters alone are 1204662 bytes, which takes at least 295 reads of 4096, well above
  // this floor. It shows that the reader really was slow.
  EXPECT_GT(lectures, 100);
}

TEST(SocketsEvenements, PairQuiFermeAuMilieuDUneTrame) {
  TBouclageTcp bouclage;
  ASSERT_TRUE(bouclage.Pair);
  int debuts = 0, deconnexions = 0;
  const int32_t ident = 1;
  bouclage.Client.OnReceptionDebutRequete = [&](int32_t, const TypeInfosEchange&) { ++debuts; };
  bouclage.Client.SurDeconnexion = [&](TCommunicationTcp*, int32_t, int32_t) { ++deconnexions; };
  const QByteArray trame = TrameOrdre(CM_DEBUT_REQUETE, QByteArray(reinterpret_cast<const char*>(&ident), 4));
  // One whole frame and half of another go out together, and then the peer closes.
  const QByteArray envoi = trame + trame.left(trame.size() / 2);
  ASSERT_EQ(bouclage.Pair->Envoyer(envoi.constData(), envoi.size()), envoi.size());
  bouclage.Pair->Fermer(false);
  ASSERT_TRUE(PomperJusquaTcp([&] { return deconnexions == 1; }));
  // The whole frame is delivered although the close follows it directly, and the half frame
  // reaches no handler.
  EXPECT_EQ(debuts, 1);
  EXPECT_FALSE(bouclage.Client.Actif());
  EXPECT_FALSE(bouclage.Client.Connecte());
}

// The end of a peer's stream, an orderly close or a reset, whether the read
// handler receives (and meets it) or leaves the bytes waiting: the bytes sent
// before arrive, a reset is reported as a receive error, and the socket
// closes with its disconnection, once.
TEST(SocketsEvenements, FinDuFluxOuRemiseAZeroQueLeLecteurRecoiveOuNon) {
  struct TCas {
    bool Reinitialiser;  // SO_LINGER 0: the close sends a reset
    bool LecteurRecoit;
  };
  for (const TCas c : {TCas{false, true}, TCas{false, false}, TCas{true, true}, TCas{true, false}}) {
    SCOPED_TRACE(testing::Message() << "reset " << c.Reinitialiser << ", reader receives " << c.LecteurRecoit);
    TEcouteurTcp ecouteur;
    ASSERT_TRUE(ecouteur.Ecouter(htonl(INADDR_LOOPBACK), 0));
    std::unique_ptr<TSocketEvenementsPosix> accepte;
    ecouteur.SurAcceptation = [&](std::unique_ptr<TSocketEvenementsPosix> ASocket) { accepte = std::move(ASocket); };
    // The system completes the connection on the listening side by itself, so this call succeeds
    // before the loop has run the acceptance.
    TSocketPosix pair = TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), ecouteur.PortLocal());
    ASSERT_TRUE(pair.EstOuvert());
    ASSERT_TRUE(PomperJusquaTcp([&] { return accepte != nullptr; }));
    QByteArray recu;
    int deconnexions = 0;
    std::vector<int32_t> erreurs;
    accepte->SurLecture = [&] {
      // Nothing is received here, so the socket has to discover the end of the stream by itself
      // and not through a Recevoir of its owner.
      if (!c.LecteurRecoit) return;
      char tampon[256];
      const int64_t n = accepte->Recevoir(tampon, sizeof tampon);
      if (n > 0) recu.append(tampon, qsizetype(n));
    };
    accepte->SurDeconnexion = [&] { ++deconnexions; };
    accepte->SurErreur = [&](int32_t& ACode, TypeEvenementErreurSocket AEvenement) {
      EXPECT_EQ(AEvenement, TypeEvenementErreurSocket::eeReceive);
      erreurs.push_back(ACode);
    };
    if (c.Reinitialiser) {
      // Lingering switched on with a delay of 0 makes the close discard the connection with a
      // reset instead of ending it in order.
      const linger sansAttente{1, 0};
      ASSERT_EQ(::setsockopt(pair.Descripteur(), SOL_SOCKET, SO_LINGER, &sansAttente, sizeof sansAttente), 0);
    } else if (c.LecteurRecoit) {
      // The bytes are read before the close comes. (A reader that never
      // receives keeps a socket with bytes waiting open: it has no end yet.)
      ASSERT_EQ(pair.Envoyer("abc", 3), 3);
      ASSERT_TRUE(PomperJusquaTcp([&] { return recu.size() == 3; }));
    }
    pair.Fermer();
    ASSERT_TRUE(PomperJusquaTcp([&] { return !accepte->Ouvert(); }));
    EXPECT_EQ(deconnexions, 1);
    EXPECT_EQ(recu, c.Reinitialiser || !c.LecteurRecoit ? QByteArray() : QByteArray("abc"));
    // An orderly end is no error. A reset is reported exactly once, even when the handler's own
    // Recevoir has met it too.
    EXPECT_EQ(erreurs, c.Reinitialiser ? std::vector<int32_t>{ECONNRESET} : std::vector<int32_t>{});
  }
}

TEST(SocketsEvenements, OrdresSynchronesContreLeServeurDeTrames) {
  test::TServeurTramesPosix serveur;
  ASSERT_TRUE(serveur.Demarrer());
  TCommunicationTcpClient client(nullptr);
  client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QString::number(serveur.Port()));
  ASSERT_TRUE(client.Activer(true));
  ASSERT_TRUE(PomperJusquaTcp([&] { return client.Connecte(); }));
  TypeParamTraitementLong demande;
  // No time limit is given, so a lost answer would block here. Each order leaves after the answer
  // to the one before, which makes twenty full round trips.
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(client.EnvoyerOrdreSynchrone(client.DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande,
                                             sizeof demande, 0));
  // All the calls returned true, yet the processing is not accepted: the result tells that the
  // server answered, not what it answered.
  EXPECT_FALSE(client.TraitementLongAccepte());
  // The count is exact: nothing but the twenty orders was sent, neither a host descriptor nor a
  // heartbeat.
  EXPECT_EQ(serveur.TramesRecues(), 20);
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  EXPECT_TRUE(PomperJusquaTcp([&] { return serveur.Fermetures() == 1; }));
}

}  // namespace
}  // namespace ks
