/*
 * Splits a text at its line breaks or reduces it to a display form; only the form that picks a
 * line by number goes through LignesTexte, the others work on the text directly.
 */
#include "model/valeurs/TexteMultiLigne.h"

namespace ks {

QStringList LignesTexte(const QString& ATexte) {
  QStringList lignes;
  qsizetype debut = 0;
  const qsizetype n = ATexte.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ATexte[i];
    if (c != u'\r' && c != u'\n') continue;
    lignes.append(ATexte.mid(debut, i - debut));
    // Skips the LF of a CR LF pair, which counts as one break; LF CR still counts as two.
    if (c == u'\r' && i + 1 < n && ATexte[i + 1] == u'\n') ++i;
    debut = i + 1;
  }
  if (debut < n) lignes.append(ATexte.mid(debut));
  return lignes;
}

void TexteMultiLigne(const QString& ATexte, int32_t AForme, bool& ATronque, QString& AResultat,
                     const QString& ASeparateur, int32_t ANumeroLigne) {
  ATronque = false;
  switch (AForme) {
    case 1: {
      QString texte = ATexte;
      // Pairs go before single characters, or one break of two characters would give two
      // separators.
      texte.replace(QStringLiteral("\n\r"), ASeparateur);
      texte.replace(QStringLiteral("\r\n"), ASeparateur);
      texte.replace(QChar(u'\n'), ASeparateur);
      texte.replace(QChar(u'\r'), ASeparateur);
      AResultat = texte;
      return;
    }
    case 2: {
      for (qsizetype i = 0; i < ATexte.size(); ++i) {
        if (ATexte[i] == u'\r' || ATexte[i] == u'\n') {
          AResultat = ATexte.left(i);
          ATronque = true;
          return;
        }
      }
      AResultat = ATexte;
      return;
    }
    case 3: {
      const QStringList lignes = LignesTexte(ATexte);
      // As unsigned, -1 becomes 4294967295, so one comparison rejects numbers off either end.
      AResultat = uint32_t(ANumeroLigne) < uint32_t(lignes.size()) ? lignes[ANumeroLigne] : ATexte;
      return;
    }
    default:
      AResultat = ATexte;
  }
}

}  // namespace ks
