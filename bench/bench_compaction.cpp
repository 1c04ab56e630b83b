// The compaction of a father course with 40 fixed children placed at one
// place on weeks of their own, of which 20 are identical (the other 20 each
// differ in their duration), each child holding one teacher: CompacterCours
// merges the 20 identical ones into one and leaves 21 children. Beside the
// floor: one pass comparing every pair of the 40 children's rows in memory
// (the compared fields and the teachers' relations read once).
// Each iteration builds the family in a transaction of the base and rolls
// it back after (untimed), so every repetition starts from the same base.
// Goal: the compaction within 10 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace {

using namespace ks;

constexpr int cFils = 40;
constexpr int cIdentiques = 20;

struct TBancCompaction {
  test::TStandServicesKS Stand;
  uint32_t Matiere = 0, Prof = 0;
  TBancCompaction() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    TypeMatiere m;
    Stand.Base->XiMatiere()->InitialiserNouvelArticle(m);
    m.Libelle = QStringLiteral("Maths");
    Matiere = Stand.Base->XiMatiere()->CreerArticle(m);
    TypeRessource r;
    Stand.Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("Prof");
    Prof = Stand.Base->XiRessource()->CreerArticle(r);
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Cours(TypeParenteCours AParente, const TypeDomaine& ASemaines, int32_t ADuree) {
    TypeCours c;
    Stand.Base->XiCours()->InitialiserNouvelArticle(c);
    c.ParenteCours = AParente;
    c.NumeroMatiere = Matiere;
    c.Duree = ADuree;
    c.CoursMobile = false;
    c.Fractionnement = TypeGenreFractionnement::SansSuperposition;
    c.Etat = TypeEtatCours::Pose;
    c.Place = 3;
    c.DomaineCours = ASemaines;
    c.DomainePotentiel = ASemaines;
    c.NombreSemaines = ASemaines.NombreSemaines();
    return Stand.Base->XiCours()->CreerArticle(c);
  }
  // The father and its children (child i on week i + 1), the teacher on each.
  uint32_t Famille(std::vector<uint32_t>& AFils) {
    TBaseXiKS& b = *Stand.Base;
    TypeDomaine tout;
    for (int i = 0; i < cFils; ++i) tout.AjouterSemaine(i + 1);
    const uint32_t pere = Cours(TypeParenteCours::CoursPere, tout, 2);
    AFils.clear();
    for (int i = 0; i < cFils; ++i) {
      TypeDomaine semaine;
      semaine.AjouterSemaine(i + 1);
      const uint32_t fils = Cours(TypeParenteCours::CoursFils, semaine, i < cIdentiques ? 2 : 3 + i);
      TypeRelationParenteCours p;
      b.XiRelationParenteCours()->InitialiserNouvelArticle(p);
      p.NumeroCoursPere = pere;
      p.NumeroCoursFils = fils;
      b.XiRelationParenteCours()->CreerArticle(p);
      TypeRelationCours r;
      b.XiRelationCours()->InitialiserNouvelArticle(r);
      r.NumeroCours = fils;
      r.NumeroRessource = Prof;
      r.NumeroOrdre = 1;
      r.DomaineRelation = semaine;
      b.XiRelationCours()->CreerArticle(r);
      AFils.push_back(fils);
    }
    TypeRelationCours r;
    b.XiRelationCours()->InitialiserNouvelArticle(r);
    r.NumeroCours = pere;
    r.NumeroRessource = Prof;
    r.NumeroOrdre = 1;
    r.DomaineRelation = tout;
    b.XiRelationCours()->CreerArticle(r);
    return pere;
  }
};

std::unique_ptr<TBancCompaction>& BancPartage() { return ks::bench::BancPartage<TBancCompaction>(); }  // freed by main
TBancCompaction& Banc() { return ks::bench::Banc<TBancCompaction>(); }

// The fields two children must share, and whether their weeks overlap.
bool Identiques(const TypeCours& A, const TypeCours& B, const TypeDomaine& ARessourcesA,
                const TypeDomaine& ARessourcesB, uint32_t AProfA, uint32_t AProfB) {
  return A.Duree == B.Duree && A.NumeroMatiere == B.NumeroMatiere && A.NumeroTypologie == B.NumeroTypologie &&
         A.NumeroPonderationAvantApport == B.NumeroPonderationAvantApport &&
         A.NumeroPonderationApresApport == B.NumeroPonderationApresApport &&
         A.NumeroPonderationT2 == B.NumeroPonderationT2 && A.Protection == B.Protection &&
         A.Proprietaire == B.Proprietaire && A.Memo == B.Memo && A.Etat == B.Etat &&
         A.CoursMobile == B.CoursMobile && A.Fractionnement == B.Fractionnement && A.Place == B.Place &&
         (A.DomaineCours * B.DomaineCours).EstVide() && A.NumeroSite == B.NumeroSite && AProfA == AProfB &&
         !(ARessourcesA.EstVide() || ARessourcesB.EstVide());
}

// The floor: the children's rows and relations read once, every pair compared.
void Plancher_ComparaisonDesPaires(benchmark::State& AEtat) {
  TBancCompaction& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    std::vector<uint32_t> fils;
    b.Famille(fils);
    AEtat.ResumeTiming();
    std::vector<TypeCours> lignes;
    std::vector<TypeDomaine> semaines;
    std::vector<uint32_t> profs;
    for (const uint32_t f : fils) {
      lignes.push_back(base.XiCours()->Lire(f));
      const TypeRelationCours r = base.XiRelationCours()->Lire(base.XiRelationCours()->IdentsParCours(f).front());
      semaines.push_back(r.DomaineRelation);
      profs.push_back(r.NumeroRessource);
    }
    int paires = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i)
      for (std::size_t j = i + 1; j < lignes.size(); ++j)
        paires += Identiques(lignes[i], lignes[j], semaines[i], semaines[j], profs[i], profs[j]);
    benchmark::DoNotOptimize(paires);
    AEtat.PauseTiming();
    if (paires != cIdentiques * (cIdentiques - 1) / 2) AEtat.SkipWithError("pairs miscounted");
    transaction.Rollback();
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Plancher_ComparaisonDesPaires);

// The compaction of the father.
void Service_CompacterCours(benchmark::State& AEtat) {
  TBancCompaction& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  EtatMoteurPlacement().Reinitialiser();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    std::vector<uint32_t> fils;
    const uint32_t pere = b.Famille(fils);
    AEtat.ResumeTiming();
    b.Service().CompacterCours(pere);
    AEtat.PauseTiming();
    if (base.Requetes().Cours->ListeCoursFils(pere).size() != std::size_t(cFils - cIdentiques + 1))
      AEtat.SkipWithError("children left miscounted");
    transaction.Rollback();
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Service_CompacterCours);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_CompacterCours", "Plancher_ComparaisonDesPaires",
         "compaction of a father with 40 children, 20 identical (compaction / floor)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
