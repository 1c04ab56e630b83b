/*
 * Turns numbers, dates and delimited lists into text and back, with separators and names taken
 * from the TFormatSettings passed in. Finite reals are first reduced to at most 18 decimal digits
 * plus an exponent, and their layouts are then written from that form, so rounding happens in one
 * place. A date is a count of days from 30 December 1899 with the time as a fraction; it is
 * converted to whole milliseconds before being split. Reading dates goes through small parsers
 * that move a shared position along the text. The Try functions return false on bad input, while
 * the StrTo functions throw EConvertError.
 */
#include "core/text/RoutinesTexte.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "core/objects/ChainesRessources.h"
#include "core/system/Horloge.h"
#include "core/system/Mathematique.h"
#include "core/text/Collation.h"

namespace ks {

KS_CHAINE_RESSOURCE(RoutinesTexte, FormatIncorrect, "Format '%1' incorrect ou incompatible avec l'argument")
KS_CHAINE_RESSOURCE(RoutinesTexte, ArgumentManquant, "Aucun argument pour le format '%1'")
KS_CHAINE_RESSOURCE(RoutinesTexte, EntierIncorrect, "'%1' n'est pas une valeur entière correcte")
KS_CHAINE_RESSOURCE(RoutinesTexte, FlottantIncorrect, "'%1' n'est pas une valeur en virgule flottante correcte")
KS_CHAINE_RESSOURCE(RoutinesTexte, DebordementFlottant, "Débordement de virgule flottante")
KS_CHAINE_RESSOURCE(RoutinesTexte, CodageDateIncorrect, "Argument de codage de date incorrect")
KS_CHAINE_RESSOURCE(RoutinesTexte, CodageHeureIncorrect, "Argument de codage d'heure incorrect")
KS_CHAINE_RESSOURCE(RoutinesTexte, ValeurIncorrecte, "'%1' n'est pas une %2 correcte")
KS_CHAINE_RESSOURCE(RoutinesTexte, GenreDate, "date")
KS_CHAINE_RESSOURCE(RoutinesTexte, GenreHeure, "heure")
KS_CHAINE_RESSOURCE(RoutinesTexte, GenreDateHeure, "date et heure")

namespace {
// Everything up to U+0020 counts, NUL, tabs and line ends included; a no-break space (U+00A0) does
// not, and survives trimming.
inline bool EstBlancOuControle(QChar c) { return c.unicode() <= 0x20; }
}  // namespace

// ---------------------------------------------------------------------------
// Trimming

QString Trim(const QString& S) {
  qsizetype debut = 0, fin = S.size();
  while (debut < fin && EstBlancOuControle(S[debut])) ++debut;
  while (fin > debut && EstBlancOuControle(S[fin - 1])) --fin;
  return S.mid(debut, fin - debut);
}

QString TrimLeft(const QString& S) {
  qsizetype debut = 0;
  while (debut < S.size() && EstBlancOuControle(S[debut])) ++debut;
  return S.mid(debut);
}

QString TrimRight(const QString& S) {
  qsizetype fin = S.size();
  while (fin > 0 && EstBlancOuControle(S[fin - 1])) --fin;
  return S.left(fin);
}

// ---------------------------------------------------------------------------
// Format

QString FormatTableau(const QString& AFormat, std::span<const TArgumentFormat> AArguments) {
  auto incorrect = [&]() -> void {
    throw EConvertError(RoutinesTexte_RS_FormatIncorrect().arg(AFormat));
  };
  const qsizetype n = AFormat.size();
  qsizetype i = 0;
  // Reads a run of digits; false when there is none.
  auto lireNombre = [&](int32_t& AValeur) {
    if (i >= n || AFormat[i].unicode() < '0' || AFormat[i].unicode() > '9') return false;
    AValeur = 0;
    while (i < n && AFormat[i].unicode() >= '0' && AFormat[i].unicode() <= '9') {
      AValeur = AValeur * 10 + (AFormat[i].unicode() - '0');
      // Checked after each digit, so the product never nears the int32_t limit: the largest value
      // that can be multiplied is 100000.
      if (AValeur > 100000) incorrect();
      ++i;
    }
    return true;
  };

  QString resultat;
  // The argument the next specifier takes when it names none, counted from 0. An explicit index
  // moves it too: after "%2:s", a plain "%s" takes argument 3.
  std::size_t suivant = 0;
  while (i < n) {
    const QChar c = AFormat[i++];
    if (c != u'%') {
      resultat += c;
      continue;
    }
    if (i >= n) incorrect();
    if (AFormat[i] == u'%') {
      resultat += u'%';
      ++i;
      continue;
    }
    int32_t nombre = 0;
    // A leading number is ambiguous until the next character: before ':' it is an argument index,
    // otherwise the width. In "%1:-8.3d" the 1 is the index, '-' asks for left alignment, 8 is the
    // width and 3 the precision.
    bool avecNombre = lireNombre(nombre);
    std::size_t index = suivant;
    if (avecNombre && i < n && AFormat[i] == u':') {
      index = std::size_t(nombre);
      avecNombre = false;
      ++i;
    }
    bool aGauche = false;
    if (!avecNombre && i < n && AFormat[i] == u'-') {
      aGauche = true;
      ++i;
    }
    int32_t largeur = 0;
    if (avecNombre)
      largeur = nombre;
    else
      lireNombre(largeur);
    // -1 means that no precision was given, which 's' must tell apart from ".0": that one cuts the
    // text to nothing.
    int32_t precision = -1;
    if (i < n && AFormat[i] == u'.') {
      ++i;
      if (!lireNombre(precision)) incorrect();
    }
    if (i >= n) incorrect();
    const char16_t type = AFormat[i++].toLower().unicode();

    if (index >= AArguments.size())
      throw EConvertError(RoutinesTexte_RS_ArgumentManquant().arg(AFormat));
    const TArgumentFormat& argument = AArguments[index];
    suivant = index + 1;

    QString texte;
    switch (type) {
      case u'd':
      case u'u':
      case u'x': {
        if (argument.FEstTexte) incorrect();
        uint64_t valeur;
        bool negatif = false;
        // Unsigned and hexadecimal forms take the bits as they are: a 32-bit -1 gives FFFFFFFF
        // with "%x", not sixteen F.
        if (type == u'd' && argument.FSigne) {
          negatif = argument.FEntier < 0;
          // Negated in unsigned arithmetic, because the most negative int64_t has no positive
          // counterpart.
          valeur = negatif ? uint64_t(0) - uint64_t(argument.FEntier) : uint64_t(argument.FEntier);
        } else {
          // The bit pattern on the argument's width.
          valeur = argument.FBits == 32 ? uint64_t(uint32_t(argument.FEntier)) : uint64_t(argument.FEntier);
        }
        // The precision is a minimum number of digits, filled with zeros, and the sign is put in
        // front afterwards: -5 with "%.3d" gives "-005".
        texte = QStringLiteral("%1").arg(qulonglong(valeur), std::max(precision, int32_t(0)), type == u'x' ? 16 : 10,
                                         QLatin1Char('0'));
        if (type == u'x') texte = texte.toUpper();
        if (negatif) texte.prepend(u'-');
        break;
      }
      case u's':
        if (!argument.FEstTexte) incorrect();
        texte = precision >= 0 ? argument.FTexte.left(precision) : argument.FTexte;
        break;
      default:
        incorrect();
    }
    // A width only pads; a longer text passes whole. QString::arg pads on the right when the width
    // is negative.
    resultat += largeur > texte.size() ? QStringLiteral("%1").arg(texte, aGauche ? -largeur : largeur) : texte;
  }
  return resultat;
}

// ---------------------------------------------------------------------------
// Integers

namespace {

// The integer of TryStrToInt on the width of T: decimal values stop at
// 2^(n-1) (negative) or 2^(n-1) - 1, hexadecimal ones at the n-bit pattern.
template <class T>
bool LireEntier(const QString& S, T& AValeur) {
  using N = std::make_unsigned_t<T>;
  const qsizetype n = S.size();
  qsizetype i = 0;
  while (i < n && S[i] == u' ') ++i;
  bool negatif = false;
  if (i < n && (S[i] == u'+' || S[i] == u'-')) negatif = S[i++] == u'-';
  bool hexa = false;
  if (i < n && S[i] == u'$') {
    hexa = true;
    ++i;
  } else if (i + 1 < n && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
    hexa = true;
    i += 2;
  }
  // Rejects an empty text, a lone sign and a bare "$" or "0x".
  if (i >= n) return false;
  const N plusGrand = std::numeric_limits<T>::max();
  // For int32_t this is 2147483647, 2147483648 after a minus, and 4294967295 in hexadecimal, so
  // "$FFFFFFFF" reads as -1.
  const N limite = hexa ? std::numeric_limits<N>::max() : negatif ? plusGrand + 1 : plusGrand;
  const N base = hexa ? 16 : 10;
  N valeur = 0;
  for (; i < n; ++i) {
    const char16_t c = S[i].unicode();
    N chiffre;
    if (c >= u'0' && c <= u'9')
      chiffre = N(c - u'0');
    else if (hexa && c >= u'a' && c <= u'f')
      chiffre = N(c - u'a' + 10);
    else if (hexa && c >= u'A' && c <= u'F')
      chiffre = N(c - u'A' + 10);
    else
      return false;
    // Tests for overflow before multiplying. For int32_t with limit 2147483647 and 214748364 read
    // so far, a 7 passes (up to 214748364 is allowed) and an 8 fails (only up to 214748363 is).
    if (valeur > (limite - chiffre) / base) return false;
    valeur = valeur * base + chiffre;
  }
  // AValeur is written only here, so a failed read leaves the caller's variable as it was.
  AValeur = T(negatif ? N(0) - valeur : valeur);
  return true;
}

[[noreturn]] void ErreurEntier(const QString& S) {
  throw EConvertError(RoutinesTexte_RS_EntierIncorrect().arg(S));
}

}  // namespace

bool TryStrToInt(const QString& S, int32_t& AValeur) { return LireEntier(S, AValeur); }

bool TryStrToInt64(const QString& S, int64_t& AValeur) { return LireEntier(S, AValeur); }

int32_t StrToInt(const QString& S) {
  int32_t valeur;
  if (!TryStrToInt(S, valeur)) ErreurEntier(S);
  return valeur;
}

int64_t StrToInt64(const QString& S) {
  int64_t valeur;
  if (!TryStrToInt64(S, valeur)) ErreurEntier(S);
  return valeur;
}

// ---------------------------------------------------------------------------
// Reals

namespace {

// A real of StrToFloat into a double or an Extended.
template <class T>
bool LireReel(const QString& S, QChar ASeparateur, T& AValeur) {
  const qsizetype n = S.size();
  qsizetype i = 0;
  while (i < n && S[i] == u' ') ++i;
  // std::from_chars knows neither a locale separator nor a leading '+', so the text is rewritten
  // as digits, '.', digits, 'e' and exponent: with ',' as separator, "+12,5" becomes "12.5e0".
  std::string canonique;
  if (i < n && (S[i] == u'+' || S[i] == u'-')) {
    if (S[i] == u'-') canonique += '-';
    ++i;
  }
  // The digits, the place of the separator among them, the exponent.
  std::string chiffres;
  // -1 until a separator is met. Digits may be missing on one side of it (",5" and "5," are read),
  // but not on both.
  qsizetype chiffresEntiers = -1;
  auto lireChiffres = [&](std::string& ADestination) {
    while (i < n && S[i].unicode() >= u'0' && S[i].unicode() <= u'9') ADestination += char(S[i++].unicode());
  };
  lireChiffres(chiffres);
  if (i < n && S[i] == ASeparateur) {
    chiffresEntiers = qsizetype(chiffres.size());
    ++i;
    lireChiffres(chiffres);
  }
  if (chiffres.empty()) return false;
  if (chiffresEntiers < 0) chiffresEntiers = qsizetype(chiffres.size());
  int64_t exposant = 0;
  if (i < n && (S[i] == u'e' || S[i] == u'E')) {
    ++i;
    bool negatif = false;
    if (i < n && (S[i] == u'+' || S[i] == u'-')) negatif = S[i++] == u'-';
    std::string e;
    lireChiffres(e);
    if (e.empty()) return false;
    // The cap keeps a long run of exponent digits from overflowing int64_t.
    for (char c : e) exposant = std::min<int64_t>(exposant * 10 + (c - '0'), 1'000'000'000);
    if (negatif) exposant = -exposant;
  }
  while (i < n && S[i] == u' ') ++i;
  // Trailing spaces are accepted here, unlike in the integers; anything else left over fails.
  if (i != n) return false;

  canonique += chiffres.substr(0, std::size_t(chiffresEntiers));
  canonique += '.';
  canonique += chiffres.substr(std::size_t(chiffresEntiers));
  canonique += 'e';
  canonique += std::to_string(exposant);
  T valeur = 0;
  const auto [fin, erreur] = std::from_chars(canonique.data(), canonique.data() + canonique.size(), valeur);
  if (erreur == std::errc::result_out_of_range) {
    // Too large, or too small: the order of magnitude of the first significant digit decides.
    const std::size_t zeros = std::min(chiffres.find_first_not_of('0'), chiffres.size());
    // from_chars reports one error for both directions. For a double, "1e400" gives 1 - 0 + 400 =
    // 401, an overflow that fails; "1e-400" gives -399 and reads as a zero that keeps its sign.
    if (int64_t(chiffresEntiers) - int64_t(zeros) + exposant > 0) return false;
    valeur = canonique[0] == '-' ? -T(0) : T(0);
  } else if (erreur != std::errc() || fin != canonique.data() + canonique.size()) {
    return false;
  }
  AValeur = valeur;
  return true;
}

// A rounded decimal form: the value is 0.FChiffres × 10^FExposant, FChiffres
// without trailing zeros (empty for zero).
// The digits of a TDecimal, held without allocating (18 at most).
class TChiffresDecimaux {
 public:
  std::size_t size() const { return FTaille; }
  bool empty() const { return FTaille == 0; }
  char& operator[](std::size_t APos) { return FChiffres[APos]; }
  char operator[](std::size_t APos) const { return FChiffres[APos]; }
  char back() const { return FChiffres[FTaille - 1]; }
  void push_back(char AChiffre) { FChiffres[FTaille++] = AChiffre; }
  void pop_back() { --FTaille; }
  // REQUIRES: ATaille <= size().
  void resize(std::size_t ATaille) { FTaille = ATaille; }

 private:
  // Nothing checks the bounds: back and pop_back need at least one digit, and push_back must find
  // fewer than 24.
  std::array<char, 24> FChiffres{};
  std::size_t FTaille = 0;
};

// Zero has no digits, no sign and exponent 0. 0.05 is held as digits "5" with exponent -1, and
// 12.5 as "125" with exponent 2.
struct TDecimal {
  bool FNegatif = false;
  TChiffresDecimaux FChiffres;
  int32_t FExposant = 0;
};

constexpr int32_t SansLimiteDecimales = 9999;

// AValeur (finite, a double or an Extended) rounded, halves away from zero, to
// APrecision significant digits and to ADecimales decimals.
template <class T>
TDecimal VersDecimal(T AValeur, int32_t APrecision, int32_t ADecimales) {
  TDecimal d;
  if (AValeur == 0) return d;
  // 18 significant digits, correctly rounded: "d.ddddddddddddddddde±x".
  char tampon[64];
  // The 17 counts the decimals after the first digit, hence 18 digits in all. std::fabs keeps the
  // sign out of the buffer, so the first digit is at index 0 and the fraction starts at index 2,
  // after the point.
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, std::fabs(AValeur), std::chars_format::scientific, 17);
  const char* const e = std::find(tampon, r.ptr, 'e');
  TChiffresDecimaux chiffres;
  chiffres.push_back(tampon[0]);
  for (const char* c = tampon + 2; c < e; ++c) chiffres.push_back(*c);
  const char* debutExposant = e + 1;
  if (debutExposant < r.ptr && *debutExposant == '+') ++debutExposant;
  int32_t exposant = 0;
  std::from_chars(debutExposant, r.ptr, exposant);
  // From d.ddd to 0.dddd the point moves one place left, so 12.5, written 1.25e+01, gets exponent
  // 2.
  ++exposant;

  int32_t n = std::min(APrecision, int32_t(chiffres.size()));
  // The digits before the point plus the decimals wanted. 0.125 at 2 decimals has exponent 0 and
  // keeps n = 2 digits; the next one, 5, rounds "12" up to "13".
  if (ADecimales != SansLimiteDecimales) n = std::min(n, exposant + ADecimales);
  // Below zero the value is smaller than a tenth of the last decimal's unit and rounds to zero:
  // 0.04 at 0 decimals gives n = -1. At n = 0 the first digit still decides, so 0.5 gives 1.
  if (n < 0) return d;
  const bool arrondirAuDessus = std::size_t(n) < chiffres.size() && chiffres[std::size_t(n)] >= '5';
  chiffres.resize(std::size_t(n));
  if (arrondirAuDessus) {
    // Carries through the nines. 9.96 at 1 decimal keeps "99" and the 6 rounds up; both digits are
    // nines, so the result becomes "1" with the exponent raised from 1 to 2, that is 10.
    int32_t k = n - 1;
    while (k >= 0 && chiffres[std::size_t(k)] == '9') chiffres[std::size_t(k--)] = '0';
    if (k >= 0) {
      ++chiffres[std::size_t(k)];
    } else {
      chiffres.resize(0);
      chiffres.push_back('1');
      ++exposant;
    }
  }
  while (!chiffres.empty() && chiffres.back() == '0') chiffres.pop_back();
  // The sign is set after this test, so a negative value that rounds to zero is written without a
  // minus.
  if (chiffres.empty()) return d;
  d.FNegatif = AValeur < 0;
  d.FChiffres = std::move(chiffres);
  d.FExposant = exposant;
  return d;
}

// The digit at position APos of the digit string (0 is the first), '0' outside.
char ChiffreA(const TDecimal& D, int32_t APos) {
  return APos >= 0 && std::size_t(APos) < D.FChiffres.size() ? D.FChiffres[std::size_t(APos)] : '0';
}

// The fixed form with '.' as separator into ATampon; its length, or -1 when
// it takes more than ATaille characters.
int32_t FixeDans(const TDecimal& D, int32_t ADecimales, char* ATampon, int32_t ATaille) {
  int32_t n = 0;
  const auto ajouter = [&](char ACaractere) {
    // Counts on past the end without writing, so the length still tells whether the text fitted.
    if (n < ATaille) ATampon[n] = ACaractere;
    ++n;
  };
  if (D.FNegatif) ajouter('-');
  if (D.FExposant <= 0) ajouter('0');
  for (int32_t p = 0; p < D.FExposant; ++p) ajouter(ChiffreA(D, p));
  if (ADecimales > 0) {
    ajouter('.');
    // Positions before the first digit read as '0': 0.05 at 2 decimals asks for positions -1 and
    // 0, which gives "05".
    for (int32_t k = 0; k < ADecimales; ++k) ajouter(ChiffreA(D, D.FExposant + k));
  }
  return n <= ATaille ? n : -1;
}

QString Fixe(const TDecimal& D, int32_t ADecimales, QChar ASeparateur, QChar AMilliers) {
  // At most 18 integer digits and 21 decimals reach here.
  char tampon[64];
  const int32_t n = FixeDans(D, ADecimales, tampon, int32_t(sizeof tampon));
  QString resultat = QString::fromLatin1(tampon, n);
  const qsizetype point = resultat.indexOf(u'.');
  if (point >= 0) resultat[point] = ASeparateur;
  // Works from the right, so the positions still to come are not shifted, and stops before the
  // sign: "-123456" gains one separator and none just after the minus.
  if (!AMilliers.isNull())
    for (qsizetype p = (point >= 0 ? point : resultat.size()) - 3; p > (D.FNegatif ? 1 : 0); p -= 3)
      resultat.insert(p, AMilliers);
  return resultat;
}

// The mantissa with AChiffresMantisse digits (at least the digits there are
// when 0), then "E", the exponent's sign (always, or only when negative) and
// at least AChiffresExposant digits.
QString Scientifique(const TDecimal& D, int32_t AChiffresMantisse, bool ASigneToujours, int32_t AChiffresExposant,
                     QChar ASeparateur) {
  const int32_t n = std::max(AChiffresMantisse, std::max(int32_t(D.FChiffres.size()), int32_t(1)));
  QString resultat = D.FNegatif ? QStringLiteral("-") : QString();
  resultat += QLatin1Char(ChiffreA(D, 0));
  if (n > 1) {
    resultat += ASeparateur;
    for (int32_t k = 1; k < n; ++k) resultat += QLatin1Char(ChiffreA(D, k));
  }
  const int32_t exposant = D.FChiffres.empty() ? 0 : D.FExposant - 1;
  resultat += u'E';
  if (exposant < 0)
    resultat += u'-';
  else if (ASigneToujours)
    resultat += u'+';
  resultat += QStringLiteral("%1").arg(std::abs(exposant), AChiffresExposant, 10, QLatin1Char('0'));
  return resultat;
}

QString General(const TDecimal& D, int32_t APrecision, int32_t AChiffresExposant, QChar ASeparateur) {
  if (D.FChiffres.empty()) return QStringLiteral("0");
  // At precision 15, 1e15 has exponent 16 and turns scientific ("1E15"), while 0.0001 has exponent
  // -3 and stays fixed; 0.00001 does not.
  if (D.FExposant > APrecision || D.FExposant < -3)
    return Scientifique(D, 0, false, AChiffresExposant, ASeparateur);
  return Fixe(D, std::max(int32_t(D.FChiffres.size()) - D.FExposant, int32_t(0)), ASeparateur, QChar());
}

// FloatToStrF on a double or an Extended.
template <class T>
QString FormaterReel(T AValeur, TFloatFormat AFormat, int32_t Precision, int32_t Digits,
                     const TFormatSettings& AFormatSettings) {
  if (std::isnan(AValeur)) return QStringLiteral("NAN");
  if (std::isinf(AValeur)) return AValeur > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // VersDecimal produces 18 digits, so a higher precision would have nothing more to show, and the
  // buffer in Fixe counts on this bound.
  Precision = std::clamp(Precision, int32_t(1), int32_t(18));
  const QChar separateur = AFormatSettings.DecimalSeparator;
  switch (AFormat) {
    case TFloatFormat::ffGeneral:
      // Here Digits is the least number of exponent digits; in the fixed forms it is the number of
      // decimals.
      return General(VersDecimal(AValeur, Precision, SansLimiteDecimales), Precision,
                     std::clamp(Digits, int32_t(0), int32_t(4)), separateur);
    case TFloatFormat::ffExponent:
      return Scientifique(VersDecimal(AValeur, Precision, SansLimiteDecimales), Precision, true,
                          std::clamp(Digits, int32_t(0), int32_t(4)), separateur);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber: {
      Digits = std::clamp(Digits, int32_t(0), int32_t(18));
      const TDecimal d = VersDecimal(AValeur, Precision, Digits);
      // With more integer digits than the precision allows, the general form takes over. 1234.5 at
      // precision 3 has exponent 4 and gives "1.23E3" with '.' as the separator.
      if (d.FExposant > Precision)
        return General(VersDecimal(AValeur, Precision, SansLimiteDecimales), Precision, 0, separateur);
      return Fixe(d, Digits, separateur,
                  AFormat == TFloatFormat::ffNumber ? AFormatSettings.ThousandSeparator : QChar());
    }
  }
  return {};
}

}  // namespace

bool TryStrToFloat(const QString& S, double& AValeur, const TFormatSettings& AFormat) {
  return LireReel(S, AFormat.DecimalSeparator, AValeur);
}

bool TryStrToFloat(const QString& S, Extended& AValeur, const TFormatSettings& AFormat) {
  return LireReel(S, AFormat.DecimalSeparator, AValeur);
}

double StrToFloat(const QString& S, const TFormatSettings& AFormat) {
  double valeur;
  if (!TryStrToFloat(S, valeur, AFormat))
    throw EConvertError(RoutinesTexte_RS_FlottantIncorrect().arg(S));
  return valeur;
}

QString FloatToStrF(double AValeur, TFloatFormat AFormat, int32_t Precision, int32_t Digits,
                    const TFormatSettings& AFormatSettings) {
  return FormaterReel(AValeur, AFormat, Precision, Digits, AFormatSettings);
}

QString FloatToStrF(Extended AValeur, TFloatFormat AFormat, int32_t Precision, int32_t Digits,
                    const TFormatSettings& AFormatSettings) {
  return FormaterReel(AValeur, AFormat, Precision, Digits, AFormatSettings);
}

// Rounds as the ffFixed form does, but writes '.' whatever the settings and builds no QString. It
// returns -1 for NaN, infinities, a value with more integer digits than Precision, and a buffer
// too small, which may then be partly filled. No NUL is written: the returned length marks the
// end.
int32_t FloatToStrFixeDans(double AValeur, int32_t Precision, int32_t Digits, char* ATampon, int32_t ATaille) {
  if (!std::isfinite(AValeur)) return -1;
  Precision = std::clamp(Precision, int32_t(1), int32_t(18));
  Digits = std::clamp(Digits, int32_t(0), int32_t(18));
  const TDecimal d = VersDecimal(AValeur, Precision, Digits);
  if (d.FExposant > Precision) return -1;
  return FixeDans(d, Digits, ATampon, ATaille);
}

QString FloatToStr(double AValeur, const TFormatSettings& AFormatSettings) {
  // 15 significant digits hide the binary noise of a double: 0.1 + 0.2 gives "0.3" with '.' as the
  // separator.
  return FloatToStrF(AValeur, TFloatFormat::ffGeneral, 15, 0, AFormatSettings);
}

QString FloatToStr(Extended AValeur, const TFormatSettings& AFormatSettings) {
  return FloatToStrF(AValeur, TFloatFormat::ffGeneral, 15, 0, AFormatSettings);
}

// ---------------------------------------------------------------------------
// Rounding

namespace {
// The negated test also catches NaN, for which both comparisons are false.
int64_t VersInt64(double AEntier) {
  // 2^63 is exact as a double; the range is [-2^63, 2^63).
  if (!(AEntier >= -9223372036854775808.0 && AEntier < 9223372036854775808.0))
    throw EOverflow(RoutinesTexte_RS_DebordementFlottant());
  return int64_t(AEntier);
}
}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. -2.5 has floor -3, which is odd,
// so it becomes -2.
int64_t Round(double X) {
  double entier = std::floor(X);
  const double reste = X - entier;  // exact
  if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0)) entier += 1;
  return VersInt64(entier);
}

