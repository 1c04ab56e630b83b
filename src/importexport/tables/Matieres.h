// The subjects table's export and import (TExportMatiere, TImportMatiere),
// on the rooms' pattern (tables/Salles.h): the subject's identity columns
// (label, code, colour, UID) go through the subjects fields under "MATIERE"
// (TChampExportMatieres, TChampImportMatieresKS with the suffix "_MAT"); the
// support adds the long label, the families, the daily and weekly maxima
// (durations in places) and the coefficient, kept in hundredths ("2,5" is
// 250) and offered only when the apprenticeship-centre switch is on.
//
// Export: every subject in (label, code) order, whether or not the export
// is automatic; families one per line give the sub-lines "12.001"...
//
// Import: the subject of the line's first value is found by UID, else by
// label and code, else created; none: code 150 to the handler, the line
// refused. A refused long label or maximum is code 151, a refused
// coefficient 152. "NOUVEL_ID" (and writing UIDs) only for an
// administrator's or an automatic import, each change journalled without
// its value. A mapped column left empty changes nothing.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportDouble;
class TChampExportDureeKS;
class TChampExportFamillesKS;
class TChampExportMatieres;
class TChampExportString;
class TChampImportDouble;
class TChampImportDureeKS;
class TChampImportFamillesKS;
class TChampImportMatieresKS;
class TChampImportString;

// The support's refusals, handed to the error handler with the line.
inline constexpr TypeCodeValidationImportExport CIE_MatiereIntrouvable = 150;
inline constexpr TypeCodeValidationImportExport CIE_MatiereRefusee = 151;
inline constexpr TypeCodeValidationImportExport CIE_CoefficientRefuse = 152;

// The 12 rows of the subjects view table (before "MATIERE" is replaced by
// its sub-fields' rows).
std::vector<TypeViewImportExportChamp> VueChampsMatieres();

class TExportMatiere : public TExportKS {
  KS_CLASSE_DECLAREE(TExportMatiere, TExportKS)
 public:
  explicit TExportMatiere(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // "MATIERE" replaced by the rows of the export subjects field.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirChamps(uint32_t AMatiere, const TOptionsFormatImportExport& AFormat);

  std::vector<uint32_t> FListeMatiere;
  int32_t FNumSousLigne = 1;

  TChampExportString* FNumero = nullptr;
  TChampExportMatieres* FMatiere = nullptr;
  TChampExportString* FLibLong = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
  TChampExportDureeKS* FMHJ = nullptr;
  TChampExportDureeKS* FMHH = nullptr;
  TChampExportDouble* FCoeff = nullptr;  // nil without the apprenticeship-centre switch
};

class TImportMatiere : public TImportKS {
  KS_CLASSE_DECLAREE(TImportMatiere, TImportKS)
 public:
  explicit TImportMatiere(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  // "MATIERE" replaced by the rows of the import subjects field ("_MAT").
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  // Writes the line onto AMatiere; the refusal's code (0 when none).
  // AChange tells whether anything was written.
  TypeCodeValidationImportExport TransfererMatiere(TCorrespondanceImport& ACorresp, uint32_t AMatiere, bool& AChange);

  TChampImportMatieresKS* FMatiere = nullptr;
  TChampImportString* FNewIdent = nullptr;  // nil unless reserved changes are allowed
  TChampImportString* FLibLong = nullptr;
  TChampImportFamillesKS* FFamille = nullptr;
  TChampImportDureeKS* FMHJ = nullptr;
  TChampImportDureeKS* FMHH = nullptr;
  TChampImportDouble* FCoeff = nullptr;
};

}  // namespace ks
