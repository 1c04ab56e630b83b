/*
 * Checks Dichotomie through the two results it hands back, the found flag and the place, with
 * comparers that subtract the value sought from the element at a place.
 */
#include "core/containers/Dichotomie.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace {

TEST(Dichotomie, TrouveLElementOuLaPlaceOuIlSInsere) {
  const std::vector<int> liste{10, 20, 30, 40, 50};
  const struct {
    int Valeur;
    int32_t Debut;
    bool Trouve;
    int32_t Position;
  } cas[] = {
      {10, 0, true, 0},  {30, 0, true, 2},  {50, 0, true, 4},   // first, middle, last
      {5, 0, false, 0},  {35, 0, false, 3}, {60, 0, false, 5},  // before, between, after
      {20, 2, false, 2},                                        // below where the search starts
      {40, 2, true, 3},  {45, 2, false, 4},
  };
  // For 35 the search meets place 2 (30, below), then place 3 (40, above), and ends with place 3,
  // where 35 belongs.
  for (const auto& c : cas) {
    // No place is -1, so a position left unwritten fails the comparison below.
    int32_t position = -1;
    auto comparer = [&](int32_t APlace) { return liste[std::size_t(APlace)] - c.Valeur; };
    const bool trouve = Dichotomie(c.Debut, int32_t(liste.size()), comparer, position);
    EXPECT_EQ(trouve, c.Trouve) << c.Valeur << " from " << c.Debut;
    EXPECT_EQ(position, c.Position) << c.Valeur << " from " << c.Debut;
  }
}

TEST(Dichotomie, UneListeVideDonneSonDebut) {
  int32_t position = -1;
  // This comparer answers equal for every place, so a false result shows that an empty range never
  // calls it.
  EXPECT_FALSE(Dichotomie(3, 3, [](int32_t) { return 0; }, position));
  EXPECT_EQ(position, 3);
}

TEST(Dichotomie, ParmiDesEgauxLePremierQueLaMoitieRencontre) {
  // The middle of places 0 to 3 is 1; that of 0 to 1 is 0.
  const std::vector<int> egaux{7, 7, 7, 7};
  auto comparer = [&](int32_t APlace) { return egaux[std::size_t(APlace)] - 7; };
  int32_t position = -1;
  EXPECT_TRUE(Dichotomie(0, 4, comparer, position));
  EXPECT_EQ(position, 1);
  EXPECT_TRUE(Dichotomie(0, 2, comparer, position));
  EXPECT_EQ(position, 0);
}

}  // namespace
}  // namespace ks
