// The four ways the planning model turns a real into a whole number or
// compares two reals. Each rule has one helper, so that a caller names the
// rule it follows and the rules cannot drift apart:
//   ArrondiPair            to the nearest, halves to the even neighbour
//                          (the share of a teacher status's ratio);
//   ArrondiDemiSuperieur   floor(x + 0.5): to the nearest, halves upwards
//                          (durations in units of the grid);
//   TronqueAvecMarge       trunc(x + 0.01): hundredths of a grading value,
//                          the margin absorbing the representation error of
//                          a decimal written with two digits (0.29 x 100);
//   ComparerAvecTolerance  two reals are equal within
//                          max(1E-12 x the smaller magnitude, 1E-12) (durations).
// Ties of the first two rules can flip on representation error (2.675 is
// 2.67499...): callers that need an exact tie pass exact binary values.
//
// Threads: pure functions.
#pragma once

#include <cstdint>

namespace ks {

// x to the nearest integer, halves to even; clamped to [-MaxInt, MaxInt];
// EOverflow on NaN.
int32_t ArrondiPair(double x);
// floor(x + 0.5), clamped to [-MaxInt, MaxInt]; EOverflow on NaN.
int32_t ArrondiDemiSuperieur(double x);
// trunc(x + 0.01) for x from 0 (the magnitude of a grading value's
// fraction); clamped to [0, MaxInt]; 0 for NaN.
int32_t TronqueAvecMarge(double x);
// -1, 0 or 1: A below, equal to (within the tolerance) or above B; two
// identical values (infinities included) are equal.
int32_t ComparerAvecTolerance(double A, double B);

}  // namespace ks
