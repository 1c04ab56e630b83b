/*
 * Does calendar arithmetic on whole day numbers: JourDeDate cuts a date to its day, and weeks,
 * weekdays and ISO weeks are integer operations on the result. Product days run from 1 Monday to 7
 * Sunday, and a set of days uses bit n for day n, leaving bit 0 unused; the platform's day names
 * start on Sunday, and JourToStr converts between the two. The last part reads and writes hours
 * and minutes, using the resource strings and the user's regional settings.
 */
#include "model/calendrier/Calendrier.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(Calendrier, Semaine, "semaine")
KS_CHAINE_RESSOURCE(Calendrier, Du, "du")
KS_CHAINE_RESSOURCE(Calendrier, Au, "au")
KS_CHAINE_RESSOURCE(Calendrier, Le, "le")
KS_CHAINE_RESSOURCE(Calendrier, EntreLe, "entre le")
KS_CHAINE_RESSOURCE(Calendrier, EtLe, "et le")
KS_CHAINE_RESSOURCE(Calendrier, LettreHeure, "h")
KS_CHAINE_RESSOURCE(Calendrier, FormatHeureMinute, "%sh%s")

QString RS_Semaine() { return Calendrier_RS_Semaine(); }
QString RS_Du() { return Calendrier_RS_Du(); }
QString RS_Au() { return Calendrier_RS_Au(); }
QString RS_Le() { return Calendrier_RS_Le(); }
QString RS_EntreLe() { return Calendrier_RS_EntreLe(); }
QString RS_EtLe() { return Calendrier_RS_EtLe(); }
QString RS_LettreHeure() { return Calendrier_RS_LettreHeure(); }

