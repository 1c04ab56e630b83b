/*
 * Tests the limiter of presence requests, then the UDP client and server around it, then their
 * exchange over real sockets. Most tests feed hand-built frames straight into the reception method
 * and read back what the object tried to send, so no network takes part and effects are visible as
 * soon as the call returns. The loopback tests switch real sending on and pump Qt events until a
 * condition holds. Protocol timers run on a test clock that moves when a test moves it, while
 * waits for sockets use real time.
 */
#include "network/udp/CommunicationUdp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/InfosReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace ks {
namespace {

using test::OrdresDesTrames;
using test::TOrdreLu;
using test::TrameOrdre;

// Handles the program's events until ACondition holds, 5 s at most.
bool AttendreUdp(const std::function<bool()>& ACondition) {
  // The limit is measured in real time because sockets deliver in real time; the fixture's test
  // clock stands still here and would never end the wait.
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // The condition is evaluated once more, so a change made by the last batch of events still
  // counts. On success it therefore runs at least twice and must be repeatable without harm.
  return ACondition();
}

// AIp is a dotted IPv4 literal and APort is in host order. The port is converted here, so tests
// that read an address back go through ntohs before they compare.
sockaddr_in AdresseUdp(const char* AIp, uint16_t APort) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(APort);
  inet_pton(AF_INET, AIp, &adresse.sin_addr);
  return adresse;
}

// A datagram sent, as the socket would have been given it.
struct TDatagrammeEssai {
  // Kept in network byte order, as in the sockaddr_in handed to sendto.
  sockaddr_in Destinataire;
  QByteArray Octets;
};

// The objects under test with their datagrams kept instead of sent (or sent too).
template <class Base>
class TUdpEssai : public Base {
 public:
  // Arguments go by value because the tests pass pointers. A literal nullptr is deduced as
  // std::nullptr_t and converts to the pointer type that the base constructor expects.
  template <class... A>
  explicit TUdpEssai(A... AArgs) : Base(AArgs...) {
    // Installed in the constructor, before any activation, so that no report is missed. The
    // handler captures this, which ties it to this very object: a copy would still write into the
    // original's Rapports.
    Base::SurMauvaisFormatEchangeDonnees = [this](const sockaddr_in&, const QString&, const QString& ARaison) {
      Rapports.push_back(ARaison);
    };
  }
  // The datagram is recorded before the optional real sending, so Envoyes holds it whether or not
  // the system accepts it.
  void EnvoyerDatagramme(const sockaddr_in& aDestinataire, const QByteArray& aOctets) override {
    Envoyes.push_back({aDestinataire, aOctets});
    if (Envoyer) Base::EnvoyerDatagramme(aDestinataire, aOctets);
  }
  // Flattens the datagrams into one list of orders in sending order. Tests that count here count
  // orders, not datagrams, so the result does not depend on how orders are grouped into datagrams.
  std::vector<TOrdreLu> OrdresEnvoyes() const {
    std::vector<TOrdreLu> ordres;
    for (const TDatagrammeEssai& d : Envoyes)
      for (TOrdreLu& o : OrdresDesTrames(d.Octets)) ordres.push_back(std::move(o));
    return ordres;
  }
  // One datagram carrying AOrdre from AEmetteur.
  void Recevoir(const sockaddr_in& AEmetteur, uint32_t AOrdre, const QByteArray& AParametres = {}) {
    // The frame is a named local because the reception method gets a raw pointer into it, which
    // must stay valid for the whole call. The socket is bypassed, so AEmetteur can be any address,
    // even one this machine could not receive from.
    const QByteArray trame = TrameOrdre(AOrdre, AParametres);
    Base::RecevoirDatagramme(AEmetteur, reinterpret_cast<const uint8_t*>(trame.constData()), trame.size());
  }

  // False by default: a test that wants real traffic must set it before Activer, since the client
  // sends its first request during activation.
  bool Envoyer = false;
  std::vector<TDatagrammeEssai> Envoyes;
  std::vector<QString> Rapports;
};
using TClientUdpEssai = TUdpEssai<TCommunicationUdpClient>;
using TServeurUdpEssai = TUdpEssai<TCommunicationUdpServeur>;

// Sized from the structure itself, so the request keeps the right length if the structure changes.
QByteArray OctetsDemandePresence() { return QByteArray(int(sizeof(TypeParamDemanderPresence)), '\0'); }

// Returns the parameters of a CM_ENVOYER_HOST order without its frame; Recevoir adds the frame.
QByteArray OctetsHostServeur(uint16_t APortTcp, const QString& ANomFichier) {
  TEnvoiHostServeur host;
  host.FPortTCP = APortTcp;
  host.FNomFichier = ANomFichier;
  host.FHost = QStringLiteral("serveur");
  host.FGenreProcess = TypeGenreProcess::GP_Serveur;
  host.FVersion = TypeVersion{4, 1, 0, 0};
  QByteArray octets;
  host.Serialiser(TypeVersionHostServeur::VHS_HostServeur, octets);
  return octets;
}

// What a client's owner says of it in its descriptors.
void RemplirHostClientUdp(TCommunicationIp*, int32_t, TEnvoiHostClient& AHost) {
  AHost.FGenreProcess = TypeGenreProcess::GP_Client;
}

