// The format settings a test pins for the fields: the French conventions
// written out (decimal ",", thousands " ", dates "dd/mm/yyyy" with "/",
// times with ":"), so that no test depends on the locale data of the
// machine; TReglagesChampsEssai puts the fields' shared settings back when it
// goes.
// Only tests and fuzz targets include this folder.
#pragma once

#include "importexport/engine/ChampImportExport.h"

namespace ks::essai {

inline TFormatSettings ReglagesFrancaisEssai() {
  TFormatSettings reglages;
  reglages.DecimalSeparator = u',';
  reglages.ThousandSeparator = u' ';
  reglages.DateSeparator = u'/';
  reglages.TimeSeparator = u':';
  reglages.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  return reglages;
}

// While it lives, the fields share AReglages.
class TReglagesChampsEssai {
 public:
  explicit TReglagesChampsEssai(const TFormatSettings& AReglages = ReglagesFrancaisEssai())
      : FAvant(TChampImportExport::FormatSettings()) {
    TChampImportExport::DefinirFormatSettings(AReglages);
  }
  ~TReglagesChampsEssai() { TChampImportExport::DefinirFormatSettings(FAvant); }
  TReglagesChampsEssai(const TReglagesChampsEssai&) = delete;
  TReglagesChampsEssai& operator=(const TReglagesChampsEssai&) = delete;

 private:
  TFormatSettings FAvant;
};

}  // namespace ks::essai
