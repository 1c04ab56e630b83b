/*
 * Turns typed values into text and back. The typed writers end in EcrireTexte, which encodes the
 * text and puts it in the stream, and the typed readers start from LireTexte, whose version here
 * yields an empty text, so real input depends on a class that supplies its own. A negative result
 * from LireTexte is handed back unchanged, while a text that does not fit the type raises.
 * TFormateurTexte lays the output out in lines, indented by the sections opened and closed around
 * them.
 */
#include "core/serialisation/FormateurTexte.h"

#include <limits>
#include <type_traits>

#include "core/objects/ChainesRessources.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "core/text/DateHeureNumerique.h"

namespace ks {

KS_CHAINE_RESSOURCE(FormateurTexte, DebordementEntier, "Débordement d'entier")
KS_CHAINE_RESSOURCE(FormateurTexte, FlottantIncorrect, "'%s' n'est pas une valeur en virgule flottante correcte")
KS_CHAINE_RESSOURCE(FormateurTexte, BooleenIncorrect, "'%s' n'est pas une valeur booléenne")
KS_CHAINE_RESSOURCE(FormateurTexte, NombreCaracteresInattendu,
                    "L'expression \"%s\" n'a pas le nombre de caractères attendu.")
KS_CHAINE_RESSOURCE(FormateurTexte, MauvaisFormat, "Mauvais format")
KS_CHAINE_RESSOURCE(FormateurTexte, GuidIncorrect, "'%s' n'est pas une valeur de GUID correcte")

namespace {

const QString TexteVrai = QStringLiteral("true");
const QString TexteFaux = QStringLiteral("false");
// The separators are quoted so that they come out literally, whatever the format settings hold: 5
// March 2024 at 14:07:09 gives 2024-03-05T14:07:09.
const QString FormatDateHeure = QStringLiteral("yyyy'-'mm'-'dd'T'hh':'nn':'ss");

EConvertError DebordementEntier() { return EConvertError(FormateurTexte_RS_DebordementEntier()); }

// The text as a real with "." as decimal separator, over the whole range and
// to the precision of an Extended (a value beyond the range of a double is
// still an Extended; Single and Double refuse it when they are narrowed).
Extended TexteEnExtended(const QString& S, const TFormatSettings& AFormat) {
  Extended valeur;
  if (!TryStrToFloat(S, valeur, AFormat))
    throw EConvertError(Format(FormateurTexte_RS_FlottantIncorrect(), S));
  return valeur;
}

}  // namespace

// --- TCustomFormateurTexte -----------------------------------------------------

TCustomFormateurTexte::TCustomFormateurTexte(TypeEncodageFormateur Encodage, const QString& AEntete, bool PossedeFlux,
                                             TStream* Flux)
    : TCustomFormateur(Encodage, PossedeFlux, Flux), FEntete(AEntete) {
  // Reals are always written and read with ".", and nothing else of a locale.
  FFormatSettings.DecimalSeparator = u'.';
  // The null separators and emptied formats keep locale habits out of the text; dates take their
  // layout from FormatDateHeure instead.
  FFormatSettings.ThousandSeparator = QChar();
  FFormatSettings.DateSeparator = QChar();
  FFormatSettings.TimeSeparator = QChar();
  FFormatSettings.ShortDateFormat.clear();
  FFormatSettings.LongTimeFormat.clear();
  FFormatSettings.ShortTimeFormat.clear();
}

int32_t TCustomFormateurTexte::EcrireTexte(const QString& ATexte) {
  // An empty text leaves the stream untouched, so it does not bring out the header either.
  if (ATexte.isEmpty()) return 0;
  TStream* flux = GetFlux();
  // The header goes out with whatever text is written at position 0. No flag remembers it, so
  // writing again after a rewind to the start writes it again.
  const QByteArray octets = Encoder(GetEncodage(), flux->Position() == 0 ? FEntete + ATexte : ATexte);
  const int32_t taille = int32_t(octets.size());
  if (flux->Write(octets.constData(), taille) != taille) return EchecEcriture();
  // Counts encoded bytes, header included, not characters: "é" alone in UTF-8 counts 2.
  return taille;
}

// With this version LireString gives an empty string, LireBoolean and LireChar raise, and Read
// leaves an enumeration as it was.
int32_t TCustomFormateurTexte::LireTexte(QString& ATexte) {
  ATexte.clear();
  return 0;
}

int32_t TCustomFormateurTexte::EcrireBoolean(bool Valeur) { return EcrireTexte(Valeur ? TexteVrai : TexteFaux); }

int32_t TCustomFormateurTexte::LireBoolean(bool& Valeur) {
  QString texte;
  const int32_t r = LireTexte(texte);
  if (r < 0) return r;
  // The comparison is exact, case included: "True" raises.
  if (texte == TexteVrai)
    Valeur = true;
  else if (texte == TexteFaux)
    Valeur = false;
  else
    throw EConvertError(Format(FormateurTexte_RS_BooleenIncorrect(), texte));
  return r;
}

int32_t TCustomFormateurTexte::EcrireChar(char16_t Valeur) { return EcrireTexte(QString(QChar(Valeur))); }

int32_t TCustomFormateurTexte::LireChar(char16_t& Valeur) {
  QString texte;
  const int32_t r = LireTexte(texte);
  if (r < 0) return r;
  // One UTF-16 unit is expected, so a character outside the basic plane, which takes two, is
  // refused.
  if (texte.size() != 1)
    throw EConvertError(
        Format(FormateurTexte_RS_NombreCaracteresInattendu(), texte));
  Valeur = texte[0].unicode();
  return r;
}

int32_t TCustomFormateurTexte::LireEntier64(int64_t& Valeur) {
  QString texte;
  const int32_t r = LireTexte(texte);
  if (r < 0) return r;
  Valeur = StrToInt64(texte);
  return r;
}

// Reads through 64 bits and narrows only after the range check; a bare cast would wrap silently.
// For a uint8_t, "255" passes and "256" raises instead of becoming 0; "-1" turns into
// 18446744073709551615 and raises too. For an int8_t the accepted range is -128 to 127.
template <class T>
int32_t TCustomFormateurTexte::LireEntierBorne(T& Valeur) {
  int64_t lu = 0;
  const int32_t r = LireEntier64(lu);
  if (r < 0) return r;
  // For an unsigned T, a negative text has its high bits set: it overflows as well.
  bool dansBornes;
  if constexpr (std::is_signed_v<T>)
    dansBornes = lu >= std::numeric_limits<T>::min() && lu <= std::numeric_limits<T>::max();
  else
    dansBornes = uint64_t(lu) <= std::numeric_limits<T>::max();
  if (!dansBornes) throw DebordementEntier();
  Valeur = T(lu);
  return r;
}

int32_t TCustomFormateurTexte::EcrireShortInt(int8_t Valeur) { return EcrireInt64(Valeur); }
int32_t TCustomFormateurTexte::LireShortInt(int8_t& Valeur) { return LireEntierBorne(Valeur); }
int32_t TCustomFormateurTexte::EcrireSmallInt(int16_t Valeur) { return EcrireInt64(Valeur); }
int32_t TCustomFormateurTexte::LireSmallInt(int16_t& Valeur) { return LireEntierBorne(Valeur); }
int32_t TCustomFormateurTexte::EcrireInteger(int32_t Valeur) { return EcrireInt64(Valeur); }
int32_t TCustomFormateurTexte::LireInteger(int32_t& Valeur) { return LireEntierBorne(Valeur); }
int32_t TCustomFormateurTexte::EcrireInt64(int64_t Valeur) { return EcrireTexte(QString::number(Valeur)); }

int32_t TCustomFormateurTexte::LireInt64(int64_t& Valeur) {
  int64_t lu = 0;
  const int32_t r = LireEntier64(lu);
  if (r >= 0) Valeur = lu;
  return r;
}

int32_t TCustomFormateurTexte::EcrireByte(uint8_t Valeur) { return EcrireTexte(QString::number(Valeur)); }
int32_t TCustomFormateurTexte::LireByte(uint8_t& Valeur) { return LireEntierBorne(Valeur); }
int32_t TCustomFormateurTexte::EcrireWord(uint16_t Valeur) { return EcrireTexte(QString::number(Valeur)); }
int32_t TCustomFormateurTexte::LireWord(uint16_t& Valeur) { return LireEntierBorne(Valeur); }
int32_t TCustomFormateurTexte::EcrireCardinal(uint32_t Valeur) { return EcrireTexte(QString::number(Valeur)); }
int32_t TCustomFormateurTexte::LireCardinal(uint32_t& Valeur) { return LireEntierBorne(Valeur); }

int32_t TCustomFormateurTexte::EcrireSingle(float Valeur) { return EcrireExtended(Valeur); }

int32_t TCustomFormateurTexte::LireSingle(float& Valeur) {
  Extended lu = 0;
  const int32_t r = LireExtended(lu);
  // Narrowing comes after the parse, so a number that is valid text can still be refused here for
  // its size.
  if (r >= 0) Valeur = ExtendedEnSingle(lu);
  return r;
}

int32_t TCustomFormateurTexte::EcrireDouble(double Valeur) { return EcrireExtended(Valeur); }

int32_t TCustomFormateurTexte::LireDouble(double& Valeur) {
  Extended lu = 0;
  const int32_t r = LireExtended(lu);
  if (r >= 0) Valeur = ExtendedEnDouble(lu);
  return r;
}

int32_t TCustomFormateurTexte::EcrireExtended(Extended Valeur) {
  // From the Extended itself: through a double, a value beyond its range
  // would be written "INF" or 0.
  return EcrireTexte(FloatToStr(Valeur, FFormatSettings));
}

int32_t TCustomFormateurTexte::LireExtended(Extended& Valeur) {
  QString texte;
  const int32_t r = LireTexte(texte);
  if (r < 0) return r;
  Valeur = TexteEnExtended(texte, FFormatSettings);
  return r;
}

int32_t TCustomFormateurTexte::EcrireDateTime(TDateTime Valeur) {
  // The years of four digits written at once (documents hold thousands of
  // dates); any other as the format writes it.
  const QString texte = DateHeureNumerique(Valeur, u'T');
  // An empty result from DateHeureNumerique means a date it does not write, which then takes the
  // slower general path.
  if (texte.isEmpty()) return EcrireTexte(FormatDateTime(FormatDateHeure, Valeur, FFormatSettings));
  return EcrireTexte(texte);
}

// Picks six digit groups of fixed width, so "2024-03-05T14:07:09" and "20240305140709" give the
// same date. Fields need their leading zeros: in "2024-3-05" the month would be cut as "3-".
// Whatever follows the seconds is ignored.
int32_t TCustomFormateurTexte::LireDateTime(TDateTime& Valeur) {
  QString texte;
  const int32_t r = LireTexte(texte);
  if (r < 0) return r;
  // Year, month, day, hour, minute, second: whatever separates them is skipped.
  static constexpr int Chiffres[6] = {4, 2, 2, 2, 2, 2};
  int32_t champs[6];
  qsizetype i = 0;
  for (int k = 0; k < 6; ++k) {
    while (i < texte.size() && !(texte[i] >= u'0' && texte[i] <= u'9')) ++i;
    // Also reached by a date without a time: the digits run out when the hour is looked for.
    if (i >= texte.size()) throw Exception(FormateurTexte_RS_MauvaisFormat());
    champs[k] = StrToInt(texte.mid(i, Chiffres[k]));
    i += Chiffres[k];
  }
  // Before 30 December 1899 a date is negative and its time of day counts
  // away from it, as in every TDateTime.
  const double jour = double(EncodeDate(champs[0], champs[1], champs[2]));
  const double heure = double(EncodeTime(champs[3], champs[4], champs[5], 0));
  // For 29 December 1899 at 06:00, jour is -1 and heure 0.25, giving -1.25. Adding would give
  // -0.75, which reads as 18:00 on the 30th.
  Valeur = TDateTime(jour < 0 ? jour - heure : jour + heure);
  return r;
}

int32_t TCustomFormateurTexte::EcrireString(const QString& Valeur) { return EcrireTexte(Valeur); }

int32_t TCustomFormateurTexte::LireString(QString& Valeur) {
  // Cleared before the read, so a failed one leaves an empty string, where the numeric readers
  // keep the caller's value.
  Valeur.clear();
  return LireTexte(Valeur);
}

int32_t TCustomFormateurTexte::EcrireGUID(const TGUID& Valeur) { return EcrireTexte(Valeur.ToString()); }

int32_t TCustomFormateurTexte::LireGUID(TGUID& Valeur) {
  QString texte;
  const int32_t r = LireTexte(texte);
  if (r < 0) return r;
  if (!TGUID::Analyser(texte, Valeur))
    throw EConvertError(Format(FormateurTexte_RS_GuidIncorrect(), texte));
  return r;
}

// Enumerations go out by name, not by number; other kinds are left to the base class.
int32_t TCustomFormateurTexte::Write(const void* Valeur, const TTypeInfo* Type) {
  if (Type->Kind != TTypeKind::tkEnumeration) return TCustomFormateur::Write(Valeur, Type);
  const uint32_t ordinal = Type->OrdinalNonSigne(Valeur);
  // Compared as 64-bit values, so a large unsigned ordinal cannot pass for a negative one. The
  // test against the list of names protects the index below: with three names, ordinal 3 raises.
  if (int64_t(ordinal) < Type->MinValue || int64_t(ordinal) > Type->MaxValue ||
      ordinal >= uint32_t(Type->NomsEnum.size()))
    throw ERangeError(Exception_RS_ErreurEcritureFlux());
  return EcrireTexte(Type->NomsEnum[int(ordinal)]);
}

int32_t TCustomFormateurTexte::Read(void* Valeur, const TTypeInfo* Type) {
  if (Type->Kind != TTypeKind::tkEnumeration) return TCustomFormateur::Read(Valeur, Type);
  QString texte;
  const int32_t r = LireTexte(texte);
  // Unlike the other readers, this one also stops at 0: with nothing read, Valeur keeps its
  // content and no error is raised.
  if (r <= 0) return r;
  // Names are matched as the type information matches them: without case.
  qsizetype ordinal = Type->NomsEnum.size() - 1;
  while (ordinal >= 0 && Type->NomsEnum[ordinal].compare(texte, Qt::CaseInsensitive) != 0) --ordinal;
  // The search runs from the last name down and ends at -1 when none matches. The bounds also
  // refuse a name that exists but lies outside the range of this type.
  if (ordinal < 0 || ordinal < Type->MinValue || ordinal > Type->MaxValue)
    throw ERangeError(Exception_RS_ErreurLectureFlux());
  Type->SetOrdinal(Valeur, uint32_t(ordinal));
  return r;
}

// --- TFormateurTexte -----------------------------------------------------------

TFormateurTexte::TFormateurTexte(TypeEncodageFormateur Encodage, const QString& AUniteIndentation, const QString& AEntete,
                                 bool PossedeFlux, TStream* Flux)
    : TCustomFormateurTexte(Encodage, AEntete, PossedeFlux, Flux), FUniteIndentation(AUniteIndentation) {}

// Gives each value a line of its own, whichever typed writer it came from. The line end means the
// text passed on is never empty, so an empty string still produces a line. The header, when due,
// comes before the indentation.
int32_t TFormateurTexte::EcrireTexte(const QString& ATexte) {
  return TCustomFormateurTexte::EcrireTexte(FIndentation + ATexte + QStringLiteral("\r\n"));
}

int32_t TFormateurTexte::DebutSectionEcriture(const QString& Nom) {
  // The name is written before the indentation grows, so it stays at the outer level and the
  // content sits one unit deeper. With a unit of two spaces, section "A" holding 12 gives "A",
  // then "  12".
  const int32_t r = EcrireTexte(Nom);
  FIndentation += FUniteIndentation;
  return r;
}

// Takes nothing from the stream and does not check Nom; it only deepens the indentation, which
// FinSectionLecture takes back.
int32_t TFormateurTexte::DebutSectionLecture(const QString& Nom) {
  FIndentation += FUniteIndentation;
  return 0;
}

int32_t TFormateurTexte::FinSectionEcriture() {
  Desindenter();
  return 0;
}

int32_t TFormateurTexte::FinSectionLecture() {
  Desindenter();
  return 0;
}

// Removes exactly the unit one section start added, so starts and ends must be paired for later
// lines to keep their level. One end too many leaves the indentation empty, since chop stops at
// the start of the string.
void TFormateurTexte::Desindenter() { FIndentation.chop(FUniteIndentation.size()); }

KS_CLASSE_DEFINIE(TCustomFormateurTexte)
KS_CLASSE_DEFINIE(TFormateurTexte)

}  // namespace ks
