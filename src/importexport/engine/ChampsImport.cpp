/*
 * Turns the text of a source value into a typed value, and the value back into text. The SetFrom
 * methods mostly share one course: check the format, trim, parse, check the limits, then store. At
 * each failure they throw a status when auto-correction is off, or put in a replacement, mostly
 * the default, when it is on. ValeurEstRenseignee and LaValeurEstChangee then tell the caller
 * whether its old value should be replaced. A field used again needs InitialiserValeur first,
 * because a SetFrom that returns early or throws can leave the earlier value in place.
 */
#include "importexport/engine/ChampsImport.h"

#include <cmath>
#include <utility>

#include "core/text/Collation.h"
#include "importexport/engine/FormateursDuree.h"

namespace ks {

// ---------------------------------------------------------------------------
// Accepted words

TListeValeursImport::TListeValeursImport(std::initializer_list<QString> AValeurs) {
  for (const QString& valeur : AValeurs) Ajouter(valeur);
}

// Duplicates are not refused, but IndexOf stops at the first match, so a later word equal to an
// earlier one is never found.
void TListeValeursImport::Ajouter(const QString& AValeur, const QVariant& AObjet) {
  FEntrees.push_back({AValeur, AObjet});
}

QStringList TListeValeursImport::Valeurs() const {
  QStringList valeurs;
  valeurs.reserve(qsizetype(FEntrees.size()));
  for (const TEntree& entree : FEntrees) valeurs.append(entree.Valeur);
  return valeurs;
}

// Equality is that of ComparerTextes under the list's case setting, not of QString, so one text
// can match several entries; the order of adding decides which one wins.
int32_t TListeValeursImport::IndexOf(const QString& AValeur) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (ComparerTextes(FEntrees[std::size_t(i)].Valeur, AValeur, FCaseSensitive) == 0) return i;
  return -1;
}

// ---------------------------------------------------------------------------
// Shared readings

namespace {

// Only the ASCII digits count; QChar::isDigit would also let in the digits of other scripts.
bool EstChiffreChamp(QChar AC) { return AC >= u'0' && AC <= u'9'; }

// The empty rule of the integer, date and duration fields: raises, or lets
// the caller take the default.
void RegleDuVideChamp(const TChampImport& AChamp, bool AAutoCorrection) {
  // Tested before the correction flag is looked at, because this status has no solution to apply.
  // When the function returns, the caller stores the default itself.
  if (AChamp.EstDirectementObligatoire())
    throw EExceptionImportExportChaineObligatoireVide(TypeSolutionErreurImportation::SEI_PasDeSolution, AChamp.Nom());
  if (!AAutoCorrection && AChamp.EstObligatoire())
    throw EExceptionImportExportChaineVide(TypeSolutionErreurImportation::SEI_ValeurDefaut, AChamp.Nom());
}

// A duration bound or step is set when it is a number.
bool DureeFixee(const TypeDuree& ADuree) { return !ADuree.EstInfinie() && !ADuree.EstNAN(); }

// Shared by the LaValeurEstChangee methods. AOldValue is written only on the way to true, so a
// second call with the same value answers false. With default 0, value 8 and old value 5, the
// answer is false under ASSIOldVide, since 5 is not empty; without it, AOldValue becomes 8 and the
// answer is true.
template <class T>
bool ValeurChangeeChamp(bool ARenseignee, const T& AVal, const T& ADefaut, T& AOldValue, bool ASSIOldVide) {
  if (!ARenseignee) return false;
  if (ASSIOldVide && !(AOldValue == ADefaut)) return false;
  if (AOldValue == AVal) return false;
  AOldValue = AVal;
  return true;
}

// Splits "<Nord> 101" into the group "Nord" and the element "101". A text with "<" but no ">" is
// no group and stays whole as the element. The cut to 255 characters applies only to an element
// that follows a group.
void SeparerDesignationChamp(const QString& ATexte, QString& AElement, QString& AGroupe) {
  const QString texte = Trim(ATexte);
  const qsizetype fin = texte.indexOf(u'>');
  if (texte.startsWith(u'<') && fin >= 0) {
    // Index 0 holds "<", so fin is at least 1 and the length fin - 1 is never negative; mid would
    // take a negative length as "up to the end".
    AGroupe = Trim(texte.mid(1, fin - 1));
    AElement = CouperTexteChamp(Trim(texte.mid(fin + 1)), 255);
  } else {
    AElement = texte;
    AGroupe.clear();
  }
}

}  // namespace

