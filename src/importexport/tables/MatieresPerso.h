// The personalised subjects table ("MatieresPerso."): a promotion, TD or
// option may show a subject under another subject's name, held by its
// resource-subject relation. Export (TExportMatierePerso) and import
// (TImportMatierePerso) on the per-table pattern of Salles.h.
//
// Export: one row per resource and subject its courses teach ("1", "2"...):
// the promotions, each followed (in an automatic export) by its TD and
// options, and for each its subjects in the (label, code) order; the
// personalised subject's columns stay empty when there is none. The list is
// built once per export object, the build reporting through the run's
// progression, and a later run of the same object reuses it. Nothing is
// written to the base.
//
// Import: a line names a resource (UID, else the promotion notation, found
// or created), a subject and maybe the personalised subject (each found or
// created); with a personalised subject the relation of the resource to the
// subject takes it (the relation is created when there is none). No resource
// refuses the line with code 190, no subject with code 150; a refused
// service call refuses the line. Writes go through the business services
// inside the run's transaction (the engine's): an exception or a crash before
// it commits takes every line back.
//
// Threads: the main thread. Ownership: as TExport and TImport; the export
// owns its list.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportMatieres;
class TChampExportPromotions;
class TChampExportString;
class TChampImportDiplomeKS;
class TChampImportMatieresKS;
class TChampImportString;

// The 7 rows of the view table, before their composite rows are replaced.
std::vector<TypeViewImportExportChamp> VueChampsMatieresPerso();

// One exported row: a resource, a subject its courses teach, their relation
// (0 when none).
struct TExpMatPerso {
  uint32_t NumeroRessource = 0;
  uint32_t NumeroMatiere = 0;
  uint32_t NumeroRelResMat = 0;
};

class TExportMatierePerso : public TExportKS {
  KS_CLASSE_DECLAREE(TExportMatierePerso, TExportKS)
 public:
  explicit TExportMatierePerso(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;
  // The rows planned (empty before the first run).
  const std::vector<TExpMatPerso>& ListeRessources() const { return FListeRessources; }
  // How many times the list was built.
  int32_t NombreConstructions() const { return FNombreConstructions; }

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void ConstruireListe();

  std::vector<TExpMatPerso> FListeRessources;
  int32_t FNombreConstructions = 0;
  TChampExportString* FNumero = nullptr;
  TChampExportPromotions* FPromos = nullptr;
  TChampExportMatieres* FMatiere = nullptr;
  TChampExportMatieres* FMatPerso = nullptr;
};

class TImportMatierePerso : public TImportKS {
  KS_CLASSE_DECLAREE(TImportMatierePerso, TImportKS)
 public:
  explicit TImportMatierePerso(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  // The line's resource, found or created; 0 when none or refused.
  uint32_t Ressource(const TCorrespondanceImport& ACorresp);
  // The relation of ARessource to AMatiere takes APerso; false when refused.
  bool Personnaliser(uint32_t ARessource, uint32_t AMatiere, uint32_t APerso);

  TChampImportMatieresKS* FMatiere = nullptr;
  TChampImportString* FIdClasse = nullptr;
  TChampImportDiplomeKS* FNomClasse = nullptr;
  TChampImportDiplomeKS* FCodeClasse = nullptr;
  TChampImportMatieresKS* FMatPerso = nullptr;
};

}  // namespace ks
