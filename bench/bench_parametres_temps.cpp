// The dates of the time parameters that placement asks for every place:
// GetDerniereDate and the date of a day of a week, per call, beside the
// same dates computed with QDate arithmetic (the first date as a QDate, the
// day moved into its week, then the weeks added) in the same run. The set
// keeps the dates of week 1 until its first date changes, so both calls
// are a lookup. Goal: at least as fast as QDate.
#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>

#include "RapporteurMedianes.h"
#include "model/Model.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace {

using namespace ks;

constexpr int32_t cJoursParTour = 7 * 52;

Detenu<TParametresTemps> TempsBanc() {
  Detenu<TParametresTemps> temps = NouveauDetenu<TParametresTemps>();
  TypeParametresCreationTemps creation;
  creation.PremiereDate = 45362.0;  // Monday 11 March 2024
  creation.JoursOuvres = 62;
  temps->InitialiserDepuisParametresCreation(creation);
  return temps;
}

// The date of product day AJour of week ASemaine, from the first date, with QDate.
double DateQDateBanc(const QDate& APremiere, int32_t AJour, int32_t ASemaine) {
  static const QDate origine(1899, 12, 30);
  const QDate jour = APremiere.addDays(AJour - APremiere.dayOfWeek()).addDays(7 * (ASemaine - 1));
  return double(origine.daysTo(jour));
}

void Temps_DateDuJourEtDeLaSemaine(benchmark::State& state) {
  Detenu<TParametresTemps> temps = TempsBanc();
  for (auto _ : state) {
    double somme = 0;
    for (int32_t i = 0; i < cJoursParTour; ++i) somme += temps->DateDuJourEtDeLaSemaine(i % 7 + 1, i / 7 + 1);
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(state.iterations() * cJoursParTour);
}

void QDate_DateDuJourEtDeLaSemaine(benchmark::State& state) {
  const QDate premiere(2024, 3, 11);
  for (auto _ : state) {
    double somme = 0;
    for (int32_t i = 0; i < cJoursParTour; ++i) somme += DateQDateBanc(premiere, i % 7 + 1, i / 7 + 1);
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(state.iterations() * cJoursParTour);
}

void Temps_GetDerniereDate(benchmark::State& state) {
  Detenu<TParametresTemps> temps = TempsBanc();
  for (auto _ : state) {
    double somme = 0;
    for (int32_t i = 0; i < cJoursParTour; ++i) somme += temps->GetDerniereDate();
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(state.iterations() * cJoursParTour);
}

void QDate_GetDerniereDate(benchmark::State& state) {
  const QDate premiere(2024, 3, 11);
  TJoursOuvres jours;
  jours.SetValeur(62);
  for (auto _ : state) {
    double somme = 0;
    for (int32_t i = 0; i < cJoursParTour; ++i) {
      benchmark::DoNotOptimize(jours);
      somme += DateQDateBanc(premiere, jours.RecupererLeDernierJour(), 52);
    }
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(state.iterations() * cJoursParTour);
}

BENCHMARK(Temps_DateDuJourEtDeLaSemaine)->Repetitions(5);
BENCHMARK(QDate_DateDuJourEtDeLaSemaine)->Repetitions(5);
BENCHMARK(Temps_GetDerniereDate)->Repetitions(5);
BENCHMARK(QDate_GetDerniereDate)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nCPU time per call, median of the runs (ns); goal: the set at least as fast as QDate\n");
  std::printf("%-26s %10s %10s %8s\n", "line", "set", "QDate", "QDate/set");
  for (const char* ligne : {"DateDuJourEtDeLaSemaine", "GetDerniereDate"}) {
    const auto t = rapporteur.Mediane(std::string("Temps_") + ligne);
    const auto q = rapporteur.Mediane(std::string("QDate_") + ligne);
    if (!t || !q) continue;
    std::printf("%-26s %10.2f %10.2f %7.1fx\n", ligne, *t / cJoursParTour, *q / cJoursParTour, *q / *t);
  }
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
