#include "placement/contextes/ContexteMaster.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/xi/Xi.h"
#include "placement/contextes/PlacementsTemporaires.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;

TypeGrille GrilleMaster(int32_t AJours, int32_t AHoraires) {
  TypeGrille g;
  g.InitMaster(AJours, AHoraires);
  return g;
}

TEST(ContexteMaster, PlacesEtCoordonneesAuxBordsDeLaGrille) {
  const TContexteMaster master(GrilleMaster(6, 40), cDomaineComplet);
  struct Cas {
    uint32_t Place;
    TypeCoordGrille Coord;
  };
  const Cas cas[] = {{0, {0, 0}}, {39, {0, 39}}, {40, {1, 0}}, {239, {5, 39}}};
  for (const Cas& c : cas) {
    EXPECT_EQ(master.PlaceEnCoord(c.Place), c.Coord) << c.Place;
    EXPECT_EQ(master.CoordEnPlace(c.Coord), c.Place) << c.Place;
  }
  // The first place past the last day, and beyond: out of grid; every
  // coordinate outside the grid is no place (240).
  for (uint32_t place : {240u, 241u, 0xFFFFFFFFu}) EXPECT_EQ(master.PlaceEnCoord(place), TypeCoordGrille::HorsGrille());
  for (TypeCoordGrille c : {TypeCoordGrille{-1, -1}, TypeCoordGrille{0, 40}, TypeCoordGrille{6, 0},
                            TypeCoordGrille{-1, 3}, TypeCoordGrille{2, -1}})
    EXPECT_EQ(master.CoordEnPlace(c), 240u) << c.Jour << "," << c.Horaire;
  // A grid without slots has no place.
  const TContexteMaster sansHoraire(GrilleMaster(6, 0), cDomaineComplet);
  EXPECT_EQ(sansHoraire.PlaceEnCoord(0), TypeCoordGrille::HorsGrille());
}

TEST(ContexteMaster, GrilleDEvaluationSelonLaDureeEtLaPlaceUnique) {
  TContexteMaster master(GrilleMaster(5, 10), SemainesDeA(1, 4));
  // 10 slots a day, a course of 3: the last start is slot 7.
  const TypeGrille complete = master.GrilleEvaluation(3);
  EXPECT_EQ(complete.FCoordDebut, (TypeCoordGrille{0, 0}));
  EXPECT_EQ(complete.FCoordFin, (TypeCoordGrille{4, 7}));
  EXPECT_EQ(complete.NbCases(), 40);
  EXPECT_EQ(master.GrilleEvaluation(10).FCoordFin, (TypeCoordGrille{4, 0}));
  EXPECT_TRUE(master.GrilleEvaluation(11).EstVide());

  master.SetGrillePlaceUnique(master.CoordEnPlace({2, 5}));
  EXPECT_EQ(master.GrilleEvaluation(3).NbCases(), 1);
  EXPECT_TRUE(master.GrilleEvaluation(3).Contient({2, 5}));
  // At slot 8 a course of 3 would pass the end of the day: no start place.
  master.SetGrillePlaceUnique(master.CoordEnPlace({2, 8}));
  EXPECT_TRUE(master.GrilleEvaluation(3).EstVide());
  EXPECT_EQ(master.GrilleEvaluation(2).NbCases(), 1);
  // A place beyond the grid leaves no start place.
  master.SetGrillePlaceUnique(50);
  EXPECT_TRUE(master.GrilleUser().EstVide());
  EXPECT_TRUE(master.GrilleEvaluation(1).EstVide());
}

class ContexteMasterKSTest : public ::testing::Test {
 protected:
  test::TBasePlacementTest B;
};

