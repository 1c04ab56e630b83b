// The room test of a booking request: a request for an existing placed
// course over 100 rooms, on the shape of the evaluation benchmark's whole
// base (2,000 courses over 100 teachers, 40 classes of 2 TD groups and the
// 100 rooms; about 8,000 course-resource links; a grid of 5 days of 10
// slots; the teachers' and some rooms' unavailabilities).
//
// Lines:
// - Service_TestSalles: the booking-request service's room test of the 100
//   rooms, as CreerAvecCoursExistant runs it: a local copy of the course is
//   made, each room in turn joins it alone, the placement's overlap weeks
//   of it at the course's place are read and the room leaves it; the copy
//   is deleted at the end;
// - Plancher_SuperpositionParSalle: the floor, the placement's overlap
//   weeks (GetDomaineDeSuperposition) of 100 courses made beforehand, each
//   holding one room alone (unplaced on all the weeks, so they occupy
//   nothing, as the test's copy), at the same place and duration.
// Both lines count the rooms found free; the bench checks they agree.
// Goal: the service within 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Matiere.h"
#include "placement/Placement.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/testing/BasePlacementTest.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceDemandeReservation.h"

namespace {

using namespace ks;

constexpr int32_t cJours = 5;
constexpr int32_t cHoraires = 10;
constexpr int32_t cSalles = 100;

struct TBancReservation {
  test::TStandServicesKSSur<test::TBasePlacementTest> stand;
  test::TBasePlacementTest& base = stand.Base;
  std::vector<uint32_t> salles, coursParSalle;
  uint32_t cours = 0;
  int32_t place = 0;

  TBancReservation() {
    base.Temps()->FPlacesParHeure = 1;
    base.Temps()->FHeuresParJour = cHoraires;
    base.Temps()->FJoursOuvres.SetValeur(TJourKS::CardinalEnEnsembleJoursKS(62));  // Monday to Friday
    std::mt19937 alea(20261218);
    auto tirage = [&](int32_t AMin, int32_t AMax) {
      return int32_t(std::uniform_int_distribution<int32_t>(AMin, AMax)(alea));
    };
    auto chance = [&](int32_t APourMille) { return tirage(0, 999) < APourMille; };
    std::vector<uint32_t> profs, classes, tds;
    for (int32_t i = 0; i < 100; ++i)
      profs.push_back(base.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof %1").arg(i)));
    for (int32_t i = 0; i < 40; ++i) {
      classes.push_back(base.Classe(QStringLiteral("Classe %1").arg(i)));
      for (int32_t t = 0; t < 2; ++t) tds.push_back(base.TD(classes.back(), QStringLiteral("TD %1-%2").arg(i).arg(t)));
    }
    for (int32_t i = 0; i < cSalles; ++i) salles.push_back(base.Salle(QStringLiteral("Salle %1").arg(i)));
    auto indispo = [&](uint32_t ARessource, const TypeDomaine& ASemaines) {
      const int32_t jour = tirage(0, cJours - 1), debut = tirage(0, 1) * 5;
      test::TBaseRequetesTest::CreerDepuisDefauts(base->XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
        d.NumeroRessource = ARessource;
        d.Genre = TypeGenreDisponibilite::GRDisponibilite;
        d.PlaceDebut = jour * cHoraires + debut;
        d.PlaceFin = d.PlaceDebut + 4;
        d.DomaineDisponibilite = ASemaines;
      });
    };
    for (uint32_t p : profs) indispo(p, chance(500) ? cDomaineComplet : test::SemainesDeA(1, 26));
    for (uint32_t s : salles)
      if (chance(200)) indispo(s, cDomaineComplet);
    auto choisir = [&](const std::vector<uint32_t>& AListe) { return AListe[std::size_t(tirage(0, int32_t(AListe.size()) - 1))]; };
    auto semaines = [&]() -> TypeDomaine {
      switch (tirage(0, 4)) {
        case 0: return test::SemainesDeA(1, 26);
        case 1: return test::SemainesDeA(27, 52);
        case 2: return TypeDomaine::DepuisValeur(0x5555555555555555ull);
        default: return cDomaineComplet;
      }
    };
    for (int32_t i = 0; i < 2000; ++i) {
      const int32_t duree = tirage(1, 3);
      const TypeDomaine s = semaines();
      const uint32_t c = base.CoursDe(chance(850) ? TypeEtatCours::Pose : TypeEtatCours::APoser,
                                      tirage(0, cJours - 1) * cHoraires + tirage(0, cHoraires - duree), duree, s);
      base.Lier(c, choisir(profs), s);
      base.Lier(c, chance(500) ? choisir(classes) : choisir(tds), s);
      base.Lier(c, choisir(salles), s);
      if (chance(500)) {
        const uint32_t seconde = choisir(salles);
        if (base->XiRelationCours()->IdentsParCoursEtRessource(c, seconde).empty()) base.Lier(c, seconde, s);
      }
    }
    // The course of the request: placed on Tuesday's third slot for 2 slots.
    place = cHoraires + 2;
    cours = base.CoursDe(TypeEtatCours::Pose, place, 2, cDomaineComplet);
    base.Lier(cours, profs.back(), cDomaineComplet);
    for (const uint32_t s : salles) {
      // As the test's copy: unplaced, its weeks those asked.
      coursParSalle.push_back(base.Cours([&](TypeCours& c) {
        c.ParenteCours = TypeParenteCours::CoursSimple;
        c.Etat = TypeEtatCours::APoser;
        c.Place = base->ParametresTemps()->GetNonPlace();
        c.Duree = 2;
        c.DomaineCours = c.DomainePotentiel = cDomaineComplet;
        c.NombreSemaines = 52;
      }));
      base.Lier(coursParSalle.back(), s, cDomaineComplet);
    }
    stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreationDemandeReservation}));
  }
  TServiceDemandeReservation& Service() {
    return *dynamic_cast<TServiceDemandeReservation*>(stand.Local<IServiceDemandeReservation>().get());
  }
};

