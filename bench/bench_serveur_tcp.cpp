// The TCP server beside a yardstick: round trips between the program's
// client and KsServeur, against redis-server answering PING to a plain
// POSIX client on the same loopback. Both servers are started by the
// benchmark, each on a free port (redis without persistence); a missing
// redis-server (./ks bench installs it) skips its lines.
//
// BM_AllerRetourKsServeur/n: n connections of TCommunicationTcpClient to a
// KsServeur process; one iteration sends a 403-byte long-processing request
// on each connection and waits (in the main loop) for every answer, which
// the server makes itself. BM_AllerRetourRedis/n: n blocking POSIX sockets;
// one iteration sends "PING" on each and reads every "+PONG". "AR/s" is
// round trips per second; the goal is KsServeur at 70% of redis's rate or
// better with 1 connection, 60% with 50. The clients' main loop runs on the
// program's event dispatcher (core/application/DispatcheurEpoll.h), as the
// program's does.
//
// BM_Diffusion1MioA200Connexions: a 1 MiB notification of incompressible
// bytes fanned out by an in-process TCommunicationTcpServeur to 200
// connections whose flows are enciphered, each with its own session key
// (the frame is compressed once, enciphered once per recipient); a reader
// thread drains the 200 sockets. Wall time until every byte has arrived,
// and "PicMo", the peak of resident memory above the level before.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "AllerRetourKsServeur.h"
#include "MesuresFichier.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "network/Network.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/Sockets.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/Protocole.h"

namespace ks::bench_serveur_tcp {

// A free loopback port (closed again at once).
uint16_t PortLibreBench() {
  TSocketPosix ecoute = TSocketPosix::EcouterTcp(htonl(INADDR_LOOPBACK), 0);
  return ecoute.PortLocal();
}

// KsServeur (AllerRetourKsServeur.h), or redis-server, in a process of its own.
class TProcessusServeurBench : public banc::TProcessusServeurBanc {
 public:
  // redis-server on 127.0.0.1, without persistence: its port (0 when it is not installed).
  uint16_t DemarrerRedis() {
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("redis-server"));
    if (programme.isEmpty()) return 0;
    const uint16_t port = PortLibreBench();
    FProcessus.setWorkingDirectory(FRacine.path());
    FProcessus.start(programme, {QStringLiteral("--port"), QString::number(port), QStringLiteral("--bind"),
                                 QStringLiteral("127.0.0.1"), QStringLiteral("--save"), QString(),
                                 QStringLiteral("--appendonly"), QStringLiteral("no")});
    // Ready when it answers.
    for (int essai = 0; essai < 200; ++essai) {
      TSocketPosix socket = TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), port);
      if (socket.EstOuvert()) return port;
      ::usleep(20000);
    }
    return 0;
  }
};

void BM_AllerRetourKsServeur(benchmark::State& state) {
  TProcessusServeurBench processus;
  const auto clients = banc::ConnecterClientsBanc<banc::TClientTraitementLong>(processus.DemarrerKsServeur(),
                                                                               int(state.range(0)), state);
  banc::MesurerTraitementLong(state, clients);
}
BENCHMARK(BM_AllerRetourKsServeur)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool RecevoirPongBench(int ADescripteur) {
  char reponse[7];
  for (size_t lu = 0; lu < sizeof reponse;) {
    const ssize_t n = ::recv(ADescripteur, reponse + lu, sizeof reponse - lu, 0);
    if (n <= 0) return false;
    lu += size_t(n);
  }
  return std::memcmp(reponse, "+PONG\r\n", 7) == 0;
}

