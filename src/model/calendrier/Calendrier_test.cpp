/*
 * Checks the calendar arithmetic against tables of inputs and hand-computed results, mostly
 * measured from one fixed Monday, 31 August 2015. The operations are static or work on plain
 * values, so a test calls them directly and compares the results. The state the tests share is the
 * user's locale, which decides day names and the date separator; the fixture sets it to French
 * before each test, and a test that switches to German puts French back. Tables include values at
 * the limits (dates before week 1, NaN, empty sets, days outside 1 to 7), where a simpler formula
 * would give another answer.
 */
#include "model/calendrier/Calendrier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

// Monday 31 August 2015 (ISO week 36).
const TDateTime cPremiereDateCalendrier = EncodeDate(2015, 8, 31);

class Calendrier : public ::testing::Test {
 protected:
  // Runs before each test, so the expected French names and the "/" separator do not depend on the
  // machine's settings or on the test that ran before.
  void SetUp() override { DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France)); }
};

// Offsets on both sides of the first date show that weeks are floored, not truncated: 8 days
// before gives floor(-8 / 7) + 1 = -1 and day 6, whereas truncation would give week 0. A quarter
// of a day before the first date already belongs to the previous day, so to week 0.
TEST_F(Calendrier, SemaineEtJourDUneDate) {
  const double p = cPremiereDateCalendrier;
  const struct {
    double Date;
    int32_t Semaine, Jour;
  } cas[] = {
      {p, 1, 0},         {p + 0.75, 1, 0}, {p - 1, 0, 6},        {p - 0.25, 0, 6},
      {p + 6.99, 1, 6},  {p + 7, 2, 0},    {p - 8, -1, 6},       {p + 7 * 51 + 6, 52, 6},
      {p + 7 * 52, 53, 0},
  };
  for (const auto& c : cas) {
    // 99 is no expected result, so an output the call fails to write shows up as a mismatch.
    int32_t semaine = 99, jour = 99;
    TMethodesCalendrier::DateEnSemaineEtJour(c.Date, cPremiereDateCalendrier, semaine, jour);
    EXPECT_EQ(semaine, c.Semaine) << c.Date - p;
    EXPECT_EQ(jour, c.Jour) << c.Date - p;
    EXPECT_EQ(TMethodesCalendrier::NumeroSemaine(c.Date, cPremiereDateCalendrier), c.Semaine);
  }
  // A first date with a time of day counts from its day; a damaged date
  // (NaN, far beyond any calendar) gives a week, never an overflow.
  EXPECT_EQ(TMethodesCalendrier::NumeroSemaine(p + 7, p + 0.9), 2);
  int32_t semaine, jour;
  // NaN counts as day 0, 30 December 1899, which lies long before the first date; hence a week
  // below 1.
  TMethodesCalendrier::DateEnSemaineEtJour(std::numeric_limits<double>::quiet_NaN(), cPremiereDateCalendrier, semaine, jour);
  EXPECT_LT(semaine, 1);
  // The date is first brought down to day 10,000,000, so the week is large but still fits its 32
  // bits.
  TMethodesCalendrier::DateEnSemaineEtJour(1e300, cPremiereDateCalendrier, semaine, jour);
  EXPECT_GT(semaine, 52);
  EXPECT_EQ(JourDeDate(-1e300), -10'000'000);
}

// The turning point lies between Thursday, which goes back 3 days, and Friday, which goes forward
// 3: Friday 4 September gives Monday 7 September. The noon times check that the result is a whole
// day, with the time dropped.
TEST_F(Calendrier, LundiLePlusProche) {
  // Monday 31 August 2015 to Sunday 6 September, at noon.
  const int32_t decalages[] = {0, -1, -2, -3, 3, 2, 1};
  for (int32_t i = 0; i < 7; ++i) {
    const double date = double(cPremiereDateCalendrier) + i + 0.5;
    EXPECT_EQ(double(TMethodesCalendrier::LundiLePlusProche(date)), std::floor(date) + decalages[i]) << i;
    EXPECT_EQ(TJourKS::JourKSDuJourDeDate(TMethodesCalendrier::LundiLePlusProche(date)), 1);
  }
}

