// The creation of 5,000 guardians with their links, at an import's pace:
// for each, CreerSurModele of the guardians' service (the row, its login
// and a password drawn by the system's generator, in a nested transaction)
// and CreerSurModele of the links' service (rank 1 for one student of a base
// of 5,000), all as the body of one remote call with the parents' rights.
// Beside it the floor: the same rows (each guardian, its login with its
// password enciphered, a fixed text in place of a drawn one, its link)
// inserted directly into their tables in one transaction. The guardians, logins and links are deleted, untimed, before
// each iteration. Goal: the services within 3 times the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cResponsables = 5000;

struct TBancResponsables {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 0, 0}};
  std::vector<uint32_t> Eleves;
  const QString TexteMotDePasse = QStringLiteral("k7Hq2mPx");

  TBancResponsables() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerParent, Droit::ModifierParent, Droit::SupprimerParent}));
    TBaseXiKS& base = *Stand.Base;
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (int i = 0; i < cResponsables; ++i) {
      TypeEleve e;
      base.XiEleve()->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("Eleve%1").arg(i);
      Eleves.push_back(base.XiEleve()->CreerArticle(e));
    }
    transaction.Commit();
  }
  static TypeResponsable Responsable(int AIndice) {
    TypeResponsable r;
    r.Nom = QStringLiteral("Parent%1").arg(AIndice);
    r.Prenoms = QStringLiteral("Anne");
    r.Adresse.Adresse1 = QStringLiteral("%1 rue des Lilas").arg(AIndice);
    r.EMail = QStringLiteral("parent%1@exemple.fr").arg(AIndice);
    return r;
  }
  // The guardians, their logins and links deleted (untimed).
  void Vider() {
    TBaseXiKS& base = *Stand.Base;
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (const uint32_t l : base.XiRelationEleveResponsable()->GetNumerosArticles())
      base.XiRelationEleveResponsable()->SupprimerArticle(l);
    for (const uint32_t a : base.XiAuthentifiant()->GetNumerosArticles()) base.XiAuthentifiant()->SupprimerArticle(a);
    for (const uint32_t r : base.XiResponsable()->GetNumerosArticles()) base.XiResponsable()->SupprimerArticle(r);
    transaction.Commit();
  }
  bool Complet() {
    TBaseXiKS& base = *Stand.Base;
    return base.XiResponsable()->NombreArticles() == cResponsables &&
           base.XiAuthentifiant()->NombreArticles() == cResponsables &&
           base.XiRelationEleveResponsable()->NombreArticles() == cResponsables;
  }
};

std::unique_ptr<TBancResponsables>& BancPartage() { return ks::bench::BancPartage<TBancResponsables>(); }  // freed by main
TBancResponsables& Banc() { return ks::bench::Banc<TBancResponsables>(); }

// The floor: each guardian, its login and its link inserted into their tables in one transaction.
void Plancher_InsertionDirecte(benchmark::State& AEtat) {
  TBancResponsables& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Vider();
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (int i = 0; i < cResponsables; ++i) {
      TypeResponsable r = TBancResponsables::Responsable(i);
      const uint32_t n = base.XiResponsable()->CreerArticle(r);
      TypeAuthentifiant a;
      base.XiAuthentifiant()->InitialiserNouvelArticle(a);
      a.NumeroIndividu = n;
      a.GenreConnexion = TypeGenreConnexion::GConnex_Responsable;
      a.GenreAuthentifiant = TypeGenreAuthentifiant::GAut_Net;
      a.Login.SetValeurEnClair(r.Nom);
      // Each row's own password enciphered, as each guardian's is.
      a.MotDePasse.SetValeurEnClair(b.TexteMotDePasse);
      base.XiAuthentifiant()->CreerArticle(a);
      TypeRelationEleveResponsable l;
      l.NumeroEleve = b.Eleves[std::size_t(i)];
      l.NumeroResponsable = n;
      l.Niveau = 1;
      base.XiRelationEleveResponsable()->CreerArticle(l);
    }
    transaction.Commit();
    if (!b.Complet()) AEtat.SkipWithError("rows missing");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cResponsables);
}
BENCHMARK(Plancher_InsertionDirecte)->Unit(benchmark::kMillisecond)->Iterations(5);

// The two services' CreerSurModele for each guardian, as a remote call's body.
void Service_CreerResponsablesEtLiens(benchmark::State& AEtat) {
  TBancResponsables& b = Banc();
  Ptr<IServiceResponsable> responsables = b.Stand.Local<IServiceResponsable>();
  Ptr<IServiceRelationEleveResponsable> liens = b.Stand.Local<IServiceRelationEleveResponsable>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Vider();
    AEtat.ResumeTiming();
    b.Stand.AppelDistant([&] {
      for (int i = 0; i < cResponsables; ++i) {
        TypeResponsable r = TBancResponsables::Responsable(i);
        uint32_t n = 0;
        responsables->CreerSurModele(r, n);
        TypeRelationEleveResponsable l;
        l.NumeroEleve = b.Eleves[std::size_t(i)];
        l.NumeroResponsable = n;
        l.Niveau = 1;
        uint32_t lien = 0;
        liens->CreerSurModele(l, lien);
      }
    });
    if (!b.Complet()) AEtat.SkipWithError("rows missing");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cResponsables);
}
BENCHMARK(Service_CreerResponsablesEtLiens)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_CreerResponsablesEtLiens", "Plancher_InsertionDirecte",
         "5,000 guardians created with their logins and links (services / direct insertion), goal 3"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
