// Replaying a block of 10,000 "MA" commands (record creations in the test
// journal format): read without being applied, read and decoded, read and
// applied. An "MA" read from bytes keeps its record snapshot as raw bytes and
// decodes it only on its first need, so reading alone decodes nothing
// ("decodages/commande" 0) and the difference between the first and the last
// is the decoding and the table work.
#include <benchmark/benchmark.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "MainDatabase.h"
#include "database/testing/CommandesEssai.h"

namespace ks::bench_commandes {

// The journal of ANombre creations, written by a server side.
TByteDynArray JournalCreations(int ANombre) {
  essai::CoteBaseCommandes serveur;
  TByteDynArray journal;
  for (int i = 0; i < ANombre; ++i) {
    const uint32_t numero = serveur.Ajouter(QStringLiteral("Salle %1").arg(i), 20 + i % 50);
    auto creation =
        Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero, TypeActionNetXi::Creation);
    essai::AjouterOctets(journal, serveur.Octets(creation.get()));
  }
  return journal;
}

// Reads every command of AJournal, asking each one's snapshot when ADecoder,
// applying none; the commands read.
int LireSansAppliquer(essai::CoteBaseCommandes& ACote, const TByteDynArray& AJournal, bool ADecoder) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AJournal));
  Detenu<TBinaryFormatter> binaire = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  Detenu<TNetFormatter> lecteur = ACote.liste->ClasseCourante()->CreerSurFormateur(binaire.get());
  lecteur->SetContexteSerialisation(ACote.contexte.get());
  int lues = 0;
  while (lecteur->CommandeSuit()) {
    Ptr<TCommandeModification> commande;
    Ptr<IResultat> erreur;
    lecteur->LireCommande(commande, erreur);
    if (!commande) break;
    if (ADecoder) benchmark::DoNotOptimize(static_cast<TCommandeModificationArticleElementaire*>(commande.get())->Ident());
    ++lues;
  }
  return lues;
}

void Compter(benchmark::State& state, int ANombre, int64_t ADecodages) {
  const double commandes = double(int64_t(state.iterations()) * ANombre);
  state.counters["commandes/s"] = benchmark::Counter(commandes, benchmark::Counter::kIsRate);
  state.counters["decodages/commande"] = benchmark::Counter(double(ADecodages) / commandes);
}

void BM_LireMASansAppliquer(benchmark::State& state) {
  const int n = int(state.range(0));
  const TByteDynArray journal = JournalCreations(n);
  essai::CoteBaseCommandes client;
  const int64_t avant = TArticleNetXiSerialise::NombreDecodages();
  for (auto _ : state)
    if (LireSansAppliquer(client, journal, false) != n) state.SkipWithError("commands missing");
  Compter(state, n, TArticleNetXiSerialise::NombreDecodages() - avant);
}
BENCHMARK(BM_LireMASansAppliquer)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_LireMAEtDecoder(benchmark::State& state) {
  const int n = int(state.range(0));
  const TByteDynArray journal = JournalCreations(n);
  essai::CoteBaseCommandes client;
  const int64_t avant = TArticleNetXiSerialise::NombreDecodages();
  for (auto _ : state)
    if (LireSansAppliquer(client, journal, true) != n) state.SkipWithError("commands missing");
  Compter(state, n, TArticleNetXiSerialise::NombreDecodages() - avant);
}
BENCHMARK(BM_LireMAEtDecoder)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_LireMAEtAppliquer(benchmark::State& state) {
  const int n = int(state.range(0));
  const TByteDynArray journal = JournalCreations(n);
  essai::CoteBaseCommandes client;
  // Replayed as at load: the descriptor's per-change hooks stay quiet.
  client.infos->EtatsBase = 1u << EtatNetBaseLecture;
  const int64_t avant = TArticleNetXiSerialise::NombreDecodages();
  for (auto _ : state) {
    state.PauseTiming();
    client.base->Salles->Vider();
    client.netxi->Journal.clear();
    state.ResumeTiming();
    if (client.lecteur->LireCommandes(journal)) state.SkipWithError("replay failed");
  }
  if (client.base->Salles->NombreArticles() != n) state.SkipWithError("table incomplete");
  Compter(state, n, TArticleNetXiSerialise::NombreDecodages() - avant);
}
BENCHMARK(BM_LireMAEtAppliquer)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace ks::bench_commandes

KS_BENCHMARK_MAIN_DATABASE()
