// The purge of a backup folder, against find(1) deleting the same files in
// the same run.
//
// The folder holds 10,000 backup files of 500 bases ("Base000" to
// "Base499", runs 00 to 19, ".sauv"), made in a temporary folder at the
// first run. Each iteration purges the backups of one base, keeping the
// newest: 19 files deleted, the 10,000 names read.
//  - Purge_Agent: TAgentPurgeRepertoireSauvegarde started and waited for;
//    the main thread meanwhile turns as a main loop would (a 1 ms wait per
//    turn), and the counter arret_max_ms is the longest turn beyond its wait,
//    start of the purge included: how long the main loop stood still.
//  - Find_Liste: `find <folder> -maxdepth 1 -type f ( -name A -o -name B ... )
//    -delete` over the same 19 names: the floor (it reads the folder once and
//    deletes what the list names).
// The deleted files are made again outside the timing. find runs as a
// process, so the lines compare real (wall-clock) times. At the end: the
// medians and their ratio (goal: within 2x of find).
//
// Run pinned, interleaved, repeated, with the machine's load beside it:
//   taskset -c 6 build/bench/bench/bench_purge --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 (one command line)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"

extern char** environ;

namespace ks::bench_purge {

constexpr int NombreBases = 500;
constexpr int SauvegardesParBase = 20;
const QString BasePurgee = QStringLiteral("Base250");

QTemporaryDir& Dossier() {
  static QTemporaryDir dossier;
  return dossier;
}

QString NomSauvegarde(const QString& ABase, int ARun) {
  return ABase + QStringLiteral("%1.sauv").arg(ARun, 2, 10, QLatin1Char('0'));
}

// The files of the purged base, its newest (run 19) last written.
void EcrireSauvegardesPurgees() {
  for (int run = 0; run < SauvegardesParBase; ++run) {
    QFile f(Dossier().filePath(NomSauvegarde(BasePurgee, run)));
    if (!f.exists() && f.open(QIODevice::WriteOnly)) {
      f.write("s");
      f.close();
    }
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(run * 3600), QFileDevice::FileModificationTime);
  }
}

void PreparerDossier() {
  static const bool pret = [] {
    for (int b = 0; b < NombreBases; ++b) {
      const QString base = QStringLiteral("Base%1").arg(b, 3, 10, QLatin1Char('0'));
      for (int run = 0; run < SauvegardesParBase; ++run) {
        QFile f(Dossier().filePath(NomSauvegarde(base, run)));
        if (f.open(QIODevice::WriteOnly)) f.write("s");
      }
    }
    EcrireSauvegardesPurgees();
    return true;
  }();
  (void)pret;
}

int NombreFichiers() { return int(QDir(Dossier().path()).entryList(QDir::Files).size()); }

int Executer(const std::vector<QByteArray>& AArguments) {
  std::vector<char*> arguments;
  for (const QByteArray& a : AArguments) arguments.push_back(const_cast<char*>(a.constData()));
  arguments.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return -1;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

void Purge_Agent(benchmark::State& state) {
  PreparerDossier();
  TAgentPurgeRepertoireSauvegarde agent;
  agent.SetRepertoirePurge(Dossier().path());
  agent.SetNomSauvegarde(BasePurgee);
  agent.SetNombreSauvegardesConservees(1);
  double arretMax = 0;
  using Horloge = std::chrono::steady_clock;
  for (auto _ : state) {
    auto avant = Horloge::now();
    agent.LancerPurge();
    for (;;) {
      const auto maintenant = Horloge::now();
      arretMax = std::max(arretMax, std::chrono::duration<double, std::milli>(maintenant - avant).count());
      if (!agent.PurgeEnCours()) break;
      // The wait is the loop's idle time, not a stall: counted from its end.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      avant = Horloge::now();
    }
    agent.AttendreFinPurge();
    state.PauseTiming();
    if (NombreFichiers() != NombreBases * SauvegardesParBase - (SauvegardesParBase - 1))
      state.SkipWithError("wrong files deleted");
    EcrireSauvegardesPurgees();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.counters["arret_max_ms"] = arretMax;
}

void Find_Liste(benchmark::State& state) {
  PreparerDossier();
  std::vector<QByteArray> arguments{"find", QFile::encodeName(Dossier().path()), "-maxdepth", "1", "-type", "f", "("};
  for (int run = 0; run < SauvegardesParBase - 1; ++run) {
    if (run > 0) arguments.emplace_back("-o");
    arguments.emplace_back("-name");
    arguments.push_back(QFile::encodeName(NomSauvegarde(BasePurgee, run)));
  }
  arguments.emplace_back(")");
  arguments.emplace_back("-delete");
  for (auto _ : state) {
    const int statut = Executer(arguments);
    state.PauseTiming();
    if (statut != 0) state.SkipWithError("find failed");
    if (NombreFichiers() != NombreBases * SauvegardesParBase - (SauvegardesParBase - 1))
      state.SkipWithError("wrong files deleted");
    EcrireSauvegardesPurgees();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
}

BENCHMARK(Purge_Agent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Find_Liste)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_purge

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto nous = rapporteur.MedianeReelle("Purge_Agent"), find = rapporteur.MedianeReelle("Find_Liste");
    if (nous && find)
      std::printf("\nMedians of the runs, real time (ms): purge %.3f against find %.3f: %.2fx (goal: at most 2.00)\n",
                  *nous, *find, *nous / *find);
  }
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
