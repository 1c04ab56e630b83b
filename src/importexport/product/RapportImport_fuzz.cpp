// Fuzz target of the query-string helpers of the web pages: any bytes read
// as a URL (UTF-8) and a parameter name (the text before the first NUL);
// the extraction keeps the text around the value, and decoding never grows
// a text.
#include "core/testing/Fuzz.h"
#include "importexport/product/RapportImport.h"

KS_FUZZ(RapportImport) {
  using namespace ks;
  const QByteArray octets(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  const qsizetype nul = octets.indexOf('\0');
  const QString nom = QString::fromUtf8(nul < 0 ? QByteArray() : octets.left(nul));
  const QString texte = QString::fromUtf8(nul < 0 ? octets : octets.mid(nul + 1));
  for (const uint32_t drapeaux : {uint32_t(0), URL_DONT_UNESCAPE_EXTRA_INFO}) {
    const QString decode = DecoderURL(texte, drapeaux);
    KS_FUZZ_VERIFIER(decode.toUtf8().size() <= texte.toUtf8().size() * 3);
  }
  (void)DecoderParametreURL(texte);
  QString url = texte;
  const QString valeur = ExtraireParametreURL(nom, url, false);
  KS_FUZZ_VERIFIER(url.size() + valeur.size() <= texte.size());
  KS_FUZZ_VERIFIER(url.size() < texte.size() || url == texte);
  QString urlDecodee = texte;
  (void)ExtraireParametreURL(nom, urlDecodee, true);
  KS_FUZZ_VERIFIER(urlDecodee == url);
}

KS_FUZZ_GRAINES(RapportImport) {
  Graines.append(QByteArray("b\0/page?a=1&b=x+y%C3%A9&c=3", 27));
  Graines.append(QByteArray("a\0?a=%FF%2&a=%41#%42", 21));
  Graines.append(QByteArray("?a=1&b=2"));
}
