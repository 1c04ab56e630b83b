// A bulk deletion of 10,000 titles under OOT_ContinuerSiErreur through the
// business services' runner (the titles' service: the rights checked once
// for the array, each element's deletion in its own nested transaction,
// the bulk result kept), as the body of one remote call (the connected
// user's rights read once, in a transaction of the base), beside the floor:
// the same deletions made directly on the table in one transaction. The
// rows are made again, untimed, before each iteration. A third line takes
// the tables' share of the runner alone: each deletion in a nested level of
// the base (no transaction object, no runner), against the same floor.
// Goal: the runner within 1.5 times the floor.
//
// Locking 2,000 placed courses in one bulk call of the course service
// (VerrouillerTableau, option 1), made by a client's proxy through the
// program's data-server listening on loopback, against the same call made
// locally as a remote call's body (the floor). The listening
// (TServeurDonneesTcp) runs in this process and serves the course stand's
// proxy list through its diffusion party; the client object connects to its
// socket (its connection counted as logged in with a status that may modify:
// the login is not what is measured), fetches the list's proxies and calls;
// the 2,000 numbers cross as idents and the bulk result (nil, every course
// locked) comes back in the answer. The courses are unlocked again, untimed,
// before each iteration. Real time: the call's wait for its answer is part
// of it (the server runs in this thread: the CPU time is close to it).
// Goal: the remote call within 1.3 times the local one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/base/BaseXi.h"
#include "database/services/GestionProxies.h"
#include "model/tables/TableKS_Cours.h"
#include "programme/testing/EcoutePlanningEssai.h"
#include "services/Services.h"
#include "services/people/ServicesReferencePersonnes.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/testing/StandCoursEssai.h"

namespace {

using namespace ks;

constexpr int cTitres = 10000;

std::vector<uint32_t> CreerTitres(TXiCivilite& ATable) {
  std::vector<uint32_t> numeros;
  numeros.reserve(cTitres);
  for (int i = 0; i < cTitres; ++i) {
    TypeCivilite r{0, QStringLiteral("Titre %1").arg(i)};
    numeros.push_back(ATable.CreerArticle(r));
  }
  return numeros;
}

test::TStandServicesKS& Stand() {
  static test::TStandServicesKS stand;
  return stand;
}

// The floor: the deletions, one transaction of the base.
void Plancher_SuppressionDirecte(benchmark::State& AEtat) {
  test::TStandServicesKS& stand = Stand();
  TXiCivilite& table = *stand.Base->XiCivilite();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const std::vector<uint32_t> numeros = CreerTitres(table);
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*stand.Base, transaction);
    for (uint32_t n : numeros) table.SupprimerArticle(n);
    transaction.Commit();
    benchmark::DoNotOptimize(table.NombreArticles());
  }
}
BENCHMARK(Plancher_SuppressionDirecte)->Unit(benchmark::kMillisecond);

// The tables' share of the runner: each deletion in a level of the base of
// its own, nested in the one transaction (no transaction object, no runner).
void Niveaux_SuppressionImbriquee(benchmark::State& AEtat) {
  test::TStandServicesKS& stand = Stand();
  TXiCivilite& table = *stand.Base->XiCivilite();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const std::vector<uint32_t> numeros = CreerTitres(table);
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*stand.Base, transaction);
    for (uint32_t n : numeros) {
      TypeTransactionBaseXi element;
      TSetupBaseXi::DebuterTransactionBase(*stand.Base, element);
      table.SupprimerArticle(n);
      element.Commit();
    }
    transaction.Commit();
    benchmark::DoNotOptimize(table.NombreArticles());
  }
}
BENCHMARK(Niveaux_SuppressionImbriquee)->Unit(benchmark::kMillisecond);

// The titles' bulk deletion, option 1, as a remote call's body.
void Service_SupprimerTableau(benchmark::State& AEtat) {
  test::TStandServicesKS& stand = Stand();
  TXiCivilite& table = *stand.Base->XiCivilite();
  Ptr<IServiceCivilite> service = stand.Local<IServiceCivilite>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const std::vector<uint32_t> numeros = CreerTitres(table);
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    stand.AppelDistant([&] { resultat = service->SupprimerTableau(numeros, TypeOptionOperationTableau::OOT_ContinuerSiErreur); });
    if (resultat || table.NombreArticles() != 0) AEtat.SkipWithError("the deletion failed");
  }
}
BENCHMARK(Service_SupprimerTableau)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The course locking through the listening.

constexpr int cCoursVerrouilles = 2000;

