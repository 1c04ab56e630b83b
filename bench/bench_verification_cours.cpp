// The course checks of the timetable verification over a sound base: 5,000
// simple courses, each placed on weeks of its own, with four links (two
// teachers, a room, a class) on its weeks, 20,000 links in all; no anomaly,
// so the run writes nothing and every check takes its full path. The run is
// the extraction mode (every course examined, nothing repaired).
// Beside the floor: one linear scan of the courses and of their links,
// reading the fields the checks read (states, places, durations, weeks,
// protection, the links' resources and weeks) and folding them into a sum.
// Goal: the checks within 10 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>

#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/VerificationCours.h"

namespace {

using namespace ks;

constexpr int cCours = 5'000;
constexpr int cLiensParCours = 4;
constexpr int cRessources = 400;

struct TBancVerificationCours {
  test::TStandServicesKS Stand;
  TBancVerificationCours() {
    TBaseXiKS& b = *Stand.Base;
    TypeMatiere m;
    b.XiMatiere()->InitialiserNouvelArticle(m);
    m.Libelle = QStringLiteral("Maths");
    const uint32_t matiere = b.XiMatiere()->CreerArticle(m);
    std::vector<uint32_t> ressources;
    for (int i = 0; i < cRessources; ++i) {
      const TypeGenreRessource genre = i % 4 == 2   ? TypeGenreRessource::Salle
                                       : i % 4 == 3 ? TypeGenreRessource::Classe
                                                    : TypeGenreRessource::Professeur;
      TypeRessource r;
      b.XiRessource()->InitialiserArticle(r, genre);
      r.Nom = QStringLiteral("R%1").arg(i);
      r.NombreSalles = genre == TypeGenreRessource::Salle ? 1 : 0;
      ressources.push_back(b.XiRessource()->CreerArticle(r));
    }
    for (int c = 0; c < cCours; ++c) {
      const int32_t w = 1 + c % 51;
      const TypeDomaine semaines = test::Semaines({w, w + 1});
      TypeCours x;
      b.XiCours()->InitialiserNouvelArticle(x);
      x.ParenteCours = TypeParenteCours::CoursSimple;
      x.NumeroMatiere = matiere;
      x.Duree = 2;
      x.Fractionnement = TypeGenreFractionnement::SansSuperposition;
      x.Etat = TypeEtatCours::Pose;
      x.Place = 2 * (c % 4);
      x.DomaineCours = semaines;
      x.DomainePotentiel = semaines;
      x.NombreSemaines = semaines.NombreSemaines();
      const uint32_t n = b.XiCours()->CreerArticle(x);
      for (int k = 0; k < cLiensParCours; ++k) {
        TypeRelationCours l;
        b.XiRelationCours()->InitialiserNouvelArticle(l);
        l.NumeroCours = n;
        l.NumeroRessource = ressources[(c * 4 + k) % cRessources];
        l.NumeroOrdre = 1;
        l.DomaineRelation = semaines;
        b.XiRelationCours()->CreerArticle(l);
      }
    }
  }
};

std::unique_ptr<TBancVerificationCours>& BancPartage() {
  static std::unique_ptr<TBancVerificationCours> banc;  // freed by main before the services are finalised
  return banc;
}
TBancVerificationCours& Banc() {
  if (!BancPartage()) BancPartage() = std::make_unique<TBancVerificationCours>();
  return *BancPartage();
}

// The floor: the checked fields of every course and of its links, read once.
void Plancher_Parcours(benchmark::State& AEtat) {
  TBaseXiKS& b = *Banc().Stand.Base;
  for (auto _ : AEtat) {
    uint64_t somme = 0;
    TXiCours& cours = *b.XiCours();
    TXiRelationCours& liens = *b.XiRelationCours();
    for (const uint32_t n : cours.GetNumerosArticles()) {
      const TypeCours& c = cours.Lire(n);
      somme += uint64_t(c.Etat) + uint64_t(c.Place) + uint64_t(c.Duree) + c.DomaineCours.Valeur() +
               c.DomainePotentiel.Valeur() + uint64_t(c.NombreSemaines) + uint64_t(c.Protection) +
               uint64_t(c.ParenteCours) + c.Proprietaire;
      for (const uint32_t l : liens.IdentsParCours(n)) {
        const TypeRelationCours& r = liens.Lire(l);
        somme += r.NumeroRessource + r.DomaineRelation.Valeur();
      }
    }
    benchmark::DoNotOptimize(somme);
  }
}
BENCHMARK(Plancher_Parcours);

// The course checks of the whole base, in the extraction mode.
void Verification_ControlesCours(benchmark::State& AEtat) {
  TBaseXiKS& b = *Banc().Stand.Base;
  EtatMoteurPlacement().Reinitialiser();
  for (auto _ : AEtat) {
    TVerificationCoursKS v(b);
    EtatDeGenreVerification(TypeGenreVerification::AvecExtraction, v.Etat);
    std::set<uint32_t> extraits;
    v.Etat.CoursExtraits = &extraits;
    v.ExecuterVerificationBase();
    if (!v.Etat.CausesTrouvees.EstVide()) AEtat.SkipWithError("an anomaly in the sound base");
  }
}
BENCHMARK(Verification_ControlesCours);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Verification_ControlesCours", "Plancher_Parcours",
         "course checks of 5,000 courses, 20,000 links (checks / floor)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