// Lengths count UTF-16 units. A negative length means no limit here, but 0 gives an empty text, so
// callers for which 0 means no limit must test for it first.
QString CouperTexteChamp(const QString& ATexte, int32_t ALongueur) {
  if (ALongueur < 0 || ATexte.size() <= ALongueur) return ATexte;
  // A character outside the basic plane is kept whole or left out whole.
  if (ALongueur > 0 && ATexte[ALongueur - 1].isHighSurrogate() && ATexte[ALongueur].isLowSurrogate()) --ALongueur;
  return ATexte.left(ALongueur);
}

// Compact dates are given separators first, so that one StrToDate call reads both forms. With "/"
// and a day-first format, "010915" becomes "01/09/15"; with a year-first format, "20150901"
// becomes "2015/09/01".
bool LireDate(const QString& ATexte, const TFormatSettings& AReglages, TDateTime& ADate) {
  QString texte = ATexte;
  int32_t entier = 0;
  // Only the success of the integer reading counts, as a test that the text is one plain number;
  // entier is not used afterwards.
  if (!ATexte.contains(AReglages.DateSeparator) && TryStrToInt(ATexte, entier)) {
    // Needed only when the year comes first. In the other order the year is whatever follows the
    // fourth character, be it two or four digits.
    const qsizetype chiffresAnnee = ATexte.size() < 7 ? 2 : 4;
    const QString separateur(AReglages.DateSeparator);
    if (AReglages.ShortDateFormat.startsWith(QStringLiteral("yy"), Qt::CaseInsensitive))
      texte = ATexte.left(chiffresAnnee) + separateur + ATexte.mid(chiffresAnnee, 2) + separateur +
              ATexte.mid(chiffresAnnee + 2);
    else
      texte = ATexte.left(2) + separateur + ATexte.mid(2, 2) + separateur + ATexte.mid(4);
  }
  // Conversion errors stop here, so callers can turn false into an import status or the default.
  // ADate is not assigned in that case.
  try {
    ADate = StrToDate(texte, AReglages);
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

// Works in three steps: strip the sign and thousands separators, find the single separator and its
// kind, then convert the parts. "-1h15" is read as "1h15", gives 60 + 15 = 75 minutes, and is
// negated at the end. ADuree is written only on success.
bool LireDuree(const QString& ATexte, const TFormatSettings& AReglages, TypeDuree& ADuree, QString& ATexteLu) {
  QString texte = ATexte;
  bool negatif = false;
  // The sign is taken off first and applied to the whole duration at the end; read as part of the
  // hours, the minus of "-0h30" would be lost on the 0. Only one sign is removed, and a second one
  // fails the scan below.
  if (texte.startsWith(u'+')) {
    texte.remove(0, 1);
  } else if (texte.startsWith(u'-')) {
    texte.remove(0, 1);
    negatif = true;
  }
  // Must come before the scan, which would refuse the blank in "1 234h00".
  if (!AReglages.ThousandSeparator.isNull()) texte.remove(AReglages.ThousandSeparator);
  // Stored before any check, so that a caller can quote the text in its status even when the
  // reading fails.
  ATexteLu = texte;

  enum class TypeSeparateur { Aucun, HeuresMinutes, Decimal };
  TypeSeparateur genre = TypeSeparateur::Aucun;
  qsizetype position = -1;
  // After this loop the text holds digits and at most one separator, at position. The hours test
  // comes first, so a character that is both time and decimal separator means hours and minutes.
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (EstChiffreChamp(c)) continue;
    // A second character that is not a digit ends the reading, whatever it is, as in "1h15h".
    if (position >= 0) return false;
    if (c == u'h' || c == AReglages.TimeSeparator)
      genre = TypeSeparateur::HeuresMinutes;
    else if (c == SymbolesDuree().SeparateurDecimal || c == AReglages.DecimalSeparator)
      genre = TypeSeparateur::Decimal;
    else
      return false;
    position = i;
  }

  TypeDuree duree;
  int32_t heures = 0;
  switch (genre) {
    case TypeSeparateur::Aucun:
      if (!TryStrToInt(texte, heures)) return false;
      // A bare number is hours: "75" gives 4500 minutes. The product is made in double because it
      // could overflow 32 bits.
      duree = DureeEnMinutes(double(heures) * 60.0);
      break;
    case TypeSeparateur::HeuresMinutes: {
      int32_t minutes = 0;
      const QString apres = texte.mid(position + 1);
      if (!TryStrToInt(texte.left(position), heures)) return false;
      // Minutes may be left out, so "1h" is one hour, but "1h60" is refused. They cannot be
      // negative, since the scan let only digits through.
      if (!apres.isEmpty() && (!TryStrToInt(apres, minutes) || minutes >= 60)) return false;
      duree = DureeEnMinutes(double(heures) * 60.0 + minutes);
      break;
    }
    case TypeSeparateur::Decimal: {
      // Either decimal separator was accepted by the scan, but TryStrToFloat knows only that of
      // AReglages, so it is put in place of the one found.
      texte[position] = AReglages.DecimalSeparator;
      double heuresDecimales = 0;
      if (!TryStrToFloat(texte, heuresDecimales, AReglages)) return false;
      // "1,25" hours is passed on as 125 hundredths.
      duree = DureeDepuisCentiemesDHeure(heuresDecimales * 100.0);
      break;
    }
  }
  ADuree = negatif ? TypeDuree(-duree.FValeur) : duree;
  return true;
}

void SeparerSalle(const QString& ATexte, QString& ASalle, QString& AGroupe) {
  SeparerDesignationChamp(ATexte, ASalle, AGroupe);
}

// The two results are crossed on purpose: the family is the part between "<" and ">", the
// sub-family the element after it.
void SeparerFamille(const QString& ATexte, QString& AFamille, QString& ASousFamille) {
  SeparerDesignationChamp(ATexte, ASousFamille, AFamille);
}

QString DureeEnHeuresMinutesChamps(const TypeDuree& ADuree) {
  const QChar milliers = TChampImportExport::FormatSettings().ThousandSeparator;
  // A null separator must become an empty string; converted directly, it would give a string
  // holding the character U+0000.
  return TFormateurDureeEnHeuresEtMinutes(SymbolesDuree().Heures, QString(), milliers.isNull() ? QString() : milliers)
      .DureeEnChaine(ADuree);
}

// ---------------------------------------------------------------------------
// Integer

TChampImportInteger::TChampImportInteger(const QString& ANom, bool AObligatoire, int32_t AValMin, int32_t AValMax,
                                         int32_t ADefaut)
    : TChampImport(ANom, AObligatoire), FVal(ADefaut), FValDefaut(ADefaut), FValMin(AValMin), FValMax(AValMax) {}

// Here the value changes only at the end or by a correction, so a thrown status leaves the
// previous one. An empty text takes the default without marking the field as filled.
void TChampImportInteger::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                  bool AAutoCorrection) {
  if (!EnFormatTexte(AFormat)) return;
  const QString brut = AVal.toString();
  const QString texte = Trim(brut);
  if (texte.isEmpty()) {
    RegleDuVideChamp(*this, AAutoCorrection);
    FVal = FValDefaut;
    return;
  }
  // Set before the parse, so a faulty text replaced by the default still counts as filled, and the
  // default can then replace an old value.
  FRenseigne = true;
  int32_t valeur = 0;
  if (!TryStrToInt(texte, valeur)) {
    if (!AAutoCorrection)
      throw EExceptionImportExportFormatEntier(TypeSolutionErreurImportation::SEI_ValeurDefaut, brut, texte);
    FVal = FValDefaut;
    return;
  }
  // No 32-bit value lies beyond these two markers, so the flags serve mainly the status, where a
  // missing bound is given as an empty text.
  const bool avecMin = FValMin != cSansMinimum;
  const bool avecMax = FValMax != cSansMaximum;
  if ((avecMin && valeur < FValMin) || (avecMax && valeur > FValMax)) {
    if (!AAutoCorrection)
      throw EExceptionImportExportHorsBornes(TypeSolutionErreurImportation::SEI_ValeurDefaut,
                                             avecMin ? QString::number(FValMin) : QString(),
                                             avecMax ? QString::number(FValMax) : QString(), texte);
    // The correction is the default, not the nearest bound: with bounds 1 to 10 and a default of
    // 5, "12" gives 5. The default itself is not checked against the bounds.
    FVal = FValDefaut;
    return;
  }
  FVal = valeur;
}