// The dates surround year ends, where the ISO week can belong to the neighbouring year. A week
// belongs to the year that holds its Thursday: 29 December 2014 is in week 1 of 2015, and 3
// January 2016 is still in week 53 of 2015.
TEST_F(Calendrier, SemainesISO) {
  const struct {
    TDateTime Date;
    int32_t Semaine;
  } cas[] = {
      {EncodeDate(2015, 1, 1), 1},   {EncodeDate(2014, 12, 29), 1}, {EncodeDate(2014, 12, 28), 52},
      {EncodeDate(2015, 12, 28), 53}, {EncodeDate(2016, 1, 3), 53},  {EncodeDate(2016, 1, 4), 1},
      {EncodeDate(2021, 1, 1), 53},   {EncodeDate(2024, 12, 30), 1}, {EncodeDate(2015, 8, 31), 36},
  };
  for (const auto& c : cas) EXPECT_EQ(TMethodesCalendrier::NumeroSemaineISO(c.Date), c.Semaine) << double(c.Date);

  TDateTime lundi;
  ASSERT_TRUE(TMethodesCalendrier::TryLundiDeSemaineISO(2015, 53, lundi));
  EXPECT_EQ(double(lundi), double(EncodeDate(2015, 12, 28)));
  ASSERT_TRUE(TMethodesCalendrier::TryLundiDeSemaineISO(2015, 1, lundi));
  EXPECT_EQ(double(lundi), double(EncodeDate(2014, 12, 29)));
  // 2014 has 52 ISO weeks, so week 53 is refused and not carried over into 2015.
  EXPECT_FALSE(TMethodesCalendrier::TryLundiDeSemaineISO(2014, 53, lundi));
  EXPECT_FALSE(TMethodesCalendrier::TryLundiDeSemaineISO(2015, 0, lundi));
  EXPECT_FALSE(TMethodesCalendrier::TryLundiDeSemaineISO(0, 1, lundi));
  EXPECT_FALSE(TMethodesCalendrier::TryLundiDeSemaineISO(10000, 1, lundi));

  EXPECT_EQ(TMethodesCalendrier::NumeroSemaineEnChaine(1, cPremiereDateCalendrier, false), "1");
  EXPECT_EQ(TMethodesCalendrier::NumeroSemaineEnChaine(1, cPremiereDateCalendrier, true), "36");
  // Planning week 18 begins 17 * 7 = 119 days after 31 August, on 28 December 2015, the Monday of
  // ISO week 53; the next planning week restarts at 1.
  EXPECT_EQ(TMethodesCalendrier::NumeroSemaineEnChaine(18, cPremiereDateCalendrier, true), "53");
  EXPECT_EQ(TMethodesCalendrier::NumeroSemaineEnChaine(19, cPremiereDateCalendrier, true), "1");
}

TEST_F(Calendrier, JoursDuProduitEtDatesDansLaSemaine) {
  // From Monday 31 August 2015: product days 1 to 7.
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(TJourKS::JourKSDuJourDeDate(double(cPremiereDateCalendrier) + i + 0.3), i + 1);
  EXPECT_EQ(TJourKS::JourKSDuJourDeDate(EncodeDate(1899, 12, 30)), 6) << "day 0, a Saturday";
  // This date is day -36522. The remainder by 7 has to be brought back to a positive value, or
  // days before 1899 would get numbers outside 1 to 7.
  EXPECT_EQ(TJourKS::JourKSDuJourDeDate(EncodeDate(1800, 1, 1)), 3) << "a Wednesday, before day 0";
  EXPECT_EQ(TJourKS::IJourKSEnIJourOuvreDesLibrairies(1), 0);

  const TDateTime mercredi = EncodeDate(2015, 9, 2);
  EXPECT_EQ(double(TJourKS::DateDuJourKSDeLaMemeSemaineQueDate(1, mercredi)), double(EncodeDate(2015, 8, 31)));
  EXPECT_EQ(double(TJourKS::DateDuJourKSDeLaMemeSemaineQueDate(7, mercredi)), double(EncodeDate(2015, 9, 6)));
  // The Monday of the week of 2 September is 31 August; week number 3 adds two weeks, giving 14
  // September.
  EXPECT_EQ(double(TJourKS::DateDuJourKSEtDeLaSemaineNumero(mercredi, 1, 3)), double(EncodeDate(2015, 9, 14)));
  EXPECT_EQ(double(TJourKS::DateDuJourKSEtDeLaSemaineNumero(mercredi, 7, 1)), double(EncodeDate(2015, 9, 6)));
}

