// Fuzz target of the character entities: any text decodes or is refused with
// an exception; a text without "&" encoded outside ASCII or ANSI decodes back
// to itself; encoding takes time in proportion to the text.
#include "core/testing/Fuzz.h"
#include "core/text/Chaines.h"
#include "core/text/EntitesCaracteres.h"

KS_FUZZ(EntitesCaracteres) {
  using namespace ks;
  static const TEntitesXml xml;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  for (const bool garderAscii : {false, true}) {
    try {
      DecoderEntites(texte, xml, garderAscii);
    } catch (const Exception&) {
    }
  }
  if (texte.contains(u'&')) return;
  for (const TEncodage* encodage : {TEncodage::ASCII(), TEncodage::ANSI()}) {
    const QString encode = EncoderCaracteresHorsEncodage(texte, encodage, xml);
    KS_FUZZ_VERIFIER(ConvertirParEncodage(encode, encodage) == encode);
    KS_FUZZ_VERIFIER(DecoderEntites(encode, xml, false) == texte);
  }
}

KS_FUZZ_GRAINES(EntitesCaracteres) {
  Graines.append(QByteArray("Hélène a 5 € et « guillemets » ☺ 😀"));
  Graines.append(QByteArray("a &amp; b &lt; c &#233; &#x20AC; &eacute;"));
  Graines.append(QByteArray("&#128512; &#xD83D; &; &#; &#x;"));
}
