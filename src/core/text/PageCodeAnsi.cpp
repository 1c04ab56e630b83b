#include "core/text/PageCodeAnsi.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/uniset.h>

#include <array>
#include <memory>

namespace ks {

namespace {

struct FermerConvertisseurPage {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// A code page's converter, and for the pages that write the nearest form of
// what they lack, the transliterator that brings those characters to it.
struct TPageCode {
  std::unique_ptr<UConverter, FermerConvertisseurPage> FConvertisseur;
  std::unique_ptr<icu::Transliterator> FApproche;
};

enum class TPageConnue : uint8_t { Ansi, Oem850, UsAscii };

TPageCode OuvrirPage(const char* ANom, bool AApprocher) {
  TPageCode page;
  UErrorCode erreur = U_ZERO_ERROR;
  page.FConvertisseur.reset(ucnv_open(ANom, &erreur));
  if (U_FAILURE(erreur)) {
    page.FConvertisseur.reset();
    return page;
  }
  ucnv_setSubstChars(page.FConvertisseur.get(), "?", 1, &erreur);
  if (!AApprocher) return page;
  page.FApproche.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, erreur));
  if (U_FAILURE(erreur)) {
    page.FApproche.reset();
    return page;
  }
  // Only what the page cannot hold is transliterated.
  icu::UnicodeSet tenus;
  ucnv_getUnicodeSet(page.FConvertisseur.get(), tenus.toUSet(), UCNV_ROUNDTRIP_SET, &erreur);
  tenus.complement();
  page.FApproche->adoptFilter(tenus.clone());
  return page;
}

// The converters of this thread, one per page, opened on first use.
TPageCode& PageDuThread(TPageConnue APage) {
  thread_local std::array<TPageCode, 3> pages;
  thread_local std::array<bool, 3> ouvertes{};
  const auto k = std::size_t(APage);
  if (!ouvertes[k]) {
    ouvertes[k] = true;
    switch (APage) {
      case TPageConnue::Ansi: pages[k] = OuvrirPage("windows-1252", false); break;
      case TPageConnue::Oem850: pages[k] = OuvrirPage("ibm-850", true); break;
      case TPageConnue::UsAscii: pages[k] = OuvrirPage("US-ASCII", true); break;
    }
  }
  return pages[k];
}

TPageConnue PageConnueDe(TypePageCode APage) {
  return APage == TypePageCode::pcOem850 ? TPageConnue::Oem850 : TPageConnue::UsAscii;
}

// AUnites written in the page; empty when the page cannot be opened.
QByteArray EcrireDansLaPage(TPageCode& APage, const UChar* AUnites, int32_t ANombre) {
  UConverter* c = APage.FConvertisseur.get();
  if (!c || ANombre <= 0) return {};
  ucnv_reset(c);
  QByteArray resultat(ANombre * ucnv_getMaxCharSize(c) + 1, Qt::Uninitialized);
  UErrorCode erreur = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(c, resultat.data(), int32_t(resultat.size()), AUnites, ANombre, &erreur);
  resultat.truncate(U_FAILURE(erreur) ? 0 : n);
  return resultat;
}

// AOctets read in the page; empty when the page cannot be opened.
QString LireDansLaPage(TPageCode& APage, const char* AOctets, int32_t ATaille) {
  UConverter* c = APage.FConvertisseur.get();
  if (!c || ATaille <= 0) return {};
  ucnv_reset(c);
  // Single-byte pages: one code unit per byte.
  QString resultat(ATaille, Qt::Uninitialized);
  UErrorCode erreur = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(c, reinterpret_cast<UChar*>(resultat.data()), int32_t(resultat.size()), AOctets,
                                  ATaille, &erreur);
  if (U_FAILURE(erreur) && erreur != U_STRING_NOT_TERMINATED_WARNING) return {};
  resultat.truncate(n);
  return resultat;
}

// ICU's IBM table of page 850 turns three control codes round (byte 1A is
// U+001C, 1C is U+007F, 7F is U+001A); the page maps them straight, so
// these three characters are turned round the other way before writing and
// after reading.
char16_t AvantEcriture850(char16_t c) {
  switch (c) {
    case 0x1A: return 0x1C;
    case 0x1C: return 0x7F;
    case 0x7F: return 0x1A;
    default: return c;
  }
}
char16_t ApresLecture850(char16_t c) {
  switch (c) {
    case 0x1C: return 0x1A;
    case 0x7F: return 0x1C;
    case 0x1A: return 0x7F;
    default: return c;
  }
}

}  // namespace

QByteArray ChaineEnAnsi(const QString& ATexte) {
  return EcrireDansLaPage(PageDuThread(TPageConnue::Ansi), reinterpret_cast<const UChar*>(ATexte.utf16()),
                          int32_t(ATexte.size()));
}

QString AnsiEnChaine(const char* AOctets, int32_t ATaille) {
  return LireDansLaPage(PageDuThread(TPageConnue::Ansi), AOctets, ATaille);
}

QString AnsiEnChaine(const QByteArray& AOctets) { return AnsiEnChaine(AOctets.constData(), int32_t(AOctets.size())); }

QByteArray ChaineEnPageCode(const QString& ATexte, TypePageCode APage) {
  if (ATexte.isEmpty()) return {};
  TPageCode& page = PageDuThread(PageConnueDe(APage));
  if (!page.FConvertisseur) return {};
  QString texte = ATexte.normalized(QString::NormalizationForm_C);
  if (APage == TypePageCode::pcOem850)
    for (QChar& c : texte) c = QChar(AvantEcriture850(c.unicode()));
  icu::UnicodeString u(reinterpret_cast<const UChar*>(texte.utf16()), int32_t(texte.size()));
  if (page.FApproche) page.FApproche->transliterate(u);
  return EcrireDansLaPage(page, u.getBuffer(), u.length());
}

QString PageCodeEnChaine(const QByteArray& AOctets, TypePageCode APage) {
  if (AOctets.isEmpty()) return {};
  if (APage == TypePageCode::pcUsAscii) {
    QString resultat(AOctets.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < AOctets.size(); ++k) {
      const uint8_t o = uint8_t(AOctets[k]);
      resultat[k] = QChar(o < 0x80 ? char16_t(o) : u'?');
    }
    return resultat;
  }
  QString resultat = LireDansLaPage(PageDuThread(TPageConnue::Oem850), AOctets.constData(), int32_t(AOctets.size()));
  for (QChar& ch : resultat) ch = QChar(ApresLecture850(ch.unicode()));
  return resultat;
}

}  // namespace ks
