// The random numbers that avoid given values: the one value left is always
// drawn, the whole range is reachable, and a range with no value left fails.
#include "model/services/TirageObjet.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <set>
#include <vector>

#include "core/objects/Exception.h"

namespace ks {
namespace tirage_objet_test {

TEST(TirageObjet, LesValeursInterditesSontEvitees) {
  std::array<uint32_t, 9> interdits{};
  std::iota(interdits.begin(), interdits.end(), 1u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(TRandomObjet::GetCardinal(10, interdits), 10u);
  // Forbidden values outside the range, and repeated ones, take nothing away.
  const std::vector<uint32_t> autres{0, 2, 2, 2, 99};
  std::set<uint32_t> vus;
  for (int i = 0; i < 200; ++i) vus.insert(TRandomObjet::GetCardinal(3, autres));
  EXPECT_EQ(vus, (std::set<uint32_t>{1, 3}));
  for (int i = 0; i < 50; ++i) {
    const uint32_t v = TRandomObjet::GetCardinal(2147483647u, {});
    EXPECT_GE(v, 1u);
    EXPECT_LE(v, 2147483647u);
  }
  // The whole Cardinal range.
  std::set<bool> hauts;
  for (int i = 0; i < 64; ++i) hauts.insert(TRandomObjet::GetCardinal(0xFFFFFFFFu, {}) > 0x80000000u);
  EXPECT_EQ(hauts.size(), 2u);
}

TEST(TirageObjet, SansValeurLibreLeTirageEchoue) {
  std::array<uint32_t, 10> tous{};
  std::iota(tous.begin(), tous.end(), 1u);
  EXPECT_THROW(TRandomObjet::GetCardinal(10, tous), Exception);
  EXPECT_THROW(TRandomObjet::GetCardinal(0, {}), Exception);
  try {
    TRandomObjet::GetCardinal(1, std::array<uint32_t, 1>{1});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Aucune valeur libre de 1 à 1"));
  }
}

}  // namespace tirage_objet_test
}  // namespace ks
