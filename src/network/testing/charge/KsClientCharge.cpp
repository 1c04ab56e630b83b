// KsClientCharge: a load program made of the program's TCP client.
//
//   KsClientCharge <address> <port> <connections> <orders> [time-out ms] [network orders]
//
// Opens the connections, then sends each connection's synchronous orders in
// turns (a long-processing request, which the frame server answers), and
// closes every connection. Prints, at the end, one line:
//   connexions <opened> reponses <answered> pertes <lost> fermetures <closed>
// and ends with 0 when every order was answered and every connection opened
// and closed, 1 otherwise (2 for bad arguments).
//
// Given a count of network orders, it speaks to KsServeur instead: each
// connection first waits for its idents and the answer to its host
// descriptor, makes its synchronous orders, then sends that many network
// orders that expect an answer, in turns: an order of a class the server
// does not serve (which it would forward to its controller, and answers
// with an exception without one), and the remote call "RecupererProxies" of
// the server-level list, which a client may make before its login (run by
// the server object and answered with its own class).
// It prints
//   pret connexions <opened> idents <distinct> descripteurs <answered> reponses <answered> pertes <lost> ordres <answered> appels <answered as calls>
// and waits for the server to stop (the time-out at most), then prints
//   deconnexions <CM_DECONNEXION with cause 4> annonces <all causes> fermetures <closed>
// and ends with 0 when every count is complete and each connection was told once.
//
//   KsClientCharge presence <address> <UDP port> <clients> [time-out ms]
//
// Each client looks for the test controller by presence (requests directed
// to the address, in bursts that its socket buffer takes), connects over TCP
// to the port its descriptor announces, gets its idents and exchanges
// descriptors. Prints
//   presences <found> connexions <opened> idents <distinct> descripteurs <answered>
// and ends with 0 when every client went the whole way.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "model/Model.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/udp/CommunicationUdp.h"
#include "network/transport/Protocole.h"

