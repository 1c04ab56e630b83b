// KsClientCharge: a load program made of the program's TCP client.
//
//   KsClientCharge <address> <port> <connections> <orders> [time-out ms]
//
// Opens the connections, then sends each connection's synchronous orders in
// turns (a long-processing request, which the frame server answers), and
// closes every connection. Prints, at the end, one line:
//   connexions <opened> reponses <answered> pertes <lost> fermetures <closed>
// and ends with 0 when every order was answered and every connection opened
// and closed, 1 otherwise (2 for bad arguments).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "model/Model.h"
#include "network/tcp/CommunicationTcpClient.h"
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  bool ok1 = false, ok2 = false, ok3 = true;
  const int connexions = arguments.size() >= 5 ? arguments[3].toInt(&ok1) : 0;
  const int ordres = arguments.size() >= 5 ? arguments[4].toInt(&ok2) : 0;
  const uint32_t delai = arguments.size() >= 6 ? arguments[5].toUInt(&ok3) : 10000;
  if (!ok1 || !ok2 || !ok3 || connexions <= 0 || ordres < 0) {
    std::fprintf(stderr, "usage: KsClientCharge <adresse> <port> <connexions> <ordres> [délai ms]\n");
    return 2;
  }
  // Nothing of the network needs starting for plain zipped frames: the
  // libraries below it are started.
  ks::InitialiserModel();
  const int resultat = ExecuterClientCharge(arguments[1], arguments[2], connexions, ordres, delai);
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserModel();
  return resultat;
}