// Halves go up, towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
int64_t ArrondirAuPlusProche(double X) {
  double entier = std::floor(X);
  if (X - entier >= 0.5) entier += 1;
  return VersInt64(entier);
}

// ---------------------------------------------------------------------------
// Dates and times

namespace {

constexpr int64_t MsParJour = 86'400'000;
// Days from 1 January 1970 to 30 December 1899.
constexpr int64_t DecalageEpoque = -25'569;

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
int64_t JoursDepuisCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the end of the previous year, so a leap day falls last in its
  // year and the month lengths follow one formula.
  y -= m <= 2;
  const int64_t ere = (y >= 0 ? y : y - 399) / 400;
  const int64_t a = y - ere * 400;
  // Days since 1 March: January is month 10 counted from March, so 1 January is (153 * 10 + 2) / 5
  // = 306 days in.
  const int64_t j = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t c = a * 365 + a / 4 - a / 100 + j;
  // An era of 400 years has 146097 days; 719468 moves the origin from 1 March of year 0 to 1
  // January 1970.
  return ere * 146097 + c - 719468;
}

void CivilDepuisJours(int64_t z, int32_t& AAnnee, int32_t& AMois, int32_t& AJour) {
  z += 719468;
  const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t c = z - ere * 146097;
  // Takes out the leap days before dividing by 365, so the last day of a leap year does not spill
  // into the next year.
  const int64_t a = (c - c / 1460 + c / 36524 - c / 146096) / 365;
  const int64_t j = c - (365 * a + a / 4 - a / 100);
  const int64_t mp = (5 * j + 2) / 153;
  AJour = int32_t(j - (153 * mp + 2) / 5 + 1);
  AMois = int32_t(mp < 10 ? mp + 3 : mp - 9);
  AAnnee = int32_t(a + ere * 400 + (AMois <= 2));
}