namespace {

using namespace ks;

int ExecuterClientCharge(const QString& AAdresse, const QString& APort, int ANombreConnexions, int ANombreOrdres,
                         uint32_t ADelai) {
  std::vector<std::unique_ptr<TCommunicationTcpClient>> clients;
  int fermetures = 0;
  for (int i = 0; i < ANombreConnexions; ++i) {
    auto client = std::make_unique<TCommunicationTcpClient>(nullptr);
    client->SetAdresseDistant(AAdresse);
    client->SetPortDistant(APort);
    client->SurDeconnexion = [&fermetures](TCommunicationTcp*, int32_t, int32_t) { ++fermetures; };
    if (client->Activer(true)) clients.push_back(std::move(client));
  }
  // The connections complete from the main loop.
  QElapsedTimer chrono;
  chrono.start();
  auto connectes = [&] {
    int n = 0;
    for (const auto& c : clients) n += c->Connecte();
    return n;
  };
  while (connectes() < int(clients.size()) && chrono.elapsed() < qint64(ADelai))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  const int ouvertes = connectes();

  int reponses = 0, pertes = 0;
  TypeParamTraitementLong demande;
  demande.aActiver = 1;
  for (int o = 0; o < ANombreOrdres; ++o)
    for (const auto& client : clients) {
      if (client->EnvoyerOrdreSynchrone(client->DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande,
                                        ADelai))
        ++reponses;
      else
        ++pertes;
    }
  for (const auto& client : clients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  clients.clear();
  std::printf("connexions %d reponses %d pertes %d fermetures %d\n", ouvertes, reponses, pertes, fermetures);
  const bool complet = ouvertes == ANombreConnexions && reponses == ANombreConnexions * ANombreOrdres &&
                       pertes == 0 && fermetures == ANombreConnexions;
  return complet ? 0 : 1;
}

// Waits, handling the program's events, until ACondition holds or ADelai ms passed.
template <class C>
bool AttendreChargeKs(C ACondition, uint32_t ADelai) {
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < qint64(ADelai)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return ACondition();
}

int ExecuterChargeKsServeur(const QString& AAdresse, const QString& APort, int ANombreConnexions, int ANombreOrdres,
                            uint32_t ADelai, int ANombreOrdresReseau) {
  std::vector<std::unique_ptr<TCommunicationTcpClient>> clients;
  int descripteurs = 0, ordresRepondus = 0, appelsRepondus = 0, deconnexions = 0, annonces = 0, fermetures = 0;
  for (int i = 0; i < ANombreConnexions; ++i) {
    auto client = std::make_unique<TCommunicationTcpClient>(nullptr);
    client->SetAdresseDistant(AAdresse);
    client->SetPortDistant(APort);
    client->OnReceptionHostServeur = [&descripteurs](TCommunicationIp*, int32_t, const sockaddr_in&,
                                                     TEnvoiHostServeur&) {
      ++descripteurs;
      return true;
    };
    client->OnReceptionReponseOrdre = [&ordresRepondus, &appelsRepondus](
                                          const TypeInfosEchange&, const TypeChaineCourte128& ANom, const uint8_t*,
                                          uint32_t) {
      ++ordresRepondus;
      appelsRepondus += QString(ANom) == QStringLiteral("TOrdreInvocationService");
    };
    client->OnDeconnexionApplicatif = [&](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif ACause,
                                          TDateTime) {
      ++annonces;
      deconnexions += ACause == TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur;
    };
    client->SurDeconnexion = [&fermetures](TCommunicationTcp*, int32_t, int32_t) { ++fermetures; };
    if (client->Activer(true)) clients.push_back(std::move(client));
  }
  AttendreChargeKs([&] { return descripteurs >= int(clients.size()); }, ADelai);
  int ouvertes = 0;
  std::set<uint32_t> idents;
  for (const auto& c : clients) {
    ouvertes += c->Connecte();
    if (c->IdentConnexionDirecte() != 0) idents.insert(c->IdentConnexionDirecte());
  }
  int reponses = 0, pertes = 0;
  TypeParamTraitementLong demande;
  for (int o = 0; o < ANombreOrdres; ++o)
    for (const auto& client : clients) {
      // Alternately start and stop: each request changes the connection's state.
      demande.aActiver = uint8_t(o % 2 == 0);
      if (client->EnvoyerOrdreSynchrone(client->DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande,
                                        ADelai))
        ++reponses;
      else
        ++pertes;
    }
  const QByteArray appel = test::OctetsAppelRecupererProxies();
  int appels = 0;
  for (int o = 0; o < ANombreOrdresReseau; ++o)
    for (const auto& client : clients) {
      if (o % 2 == 1) {
        QByteArray octets = appel;
        client->EnvoyerOrdreReseau(client->DuClient(0), QStringLiteral("TOrdreInvocationService"), 0, 1, octets);
        ++appels;
        continue;
      }
      QByteArray ordre = QByteArray(1, '\1') + QByteArray(16, char(o));
      client->EnvoyerOrdreReseau(client->DuClient(0), QStringLiteral("TOrdreCharge"), 0, 0, ordre);
    }
  const int attendus = ANombreConnexions * ANombreOrdresReseau;
  AttendreChargeKs([&] { return ordresRepondus >= attendus; }, ADelai);
  std::printf("pret connexions %d idents %d descripteurs %d reponses %d pertes %d ordres %d appels %d\n", ouvertes,
              int(idents.size()), descripteurs, reponses, pertes, ordresRepondus, appelsRepondus);
  std::fflush(stdout);
  // The server is stopped by whoever runs this program: each connection is told, then closed.
  AttendreChargeKs([&] { return fermetures >= int(clients.size()); }, ADelai);
  std::printf("deconnexions %d annonces %d fermetures %d\n", deconnexions, annonces, fermetures);
  std::fflush(stdout);
  clients.clear();
  const bool complet = ouvertes == ANombreConnexions && int(idents.size()) == ANombreConnexions &&
                       descripteurs == ANombreConnexions && reponses == ANombreConnexions * ANombreOrdres &&
                       pertes == 0 && ordresRepondus == attendus && appelsRepondus == appels &&
                       deconnexions == ANombreConnexions &&
                       annonces == ANombreConnexions && fermetures == ANombreConnexions;
  return complet ? 0 : 1;
}

void RemplirHostClientCharge(TCommunicationIp*, int32_t, TEnvoiHostClient& AHost) {
  AHost.FGenreProcess = TypeGenreProcess::GP_Client;
}

// The clients of one burst ask at once; the next burst waits for their answers.
constexpr int TailleRafalePresence = 20;

int ExecuterChargePresence(const QString& AAdresse, const QString& APortUdp, int ANombreClients, uint32_t ADelai) {
  std::vector<std::unique_ptr<TCommunicationUdpClient>> recherches;
  std::vector<uint16_t> ports(std::size_t(ANombreClients), 0);
  auto trouves = [&] { return int(std::count_if(ports.begin(), ports.end(), [](uint16_t p) { return p != 0; })); };
  for (int i = 0; i < ANombreClients; ++i) {
    auto recherche = std::make_unique<TCommunicationUdpClient>(nullptr);
    recherche->OnRemplirInfosHostClient = &RemplirHostClientCharge;
    recherche->SetAdresseDiffusion(AAdresse);
    recherche->SetPortDistant(APortUdp);
    recherche->OnReceptionHostServeur = [&ports, i](TCommunicationIp*, int32_t, const sockaddr_in&,
                                                    TEnvoiHostServeur& AHost) {
      ports[std::size_t(i)] = AHost.FPortTCP;
      return true;
    };
    if (!recherche->Activer(true)) return 1;
    recherches.push_back(std::move(recherche));
    if ((i + 1) % TailleRafalePresence == 0 || i + 1 == ANombreClients)
      AttendreChargeKs([&] { return trouves() == i + 1; }, ADelai);
  }
  const int presences = trouves();
  std::vector<std::unique_ptr<TCommunicationTcpClient>> clients;
  int descripteurs = 0;
  for (int i = 0; i < ANombreClients; ++i) {
    if (ports[std::size_t(i)] == 0) continue;
    auto client = std::make_unique<TCommunicationTcpClient>(nullptr);
    client->OnRemplirInfosHostClient = &RemplirHostClientCharge;
    client->SetAdresseDistant(AAdresse);
    client->SetPortDistant(QString::number(ports[std::size_t(i)]));
    client->OnReceptionHostServeur = [&descripteurs](TCommunicationIp*, int32_t, const sockaddr_in&,
                                                     TEnvoiHostServeur&) {
      ++descripteurs;
      return true;
    };
    if (client->Activer(true)) clients.push_back(std::move(client));
  }
  AttendreChargeKs([&] { return descripteurs >= int(clients.size()); }, ADelai);
  int ouvertes = 0;
  std::set<uint32_t> idents;
  for (const auto& c : clients) {
    ouvertes += c->Connecte();
    if (c->IdentConnexionDirecte() != 0) idents.insert(c->IdentConnexionDirecte());
  }
  std::printf("presences %d connexions %d idents %d descripteurs %d\n", presences, ouvertes, int(idents.size()),
              descripteurs);
  std::fflush(stdout);
  for (const auto& c : clients) c->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  for (const auto& r : recherches) r->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  const bool complet = presences == ANombreClients && ouvertes == ANombreClients &&
                       int(idents.size()) == ANombreClients && descripteurs == ANombreClients;
  return complet ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() >= 5 && arguments[1] == QStringLiteral("presence")) {
    bool ok1 = false, ok2 = true;
    const int clients = arguments[4].toInt(&ok1);
    const uint32_t delai = arguments.size() >= 6 ? arguments[5].toUInt(&ok2) : 20000;
    if (!ok1 || !ok2 || clients <= 0) {
      std::fprintf(stderr, "usage: KsClientCharge presence <adresse> <port UDP> <clients> [délai ms]\n");
      return 2;
    }
    ks::InitialiserModel();
    const int resultat = ExecuterChargePresence(arguments[2], arguments[3], clients, delai);
    ks::TBouclePrincipale::Finaliser();
    ks::FinaliserModel();
    return resultat;
  }
  bool ok1 = false, ok2 = false, ok3 = true;
  const int connexions = arguments.size() >= 5 ? arguments[3].toInt(&ok1) : 0;
  const int ordres = arguments.size() >= 5 ? arguments[4].toInt(&ok2) : 0;
  const uint32_t delai = arguments.size() >= 6 ? arguments[5].toUInt(&ok3) : 10000;
  bool ok4 = true;
  const int ordresReseau = arguments.size() >= 7 ? arguments[6].toInt(&ok4) : -1;
  if (!ok1 || !ok2 || !ok3 || !ok4 || connexions <= 0 || ordres < 0) {
    std::fprintf(stderr,
                 "usage: KsClientCharge <adresse> <port> <connexions> <ordres> [délai ms] [ordres réseau]\n");
    return 2;
  }
  // The libraries below the network; the network orders written for
  // KsServeur (the remote call among them) are declared here.
  ks::InitialiserModel();
  if (ordresReseau >= 0) {
    ks::DeclarerMetaInfoOrdresReseau();
    ks::TOrdreInvocationService::Class().DeclarerMetaInfoClasse();
  }
  const int resultat =
      ordresReseau >= 0 ? ExecuterChargeKsServeur(arguments[1], arguments[2], connexions, ordres, delai, ordresReseau)
                        : ExecuterClientCharge(arguments[1], arguments[2], connexions, ordres, delai);
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserModel();
  return resultat;
}
