// A class council's appraisals through the appraisals' service: the 360
// appraisals of 30 students in 12 grading services for one grading period
// (IServiceAppreciation.Creer, each with its right and its closed-period
// check: the link's service, its public's class, the class's period), as
// the body of one remote call. Beside it, the floor: the same 360 rows
// written straight into the appraisals' table in the same call frame. After
// each iteration, untimed, the rows are deleted again.
// Goal: the service within 2 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/tables/TableKS_Decision.h"
#include "services/Services.h"
#include "services/testing/StandNotationEssai.h"

namespace {

using namespace ks;

constexpr int cEleves = 30, cServices = 12;

struct TBancAppreciations : test::TStandNotationEssai {
  std::vector<uint32_t> Eleves, Liens;
  std::vector<QString> Textes;

  TBancAppreciations() {
    Connecter({Droit::CreerAppreciation});
    for (int e = 0; e < cEleves; ++e)
      Eleves.push_back(test::TBaseKSTest::CreerDepuisDefauts(
          B.XiEleve(), [&](TypeEleve& x) { x.Nom = QStringLiteral("Eleve %1").arg(e); }));
    for (int s = 0; s < cServices; ++s) {
      const uint32_t service = test::TBaseKSTest::CreerDepuisDefauts(
          B.XiServiceNotation(), [&](TypeServiceNotation& x) { x.NumeroMatiere = Maths; });
      test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceServiceNotation(),
                                            [&](TypeRelationRessourceServiceNotation& l) {
                                              l.NumeroServiceNotation = service;
                                              l.NumeroRessource = C1;
                                            });
      Liens.push_back(test::TBaseKSTest::CreerDepuisDefauts(
          B.XiRelationPeriodeNotationServiceNotation(), [&](TypeRelationPeriodeNotationServiceNotation& l) {
            l.NumeroServiceNotation = service;
            l.NumeroPeriodeNotation = T1;
            l.NumeroCalendrierNotation = Calendrier;
            l.PeriodeActive = true;
          }));
    }
    for (int i = 0; i < cEleves * cServices; ++i)
      Textes.push_back(QStringLiteral("Bon trimestre, des efforts à poursuivre à l'écrit (%1).").arg(i));
  }
  // The appraisals deleted again (untimed).
  void Vider() {
    Stand.AppelDistant([&] {
      TXiAppreciation& a = *B.XiAppreciation();
      for (const uint32_t n : a.GetNumerosArticles()) a.SupprimerArticle(n);
    });
  }
  bool Complet() { return B.XiAppreciation()->GetNumerosArticles().size() == size_t(cEleves * cServices); }
};

TBancAppreciations& Banc() {
  static TBancAppreciations banc;
  return banc;
}

// The floor: the rows written straight into the table.
void Plancher_EcritureDirecte(benchmark::State& AEtat) {
  TBancAppreciations& b = Banc();
  TXiAppreciation& table = *b.B.XiAppreciation();
  bool complet = true;
  for (auto _ : AEtat) {
    b.Stand.AppelDistant([&] {
      int i = 0;
      for (const uint32_t lien : b.Liens)
        for (const uint32_t eleve : b.Eleves) {
          TypeAppreciation a;
          table.InitialiserNouvelArticle(a);
          a.NumeroEleve = eleve;
          a.NumeroRelationPeriodeNotationServiceNotation = lien;
          a.Intitule = b.Textes[size_t(i++)];
          benchmark::DoNotOptimize(table.CreerArticle(a));
        }
    });
    AEtat.PauseTiming();
    complet = complet && b.Complet();
    b.Vider();
    AEtat.ResumeTiming();
  }
  if (!complet) AEtat.SkipWithError("the rows were not all written");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cEleves * cServices);
}
BENCHMARK(Plancher_EcritureDirecte)->Unit(benchmark::kMicrosecond);

// The service: one Creer per appraisal, in one remote call's frame.
void Service_Creer(benchmark::State& AEtat) {
  TBancAppreciations& b = Banc();
  Ptr<IServiceAppreciation> service = b.Stand.Local<IServiceAppreciation>();
  bool complet = true;
  for (auto _ : AEtat) {
    b.Stand.AppelDistant([&] {
      int i = 0;
      uint32_t cree = 0;
      for (const uint32_t lien : b.Liens)
        for (const uint32_t eleve : b.Eleves) service->Creer(eleve, lien, b.Textes[size_t(i++)], cree);
    });
    AEtat.PauseTiming();
    complet = complet && b.Complet();
    b.Vider();
    AEtat.ResumeTiming();
  }
  if (!complet) AEtat.SkipWithError("the appraisals were not all written");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cEleves * cServices);
}
BENCHMARK(Service_Creer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Banc();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_EcritureDirecte");
  const auto service = rapporteur.Mediane("Service_Creer");
  if (plancher && service && *plancher > 0)
    std::printf(
        "\nCPU time of a council's 360 appraisals, median of the runs (us): rows written directly %.1f, service "
        "%.1f, the service %.2fx the floor (goal within 2x)\n",
        *plancher, *service, *service / *plancher);
  benchmark::Shutdown();
  return 0;
}