// Every test runs on the test clock: the 5-second timers fire when the test moves time.
class CommunicationUdp : public ::testing::Test {
 protected:
  // The clock is installed globally by address. Members are built before this body runs, and the
  // destructor's body runs before they are destroyed, so the global pointer does not outlive the
  // clock.
  CommunicationUdp() { DefinirHorloge(&FHorloge); }
  ~CommunicationUdp() override { DefinirHorloge(nullptr); }
  test::THorlogeTest FHorloge;
  // Holds on to FHorloge, so it must stay declared after it: members are initialised in
  // declaration order.
  test::TFabriqueMinuteriesTest FMinuteries{FHorloge};
};

// ---------------------------------------------------------------------------
// The limiter

TEST_F(CommunicationUdp, LimiteurSeptParSecondePuisOnzeSecondes) {
  FHorloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5));
  TClassLimitationDemandeDePresence limitation;
  std::vector<bool> reponses;
  for (int i = 0; i < 10; ++i) reponses.push_back(limitation.AutoriserSignalerPresence());
  EXPECT_EQ(std::count(reponses.begin(), reponses.end(), true), 7);
  // The order matters as well as the count: the seventh request is still admitted although it
  // starts the limitation, and the refusals begin with the eighth.
  EXPECT_EQ(reponses, (std::vector<bool>{true, true, true, true, true, true, true, false, false, false}));
  // The three refused requests add no event: one limitation is one event, however many requests it
  // turns away.
  ASSERT_EQ(limitation.Evenements().size(), 1u);
  // Ten whole seconds later still refused, eleven later admitted again.
  FHorloge.FMaintenant = FHorloge.FMaintenant.addSecs(10).addMSecs(999);
  // At 10.999 s the whole seconds elapsed are still 10, so the request is refused. One more
  // millisecond makes 11 and the next is admitted, which also shows that a refused request does
  // not restart the delay.
  EXPECT_FALSE(limitation.AutoriserSignalerPresence());
  FHorloge.FMaintenant = FHorloge.FMaintenant.addMSecs(1);
  EXPECT_TRUE(limitation.AutoriserSignalerPresence());
  EXPECT_FALSE(limitation.SignalerPresenceEnLimitation());
  // Leaving a limitation records nothing; the single event is the one of its start.
  EXPECT_EQ(limitation.Evenements().size(), 1u);
}

TEST_F(CommunicationUdp, LimiteurGardeLesVingtDerniersEvenements) {
  TClassLimitationDemandeDePresence limitation;
  // With no event both texts are empty, so the HTML table's frame is not produced around zero
  // rows.
  EXPECT_TRUE(limitation.ProduireChainePourAffichageEvenementLimitationDemandeDePresence().isEmpty());
  EXPECT_TRUE(limitation.ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence().isEmpty());
  QDateTime debut(QDate(2024, 3, 15), QTime(9, 0, 0));
  // Rounds are 60 s apart, well past the 11 s that end a limitation, and each makes eight calls
  // within one second, enough to start a new one. Twenty-one rounds give one event more than the
  // list keeps.
  for (int n = 0; n < 21; ++n) {
    FHorloge.FMaintenant = debut.addSecs(n * 60);
    limitation.AutoriserSignalerPresence();  // ends the previous limitation, starts counting
    for (int i = 0; i < 7; ++i) limitation.AutoriserSignalerPresence();
    ASSERT_TRUE(limitation.SignalerPresenceEnLimitation());
  }
  const std::vector<TDateTime>& evenements = limitation.Evenements();
  ASSERT_EQ(evenements.size(), 20u);
  // Newest first. Round 0 at 09:00:00 has been dropped, so the list runs from round 20 at 09:20:00
  // down to round 1 at 09:01:00.
  EXPECT_TRUE(std::is_sorted(evenements.begin(), evenements.end(), std::greater<TDateTime>()));
  const TFormatSettings format;
  EXPECT_EQ(DateTimeToStr(evenements.front(), format), QStringLiteral("15/03/2024 09:20:00"));
  EXPECT_EQ(DateTimeToStr(evenements.back(), format), QStringLiteral("15/03/2024 09:01:00"));
  const QString texte = limitation.ProduireChainePourAffichageEvenementLimitationDemandeDePresence();
  // Twenty separators for twenty events: the last event is followed by one too.
  EXPECT_EQ(texte.count(u';'), 20);
  EXPECT_TRUE(texte.startsWith(QStringLiteral("15/03/2024 09:20:00;15/03/2024 09:19:00;")));
  const QString html = limitation.ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence();
  EXPECT_TRUE(html.startsWith(QStringLiteral("<BR><TABLE cellspacing=\"0\" cellpadding=\"0\" width=\"300px\">")));
  EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE><BR>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<TD colspan=\"2\">Saturation du serveur sur le réseau local</TD>")));
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<TR><TD class=\"contenubordgauche\">15/03/2024</TD><TD class=\"contenuborddroit\">09:20:00</TD></TR>")));
  // The left cell's class appears once per row, so counting it counts the events without depending
  // on the rest of the markup.
  EXPECT_EQ(html.count(QStringLiteral("contenubordgauche")), 20);
}

