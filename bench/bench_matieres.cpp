// A colour change of 500 subjects in one bulk call of the subjects' service
// (the right checked once, each subject checked modifiable, read and
// written through the bulk runner, the bulk result kept), as the body of
// one remote call (the connected user's rights read once, in a transaction
// of the base), beside the floor: the same 500 updates made directly on the
// table in one transaction. Each iteration gives the subjects another
// colour, so every update writes.
// Goal: the bulk call within 2 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/tables/TableKS_Matiere.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cMatieres = 500;

struct TBancMatieres {
  test::TStandServicesKS Stand;
  std::vector<uint32_t> Numeros;
  TColor Couleur = 0;
  TBancMatieres() {
    TXiMatiere& table = *Stand.Base->XiMatiere();
    for (int i = 0; i < cMatieres; ++i) {
      TypeMatiere m;
      table.InitialiserNouvelArticle(m);
      m.Libelle = QStringLiteral("Matière %1").arg(i);
      m.CodeMatiere = QStringLiteral("M%1").arg(i);
      Numeros.push_back(table.CreerArticle(m));
    }
  }
  TColor Suivante() { return Couleur = (Couleur + 0x010203) & 0xFFFFFF; }
};

TBancMatieres& Banc() {
  static TBancMatieres banc;
  return banc;
}

// The floor: the 500 updates, one transaction of the base.
void Plancher_MiseAJourDirecte(benchmark::State& AEtat) {
  TBancMatieres& banc = Banc();
  TXiMatiere& table = *banc.Stand.Base->XiMatiere();
  for (auto _ : AEtat) {
    const TColor couleur = banc.Suivante();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*banc.Stand.Base, transaction);
    for (const uint32_t n : banc.Numeros) {
      TypeMatiere m = table.Lire(n);
      m.CouleurMatiere = couleur;
      table.ModifierArticle(n, m);
    }
    transaction.Commit();
    benchmark::DoNotOptimize(table.Lire(banc.Numeros.back()).CouleurMatiere);
  }
}
BENCHMARK(Plancher_MiseAJourDirecte)->Unit(benchmark::kMicrosecond);

// The subjects' bulk colour change, option 1, as a remote call's body.
void Service_ModifierCouleurTableau(benchmark::State& AEtat) {
  TBancMatieres& banc = Banc();
  TXiMatiere& table = *banc.Stand.Base->XiMatiere();
  Ptr<IServiceMatiere> service = banc.Stand.Local<IServiceMatiere>();
  for (auto _ : AEtat) {
    const TColor couleur = banc.Suivante();
    Ptr<IResultat> resultat;
    banc.Stand.AppelDistant([&] {
      resultat = service->ModifierCouleurTableau(banc.Numeros, couleur, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    if (resultat || table.Lire(banc.Numeros.back()).CouleurMatiere != couleur) AEtat.SkipWithError("the change failed");
  }
}
BENCHMARK(Service_ModifierCouleurTableau)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Banc();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_MiseAJourDirecte");
  const auto service = rapporteur.Mediane("Service_ModifierCouleurTableau");
  if (plancher && service && *plancher > 0)
    std::printf("\nCPU time of 500 colour changes, median of the runs (us): floor %.1f, bulk call %.1f, ratio %.2fx (goal 2x)\n",
                *plancher, *service, *service / *plancher);
  benchmark::Shutdown();
  return 0;
}
