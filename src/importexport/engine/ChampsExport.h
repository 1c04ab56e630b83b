// The typed export fields of one value: integers, strings, sex, reals,
// dates, durations and booleans.
//
// The table sets a field's value for each record; GetAs writes it as text in
// ieFormatString (the other formats leave the data as it is). Numbers, dates
// and durations are written with the format settings all fields share
// (TChampImportExport::FormatSettings). InitialiserValeur resets the value.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "importexport/engine/ChampImportExport.h"
#include "model/calendrier/Duree.h"

namespace ks {

// The decimal text; reset to 0.
class TChampExportInteger : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportInteger, TChampExport)
 public:
  using TChampExport::TChampExport;

  int32_t Val() const { return FVal; }
  void SetVal(int32_t AValeur) { FVal = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override;

 protected:
  int32_t FVal = 0;
};

// The string; reset to empty.
class TChampExportString : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportString, TChampExport)
 public:
  using TChampExport::TChampExport;

  const QString& Val() const { return FVal; }
  void SetVal(const QString& AValeur) { FVal = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override;

 protected:
  QString FVal;
};

// The sex as "F" (female) or "M".
class TChampExportSexe : public TChampExportString {
  KS_CLASSE_DECLAREE(TChampExportSexe, TChampExportString)
 public:
  using TChampExportString::TChampExportString;

  void SetValeur(bool ASexe) { FVal = ASexe ? QStringLiteral("F") : QStringLiteral("M"); }
};

// A real in fixed notation, 2 decimals, 15 significant digits; reset to the
// default.
class TChampExportDouble : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportDouble, TChampExport)
 public:
  using TChampExport::TChampExport;

  double Val() const { return FVal; }
  void SetVal(double AValeur) { FVal = AValeur; }
  void SetValDefaut(double AValeur) { FValDefaut = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override;

 protected:
  double FVal = 0;
  double FValDefaut = 0;
};

// The short date, or the empty text for a date not above 0; reset to the
// default.
class TChampExportDate : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportDate, TChampExport)
 public:
  using TChampExport::TChampExport;

  TDateTime Val() const { return FVal; }
  void SetVal(TDateTime AValeur) { FVal = AValeur; }
  void SetValDefaut(TDateTime AValeur) { FValDefaut = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override;
  // A date above 0.
  bool ValeurEstRenseignee() const override { return FVal > 0; }

 protected:
  TDateTime FVal;
  TDateTime FValDefaut;
};

// Decimal hours when the options ask for them, else hours and minutes ("h",
// the settings' thousands separator, no minutes symbol); reset to the
// default.
class TChampExportDuree : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportDuree, TChampExport)
 public:
  using TChampExport::TChampExport;

  TypeDuree Val() const { return FVal; }
  void SetVal(const TypeDuree& AValeur) { FVal = AValeur; }
  void SetValDefaut(const TypeDuree& AValeur) { FValDefaut = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override;

 protected:
  TypeDuree FVal;
  TypeDuree FValDefaut;
};

// "O" or "N" once a value is set, else the empty text.
class TChampExportBoolean : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportBoolean, TChampExport)
 public:
  using TChampExport::TChampExport;

  bool Val() const { return FVal; }
  void SetVal(bool AValeur) {
    FVal = AValeur;
    FEstRenseignee = true;
  }
  bool EstRenseignee() const { return FEstRenseignee; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override;

 protected:
  bool FVal = false;
  bool FEstRenseignee = false;
};

}  // namespace ks
