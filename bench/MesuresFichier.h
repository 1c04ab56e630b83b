// What the benchmarks of saving and opening a base file share:
//  - TPicMemoire, made just before an operation (outside the timing),
//    answers the peak of resident memory above the level at its making
//    (VmHWM reset through /proc/self/clear_refs, after malloc_trim so that
//    memory freed before is not counted as in use);
//  - CompteursFichier, the counters: "Mo" the file's size, "MB/s" bytes of
//    the file per second, "PicMo" the peak and "Pic/Taille" the peak over the size;
//  - the two yardsticks, each a benchmark's whole loop: the file read whole
//    into memory in one piece (`cat` into a buffer: an opening's physical
//    limit), and the file copied with fsync (CopierFichier: written beside,
//    flushed, renamed; a save's).
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"

namespace ks::banc {

// Resident memory (kB) from /proc/self/status: the current level ("VmRSS") or the peak ("VmHWM").
inline int64_t MemoireKo(const char* AChamp) {
  QFile statut(QStringLiteral("/proc/self/status"));
  if (!statut.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& ligne : statut.readAll().split('\n'))
    if (ligne.startsWith(AChamp)) return ligne.mid(qsizetype(qstrlen(AChamp)) + 1).simplified().split(' ')[0].toLongLong();
  return 0;
}

struct TPicMemoire {
  int64_t Depart = 0;
  TPicMemoire() {
    ::malloc_trim(0);
    QFile effacer(QStringLiteral("/proc/self/clear_refs"));
    if (effacer.open(QIODevice::WriteOnly)) effacer.write("5");  // the peak back to the current level
    Depart = MemoireKo("VmRSS:");
  }
  int64_t PicOctets() const { return (MemoireKo("VmHWM:") - Depart) * 1024; }
};

inline void CompteursFichier(benchmark::State& state, int64_t ATaille, int64_t APic) {
  state.counters["MB/s"] =
      benchmark::Counter(double(ATaille) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
  state.counters["Mo"] = double(ATaille) / 1e6;
  state.counters["PicMo"] = double(APic) / 1e6;
  state.counters["Pic/Taille"] = ATaille > 0 ? double(APic) / double(ATaille) : 0.0;
}

inline void MesurerLectureEntiere(benchmark::State& state, const QString& ANom) {
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TPicMemoire mesure;
    state.ResumeTiming();
    TFileStream fichier(ANom, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    const int64_t taille = fichier.Size();
    std::unique_ptr<uint8_t[]> octets(new uint8_t[std::size_t(taille)]);
    if (fichier.Read(octets.get(), int32_t(taille)) != taille) {
      state.SkipWithError("read failed");
      break;  // the timer is not touched again once skipped
    }
    benchmark::DoNotOptimize(octets.get());
    pic = std::max(pic, mesure.PicOctets());
  }
  CompteursFichier(state, TFile::GetSize(ANom), pic);
}

inline void MesurerCopieAvecFsync(benchmark::State& state, const QString& ASource, const QString& ACible) {
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TPicMemoire mesure;
    state.ResumeTiming();
    if (!CopierFichier(ASource, ACible, true)) {
      state.SkipWithError("copy failed");
      break;  // the timer is not touched again once skipped
    }
    pic = std::max(pic, mesure.PicOctets());
  }
  CompteursFichier(state, TFile::GetSize(ASource), pic);
}

}  // namespace ks::banc
