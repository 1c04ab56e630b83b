// Writing and reading a base file of 200,000 records over five stored tables
// (40,000 rooms each), against a plain copy of a file of the same size in the
// same run. As the base does: writing builds the file image in memory and
// writes it to disk in one go; reading loads the file into memory and reads
// the image. The plain copy reads a file and writes its bytes to another.
// Counter "MB/s": bytes of the file per second.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "MainDatabase.h"
#include "database/testing/FichierNetBaseEssai.h"

namespace ks::bench_fichier_base {

constexpr int NombreTables = 5;
constexpr int ArticlesParTable = 40'000;

// The test descriptor of the rooms without its journal: a product's
// descriptor does no work of its own per record.
class TNetXiSallesMuet : public essai::TNetXiSalles {
  KS_CLASSE(TNetXiSallesMuet, essai::TNetXiSalles)
 public:
  using essai::TNetXiSalles::TNetXiSalles;
  void AvantOperation(TypeActionNetXi, uint32_t, const void*, std::span<const uint32_t>) override {}
  void NotifierOperation(TypeActionNetXi, uint32_t) override {}
  void EnregistrerCommande(TypeActionNetXi, std::span<const uint32_t>) override {}
};

// Five bases of BaseEssai.h, the rooms of each stored as one table ("T1" to
// "T5") of one persisted base, and a base file open in memory.
struct BaseCinqTables {
  std::vector<std::unique_ptr<essai::TBaseEssai>> bases;
  Ptr<essai::TNetBaseFichierEssai> netbase = Nouveau<essai::TNetBaseFichierEssai>();
  TGestionnaireInvocateursMultiples invocateurs;
  Ptr<essai::TSessionNetXi> session = Nouveau<essai::TSessionNetXi>(&invocateurs, nullptr);
  std::vector<Detenu<TNetXiSallesMuet>> tables;
  TMemoryStream* image = new TMemoryStream;
  Detenu<TBinaryFormatter> ouvert = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, image);
  Ptr<essai::TFichierNetBaseEssai> fichier =
      Nouveau<essai::TFichierNetBaseEssai>(QStringLiteral("Bench.kal"), ouvert.get(), netbase.get());

  BaseCinqTables() {
    for (int t = 0; t < NombreTables; ++t) {
      bases.push_back(NouvelleBaseXi<essai::TBaseEssai>());
      tables.push_back(NouveauDetenu<TNetXiSallesMuet>(static_cast<IInfosNetBase*>(netbase.get()), TypeVersion{},
                                                         session.get(), QStringLiteral("T%1").arg(t + 1),
                                                         bases.back()->Salles, bases.back().get()));
      netbase->Donnees.push_back(tables.back().get());
    }
  }
  ~BaseCinqTables() { netbase->Donnees.clear(); }
  BaseCinqTables(const BaseCinqTables&) = delete;
  BaseCinqTables& operator=(const BaseCinqTables&) = delete;

  void Remplir() {
    for (auto& table : tables)
      for (int i = 0; i < ArticlesParTable; ++i) {
        essai::TypeSalle s{0, QStringLiteral("Salle %1").arg(i), 20 + i % 50};
        table->Creer(&s);
      }
  }
  Detenu<TNetFormatter> Formateur() { return TNetFormatterBaseUtilisateurs::Class().CreerSurFichier(fichier.get()); }
  // The whole base into the image.
  void Ecrire() {
    image->Clear();
    Detenu<TNetFormatter> f = Formateur();
    Ptr<IResultat> erreur;
    f->EcrireEnteteFichier(erreur);
    for (TCustomNetDonnee* d : netbase->Donnees) f->EcrireNetDonnee(d, erreur);
  }
  // The whole base from the image; false on an error.
  bool Lire() {
    image->SetPosition(0);
    Detenu<TNetFormatter> f = Formateur();
    auto* lecteur = static_cast<TNetDatabaseFormatter*>(f.get());
    Ptr<IResultat> erreur;
    lecteur->LireParametresAvecConstructeur(false, erreur);
    TCustomNetDonnee* donnee = nullptr;
    while (f->NetDonneeSuit()) f->LireNetDonnee(donnee, erreur);
    return !erreur;
  }
};

