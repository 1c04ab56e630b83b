/*
 * Checks the XML Schema dateTime and time conversions by reading a text and writing its value
 * back. The written form can differ from the one read, so the first test holds an expected text
 * beside the offset and the date. Refused forms have their own test, where each must raise
 * EConvertError. SCOPED_TRACE names the text at hand, so a failure inside a loop shows which case
 * broke.
 */
#include "http/soap/TypesSoap.h"

#include <gtest/gtest.h>

#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

TDateTime DateHeureSoapEssai(int a, int mo, int j, int h, int mi, int s, int ms) {
  return double(EncodeDate(a, mo, j)) + double(EncodeTime(h, mi, s, ms));
}

TEST(TypesSoap, LesDatesHeuresSeLisentEtSEcriventAvecLeurDecalage) {
  struct TCas {
    const char* Texte;
    TDateTime DateHeure;
    int32_t Decalage;
    bool AvecDecalage;
    const char* Ecrit;  // written back
  };
  // The fraction .1239 rounds to 124 ms, -05:30 counts as -(5 * 60 + 30) = -330 minutes, and
  // +00:00 is written back as Z. A text without offset also reads as 0 minutes, so only
  // AvecDecalage tells it from UTC.
  const TCas cas[] = {
      {"2024-03-01T10:30:00+02:00", DateHeureSoapEssai(2024, 3, 1, 10, 30, 0, 0), 120, true, "2024-03-01T10:30:00+02:00"},
      {"2024-03-01T08:30:00Z", DateHeureSoapEssai(2024, 3, 1, 8, 30, 0, 0), 0, true, "2024-03-01T08:30:00Z"},
      {"2024-03-01T08:30:00+00:00", DateHeureSoapEssai(2024, 3, 1, 8, 30, 0, 0), 0, true, "2024-03-01T08:30:00Z"},
      {" 1999-12-31T23:59:59.1239-05:30 ", DateHeureSoapEssai(1999, 12, 31, 23, 59, 59, 124), -330, true,
       "1999-12-31T23:59:59.124-05:30"},
      {"2024-02-29T00:00:00", DateHeureSoapEssai(2024, 2, 29, 0, 0, 0, 0), 0, false, "2024-02-29T00:00:00"},
      {"1850-06-01T06:00:00Z", DateHeureSoapEssai(1850, 6, 1, 6, 0, 0, 0) - 0.5, 0, true, "1850-06-01T06:00:00Z"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Texte);
    const TXSDateTime lue = LireXSDateTime(QString::fromLatin1(c.Texte));
    EXPECT_EQ(TexteXSDateTime(lue), QString::fromLatin1(c.Ecrit));
    EXPECT_EQ(lue.DecalageMinutes, c.Decalage);
    EXPECT_EQ(lue.AvecDecalage, c.AvecDecalage);
    // The 1850 value is negative and skips this comparison; its text and offset are still checked.
    // 1e-9 day is about 0.09 ms, finer than the millisecond written.
    if (double(c.DateHeure) >= 0) EXPECT_NEAR(double(lue.DateHeure), double(c.DateHeure), 1e-9);
  }
  // The instant in UTC, and back to an offset.
  const TXSDateTime paris = LireXSDateTime(QStringLiteral("2024-03-01T00:30:00+02:00"));
  // 00:30 at +02:00 falls on the previous day in UTC, here 29 February of a leap year.
  EXPECT_NEAR(double(paris.EnUTC()), double(DateHeureSoapEssai(2024, 2, 29, 22, 30, 0, 0)), 1e-9);
  EXPECT_EQ(TexteXSDateTime(TXSDateTime::DepuisUTC(paris.EnUTC(), -60)), QStringLiteral("2024-02-29T21:30:00-01:00"));
}

TEST(TypesSoap, LesHeuresSeLisentEtSEcrivent) {
  EXPECT_EQ(TexteXSTime(LireXSTime(QStringLiteral("10:30:00"))), QStringLiteral("10:30:00"));
  EXPECT_EQ(TexteXSTime(LireXSTime(QStringLiteral("23:59:59.5+01:00"))), QStringLiteral("23:59:59.500+01:00"));
  EXPECT_EQ(TexteXSTime(LireXSTime(QStringLiteral("00:00:00Z"))), QStringLiteral("00:00:00Z"));
  EXPECT_NEAR(double(LireXSTime(QStringLiteral("12:00:00")).Heure), 0.5, 1e-12);
}

TEST(TypesSoap, LesFormesIncorrectesSontRefusees) {
  // The last text would round to 1000 ms: it must be refused, not carried into the next day.
  for (const char* texte : {"", "2024-02-30T00:00:00", "2024-13-01T00:00:00", "2024-03-01 10:30:00",
                            "2024-03-01T24:00:00", "2024-03-01T10:60:00", "2024-03-01T10:30:00+15:00",
                            "2024-03-01T10:30:00+02", "2024-03-01T10:30:00.", "24-03-01T10:30:00", "abc",
                            "2024-03-01T10:30:00Zx", "2024-03-01T23:59:59.9999"}) {
    SCOPED_TRACE(texte);
    EXPECT_THROW(LireXSDateTime(QString::fromLatin1(texte)), EConvertError);
  }
  for (const char* texte : {"", "24:00:00", "10:30", "10:30:00+02:00:00", "1:30:00", "10:30:00 Z"}) {
    SCOPED_TRACE(texte);
    EXPECT_THROW(LireXSTime(QString::fromLatin1(texte)), EConvertError);
  }
}

}  // namespace
}  // namespace ks
