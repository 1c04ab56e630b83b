// The typed import fields of one value: integers, strings and their kinds
// (enumerations, telephone numbers, rooms), reals, dates, durations,
// booleans, sex and colours.
//
// A field reads its value from the text of a source (ieFormatString; in the
// other formats it keeps its value, except where a field says otherwise).
// What it cannot take as it stands raises a status (StatutsImport.h) naming
// the problem and its solution; asked with auto-correction it applies that
// solution silently, except for a required value left empty, which is never
// corrected. Only import and export exceptions leave a field.
//
// Empty rule (integer, date, duration): an empty (trimmed) text raises
// EExceptionImportExportChaineObligatoireVide when the field is directly
// required (ChampImportExport.h), even with auto-correction; otherwise,
// without auto-correction, a required field raises
// EExceptionImportExportChaineVide; the value then becomes the default.
//
// Numbers, dates and durations are read and written with the format settings
// all fields share (TChampImportExport::FormatSettings, "the settings"
// below); the program-wide ones are the user's (ReglagesRegionaux.h).
//
// LaValeurEstChangee (AOld, ASSIOldVide): false when the field has no value,
// or when ASSIOldVide holds and AOld is not the default (only an empty old
// value may be replaced), or when the value equals AOld; otherwise AOld takes
// the value and the answer is true.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "importexport/engine/ChampImportExport.h"
#include "importexport/engine/StatutsImport.h"
#include "model/calendrier/Duree.h"

namespace ks {

// A colour of the platform: 0x00BBGGRR.
using TColor = int32_t;

// Accepted words, in order, each with an optional object (a value the
// caller pairs with it; an invalid QVariant for none). Words compare without
// case (the program's collation) unless told otherwise.
class TListeValeursImport {
 public:
  TListeValeursImport() = default;
  TListeValeursImport(std::initializer_list<QString> AValeurs);

  void Ajouter(const QString& AValeur, const QVariant& AObjet = {});
  void Vider() { FEntrees.clear(); }
  int32_t Count() const { return int32_t(FEntrees.size()); }
  // REQUIRES: 0 <= AIndex < Count().
  const QString& Valeur(int32_t AIndex) const { return FEntrees[std::size_t(AIndex)].Valeur; }
  const QVariant& Objet(int32_t AIndex) const { return FEntrees[std::size_t(AIndex)].Objet; }
  QStringList Valeurs() const;
  // The position of the first word equal to AValeur; -1 when none.
  int32_t IndexOf(const QString& AValeur) const;
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool AValeur) { FCaseSensitive = AValeur; }

 private:
  struct TEntree {
    QString Valeur;
    QVariant Objet;
  };
  std::vector<TEntree> FEntrees;
  bool FCaseSensitive = false;
};

// ---------------------------------------------------------------------------
// Readings shared with the list fields

// The values travel as text (ieFormatString).
inline bool EnFormatTexte(const TOptionsFormatImportExport& AFormat) {
  return AFormat.TypeFormat() == TypeFormatImportExport::ieFormatString;
}

// Reads a date: a text without date separator of AReglages that is an
// integer is a compact date (a year of 2 digits when the text is shorter
// than 7 characters, else of 4; year, month, day when the short date format
// starts with "yy", else day, month, year; each part 2 digits but the last),
// its parts joined with the date separator; then the date reading of
// AReglages (StrToDate: a year of two digits is in 2000..2099). False when
// the text is not a date.
bool LireDate(const QString& ATexte, const TFormatSettings& AReglages, TDateTime& ADate);
// Reads a duration: a leading "+", or "-" (negative); the thousands
// separators of AReglages removed; then digits with at most one separator:
// none (hours), "h" or the time separator (hours, then minutes below 60 when
// given), or a decimal separator (the program's at the start, or that of
// AReglages: decimal hours, to the duration of their hundredths). ATexteLu
// is the text once the sign and the separators are gone. False when the
// text is not a duration (an empty part included).
bool LireDuree(const QString& ATexte, const TFormatSettings& AReglages, TypeDuree& ADuree, QString& ATexteLu);
// A designation "<group> element": when the trimmed text starts with "<"
// and holds a ">", the group is the trimmed text between "<" and the first
// ">" and the element the trimmed rest (at most 255 characters); otherwise
// the element is the trimmed text and the group empty.
void SeparerSalle(const QString& ATexte, QString& ASalle, QString& AGroupe);
void SeparerFamille(const QString& ATexte, QString& AFamille, QString& ASousFamille);
// ATexte cut to ALongueur characters (none: the whole text); a character
// outside the basic plane is not split.
QString CouperTexteChamp(const QString& ATexte, int32_t ALongueur);
// The duration in hours and minutes as the fields write it ("h", the
// thousands separator of the settings, no minutes symbol).
QString DureeEnHeuresMinutesChamps(const TypeDuree& ADuree);

