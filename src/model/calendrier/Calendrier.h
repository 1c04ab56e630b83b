// Calendar arithmetic of the planning grid: planning weeks and dates, the
// two numberings of the days of the week, the working days of the grid and
// the positions of days in it, a few time conversions.
//
// Week 1 begins on the first date of the base's time parameters; weeks are
// counted in blocks of 7 days from that date. A date's day is its whole part
// (truncated). Days of the week are numbered two ways:
//  - product days: 1 Monday, 2 Tuesday, ..., 7 Sunday (ISO 8601);
//  - platform days (the date routines' own): 1 Sunday, 2 Monday, ..., 7 Saturday.
// A day set is one byte: bit d is product day d (1 to 7); bit 0 is no day.
//
// Names of days come from the user's regional settings
// (core/text/ReglagesRegionaux.h).
//
// Threads: everything here is a plain value or a static operation.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

// Resource texts of the calendar (resource strings Calendrier_RS_..., read
// through the translation dictionary).
QString RS_Semaine();      // "semaine"
QString RS_Du();           // "du"
QString RS_Au();           // "au"
QString RS_Le();           // "le"
QString RS_EntreLe();      // "entre le"
QString RS_EtLe();         // "et le"
QString RS_LettreHeure();  // "h", between hours and minutes

// A set of product days in one byte (bit d for day d).
using TypeEnsembleJoursKS = uint8_t;

// The day of ADate: its whole part, towards zero. NaN gives 0 and days are
// kept within 10 million days of 30 December 1899, so that no date, however
// damaged, makes the arithmetic overflow.
int64_t JourDeDate(TDateTime ADate);

class TMethodesCalendrier : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMethodesCalendrier, TClasseNonInstanciable)
 public:
  // With n the days from the first date to ADate: week floor(n / 7) + 1 and
  // day n mod 7 (0 to 6; day 0 is the weekday of the first date). A date
  // before week 1 gives week 0 or below.
  static void DateEnSemaineEtJour(TDateTime ADate, TDateTime ADatePremierJourSemaine1, int32_t& ASemaine,
                                  int32_t& AJour);
  // The week of DateEnSemaineEtJour.
  static int32_t NumeroSemaine(TDateTime ADate, TDateTime ADatePremierJourSemaine1);
  // The day of ADate on a Monday; 1, 2, 3 days earlier on Tuesday,
  // Wednesday, Thursday; 3, 2, 1 days later on Friday, Saturday, Sunday.
  static TDateTime LundiLePlusProche(TDateTime ADate);
  // The decimal text of the planning week; with ACalendaire, that of the ISO
  // 8601 week of the first day of that planning week.
  static QString NumeroSemaineEnChaine(int32_t ANumeroSemaine, TDateTime ADatePremierJourSemaine1, bool ACalendaire);
  // The long or short name of a platform day (1 Sunday to 7 Saturday) in the
  // user's settings; empty for any other number.
  static QString JourPlateformeToStr(int32_t AJourPlateforme, bool NomLong);

  // The ISO 8601 week number of ADate (1 to 53).
  static int32_t NumeroSemaineISO(TDateTime ADate);
  // The Monday of ISO 8601 week ASemaine of year AAnnee; false when the year
  // (1 to 9999) has no such week.
  static bool TryLundiDeSemaineISO(int32_t AAnnee, int32_t ASemaine, TDateTime& ALundi);
};

class TJourKS : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TJourKS, TClasseNonInstanciable)
 public:
  // The product day of a date.
  static int32_t JourKSDuJourDeDate(TDateTime ALaDate);
  // The 0-based day of the date routines: IJourKS - 1.
  static int32_t IJourKSEnIJourOuvreDesLibrairies(int32_t IJourKS) { return IJourKS - 1; }
  // The date of product day AJourKS in the Monday-to-Sunday week of ALaDate
  // (ALaDate moved by the difference of the product days).
  static TDateTime DateDuJourKSDeLaMemeSemaineQueDate(int32_t AJourKS, TDateTime ALaDate);
  // The date of product day AJourKS in the week of APremiereDate, plus
  // ANoSemaine - 1 weeks.
  static TDateTime DateDuJourKSEtDeLaSemaineNumero(TDateTime APremiereDate, int32_t AJourKS, int32_t ANoSemaine);
  // The name of a product day (any number outside 1 to 6 names Sunday), long
  // or short; all upper case with AUpperCase, else its first letter upper
  // case with A1ereLettreUpperCase.
  static QString JourToStr(int32_t AJourKS, bool ANomLong, bool AUpperCase = false,
                           bool A1ereLettreUpperCase = false);
  // The number of days 1 to 7 in the set.
  static int32_t CompterJours(TypeEnsembleJoursKS ASetJours);
  // The first day (scanning 1 to 7), the last day (7 down to 1); 1 when empty.
  static int32_t ChercherLePremierJour(TypeEnsembleJoursKS ASetJours);
  static int32_t ChercherLeDernierJour(TypeEnsembleJoursKS ASetJours);
  // A day set travels as the low byte of a Cardinal, the rest 0.
  static uint32_t EnsembleJoursKSEnCardinal(TypeEnsembleJoursKS ASetJours) { return ASetJours; }
  static TypeEnsembleJoursKS CardinalEnEnsembleJoursKS(uint32_t AValeur) { return TypeEnsembleJoursKS(AValeur); }
};

