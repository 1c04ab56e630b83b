/*
 * Splits the date into numbers and places their digits at fixed positions in a 19-character
 * buffer, milliseconds dropped.
 */
#include "core/text/DateHeureNumerique.h"

#include "core/text/RoutinesTexte.h"

namespace ks {

QString DateHeureNumerique(TDateTime ADate, char16_t ASeparateur) {
  int32_t annee, mois, jour, heure, minute, seconde, ms;
  DecodeDate(ADate, annee, mois, jour);
  if (annee < 0 || annee > 9999) return QString();
  DecodeTime(ADate, heure, minute, seconde, ms);
  char16_t texte[19];
  // Fills the cells from the last digit back, so short values get leading zeros: 7 over two cells
  // gives "07". Higher digits that do not fit would be lost, hence the year check above.
  const auto chiffres = [&texte](int APosition, int32_t AValeur, int ANombre) {
    for (int k = ANombre - 1; k >= 0; --k, AValeur /= 10) texte[APosition + k] = char16_t(u'0' + AValeur % 10);
  };
  chiffres(0, annee, 4);
  texte[4] = u'-';
  chiffres(5, mois, 2);
  texte[7] = u'-';
  chiffres(8, jour, 2);
  texte[10] = ASeparateur;
  chiffres(11, heure, 2);
  texte[13] = u':';
  chiffres(14, minute, 2);
  texte[16] = u':';
  chiffres(17, seconde, 2);
  return QString(reinterpret_cast<const QChar*>(texte), 19);
}

}  // namespace ks
