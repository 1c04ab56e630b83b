// The search of students in common between linked parts whose courses
// meet, against the floor of building the pairs of parts with their
// students from the memberships alone.
//
// The data: the evaluation benchmark's whole-table base (a grid of 5 days
// of 10 slots; 100 teachers, 80 rooms, 2,000 courses, 85 % of them placed,
// each with a teacher or two, a class or one of its TD groups and a room
// or two, over half the year, the other half, every other week or the
// whole year) with 40 classes of 5 TD groups (200 groups) and 5,000
// students: each in its class and in two of its class's groups, one in 20
// also in a group of the next class; links follow the students, also
// across classes (the links cache computed before the runs, untimed).
//
// Lines:
// - ElevesEnCommun_Recherche: the whole search (no stop at the first
//   pair) over every computed link: the courses in links, then each
//   course evaluated at its place with the overlap constraints, the pairs
//   under their promotion with their students in common;
// - Plancher_PairesParAppartenances: one pass over the memberships into a
//   hash map from student to parts, then every pair of parts of each
//   student into a hash map from pair to students.
// Before the runs, untimed: for every course of the base, the overlaps the
// search reads directly are checked against those the overlap evaluation
// names (the search's line fails otherwise).
// Counters: the pairs found (headings included) and the student rows of
// the search; the pairs of the floor. Times are CPU times; the table
// printed at the end gives the medians and the ratio.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "RapporteurMedianes.h"
#include "model/base/BaseXiKS.h"
#include "model/base/CachesBaseKS.h"
#include "model/caches/CacheLiens.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/Placement.h"
#include "placement/conformite/ElevesEnCommun.h"
#include "placement/conformite/SuperpositionsConformite.h"
#include "placement/testing/BasePlacementTest.h"

namespace {

using namespace ks;

constexpr int32_t cJours = 5;
constexpr int32_t cHoraires = 10;
constexpr int32_t cClasses = 40;
constexpr int32_t cTDParClasse = 5;
constexpr int32_t cEleves = 5000;

struct BaseElevesEnCommunBanc {
  test::TBasePlacementTest base;
  TCacheLiens* cache = nullptr;

  BaseElevesEnCommunBanc() {
    base.Temps()->FPlacesParHeure = 1;
    base.Temps()->FHeuresParJour = cHoraires;
    base.Temps()->FJoursOuvres.SetValeur(TJourKS::CardinalEnEnsembleJoursKS(62));  // Monday to Friday
    std::mt19937 alea(20261219);
    auto tirage = [&](int32_t AMin, int32_t AMax) {
      return int32_t(std::uniform_int_distribution<int32_t>(AMin, AMax)(alea));
    };
    auto chance = [&](int32_t APourMille) { return tirage(0, 999) < APourMille; };
    std::vector<uint32_t> profs, classes, tds, salles;
    for (int32_t i = 0; i < 100; ++i) profs.push_back(base.Professeur(QStringLiteral("Prof %1").arg(i)));
    for (int32_t i = 0; i < cClasses; ++i) {
      classes.push_back(base.Ressource(TypeGenreRessource::Classe, QStringLiteral("Classe %1").arg(i),
                                       [](TypeRessource& r) { r.LiensSelonEleves = true; }));
      for (int32_t t = 0; t < cTDParClasse; ++t)
        tds.push_back(base.TD(classes.back(), QStringLiteral("TD %1-%2").arg(i).arg(t)));
    }
    for (int32_t i = 0; i < 80; ++i) salles.push_back(base.Salle(QStringLiteral("Salle %1").arg(i)));
    for (int32_t e = 0; e < cEleves; ++e) {
      const uint32_t eleve = base.Eleve(QStringLiteral("Eleve %1").arg(e));
      const int32_t classe = e % cClasses;
      base.Inscrire(eleve, classes[std::size_t(classe)]);
      const int32_t premier = tirage(0, cTDParClasse - 1);
      const int32_t second = (premier + tirage(1, cTDParClasse - 1)) % cTDParClasse;
      base.Inscrire(eleve, tds[std::size_t(classe * cTDParClasse + premier)]);
      base.Inscrire(eleve, tds[std::size_t(classe * cTDParClasse + second)]);
      if (chance(50))
        base.Inscrire(eleve, tds[std::size_t(((classe + 1) % cClasses) * cTDParClasse + tirage(0, cTDParClasse - 1))]);
    }
    auto choisir = [&](const std::vector<uint32_t>& AListe) {
      return AListe[std::size_t(tirage(0, int32_t(AListe.size()) - 1))];
    };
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
      const uint32_t prof = choisir(profs);
      base.Lier(c, prof, s);
      if (chance(500)) {
        const uint32_t second = choisir(profs);
        if (second != prof) base.Lier(c, second, s);
      }
      base.Lier(c, chance(500) ? choisir(classes) : choisir(tds), s);
      const uint32_t salle = choisir(salles);
      base.Lier(c, salle, s);
      if (chance(500)) {
        const uint32_t seconde = choisir(salles);
        if (seconde != salle) base.Lier(c, seconde, s);
      }
    }
    TSourcesCacheLiens sources = SourcesCacheLiensKS(*base.Base);
    sources.GestionParEleves = [] { return true; };
    sources.LienSelonElevesAutresClasses = [] { return true; };
    const TypeIntervalDateTime annee = CreerIntervalleDateTime(base.Date(1, 1), base.Date(52, 6));
    sources.IntervallesAnnee = [annee] { return TIntervalDatetimeDynArray{annee}; };
    cache = TCacheLiens::Creer(nullptr, sources, nullptr, nullptr);
    cache->ActualiserTout();
  }
};