// ---------------------------------------------------------------------------
// Integers

// A signed 32-bit integer (decimal, or hexadecimal after "$"), between
// optional bounds (-2147483648 and 2147483647 mean none).
class TChampImportInteger : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportInteger, TChampImport)
 public:
  static constexpr int32_t cSansMinimum = INT32_MIN;
  static constexpr int32_t cSansMaximum = INT32_MAX;

  TChampImportInteger(const QString& ANom, bool AObligatoire, int32_t AValMin = cSansMinimum,
                      int32_t AValMax = cSansMaximum, int32_t ADefaut = 0);

  int32_t Val() const { return FVal; }
  void SetVal(int32_t AValeur) { FVal = AValeur; }
  void SetValDefaut(int32_t AValeur) { FValDefaut = AValeur; }
  void SetValMin(int32_t AValeur) { FValMin = AValeur; }
  void SetValMax(int32_t AValeur) { FValMax = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  QString StrValeur() const override;
  void InitialiserValeur() override;
  // A non-empty text was read.
  bool ValeurEstRenseignee() const override { return FRenseigne; }
  bool LaValeurEstChangee(int32_t& AOldValue, bool ASSIOldVide) const;

 protected:
  int32_t FVal;
  int32_t FValDefaut;
  int32_t FValMin;
  int32_t FValMax;
  bool FRenseigne = false;
};

// ---------------------------------------------------------------------------
// Strings and their kinds

// A string, its checks in this order: an empty value (refused outright when
// the field is directly required; when empty values are not accepted, the
// default with auto-correction when there is one, else
// EExceptionImportExportChaineVide), blanks around it (trimmed), a maximum
// length (cut) and a minimum one (the default; an empty value that is
// accepted passes). A length of 0 or less is no limit. In the other formats
// the checks apply to the current value.
class TChampImportString : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportString, TChampImport)
 public:
  TChampImportString(const QString& ANom, bool AObligatoire, int32_t ALgMax = -1, int32_t ALgMin = -1);

  const QString& Val() const { return FVal; }
  void SetVal(const QString& AValeur) { FVal = AValeur; }
  void SetValDefaut(const QString& AValeur) { FValDefaut = AValeur; }
  void SetAccepterChaineVide(bool AValeur) { FAccepterChaineVide = AValeur; }
  void SetLongueurMax(int32_t AValeur) { FLongueurMax = AValeur; }
  void SetLongueurMin(int32_t AValeur) { FLongueurMin = AValeur; }
  void SetTrim(bool AValeur) { FTrim = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  QString StrValeur() const override { return FVal; }
  void InitialiserValeur() override;
  // The value differs from the default.
  bool ValeurEstRenseignee() const override { return FVal != FValDefaut; }
  bool LaValeurEstChangee(QString& AOldValue, bool ASSIOldVide) const;

 protected:
  // The checks of the value held.
  void ControlerValeur(bool AAutoCorrection);

  QString FVal;
  QString FValDefaut;
  bool FAccepterChaineVide = true;
  int32_t FLongueurMax;
  int32_t FLongueurMin;
  bool FTrim = true;
};

