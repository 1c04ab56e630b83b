// Date intervals: TypeIntervalDateTime, from DateDebut to DateFin, both
// included, and their set operations.
//
// Threads: plain values.
#pragma once

#include <QString>
#include <span>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct TypeIntervalDateTime {
  TDateTime DateDebut;
  TDateTime DateFin;

  // Both dates 0.
  void Vider() { *this = TypeIntervalDateTime(); }
  // Both dates equal.
  friend bool operator==(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y) {
    return double(X.DateDebut) == double(Y.DateDebut) && double(X.DateFin) == double(Y.DateFin);
  }
  // X begins before Y.
  friend bool operator<(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y) {
    return double(X.DateDebut) < double(Y.DateDebut);
  }
};
KS_TYPE_RECORD_DECLAREE(TypeIntervalDateTime)

using TIntervalDatetimeDynArray = std::vector<TypeIntervalDateTime>;

// A growable list of intervals.
class TypeListeIntervalDatetime {
 public:
  int32_t Count() const { return int32_t(FIntervalles.size()); }
  const TypeIntervalDateTime& operator[](int32_t AIndice) const { return FIntervalles[std::size_t(AIndice)]; }
  void Ajouter(const TypeIntervalDateTime& AIntervalle) { FIntervalles.push_back(AIntervalle); }
  void Vider() { FIntervalles.clear(); }
  const TIntervalDatetimeDynArray& Intervalles() const { return FIntervalles; }

 private:
  TIntervalDatetimeDynArray FIntervalles;
};

// A number (a resource) with date intervals.
struct TypeCardinalArrayOfTInterval {
  uint32_t Numero = 0;
  TIntervalDatetimeDynArray Intervals;

  // The number and a copy of the intervals.
  void Init(uint32_t ANumero, std::span<const TypeIntervalDateTime> AIntervals) {
    Numero = ANumero;
    Intervals.assign(AIntervals.begin(), AIntervals.end());
  }
  friend bool operator==(const TypeCardinalArrayOfTInterval&, const TypeCardinalArrayOfTInterval&) = default;
};
using TypeCardinalArrayOfTIntervalDynArray = std::vector<TypeCardinalArrayOfTInterval>;
// The numbers the entries carry, ascending, each once.
TCardinalDynArray NumerosDesIntervalles(std::span<const TypeCardinalArrayOfTInterval> AEntrees);

// A growable list of numbers with their intervals: FCount elements in use
// in a storage that grows to 8, then by half of itself.
class TypeListeCardinalArrayOfInterval {
 public:
  void Append(const TypeCardinalArrayOfTInterval& X);
  void Append(std::span<const TypeCardinalArrayOfTInterval> AListe);
  // Empties the list, releasing its storage, then appends AListe.
  void Assign(std::span<const TypeCardinalArrayOfTInterval> AListe);
  // Empties the list; the storage is kept.
  void Clear() { FCount = 0; }
  int32_t Count() const { return FCount; }
  int32_t Capacite() const { return int32_t(FItems.size()); }
  // A copy of the elements in use.
  TypeCardinalArrayOfTIntervalDynArray Items() const {
    return TypeCardinalArrayOfTIntervalDynArray(FItems.begin(), FItems.begin() + FCount);
  }

 private:
  int32_t FCount = 0;
  TypeCardinalArrayOfTIntervalDynArray FItems;
};

TypeIntervalDateTime CreerIntervalleDateTime(TDateTime ADateDebut, TDateTime ADateFin);
// "du <first> au <last>", or "le <date>" when both dates are equal; dates in
// the short digit format of the user's settings, with the year or without
// (TUtilitaireDate::GetFormatDateCourt), words from the resource texts.
QString IntervalleDateTimeEnTexte(const TypeIntervalDateTime& AIntervalle, bool AAvecAnnee);
// DateDebut <= ADate <= DateFin.
bool DateDansIntervalle(const TypeIntervalDateTime& AIntervalle, TDateTime ADate);
// One interval holds ADate.
bool DateDansIntervalles(std::span<const TypeIntervalDateTime> AIntervalles, TDateTime ADate);
// AInterieur lies within AExterieur.
bool IntervalleDansIntervalle(const TypeIntervalDateTime& AInterieur, const TypeIntervalDateTime& AExterieur);
// As many intervals, equal position by position.
bool IntervallesIdentiques(std::span<const TypeIntervalDateTime> A, std::span<const TypeIntervalDateTime> B);
// For each pair (a of A, then b of B) that overlaps, the interval from the
// later start to the earlier end, in the order of the pairs.
TIntervalDatetimeDynArray IntersecterIntervallesDates(std::span<const TypeIntervalDateTime> A,
                                                      std::span<const TypeIntervalDateTime> B);
// The whole days the intervals of A and B cover (from the day of DateDebut to
// the day of DateFin), as runs of consecutive days (first day, last day) at
// midnight, in ascending order. An interval that ends before it begins
// covers no day.
TIntervalDatetimeDynArray UnionIntervallesDates(std::span<const TypeIntervalDateTime> A,
                                                std::span<const TypeIntervalDateTime> B);

}  // namespace ks
