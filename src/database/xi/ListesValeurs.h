// Value lists: lists of cardinals, integers and object references, the sorted
// set of cardinals, and a few helpers over open arrays and fractions.
//
// A list is a small value: a count and a reference-counted array that may be
// longer than the count (spare room for the next appends). Copying a list
// shares its array; every writing operation first makes the array its own
// (copies it when it is shared), so a copy never sees the writes of another.
// When the array is full it grows to 8 places while the count is below 8,
// else by half the count. Reading operations only read the first Count()
// elements.
//
// Positions: a negative position counts from the end (position + Count());
// the element accessors raise ERangeError "Erreur de vérification des
// limites" when the position so normalised is outside 0..Count()-1.
//
// Threads: a list is a plain value, like Qt's containers; two threads may
// read copies of one list (sharing its array) but a list written by one
// thread must not be used by another at the same time.
// Ownership: TypeListeObjet references objects, it does not own them.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

// The storage of the value lists: the count and the shared array, with the
// operations every list kind has. The lists take from it what they offer.
template <class T>
class TTableauValeurs {
 public:
  using value_type = T;
  using const_iterator = const T*;

  TTableauValeurs() = default;
  TTableauValeurs(const TTableauValeurs&) = default;
  TTableauValeurs& operator=(const TTableauValeurs&) = default;
  // Takes the array over; the source is left empty.
  TTableauValeurs(TTableauValeurs&& A) noexcept;
  TTableauValeurs& operator=(TTableauValeurs&& A) noexcept;

  int32_t Count() const { return FCount; }
  // The length of the array (count plus spare places).
  int32_t Capacite() const { return FItems ? int32_t(FItems->size()) : 0; }
  // The first Count() elements, for range-for.
  const T* begin() const { return FItems ? FItems->data() : nullptr; }
  const T* end() const { return begin() + FCount; }

  // A new vector of exactly Count() elements.
  std::vector<T> Items() const;
  // The element at the normalised position N; ERangeError outside.
  T GetVal(int32_t N) const;
  // Removes and answers the element at the normalised position; the tail
  // moves down and the freed last place is zeroed. ERangeError outside.
  T Delete(int32_t APos);
  // The count becomes 0; the array stays.
  void Clear() { FCount = 0; }

 protected:
  // The position with a negative one counted from the end; unchecked.
  int32_t Normaliser(int32_t APos) const { return APos < 0 ? APos + FCount : APos; }
  // The normalised position, ERangeError when outside 0..Count()-1.
  int32_t PositionVerifiee(int32_t APos) const;
  // Copies the array when it is shared.
  void RendreUnique();
  // Room for one more element in an array of our own (grows when full).
  void PreparerAjout();
  // The array of our own with ALongueur places; the count cut to it.
  void SetLongueur(int32_t ALongueur);

  // The operations the lists publish, with the contracts given there.
  std::shared_ptr<const std::vector<T>> ItemsByRef();
  int32_t Append(T X);
  void Append(std::span<const T> ATableau);
  void Assign(std::span<const T> ATableau);
  bool Contains(T X) const;
  int32_t IndexOf(T X, int32_t ADebut) const;
  int32_t LastIndexOf(T X, int32_t AApresFin) const;
  int32_t RemoveOnce(T X, bool AFromEnd);
  int32_t RemoveAll(T X);
  // Inserts at APos (0..Count(), unchecked), the tail moving up.
  void InsererA(int32_t APos, T X);

  int32_t FCount = 0;
  std::shared_ptr<std::vector<T>> FItems;  // nil while nothing was ever added
};

extern template class TTableauValeurs<uint32_t>;
extern template class TTableauValeurs<int32_t>;
extern template class TTableauValeurs<TObject*>;

// The arrays the lists answer (Items): TCardinalDynArray and TIntegerDynArray
// (core/objects/TypesDeBase.h), and arrays of object references.
using TObjectDynArray = std::vector<TObject*>;

// A comparison of two cardinals: negative, 0 or positive.
using TComparaisonCardinal = std::function<int32_t(uint32_t, uint32_t)>;