// A string that must be one of a list of values (the list's comparison);
// otherwise EExceptionImportExportEnumere, or the default (even one outside
// the list).
class TChampImportEnumere : public TChampImportString {
  KS_CLASSE_DECLAREE(TChampImportEnumere, TChampImportString)
 public:
  using TChampImportString::TChampImportString;

  const TListeValeursImport& ListeValeurs() const { return FListeValeurs; }
  void SetListeValeurs(const TListeValeursImport& AListe) { FListeValeurs = AListe; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The value is in the list.
  bool ValeurEstRenseignee() const override { return FListeValeurs.IndexOf(FVal) >= 0; }
  // The object paired with the value; an invalid QVariant for none.
  QVariant ValeurObjet() const;

 private:
  TListeValeursImport FListeValeurs;
};

// A telephone number: digits, "+" signs dropped. Any other character raises
// EExceptionImportExportCaractereIncorrect; with auto-correction only the
// digits stay. Then the string's checks.
class TChampImportTelephone : public TChampImportString {
  KS_CLASSE_DECLAREE(TChampImportTelephone, TChampImportString)
 public:
  using TChampImportString::TChampImportString;

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
};

// A room, maybe of a room group ("<group> room"): the string's checks, then
// SeparerSalle.
class TChampImportSalle : public TChampImportString {
  KS_CLASSE_DECLAREE(TChampImportSalle, TChampImportString)
 public:
  using TChampImportString::TChampImportString;

  const QString& Groupe() const { return FGroupe; }
  const QString& Salle() const { return FSalle; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  void InitialiserValeur() override;

 private:
  QString FGroupe;
  QString FSalle;
};

// ---------------------------------------------------------------------------
// Reals, dates, durations

// A real number, never negative, at most a positive maximum (0: none). A
// text that does not read with the settings' decimal separator is read
// again with the other of "," and ".", so that both read alike.
class TChampImportDouble : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportDouble, TChampImport)
 public:
  TChampImportDouble(const QString& ANom, bool AObligatoire, double AValMax = 0, double ADefaut = 0);

  double Val() const { return FVal; }
  void SetVal(double AValeur) { FVal = AValeur; }
  void SetValDefaut(double AValeur) { FValDefaut = AValeur; }
  void SetValMax(double AValeur) { FValMax = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The shortest text of the value with the settings.
  QString StrValeur() const override;
  void InitialiserValeur() override;
  bool ValeurEstRenseignee() const override { return FVal != FValDefaut; }
  bool LaValeurEstChangee(double& AOldValue, bool ASSIOldVide) const;

 protected:
  double FVal;
  double FValDefaut;
  double FValMax;
};

// A date (LireDate), between optional bounds (-1: none).
class TChampImportDate : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportDate, TChampImport)
 public:
  static constexpr double cSansBorne = -1;

  TChampImportDate(const QString& ANom, bool AObligatoire);

  TDateTime Val() const { return FVal; }
  void SetVal(TDateTime AValeur) { FVal = AValeur; }
  void SetValDefaut(TDateTime AValeur) { FValDefaut = AValeur; }
  void SetValMin(TDateTime AValeur) { FValMin = AValeur; }
  void SetValMax(TDateTime AValeur) { FValMax = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The short date.
  QString StrValeur() const override;
  void InitialiserValeur() override;
  // A date above 0 that is not the default.
  bool ValeurEstRenseignee() const override;
  bool LaValeurEstChangee(TDateTime& AOldValue, bool ASSIOldVide) const;

 protected:
  TDateTime FVal;
  TDateTime FValDefaut;
  TDateTime FValMin;
  TDateTime FValMax;
};

