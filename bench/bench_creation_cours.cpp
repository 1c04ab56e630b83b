// The creation of 1,000 courses with three resources each (a teacher, a
// class and a room among twenty of each), one call of the course service's
// Creer per course, as the placement screen makes them. Beside the floor:
// the same rows (the course from the table's default row, its three
// relations) inserted directly into the tables.
// Each iteration runs in a transaction of the base rolled back after
// (untimed), so every repetition starts from the same base.
// Goal: the service within 3 times the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace {

using namespace ks;

constexpr int cCours = 1000;
constexpr int cParGenre = 20;

struct TBancCreation {
  test::TStandServicesKS Stand;
  uint32_t Matiere = 0;
  std::vector<uint32_t> Profs, Classes, Salles;
  TypeDomaine Semaines;
  TBancCreation() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif,
                                            TypeEnsembleDroits::De({Droit::ModifierCours, Droit::CreerCours}));
    TypeMatiere m;
    Stand.Base->XiMatiere()->InitialiserNouvelArticle(m);
    m.Libelle = QStringLiteral("Maths");
    Matiere = Stand.Base->XiMatiere()->CreerArticle(m);
    for (int i = 0; i < cParGenre; ++i) {
      Profs.push_back(Ressource(TypeGenreRessource::Professeur, QStringLiteral("P%1").arg(i)));
      Classes.push_back(Ressource(TypeGenreRessource::Classe, QStringLiteral("C%1").arg(i)));
      Salles.push_back(Ressource(TypeGenreRessource::Salle, QStringLiteral("S%1").arg(i)));
    }
    for (int s = 1; s <= 30; ++s) Semaines.AjouterSemaine(s);
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    Stand.Base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    if (AGenre == TypeGenreRessource::Salle) r.NombreSalles = 1;
    return Stand.Base->XiRessource()->CreerArticle(r);
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  void Ressources(int i, uint32_t (&ARessources)[3]) const {
    ARessources[0] = Profs[std::size_t(i % cParGenre)];
    ARessources[1] = Classes[std::size_t((i / cParGenre) % cParGenre)];
    ARessources[2] = Salles[std::size_t((i * 7) % cParGenre)];
  }
};

std::unique_ptr<TBancCreation>& BancPartage() { return ks::bench::BancPartage<TBancCreation>(); }  // freed by main
TBancCreation& Banc() { return ks::bench::Banc<TBancCreation>(); }

// The floor: each course's row and its three relations inserted in the tables.
void Plancher_InsertionDirecte(benchmark::State& AEtat) {
  TBancCreation& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  const int32_t nonPlace = base.ParametresTemps()->GetNonPlace();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const int32_t avant = base.XiCours()->NombreArticles();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    AEtat.ResumeTiming();
    for (int i = 0; i < cCours; ++i) {
      TypeCours c;
      base.XiCours()->InitialiserNouvelArticle(c);
      c.NumeroMatiere = b.Matiere;
      c.Duree = 2;
      c.Place = c.AnciennePlace = nonPlace;
      c.NumeroSite = 0;
      c.DomaineCours = c.DomainePotentiel = b.Semaines;
      c.NombreSemaines = b.Semaines.NombreSemaines();
      const uint32_t cours = base.XiCours()->CreerArticle(c);
      uint32_t ressources[3];
      b.Ressources(i, ressources);
      for (const uint32_t r : ressources) {
        TypeRelationCours l;
        base.XiRelationCours()->InitialiserNouvelArticle(l);
        l.NumeroCours = cours;
        l.NumeroRessource = r;
        l.NumeroOrdre = 1;
        l.DomaineRelation = b.Semaines;
        base.XiRelationCours()->CreerArticle(l);
      }
    }
    AEtat.PauseTiming();
    if (base.XiCours()->NombreArticles() != avant + cCours) AEtat.SkipWithError("courses miscounted");
    transaction.Rollback();
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Plancher_InsertionDirecte)->Unit(benchmark::kMillisecond);

// One Creer a course.
void Service_Creer(benchmark::State& AEtat) {
  TBancCreation& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  EtatMoteurPlacement().Reinitialiser();
  TServiceCours& service = b.Service();
  const TDomaineDynArray semaines(3, b.Semaines);
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const int32_t avant = base.XiCours()->NombreArticles();
    const int32_t liens = base.XiRelationCours()->NombreArticles();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    AEtat.ResumeTiming();
    for (int i = 0; i < cCours; ++i) {
      uint32_t ressources[3];
      b.Ressources(i, ressources);
      uint32_t cree = 0;
      service.Creer(b.Matiere, 2, ressources, semaines, false, b.Semaines, b.Semaines, b.Semaines.NombreSemaines(),
                    false, false, {}, cree);
    }
    AEtat.PauseTiming();
    if (base.XiCours()->NombreArticles() != avant + cCours ||
        base.XiRelationCours()->NombreArticles() != liens + 3 * cCours)
      AEtat.SkipWithError("courses or relations miscounted");
    transaction.Rollback();
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Service_Creer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_Creer", "Plancher_InsertionDirecte",
         "creation of 1,000 courses with three resources each (service / floor)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
