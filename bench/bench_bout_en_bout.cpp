// KsServeur end to end from a client of its wire written apart from the
// program (scripts/client_ksserveur.py, in Python): one KsServeur process on a
// free loopback port and one client process, both started by the benchmark
// and shared by the lines.
//
// BM_AppelsClientPython: one iteration has the client make 20 calls of the
// one-parameter service a client makes first ("RecupererProxies" of the
// server-level list, a Cardinal in, callable before a login), each sent as a
// network order and waited for: the order read, admitted on the server's
// description of the method, run and answered, the answer block read back by
// the client.
// BM_TraitementsLongsClientPython (the floor): the same client makes 20
// long-processing round trips, which the TCP server answers itself, without
// any network order.
// "AR/s" is round trips per second. Both lines pay the same command and
// answer line between the benchmark and the client, once per 20 round trips.
// The goal: the calls at 60 % of the floor's rate or better. The table at the
// end gives the medians of the real time per iteration and that ratio.
//
// BM_AppelsClientPythonLogue and BM_TraitementsLongsClientPythonLogue: the
// same two lines over the session of the administrator's login, every frame
// enciphered both ways: KsControleur and KsServeur
// joined to it ("-Serveur <planning> -svc", its base in service), started by
// scripts/bout_en_bout_controleur.py --banc, whose client logs in through
// KsServeur before it reads the commands.
//
// BM_FermeturesClientPythonLogue: over the same logged-in session, 20 other
// clients connect (each gets its idents through the controller), then the
// client makes 20 long-processing round trips, one of the others closing
// before each (every close is told to the controller);
// BM_SansFermeturesClientPythonLogue, its peer, the same with the others
// closing after the round trips. "AR max us" is the longest round trip of
// the line's iterations. The goal: the closes' longest round trip within
// 5 ms of its peer's (no close holds the server's loop).
//
// Run pinned (taskset -c K): KsServeur and the client inherit the affinity,
// so the server, the client and the benchmark share the core in both lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AllerRetourKsServeur.h"
#include "core/application/BouclePrincipale.h"
#include "network/Network.h"

namespace ks::bench_bout_en_bout {

constexpr int cAllersRetoursParIteration = 20;

// The KsServeur process and its client, started on first use, stopped at the end.
class TBoutEnBout {
 public:
  // ALogue: the client logged in, through the controller started beside.
  static TBoutEnBout& Instance(bool ALogue) {
    static TBoutEnBout seul(false), logue(true);
    return ALogue ? logue : seul;
  }
  // Has the client run "ACommande N"; false on any failure.
  // Starts the processes (and logs in) on first use, outside the timing; false on failure.
  bool Pret() {
    if (FDemarre) return FPret;
    FDemarre = true;
    if (FLogue) {
      FClient.start(QStringLiteral(KS_PYTHON),
                    {QStringLiteral(KS_BOUT_EN_BOUT_CONTROLEUR), QStringLiteral("--banc"),
                     QStringLiteral(KS_PROGRAMME_KSSERVEUR), QStringLiteral(KS_CONTROLEUR)});
    } else {
      const uint16_t port = FServeur.DemarrerKsServeur();
      if (!port) return false;
      FClient.start(QStringLiteral(KS_PYTHON),
                    {QStringLiteral(KS_CLIENT_PYTHON), QStringLiteral("--banc"), QString::number(port)});
    }
    // Ready (logged in) once one round trip is answered.
    FPret = FClient.waitForStarted(10000);
    FPret = FPret && Executer("longs", 2);
    return FPret;
  }
  // ADetail: the number the answer gives after the count, when it gives one.
  bool Executer(const char* ACommande, int ANombre = cAllersRetoursParIteration, double* ADetail = nullptr) {
    if (!Pret()) return false;
    const QByteArray ligne = QByteArray(ACommande) + ' ' + QByteArray::number(ANombre) + '\n';
    FClient.write(ligne);
    while (!FClient.canReadLine())
      if (!FClient.waitForReadyRead(30000)) return false;
    const QList<QByteArray> mots = FClient.readLine().trimmed().split(' ');
    if (mots.value(0) != "ok") return false;
    if (ADetail) *ADetail = mots.value(2).toDouble();
    return true;
  }
  void Arreter() {
    if (FClient.state() != QProcess::NotRunning) {
      FClient.closeWriteChannel();
      if (!FClient.waitForFinished(10000)) FClient.kill();
    }
    FServeur.Arreter();
  }

 private:
  explicit TBoutEnBout(bool ALogue) : FLogue(ALogue) {}

