// Archiving a planning and extracting it back, against Info-ZIP's zip and
// unzip over the same files in the same run.
//
// The files: the start-up benchmark's base (BaseDemarrage.h) written to its
// file, and 2,000 photos of 100 KiB (about 200 MB, bytes that do not
// compress, as JPEG data) in its companion folder's PHOTO folder, made in a
// temporary folder at the first run.
//  - Archive_Construire: the base's archive with its photos
//    (TConstructeurArchiveBaseSansProfils, deflate level 1, the descriptor
//    last, the archive forced to the disk at its end).
//  - Zip_r1: `zip -r -1 -q` of the same base file and folder.
//  - Archive_Extraire: that archive extracted whole under another name
//    (TExtracteurArchiveBaseComplete: every entry checked, held aside, then
//    moved in place).
//  - Unzip: `unzip -q -o` of the same archive into an empty folder.
// The outputs are removed outside the timing. zip and unzip run as
// processes, so the lines compare real (wall-clock) times. At the end: the
// medians and the ratios (goals: within 1.2x of zip and of unzip).
//
// Run pinned, interleaved, repeated:
//   taskset -c 3 build/bench/bench/bench_archive --benchmark_enable_random_interleaving=true \
//     --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/system/Fichiers.h"
#include "model/Model.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/archives/ExtracteurArchive.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/BaseCompleteKSEssai.h"

extern char** environ;

namespace ks::bench_archive {

constexpr int NombrePhotos = 2'000;
constexpr int TaillePhoto = 100 * 1024;

struct TFichiersBanc {
  QTemporaryDir Dossier;
  QString Bases = Dossier.filePath(QStringLiteral("Bases"));
  QString Base = Bases + QStringLiteral("/Demarrage.kal");
  QString Archive = Dossier.filePath(QStringLiteral("Demarrage.arch.zip"));
  QString ArchiveZip = Dossier.filePath(QStringLiteral("zip.zip"));
  QString Destination = Dossier.filePath(QStringLiteral("Restaure"));
  int64_t Octets = 0;
};
TFichiersBanc& Fichiers() {
  static TFichiersBanc fichiers;
  return fichiers;
}

// The base file, its photos, and the archive both extractions read.
void PreparerFichiers() {
  static const bool prets = [] {
    TFichiersBanc& f = Fichiers();
    QDir().mkpath(f.Bases);
    {
      essai::TStandBaseCompleteKS stand;
      stand.NetBase().CreerBase(f.Base, {}, [&stand](TNetBase*) { base_demarrage::RemplirBase(*stand.Base()); },
                                nullptr);
    }
    // Bytes of a xorshift: deflate finds nothing to shrink, as in JPEG data.
    uint64_t etat = 0x9E3779B97F4A7C15ull;
    QByteArray photo(TaillePhoto, '\0');
    const QString dossier = f.Bases + QStringLiteral("/Demarrage/PHOTO");
    QDir().mkpath(dossier);
    for (int i = 0; i < NombrePhotos; ++i) {
      for (qsizetype j = 0; j + 8 <= photo.size(); j += 8) {
        etat ^= etat << 13;
        etat ^= etat >> 7;
        etat ^= etat << 17;
        std::memcpy(photo.data() + j, &etat, 8);
      }
      essai::EcrireFichierEssai(dossier + QStringLiteral("/eleve%1.jpg").arg(i, 5, 10, QLatin1Char('0')), photo);
    }
    f.Octets = TFile::GetSize(f.Base) + int64_t(NombrePhotos) * TaillePhoto;
    TConstructeurArchiveBaseSansProfils constructeur(nullptr, f.Base, {TypeFichierAnnexeArchive::FAA_Photos});
    constructeur.LancerConstruction(f.Archive, nullptr);
    return true;
  }();
  (void)prets;
}

// Runs AArguments (the program first, found in the PATH) in ADossier; its exit status.
int Executer(const std::vector<QByteArray>& AArguments, const QString& ADossier) {
  std::vector<char*> arguments;
  for (const QByteArray& a : AArguments) arguments.push_back(const_cast<char*>(a.constData()));
  arguments.push_back(nullptr);
  const QString avant = QDir::currentPath();
  QDir::setCurrent(ADossier);
  pid_t pid = 0;
  const int lance = posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
  QDir::setCurrent(avant);
  if (lance != 0) return -1;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

void Compteurs(benchmark::State& state) {
  state.counters["octets/s"] =
      benchmark::Counter(double(Fichiers().Octets) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Archive_Construire(benchmark::State& state) {
  PreparerFichiers();
  const QString sortie = Fichiers().Dossier.filePath(QStringLiteral("sortie.arch.zip"));
  for (auto _ : state) {
    TConstructeurArchiveBaseSansProfils constructeur(nullptr, Fichiers().Base, {TypeFichierAnnexeArchive::FAA_Photos});
    constructeur.LancerConstruction(sortie, nullptr);
    state.PauseTiming();
    if (constructeur.NombreFichiersArchives() != NombrePhotos + 2) state.SkipWithError("entries missing");
    QFile::remove(sortie);
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state);
}

void Zip_r1(benchmark::State& state) {
  PreparerFichiers();
  const QString sortie = Fichiers().ArchiveZip;
  for (auto _ : state) {
    const int statut = Executer({"zip", "-r", "-1", "-q", QFile::encodeName(sortie), "Demarrage.kal", "Demarrage"},
                                Fichiers().Bases);
    state.PauseTiming();
    if (statut != 0) state.SkipWithError("zip failed (is it installed?)");
    QFile::remove(sortie);
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state);
}

void Archive_Extraire(benchmark::State& state) {
  PreparerFichiers();
  const QString destination = Fichiers().Destination;
  for (auto _ : state) {
    TExtracteurArchiveBaseComplete extracteur(false, destination, {TypeFichierAnnexeArchive::FAA_Photos},
                                              QStringLiteral("Restauree"));
    extracteur.Extraire(Fichiers().Archive, false);
    state.PauseTiming();
    if (extracteur.NombreExtraits() != NombrePhotos + 1) state.SkipWithError("entries missing");
    QDir(destination).removeRecursively();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state);
}

void Unzip(benchmark::State& state) {
  PreparerFichiers();
  const QString destination = Fichiers().Destination;
  for (auto _ : state) {
    const int statut =
        Executer({"unzip", "-q", "-o", QFile::encodeName(Fichiers().Archive), "-d", QFile::encodeName(destination)},
                 Fichiers().Dossier.path());
    state.PauseTiming();
    if (statut != 0) state.SkipWithError("unzip failed (is it installed?)");
    QDir(destination).removeRecursively();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state);
}

BENCHMARK(Archive_Construire)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Zip_r1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Archive_Extraire)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Unzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace ks::bench_archive

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  int code = 0;
  {
    ks::essai::TVersionProgrammeArchiveEssai version;
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    std::printf("\nMedians of the runs, real time (ms); ratio = ours / theirs (goal: at most 1.20)\n");
    const auto ligne = [&](const char* ANom, const char* ANous, const char* AAutre) {
      const auto nous = rapporteur.MedianeReelle(ANous), autre = rapporteur.MedianeReelle(AAutre);
      if (!nous || !autre) return;
      std::printf("%-26s %9.1f  against %9.1f  %5.2fx\n", ANom, *nous, *autre, *nous / *autre);
    };
    ligne("archive / zip -r -1", "Archive_Construire", "Zip_r1");
    ligne("extraction / unzip", "Archive_Extraire", "Unzip");
  }
  ks::FinaliserModel();
  benchmark::Shutdown();
  return code;
}