TEST_F(CommunicationUdp, LimiteurCompteLeChampDesSecondes) {
  // One request a minute, exactly: every one falls into the same counted
  // second, so the seventh starts a limitation.
  FHorloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(10, 0, 30));
  TClassLimitationDemandeDePresence limitation;
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(limitation.AutoriserSignalerPresence()) << i;
    // Adding 60 s leaves the seconds field at 30: 10:00:30, 10:01:30, up to 10:06:30 for the
    // seventh request. The limiter compares that field and not the elapsed time, hence the
    // limitation at such a slow rate.
    FHorloge.FMaintenant = FHorloge.FMaintenant.addSecs(60);
  }
  EXPECT_TRUE(limitation.SignalerPresenceEnLimitation());
  // A request in another second between them resets the count.
  TClassLimitationDemandeDePresence autre;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(autre.AutoriserSignalerPresence());
    // The clock now reads 10:07:30, and steps of 30 s alternate the seconds field between 30 and
    // 0. No two successive requests share it, so ten requests, more than the seven that would
    // suffice, start nothing.
    FHorloge.FMaintenant = FHorloge.FMaintenant.addSecs(30);
  }
  EXPECT_FALSE(autre.SignalerPresenceEnLimitation());
}

// ---------------------------------------------------------------------------
// What leaves

TEST_F(CommunicationUdp, OctetsDeLaDemandeDePresence) {
  // One name and kind of application, with the exact parameters that must leave for them.
  struct Cas {
    QString Nom;
    TypeGenreProcess Genre;
    QByteArray Attendus;  // the 12 bytes
  };
  // The record is 12 bytes whatever the name. The second name has 13 letters and must be cut to
  // fit, the third begins with a letter outside ASCII and so fixes the encoding used on the wire,
  // and the last has no name at all.
  const Cas cas[] = {
      {QStringLiteral("KS"), TypeGenreProcess::GP_Client, QByteArray::fromHex("03024b530000000000000000")},
      {QStringLiteral("Kalostrennium"), TypeGenreProcess::GP_Serveur,
       QByteArray::fromHex("020a4b616c6f737472656e6e")},
      {QStringLiteral("Éa"), TypeGenreProcess::GP_Relais, QByteArray::fromHex("0502c9610000000000000000")},
      {QString(), TypeGenreProcess::GP_Client, QByteArray::fromHex("030000000000000000000000")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom.toStdString());
    TClientUdpEssai client(nullptr);
    // Name, kind and port are set before Activer, because the first request is built and sent
    // inside that call.
    client.SetNomApplication(c.Nom);
    client.SetGenreApplication(c.Genre);
    client.SetPortDistant(QStringLiteral("49300"));
    ASSERT_TRUE(client.Activer(true));
    ASSERT_EQ(client.Envoyes.size(), 1u);  // one request at once
    const TDatagrammeEssai& datagramme = client.Envoyes.front();
    // No broadcast address was set, so this is the default destination.
    EXPECT_EQ(datagramme.Destinataire.sin_addr.s_addr, htonl(INADDR_BROADCAST));
    EXPECT_EQ(ntohs(datagramme.Destinataire.sin_port), 49300);
    const std::vector<TOrdreLu> ordres = OrdresDesTrames(datagramme.Octets);
    ASSERT_EQ(ordres.size(), 1u);
    EXPECT_EQ(ordres[0].OrdreID, CM_DEMANDER_PRESENCE);
    // A broadcast request expects no matched answer: it carries exchange number 0 and the
    // broadcast kind.
    EXPECT_EQ(ordres[0].InfosEchange, (TypeInfosEchange{0, TypeGenreEchange::GE_Diffusion}));
    EXPECT_EQ(ordres[0].Parametres, c.Attendus);
    EXPECT_EQ(ordres[0].Parametres.size(), 12);
  }
}