TEST_F(ContexteMasterKSTest, DepotsReunisEtPlacementsSansLesSemainesDeposees) {
  const uint32_t place = uint32_t(B.PlaceGrille(2, 5));
  const uint32_t pose = B.CoursDe(TypeEtatCours::Pose, int32_t(place), 2, SemainesDeA(1, 10));
  const uint32_t aPoser = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 5));
  std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B);
  EXPECT_EQ(master->GrilleMaster().NbCases(), 240);
  master->Deposer({}, SemainesRequetes({3}));
  const uint32_t liste[] = {pose};
  master->Deposer(liste, cDomaineVide);
  EXPECT_EQ(master->PlacementsTmp(), nullptr);

  // Two deposits over overlapping weeks: one entry at -1 holding the union.
  master->Deposer(liste, SemainesRequetes({3}));
  master->Deposer(liste, SemainesRequetes({3, 4}));
  ASSERT_NE(master->PlacementsTmp(), nullptr);
  EXPECT_EQ(master->PlacementsTmp()->Domaine(pose, TPlacementsTemporaires::cPlaceDeposee), SemainesRequetes({3, 4}));

  TypeDomaine nonPlace;
  EXPECT_EQ(master->GetPlacements(pose, cDomaineComplet, nonPlace),
            (TypeNumerosEtDomaines{{place, SemainesDeA(1, 10) - SemainesRequetes({3, 4}), 0}}));
  EXPECT_EQ(nonPlace, SemainesRequetes({3, 4}));
  // Within the weeks asked only.
  EXPECT_EQ(master->GetPlacements(pose, SemainesDeA(2, 3), nonPlace),
            (TypeNumerosEtDomaines{{place, SemainesRequetes({2}), 0}}));
  EXPECT_EQ(nonPlace, SemainesRequetes({3}));
  // Every asked week deposited: no place at all.
  EXPECT_TRUE(master->GetPlacements(pose, SemainesRequetes({4}), nonPlace).empty());
  EXPECT_EQ(nonPlace, SemainesRequetes({4}));
  // Not placed: its potential weeks within the weeks asked.
  EXPECT_TRUE(master->GetPlacements(aPoser, SemainesDeA(4, 8), nonPlace).empty());
  EXPECT_EQ(nonPlace, SemainesDeA(4, 5));
  // A missing course raises the table's exception.
  EXPECT_THROW(master->GetPlacements(999, cDomaineComplet, nonPlace), EExceptionArticleInexistant);

  // A set lent to the master is used, not freed, and the master's own goes.
  TPlacementsTemporaires pretes;
  master->SetPlacementsTmp(&pretes);
  EXPECT_EQ(master->GetPlacements(pose, cDomaineComplet, nonPlace).front().Domaine, SemainesDeA(1, 10));
  master->Deposer(liste, SemainesRequetes({7}));
  EXPECT_EQ(pretes.Domaine(pose, TPlacementsTemporaires::cPlaceDeposee), SemainesRequetes({7}));
  master.reset();
  EXPECT_FALSE(pretes.EstVide());
}

TEST_F(ContexteMasterKSTest, RessourcesToujoursLieesEtLiensParJour) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t td1 = B.TD(classe, QStringLiteral("6A-1"));
  const uint32_t td2 = B.TD(classe, QStringLiteral("6A-2"));
  const uint32_t autre = B.Classe(QStringLiteral("6B"));
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B);
  EXPECT_EQ(master->CacheLiens(), nullptr);
  struct Cas {
    uint32_t A, B;
    bool Liees;
  };
  const Cas cas[] = {{prof, prof, true},   {td1, classe, true}, {classe, td2, true},
                     {td1, td2, false},    {classe, autre, false}, {prof, classe, false}};
  for (const Cas& c : cas) EXPECT_EQ(master->SontToujoursLiees(c.A, c.B), c.Liees) << c.A << "," << c.B;

  // A link over Tuesday to Wednesday of week 3 (the grid starts on Monday).
  const TypeIntervalDateTime lien[] = {CreerIntervalleDateTime(B.Date(3, 2), B.Date(3, 3))};
  EXPECT_EQ(master->DomaineLien(classe, 1, autre, 2, SemainesDeA(1, 10), lien), SemainesRequetes({3}));
  EXPECT_TRUE(master->DomaineLien(classe, 0, autre, 1, SemainesDeA(1, 10), lien).EstVide());
  EXPECT_TRUE(master->DomaineLien(classe, 1, autre, 1, SemainesDeA(4, 10), lien).EstVide());
  // Always linked: the weeks given, whatever the link.
  EXPECT_EQ(master->DomaineLien(td1, 0, classe, 5, SemainesDeA(1, 10), lien), SemainesDeA(1, 10));

  // A grid of Tuesday to Saturday: its first day is a Tuesday.
  B.Temps()->FJoursOuvres.SetValeur(124);
  std::unique_ptr<TContexteMasterKS> mardi = test::MasterEssai(B);
  EXPECT_EQ(mardi->DomaineLien(classe, 0, autre, 1, SemainesDeA(1, 10), lien), SemainesRequetes({3}));
  EXPECT_TRUE(mardi->DomaineLien(classe, 1, autre, 2, SemainesDeA(1, 10), lien).EstVide());
}

TEST_F(ContexteMasterKSTest, RessourcesLieesParUnEleveAuxDates) {
  const uint32_t a = B.Classe(QStringLiteral("6A"));
  const uint32_t b = B.Classe(QStringLiteral("6B"));
  const uint32_t c = B.Classe(QStringLiteral("6C"));
  const uint32_t eleve = B.Eleve(QStringLiteral("Durand"));
  // In 6A all year, in 6B from Wednesday of week 3 on.
  B.Inscrire(eleve, a);
  B.Inscrire(eleve, b, B.Date(3, 3));
  std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B);
  EXPECT_TRUE(master->SontLiees(a, 2, 3, b, 2, 3));
  EXPECT_FALSE(master->SontLiees(a, 2, 3, b, 1, 3));  // Tuesday: not yet in 6B
  EXPECT_TRUE(master->SontLiees(a, 0, 1, b, 0, 4));
  EXPECT_FALSE(master->SontLiees(a, 0, 5, c, 0, 5));
  EXPECT_TRUE(master->SontLiees(a, 0, 5, a, 0, 9));
}

}  // namespace
}  // namespace ks
