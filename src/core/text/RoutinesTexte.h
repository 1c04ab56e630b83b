// The text routines the rest of the program takes for granted: trimming,
// Format, integer and real conversions, dates and times as text, rounding,
// delimited text, the code pages 850 and US-ASCII, and the comparison
// variants of the one French collation.
//
// Nothing here reads the machine's locale: numbers and dates are read and
// written with an explicit TFormatSettings, comparisons use the collation of
// Collation.h, code pages are ICU's.
//
// Threads: everything may run on any thread (ICU objects are per thread).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>

#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

// A text that does not read as the value asked for raises EConvertError
// (Exception.h).

// ---------------------------------------------------------------------------
// Trimming: every character up to U+0020 (controls and space) goes.

QString Trim(const QString& S);
QString TrimLeft(const QString& S);
QString TrimRight(const QString& S);

// ---------------------------------------------------------------------------
// Format
//
// The one formatting helper of the program. A specifier is
//   "%" [index ":"] ["-"] [width] ["." precision] type
// with the types d (signed decimal), u (unsigned decimal), x (upper-case
// hexadecimal) and s (text); "%%" writes "%". The precision is the minimum
// number of digits for d, u, x (zeros in front, after the sign) and the
// maximum number of characters for s; the width pads with spaces in front,
// or behind after "-". An index takes that argument (from 0), and the
// specifiers without index go on from the one after it: "%1:s %0:s %s" of
// a, b gives "b a b". Letters may be upper-case.
// A negative integer under u or x is written as its two's complement on the
// argument's width (32 or 64 bits).
// Raises EConvertError "Format '<format>' incorrect ou incompatible avec
// l'argument" on a malformed specifier or an argument of the wrong kind, and
// "Aucun argument pour le format '<format>'" when an argument is missing.

// One argument of Format: an integer or a text (a character is a text).
class TArgumentFormat {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t>)
  TArgumentFormat(T AValeur)
      : FEntier(std::is_signed_v<T> ? int64_t(AValeur) : int64_t(uint64_t(AValeur))),
        FSigne(std::is_signed_v<T>),
        FBits(sizeof(T) > 4 ? 64 : 32),
        FEstTexte(false) {}
  TArgumentFormat(const QString& AValeur) : FTexte(AValeur) {}
  TArgumentFormat(const char* AValeur) : FTexte(QString::fromUtf8(AValeur)) {}
  TArgumentFormat(QChar AValeur) : FTexte(AValeur) {}
  TArgumentFormat(char AValeur) : FTexte(QChar::fromLatin1(AValeur)) {}
  TArgumentFormat(char16_t AValeur) : FTexte(QChar(AValeur)) {}

  int64_t FEntier = 0;
  bool FSigne = true;
  int FBits = 32;
  bool FEstTexte = true;
  QString FTexte;
};

QString FormatTableau(const QString& AFormat, std::span<const TArgumentFormat> AArguments);

template <class... T>
QString Format(const QString& AFormat, const T&... AArguments) {
  const std::array<TArgumentFormat, sizeof...(T)> arguments{TArgumentFormat(AArguments)...};
  return FormatTableau(AFormat, arguments);
}

// ---------------------------------------------------------------------------
// Integers

// Reads a 32-bit integer: spaces in front, then an optional sign, then
// decimal digits, or hexadecimal ones after "$" or "0x" (up to FFFFFFFF, the
// bit pattern). Nothing may follow. EConvertError "'<text>' n'est pas une
// valeur entière correcte" otherwise.
int32_t StrToInt(const QString& S);
// The same; false (AValeur unchanged) instead of raising.
bool TryStrToInt(const QString& S, int32_t& AValeur);
// StrToInt on 64 bits (hexadecimal up to FFFFFFFFFFFFFFFF, the bit pattern).
int64_t StrToInt64(const QString& S);
// The same; false (AValeur unchanged) instead of raising.
bool TryStrToInt64(const QString& S, int64_t& AValeur);

// ---------------------------------------------------------------------------
// Number and date conventions

