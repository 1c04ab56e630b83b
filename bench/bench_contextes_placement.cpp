// The contexts of a placement evaluation: what making one costs, in time
// and in heap allocations, and what building its cousinages costs.
//
// The base: the engine's test week (6 days of 40 places); an evaluated
// course linked to a teacher, a class, two TD groups of the class, a room
// group of 3 with two of its rooms, and a group of classes (7 evaluated
// resources: the group of classes gets none, the room group comes last);
// 200 placed cousin courses, each linked to the teacher and to a TD group.
//
// Lines:
// - Contexte_Creation: a master and the evaluation context of the course
//   made and freed, against Plancher_LectureLiens, the reading no context
//   can avoid: the course's row, its link rows in key order, each
//   resource's row copied and the room group of each room looked up.
// - Arene_Cousinages: a context, then 400 cousinages (200 teacher
//   cousinages, 200 class cousinages with their weeks day by day) made by
//   the context from its block allocators and arenas; against
//   Tas_Cousinages, the same context and the same 400 cousinages, each
//   object and each array of days taken from the heap alone, as a layout
//   without arenas would.
// Counters: allocations (operator new) and C-library blocks (malloc and
// the rest) per context, per cousinage. Times are CPU times; the table
// printed at the end gives the medians and the ratios.
#include <benchmark/benchmark.h>

#define KS_BENCH_COMPTER_BLOCS
#include "CompteurAllocations.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/Placement.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/testing/MasterEssai.h"

