#include "core/text/Collation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <memory>

namespace ks {

namespace {
struct FermerCollateur {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using TCollateur = std::unique_ptr<UCollator, FermerCollateur>;

// The collator of one variant of the collation, opened on first use; nil
// when the system can open none.
UCollator* Collateur(bool ASansCasse, bool ASansAccents, bool ATriMots) {
  thread_local std::array<TCollateur, 8> collateurs;
  thread_local std::array<bool, 8> ouverts{};
  const std::size_t k = std::size_t(ASansCasse) | std::size_t(ASansAccents) << 1 | std::size_t(ATriMots) << 2;
  if (!ouverts[k]) {
    ouverts[k] = true;
    UErrorCode erreur = U_ZERO_ERROR;
    TCollateur c(ucol_open("fr_FR", &erreur));
    if (U_FAILURE(erreur)) {
      erreur = U_ZERO_ERROR;
      c.reset(ucol_open("", &erreur));  // the root collation still sorts sensibly
    }
    if (U_FAILURE(erreur)) return nullptr;
    UColAttributeValue force;
    if (ASansAccents)
      force = UCOL_PRIMARY;
    else if (ASansCasse)
      force = UCOL_SECONDARY;
    else  // Shifted signs come last, at the fourth level, so that only identical texts are equal.
      force = ATriMots ? UCOL_QUATERNARY : UCOL_TERTIARY;
    ucol_setStrength(c.get(), force);
    // Accents ignored but case counted: the case level, above the primary one.
    if (ASansAccents && !ASansCasse) ucol_setAttribute(c.get(), UCOL_CASE_LEVEL, UCOL_ON, &erreur);
    if (ATriMots) ucol_setAttribute(c.get(), UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &erreur);
    if (U_SUCCESS(erreur)) collateurs[k] = std::move(c);
  }
  return collateurs[k].get();
}
}  // namespace

namespace {
// The primary weights of the characters whose order the collation gives
// plainly: space, then digits, then letters without case. 0: any other.
constexpr std::array<uint8_t, 128> TablePoids = [] {
  std::array<uint8_t, 128> t{};
  t[' '] = 1;
  for (int c = '0'; c <= '9'; ++c) t[std::size_t(c)] = uint8_t(2 + c - '0');
  for (int c = 'a'; c <= 'z'; ++c) t[std::size_t(c)] = t[std::size_t(c - 'a' + 'A')] = uint8_t(12 + c - 'a');
  return t;
}();

inline uint8_t Poids(char16_t c) { return c < 128 ? TablePoids[c] : 0; }

// Compares without the collator while the texts are made of such characters,
// or have the same character at the same place (whatever it is, it weighs
// the same on both sides at every level): the first different weight
// decides, a text that is a prefix of the other comes first. Answers false
// (undecided) where the texts differ by any other character.
bool ComparerSimplement(const QString& A, const QString& B, int32_t& AResultat) {
  const QChar* a = A.constData();
  const QChar* b = B.constData();
  const qsizetype na = A.size(), nb = B.size();
  const qsizetype n = std::min(na, nb);
  for (qsizetype i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const uint8_t pa = Poids(a[i].unicode()), pb = Poids(b[i].unicode());
    if (pa == 0 || pb == 0) return false;
    if (pa != pb) {
      AResultat = pa < pb ? -1 : 1;
      return true;
    }
  }
  if (na == nb) {
    AResultat = 0;
    return true;
  }
  // The longer text goes after only if what follows has a weight of its own.
  if (Poids(na < nb ? b[n].unicode() : a[n].unicode()) == 0) return false;
  AResultat = na < nb ? -1 : 1;
  return true;
}
}  // namespace

int32_t ComparerTextes(const QString& A, const QString& B, bool SensibleCasse) {
  int32_t resultat;
  if (!SensibleCasse && ComparerSimplement(A, B, resultat)) return resultat;
  return ComparerTextesParCollateur(A, B, SensibleCasse);
}

int32_t ComparerTextesParCollateur(const QString& A, const QString& B, bool SensibleCasse) {
  return ComparerTextesVariante(A, B, !SensibleCasse, false, false);
}

int32_t ComparerTextesVariante(const QString& A, const QString& B, bool ASansCasse, bool ASansAccents,
                               bool ATriMots) {
  UCollator* c = Collateur(ASansCasse, ASansAccents, ATriMots);
  if (!c) return -2;
  const UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(A.utf16()), int32_t(A.size()),
                                          reinterpret_cast<const UChar*>(B.utf16()), int32_t(B.size()));
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace ks
