/*
 * Converts week sets to and from dates and text. Reading starts in LireListeSemaines, which yields
 * plain numbers; CreerDepuisStrDomaine turns them into weeks, through CreerDepuisDates when they
 * are calendar weeks. For writing, the set is split into runs of consecutive weeks:
 * ToStrDatesDomaine hands each run to ToStrDateDomaine, which interprets the format and writes the
 * two dates. The text methods of TMethodesDomaineKS convert product days and supply the limits of
 * the planning year, then call these. No state is kept between calls.
 */
#include "model/calendrier/MethodesDomaine.h"

#include <cmath>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"
#include "model/calendrier/Calendrier.h"

namespace ks {

namespace {

constexpr TGUID GuidTypeDomaine = TGUID::Lire("{B4FD8BFA-4CC8-44D2-94F4-409DEE7B6160}");

// The number of leading ALettre of ATexte, removed from it, the rest trimmed.
int32_t ExtraireLettresDomaine(QString& ATexte, QChar ALettre) {
  int32_t n = 0;
  while (n < ATexte.size() && ATexte[n] == ALettre) ++n;
  // Trimming lets the next letter be found at the front whether or not the mask has blanks: "dd
  // mm" and "ddmm" both leave "mm" after the d is taken.
  ATexte = Trim(ATexte.mid(n));
  return n;
}

// A date written with J day names, D digits of the day, M letters of the
// month and Y digits of the year, in the user's settings.
QString EcrireDateDomaine(TDateTime ADate, int32_t J, int32_t D, int32_t M, int32_t Y) {
  // Two month letters mean digits, joined by slashes; a month name, or no month at all, is set
  // between blanks.
  const QString separateur = M == 2 ? QStringLiteral("/") : QStringLiteral(" ");
  QString masque = QString(J, u'd') + u' ' + QString(D, u'd') + separateur + QString(M, u'm') + separateur +
                   QString(Y, u'y');
  masque = Trim(masque);
  // With a numeric month and no year the mask ends in its second separator: "dd/mm/" becomes
  // "dd/mm".
  if (masque.endsWith(u'/')) masque.chop(1);
  return Trim(FormatDateTime(masque, ADate, FormatSettingsUtilisateur()));
}

// The whole day of a date, as a date.
TDateTime JourEntierDomaine(double ADate) { return double(JourDeDate(ADate)); }

// Appends the weeks ADebut to AFin counted cyclically 1, 2, ..., 53, 1, ...;
// both ends are within 1 to 53, so at most 53 numbers.
void AjouterPlageCycliqueDomaine(uint32_t ADebut, uint32_t AFin, TypeListeCardinal& AListe) {
  // From 50 to 2 this appends 50, 51, 52, 53, then 53 % 53 + 1 = 1, then 2. The test comes after
  // the append, so equal ends give one number. The exit is by equality: an AFin outside 1 to 53
  // would never be met and the loop would not end, so callers check the range first.
  for (uint32_t n = ADebut;; n = n % 53 + 1) {
    AListe.Append(n);
    if (n == AFin) break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

int32_t TMethodesDomaine_::Comparer(const TypeDomaine& AValeur1, const TypeDomaine& AValeur2, const void* AParam,
                                    int32_t AMode) {
  const int64_t a = int64_t(AValeur1.Valeur()), b = int64_t(AValeur2.Valeur());
  // Compared rather than subtracted: a 64-bit difference can overflow and would not fit the
  // int32_t result.
  const int32_t r = a < b ? -1 : (a > b ? 1 : 0);
  return AMode == 1 ? r : -r;
}

int32_t TMethodesDomaine_::Serialiser(const TypeDomaine& AValeur, IFormatterTypesSimples* AFormateur,
                                      const TCustomFormatSerialisationClass& AFormat) {
  // SerialiserDomaine serves both directions through one non-const pointer, so the constant value
  // is passed as a local copy.
  TypeDomaine copie = AValeur;
  return TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation::mSerialise, &copie, AFormateur);
}

int32_t TMethodesDomaine_::Deserialiser(TypeDomaine& AValeur, IFormatterTypesSimples* AFormateur,
                                        const TCustomFormatSerialisationClass& AFormat) {
  return TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation::mDeserialise, &AValeur, AFormateur);
}

Ptr<IMetaInfo> TMethodesDomaine_::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  // The object is not used by name; its lifetime covers the GetMetaInfo call below, so it has to
  // be declared first.
  TVerrouMetaInfo verrou;
  return TSingletonMetaInfo::GetMetaInfo(GuidTypeDomaine, QStringLiteral("TypeDomaine"));
}

// ---------------------------------------------------------------------------

void TMethodesDomaine::SupprimerLesSemaines(int32_t ADebut, int32_t AFin, TypeDomaine& ADomaine) {
  ADomaine = ADomaine - TypeDomaine::DepuisValeur(TypeDomaine::MasqueIntervalle(ADebut, AFin));
}

TypeDomaine TMethodesDomaine::PremieresSemaines(const TypeDomaine& ADomaine, int32_t ANombreSemaines) {
  // The mask drops bits that stand for no week, which would otherwise count towards
  // ANombreSemaines.
  uint64_t reste = ADomaine.Valeur() & TypeDomaine::cMasque, pris = 0;
  // Each turn moves one bit from reste to pris: 0b10110 with a count of 2 gives 0b00110. The loop
  // stops early when the set runs out, and a count of zero or less gives an empty set.
  for (int32_t i = 0; i < ANombreSemaines && reste != 0; ++i) {
    const uint64_t bas = reste & (~reste + 1);  // the lowest week left
    pris |= bas;
    reste ^= bas;
  }
  return TypeDomaine::DepuisValeur(pris);
}

TypeDomaine TMethodesDomaine::CreerDepuisDates(TDateTime ADateDebut, TDateTime ADateFin, TDateTime APremiereDate) {
  int32_t debut = TMethodesCalendrier::NumeroSemaine(ADateDebut, APremiereDate);
  int32_t fin = TMethodesCalendrier::NumeroSemaine(ADateFin, APremiereDate);
  // Once the ends are in order, the test on debut and fin below covers both dates.
  if (fin < debut) std::swap(debut, fin);
  TypeDomaine domaine;
  // Nothing is clipped to the year: weeks 50 to 54 give an empty set, not 50 to 52.
  if (debut < 1 || fin > 52) return domaine;
  domaine.AjouterIntervalle(debut, fin);
  return domaine;
}

TypeDomaine TMethodesDomaine::CreerDepuisStrDomaine(const QString& AValeur, bool ACalendaire,
                                                    TDateTime APremiereDate) {
  TypeListeCardinal nombres;
  LireListeSemaines(AValeur, nombres);
  TypeDomaine domaine;
  if (!ACalendaire) {
    // Negative numbers were stored as unsigned, so -3 is far above 52 and is dropped here. The 53
    // that a cyclic range can produce goes the same way: "[50..2]" keeps 50, 51, 52, 1 and 2.
    for (const uint32_t n : nombres)
      if (n <= 52) domaine.AjouterSemaine(int32_t(n));
    return domaine;
  }
  // The ISO weeks from that of the first date belong to its year (the year
  // of the Thursday of its week); the lower numbers to the year after.
  const int32_t semaineISO = TMethodesCalendrier::NumeroSemaineISO(APremiereDate);
  int32_t annee, mois, jour;
  DecodeDate(JourEntierDomaine(APremiereDate), annee, mois, jour);
  const int32_t anneeSuivante = annee + 1;
  DecodeDate(JourEntierDomaine(double(APremiereDate) + 7 - DayOfWeek(APremiereDate)), annee, mois, jour);
  for (const uint32_t n : nombres) {
    if (n > 53) continue;
    TDateTime lundi;
    // Fails for a week the year does not have, such as 53 in a year of 52 weeks; that number is
    // skipped and the others still count.
    if (!TMethodesCalendrier::TryLundiDeSemaineISO(int32_t(n) < semaineISO ? anneeSuivante : annee, int32_t(n), lundi))
      continue;
    // The Monday serves as both ends, so the result is a single planning week, or an empty set
    // when it lies outside the year. Adding to a set makes repeated numbers harmless.
    domaine.AjouterDomaine(CreerDepuisDates(lundi, lundi, APremiereDate));
  }
  return domaine;
}

QString TMethodesDomaine::ToStrDomaine(const TypeDomaine& ADomaine, bool ACalendaire, TDateTime APremiereDate) {
  QString texte;
  // One part per run, in the bracketed form with commas and ".." that LireListeSemaines reads. A
  // run of one week is written as a single number.
  for (const TypeDomaine& intervalle : IntervallesDuDomaine(ADomaine)) {
    const int32_t debut = int32_t(intervalle.PremiereSemaine()), fin = int32_t(intervalle.DerniereSemaine());
    if (!texte.isEmpty()) texte += u',';
    texte += TMethodesCalendrier::NumeroSemaineEnChaine(debut, APremiereDate, ACalendaire);
    if (fin > debut)
      texte += QStringLiteral("..") + TMethodesCalendrier::NumeroSemaineEnChaine(fin, APremiereDate, ACalendaire);
  }
  return u'[' + texte + u']';
}

QString TMethodesDomaine::ToStrSemaineDomaine(const TypeDomaine& ADomaine, TDateTime APremiereDate,
                                              bool AAvecSemainesCalendaires) {
  // Only the two extreme weeks are shown: a set of weeks 3, 5 and 12 reads like the full range
  // from 3 to 12.
  const int32_t premiere = int32_t(ADomaine.PremiereSemaine()), derniere = int32_t(ADomaine.DerniereSemaine());
  QString texte = RS_Semaine() + u' ' +
                  TMethodesCalendrier::NumeroSemaineEnChaine(premiere, APremiereDate, AAvecSemainesCalendaires);
  if (derniere != premiere)
    texte += QStringLiteral(" - ") +
             TMethodesCalendrier::NumeroSemaineEnChaine(derniere, APremiereDate, AAvecSemainesCalendaires);
  return texte;
}

QString TMethodesDomaine::ToStrDateDomaine(const TypeDomaine& ADomaine, int32_t AJourDebut, const QString& AFormat,
                                           int32_t AJourFin, TDateTime ADateMax, TDateTime ADateMin,
                                           TDateTime ADateBase) {
  if (ADomaine.EstVide()) return QStringLiteral("?");
  const uint32_t premiere = ADomaine.PremiereSemaine(), derniere = ADomaine.DerniereSemaine();
  // A single day needs one date only: the middle word and the end text then stay empty, and "du"
  // or "entre le" gives way to "le".
  const bool unJour = premiere == derniere && AJourDebut == AJourFin;

  // The keyword: the words before and between the two dates.
  QString format = Trim(AFormat).toLower();
  QString prefixe, milieu;
  bool tiret = false;
  // Keywords are searched for anywhere but cut from the front, so the format has to begin with its
  // keyword. "duau" contains "au" as well, which is why "du" is looked for inside this branch.
  if (format.contains(QStringLiteral("au"))) {
    if (!unJour) milieu = RS_Au();
    if (format.contains(QStringLiteral("du"))) {
      prefixe = unJour ? RS_Le() : RS_Du();
      format.remove(0, 4);
    } else {
      format.remove(0, 2);
    }
  } else if (format.contains(QStringLiteral("entrele"))) {
    if (unJour) {
      prefixe = RS_Le();
    } else {
      prefixe = RS_EntreLe();
      milieu = RS_EtLe();
    }
    format.remove(0, 7);
  } else if (format.contains(QStringLiteral("tiret"))) {
    tiret = true;
    if (!unJour) milieu = QStringLiteral("-");
    format.remove(0, 5);
  }
  // Blanks are added only around words that exist, so a missing prefix or middle leaves no stray
  // blank.
  if (!prefixe.isEmpty()) prefixe += u' ';
  if (!milieu.isEmpty()) milieu = u' ' + milieu + u' ';

  // The date mask.
  format = Trim(format);
  // Only leading letters are taken, so the mask has to follow the order j, d, m, y:
  // "jjjddmmmmyyyy" gives J = 3, D = 2, M = 4, Y = 4.
  const int32_t J = format.contains(u'j') ? ExtraireLettresDomaine(format, u'j') : 0;
  const int32_t D = ExtraireLettresDomaine(format, u'd');
  int32_t M = ExtraireLettresDomaine(format, u'm');
  // With "fyy" Y stays 0 until both years are known; a single day is therefore written without a
  // year.
  const bool anneeFlexible = format.startsWith(QStringLiteral("fyy"));
  int32_t Y = 0;
  if (!anneeFlexible && format.contains(u'y')) Y = ExtraireLettresDomaine(format, u'y');

  // Week 3 and day 4 from Monday 2 September 2024 add 14 + 4 days: Friday 20 September. The
  // subtraction is done in double because premiere is unsigned.
  TDateTime debut = JourEntierDomaine(double(ADateBase) + 7.0 * (double(premiere) - 1) + AJourDebut);
  if (double(debut) < double(JourEntierDomaine(ADateMin))) debut = JourEntierDomaine(ADateMin);
  TDateTime fin = JourEntierDomaine(double(ADateBase) + 7.0 * (double(derniere) - 1) + AJourFin);
  if (double(fin) > double(JourEntierDomaine(ADateMax))) fin = JourEntierDomaine(ADateMax);

  QString texteFin;
  if (!unJour) {
    int32_t anneeDebut, moisDebut, jourDebut, anneeFin, moisFin, jourFin;
    DecodeDate(debut, anneeDebut, moisDebut, jourDebut);
    DecodeDate(fin, anneeFin, moisFin, jourFin);
    if (anneeFlexible && Y == 0 && anneeDebut != anneeFin) Y = 2;
    // The end is written before Y and M are reduced below, because it carries the month and year
    // for both dates. In French, "ddmmmmyyyy" over 3 to 15 March 2024 gives "03" for the start and
    // "15 mars 2024" for the end.
    texteFin = EcrireDateDomaine(fin, J, D, M, Y);
    if (!tiret) {
      // The start date does not repeat what the end date says.
      if (Y > 0 && M > 2 && anneeDebut == anneeFin) Y = 0;
      // The years are compared too, since March 2024 and March 2025 have the same month number.
      // Numeric months (M = 2) are kept in both dates, as they are with "tiret".
      if (M > 2 && anneeDebut == anneeFin && moisDebut == moisFin) M = 0;
    }
  }
  return prefixe + EcrireDateDomaine(debut, J, D, M, Y) + milieu + texteFin;
}

QString TMethodesDomaine::ToStrDatesDomaine(const TypeDomaine& ADomaine, int32_t AJourDebut, const QString& ASeparateur,
                                            const QString& AFormat, int32_t AJourFin, TDateTime ADateMax,
                                            TDateTime ADateMin, TDateTime ADateBase) {
  QString texte;
  for (const TypeDomaine& intervalle : IntervallesDuDomaine(ADomaine)) {
    // The separator goes in only once a text precedes it; the blank put before the first run is
    // removed by Trim.
    if (!texte.isEmpty() && !ASeparateur.isEmpty()) texte += u' ' + ASeparateur;
    texte += u' ' + ToStrDateDomaine(intervalle, AJourDebut, AFormat, AJourFin, ADateMax, ADateMin, ADateBase);
    texte = Trim(texte);
  }
  return texte;
}

void TMethodesDomaine::LireListeSemaines(const QString& AValeur, TypeListeCardinal& AListe) {
  // Cleared before any check, so that each early return leaves an empty list and not the caller's
  // former content.
  AListe.Clear();
  const QString texte = Trim(AValeur);
  // The first closing bracket must be the last character, which rejects "[1]2]" as well as a lone
  // "[". The text "[]" passes and gives an empty list.
  if (!texte.startsWith(u'[') || texte.indexOf(u']') != texte.size() - 1) return;
  QString reste = texte.mid(1, texte.size() - 2);
  // These two carry an open range from one part to the next: in "5..7" the 5 is stored at the
  // first dot and nothing is appended until the 7 is read.
  bool plageOuverte = false;
  uint32_t debutPlage = 0;
  // A number read; a range is closed by it when one is open.
  const auto prendre = [&](const QString& APartie, bool AAuPoint) {
    int32_t n = 0;
    if (!TryStrToInt(APartie, n)) return false;
    if (plageOuverte) {
      // Only ranges within 1 to 53 ever end in the cyclic count.
      if (n < 1 || n > 53) return false;
      AjouterPlageCycliqueDomaine(debutPlage, uint32_t(n), AListe);
      plageOuverte = false;
    } else if (AAuPoint) {
      if (n < 1 || n > 53) return false;
      debutPlage = uint32_t(n);
      plageOuverte = true;
    } else {
      // A single number is not limited to 1 to 53 here; CreerDepuisStrDomaine discards those above
      // its own limit.
      AListe.Append(uint32_t(n));
    }
    return true;
  };
  while (!reste.isEmpty()) {
    const qsizetype point = reste.indexOf(u'.'), virgule = reste.indexOf(u',');
    bool lu;
    // The nearer delimiter decides: in "3,5..7" the comma comes first, so 3 is taken alone, then 5
    // opens a range at the dot.
    if (point >= 0 && (virgule < 0 || point < virgule)) {
      const QString partie = Trim(reste.left(point));
      reste.remove(0, point + 1);
      if (partie.isEmpty()) continue;  // the second dot of ".."
      lu = prendre(partie, true);
    } else {
      const QString partie = Trim(virgule >= 0 ? reste.left(virgule) : reste);
      reste = virgule >= 0 ? reste.mid(virgule + 1) : QString();
      lu = prendre(partie, false);
    }
    if (!lu) {
      // One bad part voids the whole list, including the numbers already appended; an empty part
      // between two commas is enough.
      AListe.Clear();
      return;
    }
  }
}

// ---------------------------------------------------------------------------

QString TMethodesDomaineKS::ToStrDateKS(const TypeDomaine& ADomaine, TDateTime APremiereDate, int32_t AJourKSDeb,
                                        int32_t AJourKSFin, const QString& AFormatDate) {
  // APremiereDate is both the base of week 1 and the lower limit; the upper limit lies 52 x 7 =
  // 364 days later. Days are converted first because ToStrDateDomaine adds them to the base as
  // 0-based offsets.
  return ToStrDateDomaine(ADomaine, TJourKS::IJourKSEnIJourOuvreDesLibrairies(AJourKSDeb), AFormatDate,
                          TJourKS::IJourKSEnIJourOuvreDesLibrairies(AJourKSFin), double(APremiereDate) + 364,
                          APremiereDate, APremiereDate);
}

QString TMethodesDomaineKS::ToStrDatesKS(const TypeDomaine& ADomaine, TDateTime APremiereDate, int32_t AJourKSDeb,
                                         int32_t AJourKSFin, const QString& AFormatDate) {
  return ToStrDatesDomaine(ADomaine, TJourKS::IJourKSEnIJourOuvreDesLibrairies(AJourKSDeb), QStringLiteral("-"),
                           AFormatDate, TJourKS::IJourKSEnIJourOuvreDesLibrairies(AJourKSFin),
                           double(APremiereDate) + 364, APremiereDate, APremiereDate);
}

TIntervalDatetimeDynArray TMethodesDomaineKS::DomaineEnIntervallesDeDates(TDateTime APremiereDate,
                                                                         const TypeDomaine& ADomaine) {
  TIntervalDatetimeDynArray intervalles;
  // Weeks 3 and 5 to 7 give two intervals, so the dates of the missing week 4 are not covered by
  // either.
  for (const TypeDomaine& intervalle : IntervallesDuDomaine(ADomaine))
    intervalles.push_back(CreerIntervalleDateTime(
        TJourKS::DateDuJourKSEtDeLaSemaineNumero(APremiereDate, 1, int32_t(intervalle.PremiereSemaine())),
        TJourKS::DateDuJourKSEtDeLaSemaineNumero(APremiereDate, 7, int32_t(intervalle.DerniereSemaine()))));
  return intervalles;
}

TypeDomaine TMethodesDomaineKS::IntervallesDeDatesEnDomaine(TDateTime APremiereDate,
                                                            std::span<const TypeIntervalDateTime> AIntervallesDate) {
  TypeDomaine domaine;
  // An interval with one end outside the year adds nothing, not even its weeks inside, because
  // CreerDepuisDates returns an empty set for it. Overlapping intervals simply share weeks.
  for (const TypeIntervalDateTime& intervalle : AIntervallesDate)
    domaine.AjouterDomaine(CreerDepuisDates(intervalle.DateDebut, intervalle.DateFin, APremiereDate));
  return domaine;
}

KS_CLASSE_DEFINIE(TMethodesDomaine_)
KS_CLASSE_DEFINIE(TMethodesDomaine)
KS_CLASSE_DEFINIE(TMethodesDomaineKS)

}  // namespace ks