void BM_AllerRetourRedis(benchmark::State& state) {
  const int nombre = int(state.range(0));
  TProcessusServeurBench processus;
  const uint16_t port = processus.DemarrerRedis();
  if (!port) return state.SkipWithError("redis-server absent (./ks bench l'installe)");
  std::vector<TSocketPosix> sockets;
  for (int i = 0; i < nombre; ++i) {
    sockets.push_back(TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), port));
    if (!sockets.back().EstOuvert()) return state.SkipWithError("connexion");
  }
  static const char cPing[] = "PING\r\n";
  int64_t echanges = 0;
  for (auto _ : state) {
    for (TSocketPosix& s : sockets)
      if (::send(s.Descripteur(), cPing, 6, MSG_NOSIGNAL) != 6) return state.SkipWithError("envoi");
    for (TSocketPosix& s : sockets)
      if (!RecevoirPongBench(s.Descripteur())) return state.SkipWithError("réponse");
    echanges += nombre;
  }
  state.counters["AR/s"] = benchmark::Counter(double(echanges), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllerRetourRedis)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Diffusion1MioA200Connexions(benchmark::State& state) {
  constexpr int cConnexions = 200;
  constexpr int64_t cTaille = int64_t(1) << 20;
  TCommunicationTcpServeur serveur(nullptr);
  serveur.SetAdresseLocal(QStringLiteral("127.0.0.1"));
  serveur.SetPortLocal(QStringLiteral("0"));
  if (!serveur.Activer(true)) return state.SkipWithError("activation");
  // The readers: 200 plain sockets drained by one thread.
  // One at a time, each accepted before the next (the listen queue is shorter than 200).
  std::vector<TSocketPosix> lecteurs;
  for (int i = 0; i < cConnexions; ++i) {
    lecteurs.push_back(TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), serveur.GetPortNum()));
    if (!lecteurs.back().EstOuvert() ||
        !banc::PomperBanc([&] { return serveur.TableClientConnecte()->Count() == i + 1; }, 10000))
      return state.SkipWithError("connexions");
  }
  // Each connection's flow enciphered with its own key.
  int cle = 0;
  std::vector<TCustomSocketFlux*> sockets;
  for (const TypeClientIP& client : serveur.TableClientConnecte()->Parcours()) sockets.push_back(client.SocketClient);
  for (TCustomSocketFlux* socket : sockets) {
    TypeInfosFluxDonnees flux;
    for (TypeFormatFluxDonnees& f : flux.Format) {
      f.Genre = TypeGenreFormatDonnees::GFD_Cryptees;  // the zipped frame, enciphered
      f.Cle = TypeChaineCourte60(QStringLiteral("cle-session-%1").arg(++cle));
    }
    serveur.SetInfosFlux(static_cast<TSocketEvenements*>(socket), flux);
  }
  QByteArray notification(qsizetype(cTaille), Qt::Uninitialized);
  uint64_t x = 88172645463325252ull;
  for (qsizetype i = 0; i + 8 <= notification.size(); i += 8) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    std::memcpy(notification.data() + i, &x, 8);
  }
  int64_t pic = 0;
  std::atomic<int64_t> recus{0};
  std::atomic<bool> fin{false};
  std::thread lecteur([&] {
    std::vector<pollfd> attentes;
    for (TSocketPosix& s : lecteurs) attentes.push_back({s.Descripteur(), POLLIN, 0});
    std::vector<char> tampon(65536);
    while (!fin.load()) {
      if (::poll(attentes.data(), attentes.size(), 50) <= 0) continue;
      for (pollfd& a : attentes)
        if (a.revents & POLLIN) {
          const ssize_t n = ::recv(a.fd, tampon.data(), tampon.size(), MSG_DONTWAIT);
          if (n > 0) recus += n;
        }
    }
  });
  int64_t minimum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<QByteArray> pieces{notification};
    const int64_t avant = recus.load();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    serveur.EnvoyerOrdre(TCommunicationTcpServeur::ATousLesClientsConnectes(), 0x4242, pieces);
    // Every recipient gets at least the notification's bytes (enciphered, incompressible).
    minimum = int64_t(cConnexions) * cTaille;
    const bool complet = banc::PomperBanc([&] { return recus.load() - avant >= minimum; });
    state.PauseTiming();
    pic = std::max(pic, mesure.PicOctets());
    if (!complet) {
      state.SkipWithError("diffusion incomplète");
      break;
    }
    state.ResumeTiming();
  }
  fin = true;
  lecteur.join();
  state.counters["MB/s"] = benchmark::Counter(double(minimum) * double(state.iterations()) / 1e6,
                                              benchmark::Counter::kIsRate);
  state.counters["PicMo"] = double(pic) / 1e6;
  serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_Diffusion1MioA200Connexions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace ks::bench_serveur_tcp

int main(int argc, char** argv) {
  // The clients wait on the program's dispatcher, as KsServeur's main loop
  // does (app/main.cpp); other threads on Qt's own (a QT_NO_GLIB given in the
  // environment is kept).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
