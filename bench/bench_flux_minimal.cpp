// The minimal stream over a base file of 100 MiB (PARAM and two DATA blocks
// of 1,600 pieces of 32,768 bytes each: 3,201 SHA-256 pieces), against a
// peer whose copy differs in one piece, beside sha256sum of the same file in
// the same run.
//  - BM_FluxMinimalUnePieceDifferente: the peer's fingerprints read, then the
//    minimal stream written (the server's skeleton made beforehand, as the
//    server keeps it); counters "octets_produits" (the stream's size) and
//    "pieces";
//  - BM_SqueletteServeur: the server's skeleton made (every piece hashed);
//  - BM_Sha256sum: the program sha256sum over the same file on disk (its
//    output discarded).
// Counter "MB/s": bytes of the file per second.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "MainDatabase.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/testing/FichierNetBaseEssai.h"
#include "database/testing/SqueletteEssai.h"

namespace ks::bench_flux_minimal {

constexpr int32_t TaillePiece = TDecoupeurDonneesBrutesStandard::TailleBlocServeur;
constexpr int64_t PiecesParDonnee = 1600;

QByteArray EntierBench(uint32_t AValeur) {
  QByteArray o;
  for (int i = 0; i < 4; ++i) o += char(AValeur >> (8 * i));
  return o;
}
QByteArray ChaineBench(const QByteArray& ATexte) { return EntierBench(uint32_t(ATexte.size())) + ATexte; }

// A DATA block of ANom whose whole block is APieces pieces long, its content
// bytes drawn from AGraine.
QByteArray BlocDonneeBench(const QByteArray& ANom, uint32_t AGraine) {
  const QByteArray entete = ChaineBench("DATA") + ChaineBench(ANom) + ChaineBench("TNetXiSallesRejeu");
  const int64_t contenu = PiecesParDonnee * TaillePiece - entete.size() - 4;
  QByteArray bloc = entete + EntierBench(uint32_t(contenu));
  bloc.reserve(qsizetype(PiecesParDonnee * TaillePiece));
  uint32_t x = AGraine;
  for (int64_t i = 0; i < contenu; ++i) {
    x = x * 1664525u + 1013904223u;
    bloc += char(x >> 24);
  }
  return bloc;
}

// The server's file: the golden file's heads and PARAM, then SALLES and AMPHIS.
const QByteArray& FichierServeur() {
  static const QByteArray fichier = essai::FichierBaseOr().left(104) + BlocDonneeBench("SALLES", 1) +
                                    BlocDonneeBench("AMPHIS", 2);
  return fichier;
}

// A stream and the base-file formatter over it.
struct FichierEnMemoire {
  TMemoryStream* flux;
  Detenu<TBinaryFormatter> brut;
  Detenu<TNetFormatter> formateur;

  explicit FichierEnMemoire(const QByteArray& AOctets)
      : flux(new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()))),
        brut(NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux)),
        formateur(TNetDatabaseFormatter::Class().CreerSurFormateur(brut.get())) {}
  INetFormatterMonoFichier* MonoFichier() { return static_cast<TNetDatabaseFormatter*>(formateur.get()); }
  std::unique_ptr<TSqueletteNetFichier> Squelette() {
    Ptr<TDecoupeurDonneesBrutesStandard> decoupeur = Nouveau<TDecoupeurDonneesBrutesStandard>(TaillePiece);
    return MonoFichier()->FabriquerSquelette(decoupeur.get());
  }
};

void DebitBench(benchmark::State& state, int64_t AOctets) {
  state.counters["MB/s"] = benchmark::Counter(double(AOctets) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FluxMinimalUnePieceDifferente(benchmark::State& state) {
  FichierEnMemoire serveur(FichierServeur());
  std::unique_ptr<TSqueletteNetFichier> squelette = serveur.Squelette();
  QByteArray copie = FichierServeur();
  const qsizetype changee = 104 + 700 * qsizetype(TaillePiece) + 5;  // SALLES, piece 700
  copie[changee] = char(copie[changee] ^ 0xFF);
  QByteArray empreintesPair;
  {
    FichierEnMemoire pair(copie);
    std::unique_ptr<TSqueletteNetFichier> squelettePair = pair.Squelette();
    empreintesPair = essai::OctetsEmpreintes(squelettePair->FTailleEmpreinte, essai::EmpreintesDe(*squelettePair));
  }
  TMemoryStream entete;
  {
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &entete);
    serveur.MonoFichier()->EcrireDepuisSquelette(
        *squelette, f.get(), {TypeGenreElementSquelette::GES_EnteteNetFichier, TypeGenreElementSquelette::GES_EnteteNetBase},
        {});
  }
  TMemoryStream produit;
  int64_t pieces = 0;
  for (int32_t i = 0; i < squelette->GetNombreElements(); ++i) pieces += squelette->GetElement(i)->NombreEmpreintes();
  for (auto _ : state) {
    TMemoryStream recu(std::vector<uint8_t>(empreintesPair.begin(), empreintesPair.end()));
    Detenu<TBinaryFormatter> lecteur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &recu);
    int32_t tailleEmpreinte = 0;
    const std::vector<TypeEmpreinteElementSquelette> pair =
        TUtilitairesSqueletteNetFichier::DeserialiserEmpreintes(lecteur.get(), tailleEmpreinte);
    produit.Clear();
    Detenu<TBinaryFormatter> dest = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &produit);
    if (tailleEmpreinte != squelette->FTailleEmpreinte ||
        !TUtilitairesSqueletteNetFichier::FabriquerFluxMinimal(dest.get(), serveur.formateur.get(), *squelette, pair,
                                                               {}, &entete, nullptr))
      state.SkipWithError("flux minimal refusé");
  }
  state.counters["octets_produits"] = double(produit.Size());
  state.counters["pieces"] = double(pieces);
  DebitBench(state, FichierServeur().size());
}
BENCHMARK(BM_FluxMinimalUnePieceDifferente)->Unit(benchmark::kMillisecond);

void BM_SqueletteServeur(benchmark::State& state) {
  FichierEnMemoire serveur(FichierServeur());
  for (auto _ : state) {
    std::unique_ptr<TSqueletteNetFichier> squelette = serveur.Squelette();
    benchmark::DoNotOptimize(squelette.get());
  }
  DebitBench(state, FichierServeur().size());
}
BENCHMARK(BM_SqueletteServeur)->Unit(benchmark::kMillisecond);

void BM_Sha256sum(benchmark::State& state) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("Serveur.kal");
  {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(FichierServeur()) != FichierServeur().size()) {
      state.SkipWithError("fichier non écrit");
      return;
    }
  }
  for (auto _ : state) {
    QProcess sha256sum;
    sha256sum.setStandardOutputFile(QProcess::nullDevice());
    sha256sum.start(QStringLiteral("sha256sum"), {chemin});
    if (!sha256sum.waitForFinished(-1) || sha256sum.exitCode() != 0) state.SkipWithError("sha256sum en échec");
  }
  DebitBench(state, FichierServeur().size());
}
BENCHMARK(BM_Sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();  // the work is in the child process

}  // namespace ks::bench_flux_minimal

KS_BENCHMARK_MAIN_DATABASE()