// A duration (LireDuree) between optional bounds and a multiple of an
// optional time step (infinite: none); the text is read only in
// ieFormatString (empty otherwise, and the empty rule applies). Outside its
// bounds, auto-correction takes the bound crossed; off the step, the
// nearest multiple (halves to the even one).
class TChampImportDuree : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportDuree, TChampImport)
 public:
  TChampImportDuree(const QString& ANom, bool AObligatoire);

  TypeDuree Val() const { return FVal; }
  void SetVal(const TypeDuree& AValeur) { FVal = AValeur; }
  TypeDuree ValDefaut() const { return FValDefaut; }
  void SetValDefaut(const TypeDuree& AValeur) { FValDefaut = AValeur; }
  TypeDuree ValMin() const { return FValMin; }
  void SetValMin(const TypeDuree& AValeur) { FValMin = AValeur; }
  TypeDuree ValMax() const { return FValMax; }
  void SetValMax(const TypeDuree& AValeur) { FValMax = AValeur; }
  TypeDuree DureePasHoraire() const { return FDureePasHoraire; }
  void SetDureePasHoraire(const TypeDuree& AValeur) { FDureePasHoraire = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // Hours and minutes (DureeEnHeuresMinutesChamps).
  QString StrValeur() const override;
  void InitialiserValeur() override;
  // The value is not infinite.
  bool ValeurEstRenseignee() const override { return !FVal.EstInfinie(); }
  bool LaValeurEstChangee(TypeDuree& AOldValue, bool ASSIOldVide) const;

 protected:
  TypeDuree FVal;
  TypeDuree FValDefaut;
  TypeDuree FValMin;
  TypeDuree FValMax;
  TypeDuree FDureePasHoraire;
};

// ---------------------------------------------------------------------------
// Words, colours

// A boolean among accepted words (without case): "1", "OUI", "O", "VRAI",
// "V" true, "0", "NON", "N", "FAUX", "F" false; any other text, the empty
// one included, raises EExceptionImportExportEnumere, or gives the default.
class TChampImportBoolean : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportBoolean, TChampImport)
 public:
  TChampImportBoolean(const QString& ANom, bool AObligatoire);

  bool Val() const { return FVal; }
  void SetVal(bool AValeur) { FVal = AValeur; }
  void SetValDefaut(bool AValeur) { FValDefaut = AValeur; }
  // The words, each true when it has an object.
  const TListeValeursImport& ListeValeurs() const { return FListeValeurs; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // "O" or "N".
  QString StrValeur() const override;
  void InitialiserValeur() override;
  // Always true.
  bool ValeurEstRenseignee() const override { return true; }
  bool LaValeurEstChangee(bool& AOldValue, bool ASSIOldVide) const;

 protected:
  bool FVal = false;
  bool FValDefaut = false;
  TListeValeursImport FListeValeurs;
};

// The sex, true for female: "F", "Feminin", "Féminin", "Fille", "2" female;
// "M", "G", "H", "Masculin", "Garçon", "1" male.
class TChampImportSexe : public TChampImportBoolean {
  KS_CLASSE_DECLAREE(TChampImportSexe, TChampImportBoolean)
 public:
  TChampImportSexe(const QString& ANom, bool AObligatoire);
  // "F" or "M".
  QString StrValeur() const override;
};

// A colour, read in every format: an integer (decimal, or hexadecimal after
// "$") taken as it is; an empty text leaves the value as it was.
class TChampImportCouleur : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportCouleur, TChampImport)
 public:
  static constexpr TColor cCouleurParDefaut = 8421504;  // grey

  TChampImportCouleur(const QString& ANom, bool AObligatoire, TColor AValDefaut = cCouleurParDefaut);

  TColor Val() const { return FVal; }
  void SetVal(TColor AValeur) { FVal = AValeur; }
  void SetValDefaut(TColor AValeur) { FValDefaut = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The decimal text.
  QString StrValeur() const override;
  void InitialiserValeur() override;
  bool ValeurEstRenseignee() const override { return FVal != FValDefaut; }
  bool LaValeurEstChangee(TColor& AOldValue, bool ASSIOldVide) const;

 protected:
  TColor FVal;
  TColor FValDefaut;
};

}  // namespace ks
