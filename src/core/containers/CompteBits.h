// The number of bits set in a word, by additions of neighbouring fields.
// std::popcount is a call into the compiler's runtime library on the
// processors the build assumes (x86-64 without its POPCNT instruction),
// several times slower than these few instructions where a hot loop counts
// the days or weeks of a mask.
#pragma once

#include <cstdint>

namespace ks {

constexpr int32_t CompterBits32(uint32_t AValeur) {
  AValeur -= (AValeur >> 1) & 0x55555555u;
  AValeur = (AValeur & 0x33333333u) + ((AValeur >> 2) & 0x33333333u);
  AValeur = (AValeur + (AValeur >> 4)) & 0x0F0F0F0Fu;
  return int32_t((AValeur * 0x01010101u) >> 24);
}

constexpr int32_t CompterBits64(uint64_t AValeur) {
  AValeur -= (AValeur >> 1) & 0x5555555555555555u;
  AValeur = (AValeur & 0x3333333333333333u) + ((AValeur >> 2) & 0x3333333333333333u);
  AValeur = (AValeur + (AValeur >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return int32_t((AValeur * 0x0101010101010101u) >> 56);
}

}  // namespace ks
