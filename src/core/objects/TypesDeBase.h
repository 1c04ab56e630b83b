// Scalar types whose width and layout reach files and the network, and the
// dynamic arrays of them.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace ks {

// x87 80-bit extended precision: ten significant bytes, 64-bit mantissa.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended needs the x87 80-bit long double");

// Days since 30 December 1899; the fraction is the time of day. A type of
// its own (stored as a Double) so that descriptions tell dates from reals:
// dates compare exactly, reals with a tolerance.
struct TDateTime {
  double Valeur = 0;
  constexpr TDateTime() = default;
  constexpr TDateTime(double AValeur) : Valeur(AValeur) {}
  constexpr operator double() const { return Valeur; }
};
static_assert(sizeof(TDateTime) == 8);

// Dynamic arrays of the base types.
using TByteDynArray = std::vector<uint8_t>;
using TIntegerDynArray = std::vector<int32_t>;
using TCardinalDynArray = std::vector<uint32_t>;

}  // namespace ks
