/*
 * Packs, unpacks, divides and compares marks held as a whole part and hundredths in one integer,
 * and converts them to reals and back. The 16-bit helpers can carry a sign in bit 15, while those
 * named Entier work on 32 bits, where a whole part above 255 fits. Neither composing function
 * carries or checks the hundredths: DiviserValeurNote and ReelEnValeurNote bring them below 100
 * before they compose.
 */
#include "model/valeurs/ValeursNote.h"

#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "model/valeurs/Arrondis.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSeanceAvecDate, DateEtHeure, NumeroCours, NumeroSemaine)

KS_CHAINE_RESSOURCE(ValeursNote, CotisationOui, "Oui")
KS_CHAINE_RESSOURCE(ValeursNote, CotisationNon, "Non")

bool EstValeurNote(int16_t AValeur) { return AValeur < -7 || AValeur > -1; }

void ComposerValeurNote(uint8_t AEntier, int16_t ACentiemes, uint16_t& AValeur) {
  AValeur = uint16_t(ACentiemes + AEntier * 256);
}

void DecomposerValeurNote(int16_t AValeur, uint16_t& AEntier, uint16_t& ACentiemes) {
  // The unsigned cast keeps the shift from copying the sign; bit 15 stays in the whole part, so
  // 0x8232 gives 0x82 and 0x32.
  AEntier = uint16_t(uint16_t(AValeur) >> 8);
  ACentiemes = uint16_t(uint16_t(AValeur) & 0xFF);
}

uint16_t ValeurNoteNegative(uint16_t AValeur) { return uint16_t(AValeur | 0x8000); }

uint16_t ValeurNoteAbsolue(uint16_t AValeur) { return uint16_t(AValeur & 0x7FFF); }

int8_t SigneValeurNote(int16_t AValeur) {
  // The codes have bit 15 set too, so they must be answered before the sign test.
  if (!EstValeurNote(AValeur)) return 0;
  return (uint16_t(AValeur) & 0x8000) ? -1 : 1;
}

uint16_t PartieEntiereValeurNote(uint16_t AValeur) { return uint16_t(AValeur >> 8); }

uint16_t CentiemesValeurNote(uint16_t AValeur) { return uint16_t(AValeur & 0xFF); }

void ComposerValeurNoteEntier(int32_t AEntier, int32_t ACentiemes, int32_t& AValeur) {
  AValeur = int32_t(uint32_t(ACentiemes) + uint32_t(AEntier) * 256u);
}

uint32_t PartieEntiereValeurNoteEntier(uint32_t AValeur) { return AValeur >> 8; }

uint8_t CentiemesValeurNoteEntier(uint32_t AValeur) { return uint8_t(AValeur & 0xFF); }

bool EstNoteBienFormee(uint16_t AValeur) { return EstValeurNote(int16_t(AValeur)) && (AValeur & 0xFF) <= 99; }

bool NoteAuDessusDuMaximum(uint16_t ANote, uint16_t AMaximum) {
  // The high byte of a code is 255 and would otherwise exceed that of any maximum below it.
  if (!EstValeurNote(int16_t(ANote))) return false;
  const uint16_t haut = ANote >> 8, hautMaximum = AMaximum >> 8;
  return haut > hautMaximum || (haut == hautMaximum && (ANote & 0xFF) > (AMaximum & 0xFF));
}

int32_t DiviserValeurNote(int32_t AValeur, uint16_t ADiviseur) {
  if (ADiviseur == 0) return ValeurNoteAucune;
  if (ADiviseur == 1) return AValeur;
  const uint32_t n = ADiviseur;
  const uint32_t entier = uint32_t(AValeur) >> 8;
  const uint32_t centiemes = uint32_t(AValeur) & 0xFF;
  uint32_t quotient = entier / n;
  // What the whole part leaves over comes down as hundredths, and n / 2 rounds to the nearest:
  // 20.00 / 3 leaves 2, then (0 + 200 + 1) / 3 = 67, hence 6.67.
  uint32_t centiemesQuotient = (centiemes + (entier % n) * 100 + n / 2) / n;
  // 1.99 / 2 gives 100 hundredths: they make one more whole.
  quotient += centiemesQuotient / 100;
  centiemesQuotient %= 100;
  int32_t valeur;
  ComposerValeurNoteEntier(int32_t(quotient), int32_t(centiemesQuotient), valeur);
  return valeur;
}

double ValeurNoteEnReel(int16_t AValeur) {
  const uint16_t absolue = ValeurNoteAbsolue(uint16_t(AValeur));
  // The bits of a code give at least 127 here; its sign of 0 cancels them.
  return (double(PartieEntiereValeurNote(absolue)) + double(CentiemesValeurNote(absolue)) / 100.0) *
         SigneValeurNote(AValeur);
}

int16_t ReelEnValeurNote(double x) {
  if (!std::isfinite(x)) return 0;
  const double a = std::fabs(x);
  const double entier = std::trunc(a);
  // The bound also keeps the cast defined, since a real too large for int64_t has no defined
  // conversion.
  int64_t partieEntiere = entier < 65536.0 ? int64_t(entier) : 0;  // only its low byte is kept
  int32_t centiemes = TronqueAvecMarge((a - entier) * 100.0);
  // .995 and above give 100 hundredths: they make one more whole.
  if (centiemes >= 100) {
    // 7.99995 leaves 99.995, or 100.005 with the margin, hence 100: the mark becomes 8.00.
    ++partieEntiere;
    centiemes -= 100;
  }
  uint16_t valeur;
  ComposerValeurNote(uint8_t(partieEntiere), int16_t(centiemes), valeur);
  if (x < 0) valeur = ValeurNoteNegative(valeur);
  return int16_t(valeur);
}

// Bit 15 counts as part of the whole here: 0xC832 gives 200.5, where ValeurNoteEnReel gives -72.5.
double ValeurNoteNonSigneeEnReel(uint32_t AValeur) {
  return double((AValeur >> 8) & 0xFF) + double(AValeur & 0xFF) / 100.0;
}

int32_t ComparerDoubles(const double* A, const double* B) {
  if (*A < *B) return -1;
  if (*A == *B) return 0;
  return 1;
}

QString CotisationEnLibelle(TypeCotisation ACotisation) {
  switch (ACotisation) {
    case TypeCotisation::TC_Oui:
      return ValeursNote_RS_CotisationOui();
    case TypeCotisation::TC_Non:
      return ValeursNote_RS_CotisationNon();
    default:
      return QString();
  }
}

}  // namespace ks