QString TChampImportInteger::StrValeur() const { return QString::number(FVal); }

void TChampImportInteger::InitialiserValeur() {
  FVal = FValDefaut;
  FRenseigne = false;
  TChampImport::InitialiserValeur();
}

// Being filled depends on FRenseigne and not on the value, so reading "0" with a default of 0 can
// still replace an old 5.
bool TChampImportInteger::LaValeurEstChangee(int32_t& AOldValue, bool ASSIOldVide) const {
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal, FValDefaut, AOldValue, ASSIOldVide);
}

// ---------------------------------------------------------------------------
// Strings

TChampImportString::TChampImportString(const QString& ANom, bool AObligatoire, int32_t ALgMax, int32_t ALgMin)
    : TChampImport(ANom, AObligatoire), FLongueurMax(ALgMax), FLongueurMin(ALgMin) {}

// FVal takes the raw text before the checks, so after a thrown status the field holds the refused
// text, unlike the integer field.
void TChampImportString::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                 bool AAutoCorrection) {
  if (EnFormatTexte(AFormat)) FVal = AVal.toString();
  ControlerValeur(AAutoCorrection);
}

// Each check works on the result of the one before. With a maximum of 5 and auto-correction, "
// Dupont " is trimmed to "Dupont", then cut to "Dupon", and the minimum length is compared with
// that.
void TChampImportString::ControlerValeur(bool AAutoCorrection) {
  using enum TypeSolutionErreurImportation;
  if (FVal.isEmpty()) {
    if (EstDirectementObligatoire()) throw EExceptionImportExportChaineObligatoireVide(SEI_PasDeSolution, Nom());
    if (!FAccepterChaineVide) {
      // An empty default would correct nothing, so the status is raised even with auto-correction.
      // A default that is used goes on through the trim and length checks below.
      if (!AAutoCorrection || FValDefaut.isEmpty()) throw EExceptionImportExportChaineVide(SEI_ValeurDefaut, Nom());
      FVal = FValDefaut;
    }
  }
  if (FTrim) {
    const QString rogne = Trim(FVal);
    // Compared with the original so that the status is raised only when there are blanks to
    // remove.
    if (rogne != FVal) {
      if (!AAutoCorrection) throw EExceptionImportExportTrim(SEI_Modification, FVal);
      FVal = rogne;
    }
  }
  if (FLongueurMax > 0 && FVal.size() > FLongueurMax) {
    if (!AAutoCorrection) throw EExceptionImportExportChaineTropLongue(SEI_Modification, FVal, FLongueurMax);
    FVal = CouperTexteChamp(FVal, FLongueurMax);
  }
  if (FLongueurMin > 0 && FVal.size() < FLongueurMin && !(FVal.isEmpty() && FAccepterChaineVide)) {
    if (!AAutoCorrection) throw EExceptionImportExportChaineTropCourte(SEI_AIgnorer, FVal, FLongueurMin);
    // The last step: the default is stored as it is, with no further length check.
    FVal = FValDefaut;
  }
}