std::unique_ptr<TBancReservation>& BancPartage() {
  static std::unique_ptr<TBancReservation> banc;  // freed by main before the engine is finalised
  return banc;
}
TBancReservation& Banc() {
  if (!BancPartage()) BancPartage() = std::make_unique<TBancReservation>();
  return *BancPartage();
}

int32_t gLibresService = -1, gLibresPlancher = -1;

void Service_TestSalles(benchmark::State& AEtat) {
  TBancReservation& b = Banc();
  TServiceDemandeReservation& service = b.Service();
  const TDomaineDynArray semaines(b.salles.size(), cDomaineComplet);
  int32_t libres = 0;
  for (auto _ : AEtat) {
    libres = 0;
    for (const bool l : service.SallesAcceptables(b.cours, b.salles, semaines, 0, 0))
      if (l) ++libres;
    benchmark::DoNotOptimize(libres);
  }
  gLibresService = libres;
  AEtat.counters["libres"] = libres;
}

void Plancher_SuperpositionParSalle(benchmark::State& AEtat) {
  TBancReservation& b = Banc();
  int32_t libres = 0;
  for (auto _ : AEtat) {
    libres = 0;
    for (const uint32_t c : b.coursParSalle) {
      TypeSymptomes symptomes;
      if (TEvaluationUtilitaire::GetDomaineDeSuperposition(*b.base, c, b.place, 2, symptomes).EstVide()) ++libres;
    }
    benchmark::DoNotOptimize(libres);
  }
  gLibresPlancher = libres;
  AEtat.counters["libres"] = libres;
}

BENCHMARK(Plancher_SuperpositionParSalle)->Unit(benchmark::kMillisecond);
BENCHMARK(Service_TestSalles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::InitialiserPlacement();
  int rc = 0;
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_TestSalles", "Plancher_SuperpositionParSalle",
         "room test of a request over 100 rooms: local copies / overlap weeks of each room alone (goal 1.5)"},
    });
    if (gLibresService >= 0 && gLibresPlancher >= 0 && gLibresService != gLibresPlancher) {
      std::fprintf(stderr, "free rooms differ: service %d, floor %d\n", gLibresService, gLibresPlancher);
      rc = 1;
    }
  }
  BancPartage().reset();
  ks::FinaliserPlacement();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return rc;
}
