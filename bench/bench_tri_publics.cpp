// The display orders of lists of people and audiences, against
// std::stable_sort of the same texts compared with ComparerTextes alone:
// - Eleves: TrierEleves of 20,000 students by name then first name, without
//   case (surnames drawn from 4,000, so that first names often decide; case
//   mixed at random); the yardstick sorts the same students' sort rows,
//   already filled, by name then first name with the same collation;
// - Publics: TrierPublics of 2,000 audiences (1,000 groups, 200 classes with
//   four TD groups each), groups by the resources' key, then classes and
//   their TDs by class name, partition and TD name; the yardstick sorts the
//   same 2,000 sort rows by name then TD name with ComparerTextes.
// The display sorts fill their rows inside the measure (that is what a
// caller pays); the yardstick's rows are copied outside it. Times are CPU times; the table printed at
// the end gives the medians and the ratio yardstick / display sort (the
// goal is at least 0.67).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/text/Collation.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace {

using namespace ks;

constexpr int NbElevesTri = 20'000;
constexpr int NbNomsTri = 4'000;
constexpr int NbGroupesTri = 1'000;
constexpr int NbClassesTri = 200;
constexpr int NbTDParClasseTri = 4;

// A name of two or three syllables, its case mixed at random.
QString NomAleatoireTri(std::mt19937& AAlea) {
  static const char* syllabes[] = {"ma", "ri", "du", "bo", "le", "fa", "ne", "to", "sé", "ga", "vi", "lo", "ch", "pe"};
  QString nom;
  const int n = 2 + int(AAlea() % 2);
  for (int i = 0; i < n; ++i) nom += QString::fromUtf8(syllabes[AAlea() % 14]);
  if (AAlea() % 3 == 0) nom = nom.toUpper();
  else if (AAlea() % 2 == 0) nom[0] = nom[0].toUpper();
  return nom;
}


struct BaseTri {
  test::TBaseKSTest Base;
  std::vector<uint32_t> Eleves, Publics;
  std::vector<TypeArticlePourTri> RangeesEleves, RangeesPublics;

  BaseTri() {
    std::mt19937 alea(42);
    std::vector<QString> noms;
    for (int i = 0; i < NbNomsTri; ++i) noms.push_back(NomAleatoireTri(alea));
    for (int i = 0; i < NbElevesTri; ++i) {
      TypeEleve e;
      Base->XiEleve()->InitialiserNouvelArticle(e);
      e.Nom = noms[alea() % NbNomsTri];
      e.Prenom = NomAleatoireTri(alea) + QString::number(i);  // names are unique in the table
      Eleves.push_back(Base->XiEleve()->CreerArticle(e));
    }
    TXiRessource& ressources = *Base->XiRessource();
    const auto ressource = [&](TypeGenreRessource AGenre, const QString& ANom) {
      TypeRessource r;
      ressources.InitialiserArticle(r, AGenre);
      r.Nom = ANom;
      r.Code = ANom.left(3);
      return ressources.CreerArticle(r);
    };
    for (int i = 0; i < NbGroupesTri; ++i) {
      const QString nom = NomAleatoireTri(alea) + QString::number(i);
      Publics.push_back(ressource(TypeGenreRessource::Groupe, nom));
    }
    for (int c = 0; c < NbClassesTri; ++c) {
      const QString nomClasse = NomAleatoireTri(alea) + QString::number(c);
      const uint32_t classe = ressource(TypeGenreRessource::Classe, nomClasse);
      Publics.push_back(classe);
      for (int t = 1; t <= NbTDParClasseTri; ++t) {
        const QString nomTD = NomAleatoireTri(alea) + QString::number(c * 10 + t);
        const uint32_t td = ressource(TypeGenreRessource::TD, nomTD);
        TypePartition p;
        Base->XiPartition()->InitialiserNouvelArticle(p);
        p.NumeroClasse = classe;
        p.Nom = QStringLiteral("P%1").arg(t);
        const uint32_t partition = Base->XiPartition()->CreerArticle(p);
        TypeRelationRessourcePartition l;
        Base->XiRelationRessourcePartition()->InitialiserNouvelArticle(l);
        l.NumeroRessource = td;
        l.NumeroPartition = partition;
        Base->XiRelationRessourcePartition()->CreerArticle(l);
        Publics.push_back(td);
      }
    }
    std::shuffle(Eleves.begin(), Eleves.end(), alea);
    std::shuffle(Publics.begin(), Publics.end(), alea);
    const TRequetesVisuKS& visu = Base->RequetesVisu();
    for (uint32_t e : Eleves) visu.Eleve->RemplirArticlePourTri(e, RangeesEleves.emplace_back());
    for (uint32_t p : Publics) visu.Ressources->RemplirArticlePourTri(p, RangeesPublics.emplace_back());
  }
};