bool EstBissextile(int32_t AAnnee) { return AAnnee % 4 == 0 && (AAnnee % 100 != 0 || AAnnee % 400 == 0); }

bool DateValide(int32_t AAnnee, int32_t AMois, int32_t AJour) {
  static constexpr int32_t jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (AAnnee < 1 || AAnnee > 9999 || AMois < 1 || AMois > 12 || AJour < 1) return false;
  return AJour <= jours[AMois - 1] + (AMois == 2 && EstBissextile(AAnnee));
}

bool HeureValide(int32_t AHeure, int32_t AMinute, int32_t ASeconde, int32_t AMilliseconde) {
  return AHeure >= 0 && AHeure < 24 && AMinute >= 0 && AMinute < 60 && ASeconde >= 0 && ASeconde < 60 &&
         AMilliseconde >= 0 && AMilliseconde < 1000;
}

TDateTime Date(int32_t AAnnee, int32_t AMois, int32_t AJour) {
  return double(JoursDepuisCivil(AAnnee, AMois, AJour) - DecalageEpoque);
}

TDateTime Heure(int32_t AHeure, int32_t AMinute, int32_t ASeconde, int32_t AMilliseconde) {
  // Reaches 86399999 at most for a valid time, which fits int32_t. 06:00 gives 21600000 / 86400000
  // = 0.25.
  return double(((AHeure * 60 + AMinute) * 60 + ASeconde) * 1000 + AMilliseconde) / double(MsParJour);
}