// ---------------------------------------------------------------------------

class TypeListeCardinal : private TTableauValeurs<uint32_t> {
  using TBase = TTableauValeurs<uint32_t>;

 public:
  using TBase::begin;
  using TBase::Capacite;
  using TBase::Clear;
  using TBase::const_iterator;
  using TBase::Count;
  using TBase::Delete;
  using TBase::end;
  using TBase::GetVal;
  using TBase::Items;
  using TBase::value_type;

  // Trims the array to Count() and answers it, shared: the list copies it
  // before its next write while the answer is held.
  std::shared_ptr<const TCardinalDynArray> _ItemsByRef() { return ItemsByRef(); }
  // Becomes a copy of ASource.
  void SetItems(const TCardinalDynArray& ASource);

  // Appends X; answers its position.
  int32_t Append(uint32_t X) { return TBase::Append(X); }
  // Appends each value, in order.
  void Append(std::initializer_list<uint32_t> ATableau) { TBase::Append(std::span(ATableau)); }
  void Append(std::span<const uint32_t> ATableau) { TBase::Append(ATableau); }
  void Append(const TypeListeCardinal& AListe);

  // Removes the first (AFromEnd: the last) occurrence of X; answers its
  // position, negative when X is absent.
  int32_t RemoveOnce(uint32_t X, bool AFromEnd = false) { return TBase::RemoveOnce(X, AFromEnd); }
  // RemoveOnce for each value, in order.
  void RemoveEvery(std::initializer_list<uint32_t> ATableau, bool AFromEnd = false) {
    RemoveEvery(std::span(ATableau), AFromEnd);
  }
  void RemoveEvery(std::span<const uint32_t> ATableau, bool AFromEnd = false);
  // Removes every occurrence of X, keeping the order; answers how many.
  int32_t RemoveAll(uint32_t X) { return TBase::RemoveAll(X); }

  // Empties the list, then appends each value.
  void Assign(std::initializer_list<uint32_t> ATableau) { TBase::Assign(std::span(ATableau)); }
  void Assign(std::span<const uint32_t> ATableau) { TBase::Assign(ATableau); }
  // Becomes a copy of AListe, with an array of its own (spare places kept).
  void Assign(const TypeListeCardinal& AListe);

  bool Contains(uint32_t X) const { return TBase::Contains(X); }
  // The first position of X from the normalised ADebut on; -(Count() + 1)
  // when absent.
  int32_t IndexOf(uint32_t X, int32_t ADebut = 0) const { return TBase::IndexOf(X, ADebut); }
  // The last position of X before AApresFin (0 stands for Count(), a negative
  // value counts from the end); -(Count() + 1) when absent.
  int32_t LastIndexOf(uint32_t X, int32_t AApresFin = 0) const { return TBase::LastIndexOf(X, AApresFin); }

  // Appends the values of ATableau that the list does not hold, in ascending
  // order; a value absent from the list is appended once per occurrence in
  // ATableau.
  void AddNoDup(std::initializer_list<uint32_t> ATableau) { AddNoDup(std::span(ATableau)); }
  void AddNoDup(std::span<const uint32_t> ATableau);

  // Sorts the list (not stable), by AComp or else ascending as unsigned.
  void SortInPlace(const TComparaisonCardinal& AComp = nullptr);
  // Sets the array length (ALength >= 0); the count is cut to it.
  void Grow(int32_t ALength) { SetLongueur(ALength); }

  // The elements of A followed by those of B.
  friend TypeListeCardinal operator+(const TypeListeCardinal& A, const TypeListeCardinal& B);
};

// ---------------------------------------------------------------------------

class TypeListeInteger : private TTableauValeurs<int32_t> {
  using TBase = TTableauValeurs<int32_t>;

 public:
  using TBase::begin;
  using TBase::Capacite;
  using TBase::Clear;
  using TBase::const_iterator;
  using TBase::Count;
  using TBase::Delete;
  using TBase::end;
  using TBase::GetVal;
  using TBase::Items;
  using TBase::value_type;

