// Throughput and latency of a pipe channel, beside the system's floor in the
// same run.
//
// The channel: a server end and a client end of one byte-mode pipe, each with
// its channel thread, in one process; the main thread asks the client's
// thread to send and collects the server's reports, woken by its thread as a
// main loop would be.
// - Messages1KiB: 10,000 framed messages of 1 KiB sent through the canal,
//   until the server has reported the last one received.
// - Message64KiB: one message of 64 KiB, from the request until the report of
//   its reception (the latency).
// The floor: the same bytes (headers included) over a plain blocking
// socketpair: a writer thread writes each framed message, the reader reads
// until it has them all (Plancher1KiB); the 64 KiB message written then read
// by one thread (Plancher64KiB: the copy through the socket alone).
// Bytes per second count payload bytes; the goal is at least half the floor's
// throughput for the 1 KiB messages.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "services/Services.h"
#include "services/communication/ThreadCommunication.h"
#include "services/testing/TubesEssai.h"
#include "services/tubes/TramesTube.h"

namespace ks::bench_tubes {

using G = TypeGenreParamServiceCommunication;

constexpr int cNombreMessages1KiB = 10'000;
const QString cNomTubeBanc = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Banc\\Tubes");

// Wakes the collecting thread only when it waits.
class TReveilBanc {
 public:
  TThreadCommunication::TReveil Reveil() {
    return [this](TThreadCommunication*) {
      if (!FEnAttente.load(std::memory_order_acquire)) return;
      std::lock_guard verrou(FVerrou);
      FSignal = true;
      FCondition.notify_one();
    };
  }
  // Collects the reports of AThread into AListe until one arrives.
  void Collecter(TThreadCommunication& AThread, TListeParamServiceCommunication& AListe) {
    AThread.RecupererParamPourService(AListe);
    if (!AListe.empty()) return;
    std::unique_lock verrou(FVerrou);
    FEnAttente.store(true, std::memory_order_release);
    for (;;) {
      verrou.unlock();
      AThread.RecupererParamPourService(AListe);
      verrou.lock();
      if (!AListe.empty()) break;
      FCondition.wait(verrou, [&] { return FSignal; });
      FSignal = false;
    }
    FEnAttente.store(false, std::memory_order_release);
  }

 private:
  std::atomic<bool> FEnAttente{false};
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FSignal = false;
};

// One canal between a server thread and a client thread.
struct TBancTubes {
  test::TDossierTubesEssai dossier;
  TReveilBanc reveilServeur;
  TReveilBanc reveilClient;
  std::unique_ptr<TThreadCommunication> serveur;
  std::unique_ptr<TThreadCommunication> client;
  TCanal canalClient = cCanalAucun;
  TListeParamServiceCommunication rapports;

  TBancTubes() {
    ReglagesTubes().TailleMaxMessage = int64_t(1) << 20;
    serveur = std::make_unique<TThreadCommunication>(
        Nouveau<TPointDAttacheServeurTubesNommes>(cNomTubeBanc, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE, 0,
                                                  255, 65536, 65536, 50),
        reveilServeur.Reveil());
    AttendreServeur(G::gpDemarrage);
    client = std::make_unique<TThreadCommunication>(
        Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeBanc, GENERIC_READ_WRITE, 0), reveilClient.Reveil());
    TListeParamServiceCommunication rapportsClient;
    while (canalClient == cCanalAucun) {
      reveilClient.Collecter(*client, rapportsClient);
      for (const auto& rapport : rapportsClient)
        if (rapport.Genre == G::gpOuvertureCanal) canalClient = rapport.Canal;
      rapportsClient.clear();
    }
    AttendreServeur(G::gpOuvertureCanal);
  }
  ~TBancTubes() {
    client.reset();
    serveur.reset();
  }
  // Collects the server's reports until ANombre of kind AGenre arrived.
  void AttendreServeur(G AGenre, int ANombre = 1) {
    int vus = 0;
    while (vus < ANombre) {
      rapports.clear();
      reveilServeur.Collecter(*serveur, rapports);
      for (const auto& rapport : rapports) vus += rapport.Genre == AGenre;
    }
  }
  // The client sends every message; the server reports them all.
  void Envoyer(const QByteArray& AMessage, int ANombre) {
    for (int i = 0; i < ANombre; ++i) {
      QByteArray message = AMessage;
      client->DemanderEnvoiDonnees(canalClient, message, 0);
    }
    AttendreServeur(G::gpReceptionDonnees, ANombre);
  }
};

void BM_Messages1KiB(benchmark::State& state) {
  TBancTubes banc;
  const QByteArray message(1024, 'm');
  for (auto _ : state) banc.Envoyer(message, cNombreMessages1KiB);
  state.SetBytesProcessed(int64_t(state.iterations()) * cNombreMessages1KiB * 1024);
}

void BM_Message64KiB(benchmark::State& state) {
  TBancTubes banc;
  const QByteArray message(64 * 1024, 'g');
  for (auto _ : state) banc.Envoyer(message, 1);
  state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 1024);
}

// Reads exactly ATaille bytes from ASocket.
void LirePlancher(int ASocket, int64_t ATaille) {
  static thread_local char tampon[65536];
  for (int64_t lus = 0; lus < ATaille;) {
    const ssize_t n = ::read(ASocket, tampon, size_t(std::min<int64_t>(ATaille - lus, sizeof tampon)));
    if (n <= 0) std::abort();
    lus += n;
  }
}

void EcrirePlancher(int ASocket, const QByteArray& AOctets) {
  for (qsizetype ecrits = 0; ecrits < AOctets.size();) {
    const ssize_t n = ::write(ASocket, AOctets.constData() + ecrits, size_t(AOctets.size() - ecrits));
    if (n <= 0) std::abort();
    ecrits += n;
  }
}

struct TPaireSockets {
  int s[2];
  TPaireSockets() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s) != 0) std::abort();
  }
  ~TPaireSockets() {
    ::close(s[0]);
    ::close(s[1]);
  }
};

void BM_Plancher1KiB(benchmark::State& state) {
  TPaireSockets paire;
  const QByteArray trame = TramerMessageTube(QByteArray(1024, 'm'));
  for (auto _ : state) {
    std::thread ecrivain([&] {
      for (int i = 0; i < cNombreMessages1KiB; ++i) EcrirePlancher(paire.s[0], trame);
    });
    LirePlancher(paire.s[1], int64_t(trame.size()) * cNombreMessages1KiB);
    ecrivain.join();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * cNombreMessages1KiB * 1024);
}

void BM_Plancher64KiB(benchmark::State& state) {
  TPaireSockets paire;
  int taille = 1 << 20;
  ::setsockopt(paire.s[0], SOL_SOCKET, SO_SNDBUF, &taille, sizeof taille);
  const QByteArray trame = TramerMessageTube(QByteArray(64 * 1024, 'g'));
  for (auto _ : state) {
    EcrirePlancher(paire.s[0], trame);
    LirePlancher(paire.s[1], trame.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 1024);
}

BENCHMARK(BM_Messages1KiB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plancher1KiB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Message64KiB)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plancher64KiB)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace ks::bench_tubes

int main(int argc, char** argv) {
  ks::InitialiserServices();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserServices();
  return 0;
}