TEST_F(CommunicationUdp, DemandesToutesLesCinqSecondesEtChangementDePort) {
  TClientUdpEssai client(nullptr);
  client.SetAdresseDiffusion(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QStringLiteral("40001"));
  ASSERT_TRUE(client.Activer(true));
  EXPECT_EQ(client.Envoyes.size(), 1u);
  // Stopping one millisecond short of the period and then adding it pins the period at exactly
  // 5000 ms, not just somewhere near.
  FMinuteries.Avancer(4999);
  EXPECT_EQ(client.Envoyes.size(), 1u);
  FMinuteries.Avancer(1);
  EXPECT_EQ(client.Envoyes.size(), 2u);
  // A server known, then the port changes: the table empties and a request leaves at once.
  client.Recevoir(AdresseUdp("127.0.0.2", 40001), CM_SIGNALER_PRESENCE);
  // A presence signal alone is enough to create the record; no descriptor has come yet.
  ASSERT_EQ(client.TableServeurPresent().Count(), 1);
  int changements = 0;
  // Installed after the server is known, so the counter sees nothing but the effect of the port
  // change.
  client.SurChangementServeursPresents = [&] { ++changements; };
  // Drops the earlier requests and the descriptor sent in answer to the signal, so that what
  // remains was caused by the port change.
  client.Envoyes.clear();
  client.SetPortDistant(QStringLiteral("40002"));
  EXPECT_EQ(client.TableServeurPresent().Count(), 0);
  EXPECT_EQ(changements, 1);
  ASSERT_EQ(client.Envoyes.size(), 1u);
  EXPECT_EQ(ntohs(client.Envoyes[0].Destinataire.sin_port), 40002);
  // Changing the port keeps the broadcast address chosen earlier.
  EXPECT_EQ(client.Envoyes[0].Destinataire.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
  // Inactive, only the port changes.
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  client.Envoyes.clear();
  client.SetPortDistant(QStringLiteral("40003"));
  EXPECT_TRUE(client.Envoyes.empty());
  // Four request periods pass with nothing sent, so deactivation really stopped the timer.
  FMinuteries.Avancer(20000);
  EXPECT_TRUE(client.Envoyes.empty());
}

// ---------------------------------------------------------------------------
// What comes in

TEST_F(CommunicationUdp, PropreDiffusionIgnoree) {
  TServeurUdpEssai serveur(nullptr, nullptr);
  ASSERT_TRUE(serveur.Activer(true));
  // No local port was set, so the number is read after activation. The test needs the real one,
  // since an own broadcast is recognised by address and port together.
  const uint16_t port = serveur.GetPortNum();
  ASSERT_NE(port, 0);
  // A broadcast comes back with the address of whichever interface sent it, so the loopback and
  // all the interface addresses are tried. The values go unconverted into s_addr and are thus in
  // network byte order.
  std::vector<uint32_t> propres{htonl(INADDR_LOOPBACK)};
  for (uint32_t adresse : AdressesIPv4Interfaces()) propres.push_back(adresse);
  for (uint32_t adresse : propres) {
    sockaddr_in emetteur = AdresseUdp("0.0.0.0", port);
    emetteur.sin_addr.s_addr = adresse;
    serveur.Recevoir(emetteur, CM_DEMANDER_PRESENCE, OctetsDemandePresence());
  }
  EXPECT_EQ(serveur.TableClientPresent().Count(), 0);
  EXPECT_TRUE(serveur.Envoyes.empty());
  // The same addresses from another port are peers.
  serveur.Recevoir(AdresseUdp("127.0.0.1", uint16_t(port + 1)), CM_DEMANDER_PRESENCE, OctetsDemandePresence());
  EXPECT_EQ(serveur.TableClientPresent().Count(), 1);
  const std::vector<TOrdreLu> ordres = serveur.OrdresEnvoyes();
  // Two orders answer a new peer: first the signal, without parameters, then the descriptor. Other
  // tests rely on this order when they read the descriptor at index 1.
  ASSERT_EQ(ordres.size(), 2u);
  EXPECT_EQ(ordres[0].OrdreID, CM_SIGNALER_PRESENCE);
  EXPECT_TRUE(ordres[0].Parametres.isEmpty());
  EXPECT_EQ(ordres[1].OrdreID, CM_ENVOYER_HOST);
}

TEST_F(CommunicationUdp, OrdresReseauParUdpRefusesEtSignales) {
  TServeurUdpEssai serveur(nullptr, nullptr);
  // Both handlers are connected so that an order let through by mistake would show as a count,
  // instead of being lost for want of a listener.
  int executions = 0, reponses = 0;
  serveur.ExecuterOrdreReseau = [&](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                    const TypeChaineCourte128&, int32_t, int32_t, QByteArray&) { ++executions; };
  serveur.OnReceptionReponseOrdre = [&](const TypeInfosEchange&, const TypeChaineCourte128&, const uint8_t*,
                                        uint32_t) { ++reponses; };
  ASSERT_TRUE(serveur.Activer(true));
  // Nine bytes, and the header below announces ordre.size(). The order and its reply are well
  // formed, so their refusal comes from the transport and not from a bad length.
  const QByteArray ordre = QByteArray(1, '\1') + QByteArray(8, 'o');
  const QByteArray envoi = EnteteEnvoyerOrdreReseau(TypeInfosEchange{1, TypeGenreEchange::GE_Unique},
                                                    QStringLiteral("TOrdreX"), 0, 0, uint32_t(ordre.size())) +
                           ordre;
  const QByteArray reponse = EnteteRepondreOrdreReseau(QStringLiteral("TOrdreX"), 4) + QByteArray(4, 'r');
  const sockaddr_in pair = AdresseUdp("127.0.0.3", 40000);
  serveur.Recevoir(pair, CM_ENVOYER_OrdreReseau, envoi);
  serveur.Recevoir(pair, CM_REPONDRE_OrdreReseau, reponse);
  EXPECT_EQ(executions, 0);
  EXPECT_EQ(reponses, 0);
  // One report for each refused order, while the sender itself gets no answer.
  ASSERT_EQ(serveur.Rapports.size(), 2u);
  EXPECT_TRUE(serveur.Rapports[0].contains(QStringLiteral("UDP")));
  EXPECT_TRUE(serveur.Envoyes.empty());
}

TEST_F(CommunicationUdp, TablesBorneesEtSilence) {
  TServeurUdpEssai serveur(nullptr, nullptr);
  // Set before activation, and one less than the number of peers used below, so that the third one
  // meets a full table.
  serveur.SetNombreMaxPairs(2);
  std::vector<int32_t> supprimes;
  serveur.SurSuppressionInfosDistant = [&](int32_t AIdent, int32_t) { supprimes.push_back(AIdent); };
  ASSERT_TRUE(serveur.Activer(true));
  const sockaddr_in pairs[] = {AdresseUdp("10.0.0.1", 1000), AdresseUdp("10.0.0.2", 1000),
                               AdresseUdp("10.0.0.3", 1000)};
  for (const sockaddr_in& p : pairs) serveur.Recevoir(p, CM_DEMANDER_PRESENCE, OctetsDemandePresence());
  EXPECT_EQ(serveur.TableClientPresent().Count(), 2);
  // Zero means not found; record numbers start at 1.
  EXPECT_EQ(serveur.TableClientPresent().TrouverParAdresse(pairs[2]), 0);
  EXPECT_EQ(serveur.OrdresEnvoyes().size(), 4u);  // the third had no answer
  // The second keeps talking, the first falls silent: it goes after 3 ticks and a fourth.
  for (int tick = 0; tick < 4; ++tick) {
    // Speaking before each tick brings the second peer's counter back to its full value. The
    // silent first peer goes 3, 2, 1, 0 over three ticks and is removed by the fourth.
    serveur.Recevoir(pairs[1], CM_DEMANDER_PRESENCE, OctetsDemandePresence());
    FMinuteries.Avancer(PeriodeControleActiviteUdp);
  }
  EXPECT_EQ(supprimes, (std::vector<int32_t>{1}));
  EXPECT_EQ(serveur.TableClientPresent().Count(), 1);
  // Room again: the third gets a record and the next ident.
  serveur.Recevoir(pairs[2], CM_DEMANDER_PRESENCE, OctetsDemandePresence());
  // The record number locates a line in the table, whereas IdentConnexion names the connection;
  // the two are looked up and checked apart.
  const int32_t numero = serveur.TableClientPresent().TrouverParAdresse(pairs[2]);
  TypeClientIP client;
  ASSERT_TRUE(serveur.TableClientPresent().Lire(numero, client));
  // Idents are not reused: 1 has been freed, yet the next is 3. The earlier refusal of this same
  // peer used up no ident either, or it would now be 4.
  EXPECT_EQ(client.IdentConnexion, 3);
  EXPECT_EQ(client.Proto, TypeDefinitionProtocole::UDP);
  EXPECT_EQ(client.Statut, TypeStatutConnexion::NonAutorise);
  EXPECT_EQ(client.CompteurActivite, CompteurActiviteUdp);
  // CM_DECONNEXION removes its sender.
  TypeParamDeconnexion deconnexion;
  serveur.Recevoir(pairs[2], CM_DECONNEXION, QByteArray(reinterpret_cast<const char*>(&deconnexion), sizeof deconnexion));
  EXPECT_EQ(serveur.TableClientPresent().TrouverParAdresse(pairs[2]), 0);
}

TEST_F(CommunicationUdp, LimiteurBrancheSurLeServeur) {
  FHorloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5));
  TClassLimitationDemandeDePresence limitation;
  // The server gets a pointer to a limiter the test owns. Declaring the limiter first makes it
  // outlive the server.
  TServeurUdpEssai serveur(nullptr, &limitation);
  ASSERT_TRUE(serveur.Activer(true));
  for (int i = 0; i < 10; ++i)
    serveur.Recevoir(AdresseUdp("10.0.0.9", 2000), CM_DEMANDER_PRESENCE, OctetsDemandePresence());
  EXPECT_EQ(serveur.OrdresEnvoyes().size(), 14u);  // 7 admitted, each answered by a signal and a descriptor
  EXPECT_EQ(serveur.GetLimitationDemandeDePresence(), &limitation);
}

