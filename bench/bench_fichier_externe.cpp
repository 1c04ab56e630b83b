// Loading a stored external file (ChargerFichier: the size compared with its
// row, the file read whole in place into the stream, its MD5 digest checked)
// of 50 MB, in MB/s, beside a plain read of the same file into memory hashed
// with the same MD5 in the same run. Goal: at least 0.8 of the plain read (no
// extra copy of the bytes).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace {

using namespace ks;

constexpr int64_t cTaille = 50 * 1024 * 1024;

// A base with one external file of cTaille random bytes on disk.
struct BancFichierExterne {
  QTemporaryDir dossier;
  std::unique_ptr<TBaseXiKS> base = NouvelleBaseXiKS(0, nullptr, nullptr);
  TXiFichierExterne* fichiers = base->XiFichierExterne();
  QString chemin;
  uint32_t numero = 0;

  BancFichierExterne() {
    fichiers->SetInstanciateurConfiguration(
        Nouveau<TInstanciateurConfigurationFichierExterneKS>(base.get(), dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(dossier.filePath(QStringLiteral("banc.kal")));
    QString racine;
    fichiers->RepertoireRacineDuGenre(1, racine);
    chemin = racine + QStringLiteral("/banc.bin");
    QByteArray contenu(qsizetype(cTaille), Qt::Uninitialized);
    std::mt19937_64 aleas(65);
    for (qsizetype i = 0; i + 8 <= contenu.size(); i += 8) {
      const uint64_t x = aleas();
      std::memcpy(contenu.data() + i, &x, 8);
    }
    QFile::remove(chemin);
    std::filesystem::create_directories(racine.toStdString());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) std::abort();
    f.close();
    TypeFichierExterne ligne{.Genre = 1, .CheminRelatif = QStringLiteral("banc.bin"), .Taille = cTaille,
                             .Checksum = OctetsEnHexa(HacherMD5Tampon(contenu.constData(), contenu.size()))};
    numero = fichiers->CreerArticle(ligne);
  }
};

// Made by main before the runs and freed before the model ends.
BancFichierExterne* gBanc = nullptr;
BancFichierExterne& Banc() { return *gBanc; }

void FichierExterne_ChargerFichier(benchmark::State& state) {
  BancFichierExterne& banc = Banc();
  for (auto _ : state) {
    Ptr<TFluxSerialisable> flux = banc.fichiers->ChargerFichier(banc.numero);
    benchmark::DoNotOptimize(flux->Flux().Memory());
  }
  state.SetBytesProcessed(state.iterations() * cTaille);
}

// The peer: the file read whole into memory, then hashed.
void LecturePlusMD5_MemeFichier(benchmark::State& state) {
  BancFichierExterne& banc = Banc();
  for (auto _ : state) {
    QFile f(banc.chemin);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    std::vector<uint8_t> octets(std::size_t(f.size()));
    if (f.read(reinterpret_cast<char*>(octets.data()), qint64(octets.size())) != qint64(octets.size())) std::abort();
    const QByteArray empreinte = HacherMD5Tampon(octets.data(), int64_t(octets.size()));
    benchmark::DoNotOptimize(empreinte.constData());
  }
  state.SetBytesProcessed(state.iterations() * cTaille);
}

BENCHMARK(FichierExterne_ChargerFichier)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LecturePlusMD5_MemeFichier)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  {
    auto banc = std::make_unique<BancFichierExterne>();
    gBanc = banc.get();
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto charge = rapporteur.Mediane("FichierExterne_ChargerFichier");
    const auto pair = rapporteur.Mediane("LecturePlusMD5_MemeFichier");
    if (charge && pair) {
      // Medians are CPU times per iteration in ms.
      const double mbCharge = double(cTaille) / 1e6 / (*charge / 1e3), mbPair = double(cTaille) / 1e6 / (*pair / 1e3);
      std::printf("\n50 MB file, median of the runs (MB/s); goal: ChargerFichier at least 0.8 of the plain read\n");
      std::printf("%-28s %10.1f\n%-28s %10.1f\n%-28s %10.2f\n", "ChargerFichier", mbCharge, "read + MD5", mbPair,
                  "ratio", mbCharge / mbPair);
    }
    gBanc = nullptr;
  }
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
