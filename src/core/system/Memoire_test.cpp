#include "core/system/Memoire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace ks {
namespace {

TEST(Memoire, LesGrandesZonesSontDesGrandesPagesEntieresAlignees) {
  EXPECT_EQ(TailleGrandeZone(1), TailleGrandePage);
  EXPECT_EQ(TailleGrandeZone(TailleGrandePage), TailleGrandePage);
  EXPECT_EQ(TailleGrandeZone(TailleGrandePage + 1), 2 * TailleGrandePage);
  for (const std::size_t demande : {std::size_t(1), TailleGrandePage + 4096, 3 * TailleGrandePage}) {
    auto* zone = static_cast<uint8_t*>(AllouerGrandeZone(demande));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(zone) % TailleGrandePage, 0u) << demande;
    const std::size_t taille = TailleGrandeZone(demande);
    EXPECT_EQ(zone[0], 0);
    EXPECT_EQ(zone[taille - 1], 0) << "zeroed to its last byte";
    std::memset(zone, 0x5A, taille);  // every byte is the caller's
    LibererGrandeZone(zone, demande);
  }
  LibererGrandeZone(nullptr, 1);  // nothing to give back
}

}  // namespace
}  // namespace ks
