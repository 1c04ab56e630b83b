// The statuses of an import: what a field says of a value it cannot take as
// it stands, in the user's words, with what would be done about it.
//
// A status is an import and export exception (the runs report it and skip
// the tuple; the simulation shows it) carrying a solution and the value, or
// the name, concerned. A field asked with auto-correction applies the
// solution itself instead of raising, except where no solution exists.
//
// Messages are resource strings; a line break in them is CR LF.
//
// Threads: any (plain exceptions).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "importexport/engine/ChampImportExport.h"

namespace ks {

// "La valeur "%s" est trop longue (%d caractères maximum)" (value, maximum),
// which the list fields collect too.
KS_CHAINE_RESSOURCE_EXTERNE(StatutsImport, ChaineTropLongue)

// The line break of the messages.
inline QString SautDeLigneStatut() { return QStringLiteral("\r\n"); }

enum class TypeSolutionErreurImportation : uint8_t {
  SEI_OK,
  SEI_Modification,  // the value is changed: trimmed, cut, cleaned
  SEI_AIgnorer,      // the value is not kept; the default replaces it
  SEI_ValeurDefaut,  // the default value replaces it
  SEI_PasDeSolution,  // no correction exists
  SEI_ImportImpossible
};

// A status: its solution, the value or name concerned, and the message.
class EExceptionImportStatut : public EExceptionImportExport {
  KS_CLASSE_DECLAREE(EExceptionImportStatut, EExceptionImportExport)
 public:
  // The message is AFormat filled with AArguments.
  template <class... T>
  EExceptionImportStatut(TypeSolutionErreurImportation ASolution, const QString& AValeur, const QString& AFormat,
                         const T&... AArguments)
      : EExceptionImportExport(sizeof...(T) == 0 ? AFormat : Format(AFormat, AArguments...)),
        FSolution(ASolution),
        FValeur(AValeur) {}

  TypeSolutionErreurImportation Solution() const { return FSolution; }
  const QString& Valeur() const { return FValeur; }

 private:
  TypeSolutionErreurImportation FSolution;
  QString FValeur;
};

// Blanks at the start or the end; the value is between double quotes.
class EExceptionImportExportTrim : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportTrim, EExceptionImportStatut)
 public:
  EExceptionImportExportTrim(TypeSolutionErreurImportation ASolution, const QString& AValeur);
};

// A required field left empty (the value is the field's name).
class EExceptionImportExportChaineObligatoireVide : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportChaineObligatoireVide, EExceptionImportStatut)
 public:
  EExceptionImportExportChaineObligatoireVide(TypeSolutionErreurImportation ASolution, const QString& ANomChamp);
};

// An empty value that the default replaces (the value is the field's name).
class EExceptionImportExportChaineVide : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportChaineVide, EExceptionImportStatut)
 public:
  EExceptionImportExportChaineVide(TypeSolutionErreurImportation ASolution, const QString& ANomChamp);
};

class EExceptionImportExportChaineTropLongue : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportChaineTropLongue, EExceptionImportStatut)
 public:
  EExceptionImportExportChaineTropLongue(TypeSolutionErreurImportation ASolution, const QString& AValeur,
                                         int32_t ALongueurMax);
  int32_t LongueurMax() const { return FLongueurMax; }

 private:
  int32_t FLongueurMax;
};

class EExceptionImportExportChaineTropCourte : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportChaineTropCourte, EExceptionImportStatut)
 public:
  EExceptionImportExportChaineTropCourte(TypeSolutionErreurImportation ASolution, const QString& AValeur,
                                         int32_t ALongueurMin);
  int32_t LongueurMin() const { return FLongueurMin; }

 private:
  int32_t FLongueurMin;
};

// Characters other than digits in a telephone number.
class EExceptionImportExportCaractereIncorrect : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportCaractereIncorrect, EExceptionImportStatut)
 public:
  EExceptionImportExportCaractereIncorrect(TypeSolutionErreurImportation ASolution, const QString& AValeur);
};

// A value outside a list; the value is the list text.
class EExceptionImportExportEnumere : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportEnumere, EExceptionImportStatut)
 public:
  EExceptionImportExportEnumere(TypeSolutionErreurImportation ASolution, const QStringList& AValeurs);
  // The accepted values in order, each followed by ", " and the last by
  // "."; a line break after the 11th, 21st... when it is not the last.
  static QString TexteListe(const QStringList& AValeurs);
};

// A text that is not a duration; the examples use the two separators.
class EExceptionImportExportDureeIncorrecte : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportDureeIncorrecte, EExceptionImportStatut)
 public:
  EExceptionImportExportDureeIncorrecte(TypeSolutionErreurImportation ASolution, const QString& AValeur,
                                        const QString& ASeparateur1, const QString& ASeparateur2);
};

// A value outside its bounds, given as texts (an unset bound as the empty
// text): "La valeur est hors bornes.", a line break, the bound sentence.
class EExceptionImportExportHorsBornes : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportHorsBornes, EExceptionImportStatut)
 public:
  EExceptionImportExportHorsBornes(TypeSolutionErreurImportation ASolution, const QString& AValMin,
                                   const QString& AValMax, const QString& AValeur);
  const QString& ValMin() const { return FValMin; }
  const QString& ValMax() const { return FValMax; }
  // The message for these bounds (the list fields collect it too); without
  // any bound, the first sentence alone.
  static QString MessageBornes(const QString& AValMin, const QString& AValMax);

 private:
  QString FValMin;
  QString FValMax;
};

class EExceptionImportExportDureeMultiplePasHoraire : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportDureeMultiplePasHoraire, EExceptionImportStatut)
 public:
  EExceptionImportExportDureeMultiplePasHoraire(TypeSolutionErreurImportation ASolution, const QString& AValeur,
                                                const QString& APasHoraire);
  const QString& PasHoraire() const { return FPasHoraire; }

 private:
  QString FPasHoraire;
};

// A text that is not a date; the example is AExemple (today's short date).
class EExceptionImportExportFormatDate : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportFormatDate, EExceptionImportStatut)
 public:
  EExceptionImportExportFormatDate(TypeSolutionErreurImportation ASolution, const QString& AValeur,
                                   const QString& AExemple);
};

// Declared for the times; no field raises it.
class EExceptionImportExportFormatTime : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportFormatTime, EExceptionImportStatut)
 public:
  using EExceptionImportStatut::EExceptionImportStatut;
};

// A text that is not an integer: the message quotes ATexte as read, the
// value is AValeur (trimmed).
class EExceptionImportExportFormatEntier : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportFormatEntier, EExceptionImportStatut)
 public:
  EExceptionImportExportFormatEntier(TypeSolutionErreurImportation ASolution, const QString& ATexte,
                                     const QString& AValeur);
};

// A text that is not a real number (as the integer's).
class EExceptionImportExportFormatDouble : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportFormatDouble, EExceptionImportStatut)
 public:
  EExceptionImportExportFormatDouble(TypeSolutionErreurImportation ASolution, const QString& ATexte,
                                     const QString& AValeur);
};

// A text that is not a colour.
class EExceptionImportExportFormatCouleur : public EExceptionImportStatut {
  KS_CLASSE_DECLAREE(EExceptionImportExportFormatCouleur, EExceptionImportStatut)
 public:
  EExceptionImportExportFormatCouleur(TypeSolutionErreurImportation ASolution, const QString& AValeur);
  // Its message for AValeur (the colour lists collect it too).
  static QString MessageCouleur(const QString& AValeur);
};

}  // namespace ks
