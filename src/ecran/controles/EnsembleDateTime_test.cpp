/*
 * Checks that the set stays sorted without duplicates, where its search lands, how its storage
 * grows and is shared, and what its enumeration sees. The dates are small whole numbers and simple
 * fractions that a double holds exactly, so the exact comparisons are sound.
 */
#include "ecran/controles/EnsembleDateTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace ensembledatetime_test {

std::vector<double> Elements(const TypeEnsembleDateTime& AEnsemble) {
  return std::vector<double>(AEnsemble.begin(), AEnsemble.end());
}

TEST(EnsembleDateTime, AjoutsTriesSansDoublons) {
  TypeEnsembleDateTime dates;
  EXPECT_FALSE(dates.Contains(1));
  const struct {
    double Date;
    bool Ajoutee;
  } ajouts[] = {{3, true}, {1, true}, {2, true}, {2, false}, {45000.5, true}, {45000.25, true}, {1, false}};
  // The order reaches each path of Add: 3 is appended to an empty set, 1 goes in front, 2 between
  // them, and the second 2 and second 1 are refused by the search.
  for (const auto& a : ajouts) EXPECT_EQ(dates.Add(a.Date), a.Ajoutee) << a.Date;
  EXPECT_EQ(Elements(dates), (std::vector<double>{1, 2, 3, 45000.25, 45000.5}));
  for (double d : {1.0, 2.0, 3.0, 45000.25, 45000.5}) EXPECT_TRUE(dates.Contains(d)) << d;
  for (double d : {0.0, 2.5, 45000.0, 45000.75}) EXPECT_FALSE(dates.Contains(d)) << d;

  // The search from a lower bound, and where a date belongs.
  const struct {
    double Date;
    int32_t BorneInf;
    bool Trouvee;
    int32_t Position;
  } recherches[] = {{2, 0, true, 1}, {2, 2, false, 2}, {2.5, 0, false, 2}, {0, 0, false, 0},
                    {46000, 0, false, 5}, {45000.5, 3, true, 4}, {1, -4, true, 0}};
  // From bound 2 the search for 2 no longer sees the element at position 1 and answers the bound
  // itself; bound -4 is raised to 0.
  for (const auto& r : recherches) {
    int32_t position = -1;
    EXPECT_EQ(dates.Dichotomy(r.Date, position, r.BorneInf), r.Trouvee) << r.Date << " " << r.BorneInf;
    EXPECT_EQ(position, r.Position) << r.Date << " " << r.BorneInf;
  }
}

TEST(EnsembleDateTime, CroissanceEtPartage) {
  TypeEnsembleDateTime dates;
  EXPECT_EQ(dates.Capacite(), 0);
  for (int i = 1; i <= 8; ++i) dates.Add(i);
  EXPECT_EQ(dates.Capacite(), 8);
  const TypeEnsembleDateTime avant = dates;
  // 0.5 belongs in front, so all eight elements shift while avant still shares them: the write
  // must leave 1 to 8 in avant.
  dates.Add(0.5);  // the ninth: 8 grows to 12
  EXPECT_EQ(dates.Capacite(), 12);
  EXPECT_EQ(dates.Count(), 9);
  EXPECT_EQ(avant.Count(), 8);
  EXPECT_EQ(Elements(avant), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  // A copy shares the storage until one of them writes, even with room left.
  TypeEnsembleDateTime copie = dates;
  // Nine of twelve places are used, so the copy made here comes from the sharing and not from
  // growth.
  copie.Add(4.5);
  EXPECT_EQ(dates.Count(), 9);
  EXPECT_FALSE(dates.Contains(4.5));
  EXPECT_TRUE(copie.Contains(4.5));
  // Clear keeps the storage.
  copie.Clear();
  EXPECT_EQ(copie.Count(), 0);
  EXPECT_EQ(copie.Capacite(), 12);
  EXPECT_FALSE(copie.Contains(1));
}

TEST(EnsembleDateTime, EnumerationDansLOrdre) {
  TypeEnsembleDateTime dates;
  EXPECT_FALSE(dates.GetEnumerator().MoveNext());
  for (double d : {5.0, 3.0, 4.0}) dates.Add(d);
  TypeEnsembleDateTime::TIterateurFwd iterateur = dates.GetEnumerator();
  // 1 goes in front of 3: an enumerator reading the set's live storage would give 1, 3, 4.
  dates.Add(1);  // after the enumerator was made: not seen by it
  std::vector<double> lus;
  while (iterateur.MoveNext()) {
    EXPECT_TRUE(iterateur.MoveNext());  // it does not move
    lus.push_back(iterateur.Current());
  }
  EXPECT_EQ(lus, (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(Elements(dates), (std::vector<double>{1, 3, 4, 5}));
}

}  // namespace ensembledatetime_test
}  // namespace ks
