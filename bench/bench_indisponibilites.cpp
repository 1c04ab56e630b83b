// One day's unavailability added to 300 teachers in one bulk call (the
// screen's multi-selection: AjouterUneDisponibiliteAuTableau, whole day,
// every week, as the body of one remote call with the teachers' right),
// beside the floor: the same 300 rows inserted directly in the
// availability table in one transaction. The teachers start each
// iteration without rows (their rows deleted untimed).
// Goal: the bulk call within 3 times the floor. A third line takes the
// teachers in turn (the call's way where reading first could differ).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceRessource.h"

namespace {

using namespace ks;

constexpr int cProfesseurs = 300;
constexpr int32_t cJour = 2;

struct TBancIndisponibilites {
  test::TStandServicesKS Stand;
  std::vector<uint32_t> Professeurs;
  int32_t ParJour = 0;
  TBancIndisponibilites() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierProf}));
    ParJour = Stand.Base->ParametresTemps()->GetPlacesParJour();
    for (int i = 0; i < cProfesseurs; ++i) {
      TypeRessource r;
      Stand.Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
      r.Nom = QStringLiteral("Professeur %1").arg(i);
      Professeurs.push_back(Stand.Base->XiRessource()->CreerArticle(r));
    }
  }
  void Vider() {
    TXiDisponibiliteRessource& table = *Stand.Base->XiDisponibiliteRessource();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*Stand.Base, transaction);
    for (const uint32_t p : Professeurs)
      for (const uint32_t l : table.IdentsParRessource(p)) table.SupprimerArticle(l);
    transaction.Commit();
  }
};

std::unique_ptr<TBancIndisponibilites>& BancPartage() { return ks::bench::BancPartage<TBancIndisponibilites>(); }  // freed by main
TBancIndisponibilites& Banc() { return ks::bench::Banc<TBancIndisponibilites>(); }

// The floor: one row per teacher, one transaction of the base.
void Plancher_InsertionDirecte(benchmark::State& AEtat) {
  TBancIndisponibilites& b = Banc();
  TXiDisponibiliteRessource& table = *b.Stand.Base->XiDisponibiliteRessource();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Vider();
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*b.Stand.Base, transaction);
    for (const uint32_t p : b.Professeurs) {
      TypeDisponibiliteRessource d;
      table.InitialiserNouvelArticle(d);
      d.Genre = TypeGenreDisponibilite::GRDisponibilite;
      d.NumeroRessource = p;
      d.PlaceDebut = cJour * b.ParJour;
      d.PlaceFin = cJour * b.ParJour + b.ParJour - 1;
      d.DomaineDisponibilite = cDomaineComplet;
      table.CreerArticle(d);
    }
    transaction.Commit();
    benchmark::DoNotOptimize(table.NombreArticles());
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cProfesseurs);
}
BENCHMARK(Plancher_InsertionDirecte)->Unit(benchmark::kMillisecond);

// The bulk call, OOT_ContinuerSiErreur, as a remote call's body: every
// teacher's rows read before the first write (ADeuxTemps), or the teachers
// taken in turn (the way the call falls back to).
void AjouterAuTableau(benchmark::State& AEtat, bool ADeuxTemps) {
  TBancIndisponibilites& b = Banc();
  Ptr<IServiceRessource> service = b.Stand.Local<IServiceRessource>();
  dynamic_cast<TServiceRessource&>(*service).SetDisponibilitesEnDeuxTemps(ADeuxTemps);
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Vider();
    AEtat.ResumeTiming();
    int32_t total = 0, partiel = 0, proteges = 0;
    b.Stand.AppelDistant([&] {
      service->AjouterUneDisponibiliteAuTableau(b.Professeurs, TypeGenreDisponibilite::GRDisponibilite,
                                                cDomaineComplet, cJour, cJour, 0, b.ParJour - 1, total, partiel,
                                                proteges, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    if (total != cProfesseurs) AEtat.SkipWithError("teachers left out");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cProfesseurs);
}
void Service_AjouterUneDisponibiliteAuTableau(benchmark::State& AEtat) { AjouterAuTableau(AEtat, true); }
BENCHMARK(Service_AjouterUneDisponibiliteAuTableau)->Unit(benchmark::kMillisecond);
void Service_AjouterUneDisponibiliteAuTableau_EnTour(benchmark::State& AEtat) { AjouterAuTableau(AEtat, false); }
BENCHMARK(Service_AjouterUneDisponibiliteAuTableau_EnTour)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_AjouterUneDisponibiliteAuTableau", "Plancher_InsertionDirecte",
         "one day's unavailability of 300 teachers (bulk call / floor)"},
        {"Service_AjouterUneDisponibiliteAuTableau_EnTour", "Plancher_InsertionDirecte",
         "the same, the teachers taken in turn (/ floor)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
