/*
 * Checks the conversions, formatting, rounding, delimited text and comparisons of RoutinesTexte.h,
 * mostly through tables of input and expected output walked by one loop per test. Accented texts
 * go through U, and the product's number and date conventions come from the shared constant
 * Francais, so a test that needs other separators or names builds its own TFormatSettings. Refusal
 * tests call the routine inside a try block, record a failure if it returns, and compare the whole
 * message of the EConvertError. Routines that undo each other, such as TexteDelimite and
 * LireTexteDelimite, are also run back to back on the same values. One test puts its own clock in
 * force and has to withdraw it before it ends.
 */
#include "core/text/RoutinesTexte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/system/Mathematique.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

// The tables hold UTF-8 literals; going through fromUtf8 explicitly keeps é, œ or a no-break space
// intact on both sides of a comparison.
QString U(const char* ATexte) { return QString::fromUtf8(ATexte); }

// The French conventions of the product, whatever the machine's.
const TFormatSettings Francais;

// ---------------------------------------------------------------------------
// Trimming

TEST(RoutinesTexte, TrimRetireLesCaracteresJusquAEspaceAuxDeuxBouts) {
  // Texts are UTF-16 literals here, so control characters and U+00A0 are written as single code
  // units. The row with U+0001 and U+001F shows that trimming goes by code value and not by a list
  // of usual blanks.
  const struct {
    const char16_t* Texte;
    const char16_t* Trim;
    const char16_t* Gauche;
    const char16_t* Droite;
  } cas[] = {
      {u"  a b \t\r\n", u"a b", u"a b \t\r\n", u"  a b"},
      {u"\x01x\x1F", u"x", u"x\x1F", u"\x01x"},
      {u" \t ", u"", u"", u""},
      {u"", u"", u"", u""},
      // A no-break space is above U+0020: it stays.
      {u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0"},
  };
  // The three routines run on the same text, so a row also shows that TrimLeft leaves the right
  // end alone and TrimRight the left one.
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf16(c.Texte);
    EXPECT_EQ(Trim(texte), QString::fromUtf16(c.Trim)) << texte.toStdString();
    EXPECT_EQ(TrimLeft(texte), QString::fromUtf16(c.Gauche)) << texte.toStdString();
    EXPECT_EQ(TrimRight(texte), QString::fromUtf16(c.Droite)) << texte.toStdString();
  }
}

// ---------------------------------------------------------------------------
// Format

