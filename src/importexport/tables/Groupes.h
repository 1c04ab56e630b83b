// The groups table ("Regroupements"): its export (TExportGroupe) and import
// (TImportGroupe) on the per-table pattern of Salles.h.
//
// Export: one row per group ("1", "2"...) and, with the format option
// "Déployer les ressources", one row per component (promotion, TD or option)
// after its group ("1.001", "1.002"...), in the order of the groups' names
// then the components' kind and name. A component row names its component
// in the promotion notation ("<promotion><partition>TD"), with its UID,
// colour and head counts; CODE, NOM and COULEUR keep the group's values.
// Outside an automatic export a group whose relation with itself is not both
// extracted and visible is skipped with its components. "EFF_CALC" and
// "ID_ELEVE" exist only when the base manages students individually; the
// occupation and cost columns are written empty. Nothing is written to the
// base.
//
// Import: a line names its group by UID ("ID_EXT") or name and code, found
// or created (grey), and maybe a component by the promotion notation
// ("NOM_COMPOS", codes in "CODE_COMPOS"), found or created with its
// promotion and partition, then linked to the group once. A line naming
// neither UID nor name, a component that cannot be found or made (an option
// without its promotion), a UID designating nothing while the name gives a
// group bearing another UID, or a refused service write refuses the line. A
// mapped column left empty changes nothing. Writes go through the business
// services inside the run's transaction (the engine's): an exception or a
// crash before it commits takes every line back.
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

class TChampExportDiplomeKS;
class TChampExportInteger;
class TChampExportListeSimple;
class TChampExportOccAnnuelleKS;
class TChampExportOccPeriodeKS;
class TChampExportString;
class TChampImportCouleur;
class TChampImportDiplomeKS;
class TChampImportInteger;
class TChampImportString;

// The 21 rows of the groups view table (export and import).
std::vector<TypeViewImportExportChamp> VueChampsGroupes();

class TExportGroupe : public TExportKS {
  KS_CLASSE_DECLAREE(TExportGroupe, TExportKS)
 public:
  explicit TExportGroupe(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The view table; with AAutomatique the occupation and cost rows blanked,
  // their places kept.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);
  // None.
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  // The columns every row fills from ARessource (group or component).
  void RemplirCommuns(uint32_t ARessource, const TOptionsFormatImportExport& AFormat);

  std::vector<uint32_t> FLesGroupes;
  int32_t FIndice = 0;
  int32_t FNumSsLigne = 0;

  TChampExportString* FNumero = nullptr;
  TChampExportString* FIdExt = nullptr;
  TChampExportString* FCode = nullptr;
  TChampExportString* FNom = nullptr;
  TChampExportInteger* FCouleur = nullptr;
  TChampExportDiplomeKS* FComposCode = nullptr;
  TChampExportDiplomeKS* FComposNom = nullptr;
  TChampExportInteger* FComposCoul = nullptr;
  TChampExportInteger* FEffSaisi = nullptr;
  TChampExportInteger* FEffCalc = nullptr;
  TChampExportOccAnnuelleKS* FAnTaux = nullptr;
  TChampExportOccAnnuelleKS* FAnDuree = nullptr;
  TChampExportOccAnnuelleKS* FAnVol = nullptr;
  TChampExportOccPeriodeKS* FPerTaux = nullptr;
  TChampExportOccPeriodeKS* FPerDuree = nullptr;
  TChampExportOccPeriodeKS* FPerVol = nullptr;
  TChampExportListeSimple* FIdEleves = nullptr;
};

class TImportGroupe : public TImportKS {
  KS_CLASSE_DECLAREE(TImportGroupe, TImportKS)
 public:
  explicit TImportGroupe(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  // The line's component, found or created (0: none or refused).
  uint32_t Composante(const TCorrespondanceImport& ACorresp, bool& ARefuse);
  // The line's group, found or created (0: none).
  uint32_t Groupe(const TCorrespondanceImport& ACorresp, bool& AEstCree);
  // Writes the line onto AGroupe; false when a write was refused.
  bool Transferer(const TCorrespondanceImport& ACorresp, uint32_t AGroupe, bool& AChange);

  TChampImportString* FId = nullptr;
  TChampImportString* FNom = nullptr;
  TChampImportString* FNewId = nullptr;
  TChampImportString* FCode = nullptr;
  TChampImportCouleur* FCouleur = nullptr;
  TChampImportInteger* FEffectif = nullptr;
  TChampImportDiplomeKS* FComposCode = nullptr;
  TChampImportDiplomeKS* FComposNom = nullptr;
  TChampImportCouleur* FComposCoul = nullptr;
};

}  // namespace ks