// A date and a time of day together: the time counts away from the date's
// day for dates before 30 December 1899.
TDateTime Combiner(TDateTime ADate, TDateTime AHeure) {
  // 29 December 1899 at 06:00 is -1 - 0.25 = -1.25, not -0.75; Decomposer undoes this by taking
  // the time from the absolute value.
  return ADate < 0 ? ADate - AHeure : ADate + AHeure;
}

// Whole days (towards zero) and milliseconds of the day.
void Decomposer(TDateTime ADate, int64_t& AJours, int64_t& AMs) {
  // Rounds to the millisecond before splitting, so a time within half a millisecond of midnight
  // carries into the next day, and the date and time functions agree on it. Round throws EOverflow
  // for NaN or a product beyond int64_t.
  const int64_t total = Round(double(ADate) * double(MsParJour));
  AJours = total / MsParJour;
  AMs = (total < 0 ? -total : total) % MsParJour;
}

}  // namespace

TDateTime EncodeDate(int32_t AAnnee, int32_t AMois, int32_t AJour) {
  if (!DateValide(AAnnee, AMois, AJour)) throw EConvertError(RoutinesTexte_RS_CodageDateIncorrect());
  return Date(AAnnee, AMois, AJour);
}

TDateTime EncodeTime(int32_t AHeure, int32_t AMinute, int32_t ASeconde, int32_t AMilliseconde) {
  if (!HeureValide(AHeure, AMinute, ASeconde, AMilliseconde))
    throw EConvertError(RoutinesTexte_RS_CodageHeureIncorrect());
  return Heure(AHeure, AMinute, ASeconde, AMilliseconde);
}

