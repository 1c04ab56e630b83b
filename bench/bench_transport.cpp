// The communication buffer and the stream digest, each beside its floor.
//
// Buffer: 256 MiB of frames (a 4-byte length, then 16 to 4096 bytes) arrive
// in pieces of 1 to 64 KiB (sizes drawn with a fixed seed); after each
// arrival the reader takes every whole frame as the frame layer does
// (Sauver, the length, the data, ReInitSauvegarde; Restaurer on a shortage).
// The floor copies the same arrivals into a preallocated array and the same
// frames out of it with memcpy. Bytes per second are the bytes that arrived;
// "allocations_par_arrivee" counts the heap allocations of the buffer's run
// (operator new) per arrival.
//
// Digest: MD5 of a 200 MiB file through HacherFlux (read by blocks of 16 KiB
// from a file stream), beside EVP_Digest over the same bytes in memory.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <cstring>
#include <random>
#include <vector>

#include "CompteurAllocations.h"
#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "network/Network.h"
#include "network/transport/BufferDynamique.h"

namespace ks::bench_transport {

constexpr int64_t TailleFlux = int64_t(256) << 20;

// The bytes that arrive (whole frames) and the sizes of the arrivals.
struct TFluxTrames {
  std::vector<uint8_t> Octets;
  std::vector<int32_t> Arrivees;
  int32_t TrameMax = 4 + 4096;

  TFluxTrames() {
    std::mt19937 alea(47);
    Octets.reserve(std::size_t(TailleFlux) + 8192);
    while (int64_t(Octets.size()) < TailleFlux) {
      const uint32_t longueur = 16 + alea() % (4096 - 16 + 1);
      const std::size_t debut = Octets.size();
      Octets.resize(debut + 4 + longueur);
      std::memcpy(&Octets[debut], &longueur, 4);
      for (uint32_t i = 0; i < longueur; i += 64) Octets[debut + 4 + i] = uint8_t(alea());
    }
    for (int64_t reste = int64_t(Octets.size()); reste > 0;) {
      const int32_t n = int32_t(std::min<int64_t>(reste, 1024 + alea() % (64 * 1024 - 1024 + 1)));
      Arrivees.push_back(n);
      reste -= n;
    }
  }
};

const TFluxTrames& Flux() {
  static const TFluxTrames flux;
  return flux;
}

void BM_BufferDynamique(benchmark::State& state) {
  const TFluxTrames& flux = Flux();
  std::vector<uint8_t> trame(std::size_t(flux.TrameMax));
  int64_t trames = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    TBufferDynamique* buffer = TBufferDynamique::Create();
    const int64_t avant = bench::NombreAllocations();
    const uint8_t* source = flux.Octets.data();
    for (const int32_t arrivee : flux.Arrivees) {
      buffer->Put(source, arrivee);
      source += arrivee;
      for (;;) {
        buffer->Sauver();
        uint32_t longueur = 0;
        if (!buffer->Get(&longueur, 4) || !buffer->Get(trame.data(), longueur)) {
          buffer->Restaurer();
          break;
        }
        buffer->ReInitSauvegarde();
        ++trames;
      }
    }
    allocations += bench::NombreAllocations() - avant;
    benchmark::DoNotOptimize(trame.data());
    buffer->ReleaseRef();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(flux.Octets.size()));
  state.counters["allocations_par_arrivee"] =
      double(allocations) / double(int64_t(state.iterations()) * int64_t(flux.Arrivees.size()));
  state.counters["trames"] = double(trames) / double(state.iterations());
}
BENCHMARK(BM_BufferDynamique)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the arrivals copied into a preallocated array, the frames out.
void BM_PlancherMemcpy(benchmark::State& state) {
  const TFluxTrames& flux = Flux();
  std::vector<uint8_t> tableau(flux.Octets.size());
  std::vector<uint8_t> trame(std::size_t(flux.TrameMax));
  for (auto _ : state) {
    const uint8_t* source = flux.Octets.data();
    std::size_t ecrits = 0;
    std::size_t lus = 0;
    for (const int32_t arrivee : flux.Arrivees) {
      std::memcpy(tableau.data() + ecrits, source, std::size_t(arrivee));
      source += arrivee;
      ecrits += std::size_t(arrivee);
      for (;;) {
        uint32_t longueur = 0;
        if (ecrits - lus < 4) break;
        std::memcpy(&longueur, tableau.data() + lus, 4);
        if (ecrits - lus - 4 < longueur) break;
        std::memcpy(trame.data(), tableau.data() + lus + 4, longueur);
        lus += 4 + longueur;
      }
    }
    benchmark::DoNotOptimize(trame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(flux.Octets.size()));
}
BENCHMARK(BM_PlancherMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int64_t TailleFichierHache = int64_t(200) << 20;

// The 200 MiB file (and its bytes in memory), made once.
struct TFichierHache {
  QTemporaryDir Dossier;
  QString Chemin = Dossier.filePath(QStringLiteral("flux.bin"));
  QByteArray Octets;

  TFichierHache() : Octets(qsizetype(TailleFichierHache), '\0') {
    std::mt19937 alea(11);
    for (qsizetype i = 0; i < Octets.size(); i += 4) {
      const uint32_t v = alea();
      std::memcpy(Octets.data() + i, &v, 4);
    }
    TFileStream fichier(Chemin, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
    for (qsizetype i = 0; i < Octets.size(); i += 1 << 20)
      fichier.Write(Octets.constData() + i, int32_t(std::min<qsizetype>(1 << 20, Octets.size() - i)));
  }
};

const TFichierHache& FichierHache() {
  static const TFichierHache fichier;
  return fichier;
}

void BM_HacherFluxMD5Fichier(benchmark::State& state) {
  const TFichierHache& fichier = FichierHache();
  TFileStream flux(fichier.Chemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  for (auto _ : state) benchmark::DoNotOptimize(HacherMD5Flux(flux));
  state.SetBytesProcessed(int64_t(state.iterations()) * TailleFichierHache);
}
BENCHMARK(BM_HacherFluxMD5Fichier)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EVPDigestMD5Memoire(benchmark::State& state) {
  const TFichierHache& fichier = FichierHache();
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  for (auto _ : state) {
    EVP_Digest(fichier.Octets.constData(), std::size_t(fichier.Octets.size()), empreinte, &taille, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(empreinte);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * TailleFichierHache);
}
BENCHMARK(BM_EVPDigestMD5Memoire)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_transport

int main(int argc, char** argv) {
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserNetwork();
  return 0;
}
