#include "model/conteneurs/Mappings.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(MappingsModele, SemainesEtListesParPaires) {
  TMappingCardinalDomaine semaines;
  semaines.Init(false);
  EXPECT_TRUE(semaines.GetValue(7).EstVide());  // absent: the empty week set, nothing added
  EXPECT_EQ(semaines.Count(), 0);
  TypeDomaine d;
  d.AjouterSemaine(3);
  semaines.SetValue(7, d);
  EXPECT_EQ(semaines.GetValue(7), d);

  TMappingDeuxIntegersListeInteger listes;
  listes.Init(false);
  EXPECT_EQ(listes.GetValue({1, 2}).Count(), 0);
  listes.AddTo({1, 2}, 5);
  listes.AddTo({1, 2}, 3);
  listes.AddTo({-1, 9}, 4);
  const TypeListeInteger l = listes.GetValue({1, 2});
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.GetVal(0), 5);
  EXPECT_EQ(l.GetVal(1), 3);
  // Pairs in signed order, X first.
  std::vector<int32_t> x;
  for (const TypeDeuxIntegers& k : listes.Keys().GetEnumerator()) x.push_back(k.X);
  EXPECT_EQ(x, (std::vector<int32_t>{-1, 1}));
  // Lists by length, then element by element.
  const TOrdreListeIntegerMapping avant;
  TypeListeInteger a, b;
  a.Append({9});
  b.Append({1, 1});
  EXPECT_TRUE(avant(a, b));
  a.Append({0});
  EXPECT_FALSE(avant(a, b));
  EXPECT_TRUE(avant(b, a));
}

}  // namespace
}  // namespace ks
