/*
 * Stores lists and sorted sets of plain values in an array that copies of a list share until one
 * of them changes it. The array may be longer than the content: only the first FCount elements
 * count and the rest is room for growth. Additions of one element go through PreparerAjout, which
 * provides a free slot in an unshared array, and in-place changes go through RendreUnique first,
 * so the other holders keep their values. The set type also keeps its values strictly ascending,
 * which its binary search, equality test and merging operators rely on.
 */
#include "database/xi/ListesValeurs.h"

#include <algorithm>
#include <utility>
#include "core/containers/Dichotomie.h"
#include "core/containers/TriRapide.h"

namespace ks {

namespace {

[[noreturn]] void ErreurLimites() {
  throw ERangeError::VerificationEtendue();
}

// The array length after growth from a full array of ACount elements.
int32_t LongueurApresCroissance(int32_t ACount) {
  return ACount <= 7 ? 8 : ACount + ACount / 2;
}

// Ascending as unsigned values.
int32_t OrdreCroissantCardinaux(uint32_t A, uint32_t B) {
  return A < B ? -1 : (A > B ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// TTableauValeurs

template <class T>
TTableauValeurs<T>::TTableauValeurs(TTableauValeurs&& A) noexcept
    : FCount(std::exchange(A.FCount, 0)), FItems(std::move(A.FItems)) {}

template <class T>
TTableauValeurs<T>& TTableauValeurs<T>::operator=(TTableauValeurs&& A) noexcept {
  if (this != &A) {
    FCount = std::exchange(A.FCount, 0);
    FItems = std::move(A.FItems);
  }
  return *this;
}

template <class T>
std::vector<T> TTableauValeurs<T>::Items() const {
  return std::vector<T>(begin(), end());
}

// The check comes after Normaliser, so a position still outside 0..FCount-1 raises the range
// error. Spare slots past FCount are rejected too, although they exist in the array.
template <class T>
int32_t TTableauValeurs<T>::PositionVerifiee(int32_t APos) const {
  const int32_t p = Normaliser(APos);
  if (p < 0 || p >= FCount) ErreurLimites();
  return p;
}

template <class T>
T TTableauValeurs<T>::GetVal(int32_t N) const {
  const int32_t p = PositionVerifiee(N);
  return (*FItems)[std::size_t(p)];
}

// Copy on write: to be called before any write into FItems. The copy takes the whole array, spare
// slots included, so room found by PreparerAjout is still there afterwards.
template <class T>
void TTableauValeurs<T>::RendreUnique() {
  if (FItems && FItems.use_count() > 1) FItems = std::make_shared<std::vector<T>>(*FItems);
}

// Changes the length of the array, not the number of elements, except that FCount is cut when the
// array gets shorter. With 5 elements, a length of 10 leaves FCount at 5 and a length of 3 lowers
// it to 3. A shared array is replaced, never resized, so other holders are not affected.
template <class T>
void TTableauValeurs<T>::SetLongueur(int32_t ALongueur) {
  ALongueur = std::max(ALongueur, int32_t(0));
  if (FItems && FItems.use_count() == 1) {
    FItems->resize(std::size_t(ALongueur));
  } else {
    auto tableau = std::make_shared<std::vector<T>>(std::size_t(ALongueur));
    if (FItems)
      std::copy_n(FItems->begin(), std::min(ALongueur, int32_t(FItems->size())), tableau->begin());
    FItems = std::move(tableau);
  }
  FCount = std::min(FCount, ALongueur);
}

template <class T>
void TTableauValeurs<T>::PreparerAjout() {
  if (FCount == Capacite()) {
    // A new array: only the first FCount elements are worth copying.
    auto tableau = std::make_shared<std::vector<T>>(std::size_t(LongueurApresCroissance(FCount)));
    // FItems may still be null when the list is empty, so it is not dereferenced then.
    if (FCount > 0) std::copy_n(FItems->begin(), FCount, tableau->begin());
    FItems = std::move(tableau);
  } else {
    RendreUnique();
  }
}

// Trims the array to exactly FCount elements, since the receiver sees only the vector and not
// FCount. The result is never null, even for an empty list. While the caller holds it the array
// counts as shared, so later changes to the list go to a new array.
template <class T>
std::shared_ptr<const std::vector<T>> TTableauValeurs<T>::ItemsByRef() {
  if (Capacite() != FCount || !FItems) SetLongueur(FCount);
  return FItems;
}

template <class T>
int32_t TTableauValeurs<T>::Append(T X) {
  PreparerAjout();
  (*FItems)[std::size_t(FCount)] = X;
  return FCount++;
}

template <class T>
void TTableauValeurs<T>::Append(std::span<const T> ATableau) {
  // A span over our own array would not survive its growth: copy it first.
  if (FItems && !ATableau.empty() && ATableau.data() >= FItems->data() &&
      ATableau.data() < FItems->data() + FItems->size()) {
    const std::vector<T> copie(ATableau.begin(), ATableau.end());
    Append(std::span<const T>(copie));
    return;
  }
  for (const T& x : ATableau) Append(x);
}

// APos must already be within 0..FCount; nothing is checked here.
template <class T>
void TTableauValeurs<T>::InsererA(int32_t APos, T X) {
  PreparerAjout();
  // Taken only after PreparerAjout, which may have replaced the array.
  T* d = FItems->data();
  // The ranges overlap, so the tail is shifted starting from its last element.
  std::move_backward(d + APos, d + FCount, d + FCount + 1);
  d[APos] = X;
  ++FCount;
}

// Keeps the order of the remaining elements: deleting position 1 of {5, 7, 9} returns 7 and leaves
// {5, 9}, with the freed slot reset to T{}.
template <class T>
T TTableauValeurs<T>::Delete(int32_t APos) {
  const int32_t p = PositionVerifiee(APos);
  RendreUnique();
  T* d = FItems->data();
  const T valeur = d[p];
  std::move(d + p + 1, d + FCount, d + p);
  --FCount;
  d[FCount] = T{};
  return valeur;
}

template <class T>
void TTableauValeurs<T>::Assign(std::span<const T> ATableau) {
  // Clear comes before the values are read, so a span over our own array has to be copied first.
  if (FItems && !ATableau.empty() && ATableau.data() >= FItems->data() &&
      ATableau.data() < FItems->data() + FItems->size()) {
    const std::vector<T> copie(ATableau.begin(), ATableau.end());
    Assign(std::span<const T>(copie));
    return;
  }
  Clear();
  Append(ATableau);
}

template <class T>
bool TTableauValeurs<T>::Contains(T X) const {
  return std::find(begin(), end(), X) != end();
}

// A miss gives -(FCount + 1), for example -4 with three elements and -1 when empty, so test for a
// negative result rather than for -1.
template <class T>
int32_t TTableauValeurs<T>::IndexOf(T X, int32_t ADebut) const {
  const T* d = begin();
  for (int32_t i = std::max(Normaliser(ADebut), int32_t(0)); i < FCount; ++i)
    if (d[i] == X) return i;
  return -(FCount + 1);
}

// AApresFin is exclusive, and zero or less counts from the end: with 5 elements, 0 searches them
// all and -1 starts at index 3. Misses are reported as in IndexOf.
template <class T>
int32_t TTableauValeurs<T>::LastIndexOf(T X, int32_t AApresFin) const {
  const T* d = begin();
  const int32_t fin = AApresFin <= 0 ? AApresFin + FCount : std::min(AApresFin, FCount);
  for (int32_t i = fin - 1; i >= 0; --i)
    if (d[i] == X) return i;
  return -(FCount + 1);
}

template <class T>
int32_t TTableauValeurs<T>::RemoveOnce(T X, bool AFromEnd) {
  const int32_t p = AFromEnd ? LastIndexOf(X, 0) : IndexOf(X, 0);
  if (p >= 0) Delete(p);
  return p;
}

// Collects the kept elements in a new list in one pass, instead of shifting the tail for each
// match. Other holders of the old array are untouched.
template <class T>
int32_t TTableauValeurs<T>::RemoveAll(T X) {
  TTableauValeurs<T> gardes;
  for (const T& x : *this)
    if (!(x == X)) gardes.Append(x);
  const int32_t retires = FCount - gardes.FCount;
  *this = std::move(gardes);
  return retires;
}

// The member bodies are in this source file, so each element type used elsewhere needs its
// instantiation here to link.
template class TTableauValeurs<uint32_t>;
template class TTableauValeurs<int32_t>;
// Only the pointers are stored: removing an element does not destroy the object.
template class TTableauValeurs<TObject*>;
// The storage of the screens' sorted set of dates (ecran/controles/EnsembleDateTime.h).
template class TTableauValeurs<double>;

// ---------------------------------------------------------------------------
// TypeListeCardinal

void TypeListeCardinal::SetItems(const TCardinalDynArray& ASource) {
  FItems = std::make_shared<TCardinalDynArray>(ASource);
  FCount = int32_t(ASource.size());
}

void TypeListeCardinal::Append(const TypeListeCardinal& AListe) {
  // A copy shares the array: appending a list to itself stays safe.
  const TypeListeCardinal source = AListe;
  for (uint32_t x : source) TBase::Append(x);
}

// Removes one occurrence per listed value: {1, 1, 2} without {1} leaves {1, 2}.
void TypeListeCardinal::RemoveEvery(std::span<const uint32_t> ATableau, bool AFromEnd) {
  // Copied because ATableau may view this list's own array, which each removal shifts.
  const TCardinalDynArray valeurs(ATableau.begin(), ATableau.end());
  for (uint32_t x : valeurs) TBase::RemoveOnce(x, AFromEnd);
}

// Unlike a plain copy, this duplicates the array at once, so the two lists share nothing
// afterwards. Assigning a list to itself just detaches it from other holders.
void TypeListeCardinal::Assign(const TypeListeCardinal& AListe) {
  if (this == &AListe) {
    RendreUnique();
    return;
  }
  FItems = AListe.FItems ? std::make_shared<TCardinalDynArray>(*AListe.FItems) : nullptr;
  FCount = AListe.FCount;
}

// Sorting copies of both sides lets a single cursor find the values already present. The list
// keeps its order and the additions arrive ascending, not in the order given: {3, 1} with {5, 3,
// 2} becomes {3, 1, 2, 5}.
void TypeListeCardinal::AddNoDup(std::span<const uint32_t> ATableau) {
  TCardinalDynArray presents = Items();
  TCardinalDynArray nouveaux(ATableau.begin(), ATableau.end());
  std::sort(presents.begin(), presents.end());
  std::sort(nouveaux.begin(), nouveaux.end());
  std::size_t curseur = 0;
  for (uint32_t x : nouveaux) {
    while (curseur < presents.size() && presents[curseur] < x) ++curseur;
    if (curseur < presents.size() && presents[curseur] == x) continue;
    TBase::Append(x);
  }
}

// The bounds passed to the sort are inclusive and stop at FCount - 1, which keeps the spare slots
// out. An empty AComp means ascending unsigned order.
void TypeListeCardinal::SortInPlace(const TComparaisonCardinal& AComp) {
  if (FCount < 2) return;
  RendreUnique();
  if (AComp)
    TriRapide(FItems->data(), 0, FCount - 1, AComp);
  else
    TriRapide(FItems->data(), 0, FCount - 1, OrdreCroissantCardinaux);
}

TypeListeCardinal operator+(const TypeListeCardinal& A, const TypeListeCardinal& B) {
  TypeListeCardinal resultat;
  resultat.Assign(A);
  resultat.Append(B);
  return resultat;
}

// ---------------------------------------------------------------------------
// TypeListeInteger

void TypeListeInteger::Insert(int32_t APos, int32_t X) {
  const int32_t p = Normaliser(APos);
  // FCount itself is accepted here, unlike in PositionVerifiee: it inserts after the last element.
  if (p < 0 || p > FCount) ErreurLimites();
  InsererA(p, X);
}

void TypeListeInteger::SetItem(int32_t N, int32_t X) {
  const int32_t p = PositionVerifiee(N);
  RendreUnique();
  (*FItems)[std::size_t(p)] = X;
}

// ---------------------------------------------------------------------------
// TypeEnsembleCardinal

TypeEnsembleCardinal TypeEnsembleCardinal::SurValeurs(TCardinalDynArray&& AValeurs) {
  TypeEnsembleCardinal e;
  e.FCount = int32_t(AValeurs.size());
  if (e.FCount > 0) e.FItems = std::make_shared<TCardinalDynArray>(std::move(AValeurs));
  return e;
}

TypeEnsembleCardinal TypeEnsembleCardinal::EnsembleDe(std::span<const uint32_t> ATableau) {
  TCardinalDynArray valeurs(ATableau.begin(), ATableau.end());
  std::sort(valeurs.begin(), valeurs.end());
  // std::unique drops only neighbouring equals, hence the sort before it: {5, 2, 5} becomes {2,
  // 5}.
  valeurs.erase(std::unique(valeurs.begin(), valeurs.end()), valeurs.end());
  return SurValeurs(std::move(valeurs));
}

// AOuInserer receives the position of X when found, otherwise the place where it would keep the
// order. Elements before ABorneInf are not looked at, so a caller may raise it only when X cannot
// be there.
bool TypeEnsembleCardinal::Dichotomy(uint32_t X, int32_t& AOuInserer, int32_t ABorneInf) const {
  const uint32_t* d = begin();
  return ks::Dichotomie(std::max(ABorneInf, int32_t(0)), FCount,
                        [d, X](int32_t k) { return d[k] < X ? -1 : (d[k] > X ? 1 : 0); }, AOuInserer);
}

bool TypeEnsembleCardinal::Contains(uint32_t X) const {
  int32_t p;
  return Dichotomy(X, p, 0);
}

bool TypeEnsembleCardinal::Add(uint32_t X) {
  // A value above the current last one is appended without a search, which makes ascending input
  // cheap. With {2, 5}, 9 is appended, 5 is refused and 3 is inserted at position 1.
  if (FCount > 0 && !((*FItems)[std::size_t(FCount - 1)] < X)) {
    int32_t p;
    if (Dichotomy(X, p, 0)) return false;
    InsererA(p, X);
  } else {
    TBase::Append(X);
  }
  return true;
}

// The union holds each value once, so the growth in FCount is the number of values really added.
int32_t TypeEnsembleCardinal::Add(const TypeEnsembleCardinal& A) {
  const int32_t avant = FCount;
  *this = *this + A;
  return FCount - avant;
}

int32_t TypeEnsembleCardinal::Add(std::span<const uint32_t> ATableau) {
  return Add(EnsembleDe(ATableau));
}

void TypeEnsembleCardinal::AddNotSorted(std::span<const uint32_t> ATableau) {
  const TCardinalDynArray valeurs(ATableau.begin(), ATableau.end());
  for (uint32_t x : valeurs) Add(x);
}

void TypeEnsembleCardinal::Assign(std::span<const uint32_t> ATableau) {
  const TCardinalDynArray valeurs(ATableau.begin(), ATableau.end());
  FCount = 0;
  // Sized for the case where all values are distinct, so the additions below need no growth. The
  // values were copied first because ATableau may view the array released here.
  FItems = valeurs.empty() ? nullptr : std::make_shared<TCardinalDynArray>(valeurs.size());
  for (uint32_t x : valeurs) Add(x);
}

bool TypeEnsembleCardinal::Remove(uint32_t X) {
  int32_t p;
  if (!Dichotomy(X, p, 0)) return false;
  Delete(p);
  return true;
}

void TypeEnsembleCardinal::Remove(std::span<const uint32_t> ATableau) {
  *this = *this - EnsembleDe(ATableau);
}

void TypeEnsembleCardinal::Intersect(std::span<const uint32_t> ATableau) {
  *this = *this * EnsembleDe(ATableau);
}

bool TypeEnsembleCardinal::IsEqual(std::span<const uint32_t> ATableau) const {
  return *this == EnsembleDe(ATableau);
}

bool operator==(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B) {
  // The counts are compared first, as std::equal reads as many elements from B as A has.
  return A.Count() == B.Count() && std::equal(A.begin(), A.end(), B.begin());
}

TypeEnsembleCardinal operator+(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B) {
  TCardinalDynArray r;
  r.reserve(std::size_t(A.Count()) + std::size_t(B.Count()));
  const uint32_t *a = A.begin(), *b = B.begin();
  while (a != A.end() && b != B.end()) {
    if (*a < *b) {
      r.push_back(*a++);
    } else if (*b < *a) {
      r.push_back(*b++);
    } else {
      // A value on both sides is written once and both cursors advance, which keeps the result
      // strictly ascending.
      r.push_back(*a++);
      ++b;
    }
  }
  // At most one side has values left, all greater than those already written.
  r.insert(r.end(), a, A.end());
  r.insert(r.end(), b, B.end());
  return TypeEnsembleCardinal::SurValeurs(std::move(r));
}

// With {2, 5, 9} - {5, 7}, 2 is kept, 5 is found at position 0, and the search for 9 restarts
// there and misses, giving {2, 9}.
TypeEnsembleCardinal operator-(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B) {
  TCardinalDynArray r;
  r.reserve(std::size_t(A.Count()));
  int32_t borne = 0;
  for (uint32_t x : A) {
    // A is ascending: each value belongs at or after the place of the previous one.
    if (!B.Dichotomy(x, borne, borne)) r.push_back(x);
  }
  return TypeEnsembleCardinal::SurValeurs(std::move(r));
}

TypeEnsembleCardinal operator*(const TypeEnsembleCardinal& A, const TypeEnsembleCardinal& B) {
  TCardinalDynArray r;
  r.reserve(std::size_t(std::min(A.Count(), B.Count())));
  const uint32_t *a = A.begin(), *b = B.begin();
  while (a != A.end() && b != B.end()) {
    if (*a < *b) {
      ++a;
    } else if (*b < *a) {
      ++b;
    } else {
      r.push_back(*a++);
      ++b;
    }
  }
  return TypeEnsembleCardinal::SurValeurs(std::move(r));
}

// ---------------------------------------------------------------------------
// Helpers

uint32_t PlusGrandDiviseurCommun(uint32_t A, uint32_t B) {
  // The zero cases must leave before the loops, since halving zero never yields an odd number. Two
  // zeros give 0.
  if (B == 0) return A;
  if (B == 1) return 1;
  if (A == 0) return B;
  if (A == 1) return 1;
  int decalage = 0;
  while (((A | B) & 1) == 0) {
    A >>= 1;
    B >>= 1;
    ++decalage;
  }
  while ((A & 1) == 0) A >>= 1;
  while ((B & 1) == 0) B >>= 1;
  // Both odd: their difference is even and the gcd divides it.
  while (A != B) {
    if (A > B) {
      A -= B;
      while ((A & 1) == 0) A >>= 1;
    } else {
      B -= A;
      while ((B & 1) == 0) B >>= 1;
    }
  }
  return A << decalage;
}

void ReduireFraction(uint32_t& ANumerateur, uint32_t& ADenominateur) {
  const uint32_t d = PlusGrandDiviseurCommun(ANumerateur, ADenominateur);
  // The divisor is zero only for 0/0, which is left unchanged. 0/5 becomes 0/1 and 12/18 becomes
  // 2/3.
  if (d == 0) return;
  ANumerateur /= d;
  ADenominateur /= d;
}

// The result owns its elements, so it stays valid after the storage behind the span is gone; the
// span variants below work the same way.
TCardinalDynArray TableauOuvertEnCardinalDynArray(std::span<const uint32_t> ATableau) {
  return TCardinalDynArray(ATableau.begin(), ATableau.end());
}
TCardinalDynArray TableauOuvertEnCardinalDynArray(std::initializer_list<uint32_t> ATableau) {
  return ATableau;
}
TIntegerDynArray TableauOuvertEnIntegerDynArray(std::span<const int32_t> ATableau) {
  return TIntegerDynArray(ATableau.begin(), ATableau.end());
}
TIntegerDynArray TableauOuvertEnIntegerDynArray(std::initializer_list<int32_t> ATableau) {
  return ATableau;
}
std::vector<QString> TableauOuvertEnStringDynArray(std::span<const QString> ATableau) {
  return std::vector<QString>(ATableau.begin(), ATableau.end());
}
std::vector<QString> TableauOuvertEnStringDynArray(std::initializer_list<QString> ATableau) {
  return ATableau;
}
TByteDynArray TableauOuvertEnByteDynArray(std::span<const uint8_t> ATableau) {
  return TByteDynArray(ATableau.begin(), ATableau.end());
}
TByteDynArray TableauOuvertEnByteDynArray(std::initializer_list<uint8_t> ATableau) {
  return ATableau;
}

}  // namespace ks
