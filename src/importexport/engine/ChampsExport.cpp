#include "importexport/engine/ChampsExport.h"

#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/FormateursDuree.h"

namespace ks {

void TChampExportInteger::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (EnFormatTexte(AFormat)) AVal = QString::number(FVal);
}

void TChampExportInteger::InitialiserValeur() {
  FVal = 0;
  TChampExport::InitialiserValeur();
}

void TChampExportString::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (EnFormatTexte(AFormat)) AVal = FVal;
}

void TChampExportString::InitialiserValeur() {
  FVal.clear();
  TChampExport::InitialiserValeur();
}

void TChampExportDouble::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (EnFormatTexte(AFormat)) AVal = FloatToStrF(FVal, TFloatFormat::ffFixed, 15, 2, FormatSettings());
}

void TChampExportDouble::InitialiserValeur() {
  FVal = FValDefaut;
  TChampExport::InitialiserValeur();
}

void TChampExportDate::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (EnFormatTexte(AFormat)) AVal = FVal > 0 ? DateToStr(FVal, FormatSettings()) : QString();
}

void TChampExportDate::InitialiserValeur() {
  FVal = FValDefaut;
  TChampExport::InitialiserValeur();
}

void TChampExportDuree::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (!EnFormatTexte(AFormat)) return;
  AVal = AFormat.DureeEnDecimal() ? TFormateurDureeEnNombreDecimalDHeures().DureeEnChaine(FVal)
                                  : DureeEnHeuresMinutesChamps(FVal);
}

void TChampExportDuree::InitialiserValeur() {
  FVal = FValDefaut;
  TChampExport::InitialiserValeur();
}

void TChampExportBoolean::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (!EnFormatTexte(AFormat)) return;
  AVal = !FEstRenseignee ? QString() : FVal ? QStringLiteral("O") : QStringLiteral("N");
}

void TChampExportBoolean::InitialiserValeur() {
  FEstRenseignee = false;
  TChampExport::InitialiserValeur();
}

KS_CLASSE_DEFINIE(TChampExportInteger)
KS_CLASSE_DEFINIE(TChampExportString)
KS_CLASSE_DEFINIE(TChampExportSexe)
KS_CLASSE_DEFINIE(TChampExportDouble)
KS_CLASSE_DEFINIE(TChampExportDate)
KS_CLASSE_DEFINIE(TChampExportDuree)
KS_CLASSE_DEFINIE(TChampExportBoolean)

}  // namespace ks
