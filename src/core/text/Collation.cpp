#include "core/text/Collation.h"

#include <unicode/ucol.h>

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

int32_t ComparerTextes(const QString& A, const QString& B, bool SensibleCasse) {
  thread_local TCollateur sansCasse = Ouvrir(UCOL_SECONDARY);
  thread_local TCollateur avecCasse = Ouvrir(UCOL_TERTIARY);
  UCollator* c = SensibleCasse ? avecCasse.get() : sansCasse.get();
  const UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(A.utf16()), int32_t(A.size()),
                                          reinterpret_cast<const UChar*>(B.utf16()), int32_t(B.size()));
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace ks
