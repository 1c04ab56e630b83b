// Network orders through the data server object, beside a yardstick: round
// trips between the program's TCP clients and one KsServeur process (started
// by the benchmark on a free loopback port, shared by every line).
//
// BM_AppelServiceServeur/n: n connections; one iteration sends, on each, the
// one-parameter remote call a client makes first ("RecupererProxies" of the
// server-level list, which a client may call before its login) and waits in
// the main loop for every answer. Each call crosses the server object: the
// order is read, admitted on the server's description of the method, run
// with its sender as the connected user, and answered.
// BM_TraitementLongPlancher/n (the floor): the same connections; one
// iteration sends a long-processing request on each, which the TCP server
// answers itself, without any network order.
// "AR/s" is round trips per second; the goal is the service call at 70 % of
// the floor's rate or better, with 1 and with 50 connections. The table at
// the end gives the medians of the real time per iteration and that ratio.
//
// Run pinned (taskset -c K): KsServeur inherits the affinity, so the server
// and its clients share the core in both lines alike.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "network/Network.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/transport/Protocole.h"

namespace ks::bench_ordres_serveur {

template <class F>
bool PomperOrdresServeur(F AFini, qint64 ADelai = 60000) {
  QElapsedTimer chrono;
  chrono.start();
  while (!AFini()) {
    if (chrono.elapsed() > ADelai) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// The KsServeur process of the run, started on first use, stopped (SIGTERM) at the end.
class TKsServeurOrdres {
 public:
  static TKsServeurOrdres& Instance() {
    static TKsServeurOrdres instance;
    return instance;
  }
  uint16_t Port() {
    if (FPort || FEchec) return FPort;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), FRacine.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), FRacine.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRacine.path());
    FProcessus.setProcessEnvironment(env);
    FProcessus.start(QStringLiteral(KS_PROGRAMME_KSSERVEUR),
                     {QStringLiteral("-PortTcp"), QStringLiteral("0"), QStringLiteral("-AdresseTcp"),
                      QStringLiteral("127.0.0.1")});
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < 20000 && FProcessus.state() != QProcess::NotRunning) {
      if (!FProcessus.canReadLine()) {
        FProcessus.waitForReadyRead(100);
        continue;
      }
      const QList<QByteArray> mots = FProcessus.readLine().trimmed().split(' ');
      if (mots.size() == 3 && mots[0] == "KsServeur:" && mots[1] == "TCP") return FPort = uint16_t(mots[2].toUInt());
    }
    FEchec = true;
    return 0;
  }
  void Arreter() {
    if (FProcessus.state() == QProcess::NotRunning) return;
    ::kill(pid_t(FProcessus.processId()), SIGTERM);
    if (!FProcessus.waitForFinished(10000)) FProcessus.kill();
  }

 private:
  QTemporaryDir FRacine;
  QProcess FProcessus;
  uint16_t FPort = 0;
  bool FEchec = false;
};

// A client that counts what comes back: the answers of network orders (and
// whether each was the call's own), the long-processing answers.
class TClientOrdres : public TCommunicationTcpClient {
 public:
  TClientOrdres() : TCommunicationTcpClient(nullptr) {
    OnReceptionReponseOrdre = [this](const TypeInfosEchange&, const TypeChaineCourte128& ANom, const uint8_t*, uint32_t) {
      ++Reponses;
      Autres += QString(ANom) != QStringLiteral("TOrdreInvocationService");
    };
  }
  int64_t Reponses = 0;
  int64_t Autres = 0;
  int64_t TraitementsLongs = 0;

 protected:
  void SurOrdreRecu(const sockaddr_in&, const TypeInfosEchange&, uint32_t aOrdreId) override {
    TraitementsLongs += aOrdreId == CM_REPONDRE_TRAITEMENT_LONG;
  }
};

