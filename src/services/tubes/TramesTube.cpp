/*
 * Writes and reads the length header that separates messages in a byte stream; the reader consumes
 * kept bytes only once a whole message is there.
 */
#include "services/tubes/TramesTube.h"

#include <QtEndian>

namespace ks {

void EcrireEnteteTrameTube(int32_t ALongueur, uint8_t (&AEntete)[cTailleEnteteTrameTube]) {
  // For 3 bytes the product is 0xE1F9FC93, stored as 93 FC F9 E1 00 00 00 00.
  qToLittleEndian<quint64>(quint64(uint32_t(ALongueur)) * cMultiplicateurTrameTube, AEntete);
}

QByteArray TramerMessageTube(const QByteArray& AMessage) {
  uint8_t entete[cTailleEnteteTrameTube];
  EcrireEnteteTrameTube(int32_t(AMessage.size()), entete);
  QByteArray trame;
  trame.reserve(cTailleEnteteTrameTube + AMessage.size());
  trame.append(reinterpret_cast<const char*>(entete), cTailleEnteteTrameTube);
  trame.append(AMessage);
  return trame;
}

TypeExtractionTrameTube ExtraireTrameTube(QByteArray& AGardes, QByteArray& AMessage, int64_t ATailleMax) {
  // Fewer than 8 bytes: a lone empty message (8 bytes) is whole already.
  if (AGardes.size() < cTailleEnteteTrameTube) return TypeExtractionTrameTube::etAttente;
  const quint64 entete = qFromLittleEndian<quint64>(AGardes.constData());
  const quint64 quotient = entete / cMultiplicateurTrameTube;
  const int32_t longueur = int32_t(uint32_t(quotient));
  // Multiplying back exposes any remainder; a length below 2^31 times this multiplier fits in 64
  // signed bits. Checking before the wait below refuses a bad header without its payload.
  if (quotient > 0x7FFFFFFFu || int64_t(longueur) * cMultiplicateurTrameTube != int64_t(entete) ||
      longueur > ATailleMax)
    return TypeExtractionTrameTube::etEnteteIncorrecte;
  if (AGardes.size() - cTailleEnteteTrameTube < longueur) return TypeExtractionTrameTube::etAttente;
  // Copied out before the removal shifts the following frames to the front.
  AMessage = AGardes.mid(cTailleEnteteTrameTube, longueur);
  AGardes.remove(0, cTailleEnteteTrameTube + longueur);
  return TypeExtractionTrameTube::etMessage;
}

}  // namespace ks
