// The timetable verification over a sound base: 5,000 simple courses, each
// placed on weeks of its own, with four links (two teachers, a room, a
// class) on its weeks, 20,000 links in all; 3,400 resources (the course
// base's 400 and 3,000 more) and 20,000 resource availability rows, wishes
// and unavailabilities side by side that never overlap within their owner and
// kind. No anomaly, so the run writes nothing and every check takes its full
// path; the run is the extraction mode (everything examined, nothing repaired).
// Beside the floors: one linear scan of the courses and of their links,
// reading the fields the checks read, and one scan of the availability rows
// in their owner-and-kind order reading the fields the overlap pass reads.
// Goals: the course checks within 10 times their floor; the overlap pass
// within 5 times one scan of the availability rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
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
constexpr int cRessourcesEnPlus = 3'000;
constexpr int cDisponibilites = 20'000;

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
      if (genre == TypeGenreRessource::Classe) {  // every class has its unnamed partition
        TypePartition p;
        b.XiPartition()->InitialiserNouvelArticle(p);
        p.NumeroClasse = ressources.back();
        b.XiPartition()->CreerArticle(p);
      }
    }
    // The resources the courses do not use: teachers, rooms and groups, each
    // with its rows of availability, wishes and unavailabilities taking turns
    // on slices of the week of their own.
    std::vector<uint32_t> autres;
    for (int i = 0; i < cRessourcesEnPlus; ++i) {
      const TypeGenreRessource genre = i % 3 == 0   ? TypeGenreRessource::Salle
                                       : i % 3 == 1 ? TypeGenreRessource::Groupe
                                                    : TypeGenreRessource::Professeur;
      TypeRessource r;
      b.XiRessource()->InitialiserArticle(r, genre);
      r.Nom = QStringLiteral("A%1").arg(i);
      r.NombreSalles = genre == TypeGenreRessource::Salle ? 1 : 0;
      autres.push_back(b.XiRessource()->CreerArticle(r));
    }
    const int32_t nps = b.ParametresTemps()->GetNbPlacesSemaine();
    const int32_t parRessource = (cDisponibilites + cRessourcesEnPlus - 1) / cRessourcesEnPlus;
    const int32_t tranche = std::max(nps / parRessource, 1);
    for (int d = 0; d < cDisponibilites; ++d) {
      const int32_t k = d / cRessourcesEnPlus;
      TypeDisponibiliteRessource x;
      b.XiDisponibiliteRessource()->InitialiserNouvelArticle(x);
      x.NumeroRessource = autres[std::size_t(d % cRessourcesEnPlus)];
      x.Genre = k % 2 ? TypeGenreDisponibilite::GRVoeu : TypeGenreDisponibilite::GRDisponibilite;
      x.PlaceDebut = (k * tranche) % nps;
      x.PlaceFin = std::min(x.PlaceDebut + tranche - 1, nps - 1);
      x.DomaineDisponibilite = test::Semaines({1 + k, 20 + k});
      b.XiDisponibiliteRessource()->CreerArticle(x);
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

std::unique_ptr<TBancVerificationCours>& BancPartage() { return ks::bench::BancPartage<TBancVerificationCours>(); }  // freed by main
TBancVerificationCours& Banc() { return ks::bench::Banc<TBancVerificationCours>(); }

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

// The floor of the overlap pass: the rows in the owner-and-kind order, the
// fields the pass reads, read once.
void Plancher_Disponibilites(benchmark::State& AEtat) {
  TBaseXiKS& b = *Banc().Stand.Base;
  for (auto _ : AEtat) {
    uint64_t somme = 0;
    TXiDisponibiliteRessource& dispos = *b.XiDisponibiliteRessource();
    for (const uint32_t n : dispos.Index(1)->TousLesNumeros()) {
      TypeDisponibiliteRessource d;
      dispos.TryLireArticle(n, &d);
      somme += d.NumeroRessource + uint64_t(d.Genre) + uint64_t(d.PlaceDebut) + uint64_t(d.PlaceFin);
    }
    benchmark::DoNotOptimize(somme);
  }
}
BENCHMARK(Plancher_Disponibilites);

// The overlap pass over the resources' availability rows, in the extraction mode.
void Verification_Chevauchements(benchmark::State& AEtat) {
  TBaseXiKS& b = *Banc().Stand.Base;
  for (auto _ : AEtat) {
    TVerificationCoursKS v(b);
    EtatDeGenreVerification(TypeGenreVerification::AvecExtraction, v.Etat);
    if (!v.ControlerIndisposRessources()) AEtat.SkipWithError("an overlap in the sound base");
  }
}
BENCHMARK(Verification_Chevauchements);

// The whole run of the base (availabilities, courses, resources), in the extraction mode.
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
         "whole run: 5,000 courses, 20,000 links, 3,400 resources, 20,000 availabilities (run / course floor)"},
        {"Verification_Chevauchements", "Plancher_Disponibilites",
         "overlap pass of 20,000 availability rows (pass / one scan of the rows)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
