/*
 * Converts bytes to upper-case hexadecimal text and back. The two writers share one loop, and the
 * raising reader relies on the one that answers false, so each direction has a single definition
 * of the format.
 */
#include "core/system/Hexa.h"

#include "core/objects/Exception.h"

namespace ks {

KS_CHAINE_RESSOURCE(Hexa, ValeurHexaIncorrecte, "Valeur héxadécimale incorrecte")

namespace {
constexpr char16_t ChiffresHexaMajuscules[] = u"0123456789ABCDEF";

// The value of one character of the alphabet, -1 for any other.
int ValeurChiffreHexa(QChar AChar) {
  const char16_t c = AChar.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}
}  // namespace

void OctetsEnHexa(const void* ADonnees, int64_t ATaille, QString& AChaine) {
  const auto* octets = static_cast<const uint8_t*>(ADonnees);
  // A negative size gives an empty text, and the loop below then does not run.
  AChaine.resize(qsizetype(ATaille < 0 ? 0 : ATaille * 2));
  QChar* sortie = AChaine.data();
  // The byte 0xA5 gives 10 from the shift and 5 from the mask, written as "A5".
  for (int64_t i = 0; i < ATaille; ++i) {
    *sortie++ = QChar(ChiffresHexaMajuscules[octets[i] >> 4]);
    *sortie++ = QChar(ChiffresHexaMajuscules[octets[i] & 0x0F]);
  }
}

QString OctetsEnHexa(const QByteArray& AOctets) {
  QString texte;
  OctetsEnHexa(AOctets.constData(), AOctets.size(), texte);
  return texte;
}

bool TryHexaEnOctets(const QString& AChaine, void* ADonnees, int64_t ATaille) {
  // Checking the length first keeps every index of the loop inside the text.
  if (ATaille < 0 || int64_t(AChaine.size()) != ATaille * 2) return false;
  auto* octets = static_cast<uint8_t*>(ADonnees);
  for (int64_t i = 0; i < ATaille; ++i) {
    const int haut = ValeurChiffreHexa(AChaine[qsizetype(2 * i)]);
    const int bas = ValeurChiffreHexa(AChaine[qsizetype(2 * i + 1)]);
    if (haut < 0 || bas < 0) return false;
    // "A5" gives 10 and 5, so 10 << 4 | 5 is 0xA5.
    octets[i] = uint8_t(haut << 4 | bas);
  }
  return true;
}

void HexaEnOctets(const QString& AChaine, void* ADonnees, int64_t ATaille) {
  // When this raises, ADonnees may already hold the pairs read before the bad one.
  if (!TryHexaEnOctets(AChaine, ADonnees, ATaille)) throw EConvertError(Hexa_RS_ValeurHexaIncorrecte());
}

}  // namespace ks
