/*
 * Keeps a set of distinct strings in the order of the locale comparison, in an array that several
 * sets may share. Searches are binary and rest on that order, so each insertion goes to the
 * position that the search or a comparison with the last string gives. Insertion copies a shared
 * array before changing it. Whole lists are sorted into a temporary set, then merged.
 */
#include "database/netbase/EnsembleString.h"

#include <algorithm>
#include <utility>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// The array length after growth from a full array of ACount strings.
int32_t LongueurApresCroissance(int32_t ACount) {
  // Full arrays grow by half: 8, 12, 18, 27.
  return ACount <= 7 ? 8 : ACount + ACount / 2;
}

}  // namespace

// The count is zeroed along with the array's move, so the source is left an empty, usable set.
TypeEnsembleString::TypeEnsembleString(TypeEnsembleString&& A) noexcept
    : FCount(std::exchange(A.FCount, 0)), FItems(std::move(A.FItems)) {}

TypeEnsembleString& TypeEnsembleString::operator=(TypeEnsembleString&& A) noexcept {
  if (this != &A) {
    FCount = std::exchange(A.FCount, 0);
    FItems = std::move(A.FItems);
  }
  return *this;
}

int32_t TypeEnsembleString::Comparer(const QString& A, const QString& B) {
  const int32_t r = ComparerChainesLocale(A, B, 0);
  // Strings that compare equal here count as one element, even if their characters differ.
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

QStringList TypeEnsembleString::Items() const {
  if (!FItems) return {};
  return QStringList(FItems->begin(), FItems->begin() + FCount);
}

QString TypeEnsembleString::GetVal(int32_t N) const {
  // Negative indexes count from the end: with 3 strings, -1 gives index 2, and -4 gives -1, which
  // raises.
  const int32_t p = N < 0 ? N + FCount : N;
  if (p < 0 || p >= FCount) throw ERangeError::VerificationEtendue();
  return (*FItems)[std::size_t(p)];
}

// On a miss, AOuInserer is the index that keeps the order: for "d" in {a, c, e}, bas goes 0, 2,
// then haut drops to 1, and 2 is answered.
bool TypeEnsembleString::Dichotomy(const QString& X, int32_t& AOuInserer, int32_t ABorneInf) const {
  int32_t bas = std::max(ABorneInf, int32_t(0));
  int32_t haut = FCount - 1;
  while (bas <= haut) {
    // The unsigned sum cannot overflow as an int32_t sum could.
    const int32_t milieu = int32_t((uint32_t(bas) + uint32_t(haut)) >> 1);
    const int32_t c = Comparer((*FItems)[std::size_t(milieu)], X);
    if (c < 0) {
      bas = milieu + 1;
    } else if (c > 0) {
      haut = milieu - 1;
    } else {
      AOuInserer = milieu;
      return true;
    }
  }
  AOuInserer = bas;
  return false;
}

bool TypeEnsembleString::Contains(const QString& X) const {
  int32_t p;
  return Dichotomy(X, p, 0);
}

bool TypeEnsembleString::Intersects(std::span<const QString> AListe) const {
  return std::any_of(AListe.begin(), AListe.end(), [this](const QString& x) { return Contains(x); });
}

void TypeEnsembleString::InsererA(int32_t APos, const QString& X) {
  // X may be one of our own strings: keep it before the array moves.
  QString valeur = X;
  if (FCount == Capacite()) {
    // A new array: only the strings in use are worth copying.
    auto tableau = std::make_shared<std::vector<QString>>(std::size_t(LongueurApresCroissance(FCount)));
    if (FCount > 0) std::copy_n(FItems->begin(), FCount, tableau->begin());
    FItems = std::move(tableau);
  } else if (FItems.use_count() > 1) {
    // Another holder of the array must not see the insertion, so this set first takes its own
    // copy.
    FItems = std::make_shared<std::vector<QString>>(*FItems);
  }
  QString* d = FItems->data();
  // Shifting from the end keeps strings from being overwritten before they move; it needs the free
  // slot at FCount.
  std::move_backward(d + APos, d + FCount, d + FCount + 1);
  d[APos] = std::move(valeur);
  ++FCount;
}

bool TypeEnsembleString::Add(const QString& X) {
  // Strings arriving in order are appended after one comparison, without a search.
  if (FCount > 0 && Comparer((*FItems)[std::size_t(FCount - 1)], X) < 0) {
    InsererA(FCount, X);
    return true;
  }
  int32_t p;
  if (Dichotomy(X, p, 0)) return false;
  InsererA(p, X);
  return true;
}

void TypeEnsembleString::Add(std::span<const QString> AListe) {
  TypeEnsembleString autres;
  autres.Assign(AListe);
  *this = *this + autres;
}

void TypeEnsembleString::AddNotSorted(std::span<const QString> AListe) {
  // Copied first, because AListe may view this set's own array, which Add shifts or replaces.
  const std::vector<QString> chaines(AListe.begin(), AListe.end());
  for (const QString& x : chaines) Add(x);
}

void TypeEnsembleString::Assign(std::span<const QString> AElements) {
  // The strings are read before the array is replaced: they may be ours.
  const std::vector<QString> chaines(AElements.begin(), AElements.end());
  FCount = 0;
  FItems = chaines.empty() ? nullptr : std::make_shared<std::vector<QString>>(chaines.size());
  for (const QString& x : chaines) Add(x);
}

TypeEnsembleString operator+(const TypeEnsembleString& A, const TypeEnsembleString& B) {
  auto r = std::make_shared<std::vector<QString>>();
  r->reserve(std::size_t(A.Count()) + std::size_t(B.Count()));
  int32_t a = 0, b = 0;
  while (a < A.Count() && b < B.Count()) {
    const QString& x = (*A.FItems)[std::size_t(a)];
    const QString& y = (*B.FItems)[std::size_t(b)];
    const int32_t c = TypeEnsembleString::Comparer(x, y);
    if (c < 0) {
      r->push_back(x);
      ++a;
    } else if (c > 0) {
      r->push_back(y);
      ++b;
    } else {
      // On a tie, A's string is kept and both sides advance, so the result has no duplicate.
      r->push_back(x);
      ++a;
      ++b;
    }
  }
  for (; a < A.Count(); ++a) r->push_back((*A.FItems)[std::size_t(a)]);
  for (; b < B.Count(); ++b) r->push_back((*B.FItems)[std::size_t(b)]);
  TypeEnsembleString e;
  e.FCount = int32_t(r->size());
  if (e.FCount > 0) e.FItems = std::move(r);
  return e;
}

}  // namespace ks