void DecodeDate(TDateTime ADate, int32_t& AAnnee, int32_t& AMois, int32_t& AJour) {
  int64_t jours, ms;
  Decomposer(ADate, jours, ms);
  CivilDepuisJours(jours + DecalageEpoque, AAnnee, AMois, AJour);
}

void DecodeTime(TDateTime ADate, int32_t& AHeure, int32_t& AMinute, int32_t& ASeconde, int32_t& AMilliseconde) {
  int64_t jours, ms;
  Decomposer(ADate, jours, ms);
  AMilliseconde = int32_t(ms % 1000);
  ASeconde = int32_t(ms / 1000 % 60);
  AMinute = int32_t(ms / 60000 % 60);
  AHeure = int32_t(ms / 3600000);
}

// 1 is Sunday and 7 Saturday. Adding 7 before the last remainder keeps days before 30 December
// 1899 in range: day -8 gives -2, then 5, then 6, a Friday.
int32_t DayOfWeek(TDateTime ADate) {
  int64_t jours, ms;
  Decomposer(ADate, jours, ms);
  // Day 0, 30 December 1899, was a Saturday.
  return int32_t(((jours + 6) % 7 + 7) % 7) + 1;
}

TDateTime Now() {
  const int64_t local = Horloge().MillisecondesLocales();
  // Rounds down, so that the rest stays between 0 and 86399999 before 1970 as well: -1 ms is day
  // -1 with 86399999 ms.
  const int64_t jours = local >= 0 ? local / MsParJour : (local - (MsParJour - 1)) / MsParJour;
  return Combiner(double(jours - DecalageEpoque), double(local - jours * MsParJour) / double(MsParJour));
}