TEST_F(CommunicationUdp, ServeurMuetQuitteLaTableDuClient) {
  TClientUdpEssai client(nullptr);
  client.SetPortDistant(QStringLiteral("40010"));
  ASSERT_TRUE(client.Activer(true));
  int changements = 0;
  std::vector<uint16_t> ports;
  client.SurChangementServeursPresents = [&] { ++changements; };
  // The handler sees the descriptor as received; recording the ports shows it ran exactly once for
  // one descriptor.
  client.OnReceptionHostServeur = [&](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
    ports.push_back(AHost.FPortTCP);
    return true;
  };
  const sockaddr_in serveur = AdresseUdp("10.1.1.1", 40010);
  // Removes the request sent by activation, so that the single order expected below is the answer
  // to the signal.
  client.Envoyes.clear();
  client.Recevoir(serveur, CM_SIGNALER_PRESENCE);
  // The signal is answered by this client's descriptor.
  std::vector<TOrdreLu> ordres = client.OrdresEnvoyes();
  ASSERT_EQ(ordres.size(), 1u);
  EXPECT_EQ(ordres[0].OrdreID, CM_ENVOYER_HOST);
  TEnvoiHostClient hostClient;
  TypeVersionHostClient version;
  ASSERT_TRUE(hostClient.Deserialiser(ordres[0].Parametres, version));
  EXPECT_EQ(version, TypeVersionHostClient::VHC_HostClient);
  client.Recevoir(serveur, CM_ENVOYER_HOST, OctetsHostServeur(49500, QStringLiteral("Planning.kal")));
  ASSERT_EQ(client.TableServeurPresent().Count(), 1);
  TypeServeurIP ligne;
  // The first record of an empty table has number 1.
  ASSERT_TRUE(client.TableServeurPresent().Lire(1, ligne));
  EXPECT_TRUE(ligne.Visible);
  EXPECT_EQ(ligne.PortTCPEcoute, 49500);
  EXPECT_EQ(ligne.NomFichier, QStringLiteral("Planning.kal"));
  EXPECT_EQ(ligne.Hote, QStringLiteral("serveur"));
  EXPECT_EQ(ports, (std::vector<uint16_t>{49500}));
  EXPECT_EQ(changements, 2);  // the new server, then its descriptor
  // Silent from now on: still there after 15 s, gone by 20 s.
  FMinuteries.Avancer(15000);
  EXPECT_EQ(client.TableServeurPresent().Count(), 1);
  // The three checks passed so far used up the counter without removing the server; the fourth, at
  // 20 s, removes it. The client's own requests go on leaving meanwhile and do not count as
  // activity of the server.
  FMinuteries.Avancer(5000);
  EXPECT_EQ(client.TableServeurPresent().Count(), 0);
  // A removal through silence is notified in the same way as an arrival.
  EXPECT_EQ(changements, 3);
}

// ---------------------------------------------------------------------------
// On the loopback

