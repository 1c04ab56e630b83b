// The diagnostic of a threshold constraint: what asking it costs at every
// start place, against the floor of reading the same contributions.
//
// The data: a grid of 6 days x 24 slots over 52 weeks, one evaluated
// resource and 500 cousins of one slot on each day (3,000 cousinages), each
// present in a random half of the weeks (fixed seed); a threshold
// constraint of the same day with threshold 200, so that every place
// receives 500 contributions and most weeks exceed it.
//
// Lines:
// - Seuil_Diagnostic: for each of the 144 places, the diagnostic cleared
//   and the constraint's CalculerDiagnostic: the weeks above the threshold
//   and the 500 blocking courses of the place;
// - Plancher_Sommes: for each place, one pass that sums the same 500
//   contributions, week by week, into a plain array of 52 integers.
// Counter: heap allocations (operator new) per diagnostic, once the
// diagnostic has grown. Times are CPU times; the table printed at the end
// gives the medians and the ratio.
#include <benchmark/benchmark.h>

#include "CompteurAllocations.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "RapporteurMedianes.h"
#include "placement/Placement.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contraintes/ContraintesCadre.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/moteur/Semaines.h"

namespace {

using namespace ks;

constexpr int32_t cJours = 6;
constexpr int32_t cHoraires = 24;
constexpr int32_t cCousinsParJour = 500;
constexpr int32_t cSeuilBanc = 200;

class TRessourceBanc : public TRessourceEvaluee {
 public:
  TypeCategorieCousinage GetCategorie() const override { return TypeCategorieCousinage::cParSuperposition; }
  bool CouvertePar(const TRessourceCousine* ACousine) const override { return ACousine == nullptr; }
};

class TContexteBanc : public TContexteEval {
 public:
  TContexteBanc() : TContexteEval(Master(), 1, 1) {}
  std::span<TRessourceEvaluee* const> RessourcesEvaluees() const override { return {}; }

 private:
  static std::unique_ptr<TContexteMaster> Master() {
    TypeGrille g;
    g.InitMaster(cJours, cHoraires);
    return std::make_unique<TContexteMaster>(g, cDomaineComplet);
  }
};

class TContrainteSeuilBanc : public TContrainteSeuilStd {
 public:
  using TContrainteSeuilStd::TContrainteSeuilStd;
  int32_t Seuil() const override { return cSeuilBanc; }
  TypeSymptome Symptome() const override { return TypeSymptome::_DMaxHeureJourRessource; }
};

struct TContribution {
  uint64_t Semaines;
  int32_t Valeur;
};

struct BaseDiagnosticBanc {
  TContexteBanc contexte;
  TRessourceBanc ressource;
  std::vector<std::unique_ptr<TCousinage>> cousinages;
  std::unique_ptr<TContrainteSeuilBanc> contrainte;
  // The floor's data: per place, the same 500 contributions in a plain array.
  std::vector<std::vector<TContribution>> parPlace;

  BaseDiagnosticBanc() {
    contrainte = std::make_unique<TContrainteSeuilBanc>(contexte, &ressource, true);
    std::mt19937_64 alea(20261216);
    for (int32_t jour = 0; jour < cJours; ++jour)
      for (int32_t i = 0; i < cCousinsParJour; ++i) {
        auto c = std::make_unique<TCousinage>();
        c->RessourceEvaluee = &ressource;
        c->FNumeroCousin = uint32_t(jour * cCousinsParJour + i + 2);
        c->CoordCousin = {jour, i % cHoraires};
        c->DureeCousin = 1;
        c->DomaineCousinageTousJours = TypeDomaine::DepuisValeur(alea());
        c->DomaineCousinageMemeJour = c->DomaineCousinageTousJours;
        ressource.DeclarerCousinage(c.get(), TypeDependanceCousinage::cFixe);
        cousinages.push_back(std::move(c));
      }
    if (!contrainte->Appliquer()) std::abort();
    parPlace.resize(std::size_t(cJours * cHoraires));
    for (int32_t jour = 0; jour < cJours; ++jour)
      for (int32_t h = 0; h < cHoraires; ++h)
        for (const TDetailCumul* d = contrainte->CumulParPlace()->GetCumul({jour, h})->RefPremierDetail; d;
             d = d->DetailSuivant)
          parPlace[std::size_t(jour * cHoraires + h)].push_back({d->Domaine.Valeur(), d->Contrib});
  }
};

std::unique_ptr<BaseDiagnosticBanc>& BasePartagee() {
  static std::unique_ptr<BaseDiagnosticBanc> base;  // freed by main before the engine is finalised
  return base;
}
BaseDiagnosticBanc& BaseBanc() {
  if (!BasePartagee()) BasePartagee() = std::make_unique<BaseDiagnosticBanc>();
  return *BasePartagee();
}

void Seuil_Diagnostic(benchmark::State& state) {
  BaseDiagnosticBanc& b = BaseBanc();
  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  // Grown once at the busiest place.
  b.contrainte->CalculerDiagnostic({0, 0}, diag);
  int64_t allocations = 0, diagnostics = 0, genants = 0;
  for (auto _ : state) {
    allocations -= bench::NombreAllocations();
    for (int32_t jour = 0; jour < cJours; ++jour)
      for (int32_t h = 0; h < cHoraires; ++h) {
        diag.Clear();
        b.contrainte->CalculerDiagnostic({jour, h}, diag);
        genants += diag.NombreGenantsAlloues();
        benchmark::DoNotOptimize(diag.TousElements().data());
      }
    allocations += bench::NombreAllocations();
    diagnostics += cJours * cHoraires;
  }
  if (genants != diagnostics * cCousinsParJour) state.SkipWithError("500 blocking courses per place expected");
  state.counters["allocations/diagnostic"] = double(allocations) / double(diagnostics);
}

void Plancher_Sommes(benchmark::State& state) {
  BaseDiagnosticBanc& b = BaseBanc();
  for (auto _ : state) {
    for (const std::vector<TContribution>& place : b.parPlace) {
      std::array<int32_t, 53> sommes{};
      for (const TContribution& c : place) {
        uint64_t reste = c.Semaines;
        while (reste != 0) {
          sommes[std::size_t(std::countr_zero(reste))] += c.Valeur;
          reste &= reste - 1;
        }
      }
      benchmark::DoNotOptimize(sommes.data());
    }
  }
}

BENCHMARK(Seuil_Diagnostic);
BENCHMARK(Plancher_Sommes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Seuil_Diagnostic", "Plancher_Sommes", "144 places: threshold diagnostic / sums of its contributions"},
    });
  }
  BasePartagee().reset();
  ks::FinaliserPlacement();
  benchmark::Shutdown();
  return 0;
}
