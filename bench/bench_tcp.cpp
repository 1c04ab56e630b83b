// The TCP client beside its floor, against the POSIX frame server (a thread
// of its own that answers every frame with one fixed frame).
//
// BM_AllerRetourClientTcp: synchronous round trips of TCommunicationTcpClient
// (a 403-byte long-processing request, its 1-byte answer; each waits in the
// main loop until its answer is decoded). BM_AllerRetourPosixBloquant, the
// floor: a blocking POSIX client that sends the same frame bytes and reads
// the answer frame. "AR/s" is round trips per second; the goal is the client
// at half the floor's rate or better.
//
// BM_Envoi100MioLecteurLent: one frame of 100 MiB of incompressible
// parameters sent by the client to a reader that takes 16 KiB at a time:
// the wall time until the reader has every byte, and "Pic/Octets", the peak
// of resident memory above the level before (the parameters made outside the
// measure) over the bytes sent. The frame and what waits in the emission
// queue should be all: at most twice the bytes sent.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "MesuresFichier.h"
#include "core/application/BouclePrincipale.h"
#include "network/Network.h"
#include "network/plateforme/Sockets.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ServeurTramesPosix.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"

namespace ks::bench_tcp {

template <class F>
bool PomperBench(F AFini) {
  QElapsedTimer chrono;
  chrono.start();
  while (!AFini()) {
    if (chrono.elapsed() > 120000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void BM_AllerRetourClientTcp(benchmark::State& state) {
  test::TServeurTramesPosix serveur;
  if (!serveur.Demarrer()) return state.SkipWithError("serveur");
  TCommunicationTcpClient client(nullptr);
  client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QString::number(serveur.Port()));
  if (!client.Activer(true) || !PomperBench([&] { return client.Connecte(); })) return state.SkipWithError("connexion");
  TypeParamTraitementLong demande;
  demande.aActiver = 1;
  for (auto _ : state)
    if (!client.EnvoyerOrdreSynchrone(client.DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande, 0))
      return state.SkipWithError("ordre perdu");
  state.counters["AR/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_AllerRetourClientTcp)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool RecevoirToutBench(int ADescripteur, char* ATampon, int64_t ATaille) {
  for (int64_t lu = 0; lu < ATaille;) {
    const ssize_t n = ::recv(ADescripteur, ATampon + lu, size_t(ATaille - lu), 0);
    if (n <= 0) return false;
    lu += n;
  }
  return true;
}

void BM_AllerRetourPosixBloquant(benchmark::State& state) {
  test::TServeurTramesPosix serveur;
  if (!serveur.Demarrer()) return state.SkipWithError("serveur");
  TSocketPosix socket = TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), serveur.Port());
  if (!socket.EstOuvert()) return state.SkipWithError("connexion");
  TypeParamTraitementLong demande;
  demande.aActiver = 1;
  const QByteArray trame = test::TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsParametres(demande));
  const int64_t tailleReponse = test::TrameReponseTraitementLong().size();
  char reponse[256];
  for (auto _ : state) {
    if (::send(socket.Descripteur(), trame.constData(), size_t(trame.size()), MSG_NOSIGNAL) != trame.size() ||
        !RecevoirToutBench(socket.Descripteur(), reponse, tailleReponse))
      return state.SkipWithError("échange");
  }
  state.counters["AR/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllerRetourPosixBloquant)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Envoi100MioLecteurLent(benchmark::State& state) {
  constexpr int64_t cTaille = int64_t(100) << 20;
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TSocketPosix ecoute = TSocketPosix::EcouterTcp(htonl(INADDR_LOOPBACK), 0);
    std::atomic<int64_t> recus{0};
    std::thread lecteur([&] {
      TSocketPosix pair = ecoute.Accepter();
      std::vector<char> tampon(16384);
      for (;;) {
        const ssize_t n = ::recv(pair.Descripteur(), tampon.data(), tampon.size(), 0);
        if (n <= 0) break;
        recus += n;
      }
    });
    TCommunicationTcpClient client(nullptr);
    client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
    client.SetPortDistant(QString::number(ecoute.PortLocal()));
    client.Activer(true);
    PomperBench([&] { return client.Connecte(); });
    // Incompressible parameters, made before the measure.
    QByteArray parametres(qsizetype(cTaille), Qt::Uninitialized);
    uint64_t x = 88172645463325252ull;
    for (qsizetype i = 0; i + 8 <= parametres.size(); i += 8) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      std::memcpy(parametres.data() + i, &x, 8);
    }
    std::vector<QByteArray> pieces{std::move(parametres)};
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    client.EnvoyerOrdre(client.DuClient(0), 0x4242, pieces);
    const bool complet = PomperBench([&] { return recus.load() >= cTaille; });
    state.PauseTiming();
    pic = std::max(pic, mesure.PicOctets());
    client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
    lecteur.join();
    if (!complet) state.SkipWithError("lecteur incomplet");
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.counters["MB/s"] = benchmark::Counter(double(cTaille) * double(state.iterations()) / 1e6,
                                              benchmark::Counter::kIsRate);
  state.counters["PicMo"] = double(pic) / 1e6;
  state.counters["Pic/Octets"] = double(pic) / double(cTaille);
}
BENCHMARK(BM_Envoi100MioLecteurLent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace ks::bench_tcp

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
