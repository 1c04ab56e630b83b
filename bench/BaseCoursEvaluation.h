// The base of the evaluation benchmark (bench_evaluation), shared by the
// benchmarks that measure what the course service does on it: 2,000 courses
// over 300 resources (100 teachers, 40 classes of 2 TD groups, 80 rooms;
// about 8,000 course-resource links; a grid of 5 days of 10 slots; the
// teachers' and some rooms' unavailabilities; every third teacher with a
// maximum of days a year), about 85 % of the courses placed, each on weeks
// 1 to 26, 27 to 52, the even weeks or the whole year; with the course
// evaluated (a teacher, a class, one of its TD groups and a room, the
// busiest of each kind) and the course placed by hand (the same shape on
// resources of ordinary load). Fixed seed: the same base in every run.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/testing/DomainesTest.h"
#include "placement/testing/BasePlacementTest.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks::bench {

struct TBaseCoursEvaluation {
  static constexpr int32_t cJoursTable = 5;
  static constexpr int32_t cHorairesTable = 10;
  // The base with its services, as the server makes them.
  test::TStandServicesKSSur<test::TBasePlacementTest> stand;
  test::TBasePlacementTest& base = stand.Base;
  uint32_t cours = 0, coursPlace = 0;
  std::vector<uint32_t> liens;
  std::vector<uint32_t> coursBase;  // the 2,000 courses, in the order made

  TBaseCoursEvaluation() {
    base.Temps()->FPlacesParHeure = 1;
    base.Temps()->FHeuresParJour = cHorairesTable;
    base.Temps()->FJoursOuvres.SetValeur(TJourKS::CardinalEnEnsembleJoursKS(62));  // Monday to Friday
    std::mt19937 alea(20261218);
    auto tirage = [&](int32_t AMin, int32_t AMax) {
      return int32_t(std::uniform_int_distribution<int32_t>(AMin, AMax)(alea));
    };
    auto chance = [&](int32_t APourMille) { return tirage(0, 999) < APourMille; };
    std::vector<uint32_t> profs, classes, tds, salles;
    for (int32_t i = 0; i < 100; ++i)
      profs.push_back(base.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof %1").arg(i),
                                     [&](TypeRessource& r) { r.JoursParAnMaximum = i % 3 == 0 ? 120 : 0; }));
    for (int32_t i = 0; i < 40; ++i) {
      classes.push_back(base.Classe(QStringLiteral("Classe %1").arg(i)));
      for (int32_t t = 0; t < 2; ++t) tds.push_back(base.TD(classes.back(), QStringLiteral("TD %1-%2").arg(i).arg(t)));
    }
    for (int32_t i = 0; i < 80; ++i) salles.push_back(base.Salle(QStringLiteral("Salle %1").arg(i)));
    auto indispo = [&](uint32_t ARessource, const TypeDomaine& ASemaines) {
      const int32_t jour = tirage(0, cJoursTable - 1), debut = tirage(0, 1) * 5;
      test::TBaseRequetesTest::CreerDepuisDefauts(base->XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
        d.NumeroRessource = ARessource;
        d.Genre = TypeGenreDisponibilite::GRDisponibilite;
        d.PlaceDebut = jour * cHorairesTable + debut;
        d.PlaceFin = d.PlaceDebut + 4;
        d.DomaineDisponibilite = ASemaines;
      });
    };
    for (uint32_t p : profs) indispo(p, chance(500) ? cDomaineComplet : test::SemainesDeA(1, 26));
    for (uint32_t s : salles)
      if (chance(200)) indispo(s, cDomaineComplet);
    // The first resource of each kind is the busy one the evaluated course holds.
    auto choisir = [&](const std::vector<uint32_t>& AListe, int32_t APourMille) {
      return chance(APourMille) ? AListe[0] : AListe[std::size_t(tirage(1, int32_t(AListe.size()) - 1))];
    };
    auto semaines = [&]() -> TypeDomaine {
      switch (tirage(0, 4)) {
        case 0: return test::SemainesDeA(1, 26);
        case 1: return test::SemainesDeA(27, 52);
        case 2: return TypeDomaine::DepuisValeur(0x5555555555555555ull);
        default: return cDomaineComplet;
      }
    };
    auto lier = [&](uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines) {
      liens.push_back(base.Lier(ACours, ARessource, ASemaines));
    };
    for (int32_t i = 0; i < 2000; ++i) {
      const int32_t duree = tirage(1, 3);
      const TypeDomaine s = semaines();
      const uint32_t c =
          base.CoursDe(chance(850) ? TypeEtatCours::Pose : TypeEtatCours::APoser,
                       tirage(0, cJoursTable - 1) * cHorairesTable + tirage(0, cHorairesTable - duree), duree, s);
      coursBase.push_back(c);
      const uint32_t prof = choisir(profs, 25);
      lier(c, prof, s);
      if (chance(500)) {
        const uint32_t second = choisir(profs, 10);
        if (second != prof) lier(c, second, s);
      }
      lier(c, chance(500) ? choisir(classes, 20) : choisir(tds, 20), s);
      const uint32_t salle = choisir(salles, 30);
      lier(c, salle, s);
      if (chance(500)) {
        const uint32_t seconde = choisir(salles, 0);
        if (seconde != salle) lier(c, seconde, s);
      }
    }
    cours = base.CoursDe(TypeEtatCours::APoser, 0, 2, cDomaineComplet);
    for (uint32_t r : {profs[0], classes[0], tds[0], salles[0]}) base.Lier(cours, r, cDomaineComplet);
    // The course placed by hand: the same shape on resources of ordinary
    // load (the busy ones leave no week free at any place).
    coursPlace = base.CoursDe(TypeEtatCours::APoser, 0, 2, cDomaineComplet);
    for (uint32_t r : {profs.back(), classes.back(), tds.back(), salles.back()}) base.Lier(coursPlace, r, cDomaineComplet);
  }
};

}  // namespace ks::bench