void TChampImportString::InitialiserValeur() {
  FVal = FValDefaut;
  TChampImport::InitialiserValeur();
}

bool TChampImportString::LaValeurEstChangee(QString& AOldValue, bool ASSIOldVide) const {
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal, FValDefaut, AOldValue, ASSIOldVide);
}

// The base class runs first, so the list is searched with the trimmed and possibly cut text. A
// match found without case keeps the spelling of the source, not that of the list.
void TChampImportEnumere::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                  bool AAutoCorrection) {
  TChampImportString::SetFrom(AVal, AFormat, AAutoCorrection);
  if (FListeValeurs.IndexOf(FVal) >= 0) return;
  if (!AAutoCorrection)
    throw EExceptionImportExportEnumere(TypeSolutionErreurImportation::SEI_ValeurDefaut, FListeValeurs.Valeurs());
  FVal = FValDefaut;
}

// Searches again at each call, so the object follows the current value and list, including a value
// given through SetVal.
QVariant TChampImportEnumere::ValeurObjet() const {
  const int32_t index = FListeValeurs.IndexOf(FVal);
  return index < 0 ? QVariant() : FListeValeurs.Objet(index);
}

// Filters the raw text itself instead of calling the string's SetFrom, so that the length checks
// see digits only. "+33 (0)1" becomes "3301" with auto-correction and raises a status without it,
// because of the blank and the brackets. A lone "+" in front of digits raises nothing.
void TChampImportTelephone::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                    bool AAutoCorrection) {
  if (EnFormatTexte(AFormat)) {
    const QString texte = AVal.toString();
    QString chiffres;
    bool autreCaractere = false;
    for (const QChar c : texte) {
      if (EstChiffreChamp(c))
        chiffres += c;
      else if (c != u'+')
        autreCaractere = true;
    }
    // Thrown before FVal is assigned, so the earlier number stays.
    if (autreCaractere && !AAutoCorrection)
      throw EExceptionImportExportCaractereIncorrect(TypeSolutionErreurImportation::SEI_Modification, texte);
    FVal = chiffres;
  }
  ControlerValeur(AAutoCorrection);
}

