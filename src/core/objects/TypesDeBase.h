// Scalar types whose width and layout reach files and the network.
#pragma once

#include <cstdint>
#include <limits>

namespace ks {

// x87 80-bit extended precision: ten significant bytes, 64-bit mantissa.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended needs the x87 80-bit long double");

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

}  // namespace ks