std::unique_ptr<BaseElevesEnCommunBanc>& BasePartagee() {
  static std::unique_ptr<BaseElevesEnCommunBanc> base;  // freed by main before the engine is finalised
  return base;
}
BaseElevesEnCommunBanc& BaseBanc() {
  if (!BasePartagee()) BasePartagee() = std::make_unique<BaseElevesEnCommunBanc>();
  return *BasePartagee();
}

// Every course of the base, every part asked: the overlaps the search reads
// directly are those the overlap evaluation names (checked once, untimed).
bool ReponsesDirectesVerifiees() {
  static const bool verifiees = [] {
    BaseElevesEnCommunBanc& b = BaseBanc();
    TXiRessource& ressources = *b.base->XiRessource();
    std::vector<uint32_t> parties;
    for (uint32_t r : ressources.GetNumerosArticles()) {
      const TypeGenreRessource genre = ressources.Lire(r).Genre;
      if (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::TD) parties.push_back(r);
    }
    std::sort(parties.begin(), parties.end());
    TSuperpositionsConformite evaluation(*b.base), directe(*b.base);
    for (uint32_t c : b.base->XiCours()->GetNumerosArticles()) {
      if (evaluation.Diagnostiquer(c, cDomaineComplet, parties) !=
          directe.DiagnostiquerDirect(c, cDomaineComplet, parties))
        return false;
      for (uint32_t p : parties)
        if (evaluation.DomaineRencontre(p) != directe.DomaineRencontre(p)) return false;
    }
    return true;
  }();
  return verifiees;
}

void ElevesEnCommun_Recherche(benchmark::State& state) {
  BaseElevesEnCommunBanc& b = BaseBanc();
  if (!ReponsesDirectesVerifiees()) {
    state.SkipWithError("the overlaps read directly differ from the evaluation's");
    return;
  }
  int32_t paires = 0, eleves = 0;
  for (auto _ : state) {
    TDonneesEleveEnCommun donnees(*b.base, {}, {});
    benchmark::DoNotOptimize(donnees.Initialiser({}, false, false, false));
    paires = donnees.NombreElementPartieEleveEnCommun();
    // Every student row belongs to one pair: the rows of the table, counted
    // once (not pair by pair, each count walking the whole table).
    eleves = 0;
    while (donnees.EleveEnCommun(uint32_t(eleves + 1))) ++eleves;
  }
  if (paires < 2) state.SkipWithError("the search finds no pair");
  state.counters["paires"] = paires;
  state.counters["eleves"] = eleves;
}

void Plancher_PairesParAppartenances(benchmark::State& state) {
  BaseElevesEnCommunBanc& b = BaseBanc();
  TXiRelationRessourceEleve& appartenances = *b.base->XiRelationRessourceEleve();
  const std::vector<uint32_t> rangees = appartenances.GetNumerosArticles();
  auto cle = [](uint32_t A, uint32_t B) { return (uint64_t(std::min(A, B)) << 32) | std::max(A, B); };
  std::size_t paires = 0;
  for (auto _ : state) {
    std::unordered_map<uint32_t, std::vector<uint32_t>> partiesParEleve;
    for (uint32_t n : rangees) {
      const TypeRelationRessourceEleve& r = appartenances.Lire(n);
      if (r.GenreRessource == TypeGenreRessource::TD || r.GenreRessource == TypeGenreRessource::Option)
        partiesParEleve[r.NumeroEleve].push_back(r.NumeroRessource);
    }
    std::unordered_map<uint64_t, std::vector<uint32_t>> elevesParPaire;
    for (const auto& [eleve, parties] : partiesParEleve)
      for (std::size_t i = 0; i < parties.size(); ++i)
        for (std::size_t j = i + 1; j < parties.size(); ++j)
          if (parties[i] != parties[j]) elevesParPaire[cle(parties[i], parties[j])].push_back(eleve);
    paires = elevesParPaire.size();
    benchmark::DoNotOptimize(elevesParPaire);
  }
  state.counters["paires"] = double(paires);
}

BENCHMARK(ElevesEnCommun_Recherche)->Unit(benchmark::kMillisecond);
BENCHMARK(Plancher_PairesParAppartenances)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserPlacement();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"ElevesEnCommun_Recherche", "Plancher_PairesParAppartenances",
         "students in common, 5,000 students in 200 TD groups, 2,000 courses: search / pairs from the memberships "
         "(goal 5)"},
    });
  }
  BasePartagee().reset();
  ks::FinaliserPlacement();
  benchmark::Shutdown();
  return 0;
}