TEST_F(CommunicationUdp, DeuxServeursSurUnPort) {
  TServeurUdpEssai premier(nullptr, nullptr);
  ASSERT_TRUE(premier.Activer(true));
  TServeurUdpEssai second(nullptr, nullptr);
  // The port is taken from the running first server, which guarantees the conflict without
  // choosing a fixed number that another program might hold.
  second.SetPortLocal(QString::number(premier.GetPortNum()));
  // An occupied port is an exception, not a false return. The object stays inactive and usable:
  // the same one activates below without being set up again.
  EXPECT_THROW(second.Activer(true), EActivationImpossible);
  EXPECT_FALSE(second.Actif());
  // Freed by the first's deactivation.
  premier.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  EXPECT_TRUE(second.Activer(true));
  // A port that is no number.
  TServeurUdpEssai troisieme(nullptr, nullptr);
  // Not a number, one above the largest port 65535, and a negative value. Each is refused at
  // activation, not when the port is set.
  for (const char* port : {"abc", "65536", "-1"}) {
    troisieme.SetPortLocal(QString::fromLatin1(port));
    EXPECT_THROW(troisieme.Activer(true), EConversionPortImpossible) << port;
  }
}

TEST_F(CommunicationUdp, ClientEtServeurDansLesDeuxSens) {
  TServeurUdpEssai serveur(nullptr, nullptr);
  serveur.Envoyer = true;
  // Connected before activation, because a request can be answered as soon as events are handled.
  serveur.OnRemplirInfosHostServeur = [](TCommunicationIp*, int32_t, TEnvoiHostServeur& AHost) {
    AHost.FPortTCP = 49501;
    AHost.FNomFichier = QStringLiteral("Base.kal");
  };
  std::vector<TypeGenreProcess> clientsDecrits;
  serveur.OnReceptionHostClient = [&](TCommunicationIp*, int32_t, TEnvoiHostClient& AHost) {
    clientsDecrits.push_back(AHost.FGenreProcess);
    return true;
  };
  ASSERT_TRUE(serveur.Activer(true));
  TClientUdpEssai client(nullptr);
  client.Envoyer = true;
  client.OnRemplirInfosHostClient = &RemplirHostClientUdp;
  // Sending to the loopback instead of the broadcast address makes the test independent of the
  // machine's network routes.
  client.SetAdresseDiffusion(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QString::number(serveur.GetPortNum()));
  ASSERT_TRUE(client.Activer(true));
  // This one condition covers the whole exchange: the client's request, the server's signal and
  // descriptor, then the client's descriptor in answer to the signal.
  ASSERT_TRUE(AttendreUdp([&] { return !clientsDecrits.empty(); }));
  TypeServeurIP vu;
  // Lire must come first in the condition, since it fills vu before Visible is read. The client's
  // record is awaited apart because it is filled by other datagrams than the server's.
  ASSERT_TRUE(AttendreUdp([&] { return client.TableServeurPresent().Lire(1, vu) && vu.Visible; }));
  EXPECT_EQ(vu.PortTCPEcoute, 49501);
  EXPECT_EQ(vu.NomFichier, QStringLiteral("Base.kal"));
  EXPECT_EQ(ntohs(vu.Adresse.sin_port), serveur.GetPortNum());
  // Exactly one descriptor: the test clock does not move, so no periodic request can start a
  // second exchange.
  EXPECT_EQ(clientsDecrits, (std::vector<TypeGenreProcess>{TypeGenreProcess::GP_Client}));
  TypeClientIP presente;
  ASSERT_TRUE(serveur.TableClientPresent().Lire(1, presente));
  EXPECT_EQ(presente.GenreClient, TypeGenreProcess::GP_Client);
  EXPECT_EQ(ntohs(presente.Adresse.sin_port), client.GetPortNum());
  // The other way: the server sends to every present client.
  int deconnexions = 0;
  client.SurChangementServeursPresents = [&] { ++deconnexions; };
  TypeParamDeconnexion deconnexion;
  // The recipients come from the server's table of present clients, so this also checks that the
  // address recorded there really reaches the client.
  serveur.EnvoyerOrdreRecord(serveur.AToutLeMondeConnecte(), CM_DECONNEXION, &deconnexion, sizeof deconnexion);
  ASSERT_TRUE(AttendreUdp([&] { return client.TableServeurPresent().Count() == 0; }));
  EXPECT_EQ(deconnexions, 1);
}

