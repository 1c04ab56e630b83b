/*
 * Checks the interval operations by example: membership, inclusion, intersection by pairs, union
 * in whole days, text, type description, and the growth of the list of numbers with intervals.
 * Dates in March 2024 come from JoursDeMars, so expected values read as days of the month. Result
 * lists are compared whole, so their order counts as much as their content.
 */
#include "model/calendrier/IntervallesDates.h"

#include <gtest/gtest.h>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

// Day 1 is 1 March 2024, because zero is the day before it; a fraction is a time of day, so 5.5 is
// 5 March at noon. Where a single date is needed, the callers take DateDebut and the 0 given as
// the end plays no part.
TypeIntervalDateTime JoursDeMars(double ADebut, double AFin) {
  const double zero = double(EncodeDate(2024, 3, 1)) - 1;
  return CreerIntervalleDateTime(zero + ADebut, zero + AFin);
}

TEST(IntervallesDates, AppartenanceEtInclusion) {
  const TypeIntervalDateTime i = JoursDeMars(3, 5.5);
  EXPECT_TRUE(DateDansIntervalle(i, JoursDeMars(3, 0).DateDebut));
  EXPECT_TRUE(DateDansIntervalle(i, JoursDeMars(5.5, 0).DateDebut));
  EXPECT_FALSE(DateDansIntervalle(i, JoursDeMars(5.75, 0).DateDebut));
  const TypeIntervalDateTime liste[] = {JoursDeMars(1, 1), i};
  EXPECT_TRUE(DateDansIntervalles(liste, JoursDeMars(4, 0).DateDebut));
  // 2 March falls in the gap between the interval of the 1st and the one that begins on the 3rd.
  EXPECT_FALSE(DateDansIntervalles(liste, JoursDeMars(2, 0).DateDebut));
  EXPECT_FALSE(DateDansIntervalles({}, JoursDeMars(2, 0).DateDebut));

  EXPECT_TRUE(IntervalleDansIntervalle(JoursDeMars(3, 4), i));
  EXPECT_TRUE(IntervalleDansIntervalle(i, i));
  EXPECT_FALSE(IntervalleDansIntervalle(JoursDeMars(2, 4), i));

  const TypeIntervalDateTime autre[] = {JoursDeMars(1, 1), JoursDeMars(3, 5.5)};
  const TypeIntervalDateTime court[] = {JoursDeMars(1, 1)};
  EXPECT_TRUE(IntervallesIdentiques(liste, autre));
  EXPECT_FALSE(IntervallesIdentiques(liste, court));
  // The order looks at the start alone: 1 to 9 March comes first although it ends later.
  EXPECT_TRUE(JoursDeMars(1, 9) < JoursDeMars(2, 3));
  TypeIntervalDateTime vide = i;
  vide.Vider();
  EXPECT_EQ(vide, CreerIntervalleDateTime(0.0, 0.0));
}

TEST(IntervallesDates, Description) {
  const TTypeInfo* type = TypeInfo<TypeIntervalDateTime>();
  // Two 8-byte dates without padding, hence the second field at offset 8.
  EXPECT_EQ(type->Taille, 16u);
  ASSERT_EQ(type->Champs.size(), 2u);
  EXPECT_EQ(type->Champs[0].Nom, "DateDebut");
  EXPECT_EQ(type->Champs[1].Offset, 8u);
  EXPECT_EQ(type->Champs[1].Type, TypeInfo<TDateTime>());
}

TEST(IntervallesDates, IntersectionsDansLOrdreDesPaires) {
  const TypeIntervalDateTime a[] = {JoursDeMars(1, 10), JoursDeMars(20, 25)};
  const TypeIntervalDateTime b[] = {JoursDeMars(5, 22), JoursDeMars(9, 9), JoursDeMars(26, 30)};
  // Of the six pairs three overlap: 1-10 with 5-22, 1-10 with 9-9, then 20-25 with 5-22.
  const TIntervalDatetimeDynArray attendu = {JoursDeMars(5, 10), JoursDeMars(9, 9), JoursDeMars(20, 22)};
  EXPECT_EQ(IntersecterIntervallesDates(a, b), attendu);
  EXPECT_TRUE(IntersecterIntervallesDates(a, {}).empty());
}

