// Durations as text, in two notations: hours and minutes with their unit
// symbols (1h15) and decimal hours (1,25). A formatter writes a duration and
// reads a text back; a text it cannot read gives an error object, never an
// exception, and the null duration.
//
// The duration symbols of the program are the hours letter "h", the minutes
// symbol "mn" and the seconds letter "s", with the decimal separator of the
// user's settings as they were when the program started (taken by
// InitialiserImportExport, else on first use).
//
// Durations are TypeDuree (model/calendrier/Duree.h): days in a double; the
// null duration is a NaN, the infinite one an infinity.
//
// Threads: the main thread (formatters are plain objects; the symbols are
// process-wide).
#pragma once

#include <QChar>
#include <QString>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Duree.h"

namespace ks {

// The null duration (a NaN), which a failed reading leaves.
TypeDuree DureeNulle();
// The infinite duration: no bound, no step.
TypeDuree DureeInfinie();
// ANombre minutes.
TypeDuree DureeEnMinutes(double ANombre);

// The duration symbols of the program.
struct TSymbolesDuree {
  QString Heures;
  QString Minutes;
  QString Secondes;
  // The decimal separator of the user's settings at the start.
  QChar SeparateurDecimal;
};
// Made on first use (InitialiserImportExport uses it first).
const TSymbolesDuree& SymbolesDuree();

class TSymbolesDureeProgramme : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSymbolesDureeProgramme, TClasseFinalisable)
 public:
  static void Finaliser();
};

// A text that is not a duration: "Impossible de convertir en durée la
// chaîne "<text>"." and, when there is one, a blank and the detail.
class TErreurChaineEnDuree : public TErreur {
  KS_CLASSE_DECLAREE(TErreurChaineEnDuree, TErreur)
 public:
  TErreurChaineEnDuree(const QString& AChaine, const QString& ADetail);
  // The detail is AFormat filled with AArguments.
  template <class... T>
    requires(sizeof...(T) > 0)
  TErreurChaineEnDuree(const QString& AChaine, const QString& AFormat, const T&... AArguments)
      : TErreurChaineEnDuree(AChaine, Format(AFormat, AArguments...)) {}
};

class TCustomFormateurDuree : public TObject {
  KS_CLASSE_DECLAREE(TCustomFormateurDuree, TObject)
 public:
  ~TCustomFormateurDuree() override = default;
  // ADuree as text; the empty text for the null and the infinite duration.
  virtual QString DureeEnChaine(const TypeDuree& ADuree) const = 0;
  // Reads AChaine into ADuree: nil on success; otherwise the error, and
  // ADuree is the null duration.
  virtual Ptr<TErreurChaineEnDuree> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const = 0;
};

// Hours and minutes: the hours grouped by three digits with the thousands
// separator, the hours symbol, the minutes on two digits, the minutes
// symbol; "- " before a negative duration. A duration is written to the
// nearest minute (halves upwards).
//
// Reading goes from left to right: blanks and "(" in front, a sign, then
// numbers each followed by a unit: the hours symbol, or the minutes symbol
// or none for minutes (below 60), hours before minutes, each once, blanks
// between, ")" and blanks at the end. A unit is the run of characters up to
// the next digit, separator, blank or ")" (so that an unknown one is named
// whole) and compares without case. A number of hours above 2147483647 is
// not read.
class TFormateurDureeEnHeuresEtMinutes : public TCustomFormateurDuree {
  KS_CLASSE_DECLAREE(TFormateurDureeEnHeuresEtMinutes, TCustomFormateurDuree)
 public:
  // The separator is recognised in the user's upper and lower case.
  TFormateurDureeEnHeuresEtMinutes(const QString& AUniteHeures, const QString& AUniteMinutes,
                                   const QString& ASeparateurMilliers);

  QString DureeEnChaine(const TypeDuree& ADuree) const override;
  Ptr<TErreurChaineEnDuree> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

  const QString& UniteHeures() const { return FUniteHeures; }
  const QString& UniteMinutes() const { return FUniteMinutes; }
  const QString& SeparateurMilliers() const { return FSeparateurMilliers; }

 private:
  QString FUniteHeures;
  QString FUniteMinutes;
  QString FSeparateurMilliers;
  // The characters of the thousands separator, upper then lower case.
  QString FMasqueSeparateurMilliers;
};

// Decimal hours written after the pattern "0.00" (its decimals) with the
// user's decimal separator, read back as a real number of hours.
class TFormateurDureeEnNombreDecimalDHeures : public TCustomFormateurDuree {
  KS_CLASSE_DECLAREE(TFormateurDureeEnNombreDecimalDHeures, TCustomFormateurDuree)
 public:
  QString DureeEnChaine(const TypeDuree& ADuree) const override;
  Ptr<TErreurChaineEnDuree> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;
};

}  // namespace ks