// A day set held by an object (the working days of the time parameters).
class TJours : public TObject {
  KS_CLASSE_DECLAREE(TJours, TObject)
 public:
  TJours() = default;

  TypeEnsembleJoursKS GetValeur() const { return FValeur; }
  // Stores Value when it differs.
  virtual void SetValeur(TypeEnsembleJoursKS Value);
  int32_t Count() const { return TJourKS::CompterJours(FValeur); }
  int32_t RecupererLePremierJour() const { return TJourKS::ChercherLePremierJour(FValeur); }
  int32_t RecupererLeDernierJour() const { return TJourKS::ChercherLeDernierJour(FValeur); }
  // False for any number outside 1 to 7.
  bool Contient(int32_t AJourKS) const;
  // The long names of the days of the set in day order, joined by ", ".
  QString EnChaine() const;

 protected:
  TypeEnsembleJoursKS FValeur = 0;
};

// The working days of the grid (Monday to Saturday, 126, when made). The grid
// shows the working days only, in day order, from column 0.
class TJoursOuvres : public TJours {
  KS_CLASSE_DECLAREE(TJoursOuvres, TJours)
 public:
  TJoursOuvres() { FValeur = 126; }

  bool EstUnJourOuvre(int32_t AJourKS) const { return Contient(AJourKS); }
  // The product day of the working day in column AJourDansLaGrille; 1 when
  // there is no such column.
  int32_t IJourDansLaGrilleEnIJourKS(int32_t AJourDansLaGrille) const;
  // The column of day AJourKS in a grid whose first column is day
  // A1erJourDeGrille: AJourKS - A1erJourDeGrille, less one for each day from
  // A1erJourDeGrille to AJourKS - 1 that is not a working day.
  int32_t IJourKSEnIJourDansLaGrille(int32_t AJourKS, int32_t A1erJourDeGrille) const;
};

class TCustomTime : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TCustomTime, TClasseNonInstanciable)
 public:
  // Hundredths of an hour to minutes, rounded to the nearest minute (halves
  // away from zero): 150 gives 90, 1 gives 1.
  static int32_t CentihourToMinute(int32_t ACentihours);
  // The time of day AHeures:AMinutes:00; a whole day (1.0) when AHeures is
  // above 23. EConvertError for a time that does not exist.
  static TDateTime EncoderHeures(int32_t AHeures, int32_t AMinutes);
};

// Splits ATexte at its first RS_LettreHeure: hours before, minutes after
// ("0" when nothing follows); without it, all hours and 0 minutes. Each part
// is trimmed and read as an integer, 0 when it is not one.
void LireHeuresMinutes(const QString& ATexte, int32_t& AHeures, int32_t& AMinutes);
// The label "HHhMM" of a time: minutes brought into 0..59 by moving one hour
// (once), 24 added to negative hours, hours modulo 24 when AModulo24; hours
// padded on the left with AFill to two characters then trimmed, minutes with
// a leading "0" below 10 (8, 5 give "08h05"; with a blank fill " 8h05" trimmed
// to "8h05").
QString FormaterHeureMinute(int64_t AHeures, int64_t AMinutes, bool AModulo24, QChar AFill);
// FormaterHeureMinute with the fill "0".
QString FormaterHeure(int64_t AHeures, int64_t AMinutes, bool AModulo24);

class TUtilitaireDate : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TUtilitaireDate, TClasseNonInstanciable)
 public:
  // A short date format: "dd" + the user's date separator + "mm" with
  // digits, else "dd mmm"; with the year, digits add the separator and
  // "yy", names " yy".
  static QString GetFormatDateCourt(bool AAvecChiffre, bool AAvecAnnee);
};

// The two trimmed texts are equal when case and accents are ignored.
bool TextesEgauxSansAccents(const QString& A, const QString& B);

}  // namespace ks
