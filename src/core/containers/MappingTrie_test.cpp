#include "core/containers/MappingTrie.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace {

template <class It>
std::vector<uint32_t> ParcourirMappingTrie(It AIterateur) {
  std::vector<uint32_t> vus;
  for (const uint32_t x : AIterateur.GetEnumerator()) vus.push_back(x);
  return vus;
}

TEST(MappingTrie, ClesTrieesValeursEtAbsences) {
  TMappingCardinalCardinal m;
  m.Init(false);
  EXPECT_EQ(m.GetValue(4), 0u);  // absent: 0, nothing added
  EXPECT_EQ(m.Count(), 0);
  for (const uint32_t k : {30u, 0xFFFFFFF0u, 10u, 20u}) m.SetValue(k, k + 1);
  EXPECT_EQ(m.Count(), 4);
  m.SetValue(10, 99);  // an existing key keeps the count
  EXPECT_EQ(m.Count(), 4);
  EXPECT_EQ(m.GetValue(10), 99u);
  EXPECT_TRUE(m.HasKey(0xFFFFFFF0u));
  EXPECT_FALSE(m.HasKey(11));
  EXPECT_EQ(ParcourirMappingTrie(m.Keys()), (std::vector<uint32_t>{10, 20, 30, 0xFFFFFFF0u}));
  EXPECT_EQ(ParcourirMappingTrie(m.Keys(false, true)), (std::vector<uint32_t>{0xFFFFFFF0u, 30, 20, 10}));
  // Without a value index, an order by value is the key order.
  EXPECT_EQ(ParcourirMappingTrie(m.Keys(true, false)), (std::vector<uint32_t>{10, 20, 30, 0xFFFFFFF0u}));
  // Clear keeps the storage, which new associations reuse.
  const int32_t capacite = m.CapaciteAssocs();
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_TRUE(ParcourirMappingTrie(m.Keys()).empty());
  m.SetValue(5, 6);
  EXPECT_EQ(m.CapaciteAssocs(), capacite);
  EXPECT_EQ(m.GetValue(5), 6u);
}

TEST(MappingTrie, IndexParValeurEtCroissance) {
  TMappingCardinalCardinal m;
  m.Init(true);
  for (uint32_t k = 0; k < 25; ++k) m.SetValue(k, 100 - k % 5);  // more than two growth steps
  m.SetValue(3, 1);                                              // replaced: moves to the front of the value order
  std::vector<uint32_t> parValeur = ParcourirMappingTrie(m.Keys(true, false));
  ASSERT_EQ(parValeur.size(), 25u);
  EXPECT_EQ(parValeur.front(), 3u);
  // Equal values by key: the value 96 holds keys 4, 9, 14, 19, 24.
  EXPECT_EQ(std::vector<uint32_t>(parValeur.begin() + 1, parValeur.begin() + 6),
            (std::vector<uint32_t>{4, 9, 14, 19, 24}));
  EXPECT_EQ(ParcourirMappingTrie(m.Values(true, true)).front(), 100u);
}

TEST(MappingTrie, CopiesEtIterateursGardentLEtatDeLeurCreation) {
  TMappingCardinalCardinal m;
  m.Init(false);
  m.SetValue(2, 20);
  m.SetValue(1, 10);
  auto cles = m.Keys();
  const TMappingCardinalCardinal copie = m;
  m.SetValue(0, 5);
  m.SetValue(1, 11);
  EXPECT_EQ(ParcourirMappingTrie(cles), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(copie.Count(), 2);
  EXPECT_EQ(copie.GetValue(1), 10u);
  EXPECT_EQ(m.GetValue(1), 11u);
  // A manual walk: MoveNext then Current.
  auto valeurs = copie.Values();
  ASSERT_TRUE(valeurs.MoveNext());
  EXPECT_EQ(valeurs.Current(), 10u);
  ASSERT_TRUE(valeurs.MoveNext());
  EXPECT_FALSE(valeurs.MoveNext());
}

}  // namespace
}  // namespace ks