  // Appends X; answers its position.
  int32_t Append(int32_t X) { return TBase::Append(X); }
  // Appends each value, in order.
  void Append(std::initializer_list<int32_t> ATableau) { TBase::Append(std::span(ATableau)); }
  void Append(std::span<const int32_t> ATableau) { TBase::Append(ATableau); }
  // Inserts X at the normalised position (0..Count()), the tail moving up;
  // ERangeError outside.
  void Insert(int32_t APos, int32_t X);
  // Writes X at the normalised position N; ERangeError outside.
  void SetItem(int32_t N, int32_t X);

  // Removes the first (AFromEnd: the last) occurrence of X; answers its
  // position, negative when X is absent.
  int32_t RemoveOnce(int32_t X, bool AFromEnd = false) { return TBase::RemoveOnce(X, AFromEnd); }
  // Empties the list, then appends each value.
  void Assign(std::initializer_list<int32_t> ATableau) { TBase::Assign(std::span(ATableau)); }
  void Assign(std::span<const int32_t> ATableau) { TBase::Assign(ATableau); }

  bool Contains(int32_t X) const { return TBase::Contains(X); }
  // As TypeListeCardinal::IndexOf and LastIndexOf.
  int32_t IndexOf(int32_t X, int32_t ADebut = 0) const { return TBase::IndexOf(X, ADebut); }
  int32_t LastIndexOf(int32_t X, int32_t AApresFin = 0) const { return TBase::LastIndexOf(X, AApresFin); }
};

// ---------------------------------------------------------------------------

// A list of object references; the objects are not owned.
class TypeListeObjet : private TTableauValeurs<TObject*> {
  using TBase = TTableauValeurs<TObject*>;

 public:
  using TBase::begin;
  using TBase::Capacite;
  using TBase::Clear;
  using TBase::const_iterator;
  using TBase::Count;
  using TBase::Delete;
  using TBase::end;
  using TBase::GetVal;
  using TBase::Items;
  using TBase::value_type;

  // Appends X; answers its position.
  int32_t Append(TObject* X) { return TBase::Append(X); }
  // Appends each reference, in order.
  void Append(std::initializer_list<TObject*> ATableau) { TBase::Append(std::span(ATableau)); }
  void Append(std::span<TObject* const> ATableau) { TBase::Append(ATableau); }
  // Removes every occurrence of X, keeping the order; answers how many.
  int32_t RemoveAll(TObject* X) { return TBase::RemoveAll(X); }
  // Empties the list, then appends each reference.
  void Assign(std::initializer_list<TObject*> ATableau) { TBase::Assign(std::span(ATableau)); }
  void Assign(std::span<TObject* const> ATableau) { TBase::Assign(ATableau); }
};

// ---------------------------------------------------------------------------

// A set of cardinals, kept strictly ascending as unsigned values. The
// operations taking an open array first make a set of its values.
class TypeEnsembleCardinal : private TTableauValeurs<uint32_t> {
  using TBase = TTableauValeurs<uint32_t>;

 public:
  using TBase::begin;
  using TBase::Capacite;
  using TBase::Clear;
  using TBase::const_iterator;
  using TBase::Count;
  using TBase::Delete;
  using TBase::end;
  using TBase::GetVal;
  using TBase::Items;
  using TBase::value_type;

  // As TypeListeCardinal::_ItemsByRef.
  std::shared_ptr<const TCardinalDynArray> _ItemsByRef() { return ItemsByRef(); }

  // Adds X at its place; false when it was there already.
  bool Add(uint32_t X);
  // Adds the values of A; answers how many were added.
  int32_t Add(const TypeEnsembleCardinal& A);
  // Adds the values of ATableau (as Add of their set); answers how many were added.
  int32_t Add(std::initializer_list<uint32_t> ATableau) { return Add(std::span(ATableau)); }
  int32_t Add(std::span<const uint32_t> ATableau);
  // Adds each value one by one.
  void AddNotSorted(std::initializer_list<uint32_t> ATableau) { AddNotSorted(std::span(ATableau)); }
  void AddNotSorted(std::span<const uint32_t> ATableau);
  // Empties the set, sizes its array for all the values, adds each.
  void Assign(std::initializer_list<uint32_t> ATableau) { Assign(std::span(ATableau)); }
  void Assign(std::span<const uint32_t> ATableau);

