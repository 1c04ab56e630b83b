// The Adler-32 checksum of the zlib format (RFC 1950): the two sums of the
// bytes modulo 65521, s2 in the high half. Carried on from the value of the
// bytes before (1 for none): Adler32(Adler32(1, a), b) == Adler32(1, a then b),
// the value zlib's adler32 gives.
//
// With AVX2 where the processor has it (32 bytes a step, several times
// zlib's speed), else four bytes a step in plain code.
//
// Threads: any (pure).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ks {

inline constexpr uint32_t Adler32Initial = 1;

uint32_t Adler32(uint32_t AAdler, const void* AOctets, std::size_t ATaille);

// The plain code alone (the tests compare both ways on every processor).
uint32_t Adler32Portable(uint32_t AAdler, const void* AOctets, std::size_t ATaille);

}  // namespace ks