TEST(IntervallesDates, UnionEnJoursEntiers) {
  const TypeIntervalDateTime a[] = {JoursDeMars(1, 3)};
  const TypeIntervalDateTime b[] = {JoursDeMars(4, 5)};
  // The intervals share no day, but the 3rd and the 4th are consecutive, so they form one run.
  EXPECT_EQ(UnionIntervallesDates(a, b), (TIntervalDatetimeDynArray{JoursDeMars(1, 5)}));

  // Times of day are dropped; runs that touch merge, others stay apart, in
  // ascending order; an interval that ends before it begins covers nothing.
  const TypeIntervalDateTime c[] = {JoursDeMars(20.5, 22.25), JoursDeMars(8, 9), JoursDeMars(30, 29)};
  const TypeIntervalDateTime d[] = {JoursDeMars(10.9, 10.95), JoursDeMars(21, 21), JoursDeMars(1, 2.5)};
  // By whole days, 10.9 to 10.95 is the 10th and extends 8-9 to 8-10, while 20.5 to 22.25 becomes
  // 20-22 and takes in the 21st.
  EXPECT_EQ(UnionIntervallesDates(c, d), (TIntervalDatetimeDynArray{JoursDeMars(1, 2), JoursDeMars(8, 10), JoursDeMars(20, 22)}));
  EXPECT_TRUE(UnionIntervallesDates({}, {}).empty());

  // A span of centuries costs no more than a short one.
  const TypeIntervalDateTime long_[] = {{-1e6, 1e6}};
  EXPECT_EQ(UnionIntervallesDates(long_, a), (TIntervalDatetimeDynArray{{-1e6, 1e6}}));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(IntervallesDates, TexteDUnIntervalleAvecOuSansAnnee) {
  // The expected strings are French in words and in day and month order, so the locale is set
  // before the first text is built.
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  const TypeIntervalDateTime i = JoursDeMars(3, 15);
  EXPECT_EQ(IntervalleDateTimeEnTexte(i, true), "du 03/03/24 au 15/03/24");
  EXPECT_EQ(IntervalleDateTimeEnTexte(i, false), "du 03/03 au 15/03");
  EXPECT_EQ(IntervalleDateTimeEnTexte(JoursDeMars(9, 9), true), "le 09/03/24");
}


TEST(IntervallesDates, ListeDeNumerosEtIntervallesCroitPuisSeVide) {
  TypeListeCardinalArrayOfInterval liste;
  const TypeIntervalDateTime i{TDateTime(1), TDateTime(2)};
  TypeCardinalArrayOfTInterval x;
  x.Init(7, std::span(&i, 1));
  // 8 places at first, then half as many again: 12 for the ninth element.
  for (int32_t n = 0; n < 9; ++n) liste.Append(x);
  EXPECT_EQ(liste.Count(), 9);
  EXPECT_EQ(liste.Capacite(), 12);
  ASSERT_EQ(liste.Items().size(), 9u);
  EXPECT_EQ(liste.Items()[8], x);
  // Clear keeps the storage; Assign releases it and takes the elements given.
  liste.Clear();
  EXPECT_EQ(liste.Capacite(), 12);
  EXPECT_TRUE(liste.Items().empty());
  const TypeCardinalArrayOfTInterval deux[] = {x, TypeCardinalArrayOfTInterval{9, {}}};
  liste.Assign(deux);
  // Two elements fit in a first block of 8; a capacity still at 12 would mean the old storage was
  // kept.
  EXPECT_EQ(liste.Capacite(), 8);
  EXPECT_EQ(liste.Items(), (TypeCardinalArrayOfTIntervalDynArray{deux[0], deux[1]}));
  // Items returns a copy, so Append reads from a temporary that lives until the call ends, not
  // from the storage it may be growing.
  liste.Append(liste.Items());  // its own elements
  EXPECT_EQ(liste.Count(), 4);
}

}  // namespace
}  // namespace ks
