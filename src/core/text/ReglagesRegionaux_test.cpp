/*
 * Checks that settings drawn from Qt's locale data match the French defaults, that German ones
 * drive date formatting, and that the process-wide locale can be switched and read back. The names
 * and separators expected here come from Qt's own data, so a change in that data can fail these
 * tests without any change in the code.
 */
#include "core/text/ReglagesRegionaux.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

// The French defaults of TFormatSettings are what the French locale data
// say: the product writes the same names whether a text is made with the
// defaults or with the user's settings.
TEST(ReglagesRegionaux, LesReglagesParDefautSontCeuxDuFrancais) {
  const TFormatSettings francais = FormatSettingsDeLocale(QLocale(QLocale::French, QLocale::France));
  const TFormatSettings defaut;
  EXPECT_EQ(francais.LongMonthNames, defaut.LongMonthNames);
  EXPECT_EQ(francais.ShortMonthNames, defaut.ShortMonthNames);
  EXPECT_EQ(francais.LongDayNames, defaut.LongDayNames);
  EXPECT_EQ(francais.ShortDayNames, defaut.ShortDayNames);
  EXPECT_EQ(francais.DecimalSeparator, u',');
  EXPECT_EQ(francais.DateSeparator, u'/');
  EXPECT_EQ(francais.TimeSeparator, u':');
}

TEST(ReglagesRegionaux, UneAutreLocaleDonneSesNomsEtSesSeparateurs) {
  const TFormatSettings allemand = FormatSettingsDeLocale(QLocale(QLocale::German, QLocale::Germany));
  // Slot 0 is Sunday, although Qt numbers it 7.
  EXPECT_EQ(allemand.LongDayNames[0], "Sonntag");
  EXPECT_EQ(allemand.LongDayNames[1], "Montag");
  EXPECT_EQ(allemand.LongMonthNames[2], QString::fromUtf8("März"));
  EXPECT_EQ(allemand.DateSeparator, u'.');
  EXPECT_EQ(allemand.DecimalSeparator, u',');
  EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), EncodeDate(2015, 1, 5), allemand),
            "Montag, 5. Januar 2015");
  // The '/' of the pattern is a placeholder: it comes out as the German '.'.
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yy"), EncodeDate(2015, 1, 5), allemand), "05.01.15");
}

TEST(ReglagesRegionaux, LaLocaleDeLUtilisateurEstLeFrancaisJusquAUnAutreChoix) {
  // Holds only while nothing earlier in the process has chosen another locale.
  EXPECT_EQ(LocaleUtilisateur().language(), QLocale::French);
  EXPECT_EQ(FormatSettingsUtilisateur().LongDayNames[1], "lundi");
  DefinirLocaleUtilisateur(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_EQ(FormatSettingsUtilisateur().LongDayNames[1], "Monday");
  EXPECT_EQ(FormatSettingsUtilisateur().LongMonthNames[11], "December");
  // Puts French back, as the choice outlives this test.
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(FormatSettingsUtilisateur().LongMonthNames[11], QString::fromUtf8("décembre"));
}

}  // namespace
}  // namespace ks
