#include "core/system/Memoire.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <QFile>
#include <cstdint>
#include <cstring>
#include <vector>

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

// A zone asked for a little more than a huge page: the part of its last huge
// page never touched is not resident (ordinary pages there, so touching its
// first bytes does not make the whole 2 MiB resident). Not checked where
// every mapping takes huge pages anyway (the system's setting "always").
TEST(Memoire, LaDernierePageDUneZoneNEstResidenteQueCommeTouchee) {
  QFile reglage(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
  if (reglage.open(QIODevice::ReadOnly) && reglage.readAll().contains("[always]"))
    GTEST_SKIP() << "every mapping takes huge pages on this system";
  const std::size_t demande = TailleGrandePage + 4096;
  auto* zone = static_cast<uint8_t*>(AllouerGrandeZone(demande));
  std::memset(zone, 0x5A, demande);
  std::vector<unsigned char> residentes(TailleGrandePage / 4096);
  ASSERT_EQ(mincore(zone + TailleGrandePage, TailleGrandePage, residentes.data()), 0);
  int32_t n = 0;
  for (unsigned char r : residentes) n += r & 1;
  EXPECT_LE(n, 16) << "pages of the last huge page resident after touching one";
  LibererGrandeZone(zone, demande);
}

// While a reserve is current, the zones given back wait in it and a zone of
// the same size comes from it, zeroed as a new one; outside it, or past its
// bound, zones go back to the system; the reserve gives its zones back when
// emptied.
TEST(Memoire, UneReserveGardeLesZonesRenduesPourLaDemandeSuivante) {
  TReserveGrandesZones reserve(3 * TailleGrandePage);
  const std::size_t demande = TailleGrandePage + 4096;
  uint8_t* premiere;
  {
    TUtilisationReserveZones utilisation(reserve);
    premiere = static_cast<uint8_t*>(AllouerGrandeZone(demande));
    std::memset(premiere, 0x5A, TailleGrandeZone(demande));
    LibererGrandeZone(premiere, demande);
    EXPECT_EQ(reserve.Octets(), 2 * TailleGrandePage);
    // Another size does not take it; past the bound a zone is not kept.
    auto* autre = static_cast<uint8_t*>(AllouerGrandeZone(1));
    EXPECT_NE(autre, premiere);
    auto* grande = static_cast<uint8_t*>(AllouerGrandeZone(3 * TailleGrandePage));
    LibererGrandeZone(grande, 3 * TailleGrandePage);
    EXPECT_EQ(reserve.Octets(), 2 * TailleGrandePage) << "past the bound: given back to the system";
    LibererGrandeZone(autre, 1);
    EXPECT_EQ(reserve.Octets(), 3 * TailleGrandePage);
  }
  {
    TUtilisationReserveZones utilisation(reserve);
    auto* reprise = static_cast<uint8_t*>(AllouerGrandeZone(TailleGrandePage + 100));
    EXPECT_EQ(reprise, premiere) << "the zone of the same size, taken again";
    for (std::size_t i = 0; i < TailleGrandeZone(demande); i += 4093) ASSERT_EQ(reprise[i], 0) << i;
    EXPECT_EQ(reprise[TailleGrandeZone(demande) - 1], 0);
    EXPECT_EQ(reserve.Octets(), TailleGrandePage);
    LibererGrandeZone(reprise, TailleGrandePage + 100);
  }
  // Without a current reserve nothing is kept.
  auto* libre = AllouerGrandeZone(1);
  LibererGrandeZone(libre, 1);
  EXPECT_EQ(reserve.Octets(), 3 * TailleGrandePage);
  reserve.Vider();
  EXPECT_EQ(reserve.Octets(), 0u);
}

}  // namespace
}  // namespace ks