// The length limits apply to the whole designation, group included. The split is reached only when
// the checks pass, so a status leaves FSalle and FGroupe as they were.
void TChampImportSalle::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                bool AAutoCorrection) {
  TChampImportString::SetFrom(AVal, AFormat, AAutoCorrection);
  SeparerSalle(FVal, FSalle, FGroupe);
}

// The parts are emptied, not split from the default.
void TChampImportSalle::InitialiserValeur() {
  FGroupe.clear();
  FSalle.clear();
  TChampImportString::InitialiserValeur();
}

// ---------------------------------------------------------------------------
// Reals

TChampImportDouble::TChampImportDouble(const QString& ANom, bool AObligatoire, double AValMax, double ADefaut)
    : TChampImport(ANom, AObligatoire), FVal(ADefaut), FValDefaut(ADefaut), FValMax(AValMax) {}

// The empty rule of the integer, date and duration fields is not applied here: an empty text goes
// to the parse like any other.
void TChampImportDouble::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                 bool AAutoCorrection) {
  if (!EnFormatTexte(AFormat)) return;
  const TFormatSettings& reglages = FormatSettings();
  const QString brut = AVal.toString();
  const QString texte = Trim(brut);
  double valeur = 0;
  bool lu = TryStrToFloat(texte, valeur, reglages);
  if (!lu) {
    // The other separator, through a copy: nothing shared changes.
    TFormatSettings autres = reglages;
    // With "," in the settings, "12.5" fails the first reading and succeeds here with ".".
    autres.DecimalSeparator = reglages.DecimalSeparator == u',' ? u'.' : u',';
    lu = TryStrToFloat(texte, valeur, autres);
  }
  if (!lu) {
    if (!AAutoCorrection)
      throw EExceptionImportExportFormatDouble(TypeSolutionErreurImportation::SEI_ValeurDefaut, brut, texte);
    FVal = FValDefaut;
    return;
  }
  // The lower limit is fixed at 0, while a maximum of 0 or less sets no upper limit; the status
  // then gets an empty text for it.
  if (valeur < 0 || (FValMax > 0 && valeur > FValMax)) {
    if (!AAutoCorrection)
      throw EExceptionImportExportHorsBornes(TypeSolutionErreurImportation::SEI_ValeurDefaut,
                                             FloatToStr(0.0, reglages),
                                             FValMax > 0 ? FloatToStr(FValMax, reglages) : QString(), texte);
    FVal = FValDefaut;
    return;
  }
  FVal = valeur;
}

QString TChampImportDouble::StrValeur() const { return FloatToStr(FVal, FormatSettings()); }