// n connections to the run's KsServeur, each with its idents; empty on failure.
std::vector<std::unique_ptr<TClientOrdres>> ConnecterOrdres(int ANombre, benchmark::State& AEtat) {
  std::vector<std::unique_ptr<TClientOrdres>> clients;
  const uint16_t port = TKsServeurOrdres::Instance().Port();
  if (!port) {
    AEtat.SkipWithError("KsServeur");
    return {};
  }
  for (int i = 0; i < ANombre; ++i) {
    auto client = std::make_unique<TClientOrdres>();
    client->SetAdresseDistant(QStringLiteral("127.0.0.1"));
    client->SetPortDistant(QString::number(port));
    if (!client->Activer(true)) {
      AEtat.SkipWithError("connexion");
      return {};
    }
    clients.push_back(std::move(client));
  }
  if (!PomperOrdresServeur([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->IdentConnexionDirecte() != 0; });
      })) {
    AEtat.SkipWithError("idents");
    return {};
  }
  return clients;
}

void BM_AppelServiceServeur(benchmark::State& state) {
  const int nombre = int(state.range(0));
  std::vector<std::unique_ptr<TClientOrdres>> clients = ConnecterOrdres(nombre, state);
  if (clients.empty()) return;
  const QByteArray appel = test::OctetsAppelRecupererProxies();
  int64_t attendues = 0;
  for (auto _ : state) {
    for (const auto& client : clients) {
      QByteArray octets = appel;  // shared, not copied; the send takes its reference
      client->EnvoyerOrdreReseau(client->DuClient(0), QStringLiteral("TOrdreInvocationService"), 0, 1, octets);
    }
    attendues += nombre;
    if (!PomperOrdresServeur([&] {
          int64_t recues = 0;
          for (const auto& c : clients) recues += c->Reponses;
          return recues >= attendues;
        }))
      return state.SkipWithError("réponse perdue");
  }
  for (const auto& client : clients)
    if (client->Autres) return state.SkipWithError("appel refusé");
  state.counters["AR/s"] = benchmark::Counter(double(attendues), benchmark::Counter::kIsRate);
  for (const auto& client : clients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_AppelServiceServeur)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TraitementLongPlancher(benchmark::State& state) {
  const int nombre = int(state.range(0));
  std::vector<std::unique_ptr<TClientOrdres>> clients = ConnecterOrdres(nombre, state);
  if (clients.empty()) return;
  TypeParamTraitementLong demande;
  int64_t attendues = 0;
  for (auto _ : state) {
    // Start and stop in turns: the server answers each with a change of state.
    demande.aActiver = uint8_t(attendues / nombre % 2 == 0);
    for (const auto& client : clients)
      client->EnvoyerOrdreRecord(client->DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande);
    attendues += nombre;
    if (!PomperOrdresServeur([&] {
          int64_t recues = 0;
          for (const auto& c : clients) recues += c->TraitementsLongs;
          return recues >= attendues;
        }))
      return state.SkipWithError("réponse perdue");
  }
  state.counters["AR/s"] = benchmark::Counter(double(attendues), benchmark::Counter::kIsRate);
  for (const auto& client : clients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_TraitementLongPlancher)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console reporter, keeping the real time per iteration of every run by
// line and argument ("BM_AppelServiceServeur/50").
class TRapporteurOrdres : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& r : ARuns)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        FTemps[r.run_name.function_name + "/" + r.run_name.args].push_back(r.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::optional<double> Mediane(const std::string& ANom) const {
    const auto trouve = FTemps.find(ANom);
    if (trouve == FTemps.end() || trouve->second.empty()) return std::nullopt;
    std::vector<double> v = trouve->second;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> FTemps;
};

}  // namespace ks::bench_ordres_serveur

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  ks::bench_ordres_serveur::TRapporteurOrdres rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nReal time per iteration, median of the runs (us); service call against the floor\n");
  std::printf("%-8s %14s %14s %10s\n", "clients", "appel", "plancher", "rate");
  for (const char* n : {"1", "50"}) {
    const auto appel = rapporteur.Mediane(std::string("BM_AppelServiceServeur/") + n);
    const auto plancher = rapporteur.Mediane(std::string("BM_TraitementLongPlancher/") + n);
    if (!appel || !plancher) continue;
    std::printf("%-8s %14.1f %14.1f %9.0f%%\n", n, *appel, *plancher, 100.0 * *plancher / *appel);
  }
  benchmark::Shutdown();
  ks::bench_ordres_serveur::TKsServeurOrdres::Instance().Arreter();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
