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

TCollateur Ouvrir(UColAttributeValue force) {
  UErrorCode erreur = U_ZERO_ERROR;
  TCollateur c(ucol_open("fr_FR", &erreur));
  if (U_FAILURE(erreur)) c.reset(ucol_open("", &erreur));  // the root collation still sorts sensibly
  ucol_setStrength(c.get(), force);
  return c;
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

// Compares without the collator while the texts are made of such characters:
// the first different weight decides, a text that is a prefix of the other
// comes first. Answers false (undecided) on any other character.
bool ComparerSimplement(const QString& A, const QString& B, int32_t& AResultat) {
  const QChar* a = A.constData();
  const QChar* b = B.constData();
  const qsizetype na = A.size(), nb = B.size();
  const qsizetype n = std::min(na, nb);
  for (qsizetype i = 0; i < n; ++i) {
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
  thread_local TCollateur sansCasse = Ouvrir(UCOL_SECONDARY);
  thread_local TCollateur avecCasse = Ouvrir(UCOL_TERTIARY);
  UCollator* c = SensibleCasse ? avecCasse.get() : sansCasse.get();
  const UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(A.utf16()), int32_t(A.size()),
                                          reinterpret_cast<const UChar*>(B.utf16()), int32_t(B.size()));
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace ks