namespace {

// Bounds the days so that the conversion to an integer is defined and week numbers fit in 32 bits.
constexpr double cJoursExtremesCalendrier = 10'000'000.0;

// a div b and a mod b rounded towards minus infinity (b > 0).
int64_t DivisionVersLeBas(int64_t a, int64_t b) { return a / b - (a % b < 0); }
int64_t ModuloPositif(int64_t a, int64_t b) { return (a % b + b) % b; }

// The product day (1 Monday to 7 Sunday) of a day; day 0 was a Saturday.
int32_t JourISODuJour(int64_t AJour) { return int32_t(ModuloPositif(AJour + 5, 7)) + 1; }

// 2000 is a leap year, 1900 is not.
bool AnneeBissextile(int32_t AAnnee) { return AAnnee % 4 == 0 && (AAnnee % 100 != 0 || AAnnee % 400 == 0); }

// The position of a date in its year, from 1.
int32_t RangDuJourDansLAnnee(int32_t AAnnee, int32_t AMois, int32_t AJour) {
  // The days before each month in a common year; the leap day is added from March on. 1 March 2024
  // gives 59 + 1 + 1 = 61. AMois must be 1 to 12.
  static constexpr int32_t avant[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return avant[AMois - 1] + AJour + (AMois > 2 && AnneeBissextile(AAnnee));
}

}  // namespace

// Truncates towards zero, as TDateTime requires: before day 0 the fraction still counts forward
// from midnight, so -1.25 is day -1 at 6:00. NaN gives day 0.
int64_t JourDeDate(TDateTime ADate) {
  const double d = double(ADate);
  if (std::isnan(d)) return 0;
  if (d >= cJoursExtremesCalendrier) return int64_t(cJoursExtremesCalendrier);
  if (d <= -cJoursExtremesCalendrier) return -int64_t(cJoursExtremesCalendrier);
  return int64_t(d);
}

// ---------------------------------------------------------------------------

void TMethodesCalendrier::DateEnSemaineEtJour(TDateTime ADate, TDateTime ADatePremierJourSemaine1,
                                              int32_t& ASemaine, int32_t& AJour) {
  // Weeks count from 1 and days from 0. The first day gives week 1, day 0; the day before it has n
  // = -1 and gives week 0, day 6, which plain division would put in week 1.
  const int64_t n = JourDeDate(ADate) - JourDeDate(ADatePremierJourSemaine1);
  ASemaine = int32_t(DivisionVersLeBas(n, 7) + 1);
  AJour = int32_t(ModuloPositif(n, 7));
}

int32_t TMethodesCalendrier::NumeroSemaine(TDateTime ADate, TDateTime ADatePremierJourSemaine1) {
  int32_t semaine, jour;
  DateEnSemaineEtJour(ADate, ADatePremierJourSemaine1, semaine, jour);
  return semaine;
}

// Monday to Thursday go back, Friday to Sunday go forward: Thursday moves by 1 - 4 = -3, Friday by
// 8 - 5 = +3. The time of day is dropped.
TDateTime TMethodesCalendrier::LundiLePlusProche(TDateTime ADate) {
  const int64_t jour = JourDeDate(ADate);
  const int32_t k = JourISODuJour(jour);
  return double(jour + (k <= 4 ? 1 - k : 8 - k));
}

// With ACalendaire, the number becomes the ISO week of that week's first day: if week 1 starts on
// 2 September 2024, it is shown as 36. The subtraction is done in double, so an extreme number
// cannot overflow.
QString TMethodesCalendrier::NumeroSemaineEnChaine(int32_t ANumeroSemaine, TDateTime ADatePremierJourSemaine1,
                                                   bool ACalendaire) {
  if (!ACalendaire) return QString::number(ANumeroSemaine);
  return QString::number(
      NumeroSemaineISO(double(ADatePremierJourSemaine1) + 7.0 * (double(ANumeroSemaine) - 1.0)));
}

// Day 1 is Sunday here; a number outside 1 to 7 gives an empty text.
QString TMethodesCalendrier::JourPlateformeToStr(int32_t AJourPlateforme, bool NomLong) {
  if (AJourPlateforme < 1 || AJourPlateforme > 7) return {};
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  const std::size_t i = std::size_t(AJourPlateforme - 1);
  return NomLong ? reglages.LongDayNames[i] : reglages.ShortDayNames[i];
}

// Friday 1 January 2021 has its Thursday on 31 December 2020, day 366 of that year: 365 / 7 + 1 =
// week 53.
int32_t TMethodesCalendrier::NumeroSemaineISO(TDateTime ADate) {
  const int64_t jour = JourDeDate(ADate);
  // The week belongs to the year of its Thursday.
  const int64_t jeudi = jour - JourISODuJour(jour) + 4;
  int32_t annee, mois, j;
  DecodeDate(double(jeudi), annee, mois, j);
  return (RangDuJourDansLAnnee(annee, mois, j) - 1) / 7 + 1;
}

// On false ALundi is left untouched. Week 53 is accepted for 2020 and refused for 2021.
bool TMethodesCalendrier::TryLundiDeSemaineISO(int32_t AAnnee, int32_t ASemaine, TDateTime& ALundi) {
  if (AAnnee < 1 || AAnnee > 9999 || ASemaine < 1) return false;
  // 28 December is always in the last week of its year.
  if (ASemaine > NumeroSemaineISO(EncodeDate(AAnnee, 12, 28))) return false;
  // 4 January is always in week 1.
  const int64_t quatreJanvier = JourDeDate(EncodeDate(AAnnee, 1, 4));
  // In 2024, 4 January is a Thursday: 4 - 4 + 1 puts the Monday of week 1 on 1 January.
  ALundi = double(quatreJanvier - JourISODuJour(quatreJanvier) + 1 + 7 * int64_t(ASemaine - 1));
  return true;
}

// ---------------------------------------------------------------------------

int32_t TJourKS::JourKSDuJourDeDate(TDateTime ALaDate) { return JourISODuJour(JourDeDate(ALaDate)); }

// Weeks run Monday to Sunday: from a Wednesday, day 1 is two days back and day 7 four days on. The
// shift is added to the full date, so the time of day is not dropped.
TDateTime TJourKS::DateDuJourKSDeLaMemeSemaineQueDate(int32_t AJourKS, TDateTime ALaDate) {
  return double(ALaDate) + double(AJourKS - JourKSDuJourDeDate(ALaDate));
}

// Week 1 is the one that holds APremiereDate, whatever its weekday.
TDateTime TJourKS::DateDuJourKSEtDeLaSemaineNumero(TDateTime APremiereDate, int32_t AJourKS, int32_t ANoSemaine) {
  return double(DateDuJourKSDeLaMemeSemaineQueDate(AJourKS, APremiereDate)) + 7.0 * (double(ANoSemaine) - 1.0);
}

QString TJourKS::JourToStr(int32_t AJourKS, bool ANomLong, bool AUpperCase, bool A1ereLettreUpperCase) {
  // Monday 1 becomes 2 and Saturday 6 becomes 7; Sunday, like any number out of range, becomes 1.
  const int32_t jourPlateforme = AJourKS >= 1 && AJourKS <= 6 ? AJourKS + 1 : 1;
  QString nom = TMethodesCalendrier::JourPlateformeToStr(jourPlateforme, ANomLong);
  if (AUpperCase) return nom.toUpper();
  if (A1ereLettreUpperCase && !nom.isEmpty()) nom[0] = nom[0].toUpper();
  return nom;
}

// The mask drops bit 0, which stands for no day. For Monday and Friday (bits 1 and 5) the count is
// 2, the first day 1 and the last 5.
int32_t TJourKS::CompterJours(TypeEnsembleJoursKS ASetJours) { return std::popcount(uint32_t(ASetJours & 0xFE)); }

// An empty set gives 1, the same answer as a set holding Monday; a caller that must tell them
// apart has to test the set itself.
int32_t TJourKS::ChercherLePremierJour(TypeEnsembleJoursKS ASetJours) {
  const uint32_t jours = ASetJours & 0xFE;
  return jours == 0 ? 1 : std::countr_zero(jours);
}

int32_t TJourKS::ChercherLeDernierJour(TypeEnsembleJoursKS ASetJours) {
  const uint32_t jours = ASetJours & 0xFE;
  return jours == 0 ? 1 : 31 - std::countl_zero(jours);
}

// ---------------------------------------------------------------------------

void TJours::SetValeur(TypeEnsembleJoursKS Value) {
  if (Value != FValeur) FValeur = Value;
}

// The range test comes first because it also keeps the shift valid.
bool TJours::Contient(int32_t AJourKS) const {
  return AJourKS >= 1 && AJourKS <= 7 && (FValeur >> AJourKS) & 1;
}

QString TJours::EnChaine() const {
  QString texte;
  for (int32_t jour = 1; jour <= 7; ++jour) {
    if (!Contient(jour)) continue;
    if (!texte.isEmpty()) texte += QStringLiteral(", ");
    texte += TJourKS::JourToStr(jour, true);
  }
  return texte;
}

// Columns count working days from 0: with days 1, 2, 4 and 5, column 2 is day 4. A column that
// does not exist gives 1.
int32_t TJoursOuvres::IJourDansLaGrilleEnIJourKS(int32_t AJourDansLaGrille) const {
  int32_t colonne = 0;
  for (int32_t jour = 1; jour <= 7; ++jour) {
    if (!Contient(jour)) continue;
    if (colonne == AJourDansLaGrille) return jour;
    ++colonne;
  }
  return 1;
}

int32_t TJoursOuvres::IJourKSEnIJourDansLaGrille(int32_t AJourKS, int32_t A1erJourDeGrille) const {
  // Days outside 1 to 7 are never working days, so only the part of the span
  // within 1 to 7 has to be looked at: after subtracting the other days, the
  // column is the number of working days from A1erJourDeGrille to AJourKS - 1.
  const int64_t ecart = int64_t(AJourKS) - A1erJourDeGrille;
  // At or before the first day, the plain difference is returned, with days off still counted.
  if (ecart <= 0) return int32_t(ecart);
  const int64_t debut = std::max<int64_t>(A1erJourDeGrille, 1);
  const int64_t fin = std::min<int64_t>(int64_t(AJourKS) - 1, 7);
  if (fin < debut) return 0;
  // Sets bits debut to fin. From day 1 to day 5 with working days 1, 2, 4 and 5, it covers bits 1
  // to 4, of which three are set: column 3.
  const uint32_t plage = ((1u << (fin + 1)) - 1) & ~((1u << debut) - 1);
  return std::popcount(plage & FValeur);
}

// ---------------------------------------------------------------------------

int32_t TCustomTime::CentihourToMinute(int32_t ACentihours) {
  // Rounds the absolute value to the nearest minute, then restores the sign: 33 gives (1980 + 50)
  // / 100 = 20 and -33 gives -20. 64 bits let the smallest int32_t be negated.
  const int64_t signe = ACentihours < 0 ? -1 : 1;
  const int64_t a = ACentihours < 0 ? -int64_t(ACentihours) : int64_t(ACentihours);
  return int32_t(signe * (a / 100 * 60 + (a % 100 * 60 + 50) / 100));
}

TDateTime TCustomTime::EncoderHeures(int32_t AHeures, int32_t AMinutes) {
  // From 24 hours on, the result is one whole day and the minutes are ignored.
  if (AHeures > 23) return 1.0;
  return EncodeTime(AHeures, AMinutes, 0, 0);
}

// "8h30" gives 8 and 30, "8h" and "8" give 8 and 0. Ranges are not checked: "8h75" gives 75
// minutes.
void LireHeuresMinutes(const QString& ATexte, int32_t& AHeures, int32_t& AMinutes) {
  const qsizetype h = ATexte.indexOf(RS_LettreHeure());
  QString heures = ATexte, minutes = QStringLiteral("0");
  if (h >= 0) {
    heures = ATexte.left(h);
    minutes = ATexte.mid(h + RS_LettreHeure().size());
    if (minutes.isEmpty()) minutes = QStringLiteral("0");
  }
  AHeures = 0;
  AMinutes = 0;
  TryStrToInt(Trim(heures), AHeures);  // left at 0 when not an integer
  TryStrToInt(Trim(minutes), AMinutes);
}

// Carries one hour at most, so AMinutes should lie between -60 and 119. 0 h and -15 min become
// 23h45; 23 h and 75 min become 24h15, or 00h15 with AModulo24 and a zero fill.
QString FormaterHeureMinute(int64_t AHeures, int64_t AMinutes, bool AModulo24, QChar AFill) {
  int64_t heures = AHeures, minutes = AMinutes;
  if (minutes < 0) {
    minutes += 60;
    --heures;
  } else if (minutes >= 60) {
    minutes -= 60;
    ++heures;
  }
  if (heures < 0) heures += 24;
  if (AModulo24) heures %= 24;
  const QString texteHeures = QString::number(heures).rightJustified(2, AFill);
  const QString texteMinutes = minutes < 10 ? QStringLiteral("0") + QString::number(minutes) : QString::number(minutes);
  // Trim removes a space used as AFill, so 8 hours then shows as "8h05" rather than "08h05".
  return Format(Calendrier_RS_FormatHeureMinute(), Trim(texteHeures), texteMinutes);
}

QString FormaterHeure(int64_t AHeures, int64_t AMinutes, bool AModulo24) {
  return FormaterHeureMinute(AHeures, AMinutes, AModulo24, QLatin1Char('0'));
}

// The result is a format pattern, not a date: "dd/mm/yy" when the user's separator is a slash, or
// "dd mmm yy" without figures for the month.
QString TUtilitaireDate::GetFormatDateCourt(bool AAvecChiffre, bool AAvecAnnee) {
  const QChar separateur = FormatSettingsUtilisateur().DateSeparator;
  QString format = AAvecChiffre ? QStringLiteral("dd") + separateur + QStringLiteral("mm") : QStringLiteral("dd mmm");
  if (AAvecAnnee) format += AAvecChiffre ? separateur + QStringLiteral("yy") : QStringLiteral(" yy");
  return format;
}

// Spaces around either text do not count in the comparison.
bool TextesEgauxSansAccents(const QString& A, const QString& B) {
  return ComparerTextesVariante(Trim(A), Trim(B), true, true, false) == 0;
}

KS_CLASSE_DEFINIE(TMethodesCalendrier)
KS_CLASSE_DEFINIE(TJourKS)
KS_CLASSE_DEFINIE(TJours)
KS_CLASSE_DEFINIE(TJoursOuvres)
KS_CLASSE_DEFINIE(TCustomTime)
KS_CLASSE_DEFINIE(TUtilitaireDate)

}  // namespace ks
