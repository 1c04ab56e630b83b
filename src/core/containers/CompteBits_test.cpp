#include "core/containers/CompteBits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace ks {
namespace {

// Against the standard count: the edges (nothing, everything, each single
// bit, the top bit alone) and random words.
TEST(CompteBits, CommeLeCompteStandard) {
  static_assert(CompterBits32(0) == 0 && CompterBits32(UINT32_MAX) == 32);
  static_assert(CompterBits64(0) == 0 && CompterBits64(UINT64_MAX) == 64);
  for (int b = 0; b < 64; ++b) {
    const uint64_t bit = uint64_t(1) << b;
    EXPECT_EQ(CompterBits64(bit), 1) << b;
    EXPECT_EQ(CompterBits64(~bit), 63) << b;
    if (b < 32) {
      EXPECT_EQ(CompterBits32(uint32_t(bit)), 1) << b;
      EXPECT_EQ(CompterBits32(~uint32_t(bit)), 31) << b;
    }
  }
  std::mt19937_64 hasard(42);
  for (int i = 0; i < 10000; ++i) {
    const uint64_t v = hasard();
    ASSERT_EQ(CompterBits64(v), std::popcount(v)) << v;
    ASSERT_EQ(CompterBits32(uint32_t(v)), std::popcount(uint32_t(v))) << v;
  }
}

}  // namespace
}  // namespace ks