// The course stand with its 2,000 placed courses, the data-server listening
// on a free loopback port serving the stand's list, and a client connected
// to it with the course service's proxy fetched from that list.
struct TBancVerrouillageDistant {
  test::TEcoutePlanningEssai Ecoute;
  test::TStandCours Cours;
  std::vector<uint32_t> Numeros;
  Ptr<IServiceCours> Distant;
  bool Pret = false;

  TBancVerrouillageDistant() {
    TypeDomaine semaines;
    semaines.AjouterIntervalle(1, 30);
    Numeros.reserve(cCoursVerrouilles);
    for (int i = 0; i < cCoursVerrouilles; ++i)
      Numeros.push_back(Cours.Cours(TypeParenteCours::CoursSimple, false, semaines, 3 + i % 20));
    if (!Ecoute.Demarrer(Cours.Stand.Proxies, Cours.Stand.Contexte.get(), Cours.Stand.Contexte.get())) return;
    Distant = Ecoute.Liste.GetService<IServiceCours>();
    Pret = bool(Distant);
  }
  ~TBancVerrouillageDistant() {
    Distant = nullptr;
    Ecoute.Arreter();
  }

  // The courses placed and unlocked again, in one transaction of the base.
  void Deverrouiller() {
    TXiCours& table = *Cours.B.XiCours();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*Cours.Stand.Base, transaction);
    for (const uint32_t n : Numeros) {
      TypeCours c = table.Lire(n);
      if (c.Etat == TypeEtatCours::Pose) continue;
      c.Etat = TypeEtatCours::Pose;
      table.ModifierArticle(n, c);
    }
    transaction.Commit();
  }
  bool TousVerrouilles() {
    for (const uint32_t n : Numeros)
      if (Cours.B.XiCours()->Lire(n).Etat != TypeEtatCours::Impose) return false;
    return true;
  }
};

TBancVerrouillageDistant& BancVerrouillage() { return bench::Banc<TBancVerrouillageDistant>(); }

// The floor: the same call on the local service, as a remote call's body.
void Plancher_VerrouillerTableauLocal(benchmark::State& AEtat) {
  TBancVerrouillageDistant& banc = BancVerrouillage();
  Ptr<IServiceCours> service = banc.Cours.Stand.Local<IServiceCours>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    banc.Deverrouiller();
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    banc.Cours.Stand.AppelDistant([&] {
      resultat = service->VerrouillerTableau(banc.Numeros, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    if (resultat) AEtat.SkipWithError("the locking failed");
  }
  if (!banc.TousVerrouilles()) AEtat.SkipWithError("not locked");
}
BENCHMARK(Plancher_VerrouillerTableauLocal)->Unit(benchmark::kMillisecond)->UseRealTime();

// The call through the client's proxy and the listening.
void Service_VerrouillerTableauDistant(benchmark::State& AEtat) {
  TBancVerrouillageDistant& banc = BancVerrouillage();
  if (!banc.Pret) return AEtat.SkipWithError("listening or proxy");
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    banc.Deverrouiller();
    AEtat.ResumeTiming();
    const Ptr<IResultat> resultat =
        banc.Distant->VerrouillerTableau(banc.Numeros, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    if (resultat) AEtat.SkipWithError("the locking failed");
  }
  if (!banc.TousVerrouilles()) AEtat.SkipWithError("not locked");
}
BENCHMARK(Service_VerrouillerTableauDistant)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImprimerVerrouillage(const banc::TRapporteurMedianes& ARapporteur) {
  const auto local = ARapporteur.MedianeReelle("Plancher_VerrouillerTableauLocal");
  const auto distant = ARapporteur.MedianeReelle("Service_VerrouillerTableauDistant");
  if (local && distant && *local > 0)
    std::printf("Real time of locking 2,000 courses, median of the runs (ms): local %.3f, remote %.3f, ratio %.2fx\n",
                *local, *distant, *distant / *local);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);  // the locking line's sockets and timers
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Stand();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_SuppressionDirecte");
  const auto service = rapporteur.Mediane("Service_SupprimerTableau");
  const auto niveaux = rapporteur.Mediane("Niveaux_SuppressionImbriquee");
  if (plancher && service && *plancher > 0)
    std::printf("\nCPU time of 10,000 deletions, median of the runs (ms): floor %.3f, runner %.3f, ratio %.2fx\n",
                *plancher, *service, *service / *plancher);
  if (plancher && niveaux && *plancher > 0)
    std::printf("CPU time of 10,000 deletions each in a nested level of the base (ms): %.3f, ratio %.2fx\n", *niveaux,
                *niveaux / *plancher);
  ImprimerVerrouillage(rapporteur);
  ks::bench::BancPartage<TBancVerrouillageDistant>().reset();
  ks::TBouclePrincipale::Finaliser();
  benchmark::Shutdown();
  return 0;
}