TEST(RoutinesTexte, FormatSuitLesSpecificateurs) {
  // The C++ type of an argument matters as much as its value: -1 is a 32-bit int and gives
  // FFFFFFFF under x, while int64_t(-1) gives sixteen F. In the last row 'y' is a char, which
  // TArgumentFormat takes as text and not as the number 121.
  const struct {
    const char* Format;
    std::vector<TArgumentFormat> Arguments;
    const char* Attendu;
  } cas[] = {
      {"%d", {42}, "42"},
      {"%d", {-42}, "-42"},
      {"[%5d]", {42}, "[   42]"},
      {"[%-5d]", {42}, "[42   ]"},
      {"%3.3d", {7}, "007"},
      {"%3.3d", {-7}, "-007"},
      {"%.3d", {1234}, "1234"},
      {"%d", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
      {"%d", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
      {"%u", {-1}, "4294967295"},
      {"%x", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {int64_t(-1)}, "FFFFFFFFFFFFFFFF"},
      {"%s", {"abc"}, "abc"},
      {"[%5s|%-5s]", {"ab", "cd"}, "[   ab|cd   ]"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%8.2s|", {"abcdef"}, "      ab|"},
      {"%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"%0:s-%0:s", {"a"}, "a-a"},
      {"%1:-4d|", {0, 5}, "5   |"},
      {"100%%", {}, "100%"},
      {"%D %S %X", {1, "x", 10}, "1 x A"},
      {"%s", {"50%d %1"}, "50%d %1"},
      {"é%sè", {"à"}, "éàè"},
      {"%s%s", {QChar(u'z'), 'y'}, "zy"},
  };
  // For "%8.2s|" the precision acts first: "abcdef" is cut to "ab", then six spaces bring it to a
  // width of 8. The row whose argument is "50%d %1" makes sure that inserted text is not scanned
  // again for specifiers.
  for (const auto& c : cas) EXPECT_EQ(FormatTableau(U(c.Format), c.Arguments), U(c.Attendu)) << c.Format;
  // The variadic form takes any integer width and texts.
  EXPECT_EQ(Format("%s=%d, %u, %x", QStringLiteral("n"), int16_t(-3), uint8_t(200), uint64_t(1) << 40),
            QStringLiteral("n=-3, 200, 10000000000"));
}

TEST(RoutinesTexte, FormatRefuseLesSpecificateursIncorrectsEtLesArgumentsManquants) {
  const struct {
    const char* Format;
    std::vector<TArgumentFormat> Arguments;
    // Chooses between the two messages: true when the format asks for an argument past the end of
    // the list, false when the specifier is malformed or the argument is of the wrong kind. "%2:d"
    // with two arguments is a missing one, since indexes count from 0 and stop at 1 there.
    bool Manquant;
  } cas[] = {
      {"%d", {"x"}, false},  {"%s", {1}, false},      {"%f", {1}, false},
      {"abc%", {}, false},   {"%.d", {1}, false},     {"%5-d", {1}, false},
      {"%d %d", {1}, true},  {"%2:d", {1, 2}, true},  {"%s", {}, true},
  };
  for (const auto& c : cas) {
    try {
      FormatTableau(U(c.Format), c.Arguments);
      // Reached only when no exception came. Without this line a format that is wrongly accepted
      // would pass unnoticed; ADD_FAILURE records it and lets the loop go on to the remaining
      // rows.
      ADD_FAILURE() << c.Format << " was accepted";
    } catch (const EConvertError& e) {
      // The "%1" here is QString's own placeholder. It is replaced in a single arg call, so
      // percent signs in the inserted format stay as they are.
      const QString attendu = c.Manquant
                                  ? U("Aucun argument pour le format '%1'").arg(U(c.Format))
                                  : U("Format '%1' incorrect ou incompatible avec l'argument").arg(U(c.Format));
      EXPECT_EQ(e.Message(), attendu);
    }
  }
}

// ---------------------------------------------------------------------------
// Integers

TEST(RoutinesTexte, StrToIntLitDecimalEtHexadecimal) {
  // Hexadecimal is read as a bit pattern: $FFFFFFFF sets all 32 bits and is -1, and $80000000 is
  // the smallest int32. A sign goes in front of the prefix, so "-$10" is -16.
  const struct {
    const char* Texte;
    int32_t Valeur;
  } cas[] = {
      {"0", 0},
      {"42", 42},
      {"   -17", -17},
      {"+5", 5},
      {"007", 7},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1A", 26},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cas) {
    // Each text goes through both the raising and the answering form, so the two cannot drift
    // apart on what they accept.
    EXPECT_EQ(StrToInt(U(c.Texte)), c.Valeur) << c.Texte;
    int32_t v = 0;
    EXPECT_TRUE(TryStrToInt(U(c.Texte), v));
    EXPECT_EQ(v, c.Valeur) << c.Texte;
  }
}

TEST(RoutinesTexte, StrToIntRefuseCeQuiNEstPasUnEntier) {
  // Several texts lie just past a limit: 2147483648 and -2147483649 are one outside int32, and
  // $100000000 needs a 33rd bit. "12 " and "\t5" fix that blanks are allowed in front only, and
  // that a tab is not one of them.
  const char* const cas[] = {"",    " ",   "12 ", "2147483648", "-2147483649", "$",  "$100000000",
                             "1.5", "abc", "\t5", "0x",         "+-1",         "1e3", "1 000"};
  for (const char* c : cas) {
    // 99 is a value that none of these texts could produce, so finding it again after the call
    // proves the output was not touched.
    int32_t v = 99;
    EXPECT_FALSE(TryStrToInt(U(c), v)) << c;
    EXPECT_EQ(v, 99) << "unchanged on failure: " << c;
    try {
      StrToInt(U(c));
      ADD_FAILURE() << c << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), U("'%1' n'est pas une valeur entière correcte").arg(U(c)));
    }
  }
}

TEST(RoutinesTexte, StrToInt64LitSurSoixanteQuatreBits) {
  // Some texts differ in result from the 32-bit reading: $FFFFFFFF is 4294967295 here and not -1,
  // because the sign bit is now bit 63. It takes sixteen F to reach -1.
  const struct {
    const char* Texte;
    int64_t Valeur;
  } cas[] = {
      {"0", 0},
      {" -12", -12},
      {"2147483648", int64_t(1) << 31},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"$FFFFFFFF", 0xFFFFFFFF},
      {"0x7fffffffffffffff", std::numeric_limits<int64_t>::max()},
      {"$FFFFFFFFFFFFFFFF", -1},
      {"-$10", -16},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(StrToInt64(U(c.Texte)), c.Valeur) << c.Texte;
    int64_t v = 0;
    EXPECT_TRUE(TryStrToInt64(U(c.Texte), v));
    EXPECT_EQ(v, c.Valeur) << c.Texte;
  }
  // The decimal limits are passed by one on each side, and $10000000000000000 has seventeen
  // hexadecimal digits, one more than 64 bits hold.
  const char* const refuses[] = {"", "$", "9223372036854775808", "-9223372036854775809", "$10000000000000000",
                                 "1.5", "12 ", "0x"};
  for (const char* c : refuses) {
    int64_t v = 99;
    EXPECT_FALSE(TryStrToInt64(U(c), v)) << c;
    EXPECT_EQ(v, 99) << "unchanged on failure: " << c;
    try {
      StrToInt64(U(c));
      ADD_FAILURE() << c << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), U("'%1' n'est pas une valeur entière correcte").arg(U(c)));
    }
  }
}

// ---------------------------------------------------------------------------
// Reals

