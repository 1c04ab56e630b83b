/*
 * Keeps a set of strings sorted and free of duplicates by placing each new one through a binary
 * search in the user's locale order. Single additions go straight into the string list, while a
 * whole list is first made into a set and then merged with the current one. Search, insertion and
 * merge all rely on the same comparison, so an array in another order would give wrong answers.
 */
#include "database/donnees/EnsembleString.h"

#include <algorithm>
#include <utility>

#include "core/containers/Dichotomie.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

int32_t TypeEnsembleString::Comparer(const QString& A, const QString& B) {
  const int32_t r = ComparerChainesLocale(A, B, 0);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool TypeEnsembleString::Dichotomy(const QString& X, int32_t& AOuInserer, int32_t ABorneInf) const {
  // The bound only narrows the search: with "b", "d", "f", looking for "b" from 1 answers false
  // and position 1.
  return ks::Dichotomie(std::max(ABorneInf, int32_t(0)), Count(),
                        [this, &X](int32_t k) { return Comparer(FListe.GetVal(k), X); }, AOuInserer);
}

bool TypeEnsembleString::Contains(const QString& X) const {
  int32_t p;
  return Dichotomy(X, p, 0);
}

bool TypeEnsembleString::Intersects(std::span<const QString> AListe) const {
  return std::any_of(AListe.begin(), AListe.end(), [this](const QString& x) { return Contains(x); });
}

bool TypeEnsembleString::Add(const QString& X) {
  // Input already in order costs one comparison per string. The count is tested first because
  // GetVal(-1) raises on an empty set.
  if (Count() > 0 && Comparer(FListe.GetVal(-1), X) < 0) {
    FListe.Append(X);
    return true;
  }
  int32_t p;
  if (Dichotomy(X, p, 0)) return false;
  FListe.Insert(p, X);
  return true;
}

void TypeEnsembleString::Add(std::span<const QString> AListe) {
  TypeEnsembleString autres;
  autres.Assign(AListe);
  *this = *this + autres;
}

void TypeEnsembleString::AddNotSorted(std::span<const QString> AListe) {
  // Copied first, since the span may view storage that an addition changes.
  const std::vector<QString> chaines(AListe.begin(), AListe.end());
  for (const QString& x : chaines) Add(x);
}

void TypeEnsembleString::Assign(std::span<const QString> AElements) {
  // The strings are read before the array is replaced: they may be ours.
  const std::vector<QString> chaines(AElements.begin(), AElements.end());
  // For "y", "x", "y" this leaves 3 places and 2 strings in use.
  FListe = TypeListeString(std::vector<QString>(chaines.size()));
  FListe.Clear();  // one place per string, none in use
  for (const QString& x : chaines) Add(x);
}

TypeEnsembleString operator+(const TypeEnsembleString& A, const TypeEnsembleString& B) {
  std::vector<QString> r;
  r.reserve(std::size_t(A.Count()) + std::size_t(B.Count()));
  int32_t a = 0, b = 0;
  while (a < A.Count() && b < B.Count()) {
    const QString x = A.GetVal(a);
    const QString y = B.GetVal(b);
    const int32_t c = TypeEnsembleString::Comparer(x, y);
    if (c < 0) {
      r.push_back(x);
      ++a;
    } else if (c > 0) {
      r.push_back(y);
      ++b;
    } else {
      // Both sides advance, otherwise B's equal string would be added next.
      r.push_back(x);
      ++a;
      ++b;
    }
  }
  for (; a < A.Count(); ++a) r.push_back(A.GetVal(a));
  for (; b < B.Count(); ++b) r.push_back(B.GetVal(b));
  TypeEnsembleString e;
  // The merged strings are already sorted and distinct, so they need no Add.
  e.FListe = TypeListeString(std::move(r));
  return e;
}

}  // namespace ks