// Covers both numberings: product day 1 and platform day 2 are the same Monday. They differ on bad
// numbers, where JourToStr falls back to Sunday and JourPlateformeToStr gives an empty text.
TEST_F(Calendrier, NomsDesJours) {
  EXPECT_EQ(TJourKS::JourToStr(1, true), "lundi");
  EXPECT_EQ(TJourKS::JourToStr(1, false), "lun.");
  EXPECT_EQ(TJourKS::JourToStr(6, true, true), "SAMEDI");
  EXPECT_EQ(TJourKS::JourToStr(7, true, false, true), "Dimanche");
  EXPECT_EQ(TJourKS::JourToStr(0, true), "dimanche") << "any other value names Sunday";
  EXPECT_EQ(TJourKS::JourToStr(9, false), "dim.");
  EXPECT_EQ(TMethodesCalendrier::JourPlateformeToStr(1, true), "dimanche");
  EXPECT_EQ(TMethodesCalendrier::JourPlateformeToStr(2, false), "lun.");
  EXPECT_EQ(TMethodesCalendrier::JourPlateformeToStr(0, true), "");
  EXPECT_EQ(TMethodesCalendrier::JourPlateformeToStr(8, true), "");

  // The names must follow a change of locale made while the program runs, so they cannot be kept
  // from the first call.
  DefinirLocaleUtilisateur(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(TJourKS::JourToStr(1, true), "Montag");
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
}

TEST_F(Calendrier, EnsemblesDeJours) {
  // Bit 0 must be ignored: the value 1 counts no day and gives the same answers as the empty set,
  // and 255 counts 7 days, not 8.
  const struct {
    TypeEnsembleJoursKS Jours;
    int32_t Nombre, Premier, Dernier;
  } cas[] = {
      {0, 0, 1, 1}, {1, 0, 1, 1}, {126, 6, 1, 6}, {255, 7, 1, 7}, {0b10000100, 2, 2, 7}, {0b00001000, 1, 3, 3},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TJourKS::CompterJours(c.Jours), c.Nombre) << int(c.Jours);
    EXPECT_EQ(TJourKS::ChercherLePremierJour(c.Jours), c.Premier) << int(c.Jours);
    EXPECT_EQ(TJourKS::ChercherLeDernierJour(c.Jours), c.Dernier) << int(c.Jours);
  }
  EXPECT_EQ(TJourKS::EnsembleJoursKSEnCardinal(126), 126u);
  // Bit 8 of the Cardinal is dropped; the low byte alone makes the set.
  EXPECT_EQ(TJourKS::CardinalEnEnsembleJoursKS(0x17E), 0x7E);

  TJours jours;
  EXPECT_EQ(jours.GetValeur(), 0);
  EXPECT_EQ(jours.EnChaine(), "");
  jours.SetValeur(0b110);
  EXPECT_EQ(jours.EnChaine(), "lundi, mardi");
  EXPECT_EQ(jours.Count(), 2);
  EXPECT_EQ(jours.RecupererLeDernierJour(), 2);
  // The set holds days 1 and 2. A bit number wrapped modulo 8 or 32 would turn 9 or 33 into day 1
  // and wrongly answer true.
  for (const int32_t j : {0, 8, 9, -1, 33}) EXPECT_FALSE(jours.Contient(j)) << j;

  TJoursOuvres ouvres;
  EXPECT_EQ(ouvres.GetValeur(), 126);
  EXPECT_TRUE(ouvres.EstUnJourOuvre(6));
  EXPECT_FALSE(ouvres.EstUnJourOuvre(7));
  EXPECT_EQ(ouvres.EnChaine(), "lundi, mardi, mercredi, jeudi, vendredi, samedi");
}

