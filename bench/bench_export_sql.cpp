// The SQL script of a whole planning base, against the sqlite3 command's
// .dump of a SQLite database holding the same rows, in the same run.
//
// The base: the start-up benchmark's (BaseDemarrage.h: 1,100 resources,
// 5,000 students and their memberships, 20,000 courses, 60,000 links, the
// reference rows a written base needs and the initial rows of a new base),
// made once in a temporary folder.
//  - ExportSQL_Generique: the generic script of the base written to a file
//    (TExportSQL::Executer: the structure, one INSERT per row, flushed every
//    101 pieces, UTF-8, written aside, flushed and renamed). It runs on the
//    calling thread, as the data server's main thread runs it: its time is
//    the time the clients wait.
//  - Sqlite3_Dump: `sqlite3 FILE .dump` into a file, FILE the SQLite
//    database made by running that same generic script in sqlite3 (so the
//    same tables, columns and rows), made once outside the timing.
// Both write into the same temporary folder; the outputs are removed
// outside the timing. sqlite3 runs as a process, so the lines compare real
// (wall-clock) times. At the end: the medians and the ratio (goal: at most
// 1.5 times the dump's time).
//
// Run pinned, interleaved, repeated:
//   taskset -c 3 build/bench/bench/bench_export_sql --benchmark_enable_random_interleaving=true \
//     --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "model/testing/BaseCompleteKSEssai.h"
#include "services/Services.h"
#include "services/taches/ExportSQL.h"

extern char** environ;

namespace ks::bench_export_sql {

struct TFichiersBanc {
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Demarrage.kal"));
  QString Script = Dossier.filePath(QStringLiteral("Demarrage.sql"));
  QString Sqlite = Dossier.filePath(QStringLiteral("Demarrage.sqlite"));
  QString Sortie = Dossier.filePath(QStringLiteral("sortie.sql"));
  std::unique_ptr<essai::TStandBaseCompleteKS> Stand;
  int64_t OctetsScript = 0;
  int64_t OctetsDump = 0;
  bool Pret = false;
};
TFichiersBanc& Fichiers() {
  static TFichiersBanc fichiers;
  return fichiers;
}

// Runs AArguments (the program first, found in the PATH), its standard
// input from AEntree and its output into ASortie when given; its exit status.
int Executer(const std::vector<QByteArray>& AArguments, const QString& AEntree, const QString& ASortie) {
  std::vector<char*> arguments;
  for (const QByteArray& a : AArguments) arguments.push_back(const_cast<char*>(a.constData()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray entree = QFile::encodeName(AEntree), sortie = QFile::encodeName(ASortie);
  if (!AEntree.isEmpty()) posix_spawn_file_actions_addopen(&actions, 0, entree.constData(), O_RDONLY, 0);
  if (!ASortie.isEmpty())
    posix_spawn_file_actions_addopen(&actions, 1, sortie.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The expected errors of the script's first drops on an empty database.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int lance = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (lance != 0) return -1;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

bool ExporterScript(const QString& AChemin) {
  TExportSQL export_(&Fichiers().Stand->NetBase(), AChemin, TypeFormatSpecifiqueSQL::FSSQL_Aucun,
                     TypeEncodageFichier::TEF_Utf8, QStringLiteral("13.0.0.1"));
  return export_.Executer();
}

// The base, its script, and the SQLite database the script makes.
bool PreparerFichiers() {
  TFichiersBanc& f = Fichiers();
  if (f.Stand) return f.Pret;
  f.Stand = std::make_unique<essai::TStandBaseCompleteKS>();
  essai::TStandBaseCompleteKS& stand = *f.Stand;
  stand.NetBase().CreerBase(
      f.Base, {}, [&stand](TNetBase*) { base_demarrage::RemplirBaseAvecReferences(*stand.Base()); }, nullptr);
  if (!ExporterScript(f.Script)) {
    // What stopped it, written again to show why.
    try {
      TExportSQL export_(&stand.NetBase(), f.Script, TypeFormatSpecifiqueSQL::FSSQL_Aucun,
                         TypeEncodageFichier::TEF_Utf8);
      export_.Ecrire([](const QString&) {});
      std::fprintf(stderr, "the script of the base could not be written\n");
    } catch (const Exception& e) {
      std::fprintf(stderr, "the script of the base could not be written: %s\n", qPrintable(e.Message()));
    }
    return false;
  }
  f.OctetsScript = TFile::GetSize(f.Script);
  Executer({"sqlite3", QFile::encodeName(f.Sqlite)}, f.Script, QString());
  if (Executer({"sqlite3", QFile::encodeName(f.Sqlite), ".dump"}, QString(), f.Sortie) != 0) {
    std::fprintf(stderr, "sqlite3 .dump failed\n");
    return false;
  }
  f.OctetsDump = TFile::GetSize(f.Sortie);
  // The same rows on both sides: as many INSERT statements.
  const auto insertions = [](const QString& AChemin) {
    QFile fichier(AChemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll().count("\nINSERT INTO ") : qsizetype(-1);
  };
  const qsizetype lignesScript = insertions(f.Script), lignesDump = insertions(f.Sortie);
  QFile::remove(f.Sortie);
  f.Pret = lignesScript > 0 && lignesScript == lignesDump;
  if (!f.Pret)
    std::fprintf(stderr, "the SQLite database lacks the script's rows (%lld INSERT against %lld)\n",
                 static_cast<long long>(lignesDump), static_cast<long long>(lignesScript));
  else
    std::printf("%lld rows on each side\n", static_cast<long long>(lignesScript));
  return f.Pret;
}

void Compteurs(benchmark::State& state, int64_t AOctets) {
  state.counters["octets"] = double(AOctets);
  state.counters["octets/s"] = benchmark::Counter(double(AOctets) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void ExportSQL_Generique(benchmark::State& state) {
  if (!PreparerFichiers()) {
    state.SkipWithError("setup failed (is sqlite3 installed?)");
    return;
  }
  for (auto _ : state) {
    const bool ecrit = ExporterScript(Fichiers().Sortie);
    state.PauseTiming();
    if (!ecrit) state.SkipWithError("export failed");
    QFile::remove(Fichiers().Sortie);
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state, Fichiers().OctetsScript);
}

void Sqlite3_Dump(benchmark::State& state) {
  if (!PreparerFichiers()) {
    state.SkipWithError("setup failed (is sqlite3 installed?)");
    return;
  }
  for (auto _ : state) {
    const int statut =
        Executer({"sqlite3", QFile::encodeName(Fichiers().Sqlite), ".dump"}, QString(), Fichiers().Sortie);
    state.PauseTiming();
    if (statut != 0) state.SkipWithError("sqlite3 .dump failed");
    QFile::remove(Fichiers().Sortie);
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state, Fichiers().OctetsDump);
}

BENCHMARK(ExportSQL_Generique)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Sqlite3_Dump)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace ks::bench_export_sql

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    std::printf("\nMedians of the runs, real time (ms); ratio = ours / theirs (goal: at most 1.50)\n");
    const auto nous = rapporteur.MedianeReelle("ExportSQL_Generique"),
               autre = rapporteur.MedianeReelle("Sqlite3_Dump");
    if (nous && autre)
      std::printf("%-26s %9.1f  against %9.1f  %5.2fx\n", "script / sqlite3 .dump", *nous, *autre, *nous / *autre);
    ks::bench_export_sql::Fichiers().Stand.reset();
  }
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