TEST(RoutinesTexte, StrToFloatLitAvecLeSeparateurDesReglages) {
  // Values are compared for exact equality, not within a tolerance, so the reading must land on
  // the same double as the compiler's literal. Digits may be missing on one side of the comma
  // (",5" and "1,"), and 1e-400 falls below the range of a double and reads as 0.
  const struct {
    const char* Texte;
    double Valeur;
  } cas[] = {
      {"1,5", 1.5},     {" -2,25 ", -2.25}, {"3", 3},           {",5", 0.5},        {"1,", 1},
      {"1E3", 1000},    {"1,5e-2", 0.015},  {"+7", 7},          {"-0", -0.0},       {"1e-400", 0},
      {"0,1", 0.1},     {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cas) EXPECT_EQ(StrToFloat(U(c.Texte), Francais), c.Valeur) << c.Texte;

  // Only the separator changes, and acceptance swaps with it: "1.5" reads under these settings and
  // is refused under Francais in the next test, "1,5" the other way round.
  TFormatSettings point;
  point.DecimalSeparator = u'.';
  EXPECT_EQ(StrToFloat(QStringLiteral("1.5"), point), 1.5);
  EXPECT_THROW(StrToFloat(QStringLiteral("1,5"), point), EConvertError);
}

TEST(RoutinesTexte, StrToFloatRefuseCeQuiNEstPasUnReel) {
  // The text with U+00A0 is how ffNumber groups thousands under Francais, so such output cannot be
  // read back by StrToFloat. Overflow (1e400) is an error, unlike underflow.
  const char* const cas[] = {"", ",", "1.5", "1,5,0", "1\u00A0000", "1 000", "1E", "abc", "1e400", "--1", "\t1"};
  for (const char* c : cas) {
    try {
      StrToFloat(U(c), Francais);
      ADD_FAILURE() << c << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), U("'%1' n'est pas une valeur en virgule flottante correcte").arg(U(c)));
    }
  }
}

TEST(RoutinesTexte, FloatToStrFSuitLeFormatDemande) {
  using enum TFloatFormat;
  const double infini = std::numeric_limits<double>::infinity();
  // Rounding to Precision comes before the choice of form. 123456.789 at 4 digits becomes 1235
  // followed by two more integer places, too many for fixed, hence "1,235E5"; 1.23456789 as
  // ffFixed 4,6 becomes 1,235 and is filled up to "1,235000". -999.999 carries to 1000 before the
  // thousands are separated. 1e14 has 15 integer digits and stays fixed, 1e15 has 16 and does not.
  const struct {
    double Valeur;
    TFloatFormat Format;
    int32_t Precision, Digits;
    const char* Attendu;
  } cas[] = {
      {0.1, ffGeneral, 15, 0, "0,1"},
      {1.0 / 3, ffGeneral, 15, 0, "0,333333333333333"},
      {2.0 / 3, ffGeneral, 15, 0, "0,666666666666667"},
      {100, ffGeneral, 15, 0, "100"},
      {-1.5, ffGeneral, 15, 0, "-1,5"},
      {0, ffGeneral, 15, 0, "0"},
      {1e14, ffGeneral, 15, 0, "100000000000000"},
      {1e15, ffGeneral, 15, 0, "1E15"},
      {0.0001, ffGeneral, 15, 0, "0,0001"},
      {0.00001, ffGeneral, 15, 0, "1E-5"},
      {1.5e-7, ffGeneral, 15, 2, "1,5E-07"},
      {123456.789, ffGeneral, 4, 0, "1,235E5"},
      {9.9999, ffGeneral, 3, 0, "10"},
      {1234.5, ffExponent, 4, 2, "1,235E+03"},
      {-0.5, ffExponent, 3, 0, "-5,00E-1"},
      {0, ffExponent, 3, 2, "0,00E+00"},
      {0.125, ffFixed, 15, 2, "0,13"},
      {2.5, ffFixed, 15, 0, "3"},
      {-0.001, ffFixed, 15, 2, "0,00"},
      {1.23456789, ffFixed, 4, 6, "1,235000"},
      {-3.14159, ffFixed, 15, 0, "-3"},
      {1e20, ffFixed, 15, 2, "1E20"},
      {1234567.891, ffNumber, 15, 2, "1\u00A0234\u00A0567,89"},
      {-999.999, ffNumber, 15, 2, "-1\u00A0000,00"},
      {123, ffNumber, 15, 0, "123"},
      {std::nan(""), ffGeneral, 15, 0, "NAN"},
      {infini, ffFixed, 15, 2, "INF"},
      {-infini, ffNumber, 15, 2, "-INF"},
  };
  // A row serves up to three checks: the double, the same value widened to Extended, and, for
  // ffFixed only, the version that writes into a buffer.
  for (const auto& c : cas) {
    EXPECT_EQ(FloatToStrF(c.Valeur, c.Format, c.Precision, c.Digits, Francais), U(c.Attendu))
        << c.Valeur << " format " << int(c.Format) << " " << c.Precision << "," << c.Digits;
    // The same value as an Extended writes the same.
    EXPECT_EQ(FloatToStrF(Extended(c.Valeur), c.Format, c.Precision, c.Digits, Francais), U(c.Attendu))
        << c.Valeur << " as Extended, format " << int(c.Format) << " " << c.Precision << "," << c.Digits;
    // The fixed form into a buffer: the same text, or -1 where FloatToStrF gives another form.
    if (c.Format != ffFixed) continue;
    char tampon[64];
    const int32_t n = FloatToStrFixeDans(c.Valeur, c.Precision, c.Digits, tampon, int32_t(sizeof tampon));
    const QString attendu = U(c.Attendu);
    // A fixed text holds digits, a minus and a comma, so an E (as in "1E20") or an N (as in "INF")
    // marks the rows where the buffer version has to answer -1. Otherwise n gives the length to
    // read, and its '.' is turned into the comma of the expected text.
    if (attendu.contains(u'E') || attendu.contains(u'N'))
      EXPECT_EQ(n, -1) << c.Valeur;
    else
      EXPECT_EQ(QString::fromLatin1(tampon, n).replace(u'.', u','), attendu) << c.Valeur;
  }
  // A buffer of three characters tests the size limit from both sides. -1.5 without decimals
  // rounds away from zero to "-2", which fits.
  char court[3];
  EXPECT_EQ(FloatToStrFixeDans(12.5, 15, 1, court, 3), -1);  // "12.5" takes 4
  EXPECT_EQ(FloatToStrFixeDans(-1.5, 15, 0, court, 3), 2);
  EXPECT_EQ(QByteArray(court, 2), "-2");

  // Swapping both separators at once shows that neither is fixed in the code: 12345.5 becomes
  // "12,345.5", where Francais would give a no-break space and a comma.
  TFormatSettings point;
  point.DecimalSeparator = u'.';
  point.ThousandSeparator = u',';
  EXPECT_EQ(FloatToStr(2.5, point), QStringLiteral("2.5"));
  EXPECT_EQ(FloatToStrF(12345.5, TFloatFormat::ffNumber, 15, 1, point), QStringLiteral("12,345.5"));
}