TDateTime Today() {
  const QDate jour = Horloge().Maintenant().date();
  return Date(jour.year(), jour.month(), jour.day());
}

QString FormatDateTime(const QString& AFormat, TDateTime ADate, const TFormatSettings& AFormatSettings) {
  int32_t annee, mois, jour, heure, minute, seconde, ms;
  DecodeDate(ADate, annee, mois, jour);
  DecodeTime(ADate, heure, minute, seconde, ms);
  auto nombre = [](int32_t AValeur, int32_t AChiffres) {
    return QStringLiteral("%1").arg(AValeur, AChiffres, 10, QLatin1Char('0'));
  };
  QString resultat;
  const qsizetype n = AFormat.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = AFormat[i];
    if (c == u'"' || c == u'\'') {
      // A quote that is not closed takes the text to the end of the format. The quotes themselves
      // are not written.
      const qsizetype fin = AFormat.indexOf(c, i + 1);
      const qsizetype finTexte = fin < 0 ? n : fin;
      resultat += AFormat.mid(i + 1, finTexte - i - 1);
      i = fin < 0 ? n : fin + 1;
      continue;
    }
    const char16_t lettre = c.toLower().unicode();
    // 'm' is the month wherever it stands; minutes are 'n', so "hh:mm" writes the month after the
    // colon.
    if (QStringView(u"dmyhnsz").contains(QChar(lettre))) {
      // The length of the run picks the form: for 5 January 2015, "d" gives 5, "dd" 05, "ddd" the
      // short day name and four or more letters the long one.
      qsizetype longueur = 1;
      while (i + longueur < n && AFormat[i + longueur].toLower() == QChar(lettre)) ++longueur;
      i += longueur;
      const bool long_ = longueur >= 2;
      switch (lettre) {
        case u'd':
          if (longueur >= 3) {
            const std::size_t j = std::size_t(DayOfWeek(ADate) - 1);
            resultat += longueur == 3 ? AFormatSettings.ShortDayNames[j] : AFormatSettings.LongDayNames[j];
          } else {
            resultat += nombre(jour, long_ ? 2 : 1);
          }
          break;
        case u'm':
          if (longueur >= 3) {
            const std::size_t m = std::size_t(mois - 1);
            resultat += longueur == 3 ? AFormatSettings.ShortMonthNames[m] : AFormatSettings.LongMonthNames[m];
          } else {
            resultat += nombre(mois, long_ ? 2 : 1);
          }
          break;
        // One or two letters give the last two digits (2015 as 15), three or more the year on
        // four.
        case u'y': resultat += longueur >= 3 ? nombre(annee, 4) : nombre(annee % 100, 2); break;
        case u'h': resultat += nombre(heure, long_ ? 2 : 1); break;
        case u'n': resultat += nombre(minute, long_ ? 2 : 1); break;
        case u's': resultat += nombre(seconde, long_ ? 2 : 1); break;
        case u'z': resultat += nombre(ms, longueur >= 3 ? 3 : 1); break;
      }
      continue;
    }
    if (c == u'/')
      resultat += AFormatSettings.DateSeparator;
    else if (c == u':')
      resultat += AFormatSettings.TimeSeparator;
    else
      resultat += c;
    ++i;
  }
  return resultat;
}

