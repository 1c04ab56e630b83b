#include "network/transport/Adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace ks {
namespace {

// Against zlib's own, both ways of computing it: every length up to a few
// vector steps past the reductions, every alignment of a step, values
// carried on from any start, and the bytes that make the sums largest (all
// 0xFF, over more than one reduction of each way).
TEST(Adler32, CommeZlib) {
  std::mt19937 alea(136);
  std::vector<uint8_t> aleatoires(3 * 5552 + 1000);
  for (uint8_t& o : aleatoires) o = uint8_t(alea());
  const std::vector<uint8_t> pleins(40000, 0xFF);
  const uint32_t departs[] = {Adler32Initial, 0, 0xFFF0FFF0, 0x0001FFF0, 0x12345678 % 65521};
  auto verifier = [](uint32_t ADepart, const uint8_t* AOctets, std::size_t ATaille) {
    const auto attendu = uint32_t(adler32(ADepart, AOctets, uInt(ATaille)));
    ASSERT_EQ(Adler32(ADepart, AOctets, ATaille), attendu) << ATaille << " octets, départ " << ADepart;
    ASSERT_EQ(Adler32Portable(ADepart, AOctets, ATaille), attendu) << ATaille << " octets, départ " << ADepart;
  };
  for (const uint32_t depart : departs) {
    for (std::size_t taille = 0; taille <= 200; ++taille)
      for (std::size_t decalage = 0; decalage < 32; decalage += 7) verifier(depart, aleatoires.data() + decalage, taille);
    for (const std::size_t taille : {5551u, 5552u, 5553u, 16383u, 16384u, 16385u, 16416u, 3u * 5552u + 999u})
      verifier(depart, aleatoires.data() + 1, taille);
    for (const std::size_t taille : {32u, 5552u, 16384u, 16385u + 31u, 40000u}) verifier(depart, pleins.data(), taille);
  }
  // Carried on: the value of a cut stream is that of the whole.
  const uint32_t entier = Adler32(Adler32Initial, aleatoires.data(), aleatoires.size());
  for (const std::size_t coupe : {0u, 1u, 31u, 4096u, 5552u, 17000u})
    EXPECT_EQ(Adler32(Adler32(Adler32Initial, aleatoires.data(), coupe), aleatoires.data() + coupe,
                      aleatoires.size() - coupe),
              entier)
        << coupe;
}

}  // namespace
}  // namespace ks