TEST_F(Calendrier, PositionsDesJoursDansLaGrille) {
  TJoursOuvres ouvres;
  ouvres.SetValeur(0b00111100);  // Tuesday to Friday
  // Four working days fill columns 0 to 3. Columns 4 and 5 fall back to day 1 although Monday is
  // not in this set, so a result of 1 does not prove that the column exists.
  const int32_t jourDeColonne[] = {2, 3, 4, 5, 1, 1};
  for (int32_t colonne = 0; colonne < 6; ++colonne)
    EXPECT_EQ(ouvres.IJourDansLaGrilleEnIJourKS(colonne), jourDeColonne[colonne]) << colonne;
  EXPECT_EQ(ouvres.IJourDansLaGrilleEnIJourKS(-1), 1);

  ouvres.SetValeur(126 & ~(1 << 3));  // Wednesday off
  // Friday from Monday is 5 - 1 = 4, less one for Wednesday: column 3. Nothing is clamped: a day
  // before the first column gives a negative column (1 from 3 gives -2), and numbers outside 1 to
  // 7 count as days off, so 9 from 1 gives 8 - 3 = 5.
  const struct {
    int32_t Jour, Premier, Colonne;
  } cas[] = {
      {5, 1, 3}, {1, 1, 0}, {2, 1, 1}, {4, 1, 2}, {4, 3, 0}, {6, 2, 3}, {7, 1, 5}, {1, 3, -2}, {9, 1, 5}, {3, -1, 2},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ouvres.IJourKSEnIJourDansLaGrille(c.Jour, c.Premier), c.Colonne) << c.Jour << " from " << c.Premier;
}

TEST_F(Calendrier, HeuresEtMinutes) {
  // One hundredth of an hour is 0.6 minute, so 99 gives 59.4, rounded to 59. The smallest 32-bit
  // value checks that the multiplication by 60 is not done in 32 bits, where it would overflow.
  const int32_t centiemes[][2] = {{150, 90}, {-150, -90}, {1, 1}, {0, 0}, {2, 1}, {99, 59}, {101, 61},
                                  {-1, -1},  {25, 15},    {-2147483647 - 1, -1288490189}};
  for (const auto& c : centiemes) EXPECT_EQ(TCustomTime::CentihourToMinute(c[0]), c[1]) << c[0];

  EXPECT_EQ(double(TCustomTime::EncoderHeures(24, 0)), 1.0);
  // From 24 hours on the minutes are ignored: 99:30 is one whole day, not more.
  EXPECT_EQ(double(TCustomTime::EncoderHeures(99, 30)), 1.0);
  EXPECT_DOUBLE_EQ(double(TCustomTime::EncoderHeures(8, 30)), 8.5 / 24);
  EXPECT_THROW(TCustomTime::EncoderHeures(8, 60), EConvertError);

  // Each part fails on its own: "xh30" keeps its 30 minutes with 0 hours. "8h30h" is cut at the
  // first "h", which leaves "30h", not an integer, so 0 minutes.
  const struct {
    const char* Texte;
    int32_t Heures, Minutes;
  } textes[] = {
      {"8h30", 8, 30}, {"8h", 8, 0}, {"abc", 0, 0}, {" 8 h 05 ", 8, 5}, {"12", 12, 0}, {"xh30", 0, 30}, {"", 0, 0},
      {"8h30h", 8, 0},
  };
  for (const auto& t : textes) {
    int32_t heures = -1, minutes = -1;
    LireHeuresMinutes(QString::fromUtf8(t.Texte), heures, minutes);
    EXPECT_EQ(heures, t.Heures) << t.Texte;
    EXPECT_EQ(minutes, t.Minutes) << t.Texte;
  }
}

TEST_F(Calendrier, FormatDeDateCourtEtTextesSansAccents) {
  EXPECT_EQ(TUtilitaireDate::GetFormatDateCourt(true, true), "dd/mm/yy");
  EXPECT_EQ(TUtilitaireDate::GetFormatDateCourt(true, false), "dd/mm");
  EXPECT_EQ(TUtilitaireDate::GetFormatDateCourt(false, true), "dd mmm yy");
  EXPECT_EQ(TUtilitaireDate::GetFormatDateCourt(false, false), "dd mmm");
  // Only the separator comes from the locale; the order day, month, year stays the same.
  DefinirLocaleUtilisateur(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(TUtilitaireDate::GetFormatDateCourt(true, true), "dd.mm.yy");
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));

  EXPECT_TRUE(TextesEgauxSansAccents(QString::fromUtf8("  Élève "), "eleve"));
  EXPECT_TRUE(TextesEgauxSansAccents(QString::fromUtf8("Noël"), QString::fromUtf8("NOEL")));
  EXPECT_FALSE(TextesEgauxSansAccents("eleve", "eleves"));
}

}  // namespace
}  // namespace ks