// How numbers and dates are written and read. The defaults are the French
// conventions of the product; callers that need others set the fields (or
// take the settings of a locale, ReglagesRegionaux.h).
// In ShortDateFormat, "/" stands for DateSeparator; in the time formats, ":"
// for TimeSeparator. Day names go from Sunday (0) to Saturday (6), month
// names from January (0) to December (11).
struct TFormatSettings {
  QChar DecimalSeparator = u',';
  QChar ThousandSeparator = u'\u00A0';  // no-break space
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");
  QString ShortTimeFormat = QStringLiteral("hh:nn");
  std::array<QString, 12> ShortMonthNames = {
      QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"), QStringLiteral("avr."),
      QStringLiteral("mai"),   QStringLiteral("juin"),  QStringLiteral("juil."), QStringLiteral("août"),
      QStringLiteral("sept."), QStringLiteral("oct."),  QStringLiteral("nov."), QStringLiteral("déc.")};
  std::array<QString, 12> LongMonthNames = {
      QStringLiteral("janvier"), QStringLiteral("février"),  QStringLiteral("mars"),     QStringLiteral("avril"),
      QStringLiteral("mai"),     QStringLiteral("juin"),     QStringLiteral("juillet"),  QStringLiteral("août"),
      QStringLiteral("septembre"), QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
  std::array<QString, 7> ShortDayNames = {QStringLiteral("dim."), QStringLiteral("lun."), QStringLiteral("mar."),
                                          QStringLiteral("mer."), QStringLiteral("jeu."), QStringLiteral("ven."),
                                          QStringLiteral("sam.")};
  std::array<QString, 7> LongDayNames = {QStringLiteral("dimanche"), QStringLiteral("lundi"),
                                         QStringLiteral("mardi"),    QStringLiteral("mercredi"),
                                         QStringLiteral("jeudi"),    QStringLiteral("vendredi"),
                                         QStringLiteral("samedi")};
};

// ---------------------------------------------------------------------------
// Reals

// Reads a real: spaces around, an optional sign, digits with at most one
// DecimalSeparator (at least one digit), an optional exponent "E" [sign]
// digits. No thousand separators. EConvertError "'<text>' n'est pas une
// valeur en virgule flottante correcte" otherwise, and on overflow; a value
// too small for a double reads as 0.
double StrToFloat(const QString& S, const TFormatSettings& AFormat);
// The same into a double or an Extended (a value too small for it reads as
// 0); false (AValeur unchanged) instead of raising.
bool TryStrToFloat(const QString& S, double& AValeur, const TFormatSettings& AFormat);
bool TryStrToFloat(const QString& S, Extended& AValeur, const TFormatSettings& AFormat);

enum class TFloatFormat : uint8_t {
  ffGeneral,   // the shorter of fixed and scientific, trailing zeros removed
  ffExponent,  // d.ddd E±xxx, Precision digits in all
  ffFixed,     // ddd.ddd with Digits decimals
  ffNumber     // as ffFixed, thousands separated
};

// AValeur as text. The value is first rounded (halves away from zero, on
// its 18 significant digits) to Precision significant digits (1..18) and, for
// ffFixed and ffNumber, to Digits decimals (0..18). A rounded zero has no
// minus sign. ffGeneral: fixed when the exponent lies in -3..Precision
// (0.0001 gives "0,0001", 0.00001 gives "1E-5"), else scientific with a sign
// only for negative exponents and at least Digits (0..4) exponent digits.
// ffExponent: always a sign and at least Digits (0..4) exponent digits.
// ffFixed and ffNumber with more integer digits than Precision: as
// ffGeneral. NaN and infinities give "NAN", "INF" and "-INF".
QString FloatToStrF(double AValeur, TFloatFormat AFormat, int32_t Precision, int32_t Digits,
                    const TFormatSettings& AFormatSettings);
// The same on an Extended, over its whole range, from its own 18 digits.
QString FloatToStrF(Extended AValeur, TFloatFormat AFormat, int32_t Precision, int32_t Digits,
                    const TFormatSettings& AFormatSettings);
// FloatToStrF(AValeur, ffFixed, Precision, Digits) with '.' as separator,
// written into ATampon without allocating; answers its length, or -1 (the
// buffer then holds nothing to rely on) when the value is not finite, when
// it has more integer digits than Precision (FloatToStrF gives the general
// form then) or when the text takes more than ATaille characters.
int32_t FloatToStrFixeDans(double AValeur, int32_t Precision, int32_t Digits, char* ATampon, int32_t ATaille);
// FloatToStrF(AValeur, ffGeneral, 15, 0).
QString FloatToStr(double AValeur, const TFormatSettings& AFormatSettings);
QString FloatToStr(Extended AValeur, const TFormatSettings& AFormatSettings);

// ---------------------------------------------------------------------------
// Rounding to an integer. Both raise EOverflow on NaN and outside int64.

// To the nearest; halves to the even neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2).
int64_t Round(double X);
// To the nearest; halves upwards (2.5 → 3, -2.5 → -2).
int64_t ArrondirAuPlusProche(double X);

// ---------------------------------------------------------------------------
// Dates and times (TDateTime: days since 30 December 1899, the fraction the
// time of day, also for negative values).

// EConvertError "Argument de codage de date incorrect" outside 1..9999,
// 1..12 and the days of the month.
TDateTime EncodeDate(int32_t AAnnee, int32_t AMois, int32_t AJour);
// EConvertError "Argument de codage d'heure incorrect" outside 0..23, 0..59,
// 0..59, 0..999.
TDateTime EncodeTime(int32_t AHeure, int32_t AMinute, int32_t ASeconde, int32_t AMilliseconde);
// The parts of a date and time, to the nearest millisecond.
void DecodeDate(TDateTime ADate, int32_t& AAnnee, int32_t& AMois, int32_t& AJour);
void DecodeTime(TDateTime ADate, int32_t& AHeure, int32_t& AMinute, int32_t& ASeconde, int32_t& AMilliseconde);
// The day of the week of ADate: 1 Sunday, 2 Monday, ..., 7 Saturday.
int32_t DayOfWeek(TDateTime ADate);
// The present date and time of the clock in force (Horloge.h), and its date
// at midnight.
TDateTime Now();
TDateTime Today();

// ADate written after AFormat: d dd (day of the month), ddd dddd (short and
// long name of the day), m mm (month), mmm mmmm (short and long name of the
// month), y yy (year on two digits), yyy yyyy (on four), h hh (hour), n nn
// (minute), s ss (second), z zzz (millisecond), "/" the DateSeparator, ":"
// the TimeSeparator, text between quotes (" or ') as it stands, any other
// character as itself. Names come from AFormatSettings. Letters may be
// upper-case; a longer run of one letter takes its longest form.
QString FormatDateTime(const QString& AFormat, TDateTime ADate, const TFormatSettings& AFormatSettings);
// Through ShortDateFormat, LongTimeFormat, and both separated by a space
// (the time left out at midnight).
QString DateToStr(TDateTime ADate, const TFormatSettings& AFormatSettings);
QString TimeToStr(TDateTime ADate, const TFormatSettings& AFormatSettings);
QString DateTimeToStr(TDateTime ADate, const TFormatSettings& AFormatSettings);
// Read back: a date is three numbers separated by DateSeparator, in the
// order of ShortDateFormat's d, m and y (a year of one or two digits is in
// 2000..2099); a time is hours and minutes, optionally seconds, separated by
// TimeSeparator; a date and time is a date, then spaces, then an optional
// time. Spaces around are allowed. EConvertError "'<text>' n'est pas une
// date correcte", "... une heure correcte", "... une date et heure correcte".
TDateTime StrToDate(const QString& S, const TFormatSettings& AFormatSettings);
TDateTime StrToTime(const QString& S, const TFormatSettings& AFormatSettings);
TDateTime StrToDateTime(const QString& S, const TFormatSettings& AFormatSettings);

// ---------------------------------------------------------------------------
// Delimited text: a list of strings in one line, as the string list of the
// original runtime wrote and read it.

struct TOptionsTexteDelimite {
  QChar Delimiter = u',';
  QChar QuoteChar = u'"';
  // Strict: only the delimiter separates fields, and only the delimiter and
  // the quote character make a field quoted.
  bool StrictDelimiter = false;
};

// The fields separated by Delimiter. A field is quoted (QuoteChar around it,
// each QuoteChar in it doubled) when it holds the delimiter or the quote
// character, or, when not strict, a character from U+0001 to U+0020. A list
// of one empty field gives two quote characters; an empty list, "". The
// examination of a field stops at a U+0000.
QString TexteDelimite(const QStringList& AChaines, const TOptionsTexteDelimite& AOptions = {});
// The fields of such a text. When not strict, characters U+0001..U+0020
// around fields are skipped and also end an unquoted field (so "a b" is two
// fields); when strict, an unquoted field runs to the delimiter. A quoted
// field ends at its closing quote character (or at the end of the text);
// anything after it up to the delimiter is a field of its own. A delimiter
// ending the text adds an empty field; an empty text gives none. A U+0000
// ends the text.
QStringList LireTexteDelimite(const QString& ATexte, const TOptionsTexteDelimite& AOptions = {});

// ---------------------------------------------------------------------------
// Locale comparison: the French collation of Collation.h in its variants.
//
// Word sort (the default) compares as if spaces and punctuation (hyphens
// and apostrophes among them) were absent, so "l'été" sorts between "les"
// and "lettre" and "co-op" beside "coop" (equal to it when case or accents
// are ignored; when neither is, these signs decide last, so that only
// identical texts are equal). This is ICU's "shifted" handling of spaces and
// punctuation. String sort counts them as characters that sort before digits
// and letters.

enum TypeOptionsComparaison : uint32_t {
  cmpIgnorerCasse = 0x0001,    // "abc" = "ABC"
  cmpIgnorerAccents = 0x0002,  // "cote" = "côté", "œuvre" = "oeuvre"
  cmpTriChaines = 0x1000,      // string sort in place of word sort
};

// -1, 0 or 1 under the options combined in AOptions; -2 when no collator
// could be opened. Without case, string sort, it is ComparerTextes.
int32_t ComparerChainesLocale(const QString& A, const QString& B, uint32_t AOptions);

}  // namespace ks