void TChampImportDouble::InitialiserValeur() {
  FVal = FValDefaut;
  TChampImport::InitialiserValeur();
}

// Being filled means differing from the default, so with a default of 0 a "0" read from the source
// does not replace an old 12.5, unlike in the integer field.
bool TChampImportDouble::LaValeurEstChangee(double& AOldValue, bool ASSIOldVide) const {
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal, FValDefaut, AOldValue, ASSIOldVide);
}

// ---------------------------------------------------------------------------
// Dates

TChampImportDate::TChampImportDate(const QString& ANom, bool AObligatoire)
    : TChampImport(ANom, AObligatoire), FVal(0), FValDefaut(0), FValMin(cSansBorne), FValMax(cSansBorne) {}

// A thrown status leaves the previous date in place; both a text that is no date and a date
// outside the bounds are corrected to the default.
void TChampImportDate::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) {
  if (!EnFormatTexte(AFormat)) return;
  const TFormatSettings& reglages = FormatSettings();
  const QString texte = Trim(AVal.toString());
  if (texte.isEmpty()) {
    RegleDuVideChamp(*this, AAutoCorrection);
    FVal = FValDefaut;
    return;
  }
  TDateTime date;
  if (!LireDate(texte, reglages, date)) {
    // Today's date goes with the status as a sample of the expected notation.
    if (!AAutoCorrection)
      throw EExceptionImportExportFormatDate(TypeSolutionErreurImportation::SEI_ValeurDefaut, texte,
                                             DateToStr(Today(), reglages));
    FVal = FValDefaut;
    return;
  }
  // The marker -1 has to be excluded explicitly: taken as a real maximum, it would refuse every
  // later date.
  const bool avecMin = FValMin != cSansBorne;
  const bool avecMax = FValMax != cSansBorne;
  if ((avecMin && date < FValMin) || (avecMax && date > FValMax)) {
    if (!AAutoCorrection)
      throw EExceptionImportExportHorsBornes(TypeSolutionErreurImportation::SEI_ValeurDefaut,
                                             avecMin ? DateToStr(FValMin, reglages) : QString(),
                                             avecMax ? DateToStr(FValMax, reglages) : QString(), texte);
    FVal = FValDefaut;
    return;
  }
  FVal = date;
}

QString TChampImportDate::StrValeur() const { return DateToStr(FVal, FormatSettings()); }

void TChampImportDate::InitialiserValeur() {
  FVal = FValDefaut;
  TChampImport::InitialiserValeur();
}

// 0 stands for no date, so it is never a filled value, even when the default is something else.
bool TChampImportDate::ValeurEstRenseignee() const { return FVal > 0 && FVal != FValDefaut; }

bool TChampImportDate::LaValeurEstChangee(TDateTime& AOldValue, bool ASSIOldVide) const {
  // Passes the inner numbers, so the old date is updated in place through its Valeur member.
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal.Valeur, FValDefaut.Valeur, AOldValue.Valeur, ASSIOldVide);
}

// ---------------------------------------------------------------------------
// Durations

TChampImportDuree::TChampImportDuree(const QString& ANom, bool AObligatoire)
    : TChampImport(ANom, AObligatoire),
      FValMin(DureeInfinie()),
      FValMax(DureeInfinie()),
      FDureePasHoraire(DureeInfinie()) {}

