#include "network/transport/Adler32.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ks {

namespace {

constexpr uint32_t cModuleAdler = 65521;
// The most bytes whose sums fit 32 bits before a reduction (zlib's NMAX:
// 255 n (n + 1) / 2 + (n + 1) (65521 - 1) < 2^32).
constexpr std::size_t cTrancheAdler = 5552;

}  // namespace

uint32_t Adler32Portable(uint32_t AAdler, const void* AOctets, std::size_t ATaille) {
  const auto* octets = static_cast<const uint8_t*>(AOctets);
  uint32_t s1 = AAdler & 0xFFFF;
  uint32_t s2 = AAdler >> 16;
  while (ATaille > 0) {
    std::size_t n = ATaille < cTrancheAdler ? ATaille : cTrancheAdler;
    ATaille -= n;
    for (; n >= 4; n -= 4, octets += 4) {
      s1 += octets[0];
      s2 += s1;
      s1 += octets[1];
      s2 += s1;
      s1 += octets[2];
      s2 += s1;
      s1 += octets[3];
      s2 += s1;
    }
    for (; n > 0; --n, ++octets) {
      s1 += *octets;
      s2 += s1;
    }
    s1 %= cModuleAdler;
    s2 %= cModuleAdler;
  }
  return (s2 << 16) | s1;
}

#if defined(__x86_64__)

namespace {

// Blocks of 32 bytes. Over k blocks from (s1, s2), with S_j the sum of the
// bytes of block j and w_i = 32 - i the weight of byte i inside its block:
//   s1' = s1 + sum S_j
//   s2' = s2 + 32 k s1 + 32 sum_j (k - 1 - j) S_j + sum_j sum_i w_i b_ji
// The vectors hold the three sums in 32-bit lanes: the byte sums (sad), the
// running total of the byte sums before each block (the middle term), and
// the weighted sums (maddubs then madd). 512 blocks at most between
// reductions keep every lane below 2^28 (the running total, the largest,
// is multiplied by 32 after the lanes are summed in 64 bits).
constexpr std::size_t cBlocsAdlerAvx2 = 512;

__attribute__((target("avx2"))) uint32_t Adler32Avx2(uint32_t AAdler, const uint8_t* AOctets, std::size_t ATaille) {
  uint32_t s1 = AAdler & 0xFFFF;
  uint32_t s2 = AAdler >> 16;
  const __m256i poids = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                         13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m256i uns = _mm256_set1_epi16(1);
  const __m256i zero = _mm256_setzero_si256();
  while (ATaille >= 32) {
    std::size_t blocs = ATaille / 32;
    if (blocs > cBlocsAdlerAvx2) blocs = cBlocsAdlerAvx2;
    ATaille -= blocs * 32;
    __m256i vs1 = zero, vcumul = zero, vs2 = zero;
    for (std::size_t b = 0; b < blocs; ++b, AOctets += 32) {
      const __m256i octets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(AOctets));
      vcumul = _mm256_add_epi32(vcumul, vs1);
      vs1 = _mm256_add_epi32(vs1, _mm256_sad_epu8(octets, zero));
      vs2 = _mm256_add_epi32(vs2, _mm256_madd_epi16(_mm256_maddubs_epi16(octets, poids), uns));
    }
    alignas(32) uint32_t l1[8], lc[8], l2[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(l1), vs1);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lc), vcumul);
    _mm256_store_si256(reinterpret_cast<__m256i*>(l2), vs2);
    uint64_t somme1 = 0, cumul = 0, somme2 = 0;
    for (int i = 0; i < 8; ++i) {
      somme1 += l1[i];
      cumul += lc[i];
      somme2 += l2[i];
    }
    const uint64_t n = uint64_t(blocs) * 32;
    const uint64_t nouveau2 = uint64_t(s2) + n * s1 + 32 * cumul + somme2;
    s1 = uint32_t((uint64_t(s1) + somme1) % cModuleAdler);
    s2 = uint32_t(nouveau2 % cModuleAdler);
  }
  return Adler32Portable((s2 << 16) | s1, AOctets, ATaille);
}

}  // namespace

#endif

uint32_t Adler32(uint32_t AAdler, const void* AOctets, std::size_t ATaille) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return Adler32Avx2(AAdler, static_cast<const uint8_t*>(AOctets), ATaille);
#endif
  return Adler32Portable(AAdler, AOctets, ATaille);
}

}  // namespace ks
