// Adding 2,000 courses to a sub-family in one call of the families' service
// (AffecterSousFamillesElements, the sub-family ticked green: the right
// checked once, each course's former assignment in the family removed and
// made again, the sub-family, its family, the kind, the course and its
// parenthood checked for each, the course journal asked each time), as the
// body of one remote call (the connected user's rights read once, in a
// transaction of the base), beside the floor: the same 2,000 link rows
// deleted and inserted directly on the table in one transaction. Each
// iteration therefore ends with the same rows in both lines.
// Goal: the call within 2 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_SousFamille.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cCours = 2000;

struct TBancFamilles {
  test::TStandServicesKS Stand;
  std::vector<uint32_t> Cours;
  uint32_t Famille = 0, SousFamille = 0;
  TBancFamilles() {
    TypeMatiere m;
    Stand.Base->XiMatiere()->InitialiserNouvelArticle(m);
    m.Libelle = QStringLiteral("Histoire");
    const uint32_t matiere = Stand.Base->XiMatiere()->CreerArticle(m);
    TXiCours& cours = *Stand.Base->XiCours();
    for (int i = 0; i < cCours; ++i) {
      TypeCours c;
      cours.InitialiserNouvelArticle(c);
      c.ParenteCours = TypeParenteCours::CoursSimple;
      c.NumeroMatiere = matiere;
      Cours.push_back(cours.CreerArticle(c));
    }
    TypeFamille f;
    Stand.Base->XiFamille()->InitialiserNouvelArticle(f);
    f.Nom = QStringLiteral("Séquences");
    f.Genres = TypeGenresFamilles{TypeGenreFamilles::GF_Cours};
    Famille = Stand.Base->XiFamille()->CreerArticle(f);
    TypeSousFamille s;
    Stand.Base->XiSousFamille()->InitialiserNouvelArticle(s);
    s.NumeroFamille = Famille;
    s.Nom = QStringLiteral("S1");
    SousFamille = Stand.Base->XiSousFamille()->CreerArticle(s);
  }
};

TBancFamilles& Banc() {
  static TBancFamilles banc;
  return banc;
}

// The floor: the family's rows deleted, the 2,000 link rows inserted, one transaction.
void Plancher_LiensDirects(benchmark::State& AEtat) {
  TBancFamilles& banc = Banc();
  TXiRelationFamille& relations = *banc.Stand.Base->XiRelationFamille();
  for (auto _ : AEtat) {
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*banc.Stand.Base, transaction);
    for (const uint32_t r : relations.IdentsParFamille(banc.Famille)) relations.SupprimerArticle(r);
    for (const uint32_t c : banc.Cours) {
      TypeRelationFamille r;
      relations.InitialiserNouvelArticle(r);
      r.NumeroElement = c;
      r.GenreFamille = TypeGenreFamilles::GF_Cours;
      r.NumeroFamille = banc.Famille;
      r.NumeroSousFamille = banc.SousFamille;
      relations.CreerArticle(r);
    }
    transaction.Commit();
    benchmark::DoNotOptimize(relations.NombreArticles());
  }
}
BENCHMARK(Plancher_LiensDirects)->Unit(benchmark::kMicrosecond);

// The families' service, option 1, as a remote call's body.
void Service_AffecterSousFamillesElements(benchmark::State& AEtat) {
  TBancFamilles& banc = Banc();
  TXiRelationFamille& relations = *banc.Stand.Base->XiRelationFamille();
  Ptr<IServiceFamille> service = banc.Stand.Local<IServiceFamille>();
  const uint32_t vertes[] = {banc.SousFamille};
  for (auto _ : AEtat) {
    Ptr<IResultat> resultat;
    banc.Stand.AppelDistant([&] {
      resultat = service->AffecterSousFamillesElements(TypeGenreFamilles::GF_Cours, banc.Famille, banc.Cours, vertes,
                                                       {}, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    if (resultat || relations.IdentsParFamille(banc.Famille).size() != std::size_t(cCours))
      AEtat.SkipWithError("the assignment failed");
  }
}
BENCHMARK(Service_AffecterSousFamillesElements)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Banc();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_LiensDirects");
  const auto service = rapporteur.Mediane("Service_AffecterSousFamillesElements");
  if (plancher && service && *plancher > 0)
    std::printf("\nCPU time of 2,000 courses added to a sub-family, median of the runs (us): floor %.1f, call %.1f, "
                "ratio %.2fx (goal 2x)\n",
                *plancher, *service, *service / *plancher);
  benchmark::Shutdown();
  return 0;
}