std::unique_ptr<BaseTri>& BaseTriPartagee() {
  static std::unique_ptr<BaseTri> base;  // freed by main before the model is finalised
  if (!base) base = std::make_unique<BaseTri>();
  return base;
}

// The rows by their first text, then their second one, under the collation alone.
void TrierRangeesTri(std::vector<TypeArticlePourTri>& ARangees, QString TypeArticlePourTri::*ASecond) {
  std::stable_sort(ARangees.begin(), ARangees.end(), [&](const TypeArticlePourTri& A, const TypeArticlePourTri& B) {
    int c = ComparerTextes(A.Nom, B.Nom);
    if (c == 0) c = ComparerTextes(A.*ASecond, B.*ASecond);
    return c < 0;
  });
}

void Visu_Eleves(benchmark::State& state) {
  BaseTri& b = *BaseTriPartagee();
  const TRequetesVisuEleve& visu = *b.Base->RequetesVisu().Eleve;
  for (auto _ : state) {
    TCardinalDynArray tries = visu.TrierEleves(b.Eleves, TypeParamChampTri::CT_Nom);
    benchmark::DoNotOptimize(tries.data());
    if (tries.size() != b.Eleves.size()) state.SkipWithError("students lost");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbElevesTri);
}

void Std_Eleves(benchmark::State& state) {
  BaseTri& b = *BaseTriPartagee();
  std::vector<TypeArticlePourTri> rangees;
  for (auto _ : state) {
    state.PauseTiming();
    rangees = b.RangeesEleves;
    state.ResumeTiming();
    TrierRangeesTri(rangees, &TypeArticlePourTri::Prenom);
    benchmark::DoNotOptimize(rangees.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbElevesTri);
}

void Visu_Publics(benchmark::State& state) {
  BaseTri& b = *BaseTriPartagee();
  const TRequetesVisuRessources& visu = *b.Base->RequetesVisu().Ressources;
  for (auto _ : state) {
    TCardinalDynArray tries = visu.TrierPublics(b.Publics, {}, {});
    benchmark::DoNotOptimize(tries.data());
    if (tries.size() != b.Publics.size()) state.SkipWithError("audiences lost");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(b.Publics.size()));
}

void Std_Publics(benchmark::State& state) {
  BaseTri& b = *BaseTriPartagee();
  std::vector<TypeArticlePourTri> rangees;
  for (auto _ : state) {
    state.PauseTiming();
    rangees = b.RangeesPublics;
    state.ResumeTiming();
    TrierRangeesTri(rangees, &TypeArticlePourTri::NomTDOption);
    benchmark::DoNotOptimize(rangees.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(b.RangeesPublics.size()));
}

BENCHMARK(Visu_Eleves)->Unit(benchmark::kMillisecond);
BENCHMARK(Std_Eleves)->Unit(benchmark::kMillisecond);
BENCHMARK(Visu_Publics)->Unit(benchmark::kMillisecond);
BENCHMARK(Std_Publics)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nCPU time, median of the runs (ms); ratio = stable_sort / display sort (goal >= 0.67)\n");
  std::printf("%-10s %14s %14s %8s\n", "line", "display sort", "stable_sort", "ratio");
  for (const char* ligne : {"Eleves", "Publics"}) {
    const auto visu = rapporteur.Mediane(std::string("Visu_") + ligne);
    const auto etalon = rapporteur.Mediane(std::string("Std_") + ligne);
    if (visu && etalon) std::printf("%-10s %14.3f %14.3f %8.2f\n", ligne, *visu, *etalon, *etalon / *visu);
  }
  BaseTriPartagee().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
