/*
 * Checks durations counted in days: the comparison with tolerance, arithmetic, conversion to and
 * from grid units, and the mapping of hundredths of an hour to whole minutes. Operators on
 * TypeDuree compare within the tolerance, so tests that need an exact value read FValeur.
 */
#include "model/calendrier/Duree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/objects/Exception.h"
#include "core/system/Mathematique.h"

namespace ks {
namespace {

constexpr double cInfiniDuree = std::numeric_limits<double>::infinity();
const double cNaNDuree = std::numeric_limits<double>::quiet_NaN();
constexpr double cMinuteDuree = 1.0 / 1440;

// Equal within max(1E-12 x the smaller absolute value, 1E-12).
TEST(Duree, ComparaisonAvecLaToleranceDesReels) {
  // At 1e6 the tolerance is relative, 1e-6, so a gap of 1e-7 is equal and 1e-5 is not. Near 0 the
  // floor of 1e-12 applies: 1e-13 equals 0 and 2e-12 does not.
  const struct {
    double A, B;
    int32_t Attendu;
  } cas[] = {
      {1, 1 + 1e-13, 0},   {1, 1 + 1e-11, -1},     {1e6, 1e6 + 1e-7, 0}, {1e6, 1e6 + 1e-5, -1},
      {0, 1e-13, 0},       {0, 2e-12, -1},         {2, 1, 1},            {-1, -1 - 1e-13, 0},
      {cInfiniDuree, cInfiniDuree, 0}, {cInfiniDuree, 1e300, 1}, {-cInfiniDuree, 0, -1},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TypeDuree(c.A).ComparerAvec(TypeDuree(c.B)), c.Attendu) << c.A << " " << c.B;
    // Swapping the operands must flip the sign; this call also goes through the overload taking a
    // double.
    EXPECT_EQ(TypeDuree(c.B).ComparerAvec(c.A), -c.Attendu) << c.B << " " << c.A;
    EXPECT_EQ(TypeDuree(c.A) == TypeDuree(c.B), c.Attendu == 0);
    EXPECT_EQ(TypeDuree(c.A) < TypeDuree(c.B), c.Attendu < 0);
    EXPECT_EQ(TypeDuree(c.A) > c.B, c.Attendu > 0);
  }
  EXPECT_TRUE(TypeDuree(cInfiniDuree).EstInfinie());
  EXPECT_TRUE(TypeDuree(cNaNDuree).EstNAN());
  EXPECT_FALSE(TypeDuree(1).EstInfinie() || TypeDuree(1).EstNAN());
  EXPECT_FALSE(TypeDuree(cNaNDuree) == TypeDuree(cNaNDuree)) << "NaN equals nothing";
  EXPECT_FALSE(TypeDuree(cNaNDuree) == TypeDuree(0));

  // The comparison the type carries: identical bytes first (NaN included).
  const TypeDuree nan(cNaNDuree), un(1), presque(1 + 1e-13), deux(2);
  EXPECT_EQ(TComparerDuree::ComparerDurees(&nan, &nan), 0);
  EXPECT_EQ(TComparerDuree::ComparerDurees(&un, &presque), 0);
  EXPECT_EQ(TComparerDuree::ComparerDurees(&un, &deux), -1);
}

TEST(Duree, DescriptionsDesTypes) {
  const TTypeInfo* duree = TypeInfo<TypeDuree>();
  EXPECT_EQ(duree->Taille, 8u);
  ASSERT_EQ(duree->Champs.size(), 1u);
  EXPECT_EQ(GetComparateurParDefaut(duree, 8), &TComparerDuree::ComparerDurees);
}

TEST(Duree, Operations) {
  // 1/24 has no exact binary form, so the equalities below rely on the tolerance.
  const TypeDuree h(1.0 / 24);
  EXPECT_TRUE(h * 24 == TypeDuree(1));
  EXPECT_TRUE(2 * h == TypeDuree(1.0 / 12));
  EXPECT_DOUBLE_EQ(TypeDuree(1) / h, 24);
  EXPECT_TRUE(TypeDuree(1) / 48 == h / 2);
  EXPECT_TRUE(h * 3 != h * 2);
  EXPECT_TRUE(h < 0.5 && h > 0.0);
}

TEST(Duree, UnitesDeLaGrille) {
  EXPECT_DOUBLE_EQ(DureeEnUnitesReel(TypeDuree(0.5), 20), 10);
  // Halves go upwards, not away from zero: 0.125 x 20 = 2.5 gives 3, but -2.5 gives -2. The last
  // product exceeds the int32_t range and is clamped.
  const struct {
    double Jours, UnitesParJour;
    int32_t Unites;
  } cas[] = {
      {0.5, 20, 10}, {0.125, 20, 3}, {-0.125, 20, -2}, {0.12, 20, 2}, {-0.13, 20, -3}, {1e12, 1440, 2147483647},
  };
  for (const auto& c : cas) EXPECT_EQ(DureeEnUnites(TypeDuree(c.Jours), c.UnitesParJour), c.Unites) << c.Jours;
  EXPECT_THROW(DureeEnUnites(TypeDuree(cNaNDuree), 20), EOverflow);

  EXPECT_TRUE(DureeDepuisUnites(1440, 90) == TypeDuree(90 * cMinuteDuree));
  EXPECT_TRUE(DureeDepuisUnitesReel(20, 2.5) == TypeDuree(0.125));
}

// Decimal hours with two decimals back to whole minutes: 0.02 hour is one
// minute, 0.03 two, 0.05 three.
TEST(Duree, CentiemesDHeureEnMinutes) {
  // 102 hundredths are 408 units of 9 seconds: 20 blocks of 20 and 8 left, which becomes 4, so 244
  // units of 15 seconds, or 61 minutes. For -2, the floor gives block -1 and 12 left, which
  // becomes 8: -12 + 8 = -4 units, or -1 minute.
  const struct {
    double Centiemes, Minutes;
  } cas[] = {
      {0, 0},     {2, 1},     {3, 2},     {5, 3},       {7, 4},       {8, 5},
      {100, 60},  {150, 90},  {102, 61},  {1002, 601},  {-2, -1},     {-150, -90},
  };
  for (const auto& c : cas)
    EXPECT_NEAR(DureeDepuisCentiemesDHeure(c.Centiemes).FValeur / cMinuteDuree, c.Minutes, 1e-9) << c.Centiemes;

  EXPECT_TRUE(ArrondirDureeCentiemes(TypeDuree(cNaNDuree)).EstNAN());
  // The limit is about 223696.2 days, so 223697 lies just above it.
  EXPECT_EQ(ArrondirDureeCentiemes(TypeDuree(223697)).FValeur, 223697) << "beyond the limit, unchanged";
  EXPECT_TRUE(ArrondirDureeCentiemes(TypeDuree(cInfiniDuree)).EstInfinie());

  // Continuous and increasing.
  double precedent = 0;
  // The step of 0.125 is exact in binary. It moves the result by at most 7.5 seconds, so a jump at
  // a joint between two pieces would break the half-minute bound.
  for (double c = 0; c <= 2000; c += 0.125) {
    const double v = DureeDepuisCentiemesDHeure(c).FValeur;
    EXPECT_GE(v, precedent) << c;
    EXPECT_LT(v - precedent, 0.5 * cMinuteDuree) << c;
    precedent = v;
  }
}

}  // namespace
}  // namespace ks