void EcrireSurDisque(TMemoryStream* AImage, const QString& AChemin) {
  TFileStream fichier(AChemin, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
  fichier.Write(AImage->Memory(), int32_t(AImage->Size()));
}

void LireDuDisque(TMemoryStream* AImage, const QString& AChemin) {
  TFileStream fichier(AChemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  AImage->Clear();
  AImage->CopyFrom(fichier, fichier.Size());
  AImage->SetPosition(0);
}

void Debit(benchmark::State& state, int64_t AOctets) {
  state.counters["MB/s"] =
      benchmark::Counter(double(AOctets) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
  state.counters["Mo"] = double(AOctets) / 1e6;
}

void BM_EcrireFichierBase(benchmark::State& state) {
  QTemporaryDir dossier;
  BaseCinqTables base;
  base.Remplir();
  const QString chemin = dossier.filePath("Bench.kal");
  for (auto _ : state) {
    base.Ecrire();
    EcrireSurDisque(base.image, chemin);
  }
  Debit(state, base.image->Size());
}
BENCHMARK(BM_EcrireFichierBase)->Unit(benchmark::kMillisecond);

// Writes a filled base of five tables to "Bench.kal" in ADossier; its path.
QString EcrireFichierDeBench(const QTemporaryDir& ADossier) {
  const QString chemin = ADossier.filePath("Bench.kal");
  BaseCinqTables source;
  source.Remplir();
  source.Ecrire();
  EcrireSurDisque(source.image, chemin);
  return chemin;
}

void BM_LireFichierBase(benchmark::State& state) {
  QTemporaryDir dossier;
  const QString chemin = EcrireFichierDeBench(dossier);
  BaseCinqTables base;
  // Read as at load: the descriptors' per-change hooks stay quiet.
  base.netbase->EtatsNetBase = 1u << EtatNetBaseLecture;
  int64_t taille = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& b : base.bases) b->Salles->Vider();
    state.ResumeTiming();
    LireDuDisque(base.image, chemin);
    if (!base.Lire()) state.SkipWithError("read failed");
    taille = base.image->Size();
  }
  if (base.bases[0]->Salles->NombreArticles() != ArticlesParTable) state.SkipWithError("table incomplete");
  Debit(state, taille);
}
BENCHMARK(BM_LireFichierBase)->Unit(benchmark::kMillisecond);

// The format's own work: the same file read by a base that knows none of its
// tables, so that every DATA block is framed, checked and skipped.
void BM_LireFichierBaseSansTables(benchmark::State& state) {
  QTemporaryDir dossier;
  const QString chemin = EcrireFichierDeBench(dossier);
  BaseCinqTables base;
  std::vector<TCustomNetDonnee*> donnees;
  donnees.swap(base.netbase->Donnees);
  int64_t taille = 0;
  for (auto _ : state) {
    LireDuDisque(base.image, chemin);
    base.Lire();  // every block answers "unknown"
    taille = base.image->Size();
  }
  base.netbase->Donnees.swap(donnees);
  Debit(state, taille);
}
BENCHMARK(BM_LireFichierBaseSansTables)->Unit(benchmark::kMillisecond);

// The plain copy of a file of the same size: its bytes read, then written to another.
void BM_CopieFichierMemeTaille(benchmark::State& state) {
  QTemporaryDir dossier;
  const QString source = dossier.filePath("Source.kal");
  const QString cible = dossier.filePath("Cible.kal");
  {
    BaseCinqTables base;
    base.Remplir();
    base.Ecrire();
    EcrireSurDisque(base.image, source);
  }
  auto* tampon = new TMemoryStream;
  std::unique_ptr<TMemoryStream> possede(tampon);
  for (auto _ : state) {
    LireDuDisque(tampon, source);
    EcrireSurDisque(tampon, cible);
  }
  Debit(state, tampon->Size());
}
BENCHMARK(BM_CopieFichierMemeTaille)->Unit(benchmark::kMillisecond);

}  // namespace ks::bench_fichier_base

KS_BENCHMARK_MAIN_DATABASE()
