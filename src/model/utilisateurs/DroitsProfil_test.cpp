#include "model/utilisateurs/DroitsProfil.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace droitsprofil_test {

// The default sets at the edges of their ranges.
TEST(DroitsProfil, LesDroitsParDefautDeChaqueGenre) {
  struct Cas {
    uint8_t Genre;
    std::vector<int> Dedans, Dehors;
  };
  const Cas cas[] = {
      {GA_Admin, {1, 74, 150, 154}, {0, 75, 100, 149, 155, 255}},
      {GA_Modif, {1, 33, 38, 40, 42, 65, 67, 71, 73, 150, 153}, {0, 34, 37, 41, 66, 72, 74, 100, 154}},
      {GA_ModifRestreinte, {50, 55, 62, 65, 67, 71, 100, 103}, {1, 49, 56, 61, 66, 72, 99, 104, 150}},
      {GA_Consult, {50, 55, 62, 65, 67, 71, 100, 103}, {1, 49, 56, 61, 66, 72, 99, 104, 150}},
      {200, {50, 103}, {1, 104}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.Genre));
    const TypeEnsembleDroits droits = DroitsParDefautDuGenre(c.Genre);
    for (int d : c.Dedans) EXPECT_TRUE(droits.Contient(d)) << d;
    for (int d : c.Dehors) EXPECT_FALSE(droits.Contient(d)) << d;
  }
  EXPECT_EQ(DroitsParDefautDuGenre(GA_Consult), DroitsParDefautDuGenre(GA_ModifRestreinte));
}

// Right n is bit n mod 8 of byte n div 8, as the users base stores it.
TEST(DroitsProfil, LesOctetsDUnEnsemble) {
  const TByteDynArray tous = DroitsEnTableauOctets(TousLesDroits());
  ASSERT_EQ(tous.size(), 32u);
  EXPECT_EQ(tous[0], 0xFE);
  EXPECT_EQ(tous[31], 0xFF);
  const TByteDynArray admin = DroitsEnTableauOctets(DroitsParDefautDuGenre(GA_Admin));
  EXPECT_EQ(admin[9], 0x07);     // 72..74
  EXPECT_EQ(admin[18], 0xC0);    // 150, 151
  EXPECT_EQ(admin[19], 0x07);    // 152..154
  EXPECT_FALSE(TousLesDroits().Contient(256));
  EXPECT_FALSE(TousLesDroits().Contient(-1));
}

}  // namespace droitsprofil_test
}  // namespace ks
