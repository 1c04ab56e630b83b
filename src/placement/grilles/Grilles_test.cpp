/*
 * Checks grids, their walk and the tables indexed by them, mostly at the edges: reversed grids,
 * coordinates one step outside, extreme integers and excluded cells. GrilleDe builds a grid
 * through Init, and Cellules runs a whole walk into a vector so that order and content can be
 * compared at once. The last two tests cover the per-place tables, which ignore coordinates
 * outside their grid, and the indexed table, which throws instead.
 */
#include "placement/grilles/Grilles.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/objects/Exception.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {
namespace {

// Going through Init matters: filling the two bounds directly would leave both counts at 0, and
// Lineariser_ would refuse every coordinate.
TypeGrille GrilleDe(TypeCoordGrille ADebut, TypeCoordGrille AFin) {
  TypeGrille g;
  g.Init(ADebut, AFin);
  return g;
}

// The cells are kept in the order of the walk, so a comparison with a literal list also checks
// that order.
std::vector<TypeCoordGrille> Cellules(const TypeGrille& AGrille, const TypeGrille& AExclue = TypeGrille::Vide()) {
  std::vector<TypeCoordGrille> cellules;
  TypeParcoursGrille parcours;
  parcours.Init(AGrille, AExclue);
  while (parcours.MoveNext()) cellules.push_back(parcours.Courant);
  return cellules;
}

TEST(Grilles, CoordonneesComparees) {
  const TypeCoordGrille a{1, 5}, b{1, 6}, c{2, 0};
  EXPECT_EQ(a.Comparer(b), -1);
  // The day outweighs the slot: (2, 0) comes after (1, 6) although its slot is smaller.
  EXPECT_EQ(c.Comparer(b), 1);
  EXPECT_EQ(a.Comparer(a), 0);
  EXPECT_TRUE(TypeCoordGrille::HorsGrille().EstInvalide());
  // One negative coordinate is not enough for EstInvalide; both must be.
  EXPECT_FALSE((TypeCoordGrille{-1, 0}).EstInvalide());
}

TEST(Grilles, GrilleVideSansCaseMemeRenverseeSurLesDeuxAxes) {
  EXPECT_EQ(TypeGrille::Vide().NbCases(), 0);
  EXPECT_TRUE(TypeGrille::Vide().EstVide());
  // Reversed on both axes: empty, and no product of two negative counts.
  const TypeGrille renversee = GrilleDe({5, 5}, {3, 3});
  EXPECT_TRUE(renversee.EstVide());
  EXPECT_EQ(renversee.NbCases(), 0);
  // The value -7 is a marker: finding it again shows that a refused coordinate leaves the index
  // untouched.
  int32_t i = -7;
  EXPECT_FALSE(renversee.Lineariser_({4, 4}, i));
  EXPECT_EQ(i, -7);
  TypeGrille master;
  master.InitMaster(6, 40);
  EXPECT_EQ(master.NbCases(), 240);
  EXPECT_EQ(master.FCoordFin, (TypeCoordGrille{5, 39}));
}

TEST(Grilles, LineariserRefuseToutHorsDeLaGrille) {
  const TypeGrille g = GrilleDe({1, 2}, {3, 9});  // 3 days of 8 slots
  struct Cas {
    TypeCoordGrille Coord;
    bool Dedans;
    int32_t Indice;
  };
  // The indices follow from 8 slots a day: (3, 9) gives (3 - 1) x 8 + (9 - 2) = 23, the last of 24
  // cells. The INT_MIN rows would overflow if the first day or slot were subtracted in 32 bits.
  const Cas cas[] = {
      {{1, 2}, true, 0},  {{1, 9}, true, 7},    {{2, 2}, true, 8},     {{3, 9}, true, 23},
      {{1, 10}, false, 0},  // one past the last slot
      {{4, 2}, false, 0},   // one past the last day
      {{0, 5}, false, 0},   // a negative day offset
      {{2, 1}, false, 0},   // a negative slot offset
      {{-1, -1}, false, 0}, {{INT_MIN, INT_MAX}, false, 0}, {{INT_MAX, INT_MIN}, false, 0},
  };
  for (const Cas& c : cas) {
    int32_t i = -1;
    EXPECT_EQ(g.Lineariser_(c.Coord, i), c.Dedans) << c.Coord.Jour << "," << c.Coord.Horaire;
    EXPECT_EQ(i, c.Dedans ? c.Indice : -1);
    // Contient compares with the bounds and Lineariser_ with the counts, so the two answers are
    // checked against each other.
    EXPECT_EQ(g.Contient(c.Coord), c.Dedans);
  }
}

TEST(Grilles, PlageToucheeParCas) {
  const TypeGrille g = GrilleDe({0, 0}, {5, 9});  // 6 days, slots 0 to 9
  struct Cas {
    TypeCoordGrille Ref;
    int32_t DureeRef, DureeEtudiee;
    bool Vide;
    int32_t Premier, Dernier;
  };
  // The cut rows, traced: a course of 4 against slot 0 could start from -3 to 0, which leaves 0; a
  // course of 1 against a reference at 9 lasting 3 could start from 9 to 11, which leaves 9.
  const Cas cas[] = {
      {{2, 5}, 2, 3, false, 3, 6},  // a course of 3 starting at 3..6 meets one at 5 lasting 2
      {{2, 0}, 1, 4, false, 0, 0},  // cut at the grid's first slot
      {{2, 9}, 3, 1, false, 9, 9},  // cut at the grid's last slot
      {{6, 5}, 2, 3, true, 0, 0},   // a day outside the grid
      {{-1, 5}, 2, 3, true, 0, 0},
  };
  for (const Cas& c : cas) {
    const TypeGrille p = g.PlageTouchee(c.Ref, c.DureeRef, c.DureeEtudiee);
    EXPECT_EQ(p.EstVide(), c.Vide) << c.Ref.Jour << "," << c.Ref.Horaire;
    // Premier and Dernier mean nothing in the empty rows, so they are not compared.
    if (c.Vide) {
      EXPECT_EQ(p.NbCases(), 0);
      continue;
    }
    EXPECT_EQ(p.FCoordDebut, (TypeCoordGrille{c.Ref.Jour, c.Premier}));
    EXPECT_EQ(p.FCoordFin, (TypeCoordGrille{c.Ref.Jour, c.Dernier}));
  }
  // A grid of slots 4 to 9: a reference ending before slot 4 touches nothing.
  EXPECT_TRUE(GrilleDe({0, 4}, {5, 9}).PlageTouchee({1, 1}, 2, 1).EstVide());
}

TEST(Grilles, NombreCasesCommunes) {
  // Slots 4 and 5 are shared: 5 - 4 + 1 = 2.
  EXPECT_EQ(NombreCasesCommunes({0, 2}, {0, 5}, {0, 4}, {0, 8}), 2);
  // Ranges that touch without meeting give 3 - 4 + 1 = 0.
  EXPECT_EQ(NombreCasesCommunes({0, 2}, {0, 3}, {0, 4}, {0, 8}), 0);
  // Across days, each coordinate read as Jour x 10 + Horaire.
  EXPECT_EQ(NombreCasesCommunes({0, 8}, {1, 1}, {1, 0}, {1, 9}), 2);
}

TEST(Grilles, ParcoursJourParJourSansLaSousGrilleExclue) {
  const TypeGrille g = GrilleDe({0, 1}, {2, 3});
  const std::vector<TypeCoordGrille> toutes = Cellules(g);
  // Three days of three slots, so index 3 is the first cell of the second day.
  ASSERT_EQ(toutes.size(), 9u);
  EXPECT_EQ(toutes.front(), (TypeCoordGrille{0, 1}));
  EXPECT_EQ(toutes[3], (TypeCoordGrille{1, 1}));
  EXPECT_EQ(toutes.back(), (TypeCoordGrille{2, 3}));
  // Requiring exactly -1 between neighbours rules out a repeated cell as well as a wrong order.
  for (std::size_t i = 1; i < toutes.size(); ++i) EXPECT_EQ(toutes[i - 1].Comparer(toutes[i]), -1);

  // Takes slots 2 and 3 out of days 0 and 1; day 2 stays whole.
  const TypeGrille exclue = GrilleDe({0, 2}, {1, 3});
  const std::vector<TypeCoordGrille> restantes = Cellules(g, exclue);
  EXPECT_EQ(restantes, (std::vector<TypeCoordGrille>{{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}}));
  for (const TypeCoordGrille& c : restantes) EXPECT_FALSE(exclue.Contient(c));
  // The first cell excluded: the walk starts past it.
  EXPECT_EQ(Cellules(g, GrilleDe({0, 1}, {0, 1})).front(), (TypeCoordGrille{0, 2}));
  // Everything excluded, or an empty grid: nothing.
  EXPECT_TRUE(Cellules(g, g).empty());
  EXPECT_TRUE(Cellules(TypeGrille::Vide()).empty());
  EXPECT_TRUE(Cellules(GrilleDe({3, 3}, {3, 2})).empty());
  TypeParcoursGrille fini;
  fini.Init(TypeGrille::Vide());
  EXPECT_FALSE(fini.MoveNext());
  // A finished walk stays finished when asked again.
  EXPECT_FALSE(fini.MoveNext());
}

TEST(TablesParPlace, HorsDeLaGrilleRienNEstLuNiEcrit) {
  // Two days of 5 slots, hence indices 0 to 9. Without the bounds test, dehors would give (0 - 1)
  // x 5 + 4 = -1 and apres 1 x 5 + 5 = 10, the two indices just outside the storage.
  const TypeGrille g = GrilleDe({1, 0}, {2, 4});
  const TypeCoordGrille dedans{2, 4}, dehors{0, 4}, apres{2, 5};
  TypeDomaine semaines;
  semaines.AjouterIntervalle(3, 5);

  TypeDomaineParPlace domaines;
  domaines.Init(g);
  domaines.SetDomaine(dedans, semaines);
  domaines.SetDomaine(dehors, cDomaineComplet);
  domaines.SetDomaine(apres, cDomaineComplet);
  EXPECT_EQ(domaines.GetDomaine(dedans), semaines);
  EXPECT_TRUE(domaines.GetDomaine(dehors).EstVide());
  // A cell inside the grid that was never written reads as empty, so the refused writes did not
  // land on the first cell.
  EXPECT_TRUE(domaines.GetDomaine({1, 0}).EstVide());

  TypeTrucParPlace<TypeCategorieSymptome> categories;
  categories.Init(g);
  categories.SetVal(dedans, 4);
  categories.SetVal(apres, 3);
  EXPECT_EQ(categories.GetVal(dedans), 4);
  EXPECT_EQ(categories.GetVal(apres), 0);
  EXPECT_EQ(categories.GetVal({1, 0}), 0);

  TIntegerParSemaineParPlace valeurs(g);
  valeurs.Add(dedans, semaines, 2);
  // The product keeps only week 4 of weeks 3 to 5. Week w is read at index w - 1, so index 3 ends
  // at 2 + 5 = 7 while indices 2 and 4 stay at 2.
  valeurs.Add(dedans, semaines * TypeDomaine::DepuisValeur(TypeDomaine::BitSemaine(4)), 5);
  valeurs.Add(dedans, cDomaineVide, 100);  // no week: nothing changes
  valeurs.Add(dehors, cDomaineComplet, 9);
  const TypeIntegerParSemaine& v = valeurs.GetVals(dedans);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(v[3], 7);
  EXPECT_EQ(v[4], 2);
  EXPECT_EQ(v[5], 0);
  for (int32_t x : valeurs.GetVals(dehors)) EXPECT_EQ(x, 0);
  TypeIntegerParSemaine modele = {};
  // Uses the last index, to show that a whole row is copied.
  modele[51] = -4;
  valeurs.SetVals(dehors, modele);
  valeurs.SetVals({1, 1}, modele);
  EXPECT_EQ(valeurs.GetVals({1, 1})[51], -4);
  // The same row was also written outside the grid, and nothing of it is read back.
  EXPECT_EQ(valeurs.GetVals(dehors)[51], 0);
  valeurs.Clear();
  EXPECT_EQ(valeurs.GetVals({1, 1})[51], 0);
  EXPECT_EQ(valeurs.GetVals(dedans)[3], 0);
}

TEST(TablesParPlace, TableauDomaineRefuseLesIndicesHorsBornes) {
  TTableauDomaine tableau(3);
  EXPECT_EQ(tableau.NombreIndices(), 3);
  TypeDomaine s;
  s.AjouterSemaine(9);
  tableau.Initialiser(s);
  tableau.SetDomaine(2, cDomaineComplet);
  EXPECT_EQ(tableau.GetDomaine(0), s);
  EXPECT_EQ(tableau.GetDomaine(2), cDomaineComplet);
  // Here a bad index is an error, on either side of 0..2.
  EXPECT_THROW(tableau.GetDomaine(3), ERangeError);
  EXPECT_THROW(tableau.SetDomaine(-1, s), ERangeError);
  // Entry 1 still holds what Initialiser gave every entry: neither the write to entry 2 nor the
  // refused one changed it.
  EXPECT_EQ(tableau.GetDomaine(1), s);
}

}  // namespace
}  // namespace ks