// Each side keeps the descriptors it made and read: what changes is still
// sent and recorded, at once for the owner's values and the descriptors
// heard, after the change signal for the machine's addresses.
TEST_F(CommunicationUdp, DescripteursSuivisQuandIlsChangent) {
  // A failed ASSERT returns from the test at once, so the global reading function is restored by a
  // destructor and not by a last statement that could be skipped.
  struct TReleveEssai {
    ~TReleveEssai() { DefinirReleveMachineLocale(nullptr); }
  } restaurer;
  TypeInfosMachineLocale machine{QStringLiteral("poste.exemple"), {0x0100007F}};
  // The function captures machine by reference, so a later assignment to it is what the next
  // reading returns.
  DefinirReleveMachineLocale([&] { return machine; });

  // Sent by the server: its owner's values of the moment.
  TServeurUdpEssai serveur(nullptr, nullptr);
  uint16_t portTcp = 0;
  serveur.OnRemplirInfosHostServeur = [&](TCommunicationIp*, int32_t, TEnvoiHostServeur& AHost) {
    AHost.FPortTCP = portTcp;
  };
  ASSERT_TRUE(serveur.Activer(true));
  const sockaddr_in demandeur = AdresseUdp("127.0.0.2", 40010);
  // The same value twice, a new one, then the first again: a descriptor kept from an earlier
  // answer must not be sent once the owner's value has moved on, nor when it moves back.
  for (uint16_t port : {49600, 49600, 49601, 49600}) {
    portTcp = port;
    serveur.Envoyes.clear();
    serveur.Recevoir(demandeur, CM_DEMANDER_PRESENCE, OctetsDemandePresence());
    const std::vector<TOrdreLu> ordres = serveur.OrdresEnvoyes();
    ASSERT_EQ(ordres.size(), 2u);
    TEnvoiHostServeur host;
    TypeVersionHostServeur version{};
    ASSERT_TRUE(host.Deserialiser(ordres[1].Parametres, version));
    EXPECT_EQ(host.FPortTCP, port);
    // The host name was set by no handler here; it comes from the machine reading defined above.
    EXPECT_EQ(host.FHost, QStringLiteral("poste.exemple"));
  }
  // Read by the server: each client descriptor as it comes.
  for (TypeGenreProcess genre : {TypeGenreProcess::GP_Client, TypeGenreProcess::GP_Relais, TypeGenreProcess::GP_Client}) {
    // The third descriptor repeats the bytes of the first after a different one, so recognising
    // known bytes must still update the peer's record.
    TEnvoiHostClient hostClient;
    hostClient.FGenreProcess = genre;
    QByteArray octets;
    hostClient.Serialiser(TypeVersionHostClient::VHC_HostClient, octets);
    serveur.Recevoir(demandeur, CM_ENVOYER_HOST, octets);
    TypeClientIP presente;
    ASSERT_TRUE(serveur.TableClientPresent().Lire(serveur.TableClientPresent().TrouverParAdresse(demandeur), presente));
    EXPECT_EQ(presente.GenreClient, genre);
  }

  // Sent by the client: the machine's addresses, the new ones after the change signal.
  TClientUdpEssai client(nullptr);
  ASSERT_TRUE(client.Activer(true));
  const sockaddr_in serveurVu = AdresseUdp("127.0.0.3", 40011);
  // Provokes a descriptor by simulating a presence signal and returns the addresses it carries. It
  // uses EXPECT because ASSERT contains a plain return, which a function returning a value does
  // not allow.
  auto adressesEnvoyees = [&] {
    client.Envoyes.clear();
    client.Recevoir(serveurVu, CM_SIGNALER_PRESENCE);
    const std::vector<TOrdreLu> ordres = client.OrdresEnvoyes();
    TEnvoiHostClient host;
    TypeVersionHostClient version{};
    EXPECT_TRUE(ordres.size() == 1 && host.Deserialiser(ordres[0].Parametres, version));
    return host.FAdressesIpLocales;
  };
  EXPECT_EQ(adressesEnvoyees(), std::vector<uint32_t>{0x0100007F});
  machine.Adresses = {0x0A00000A, 0x0100007F};
  // Called once the new addresses are in place, so that the reading it brings about finds them.
  OublierInfosMachineLocale();
  EXPECT_EQ(adressesEnvoyees(), (std::vector<uint32_t>{0x0A00000A, 0x0100007F}));

  // Read by the client: each server descriptor as it comes, a repeated one
  // after others pushed it out too; one that does not read changes nothing.
  struct Lu {
    QByteArray Octets;
    uint16_t Port;  // what the record then holds
    const char* Fichier;
  };
  const QByteArray a = OctetsHostServeur(49700, QStringLiteral("A.kal"));
  // Readable XML, but not a complete descriptor. Its port 1 must not reach the record, not even
  // partly: the rows below still expect 49700 from the descriptor before it.
  const QByteArray incomplet = QByteArrayLiteral("<?xml version=\"1.0\"?><Root><PortTcp>1</PortTcp></Root>");
  // The rows are applied in order to one and the same record, so each expected value depends on
  // the rows before it. The incomplete one comes twice because a failed reading must not pass for
  // a valid one when its bytes return.
  const Lu lus[] = {
      {a, 49700, "A.kal"},
      {OctetsHostServeur(49701, QStringLiteral("B.kal")), 49701, "B.kal"},
      {a, 49700, "A.kal"},
      {OctetsHostServeur(49702, QStringLiteral("C.kal")), 49702, "C.kal"},
      {OctetsHostServeur(49703, QStringLiteral("D.kal")), 49703, "D.kal"},
      {OctetsHostServeur(49704, QStringLiteral("E.kal")), 49704, "E.kal"},
      {OctetsHostServeur(49705, QStringLiteral("F.kal")), 49705, "F.kal"},
      {a, 49700, "A.kal"},
      {incomplet, 49700, "A.kal"},
      {incomplet, 49700, "A.kal"},
  };
  for (const Lu& lu : lus) {
    client.Recevoir(serveurVu, CM_ENVOYER_HOST, lu.Octets);
    TypeServeurIP vu;
    ASSERT_TRUE(client.TableServeurPresent().Lire(client.TableServeurPresent().TrouverParAdresse(serveurVu), vu));
    EXPECT_EQ(vu.PortTCPEcoute, lu.Port) << lu.Fichier;
    EXPECT_EQ(vu.NomFichier, QString::fromLatin1(lu.Fichier));
  }
}