namespace {

using namespace ks;
using Dep = TypeDependanceCousinage;

constexpr int cNombreCousins = 200;
constexpr int cCousinagesParIteration = 2 * cNombreCousins;

struct TCousinBanc {
  uint32_t Cours = 0, LienProf = 0, TD = 0;
  TypeCours Contenu;
};

struct BaseContextesBanc {
  test::TBasePlacementTest base;
  uint32_t prof = 0, classe = 0, cours = 0;
  std::vector<uint32_t> tds;
  std::vector<TCousinBanc> cousins;
  BaseContextesBanc() {
    prof = base.Professeur(QStringLiteral("Martin"));
    classe = base.Classe(QStringLiteral("6A"));
    tds = {base.TD(classe, QStringLiteral("6A-1")), base.TD(classe, QStringLiteral("6A-2"))};
    const uint32_t groupe = base.GroupeDeSalles(QStringLiteral("Labos"), 3);
    const uint32_t salle1 = base.SalleDuGroupe(groupe, QStringLiteral("Labo 1"));
    const uint32_t salle2 = base.SalleDuGroupe(groupe, QStringLiteral("Labo 2"));
    const uint32_t sixiemes = base.Groupe(QStringLiteral("Sixièmes"));
    const TypeDomaine annee = test::SemainesDeA(1, 36);
    cours = base.CoursDe(TypeEtatCours::APoser, 0, 2, annee);
    for (uint32_t r : {prof, classe, tds[0], tds[1], groupe, salle1, salle2, sixiemes}) base.Lier(cours, r, annee);
    for (int i = 0; i < cNombreCousins; ++i) {
      TCousinBanc c;
      c.Cours = base.CoursDe(TypeEtatCours::Pose, base.PlaceGrille(i % base.Jours(), i % 38), 2, annee);
      c.LienProf = base.Lier(c.Cours, prof, annee);
      c.TD = tds[std::size_t(i % 2)];
      base.Lier(c.Cours, c.TD, annee);
      c.Contenu = base->XiCours()->Lire(c.Cours);
      cousins.push_back(c);
    }
  }
  std::unique_ptr<TContexteEvalCours> Contexte() {
    return std::make_unique<TContexteEvalCours>(test::MasterEssai(base), cours, 2);
  }
};

std::unique_ptr<BaseContextesBanc>& BasePartagee() {
  static std::unique_ptr<BaseContextesBanc> base;  // freed by main before the engine is finalised
  return base;
}
BaseContextesBanc& BaseBanc() {
  if (!BasePartagee()) BasePartagee() = std::make_unique<BaseContextesBanc>();
  return *BasePartagee();
}

// Allocations and blocks counted over a run's iterations, per unit of work.
struct TCompte {
  int64_t allocations = 0, blocs = 0;
  void Demarrer() {
    allocations -= bench::NombreAllocations();
    blocs -= bench::NombreBlocs();
  }
  void Arreter() {
    allocations += bench::NombreAllocations();
    blocs += bench::NombreBlocs();
  }
  void Rapporter(benchmark::State& AState, const char* AUnite, int64_t AUnites) const {
    if (AUnites <= 0) return;
    AState.counters[std::string("allocations/") + AUnite] = double(allocations) / double(AUnites);
    AState.counters[std::string("blocs/") + AUnite] = double(blocs) / double(AUnites);
  }
};

void Contexte_Creation(benchmark::State& state) {
  BaseContextesBanc& b = BaseBanc();
  TCompte compte;
  int64_t contextes = 0;
  for (auto _ : state) {
    compte.Demarrer();
    {
      std::unique_ptr<TContexteEvalCours> contexte = b.Contexte();
      benchmark::DoNotOptimize(contexte->RessourcesEvaluees().size());
    }
    compte.Arreter();
    ++contextes;
  }
  if (b.Contexte()->RessourcesEvaluees().size() != 7) state.SkipWithError("seven evaluated resources expected");
  compte.Rapporter(state, "contexte", contextes);
}

void Plancher_LectureLiens(benchmark::State& state) {
  BaseContextesBanc& b = BaseBanc();
  TBaseXiKS& base = *b.base;
  const TRequetesSalles& salles = *base.Requetes().Salles;
  for (auto _ : state) {
    TypeCours cours = base.XiCours()->Lire(b.cours);
    int32_t n = 0;
    base.Requetes().Cours->ParcourirLiensDeCours(b.cours, [&](uint32_t, const TypeRelationCours& ALien) {
      TypeRessource ressource = base.XiRessource()->Lire(ALien.NumeroRessource);
      if (ressource.Genre == TypeGenreRessource::Salle) n += int32_t(salles.GetGroupeDeSalles(ALien.NumeroRessource));
      benchmark::DoNotOptimize(ressource);
    });
    benchmark::DoNotOptimize(cours);
    benchmark::DoNotOptimize(n);
  }
}

// The context's teacher and class, declared for fixed cousins.
struct TRessourcesContexte {
  TRessourceEvalueeKS* prof;
  TRessourceEvalueeKS* classe;
  TRessourceKS* ressourceProf;
};
TRessourcesContexte Preparer(BaseContextesBanc& b, TContexteEvalCours& AContexte) {
  TRessourceEvalueeKS* prof = AContexte.RessourceEvalueeKS(0);
  TRessourceEvalueeKS* classe = AContexte.RessourceEvalueeKS(1);
  prof->AjouterDependancesCousinages({Dep::cFixe});
  classe->AjouterDependancesCousinages({Dep::cFixe});
  return {prof, classe, AContexte.GetRessourceKS(b.prof)};
}

void Arene_Cousinages(benchmark::State& state) {
  BaseContextesBanc& b = BaseBanc();
  const TypeDomaine semaines = test::SemainesDeA(1, 20);
  TCompte compte;
  int64_t cousinages = 0;
  for (auto _ : state) {
    std::unique_ptr<TContexteEvalCours> contexte = b.Contexte();
    const TRessourcesContexte r = Preparer(b, *contexte);
    compte.Demarrer();
    for (const TCousinBanc& c : b.cousins) {
      benchmark::DoNotOptimize(contexte->CreerCousinage(*r.prof, *r.ressourceProf, c.LienProf, c.Cours, semaines, {},
                                                        c.Contenu, Dep::cFixe));
      benchmark::DoNotOptimize(contexte->CreerCousinage(*r.classe, *contexte->GetRessourceKS(c.TD), c.LienProf,
                                                        c.Cours, semaines, {}, c.Contenu, Dep::cFixe));
    }
    compte.Arreter();
    cousinages += contexte->NombreCousinages();
  }
  if (cousinages != int64_t(state.iterations()) * cCousinagesParIteration)
    state.SkipWithError("every cousinage should be recorded");
  compte.Rapporter(state, "cousinage", cousinages);
}

void Tas_Cousinages(benchmark::State& state) {
  BaseContextesBanc& b = BaseBanc();
  const TypeDomaine semaines = test::SemainesDeA(1, 20);
  TCompte compte;
  int64_t cousinages = 0;
  for (auto _ : state) {
    std::unique_ptr<TContexteEvalCours> contexte = b.Contexte();
    const TRessourcesContexte r = Preparer(b, *contexte);
    const TContexteMasterKS& master = contexte->ContexteMasterKS();
    const int32_t jours = contexte->GrilleMaster().FNbJours;
    compte.Demarrer();
    // The same objects and the same work, each object and array on the heap.
    std::vector<std::unique_ptr<TCousinageKS>> objets;
    std::vector<std::unique_ptr<std::vector<TypeDomaine>>> parJour;
    for (const TCousinBanc& c : b.cousins) {
      const TypeCoordGrille coord = master.PlaceEnCoord(uint32_t(c.Contenu.Place));
      auto prof = std::make_unique<TCousinageKS>();
      prof->Initialiser(*b.base, r.prof, r.ressourceProf, c.LienProf, c.Cours, coord, semaines, semaines, {},
                        c.Contenu);
      objets.push_back(std::move(prof));
      TRessourceKS* td = contexte->GetRessourceKS(c.TD);
      auto jourParJour = std::make_unique<std::vector<TypeDomaine>>(std::size_t(jours));
      for (int32_t d = 0; d < jours; ++d)
        (*jourParJour)[std::size_t(d)] = master.DomaineLien(r.classe->FNumero, d, td->FNumero, coord.Jour, semaines, {});
      auto classe = std::make_unique<TCousinageKS>();
      classe->Initialiser(*b.base, r.classe, td, c.LienProf, c.Cours, coord, semaines,
                          (*jourParJour)[std::size_t(coord.Jour)], *jourParJour, c.Contenu);
      objets.push_back(std::move(classe));
      parJour.push_back(std::move(jourParJour));
    }
    benchmark::DoNotOptimize(objets.data());
    objets.clear();
    parJour.clear();
    compte.Arreter();
    cousinages += cCousinagesParIteration;
  }
  compte.Rapporter(state, "cousinage", cousinages);
}

BENCHMARK(Contexte_Creation);
BENCHMARK(Plancher_LectureLiens);
BENCHMARK(Arene_Cousinages);
BENCHMARK(Tas_Cousinages);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Contexte_Creation", "Plancher_LectureLiens", "context made / its links read"},
        {"Arene_Cousinages", "Tas_Cousinages", "context + 400 cousinages: arenas / heap"},
    });
  }
  BasePartagee().reset();
  ks::FinaliserPlacement();
  benchmark::Shutdown();
  return 0;
}