TEST(RoutinesTexte, UnExtendedSeLitEtSEcritSurToutSonDomaine) {
  TFormatSettings point;
  point.DecimalSeparator = u'.';
  // The exponents below, 4000 and -5000, lie far outside a double, whose largest value is about
  // 1.8E308. A detour through double anywhere in reading or writing would therefore show up as a
  // failure.
  Extended e = 0;
  EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 1.5E4000 "), e, point));
  EXPECT_EQ(e, 1.5E4000L);
  EXPECT_EQ(FloatToStr(e, point), QStringLiteral("1.5E4000"));
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("0.1"), e, point));
  EXPECT_EQ(e, 0.1L);
  EXPECT_EQ(FloatToStr(-e / 3, point), QStringLiteral("-0.0333333333333333"));
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("-1e-5000"), e, point));
  EXPECT_EQ(e, 0);
  // A negative zero equals 0 under ==, so the sign kept from "-1e-5000" has to be looked at
  // separately. Written as text, it loses that sign.
  EXPECT_TRUE(std::signbit(e));
  EXPECT_EQ(FloatToStr(e, point), QStringLiteral("0"));
  // Too large for an Extended, or no real: false, the value unchanged; a
  // double stops at its own range.
  e = 7;
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1e5000"), e, point));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1,5"), e, point));
  EXPECT_EQ(e, 7);
  double d = 7;
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1e400"), d, point));
  EXPECT_EQ(d, 7);
  // The two ends of the range are treated differently: 1e400 was refused and left d at 7, while
  // 1e-400 succeeds and stores 0.
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("1e-400"), d, point));
  EXPECT_EQ(d, 0);
}

TEST(RoutinesTexte, FloatToStrFSurDixSeptChiffresSeRelitALIdentique) {
  // Seventeen significant digits are enough to tell any two doubles apart; fifteen are not, since
  // 1/3 written as 0,333333333333333 reads back as another value. The list includes the largest
  // finite double and the smallest positive one.
  for (double x : {0.1, 1.0 / 3, -2.0e-300, 123456.789, 1.7976931348623157e308, 5e-324})
    EXPECT_EQ(StrToFloat(FloatToStrF(x, TFloatFormat::ffGeneral, 17, 0, Francais), Francais), x) << x;
}

// ---------------------------------------------------------------------------
// Rounding

TEST(RoutinesTexte, RoundArronditAuPairEtArrondirAuPlusProcheVersLeHaut) {
  const struct {
    double Reel;
    // The columns part only on halves. -3.5 goes to the even -4 under Round but upwards to -3
    // under ArrondirAuPlusProche, while -2.5 gives -2 in both, once because it is even and once
    // because it is higher.
    int64_t Bancaire, VersLeHaut;
  } cas[] = {
      {2.5, 2, 3},   {3.5, 4, 4},   {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 1},
      {-0.5, 0, 0},  {1.5, 2, 2},   {2.4999, 2, 2}, {2.6, 3, 3},    {-2.6, -3, -3},
      {7.0, 7, 7},   {-9.2e18, -9200000000000000000, -9200000000000000000},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Round(c.Reel), c.Bancaire) << c.Reel;
    EXPECT_EQ(ArrondirAuPlusProche(c.Reel), c.VersLeHaut) << c.Reel;
  }
}

