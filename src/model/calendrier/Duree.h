// Durations: TypeDuree counts days in a double (1/1440 is one minute), and
// the conversions between durations, grid units and hundredths of an hour.
//
// A duration may hold infinities and NaN. Durations compare with the
// tolerance of reals: equal when they differ by at most
// max(1E-12 x the smaller absolute value, 1E-12).
//
// Threads: plain values.
#pragma once

#include <cstdint>

#include "core/serialisation/Comparateurs.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct TypeDuree {
  double FValeur = 0;

  constexpr TypeDuree() = default;
  // The duration of AJours days.
  constexpr explicit TypeDuree(double AJours) : FValeur(AJours) {}

  bool EstInfinie() const;
  bool EstNAN() const;
  // -1, 0 or 1 within the tolerance; two identical values are equal (two
  // infinities of one sign included), NaN equals nothing.
  int32_t ComparerAvec(const TypeDuree& ADuree) const { return ComparerAvec(ADuree.FValeur); }
  int32_t ComparerAvec(double ADuree) const;

  friend constexpr TypeDuree operator*(const TypeDuree& A, double B) { return TypeDuree(A.FValeur * B); }
  friend constexpr TypeDuree operator*(double A, const TypeDuree& B) { return TypeDuree(A * B.FValeur); }
  friend constexpr double operator/(const TypeDuree& A, const TypeDuree& B) { return A.FValeur / B.FValeur; }
  friend constexpr TypeDuree operator/(const TypeDuree& A, double B) { return TypeDuree(A.FValeur / B); }
  friend bool operator==(const TypeDuree& A, const TypeDuree& B) { return A.ComparerAvec(B) == 0; }
  friend bool operator>(const TypeDuree& A, const TypeDuree& B) { return A.ComparerAvec(B) > 0; }
  friend bool operator<(const TypeDuree& A, const TypeDuree& B) { return A.ComparerAvec(B) < 0; }
  friend bool operator>(const TypeDuree& A, double B) { return A.ComparerAvec(B) > 0; }
  friend bool operator<(const TypeDuree& A, double B) { return A.ComparerAvec(B) < 0; }
};

// The comparison a duration carries: 0 when the 8 bytes are identical, else
// TypeDuree::ComparerAvec.
class TComparerDuree {
 public:
  static int32_t ComparerDurees(const void* A, const void* B);
  static TComparateur_ GetComparateur() { return &ComparerDurees; }
};

KS_TYPE_RECORD_DECLAREE(TypeDuree)

// ADuree x AUnitesParJour.
double DureeEnUnitesReel(const TypeDuree& ADuree, double AUnitesParJour);
// That product rounded to the nearest integer, halves upwards; clamped to
// the Integer range, EOverflow when it is NaN.
int32_t DureeEnUnites(const TypeDuree& ADuree, double AUnitesParJour);
// ANombre / AUnitesParJour days (1440 units a day are minutes).
TypeDuree DureeDepuisUnites(double AUnitesParJour, int32_t ANombre);
TypeDuree DureeDepuisUnitesReel(double AUnitesParJour, double ANombre);
// ANombre hundredths of an hour, rounded as ArrondirDureeCentiemes does.
TypeDuree DureeDepuisCentiemesDHeure(double ANombre);
// A duration read as decimal hours with two decimals, back to whole minutes
// by a continuous increasing mapping: 0.02 hour gives 1 minute, 0.03 gives 2
// minutes, 0.05 gives 3 minutes. NaN and values above 2147483647 / 9600 days
// in absolute value are answered unchanged.
TypeDuree ArrondirDureeCentiemes(const TypeDuree& ADuree);

}  // namespace ks
