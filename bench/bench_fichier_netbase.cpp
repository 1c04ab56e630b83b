// Saving and opening a base of 200,000 records through its base file object,
// as the server does, against a plain copy of a file of the same size in the
// same run.
//  - Save: the whole base built as an image in memory, written to a new file
//    beside the base, flushed (fsync), renamed over the base, folder flushed.
//  - Open: the file opened with its sharing, read whole (head, parameters,
//    every DATA block) into a new base.
//  - Copy: CopierFichier of the saved file (written beside, flushed, renamed).
//  - Read whole: the saved file read into memory in one piece, as `cat` into
//    a buffer would (the opening's yardstick).
// Counters (MesuresFichier.h): "Mo" the file's size, "MB/s" bytes of the file
// per second, "PicMo" the peak of resident memory the operation adds,
// "Pic/Taille" that peak over the file's size (the largest of the iterations: the first
// save goes over the empty file just made, its image grows by reallocation;
// the next ones size the image ahead from the file). The opening reads the
// file into an image too, then builds the records (the table's own memory).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "core/system/Fichiers.h"
#include "MainDatabase.h"
#include "MesuresFichier.h"
#include "database/base/BaseXi.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace ks::bench_fichier_netbase {

constexpr int NombreArticles = 200'000;

using banc::TPicMemoire;

// A base of NombreArticles rooms, its file created under ANom (not yet written).
std::unique_ptr<essai::CoteFichierDisque> BaseRemplie(const QString& ANom) {
  auto cote = std::make_unique<essai::CoteFichierDisque>(ANom);
  for (int i = 0; i < NombreArticles; ++i) cote->Ajouter(QStringLiteral("Salle %1").arg(i), 20 + i % 50);
  Ptr<IResultat> erreur;
  cote->fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  return cote;
}

void BM_EnregistrerBase(benchmark::State& state) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  auto cote = BaseRemplie(dossier.filePath("Bench.kal"));
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TPicMemoire mesure;
    state.ResumeTiming();
    Ptr<IResultat> erreur;
    cote->fichier->Ecrire(nullptr, nullptr, erreur);
    if (erreur) state.SkipWithError("save answered an error");
    pic = std::max(pic, mesure.PicOctets());
  }
  banc::CompteursFichier(state, cote->fichier->Taille(), pic);
}
BENCHMARK(BM_EnregistrerBase)->Unit(benchmark::kMillisecond);

void BM_OuvrirBase(benchmark::State& state) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString nom = dossier.filePath("Bench.kal");
  {
    auto source = BaseRemplie(nom);
    Ptr<IResultat> erreur;
    source->fichier->Ecrire(nullptr, nullptr, erreur);
  }
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto cote = std::make_unique<essai::CoteFichierDisque>(nom);
    // Read as the opening of a base reads: the items' per-change hooks stay quiet.
    cote->base->ActiverEtat(EtatNetBaseLecture);
    TPicMemoire mesure;
    state.ResumeTiming();
    Ptr<IResultat> erreur;
    cote->fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
    cote->fichier->Lire(nullptr, nullptr, erreur);
    if (erreur || cote->baseXi->Salles->NombreArticles() != NombreArticles) state.SkipWithError("read failed");
    pic = std::max(pic, mesure.PicOctets());
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.PauseTiming();
    cote.reset();
    state.ResumeTiming();
  }
  banc::CompteursFichier(state, TFile::GetSize(nom), pic);
}
BENCHMARK(BM_OuvrirBase)->Unit(benchmark::kMillisecond);

void BM_CopieFichierMemeTaille(benchmark::State& state) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString source = dossier.filePath("Source.kal");
  {
    auto cote = BaseRemplie(source);
    Ptr<IResultat> erreur;
    cote->fichier->Ecrire(nullptr, nullptr, erreur);
  }
  banc::MesurerCopieAvecFsync(state, source, dossier.filePath("Cible.kal"));
}
BENCHMARK(BM_CopieFichierMemeTaille)->Unit(benchmark::kMillisecond);

void BM_LireFichierEntier(benchmark::State& state) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString nom = dossier.filePath("Bench.kal");
  {
    auto cote = BaseRemplie(nom);
    Ptr<IResultat> erreur;
    cote->fichier->Ecrire(nullptr, nullptr, erreur);
  }
  banc::MesurerLectureEntiere(state, nom);
}
BENCHMARK(BM_LireFichierEntier)->Unit(benchmark::kMillisecond);

}  // namespace ks::bench_fichier_netbase

KS_BENCHMARK_MAIN_DATABASE()