void TChampImportDuree::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                bool AAutoCorrection) {
  using enum TypeSolutionErreurImportation;
  const TFormatSettings& reglages = FormatSettings();
  // Another format gives an empty text rather than an early return, so the value becomes the
  // default, or a required field raises its status, where most other fields keep what they hold.
  const QString texte = EnFormatTexte(AFormat) ? Trim(AVal.toString()) : QString();
  if (texte.isEmpty()) {
    RegleDuVideChamp(*this, AAutoCorrection);
    FVal = FValDefaut;
    return;
  }
  TypeDuree valeur;
  QString texteLu;
  if (!LireDuree(texte, reglages, valeur, texteLu)) {
    // The examples: hours and minutes around "h", then around the time
    // separator (1:25 is 85 minutes).
    if (!AAutoCorrection)
      throw EExceptionImportExportDureeIncorrecte(SEI_ValeurDefaut, texteLu, SymbolesDuree().Heures,
                                                  QString(reglages.TimeSeparator));
    FVal = FValDefaut;
    return;
  }
  // An infinite or NaN bound counts as absent.
  const bool sousMin = DureeFixee(FValMin) && valeur < FValMin;
  const bool surMax = DureeFixee(FValMax) && valeur > FValMax;
  if (sousMin || surMax) {
    if (!AAutoCorrection)
      throw EExceptionImportExportHorsBornes(SEI_ValeurDefaut, DureeEnHeuresMinutesChamps(FValMin),
                                             DureeEnHeuresMinutesChamps(FValMax), texte);
    // The bound crossed is taken here, not the default, and it still goes through the step check:
    // with a maximum of 100 minutes and a step of 30, "2h30" becomes 100 minutes, then 90.
    valeur = sousMin ? FValMin : FValMax;
  }
  // The test above zero also keeps the division below from dividing by zero.
  if (DureeFixee(FDureePasHoraire) && FDureePasHoraire > 0.0) {
    // The ratio in minutes, taken to within 1E-9 so that a half stays a half
    // (75 / 30 minutes is 2.5, not 2.5000000000000004).
    double rapport = DureeEnUnitesReel(valeur, 1440.0) / DureeEnUnitesReel(FDureePasHoraire, 1440.0);
    // Gives the nearest half, which replaces the ratio only when the two differ by less than 1E-9;
    // 2.4 stays 2.4.
    const double demis = std::nearbyint(rapport * 2.0) / 2.0;
    if (std::fabs(rapport - demis) < 1e-9) rapport = demis;
    // Doubles hold halves exactly up to 2^52, about 4.5E15. Larger ratios, and NaN, fail this test
    // and keep the value without a step check.
    if (std::fabs(rapport) < 4.0e15) {
      // A half goes to the even multiple: with a step of 30 minutes, 75 gives 2.5, then 2, so 60
      // minutes; 105 gives 3.5, then 4, so 120.
      const TypeDuree multiple = FDureePasHoraire * double(Round(rapport));
      if (!(valeur == multiple)) {
        if (!AAutoCorrection)
          throw EExceptionImportExportDureeMultiplePasHoraire(SEI_Modification, texte,
                                                              DureeEnHeuresMinutesChamps(FDureePasHoraire));
        valeur = multiple;
      }
    }
  }
  FVal = valeur;
}

QString TChampImportDuree::StrValeur() const { return DureeEnHeuresMinutesChamps(FVal); }

void TChampImportDuree::InitialiserValeur() {
  FVal = FValDefaut;
  TChampImport::InitialiserValeur();
}

bool TChampImportDuree::LaValeurEstChangee(TypeDuree& AOldValue, bool ASSIOldVide) const {
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal, FValDefaut, AOldValue, ASSIOldVide);
}

// ---------------------------------------------------------------------------
// Booleans and sex

TChampImportBoolean::TChampImportBoolean(const QString& ANom, bool AObligatoire) : TChampImport(ANom, AObligatoire) {
  // The order here is also the order in which a status lists the accepted words.
  static const std::pair<const char*, bool> mots[] = {{"1", true},    {"0", false},    {"OUI", true}, {"NON", false},
                                                      {"O", true},    {"N", false},    {"VRAI", true}, {"FAUX", false},
                                                      {"V", true},    {"F", false}};
  // The meaning lies in whether an object is present, not in its content: SetFrom tests isValid,
  // so a false word must get an invalid QVariant; QVariant(false) would read as true.
  for (const auto& [mot, vrai] : mots) FListeValeurs.Ajouter(QString::fromUtf8(mot), vrai ? QVariant(true) : QVariant());
}

void TChampImportBoolean::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                  bool AAutoCorrection) {
  if (!EnFormatTexte(AFormat)) return;
  // An empty text is not treated apart: it is in neither word list of this file, so it is handled
  // as an unknown word.
  const int32_t index = FListeValeurs.IndexOf(Trim(AVal.toString()));
  if (index >= 0) {
    FVal = FListeValeurs.Objet(index).isValid();
    return;
  }
  if (!AAutoCorrection)
    throw EExceptionImportExportEnumere(TypeSolutionErreurImportation::SEI_ValeurDefaut, FListeValeurs.Valeurs());
  FVal = FValDefaut;
}

