/*
 * Decodes percent-encoded URL text and takes single query parameters out of a URL.
 */
#include "http/server/CodageUrl.h"

#include <QUrl>

namespace ks {

QString DecoderUrl(const QString& ATexte) { return QUrl::fromPercentEncoding(ATexte.toUtf8()); }

QString DecoderParametreUrl(const QString& ATexte) {
  QString texte = ATexte;
  // Done before decoding, so that an escaped plus, "%2B", still comes out as "+".
  texte.replace(u'+', QStringLiteral("%20"));
  return DecoderUrl(texte);
}

void ExtraireParametreUrl(const QString& ANom, QString& AUrl, bool ADecoder, QString& AValeur) {
  AValeur.clear();
  qsizetype debut = AUrl.indexOf(u'?' + ANom + u'=');
  if (debut < 0) debut = AUrl.indexOf(u'&' + ANom + u'=');
  if (debut < 0) return;
  const qsizetype debutValeur = debut + ANom.size() + 2;
  const qsizetype fin = AUrl.indexOf(u'&', debutValeur);
  AValeur = AUrl.mid(debutValeur, fin < 0 ? -1 : fin - debutValeur);
  // Taking a from "/p?a=1&b=2" leaves "/p?b=2"; a last parameter goes together with its separator.
  if (fin < 0)
    AUrl.truncate(debut);
  else
    AUrl.remove(debut + 1, fin - debut);
  if (ADecoder) AValeur = DecoderParametreUrl(AValeur);
}

}  // namespace ks