TEST(RoutinesTexte, LArrondiRefuseNaNEtLesValeursHorsInt64) {
  // int64 ends near 9.22e18, so 1e19 and -1e19 are finite doubles that have no result. Converting
  // them without a range test first would be undefined in C++.
  for (double x : {std::nan(""), 1e19, -1e19, std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(Round(x), EOverflow) << x;
    EXPECT_THROW(ArrondirAuPlusProche(x), EOverflow) << x;
  }
}

// ---------------------------------------------------------------------------
// Dates and times

TEST(RoutinesTexte, LesDatesComptentLesJoursDepuisLe30Decembre1899) {
  // Day numbers can be checked by hand: 1 January 1900 is two days after 30 December 1899, and 15
  // March 2024 is fifteen days after 29 February, 45366 against 45351. The first and last rows
  // near the ends, years 1 and 9999, are the limits EncodeDate accepts.
  const struct {
    int32_t Annee, Mois, Jour;
    double Valeur;
  } cas[] = {
      {1899, 12, 30, 0},     {1900, 1, 1, 2},       {2024, 3, 15, 45366},
      {2024, 2, 29, 45351},  {1, 1, 1, -693593},    {9999, 12, 31, 2958465},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(double(EncodeDate(c.Annee, c.Mois, c.Jour)), c.Valeur) << c.Annee << "-" << c.Mois << "-" << c.Jour;
    // 18:00 that day (before 1899-12-30 the time counts away from zero).
    int32_t a, m, j;
    // For 1 January of year 1 this gives -693593.75. Adding 0.75 instead would give -693592.25,
    // which is 06:00 on the following day.
    DecodeDate(c.Valeur < 0 ? c.Valeur - 0.75 : c.Valeur + 0.75, a, m, j);
    // Year, month and day are packed into one number, such as 20240315, so that a single
    // comparison covers all three and a failure prints a readable date.
    EXPECT_EQ(a * 10000 + m * 100 + j, c.Annee * 10000 + c.Mois * 100 + c.Jour) << c.Valeur;
  }
  EXPECT_EQ(double(EncodeTime(6, 0, 0, 0)), 0.25);
  EXPECT_EQ(double(EncodeTime(12, 0, 0, 0)), 0.5);

  // Before 1899-12-30 the fraction still counts forwards into the day.
  int32_t a, m, j, h, n, s, ms;
  DecodeDate(-1.25, a, m, j);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", a, m, j, h, n, s, ms),
            QStringLiteral("1899-12-29 06:00:00.000"));
  // The sum of date and time is not exact in a double, so the last millisecond may land slightly
  // below its true value. DecodeTime has to round to the nearest millisecond; cutting off could
  // give 998.
  const double t = EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 59, 999);
  DecodeTime(t, h, n, s, ms);
  EXPECT_EQ(QString::asprintf("%02d:%02d:%02d.%03d", h, n, s, ms), QStringLiteral("23:59:59.999"));
}

TEST(RoutinesTexte, EncodeDateEtEncodeTimeRefusentLesArgumentsHorsBornes) {
  // Each entry breaks one rule only. 1900 is there because a century is a leap year only when
  // divisible by 400, so it has no 29 February.
  const int32_t dates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1}, {2024, 13, 1}, {2024, 4, 31}, {10000, 1, 1}};
  for (const auto& d : dates) {
    try {
      EncodeDate(d[0], d[1], d[2]);
      ADD_FAILURE() << d[0] << "-" << d[1] << "-" << d[2] << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), U("Argument de codage de date incorrect"));
    }
  }
  // Each upper limit is passed by one in turn while the other parts stay at 0, and a negative hour
  // covers the lower side.
  const int32_t heures[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& h : heures) {
    try {
      EncodeTime(h[0], h[1], h[2], h[3]);
      ADD_FAILURE() << h[0] << ":" << h[1] << ":" << h[2] << "." << h[3] << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), U("Argument de codage d'heure incorrect"));
    }
  }
}