QString TChampImportBoolean::StrValeur() const { return FVal ? QStringLiteral("O") : QStringLiteral("N"); }

void TChampImportBoolean::InitialiserValeur() {
  FVal = FValDefaut;
  TChampImport::InitialiserValeur();
}

// A boolean always counts as filled, so a false that was read can replace an old true. Under
// ASSIOldVide only an old value equal to the default is replaced.
bool TChampImportBoolean::LaValeurEstChangee(bool& AOldValue, bool ASSIOldVide) const {
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal, FValDefaut, AOldValue, ASSIOldVide);
}

// Changes only the words and the text written; the reading is the inherited SetFrom, which works
// from FListeValeurs.
TChampImportSexe::TChampImportSexe(const QString& ANom, bool AObligatoire) : TChampImportBoolean(ANom, AObligatoire) {
  static const std::pair<const char*, bool> mots[] = {
      {"F", true},        {"M", false},      {"G", false},  {"H", false},      {"Feminin", true}, {"Masculin", false},
      {"Féminin", true},  {"Fille", true},   {"Garçon", false}, {"2", true},   {"1", false}};
  // The base constructor has already filled the list with its own words. Left there, they would be
  // found first and turn meanings round: "F" would be false and "1" true, the opposite of what is
  // meant here.
  FListeValeurs.Vider();
  for (const auto& [mot, feminin] : mots)
    FListeValeurs.Ajouter(QString::fromUtf8(mot), feminin ? QVariant(true) : QVariant());
}

QString TChampImportSexe::StrValeur() const { return FVal ? QStringLiteral("F") : QStringLiteral("M"); }

// ---------------------------------------------------------------------------
// Colours

TChampImportCouleur::TChampImportCouleur(const QString& ANom, bool AObligatoire, TColor AValDefaut)
    : TChampImport(ANom, AObligatoire), FVal(AValDefaut), FValDefaut(AValDefaut) {}

// The format is not looked at, and no range is checked: "255" and "$FF" both give 255, which is
// pure red in the 0x00BBGGRR order. An empty text returns before any status, even for a required
// field.
void TChampImportCouleur::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport&, bool AAutoCorrection) {
  const QString texte = Trim(AVal.toString());
  if (texte.isEmpty()) return;
  TColor couleur = 0;
  if (TryStrToInt(texte, couleur)) {
    FVal = couleur;
    return;
  }
  if (!AAutoCorrection)
    throw EExceptionImportExportFormatCouleur(TypeSolutionErreurImportation::SEI_ValeurDefaut, texte);
  FVal = FValDefaut;
}

QString TChampImportCouleur::StrValeur() const { return QString::number(FVal); }

void TChampImportCouleur::InitialiserValeur() {
  FVal = FValDefaut;
  TChampImport::InitialiserValeur();
}

// A colour equal to the default counts as not filled, so it never replaces an old one.
bool TChampImportCouleur::LaValeurEstChangee(TColor& AOldValue, bool ASSIOldVide) const {
  return ValeurChangeeChamp(ValeurEstRenseignee(), FVal, FValDefaut, AOldValue, ASSIOldVide);
}

// One line for each KS_CLASSE_DECLAREE of the header; a field class added there in the same way
// needs its own line here.
KS_CLASSE_DEFINIE(TChampImportInteger)
KS_CLASSE_DEFINIE(TChampImportString)
KS_CLASSE_DEFINIE(TChampImportEnumere)
KS_CLASSE_DEFINIE(TChampImportTelephone)
KS_CLASSE_DEFINIE(TChampImportSalle)
KS_CLASSE_DEFINIE(TChampImportDouble)
KS_CLASSE_DEFINIE(TChampImportDate)
KS_CLASSE_DEFINIE(TChampImportDuree)
KS_CLASSE_DEFINIE(TChampImportBoolean)
KS_CLASSE_DEFINIE(TChampImportSexe)
KS_CLASSE_DEFINIE(TChampImportCouleur)

}  // namespace ks