QString DateToStr(TDateTime ADate, const TFormatSettings& AFormatSettings) {
  return FormatDateTime(AFormatSettings.ShortDateFormat, ADate, AFormatSettings);
}

QString TimeToStr(TDateTime ADate, const TFormatSettings& AFormatSettings) {
  return FormatDateTime(AFormatSettings.LongTimeFormat, ADate, AFormatSettings);
}

QString DateTimeToStr(TDateTime ADate, const TFormatSettings& AFormatSettings) {
  int64_t jours, ms;
  Decomposer(ADate, jours, ms);
  QString resultat = DateToStr(ADate, AFormatSettings);
  // Midnight writes the date alone; StrToDateTime accepts such a text, since its time part is
  // optional.
  if (ms != 0) resultat += u' ' + TimeToStr(ADate, AFormatSettings);
  return resultat;
}

namespace {

// Reads spaces, then 1 to AMax digits, from APos.
bool LireNombreDate(const QString& S, qsizetype& APos, int32_t AMax, int32_t& AValeur, int32_t& AChiffres) {
  while (APos < S.size() && S[APos] == u' ') ++APos;
  AValeur = 0;
  AChiffres = 0;
  // Stops after AMax digits and leaves the rest in place: with AMax 2, "1234" yields 12, and the
  // caller then meets the 3.
  while (APos < S.size() && AChiffres < AMax && S[APos].unicode() >= u'0' && S[APos].unicode() <= u'9') {
    AValeur = AValeur * 10 + (S[APos++].unicode() - u'0');
    ++AChiffres;
  }
  return AChiffres > 0;
}

bool LireSeparateur(const QString& S, qsizetype& APos, QChar ASeparateur) {
  while (APos < S.size() && S[APos] == u' ') ++APos;
  if (APos >= S.size() || S[APos] != ASeparateur) return false;
  ++APos;
  return true;
}

bool FinDeTexte(const QString& S, qsizetype APos) {
  while (APos < S.size() && S[APos] == u' ') ++APos;
  return APos == S.size();
}

// A date from APos, in the order of ShortDateFormat; APos left after it.
bool LireDate(const QString& S, qsizetype& APos, const TFormatSettings& AFormat, TDateTime& ADate) {
  // The order of the day, month and year in the short format.
  const QString format = AFormat.ShortDateFormat.toLower();
  std::array<std::pair<qsizetype, char>, 3> ordre{{{format.indexOf(u'd'), 'd'},
                                                   {format.indexOf(u'm'), 'm'},
                                                   {format.indexOf(u'y'), 'y'}}};
  // A format missing one of the letters falls back to day, month, year.
  if (std::any_of(ordre.begin(), ordre.end(), [](const auto& p) { return p.first < 0; }))
    ordre = {{{0, 'd'}, {1, 'm'}, {2, 'y'}}};
  // Sorting by first position yields the order of the fields: "yyyy-mm-dd" has y at 0, m at 5 and
  // d at 8, so the year is read first.
  std::sort(ordre.begin(), ordre.end());
  int32_t jour = 0, mois = 0, annee = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    if (k > 0 && !LireSeparateur(S, APos, AFormat.DateSeparator)) return false;
    int32_t valeur, chiffres;
    if (!LireNombreDate(S, APos, 4, valeur, chiffres)) return false;
    switch (ordre[k].second) {
      case 'd': jour = valeur; break;
      case 'm': mois = valeur; break;
      // A year of one or two digits belongs to the 2000s: "99" is 2099. Three or four digits are
      // taken as they stand, so "0099" is the year 99.
      default: annee = chiffres <= 2 ? 2000 + valeur : valeur;
    }
  }
  if (!DateValide(annee, mois, jour)) return false;
  ADate = Date(annee, mois, jour);
  return true;
}

bool LireHeure(const QString& S, qsizetype& APos, const TFormatSettings& AFormat, TDateTime& AHeure) {
  int32_t valeurs[3] = {0, 0, 0};
  int32_t chiffres;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      // Tries the separator on a copy, so when the seconds are missing APos stays after the
      // minutes and FinDeTexte judges the rest. The minutes themselves are required: "12" alone
      // fails.
      qsizetype p = APos;
      if (!LireSeparateur(S, p, AFormat.TimeSeparator)) {
        if (k == 1) return false;
        break;
      }
      APos = p;
    }
    if (!LireNombreDate(S, APos, 2, valeurs[k], chiffres)) return false;
  }
  if (!HeureValide(valeurs[0], valeurs[1], valeurs[2], 0)) return false;
  AHeure = Heure(valeurs[0], valeurs[1], valeurs[2], 0);
  return true;
}

