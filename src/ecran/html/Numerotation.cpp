/*
 * Writes an item's number in one of three notations, chosen by IntToTypeNumerotation; plain
 * decimal is the fallback after the switch.
 */
#include "ecran/html/Numerotation.h"

namespace ks {

namespace {

QString Lettres(int32_t AValeur) {
  uint32_t reste = uint32_t(AValeur) & 0xFFFFu;
  QString resultat;
  while (reste > 0) {
    // There is no zero digit, hence the decrement before each division: 28 becomes 27, giving B
    // and leaving 1, which becomes 0 and gives A, so "AB".
    --reste;
    resultat.prepend(QChar(u'A' + char16_t(reste % 26)));
    reste /= 26;
  }
  return resultat;
}

// One rank: AUn, ACinq, ADix its digits for 1, 5 and 10.
QString Rang(int AChiffre, QChar AUn, QChar ACinq, QChar ADix) {
  switch (AChiffre) {
    case 4: return QString(AUn) + ACinq;
    case 9: return QString(AUn) + ADix;
    default: break;
  }
  QString resultat;
  if (AChiffre >= 5) resultat += ACinq;
  resultat += QString(AChiffre % 5, AUn);
  return resultat;
}

// 1994 gives M, CM, XC and IV; zero and negative values give the empty string.
QString Romain(int32_t AValeur) {
  if (AValeur <= 0) return QString();
  QString resultat(AValeur / 1000, u'M');
  resultat += Rang(AValeur / 100 % 10, u'C', u'D', u'M');
  resultat += Rang(AValeur / 10 % 10, u'X', u'L', u'C');
  resultat += Rang(AValeur % 10, u'I', u'V', u'X');
  return resultat;
}

}  // namespace

QString TNumerotation::IntToTypeNumerotation(int32_t AValue, TypeNumerotation AFormat) {
  switch (AFormat) {
    case TypeNumerotation::nABC: return Lettres(AValue);
    case TypeNumerotation::NRoman: return Romain(AValue);
    case TypeNumerotation::n123: break;
  }
  return QString::number(AValue);
}

}  // namespace ks