TEST_F(CommunicationUdp, DatagrammeTropLongIgnoreEtSignale) {
  TServeurUdpEssai serveur(nullptr, nullptr);
  ASSERT_TRUE(serveur.Activer(true));
  // A plain system socket is used so that the datagram goes through the server's real reading
  // path, where the length limit applies, instead of through Recevoir.
  const int brut = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(brut, 0);
  const QByteArray trop(TailleMaxDatagramme + 100, 'x');
  const sockaddr_in destination = AdresseUdp("127.0.0.1", serveur.GetPortNum());
  // Checked at once: if the system refused to send, the wait below would fail for a reason
  // unrelated to the server.
  ASSERT_GT(::sendto(brut, trop.constData(), std::size_t(trop.size()), 0,
                     reinterpret_cast<const sockaddr*>(&destination), sizeof destination),
            0);
  // The result is stored and tested after the close, since a failing ASSERT would return before it
  // and leave the socket open.
  const bool signale = AttendreUdp([&] { return !serveur.Rapports.empty(); });
  ::close(brut);
  ASSERT_TRUE(signale);
  EXPECT_TRUE(serveur.Rapports[0].contains(QString::number(TailleMaxDatagramme)));
  EXPECT_EQ(serveur.TableClientPresent().Count(), 0);
}

TEST_F(CommunicationUdp, DiffusionReelleQuandLeSystemeLaPermet) {
  TServeurUdpEssai serveur(nullptr, nullptr);
  serveur.Envoyer = true;
  ASSERT_TRUE(serveur.Activer(true));
  TClientUdpEssai client(nullptr);
  client.Envoyer = true;
  client.SetPortDistant(QString::number(serveur.GetPortNum()));  // to 255.255.255.255
  ASSERT_TRUE(client.Activer(true));
  // A refusal by the system concerns the machine and not the code under test, so the test is
  // skipped instead of failed.
  if (client.LastError() != 0)
    GTEST_SKIP() << "the system refuses broadcasts here (sendto: " << std::strerror(client.LastError()) << ")";
  QElapsedTimer chrono;
  chrono.start();
  // A shorter wait than AttendreUdp's, because on many networks the absence of any datagram is an
  // ordinary outcome and leads to a skip.
  while (serveur.TableClientPresent().Count() == 0 && chrono.elapsed() < 1500)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (serveur.TableClientPresent().Count() == 0)
    GTEST_SKIP() << "no broadcast came back on this machine's interfaces (no broadcast route in this network)";
  // The request did reach the server, so from here a missing answer is a real failure.
  EXPECT_TRUE(AttendreUdp([&] { return client.TableServeurPresent().Count() == 1; }));
}

TEST_F(CommunicationUdp, ClientTcpTrouveLeControleurParPresence) {
  test::TControleurEssai controleur;
  controleur.Activer();
  ASSERT_NE(controleur.PortTcp(), 0);
  // The plain class is used, without recording, because real datagrams must flow.
  TCommunicationUdpClient recherche(nullptr);
  recherche.OnRemplirInfosHostClient = &RemplirHostClientUdp;
  recherche.SetAdresseDiffusion(QStringLiteral("127.0.0.1"));
  recherche.SetPortDistant(QString::number(controleur.PortUdp()));
  // Zero stands for no announcement yet, and the wait below relies on it.
  uint16_t portAnnonce = 0;
  recherche.OnReceptionHostServeur = [&](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
    portAnnonce = AHost.FPortTCP;
    return true;
  };
  ASSERT_TRUE(recherche.Activer(true));
  ASSERT_TRUE(AttendreUdp([&] { return portAnnonce != 0; }));
  EXPECT_EQ(portAnnonce, controleur.PortTcp());

  TCommunicationTcpClient client(nullptr);
  client.OnRemplirInfosHostClient = &RemplirHostClientUdp;
  client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
  // The TCP client connects to the port learnt by UDP, not to the one the controller reports, so
  // the discovery is truly part of the path tested.
  client.SetPortDistant(QString::number(portAnnonce));
  std::vector<TypeVersion> versions;
  client.OnReceptionHostServeur = [&](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
    EXPECT_EQ(AHost.FGenreProcess, TypeGenreProcess::GP_Controleur);
    EXPECT_EQ(AHost.FPortTCP, controleur.PortTcp());
    versions.push_back(AHost.FVersion);
    return true;
  };
  ASSERT_TRUE(client.Activer(true));
  ASSERT_TRUE(AttendreUdp([&] { return !versions.empty(); }));
  EXPECT_EQ(versions.front(), (TypeVersion{4, 1, 2, 7}));
  EXPECT_EQ(client.IdentConnexionDirecte(), 1u);
  EXPECT_EQ(client.IdentConnexionControleur(), 1u);
  // The controller heard a presence request and both descriptors.
  EXPECT_NE(std::find(controleur.OrdresUdp.begin(), controleur.OrdresUdp.end(), CM_DEMANDER_PRESENCE),
            controleur.OrdresUdp.end());
  // Awaited because the UDP descriptor answers the controller's signal in a datagram of its own,
  // with no fixed order relative to the TCP exchange.
  ASSERT_TRUE(AttendreUdp([&] { return !controleur.DescripteursUdp.empty(); }));
  ASSERT_EQ(controleur.DescripteursTcp.size(), 1u);
  EXPECT_EQ(controleur.DescripteursTcp[0].Ident, 1);
  EXPECT_EQ(controleur.DescripteursTcp[0].Genre, TypeGenreProcess::GP_Client);
  EXPECT_EQ(controleur.Connexions, 1);
  // Both clients are stopped before the controller, so they do not see it disappear while still
  // active.
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  recherche.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  controleur.Desactiver();
}

}  // namespace
}  // namespace ks