TEST(RoutinesTexte, FormatDateTimeEcritLesMotifsAvecLesSeparateursDesReglages) {
  // Day, month, hour, minute and second all have a single digit, so padded and unpadded forms such
  // as dd and d give different texts.
  const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(8, 4, 9, 7);
  TFormatSettings tirets;
  tirets.DateSeparator = u'-';
  tirets.TimeSeparator = u'.';
  const struct {
    const char* Format;
    // A reference, so the settings are not copied per row. With tirets, an unquoted "/" or ":"
    // becomes "-" or ".", whereas the quoted ones in the ISO-like row come out unchanged.
    const TFormatSettings& Reglages;
    const char* Attendu;
  } cas[] = {
      {"dd/mm/yyyy hh:nn:ss", Francais, "05/03/2024 08:04:09"},
      {"d/m/yy h:n:s", Francais, "5/3/24 8:4:9"},
      {"yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss.zzz", tirets, "2024-03-05T08:04:09.007"},
      {"'le' dd", Francais, "le 05"},
      {"DD/MM/YYYY", Francais, "05/03/2024"},
      {"dd/mm hh:nn", tirets, "05-03 08.04"},
      {"dddd d mmmm yyyy", Francais, "mardi 5 mars 2024"},
      {"DDDDDD MMMMM", Francais, "mardi mars"},
      {"ddd dd mmm yyy", Francais, "mar. 05 mars 2024"},
  };
  for (const auto& c : cas) EXPECT_EQ(FormatDateTime(U(c.Format), t, c.Reglages), U(c.Attendu)) << c.Format;

  EXPECT_EQ(DateToStr(t, Francais), QStringLiteral("05/03/2024"));
  EXPECT_EQ(TimeToStr(t, Francais), QStringLiteral("08:04:09"));
  EXPECT_EQ(DateTimeToStr(t, Francais), QStringLiteral("05/03/2024 08:04:09"));
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), Francais), QStringLiteral("05/03/2024"))
      << "the time is left out at midnight";

  // Starts from the French defaults and replaces two names, which also pins the indexes: January
  // is month 0 and Monday is day 1, as Sunday is 0. 5 January 2015 was a Monday.
  TFormatSettings anglais;
  anglais.ShortMonthNames[0] = QStringLiteral("Jan");
  anglais.LongDayNames[1] = QStringLiteral("Monday");
  EXPECT_EQ(FormatDateTime(QStringLiteral("dddd d mmm"), EncodeDate(2015, 1, 5), anglais), "Monday 5 Jan");
  EXPECT_EQ(FormatDateTime(QStringLiteral("ddd d mmm"), EncodeDate(2015, 1, 5), Francais), U("lun. 5 janv."));
}

TEST(RoutinesTexte, MaintenantEtAujourdhuiViennentDeLHorlogeEnVigueur) {
  // The clock is a local object handed over by address, so it must outlive the calls to Now and
  // Today and must not stay in force after the test.
  test::THorlogeTest horloge(QDateTime(QDate(2015, 1, 8), QTime(14, 30, 15, 250)));
  DefinirHorloge(&horloge);
  const TDateTime maintenant = Now(), aujourdhui = Today();
  // Comes before the checks, which work on the two values already read and no longer need the
  // clock.
  DefinirHorloge(nullptr);
  EXPECT_EQ(double(aujourdhui), double(EncodeDate(2015, 1, 8)));
  // Date and time are added here, which may round differently from the way Now reaches its value;
  // hence a comparison within a few units in the last place, while the whole day above must match
  // exactly.
  EXPECT_DOUBLE_EQ(double(maintenant), double(EncodeDate(2015, 1, 8)) + double(EncodeTime(14, 30, 15, 250)));
}

TEST(RoutinesTexte, JourDeLaSemaineDimancheUnASamediSept) {
  // 30 December 1899 (day 0) was a Saturday; dates before it count back.
  EXPECT_EQ(DayOfWeek(0.0), 7);
  // 1.75 is 31 December 1899 at 18:00, a Sunday: the time of day must not push it to the next day.
  EXPECT_EQ(DayOfWeek(1.75), 1);
  EXPECT_EQ(DayOfWeek(EncodeDate(2015, 1, 5)), 2);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 10)), 1);
  // -1.25 is 29 December 1899 at 06:00, a Friday. Rounding down to -2 would give Thursday, so the
  // fraction has to be cut off towards zero.
  EXPECT_EQ(DayOfWeek(-1.25), 6);
  EXPECT_EQ(DayOfWeek(EncodeDate(1800, 1, 1)), 4) << "a Wednesday";
}

TEST(RoutinesTexte, StrToDateStrToTimeEtStrToDateTimeRelisentLesFormatsCourts) {
  // Both the order of the parts and the separator differ from Francais. The format keeps its "/",
  // which stands for DateSeparator, so the text to read carries "-".
  TFormatSettings iso;
  iso.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  iso.DateSeparator = u'-';
  const double jour = EncodeDate(2024, 3, 5);
  const double heure = EncodeTime(8, 4, 9, 0);
  const struct {
    const char* Texte;
    const TFormatSettings& Reglages;
    double Date;
  } dates[] = {
      {"05/03/2024", Francais, jour},
      {"5/3/2024", Francais, jour},
      {" 5/3/2024 ", Francais, jour},
      {"5/3/24", Francais, jour},
      {"2024-03-05", iso, jour},
  };
  for (const auto& c : dates) EXPECT_EQ(double(StrToDate(U(c.Texte), c.Reglages)), c.Date) << c.Texte;

  EXPECT_EQ(double(StrToTime(QStringLiteral("08:04:09"), Francais)), heure);
  EXPECT_EQ(double(StrToTime(QStringLiteral(" 8:4:9 "), Francais)), heure);
  EXPECT_EQ(double(StrToTime(QStringLiteral("8:04"), Francais)), double(EncodeTime(8, 4, 0, 0)));

  EXPECT_EQ(double(StrToDateTime(QStringLiteral("05/03/2024 08:04:09"), Francais)), jour + heure);
  EXPECT_EQ(double(StrToDateTime(QStringLiteral("05/03/2024"), Francais)), jour);
  // The time moves a negative day further from zero: day -1 and a quarter give -1.25. Plain
  // addition would give -0.75, which means 30 December at 18:00.
  EXPECT_EQ(double(StrToDateTime(QStringLiteral("29/12/1899 06:00"), Francais)), -1.25);

  // What DateTimeToStr writes reads back.
  for (double t : {jour + heure, jour, -1.25, 2958465.5})
    EXPECT_EQ(double(StrToDateTime(DateTimeToStr(t, Francais), Francais)), t) << t;
}

