/*
 * Converts SOAP dates, times and offsets between their XML text and TDateTime values, and builds
 * the type description of fault classes. Calculations pass through whole milliseconds, because the
 * fraction of a negative TDateTime counts forward from midnight and cannot simply be added to or
 * subtracted from. Reading goes through one cursor, TLecteurXsd, whose steps are chained until one
 * fails; the public readers turn that failure into EConvertError. Writing fills a caller's buffer
 * piece by piece, each helper returning the position after its last character.
 */
#include "http/soap/TypesSoap.h"

#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// %1 receives the text as the caller gave it, surrounding blanks included.
KS_CHAINE_RESSOURCE(TypesSoap, DateHeureIncorrecte, "'%1' n'est pas une date et heure XML (xsd:dateTime) correcte")
KS_CHAINE_RESSOURCE(TypesSoap, HeureIncorrecte, "'%1' n'est pas une heure XML (xsd:time) correcte")

KS_TYPE_RECORD_DEFINIE(TXSDateTime, DateHeure, DecalageMinutes, AvecDecalage)
KS_TYPE_RECORD_DEFINIE(TXSTime, Heure, DecalageMinutes, AvecDecalage)
KS_CLASSE_DEFINIE(ERemotableException)

namespace {

constexpr int64_t cMsParJourSoap = 86'400'000;
// In minutes: 840 either side of UTC. Only the reader checks it.
constexpr int32_t cDecalageMaxSoap = 14 * 60;

// A date and time as milliseconds on one line of time (day 0 at 0 h is 0),
// in the decomposition the date routines use (the time of a negative date
// counts forward from its midnight).
int64_t MillisecondesSoap(TDateTime ADate) {
  // For -1.25 (day -1 at 06:00) this gives -86400000 + 21600000 = -64800000.
  int32_t a, mo, j, h, mi, s, ms;
  DecodeDate(ADate, a, mo, j);
  DecodeTime(ADate, h, mi, s, ms);
  const int64_t jours = int64_t(std::llround(double(EncodeDate(a, mo, j))));
  return jours * cMsParJourSoap + ((int64_t(h) * 60 + mi) * 60 + s) * 1000 + ms;
}

TDateTime DateDepuisMillisecondesSoap(int64_t AMs) {
  // C++ division truncates toward zero, so negative values are rounded away from it to reach the
  // day's midnight. -64800000 gives day -1, leaving 21600000 ms or 0.25; the fraction is then
  // subtracted, which gives back -1.25.
  const int64_t jours = AMs >= 0 ? AMs / cMsParJourSoap : -((-AMs + cMsParJourSoap - 1) / cMsParJourSoap);
  const double heure = double(AMs - jours * cMsParJourSoap) / double(cMsParJourSoap);
  return jours >= 0 ? double(jours) + heure : double(jours) - heure;
}

// A cursor over a lexical form; every reader answers false at the first
// character that does not fit.
struct TLecteurXsd {
  // A reference, not a copy: the string must outlive the cursor, so the readers keep their trimmed
  // text in a local variable.
  const QString& Texte;
  qsizetype Pos = 0;