[[noreturn]] void ErreurDate(const QString& AGenre, const QString& S) {
  // The two-argument arg replaces both places in one pass, so a "%2" inside S is left as it is.
  throw EConvertError(RoutinesTexte_RS_ValeurIncorrecte().arg(S, AGenre));
}

}  // namespace

TDateTime StrToDate(const QString& S, const TFormatSettings& AFormatSettings) {
  qsizetype pos = 0;
  TDateTime date;
  if (!LireDate(S, pos, AFormatSettings, date) || !FinDeTexte(S, pos)) ErreurDate(RoutinesTexte_RS_GenreDate(), S);
  return date;
}

TDateTime StrToTime(const QString& S, const TFormatSettings& AFormatSettings) {
  qsizetype pos = 0;
  TDateTime heure;
  if (!LireHeure(S, pos, AFormatSettings, heure) || !FinDeTexte(S, pos)) ErreurDate(RoutinesTexte_RS_GenreHeure(), S);
  return heure;
}

TDateTime StrToDateTime(const QString& S, const TFormatSettings& AFormatSettings) {
  qsizetype pos = 0;
  TDateTime date, heure = 0.0;
  if (!LireDate(S, pos, AFormatSettings, date)) ErreurDate(RoutinesTexte_RS_GenreDateHeure(), S);
  // A date alone is enough and leaves heure at 0; anything further must be a time that ends the
  // text.
  if (!FinDeTexte(S, pos) && (!LireHeure(S, pos, AFormatSettings, heure) || !FinDeTexte(S, pos)))
    ErreurDate(RoutinesTexte_RS_GenreDateHeure(), S);
  return Combiner(date, heure);
}

// ---------------------------------------------------------------------------
// Delimited text

QString TexteDelimite(const QStringList& AChaines, const TOptionsTexteDelimite& AOptions) {
  const QChar guillemet = AOptions.QuoteChar;
  // Without this, a list of one empty string would be written as an empty text, which reads back
  // as an empty list.
  if (AChaines.size() == 1 && AChaines.front().isEmpty()) return QString(2, guillemet);
  QString resultat;
  for (qsizetype k = 0; k < AChaines.size(); ++k) {
    const QString& s = AChaines[k];
    bool entreGuillemets = false;
    for (QChar c : s) {
      if (c.isNull()) break;
      // In the non-strict form LireTexteDelimite splits at blanks, so a string holding one must be
      // quoted.
      if (c == guillemet || c == AOptions.Delimiter || (!AOptions.StrictDelimiter && c.unicode() <= 0x20)) {
        entreGuillemets = true;
        break;
      }
    }
    if (k > 0) resultat += AOptions.Delimiter;
    if (entreGuillemets) {
      QString double_ = s;
      double_.replace(guillemet, QString(2, guillemet));
      resultat += guillemet + double_ + guillemet;
    } else {
      resultat += s;
    }
  }
  return resultat;
}

QStringList LireTexteDelimite(const QString& ATexte, const TOptionsTexteDelimite& AOptions) {
  // The text stops at a NUL.
  const qsizetype nul = ATexte.indexOf(QChar(0));
  const qsizetype n = nul < 0 ? ATexte.size() : nul;
  const QChar guillemet = AOptions.QuoteChar;
  const bool strict = AOptions.StrictDelimiter;
  auto blanc = [&](qsizetype p) { return !strict && p < n && ATexte[p].unicode() >= 1 && ATexte[p].unicode() <= 0x20; };

  QStringList resultat;
  qsizetype p = 0;
  while (blanc(p)) ++p;
  while (p < n) {
    QString champ;
    if (ATexte[p] == guillemet) {
      // To the closing quote character; two of them stand for one.
      ++p;
      // A quoted field keeps its delimiters and blanks; when the closing quote is missing it runs
      // to the end of the text.
      while (p < n) {
        if (ATexte[p] == guillemet) {
          if (p + 1 < n && ATexte[p + 1] == guillemet) {
            champ += guillemet;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        champ += ATexte[p++];
      }
    } else {
      const qsizetype debut = p;
      while (p < n && ATexte[p] != AOptions.Delimiter && (strict || ATexte[p].unicode() > 0x20)) ++p;
      champ = ATexte.mid(debut, p - debut);
    }
    resultat += champ;
    while (blanc(p)) ++p;
    // In the non-strict form the delimiter is optional after a field: with ',' as the delimiter,
    // "a b" and "a,b" both give two fields.
    if (p < n && ATexte[p] == AOptions.Delimiter) {
      // A delimiter in last place opens one more, empty field, which the loop would miss because p
      // then reaches n: "a," gives "a" and an empty string.
      if (p + 1 == n) resultat += QString();
      ++p;
      while (blanc(p)) ++p;
    }
  }
  return resultat;
}

// ---------------------------------------------------------------------------
// Locale comparison

int32_t ComparerChainesLocale(const QString& A, const QString& B, uint32_t AOptions) {
  const bool sansCasse = AOptions & cmpIgnorerCasse;
  const bool sansAccents = AOptions & cmpIgnorerAccents;
  const bool triMots = !(AOptions & cmpTriChaines);
  // Word sorting is the default, turned off by cmpTriChaines. Only plain string sorting that keeps
  // accents goes to ComparerTextes, whose flag is the opposite of sansCasse.
  if (!triMots && !sansAccents) return ComparerTextes(A, B, !sansCasse);
  return ComparerTextesVariante(A, B, sansCasse, sansAccents, triMots);
}

}  // namespace ks
