// The UDP presence exchange beside its floor, on 127.0.0.1 in one thread.
//
// BM_EchangePresenceUdp: a TCommunicationUdpClient asks (its presence request
// directed to 127.0.0.1) and waits in the main loop until the
// TCommunicationUdpServeur's presence signal and server descriptor are read
// and recorded; the client's own descriptor, its answer to the signal, goes
// back to the server on the way (the server reads it during the next
// exchange). BM_EchangePresencePosix, the floor: two plain POSIX UDP sockets
// pass the same bytes (the request frame one way, the signal and descriptor
// frames back) with blocking calls. "Echanges/s" is exchanges per second;
// the goal is the objects at a quarter of the floor's rate or better.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/application/BouclePrincipale.h"
#include "network/Network.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/udp/CommunicationUdp.h"

namespace ks::bench_udp {

template <class F>
bool PomperBenchUdp(F AFini) {
  QElapsedTimer chrono;
  chrono.start();
  while (!AFini()) {
    if (chrono.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void RemplirHostServeurBench(TCommunicationIp*, int32_t, TEnvoiHostServeur& AHost) {
  AHost.FPortTCP = 49500;
  AHost.FNomFichier = QStringLiteral("Planning.kal");
  AHost.FIdentifiantBase = QStringLiteral("{base-du-banc}");
  AHost.FVersion = TypeVersion{4, 1, 0, 0};
}

void BM_EchangePresenceUdp(benchmark::State& state) {
  TCommunicationUdpServeur serveur(nullptr, nullptr);
  serveur.OnRemplirInfosHostServeur = &RemplirHostServeurBench;
  if (!serveur.Activer(true)) return state.SkipWithError("serveur");
  TCommunicationUdpClient client(nullptr);
  client.SetAdresseDiffusion(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QString::number(serveur.GetPortNum()));
  int64_t descripteurs = 0;
  client.OnReceptionHostServeur = [&](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur&) {
    ++descripteurs;
    return true;
  };
  if (!client.Activer(true) || !PomperBenchUdp([&] { return descripteurs > 0; }))
    return state.SkipWithError("premier échange");
  for (auto _ : state) {
    const int64_t attendu = descripteurs + 1;
    client.DemanderServeursPresents();
    if (!PomperBenchUdp([&] { return descripteurs >= attendu; })) return state.SkipWithError("échange perdu");
  }
  state.counters["Echanges/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_EchangePresenceUdp)->Unit(benchmark::kMicrosecond)->UseRealTime();

int SocketUdpBench(sockaddr_in& AAdresse) {
  const int descripteur = ::socket(AF_INET, SOCK_DGRAM, 0);
  AAdresse = {};
  AAdresse.sin_family = AF_INET;
  AAdresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t taille = sizeof AAdresse;
  if (descripteur < 0 || ::bind(descripteur, reinterpret_cast<sockaddr*>(&AAdresse), sizeof AAdresse) != 0 ||
      ::getsockname(descripteur, reinterpret_cast<sockaddr*>(&AAdresse), &taille) != 0)
    return -1;
  return descripteur;
}

void BM_EchangePresencePosix(benchmark::State& state) {
  sockaddr_in adresseServeur{}, adresseClient{};
  const int serveur = SocketUdpBench(adresseServeur);
  const int client = SocketUdpBench(adresseClient);
  if (serveur < 0 || client < 0) return state.SkipWithError("sockets");
  // The same bytes as the objects exchange.
  TEnvoiHostServeur host;
  RemplirHostServeurBench(nullptr, 0, host);
  QByteArray descripteur;
  host.Serialiser(TypeVersionHostServeur::VHS_HostServeur, descripteur);
  const QByteArray demande = test::TrameOrdre(CM_DEMANDER_PRESENCE, QByteArray(12, '\2'));
  const QByteArray signal = test::TrameOrdre(CM_SIGNALER_PRESENCE, QByteArray());
  const QByteArray hote = test::TrameOrdre(CM_ENVOYER_HOST, descripteur);
  char tampon[TailleMaxDatagramme + 1];
  auto envoyer = [](int ADe, const QByteArray& AOctets, const sockaddr_in& AA) {
    return ::sendto(ADe, AOctets.constData(), size_t(AOctets.size()), 0, reinterpret_cast<const sockaddr*>(&AA),
                    sizeof AA) == AOctets.size();
  };
  for (auto _ : state) {
    sockaddr_in emetteur{};
    socklen_t taille = sizeof emetteur;
    if (!envoyer(client, demande, adresseServeur) ||
        ::recvfrom(serveur, tampon, sizeof tampon, 0, reinterpret_cast<sockaddr*>(&emetteur), &taille) <= 0 ||
        !envoyer(serveur, signal, emetteur) || !envoyer(serveur, hote, emetteur) ||
        ::recv(client, tampon, sizeof tampon, 0) <= 0 || ::recv(client, tampon, sizeof tampon, 0) <= 0)
      return state.SkipWithError("échange");
  }
  state.counters["Echanges/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  ::close(serveur);
  ::close(client);
}
BENCHMARK(BM_EchangePresencePosix)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace ks::bench_udp

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
