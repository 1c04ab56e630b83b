// Wishes and unavailabilities of one owner: the same 1,000 random additions
// and removals (both kinds, spans of 1 to 24 places over a week of 200
// places, weeks whole, an interval or a random set) run
// - Bitmap: on a plain per-place, per-week bitmap (the floor: no rows);
// - Memoire: by the interval algebra on rows in memory;
// - Tables: through the data service on the resource availability table of
//   a planning base with in-memory transactions (the owner's rows read once
//   per edit through the index on owner then kind, the rows that change
//   written in one nested transaction per edit).
// Each run starts from an owner without rows. Times are CPU times; the table
// printed at the end gives the medians and the ratios to the bitmap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "database/testing/BaseEssai.h"
#include "model/Model.h"
#include "model/services/IntervallesDisponibilite.h"
#include "model/services/ServiceDonnee.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/DisponibilitesEnMemoire.h"

namespace {

using namespace ks;

constexpr int32_t cPlacesBD = 200;
constexpr int32_t cEditionsBD = 1'000;

struct TypeEditionBD {
  bool Ajout;
  TypeGenreDisponibilite Genre;
  int32_t Debut, Fin;
  TypeDomaine Domaine;
};

const std::vector<TypeEditionBD>& EditionsBD() {
  static const std::vector<TypeEditionBD> editions = [] {
    std::mt19937 alea(20260115);
    auto tirer = [&](int32_t ABas, int32_t AHaut) { return std::uniform_int_distribution<int32_t>(ABas, AHaut)(alea); };
    std::vector<TypeEditionBD> v;
    for (int32_t i = 0; i < cEditionsBD; ++i) {
      const int32_t debut = tirer(0, cPlacesBD - 1), fin = std::min(cPlacesBD - 1, debut + tirer(0, 23));
      TypeDomaine semaines;
      switch (tirer(0, 2)) {
        case 0: semaines = cDomaineComplet; break;
        case 1: semaines.AjouterIntervalle(tirer(1, 26), tirer(27, 52)); break;
        default: semaines = TypeDomaine::DepuisValeur(std::mt19937_64(alea())() & TypeDomaine::cMasque);
      }
      if (semaines.EstVide()) semaines = cDomaineComplet;
      v.push_back({tirer(0, 2) != 0, tirer(0, 1) ? TypeGenreDisponibilite::GRDisponibilite : TypeGenreDisponibilite::GRVoeu,
                   debut, fin, semaines});
    }
    return v;
  }();
  return editions;
}

void BM_Bitmap_Editions(benchmark::State& state) {
  for (auto _ : state) {
    test::TGrilleDisponibilitesModele grille(cPlacesBD);
    for (const TypeEditionBD& e : EditionsBD()) {
      if (e.Ajout)
        grille.Ajouter(e.Genre, e.Debut, e.Fin, e.Domaine);
      else
        grille.Enlever(e.Genre, e.Debut, e.Fin, e.Domaine);
    }
    benchmark::DoNotOptimize(grille.Semaines(TypeGenreDisponibilite::GRVoeu, 0));
  }
}

void BM_Memoire_Editions(benchmark::State& state) {
  std::size_t lignes = 0;
  for (auto _ : state) {
    test::TMagasinDisponibilitesMemoire magasin;
    for (const TypeEditionBD& e : EditionsBD()) {
      if (e.Ajout)
        AjouterIntervalleDisponibilite(magasin, e.Genre, e.Debut, e.Fin, e.Domaine);
      else
        EnleverIntervalleDisponibilite(magasin, e.Genre, e.Debut, e.Fin, e.Domaine);
    }
    lignes = magasin.Toutes().size();
  }
  state.counters["rows at the end"] = double(lignes);
}

class TServiceDonneeBanc : public TServiceDonnee {
  KS_CLASSE(TServiceDonneeBanc, TServiceDonnee)
 public:
  using TServiceDonnee::TServiceDonnee;
};

void BM_Tables_Editions(benchmark::State& state) {
  test::TBaseRequetesTest base;
  Detenu<essai::TGestionnaireTransactionsEssai> transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(base.Base.get());
  TListeProxiesServicesInvocables liste;
  Ptr<TServiceDonneeBanc> service = Nouveau<TServiceDonneeBanc>(&liste, nullptr, base.Base.get());
  // Other owners' rows in the table: the edits must not read them.
  for (int32_t r = 0; r < 50; ++r) {
    const uint32_t autre = base.Ressource(TypeGenreRessource::Professeur, QStringLiteral("P%1").arg(r));
    Ptr<IResultat> resultat;
    for (int32_t p = 0; p < cPlacesBD; p += 5)
      service->AjouterDisponibiliteRessource(autre, p, resultat, TypeGenreDisponibilite::GRDisponibilite,
                                             cDomaineComplet, p + 1);
  }
  const uint32_t ressource = base.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Banc"));
  std::size_t lignes = 0;
  for (auto _ : state) {
    Ptr<IResultat> resultat;
    for (const TypeEditionBD& e : EditionsBD()) {
      if (e.Ajout)
        service->AjouterDisponibiliteRessource(ressource, e.Debut, resultat, e.Genre, e.Domaine, e.Fin);
      else
        service->EnleverDisponibiliteRessource(ressource, e.Debut, resultat, e.Genre, e.Domaine, e.Fin);
    }
    state.PauseTiming();
    lignes = base->XiDisponibiliteRessource()->IdentsParRessource(ressource).size();
    service->SupprimerDisponibilitesRessource(ressource, resultat);
    state.ResumeTiming();
  }
  state.counters["rows at the end"] = double(lignes);
  state.counters["rows in the table"] = double(base->XiDisponibiliteRessource()->NombreArticles());
}

BENCHMARK(BM_Bitmap_Editions)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Memoire_Editions)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Tables_Editions)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto bitmap = rapporteur.Mediane("BM_Bitmap_Editions");
  std::printf("\nCPU time of 1,000 edits, median of the runs (ms), and ratio to the bitmap\n");
  for (const char* ligne : {"BM_Bitmap_Editions", "BM_Memoire_Editions", "BM_Tables_Editions"}) {
    const auto m = rapporteur.Mediane(ligne);
    if (m) std::printf("%-22s %10.3f %9.1fx\n", ligne, *m, bitmap ? *m / *bitmap : 0.0);
  }
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