  // Removes X; false when it was absent.
  bool Remove(uint32_t X);
  // Removes the values of ATableau.
  void Remove(std::initializer_list<uint32_t> ATableau) { Remove(std::span(ATableau)); }
  void Remove(std::span<const uint32_t> ATableau);
  // Keeps only the values that are also in ATableau.
  void Intersect(std::initializer_list<uint32_t> ATableau) { Intersect(std::span(ATableau)); }
  void Intersect(std::span<const uint32_t> ATableau);
  // True when the set holds exactly the values of ATableau.
  bool IsEqual(std::initializer_list<uint32_t> ATableau) const { return IsEqual(std::span(ATableau)); }
  bool IsEqual(std::span<const uint32_t> ATableau) const;

  bool Contains(uint32_t X) const;
  // True with APos the position of X; else false with APos where X belongs.
  bool FindPos(uint32_t X, int32_t& APos) const { return Dichotomy(X, APos, 0); }
  // Binary search from position ABorneInf (>= 0) on: true with AOuInserer
  // the position of X, else false with AOuInserer where X belongs.
  bool Dichotomy(uint32_t X, int32_t& AOuInserer, int32_t ABorneInf) const;

  // Same count and same values (!= follows).
  friend bool operator==(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B);
  // Union.
  friend TypeEnsembleCardinal operator+(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B);
  // The values of A absent from B.
  friend TypeEnsembleCardinal operator-(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B);
  // Intersection.
  friend TypeEnsembleCardinal operator*(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B);

 private:
  // The set of the values of ATableau.
  static TypeEnsembleCardinal EnsembleDe(std::span<const uint32_t> ATableau);
  // A set over AValeurs, already strictly ascending.
  static TypeEnsembleCardinal SurValeurs(TCardinalDynArray&& AValeurs);
};

// ---------------------------------------------------------------------------

// The greatest common divisor (binary method). With a 0 argument the answer
// is the other value; with a 1 argument it is 1 (the second argument is
// examined first).
uint32_t PlusGrandDiviseurCommun(uint32_t A, uint32_t B);
// Divides both by their greatest common divisor (nothing when both are 0).
void ReduireFraction(uint32_t& ANumerateur, uint32_t& ADenominateur);

// A new vector holding the values of the open array.
TCardinalDynArray TableauOuvertEnCardinalDynArray(std::span<const uint32_t> ATableau);
TCardinalDynArray TableauOuvertEnCardinalDynArray(std::initializer_list<uint32_t> ATableau);
TIntegerDynArray TableauOuvertEnIntegerDynArray(std::span<const int32_t> ATableau);
TIntegerDynArray TableauOuvertEnIntegerDynArray(std::initializer_list<int32_t> ATableau);
std::vector<QString> TableauOuvertEnStringDynArray(std::span<const QString> ATableau);
std::vector<QString> TableauOuvertEnStringDynArray(std::initializer_list<QString> ATableau);
TByteDynArray TableauOuvertEnByteDynArray(std::span<const uint8_t> ATableau);
TByteDynArray TableauOuvertEnByteDynArray(std::initializer_list<uint8_t> ATableau);

// ---------------------------------------------------------------------------

// Marks a field, or a whole options record, as an option shown with
// FDescription. Nothing reads these marks yet.
class DeclOption : public TAttribut {
 public:
  explicit DeclOption(QString ADescription) : FDescription(std::move(ADescription)) {}
  QString FDescription;
};

// Marks a record as a named group of options.
class DeclNomOptions : public DeclOption {
 public:
  using DeclOption::DeclOption;
};

}  // namespace ks
