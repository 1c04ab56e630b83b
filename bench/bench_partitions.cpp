// The partitions of 300 classes recoloured: one partition of each class
// renamed in one bulk call of the partitions' service (ModifierNomTableau,
// as the body of one remote call with the classes' right), which recomputes
// the partition colours of each class; the new name changes the order of the
// class's named partitions, so their colours swap. Beside it the floor: the
// same updates made directly in the partitions' table in one transaction
// (the renamed row with its name and colour, the other named row with its
// colour). Each class has its unnamed partition and two named ones ("B" and
// "C", renamed "A" and back), each with one TD; every iteration flips the
// name, so each starts where the last left.
// Goal: the bulk call within 2 times the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cClasses = 300;
constexpr TColor cSarcelle = 8421376, cPourpre = 8388736;

struct TBancPartitions {
  test::TStandServicesKS Stand;
  std::vector<uint32_t> Renommees;  // per class: the partition renamed ("C" or "A")
  std::vector<uint32_t> Autres;     // per class: the other named partition ("B")

  TBancPartitions() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierDiplome}));
    TBaseXiKS& base = *Stand.Base;
    for (int i = 0; i < cClasses; ++i) {
      TypeRessource classe;
      base.XiRessource()->InitialiserArticle(classe, TypeGenreRessource::Classe);
      classe.Nom = QStringLiteral("Classe %1").arg(i);
      const uint32_t c = base.XiRessource()->CreerArticle(classe);
      Partition(c, QString(), QString());
      Autres.push_back(Partition(c, QStringLiteral("B"), QStringLiteral("B %1").arg(i)));
      Renommees.push_back(Partition(c, QStringLiteral("C"), QStringLiteral("C %1").arg(i)));
    }
    // The colours as the service gives them, once.
    Stand.AppelDistant([&] {
      Stand.Local<IServicePartition>()->ModifierNomTableau(Renommees, QStringLiteral("C"),
                                                           TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
  }
  // A partition of AClasse named ANom, with one TD (named ATD) when ATD is given.
  uint32_t Partition(uint32_t AClasse, const QString& ANom, const QString& ATD) {
    TBaseXiKS& base = *Stand.Base;
    TypePartition p;
    base.XiPartition()->InitialiserNouvelArticle(&p);
    p.Nom = ANom;
    p.NumeroClasse = AClasse;
    const uint32_t partition = base.XiPartition()->CreerArticle(p);
    if (!ATD.isEmpty()) {
      TypeRessource td;
      base.XiRessource()->InitialiserArticle(td, TypeGenreRessource::TD);
      td.Nom = ATD;
      TypeRelationRessourcePartition lien;
      base.XiRelationRessourcePartition()->InitialiserNouvelArticle(lien);
      lien.NumeroRessource = base.XiRessource()->CreerArticle(td);
      lien.NumeroPartition = partition;
      base.XiRelationRessourcePartition()->CreerArticle(lien);
    }
    return partition;
  }
  // The name the renamed partitions take next: "A" (first in name order) or "C" (last).
  QString NomSuivant() {
    return Stand.Base->XiPartition()->Lire(Renommees[0]).Nom == QStringLiteral("A") ? QStringLiteral("C")
                                                                                    : QStringLiteral("A");
  }
  // Whether every class's colours are those of its names.
  bool CouleursJustes() {
    TXiPartition& partitions = *Stand.Base->XiPartition();
    for (int i = 0; i < cClasses; ++i) {
      const bool premiere = partitions.Lire(Renommees[size_t(i)]).Nom == QStringLiteral("A");
      if (partitions.Lire(Renommees[size_t(i)]).CouleurParties != (premiere ? cSarcelle : cPourpre)) return false;
      if (partitions.Lire(Autres[size_t(i)]).CouleurParties != (premiere ? cPourpre : cSarcelle)) return false;
    }
    return true;
  }
};

std::unique_ptr<TBancPartitions>& BancPartage() { return ks::bench::BancPartage<TBancPartitions>(); }  // freed by main
TBancPartitions& Banc() { return ks::bench::Banc<TBancPartitions>(); }

// The floor: per class, the renamed row (name and colour) and the other
// named row (colour), written in one transaction of the base.
void Plancher_MiseAJourDirecte(benchmark::State& AEtat) {
  TBancPartitions& b = Banc();
  TXiPartition& partitions = *b.Stand.Base->XiPartition();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const QString nom = b.NomSuivant();
    AEtat.ResumeTiming();
    const bool premiere = nom == QStringLiteral("A");
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(*b.Stand.Base, transaction);
    for (int i = 0; i < cClasses; ++i) {
      TypePartition renommee = partitions.Lire(b.Renommees[size_t(i)]);
      renommee.Nom = nom;
      renommee.CouleurParties = premiere ? cSarcelle : cPourpre;
      partitions.ModifierArticle(b.Renommees[size_t(i)], renommee);
      TypePartition autre = partitions.Lire(b.Autres[size_t(i)]);
      autre.CouleurParties = premiere ? cPourpre : cSarcelle;
      partitions.ModifierArticle(b.Autres[size_t(i)], autre);
    }
    transaction.Commit();
  }
  if (!b.CouleursJustes()) AEtat.SkipWithError("colours not those of the names");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cClasses);
}
BENCHMARK(Plancher_MiseAJourDirecte)->Unit(benchmark::kMicrosecond);

// The bulk renaming, OOT_ContinuerSiErreur, as a remote call's body.
void Service_ModifierNomTableau(benchmark::State& AEtat) {
  TBancPartitions& b = Banc();
  Ptr<IServicePartition> service = b.Stand.Local<IServicePartition>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    const QString nom = b.NomSuivant();
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    b.Stand.AppelDistant([&] {
      resultat = service->ModifierNomTableau(b.Renommees, nom, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    if (resultat && resultat->EstErreur()) AEtat.SkipWithError("partitions refused");
  }
  if (!b.CouleursJustes()) AEtat.SkipWithError("colours not those of the names");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cClasses);
}
BENCHMARK(Service_ModifierNomTableau)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_ModifierNomTableau", "Plancher_MiseAJourDirecte",
         "the partitions of 300 classes renamed and recoloured (bulk call / floor)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