TEST(RoutinesTexte, StrToDateStrToTimeEtStrToDateTimeRefusentUnTexteIncorrect) {
  const struct {
    // A pointer to the reading function, so that one table and one loop cover all three, which
    // share a signature.
    TDateTime (*Lire)(const QString&, const TFormatSettings&);
    const char* Texte;
    // The words that go into the message after "n'est pas une". They depend on the function called
    // and not on which part of the text is wrong: "08:00" given to StrToDateTime is reported as a
    // bad "date et heure".
    const char* Genre;
  } cas[] = {
      {StrToDate, "31/02/2024", "date"},        {StrToDate, "05/03", "date"},
      {StrToDate, "05-03-2024", "date"},        {StrToDate, "05/03/2024x", "date"},
      {StrToDate, "", "date"},                  {StrToDate, "05/03/2024 08:00", "date"},
      {StrToTime, "24:00", "heure"},            {StrToTime, "08", "heure"},
      {StrToTime, "08:60", "heure"},            {StrToTime, "8:04:", "heure"},
      {StrToDateTime, "05/03/2024 x", "date et heure"},
      {StrToDateTime, "08:00", "date et heure"},
  };
  for (const auto& c : cas) {
    try {
      c.Lire(U(c.Texte), Francais);
      ADD_FAILURE() << c.Texte << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), U("'%1' n'est pas une %2 correcte").arg(U(c.Texte), U(c.Genre)));
    }
  }
}

// ---------------------------------------------------------------------------
// Delimited text

TEST(RoutinesTexte, TexteDelimiteMetEntreGuillemetsSelonLaRegleStricteOuNon) {
  // An empty list and a list of one empty field must not give the same text, so the second is
  // written as two quote characters. Two empty fields need none, as the comma already tells them
  // apart. The modes differ for blanks and control characters: "a b" is quoted only when not
  // strict.
  const struct {
    QStringList Chaines;
    const char* NonStrict;
    const char* Strict;
  } cas[] = {
      {{}, "", ""},
      {{""}, "\"\"", "\"\""},
      {{"", ""}, ",", ","},
      {{"a", "b"}, "a,b", "a,b"},
      {{"a b", "c"}, "\"a b\",c", "a b,c"},
      {{"a\tb"}, "\"a\tb\"", "a\tb"},
      {{"\x01"}, "\"\x01\"", "\x01"},
      {{"x,y"}, "\"x,y\"", "\"x,y\""},
      {{"dit \"oui\""}, "\"dit \"\"oui\"\"\"", "\"dit \"\"oui\"\"\""},
      {{"été", ""}, "été,", "été,"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TexteDelimite(c.Chaines), U(c.NonStrict)) << c.NonStrict;
    EXPECT_EQ(TexteDelimite(c.Chaines, {.StrictDelimiter = true}), U(c.Strict)) << c.Strict;
  }
  // Both fields need quotes for different reasons: the first holds the quote character, which is
  // doubled, and the second holds the delimiter.
  EXPECT_EQ(TexteDelimite({U("l'été"), U("x;y")}, {.Delimiter = u';', .QuoteChar = u'\''}), U("'l''été';'x;y'"));
}

