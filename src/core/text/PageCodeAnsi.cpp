#include "core/text/PageCodeAnsi.h"

#include <unicode/ucnv.h>

#include <memory>

namespace ks {

namespace {
struct FermerConvertisseur {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConvertisseur = std::unique_ptr<UConverter, FermerConvertisseur>;

UConverter* Convertisseur() {
  thread_local TConvertisseur convertisseur = [] {
    UErrorCode erreur = U_ZERO_ERROR;
    TConvertisseur c(ucnv_open("windows-1252", &erreur));
    ucnv_setSubstChars(c.get(), "?", 1, &erreur);
    return c;
  }();
  return convertisseur.get();
}
}  // namespace

QByteArray ChaineEnAnsi(const QString& ATexte) {
  if (ATexte.isEmpty()) return {};
  UConverter* c = Convertisseur();
  ucnv_reset(c);
  QByteArray resultat(ATexte.size() * ucnv_getMaxCharSize(c) + 1, Qt::Uninitialized);
  UErrorCode erreur = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(c, resultat.data(), int32_t(resultat.size()),
                                    reinterpret_cast<const UChar*>(ATexte.utf16()), int32_t(ATexte.size()), &erreur);
  resultat.truncate(U_FAILURE(erreur) ? 0 : n);
  return resultat;
}

QString AnsiEnChaine(const char* AOctets, int32_t ATaille) {
  if (ATaille <= 0) return {};
  UConverter* c = Convertisseur();
  ucnv_reset(c);
  QString resultat(ATaille, Qt::Uninitialized);
  UErrorCode erreur = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(c, reinterpret_cast<UChar*>(resultat.data()), int32_t(resultat.size()),
                                  AOctets, ATaille, &erreur);
  if (U_FAILURE(erreur) && erreur != U_STRING_NOT_TERMINATED_WARNING) return {};
  resultat.truncate(n);
  return resultat;
}

QString AnsiEnChaine(const QByteArray& AOctets) { return AnsiEnChaine(AOctets.constData(), int32_t(AOctets.size())); }

}  // namespace ks
