/*
 * Checks the integer containers by filling them, reading them back and comparing whole sequences.
 * The queue and the stack are drained through one helper, which empties what it reads. The rank
 * tests work on state that outlives them and so put it back, while the set and list tests build
 * their own values and cover order, duplicates, index bounds and copies.
 */
#include "model/conteneurs/Conteneurs.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

std::vector<int32_t> ViderStockageConteneurs(TStockage& AStockage) {
  std::vector<int32_t> sortis;
  while (AStockage.Encore()) sortis.push_back(AStockage.Extraire());
  return sortis;
}

TEST(Stockage, FileDonneDansLOrdreEtPileALEnvers) {
  TStockage file(false);
  TPile pile;
  for (int32_t v : {1, 2, 3}) {
    file.Add(v);
    pile.Add(v);
  }
  EXPECT_EQ(ViderStockageConteneurs(file), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ViderStockageConteneurs(pile), (std::vector<int32_t>{3, 2, 1}));
  // An empty store answers 0, the same as a stored 0, so a drain loop has to ask Encore first.
  EXPECT_EQ(file.Extraire(), 0);
  EXPECT_EQ(pile.Extraire(), 0);
}

// Pages of 10 are added when full and released when a whole page is free;
// the queue keeps its order across a released page.
TEST(Stockage, PagesAjouteesEtLiberees) {
  TStockage file(false);
  for (int32_t v = 1; v <= 10; ++v) file.Add(v);
  EXPECT_EQ(file.GetNbPages(), 1);
  file.Add(11);
  EXPECT_EQ(file.GetNbPages(), 2);
  // Ten values remain, 2 to 11, which fit one page's worth, so the count falls back from 2 to 1.
  EXPECT_EQ(file.Extraire(), 1);
  EXPECT_EQ(file.GetNombre(), 10);
  EXPECT_EQ(file.GetNbPages(), 1);
  std::vector<int32_t> attendus;
  for (int32_t v = 2; v <= 11; ++v) attendus.push_back(v);
  EXPECT_EQ(ViderStockageConteneurs(file), attendus);
  EXPECT_EQ(file.GetNbPages(), 0);
}

TEST(RangBaseCourante, EmpileFixeEtDepile) {
  // The current rank and its stack are shared, so both starting states are noted to compare with
  // and restore.
  const int32_t avant = RangBaseCourante();
  const int32_t empilesAvant = NombreRangsEmpiles();
  FixerRangBaseCourante(4);
  EmpilerRangBaseCourante();
  FixerRangBaseCourante(7);
  EmpilerRangBaseCourante();
  FixerRangBaseCourante(9);
  DepilerRangBaseCourante();
  EXPECT_EQ(RangBaseCourante(), 7);
  DepilerRangBaseCourante();
  EXPECT_EQ(RangBaseCourante(), 4);
  EXPECT_EQ(NombreRangsEmpiles(), empilesAvant);
  // Popping below the starting depth is tried only if nothing was saved beforehand; otherwise it
  // would consume an entry this test did not push.
  if (empilesAvant == 0) {
    DepilerRangBaseCourante();  // nothing saved: the rank stays
    EXPECT_EQ(RangBaseCourante(), 4);
  }
  FixerRangBaseCourante(avant);
}

TEST(EnsembleInteger, AjoutTriSansDoublonEtPositions) {
  TypeEnsembleInteger e;
  EXPECT_TRUE(e.Add(5));
  EXPECT_FALSE(e.Add(5));
  e.AddNotSorted({9, -2, 5, 3});
  EXPECT_EQ(e.Items(), (std::vector<int32_t>{-2, 3, 5, 9}));
  EXPECT_EQ(e.GetItem(-1), 9);
  EXPECT_EQ(e.GetItem(0), -2);
  EXPECT_THROW(e.GetItem(e.Count()), ERangeError);
  // Valid indexes run from -Count to Count - 1: with four items, 4 and -5 both throw.
  EXPECT_THROW(e.GetItem(-e.Count() - 1), ERangeError);
  EXPECT_EQ(e.Delete(-1), 9);
  EXPECT_TRUE(e.Remove(-2));
  EXPECT_FALSE(e.Remove(-2));
  EXPECT_EQ(e.Items(), (std::vector<int32_t>{3, 5}));
  int32_t pos = -1;
  EXPECT_FALSE(e.FindPos(4, pos));
  // On a miss the position is where the value would go: 4 belongs at index 1 of {3, 5}.
  EXPECT_EQ(pos, 1);
}

TEST(EnsembleInteger, UnionDeDeuxSuitesTriees) {
  TypeEnsembleInteger e;
  e.Assign({8, 2, 6});
  e.Add({7, 2, 1, 7, 10});
  EXPECT_EQ(e.Items(), (std::vector<int32_t>{1, 2, 6, 7, 8, 10}));
}

TEST(EnsembleInteger, UneCopieEstIndependante) {
  TypeEnsembleInteger a;
  a.Assign({1, 2, 3});
  TypeEnsembleInteger b = a;
  b.Add(4);
  b.Delete(0);
  EXPECT_EQ(a.Items(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(b.Items(), (std::vector<int32_t>{2, 3, 4}));
}

TEST(EnsembleIntegerCardinal, OrdreParGenreSignepuisNumero) {
  TypeEnsembleIntegerCardinal e;
  // The signed first field decides, so -1 comes first although its second field is the largest
  // Cardinal.
  e.AddNotSorted({{1, 5}, {-1, 0xFFFFFFFFu}, {1, 2}, {1, 5}});
  ASSERT_EQ(e.Count(), 3);
  EXPECT_EQ(e.GetItem(0), (TypeIntegerCardinal{-1, 0xFFFFFFFFu}));
  EXPECT_EQ(e.GetItem(1), (TypeIntegerCardinal{1, 2}));
  EXPECT_TRUE(e.Contains({1, 5}));
  EXPECT_FALSE(e.Contains({5, 1}));
}

TEST(ListeCardinalDomaine, OrdreDInsertionEtPositionsNegatives) {
  TypeDomaine d;
  d.AjouterSemaine(3);
  TypeListeCardinalDomaine l;
  l.Append({{4, d}, {2, cDomaineVide}});
  // Appending the list to itself gives 4, 2, 4, 2, so index -2 is the second 4.
  l.Append(l);
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.GetElement(-2).Numero, 4u);
  EXPECT_EQ(l.Delete(0).Domaine, d);
  EXPECT_EQ(l.GetElement(0).Numero, 2u);
  // After the deletion 2, 4, 2 remain, and index 3 is one past the end.
  EXPECT_THROW(l.GetElement(3), ERangeError);
  TypeListeCardinalDomaine copie = l;
  copie.Clear();
  EXPECT_EQ(l.Count(), 3);
}

}  // namespace
}  // namespace ks