  const bool FLogue;
  banc::TProcessusServeurBanc FServeur;
  QProcess FClient;
  bool FDemarre = false;
  bool FPret = false;
};

void Mesurer(benchmark::State& AEtat, const char* ACommande, bool ALogue) {
  int64_t allersRetours = 0;
  if (!TBoutEnBout::Instance(ALogue).Pret()) return AEtat.SkipWithError("client ou serveur");
  for (auto _ : AEtat) {
    if (!TBoutEnBout::Instance(ALogue).Executer(ACommande)) return AEtat.SkipWithError("client ou serveur");
    allersRetours += cAllersRetoursParIteration;
  }
  AEtat.counters["AR/s"] = benchmark::Counter(double(allersRetours), benchmark::Counter::kIsRate);
}

void BM_AppelsClientPython(benchmark::State& state) { Mesurer(state, "appels", false); }
BENCHMARK(BM_AppelsClientPython)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TraitementsLongsClientPython(benchmark::State& state) { Mesurer(state, "longs", false); }
BENCHMARK(BM_TraitementsLongsClientPython)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AppelsClientPythonLogue(benchmark::State& state) { Mesurer(state, "appels", true); }
BENCHMARK(BM_AppelsClientPythonLogue)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TraitementsLongsClientPythonLogue(benchmark::State& state) { Mesurer(state, "longs", true); }
BENCHMARK(BM_TraitementsLongsClientPythonLogue)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The longest round trip of the iterations, with the other clients' closes or after them.
void MesurerFermetures(benchmark::State& AEtat, const char* ACommande) {
  TBoutEnBout& boutEnBout = TBoutEnBout::Instance(true);
  if (!boutEnBout.Pret()) return AEtat.SkipWithError("client ou serveur");
  double plusLong = 0;
  for (auto _ : AEtat) {
    double iteration = 0;
    if (!boutEnBout.Executer(ACommande, cAllersRetoursParIteration, &iteration))
      return AEtat.SkipWithError("client ou serveur");
    plusLong = std::max(plusLong, iteration);
  }
  AEtat.counters["AR max us"] = plusLong;
}

void BM_FermeturesClientPythonLogue(benchmark::State& state) { MesurerFermetures(state, "fermetures"); }
BENCHMARK(BM_FermeturesClientPythonLogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SansFermeturesClientPythonLogue(benchmark::State& state) { MesurerFermetures(state, "sansfermetures"); }
BENCHMARK(BM_SansFermeturesClientPythonLogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console reporter, keeping the real time per iteration of every run by line.
class TRapporteurBoutEnBout : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& r : ARuns)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        FTemps[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        if (const auto max = r.counters.find("AR max us"); max != r.counters.end())
          FMaxima[r.run_name.function_name].push_back(max->second.value);
      }
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::optional<double> Mediane(const std::string& ANom) const { return MedianeDe(FTemps, ANom); }
  // The median of the runs' longest round trips (us).
  std::optional<double> MedianeMaxima(const std::string& ANom) const { return MedianeDe(FMaxima, ANom); }

 private:
  static std::optional<double> MedianeDe(const std::map<std::string, std::vector<double>>& AValeurs,
                                         const std::string& ANom) {
    const auto trouve = AValeurs.find(ANom);
    if (trouve == AValeurs.end() || trouve->second.empty()) return std::nullopt;
    std::vector<double> v = trouve->second;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }

  std::map<std::string, std::vector<double>> FTemps;
  std::map<std::string, std::vector<double>> FMaxima;
};

}  // namespace ks::bench_bout_en_bout

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  ks::bench_bout_en_bout::TRapporteurBoutEnBout rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nReal time per iteration of 20 round trips, median of the runs (us); calls against the floor\n");
  for (const char* suffixe : {"", "Logue"}) {
    const auto appels = rapporteur.Mediane(std::string("BM_AppelsClientPython") + suffixe);
    const auto plancher = rapporteur.Mediane(std::string("BM_TraitementsLongsClientPython") + suffixe);
    if (appels && plancher)
      std::printf("%s: appels %.1f  plancher %.1f  rate %.0f%% (goal 60%%)\n", *suffixe ? "logged in" : "no login",
                  *appels, *plancher, 100.0 * *plancher / *appels);
  }
  const auto fermetures = rapporteur.MedianeMaxima("BM_FermeturesClientPythonLogue");
  const auto sans = rapporteur.MedianeMaxima("BM_SansFermeturesClientPythonLogue");
  if (fermetures && sans)
    std::printf("20 closes: longest round trip %.0f us, without the closes %.0f us, %+.2f ms (goal at most +5 ms)\n",
                *fermetures, *sans, (*fermetures - *sans) / 1000.0);
  benchmark::Shutdown();
  ks::bench_bout_en_bout::TBoutEnBout::Instance(false).Arreter();
  ks::bench_bout_en_bout::TBoutEnBout::Instance(true).Arreter();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