  bool Fin() const { return Pos >= Texte.size(); }
  // Moves only on a match, so it also serves to try an optional character such as the '.' of a
  // fraction.
  bool Lire(QChar AAttendu) {
    if (Fin() || Texte[Pos] != AAttendu) return false;
    ++Pos;
    return true;
  }
  // Exactly ANombre decimal digits.
  bool Chiffres(int ANombre, int32_t& AValeur) {
    // On failure the cursor and AValeur are left part way; callers give up at the first false and
    // use neither.
    AValeur = 0;
    for (int i = 0; i < ANombre; ++i, ++Pos) {
      if (Fin() || Texte[Pos] < u'0' || Texte[Pos] > u'9') return false;
      AValeur = AValeur * 10 + (Texte[Pos].unicode() - u'0');
    }
    return true;
  }
  // hh:mm:ss[.f+] as milliseconds of the day (a fraction rounded; 24 h refused).
  bool Heure(int64_t& AMs) {
    int32_t h, mi, s;
    if (!Chiffres(2, h) || !Lire(u':') || !Chiffres(2, mi) || !Lire(u':') || !Chiffres(2, s)) return false;
    if (h > 23 || mi > 59 || s > 59) return false;
    AMs = ((int64_t(h) * 60 + mi) * 60 + s) * 1000;
    if (Lire(u'.')) {
      double fraction = 0, poids = 0.1;
      int chiffres = 0;
      while (!Fin() && Texte[Pos] >= u'0' && Texte[Pos] <= u'9') {
        // Digits after the ninth are consumed but no longer counted. ".124" adds 0.1, 0.02 and
        // 0.004, hence 124 ms.
        if (chiffres < 9) fraction += poids * (Texte[Pos].unicode() - u'0');
        poids /= 10;
        ++chiffres;
        ++Pos;
      }
      // A point must be followed by at least one digit: "10:30:00." is refused.
      if (chiffres == 0) return false;
      // Rounding may carry: 10:30:59.9996 becomes 10:31:00. At 23:59:59.9996 the result is a full
      // day, 86400000, which the callers must refuse.
      AMs += std::llround(fraction * 1000);
    }
    return true;
  }
  // Z, +hh:mm, -hh:mm or nothing.
  bool Decalage(bool& AAvec, int32_t& AMinutes) {
    AAvec = false;
    AMinutes = 0;
    // The end of the text means no offset, which is valid and differs from "Z", an offset of zero.
    if (Fin()) return true;
    AAvec = true;
    if (Lire(u'Z')) return true;
    // The sign is noted before Lire moves past it.
    const bool moins = Texte[Pos] == u'-';
    if (!Lire(u'+') && !Lire(u'-')) return false;
    int32_t h, mi;
    if (!Chiffres(2, h) || !Lire(u':') || !Chiffres(2, mi) || mi > 59) return false;
    // "-05:30" gives -330. The limit below is tested on the magnitude, so "+14:00" (840) passes
    // and "+14:01" does not.
    AMinutes = (h * 60 + mi) * (moins ? -1 : 1);
    return h * 60 + mi <= cDecalageMaxSoap;
  }
};

// The lexical forms written into a buffer (no allocation: a date and time
// is written for every such field of every answer).
char* ChiffresSoap(char* APos, int64_t AValeur, int ANombre) {
  // Fills from the right, padding with zeros: 7 over two digits gives "07". Higher digits that do
  // not fit are dropped, and no terminating zero is written.
  for (int i = ANombre - 1; i >= 0; --i, AValeur /= 10) APos[i] = char('0' + AValeur % 10);
  return APos + ANombre;
}

char* EcrireDecalageSoap(char* APos, bool AAvec, int32_t AMinutes) {
  if (!AAvec) return APos;
  if (AMinutes == 0) {
    *APos++ = 'Z';
    return APos;
  }
  // The sign is written apart so that the divisions work on a positive number: -330 gives '-', 5
  // and 30, hence "-05:30".
  const int32_t absolu = AMinutes < 0 ? -AMinutes : AMinutes;
  *APos++ = AMinutes < 0 ? '-' : '+';
  APos = ChiffresSoap(APos, absolu / 60 % 100, 2);
  *APos++ = ':';
  return ChiffresSoap(APos, absolu % 60, 2);
}

char* EcrireHeureSoap(char* APos, int64_t AMsDuJour) {
  APos = ChiffresSoap(APos, AMsDuJour / 3600000 % 100, 2);
  *APos++ = ':';
  APos = ChiffresSoap(APos, AMsDuJour / 60000 % 60, 2);
  *APos++ = ':';
  APos = ChiffresSoap(APos, AMsDuJour / 1000 % 60, 2);
  // Whole seconds carry no fraction; otherwise three digits are written. 37800250 gives
  // "10:30:00.250", and 50 ms would give ".050".
  if (AMsDuJour % 1000) {
    *APos++ = '.';
    APos = ChiffresSoap(APos, AMsDuJour % 1000, 3);
  }
  return APos;
}

}  // namespace

TDateTime TXSDateTime::EnUTC() const {
  if (!AvecDecalage) return DateHeure;
  // 10:30 at +02:00 loses 120 * 60000 = 7200000 ms and becomes 08:30; the day changes by itself
  // when midnight is crossed.
  return DateDepuisMillisecondesSoap(MillisecondesSoap(DateHeure) - int64_t(DecalageMinutes) * 60000);
}

TXSDateTime TXSDateTime::DepuisUTC(TDateTime AUtc, int32_t ADecalageMinutes) {
  TXSDateTime valeur;
  valeur.DateHeure = DateDepuisMillisecondesSoap(MillisecondesSoap(AUtc) + int64_t(ADecalageMinutes) * 60000);
  valeur.DecalageMinutes = ADecalageMinutes;
  // Set even for a zero offset, so that the value is written with "Z" and not as a time without
  // offset.
  valeur.AvecDecalage = true;
  return valeur;
}

