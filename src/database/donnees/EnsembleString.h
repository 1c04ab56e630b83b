// TypeEnsembleString: a set of strings kept in ascending order without two
// equal ones, a small value like the value lists. The sub-file writer and the
// minimal stream keep in it the names of the data items they leave out; the
// mail, publication and journal components their lists of addresses and names.
//
// Order and equality are those of the user's locale comparison, case and
// accents counted (ComparerChainesLocale with no option: word sort, where
// hyphens and apostrophes decide last). "a" and "A" are two members; only
// texts the collation takes as identical are one.
//
// A set is a string list (TypeListeString) kept in order: a count and a
// shared array that may be longer than the count. Copying a set shares its
// array; every change first makes the array its own, so a copy never sees the
// changes of another. When the array is full it grows to 8 places while the
// count is below 8, else by half the count.
//
// Positions run from 0 to Count() - 1; GetVal takes a negative position from
// the end and raises ERangeError "Erreur de vérification d'étendue" outside.
//
// Threads: a set is a plain value: copies of one set may be read by several
// threads, a set being changed by one thread must not be used by another.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "core/objects/Exception.h"
#include "core/text/Chaines.h"

namespace ks {

class TypeEnsembleString {
 public:
  // The iterator of range-for: goes over the strings present when the
  // iteration began; the set may change meanwhile without it seeing.
  using TIterateurFwd = TypeListeString::TIterateurFwd;

  int32_t Count() const { return FListe.Count(); }
  // The length of the array (count plus spare places).
  int32_t Capacite() const { return FListe.Capacite(); }
  // The forward iteration over the strings in use.
  TIterateurFwd begin() const { return FListe.begin(); }
  std::default_sentinel_t end() const { return {}; }
  // A new array of exactly Count() strings, in order.
  QStringList Items() const { return FListe.Items(); }
  // The string at position N, a negative N counting from the end (-1 the
  // last); ERangeError outside.
  QString GetVal(int32_t N) const { return FListe.GetVal(N); }

  // The count becomes 0; the array stays.
  void Clear() { FListe.Clear(); }
  // Inserts X at its place; false when it was there already.
  bool Add(const QString& X);
  // Adds the strings of AListe at once (the union with their set).
  void Add(std::initializer_list<QString> AListe) { Add(std::span(AListe)); }
  void Add(std::span<const QString> AListe);
  // Adds each string of AListe in turn.
  void AddNotSorted(std::initializer_list<QString> AListe) { AddNotSorted(std::span(AListe)); }
  void AddNotSorted(std::span<const QString> AListe);
  // Empties the set, gives its array one place per string, adds each.
  void Assign(std::initializer_list<QString> AElements) { Assign(std::span(AElements)); }
  void Assign(std::span<const QString> AElements);

  bool Contains(const QString& X) const;
  // True when at least one string of AListe is in the set.
  bool Intersects(std::initializer_list<QString> AListe) const { return Intersects(std::span(AListe)); }
  bool Intersects(std::span<const QString> AListe) const;
  // Binary search from position ABorneInf (a negative one counts as 0) on:
  // true with AOuInserer the position of X, else false with AOuInserer where
  // X belongs.
  bool Dichotomy(const QString& X, int32_t& AOuInserer, int32_t ABorneInf = 0) const;

  // The union of A and B, by a merge of their orders (two equal strings are
  // taken once, from A).
  friend TypeEnsembleString operator+(const TypeEnsembleString& A, const TypeEnsembleString& B);

 private:
  // -1, 0 or 1: the order of the set.
  static int32_t Comparer(const QString& A, const QString& B);
  // The strings in order, shared by copies until one of them writes.
  TypeListeString FListe;
};

}  // namespace ks
