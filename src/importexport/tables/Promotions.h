// The promotions table's export (TExportPromotion) on the per-table pattern
// of Salles.h: every promotion, each followed by the TD and options of its
// partitions.
//
// Export: the promotions in the resources' (kind, name, code) order, each
// kept when the composition table holds its relation with itself and, outside
// an automatic export, that relation is both extracted and visible; after
// each kept promotion, for each of its partitions (by name), its TD and
// options (by name, code) that pass the same test. "NUMERO" is "2" on a
// promotion row and "2.1.2" on the second TD of its first partition, followed
// by ".003" in the one-value-per-line layout with the families mapped (one
// row per family line). "EFF_CALC" and "ID_ELEVE" exist only when the base
// manages students individually, the curriculum columns only while modules
// and curricula are active. The coordinator columns are filled on promotion
// rows only. Nothing is written to the base.
//
// Import (TImportPromotion): a line names its promotion, TD or option by UID
// ("ID_EXT", looked up as a promotion, then a TD, then an option) or by the
// promotion notation of "NOM" ("<promotion><partition>TD"...), found or
// created with its partition; a UID designating nothing while the names
// designate a resource bearing another UID refuses the line, as does a line
// naming nothing or a refused service write. A mapped column left empty
// changes nothing. With modules and curricula active, the curricula of
// "NOMCURSUS" (codes and periods of the same rank in "CODECURSUS" and
// "CALCURSUS", periods named in the line's calendar) are found or created
// and assigned: for a period, in place of the resource's curriculum of that
// period; without one, in place of all its curricula; lists of different
// lengths leave the curricula as they were. The coordinator of a promotion (by UID, else by name and
// first name, never created) is set through the promotions' service; a
// simulation reports a first name alone (code 2), an unknown teacher or a
// coordinator on a TD or option (code 33) and changes nothing. Writes go
// through the business services inside the run's transaction (the
// engine's): an exception or a crash before it commits takes every line
// back.
//
// Threads: the main thread. Ownership: as TExport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportCoutKS;
class TChampExportCursusKS;
class TChampExportDureeKS;
class TChampExportEnseignants;
class TChampExportFamillesKS;
class TChampExportInteger;
class TChampExportLibelleClasseKS;
class TChampExportListeSimple;
class TChampExportOccAnnuelleKS;
class TChampExportOccPeriodeKS;
class TChampExportPromotions;
class TChampExportString;
class TChampImportCouleur;
class TChampImportDiplomeKS;
class TChampImportDureeKS;
class TChampImportFamillesKS;
class TChampImportInteger;
class TChampImportListe;
class TChampImportString;

// The 33 rows of the promotions view table (export and import), before its
// composite rows are replaced.
std::vector<TypeViewImportExportChamp> VueChampsPromotions();

// Whether the promotion, TD or option ARessource is exported: its relation
// with itself exists and, unless AAutomatique, is extracted and visible.
bool PromotionExportable(TBaseXiKS& ABase, uint32_t ARessource, bool AAutomatique);

class TExportPromotion : public TExportKS {
  KS_CLASSE_DECLAREE(TExportPromotion, TExportKS)
 public:
  explicit TExportPromotion(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The view table; with AAutomatique the occupation and cost rows blanked,
  // their places kept; "Promotion" and "Coordinateur" replaced by their
  // fields' rows.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);
  // None.
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirChamps(uint32_t ARessource, bool AEstPromotion, const TOptionsFormatImportExport& AFormat);

  std::vector<uint32_t> FLesRelations;
  int32_t FIndice = 0;
  int32_t FCptSsLigne = 1;
  int32_t FCptPartition = 0;
  int32_t FCptTDOption = 1;
  uint32_t FPartition = 0;

  TChampExportString* FNumero = nullptr;
  TChampExportPromotions* FPromotion = nullptr;
  TChampExportLibelleClasseKS* FLibLong = nullptr;
  TChampExportInteger* FEffSaisi = nullptr;
  TChampExportInteger* FEffCalc = nullptr;
  TChampExportInteger* FNbEns = nullptr;
  TChampExportDureeKS* FMHJ = nullptr;
  TChampExportDureeKS* FMHH = nullptr;
  TChampExportOccAnnuelleKS* FAnTaux = nullptr;
  TChampExportOccAnnuelleKS* FAnDuree = nullptr;
  TChampExportOccAnnuelleKS* FAnVol = nullptr;
  TChampExportOccPeriodeKS* FPerTaux = nullptr;
  TChampExportOccPeriodeKS* FPerDuree = nullptr;
  TChampExportOccPeriodeKS* FPerVol = nullptr;
  TChampExportListeSimple* FIdEleves = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
  TChampExportString* FCalendrier = nullptr;
  TChampExportString* FEmail = nullptr;
  TChampExportCursusKS* FCursusCode = nullptr;
  TChampExportCursusKS* FCursusNom = nullptr;
  TChampExportCursusKS* FCursusPeriode = nullptr;
  TChampExportEnseignants* FCoordinateur = nullptr;
};

class TImportPromotion : public TImportKS {
  KS_CLASSE_DECLAREE(TImportPromotion, TImportKS)
 public:
  explicit TImportPromotion(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  // The line's resource, found or created; 0 when none (ARefuse: the names
  // designate a resource bearing another UID).
  uint32_t ChercherOuCreer(const TCorrespondanceImport& ACorresp, bool& APromotionCree, bool& APartitionCree,
                           bool& APartieCree);
  // Writes the line onto ARessource; false when a write was refused.
  bool Transferer(const TCorrespondanceImport& ACorresp, uint32_t ARessource, bool& AChange);
  // The coordinator the line names; 0 when none.
  uint32_t Coordinateur(const TCorrespondanceImport& ACorresp) const;
  void VerifierCoordinateur(int32_t ANumeroLigne, const TCorrespondanceImport& ACorresp,
                            const TypeHandlerImportExport& AHandlerErreur) const;
  // The line's curricula onto ARessource, periods read in ACalendrier.
  void TransfererCursus(const TCorrespondanceImport& ACorresp, uint32_t ARessource, uint32_t ACalendrier);

  TChampImportString* FIdent = nullptr;
  TChampImportDiplomeKS* FNom = nullptr;
  TChampImportString* FNewId = nullptr;
  TChampImportDiplomeKS* FCode = nullptr;
  TChampImportString* FLibLong = nullptr;
  TChampImportCouleur* FCouleur = nullptr;
  TChampImportFamillesKS* FFamille = nullptr;
  TChampImportInteger* FEffectif = nullptr;
  TChampImportDureeKS* FMHJ = nullptr;
  TChampImportDureeKS* FMHH = nullptr;
  TChampImportString* FCalend = nullptr;
  TChampImportString* FEmail = nullptr;
  TChampImportListe* FCursusCod = nullptr;
  TChampImportListe* FCursusNom = nullptr;
  TChampImportListe* FCursusPer = nullptr;
  TChampImportString* FCoordUid = nullptr;
  TChampImportString* FCoordNom = nullptr;
  TChampImportString* FCoordPrenom = nullptr;
};

}  // namespace ks