std::size_t EcrireXSDateTime(const TXSDateTime& AValeur, char* ATampon) {
  int32_t a, mo, j;
  DecodeDate(AValeur.DateHeure, a, mo, j);
  const int64_t ms = MillisecondesSoap(AValeur.DateHeure);
  // Takes away the midnight of the value's day, rounding down as DateDepuisMillisecondesSoap does:
  // -64800000 leaves 21600000, written 06:00:00.
  const int64_t duJour = ms - (ms >= 0 ? ms / cMsParJourSoap : -((-ms + cMsParJourSoap - 1) / cMsParJourSoap)) * cMsParJourSoap;
  char* p = ChiffresSoap(ATampon, a < 0 ? 0 : a % 10000, 4);
  *p++ = '-';
  p = ChiffresSoap(p, mo, 2);
  *p++ = '-';
  p = ChiffresSoap(p, j, 2);
  *p++ = 'T';
  p = EcrireHeureSoap(p, duJour);
  return std::size_t(EcrireDecalageSoap(p, AValeur.AvecDecalage, AValeur.DecalageMinutes) - ATampon);
}

QString TexteXSDateTime(const TXSDateTime& AValeur) {
  char tampon[cTailleMaxTexteXsd];
  // The buffer has no terminating zero, so the returned length bounds the string. The longest
  // form, with milliseconds and a numeric offset, takes 29 characters.
  return QString::fromLatin1(tampon, qsizetype(EcrireXSDateTime(AValeur, tampon)));
}

TXSDateTime LireXSDateTime(const QString& ATexte) {
  const QString texte = ATexte.trimmed();
  TLecteurXsd lecteur{texte};
  int32_t a, mo, j;
  int64_t ms = 0;
  TXSDateTime valeur;
  // The steps follow the order of the text and stop at the first failure. The final Fin refuses
  // anything left after the offset.
  bool lu = lecteur.Chiffres(4, a) && lecteur.Lire(u'-') && lecteur.Chiffres(2, mo) && lecteur.Lire(u'-') &&
            lecteur.Chiffres(2, j) && lecteur.Lire(u'T') && lecteur.Heure(ms) &&
            lecteur.Decalage(valeur.AvecDecalage, valeur.DecalageMinutes) && lecteur.Fin();
  if (lu && ms >= cMsParJourSoap) lu = false;  // 23:59:59.9996 rounded to the next day
  if (lu) {
    try {
      // The digits alone do not prove that the day exists. EncodeDate raises for one such as
      // 2023-02-30, and the catch turns that into the same error as a malformed text, quoting the
      // whole input.
      valeur.DateHeure = DateDepuisMillisecondesSoap(int64_t(std::llround(double(EncodeDate(a, mo, j)))) * cMsParJourSoap + ms);
    } catch (const EConvertError&) {
      lu = false;
    }
  }
  if (!lu) throw EConvertError(TypesSoap_RS_DateHeureIncorrecte().arg(ATexte));
  return valeur;
}

std::size_t EcrireXSTime(const TXSTime& AValeur, char* ATampon) {
  // The remainder drops whole days and a rounding up to midnight: 0.9999999999 gives 86400000,
  // then 0. A negative value wraps into the day, so -0.25 is written 18:00:00.
  int64_t ms = std::llround(double(AValeur.Heure) * double(cMsParJourSoap)) % cMsParJourSoap;
  if (ms < 0) ms += cMsParJourSoap;
  char* p = EcrireHeureSoap(ATampon, ms);
  return std::size_t(EcrireDecalageSoap(p, AValeur.AvecDecalage, AValeur.DecalageMinutes) - ATampon);
}

QString TexteXSTime(const TXSTime& AValeur) {
  char tampon[cTailleMaxTexteXsd];
  return QString::fromLatin1(tampon, qsizetype(EcrireXSTime(AValeur, tampon)));
}

TXSTime LireXSTime(const QString& ATexte) {
  const QString texte = ATexte.trimmed();
  TLecteurXsd lecteur{texte};
  int64_t ms = 0;
  TXSTime valeur;
  // The last test refuses a fraction that rounded up to midnight, which keeps Heure below 1.
  if (!lecteur.Heure(ms) || !lecteur.Decalage(valeur.AvecDecalage, valeur.DecalageMinutes) || !lecteur.Fin() ||
      ms >= cMsParJourSoap)
    throw EConvertError(TypesSoap_RS_HeureIncorrecte().arg(ATexte));
  valeur.Heure = double(ms) / double(cMsParJourSoap);
  return valeur;
}

namespace detail {

TTypeInfo DecrireFaute(const TClass& AClasse, std::size_t ATaille, const TTypeInfo* AProprietes) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkClass;
  i.Nom = AClasse.ClassName();
  i.Taille = ATaille;
  // The description keeps the address of AClasse, so the class object must live as long as the
  // description; KS_TYPE_FAUTE keeps the latter in a static.
  i.ClasseBase = &AClasse;
  i.TypeElement = AProprietes;
  return i;
}

}  // namespace detail

}  // namespace ks
