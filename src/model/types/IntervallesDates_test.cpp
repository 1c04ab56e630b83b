#include "model/types/IntervallesDates.h"

#include <gtest/gtest.h>

#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

TypeIntervalDateTime Mars(double ADebut, double AFin) {
  const double zero = double(EncodeDate(2024, 3, 1)) - 1;
  return CreerIntervalleDateTime(zero + ADebut, zero + AFin);
}

TEST(IntervallesDates, AppartenanceEtInclusion) {
  const TypeIntervalDateTime i = Mars(3, 5.5);
  EXPECT_TRUE(DateDansIntervalle(i, Mars(3, 0).DateDebut));
  EXPECT_TRUE(DateDansIntervalle(i, Mars(5.5, 0).DateDebut));
  EXPECT_FALSE(DateDansIntervalle(i, Mars(5.75, 0).DateDebut));
  const TypeIntervalDateTime liste[] = {Mars(1, 1), i};
  EXPECT_TRUE(DateDansIntervalles(liste, Mars(4, 0).DateDebut));
  EXPECT_FALSE(DateDansIntervalles(liste, Mars(2, 0).DateDebut));
  EXPECT_FALSE(DateDansIntervalles({}, Mars(2, 0).DateDebut));

  EXPECT_TRUE(IntervalleDansIntervalle(Mars(3, 4), i));
  EXPECT_TRUE(IntervalleDansIntervalle(i, i));
  EXPECT_FALSE(IntervalleDansIntervalle(Mars(2, 4), i));

  const TypeIntervalDateTime autre[] = {Mars(1, 1), Mars(3, 5.5)};
  const TypeIntervalDateTime court[] = {Mars(1, 1)};
  EXPECT_TRUE(IntervallesIdentiques(liste, autre));
  EXPECT_FALSE(IntervallesIdentiques(liste, court));
  EXPECT_TRUE(Mars(1, 9) < Mars(2, 3));
  TypeIntervalDateTime vide = i;
  vide.Vider();
  EXPECT_EQ(vide, CreerIntervalleDateTime(0.0, 0.0));
}

TEST(IntervallesDates, IntersectionsDansLOrdreDesPaires) {
  const TypeIntervalDateTime a[] = {Mars(1, 10), Mars(20, 25)};
  const TypeIntervalDateTime b[] = {Mars(5, 22), Mars(9, 9), Mars(26, 30)};
  const TIntervalDatetimeDynArray attendu = {Mars(5, 10), Mars(9, 9), Mars(20, 22)};
  EXPECT_EQ(IntersecterIntervallesDates(a, b), attendu);
  EXPECT_TRUE(IntersecterIntervallesDates(a, {}).empty());
}

TEST(IntervallesDates, UnionEnJoursEntiers) {
  const TypeIntervalDateTime a[] = {Mars(1, 3)};
  const TypeIntervalDateTime b[] = {Mars(4, 5)};
  EXPECT_EQ(UnionIntervallesDates(a, b), (TIntervalDatetimeDynArray{Mars(1, 5)}));

  // Times of day are dropped; runs that touch merge, others stay apart, in
  // ascending order; an interval that ends before it begins covers nothing.
  const TypeIntervalDateTime c[] = {Mars(20.5, 22.25), Mars(8, 9), Mars(30, 29)};
  const TypeIntervalDateTime d[] = {Mars(10.9, 10.95), Mars(21, 21), Mars(1, 2.5)};
  EXPECT_EQ(UnionIntervallesDates(c, d), (TIntervalDatetimeDynArray{Mars(1, 2), Mars(8, 10), Mars(20, 22)}));
  EXPECT_TRUE(UnionIntervallesDates({}, {}).empty());

  // A span of centuries costs no more than a short one.
  const TypeIntervalDateTime long_[] = {{-1e6, 1e6}};
  EXPECT_EQ(UnionIntervallesDates(long_, a), (TIntervalDatetimeDynArray{{-1e6, 1e6}}));
}

}  // namespace
}  // namespace ks
