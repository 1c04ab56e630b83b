/*
 * Checks moves, clearing, copying and position limits of the order list, the moves from a table in
 * which each row starts again from 0 1 2 3.
 */
#include "impression/rendu/OrdresNodeTreeControl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ks {
namespace {

TEST(OrdresNodeTreeControl, InsererAvantOuApres) {
  struct TCas {
    int32_t Origine, Cible;
    bool Avant;
    bool Change;
    std::vector<int32_t> Attendu;
  };
  // The rows expecting False cover 3 after 2 and 1 after 0, already in place, an element moved
  // next to itself, and 7, absent as origin or as target.
  const TCas cas[] = {
      {0, 2, true, true, {1, 0, 2, 3}},   {0, 2, false, true, {1, 2, 0, 3}}, {3, 0, true, true, {3, 0, 1, 2}},
      {3, 0, false, true, {0, 3, 1, 2}},  {1, 3, false, true, {0, 2, 3, 1}}, {3, 2, false, false, {0, 1, 2, 3}},
      {1, 0, false, false, {0, 1, 2, 3}}, {2, 2, true, false, {0, 1, 2, 3}},  {7, 1, true, false, {0, 1, 2, 3}},
      {1, 7, false, false, {0, 1, 2, 3}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Origine << " " << c.Cible << " " << c.Avant);
    TOrdresNodeTreeControl ordres(4);
    for (int32_t i = 0; i < 4; ++i) ordres.SetElement(i, i);
    EXPECT_EQ(ordres.Inserer(c.Origine, c.Cible, c.Avant), c.Change);
    EXPECT_EQ(ordres.Items(), c.Attendu);
  }
}

TEST(OrdresNodeTreeControl, ViderCopieEtPositions) {
  TOrdresNodeTreeControl ordres(3);
  EXPECT_EQ(ordres.Count(), 3);
  EXPECT_EQ(ordres.Items(), (std::vector<int32_t>{-1, -1, -1}));
  ordres.SetElement(0, 5);
  ordres.SetElement(2, 5);
  EXPECT_EQ(ordres.GetOrdre(5), 0);
  // -1 is searched like an element, so it gives the first empty position, between the two 5s.
  EXPECT_EQ(ordres.GetOrdre(-1), 1);
  TOrdresNodeTreeControl copie(3);
  copie.Copie(ordres);
  EXPECT_EQ(copie.Items(), ordres.Items());
  ordres.Vider();
  EXPECT_EQ(ordres.GetOrdre(5), -1);
  EXPECT_EQ(copie.GetElement(2), 5);
  EXPECT_THROW(ordres.GetElement(3), std::out_of_range);
  // Converted to size_t, -1 becomes a huge index, which at() refuses.
  EXPECT_THROW(ordres.SetElement(-1, 0), std::out_of_range);
}

}  // namespace
}  // namespace ks