TEST(RoutinesTexte, LireTexteDelimiteRelitLesChamps) {
  // Spaces show the difference between the modes: " a , b " gives "a" and "b" when not strict but
  // keeps its spaces when strict. In the last row the b right after the closing quote becomes a
  // field of its own, giving three fields for one comma.
  const struct {
    const char* Texte;
    QStringList NonStrict;
    QStringList Strict;
  } cas[] = {
      {"", {}, {}},
      {"\"\"", {""}, {""}},
      {"a,b", {"a", "b"}, {"a", "b"}},
      {"a b", {"a", "b"}, {"a b"}},
      {" a , b ", {"a", "b"}, {" a ", " b "}},
      {"\"x, y\",z", {"x, y", "z"}, {"x, y", "z"}},
      {"\"dit \"\"oui\"\"\"", {"dit \"oui\""}, {"dit \"oui\""}},
      {"a,", {"a", ""}, {"a", ""}},
      {",a", {"", "a"}, {"", "a"}},
      {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
      {"\"abc", {"abc"}, {"abc"}},
      {"\"a\"b,c", {"a", "b", "c"}, {"a", "b", "c"}},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(LireTexteDelimite(U(c.Texte)), c.NonStrict) << c.Texte;
    EXPECT_EQ(LireTexteDelimite(U(c.Texte), {.StrictDelimiter = true}), c.Strict) << c.Texte;
  }
}

TEST(RoutinesTexte, TexteDelimiteSeRelitALIdentique) {
  // These lists are the ones easily lost on the way: none against one empty field, empty fields at
  // either end, and fields made of blanks, quotes or delimiters.
  const QStringList listes[] = {
      {}, {""}, {"", ""}, {"a", ""}, {"", "a"}, {" a ", "b c", "\""}, {"x,y", "\"q\"", "\t"}, {"é", "ü;"},
  };
  for (const QStringList& l : listes)
    for (bool strict : {false, true}) {
      // Writing and reading must use the same options. "b c" is left unquoted in strict mode, and
      // a reader that is not strict would split it in two.
      const TOptionsTexteDelimite options{.StrictDelimiter = strict};
      EXPECT_EQ(LireTexteDelimite(TexteDelimite(l, options), options), l) << TexteDelimite(l, options).toStdString();
    }
}

// ---------------------------------------------------------------------------
// Locale comparison

TEST(RoutinesTexte, ComparerChainesLocaleSelonLesOptions) {
  // Short names for the option bits, so that the rows below can combine them with |.
  constexpr uint32_t casse = cmpIgnorerCasse, accents = cmpIgnorerAccents, chaines = cmpTriChaines;
  const struct {
    const char* A;
    const char* B;
    uint32_t Options;
    // The rows with "co-op" show how far the signs count: equal to "coop" as soon as case or
    // accents are ignored, 1 with no option, where the hyphen settles the tie, and 1 under string
    // sort, where it comes before the letter o.
    int32_t Attendu;
  } cas[] = {
      // Case and accents.
      {"abc", "ABC", casse, 0},
      {"abc", "ABC", 0, -1},
      {"cote", "côte", casse, -1},
      {"cote", "côté", accents, 0},
      {"côte", "Cote", accents, -1},
      {"COTE", "côté", casse | accents, 0},
      {"Noël", "NOEL", casse | accents, 0},
      {"œuvre", "OEUVRE", casse | accents, 0},
      {"œuvre", "oeuvre", casse, 1},
      {"œuf", "ouvrir", casse | accents, -1},
      // Word sort passes over hyphens, apostrophes and spaces; string sort does not.
      {"coop", "co-op", casse, 0},
      {"coop", "co-op", casse | chaines, 1},
      {"coop", "co-op", accents, 0},
      {"coop", "co-op", 0, 1},
      {"l'été", "les", casse, 1},
      {"l'été", "lettre", casse, -1},
      {"l'été", "les", casse | chaines, -1},
      {"du Pont", "Dupont", casse, 0},
      {"du Pont", "Dupont", casse | chaines, -1},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(ComparerChainesLocale(U(c.A), U(c.B), c.Options), c.Attendu) << c.A << " / " << c.B << " " << c.Options;
    // Swapping the texts must turn the sign round. A failed opening of the collator, which answers
    // -2 both ways, cannot match any row.
    EXPECT_EQ(ComparerChainesLocale(U(c.B), U(c.A), c.Options), -c.Attendu) << c.B << " / " << c.A << " " << c.Options;
  }
}

TEST(RoutinesTexte, OrdresFrancaisDuTriParMotsEtDuTriParChaines) {
  const struct {
    uint32_t Options;
    // Texts in strictly ascending order. "coté" comes before "côte" because the first accent from
    // the left decides, and "cotes" comes last because an extra letter outweighs any accent. In
    // word sort "porte-monnaie" is placed as "portemonnaie", after "portefeuille"; in string sort
    // the hyphen brings it before.
    std::vector<const char*> Ordre;
  } cas[] = {
      {cmpIgnorerCasse, {"cote", "coté", "côte", "côté", "cotes"}},
      {cmpIgnorerCasse, {"porte", "porte-clés", "portefeuille", "porte-monnaie", "porter"}},
      {cmpIgnorerCasse | cmpTriChaines, {"porte", "porte-clés", "porte-monnaie", "portefeuille", "porter"}},
      {cmpIgnorerCasse, {"la", "l'abri", "lac", "l'eau", "lit"}},
      {cmpIgnorerCasse | cmpTriChaines, {"l'abri", "l'eau", "la", "lac", "lit"}},
      {cmpIgnorerCasse, {"oeil", "œuvre", "ovale"}},
      {0, {"a", "A", "à", "À", "b"}},
  };
  // Neighbours are compared, each expected to give -1 and not 0, so two texts that the options
  // make equal cannot stand in the same list.
  for (const auto& c : cas)
    for (std::size_t i = 0; i + 1 < c.Ordre.size(); ++i)
      EXPECT_EQ(ComparerChainesLocale(U(c.Ordre[i]), U(c.Ordre[i + 1]), c.Options), -1)
          << c.Ordre[i] << " < " << c.Ordre[i + 1] << " options " << c.Options;
}

}  // namespace
}  // namespace ks
