// The rooms table's export and import (TExportSalle, TImportSalle), the
// pattern every per-table support follows: a view table of the columns
// offered (ConstruireListeViewChamps), the fields declared once at
// construction, the records listed when a run starts, one tuple per record
// (per family line in the one-value-per-line layout), and on import a record
// found or created per line, then changed through the business services, one
// call per changed value.
//
// Export: only an automatic export lists the rooms (every room, in the
// resources' (kind, name, code) order); the export screens set that flag on
// every table they export. "NUMERO" is the record's position ("12"), or
// "12.001", "12.002"... in the one-value-per-line layout with the families
// mapped, one line per family line. An automatic export's view table keeps
// its 27 places with the occupation and cost rows blanked. "SITE" exists only
// while sites are in use.
//
// Import: a line names its room by UID ("ID_EXT") or name ("NOM", maybe
// "<group>room"); with neither, or no room found or created, or a service
// write refused, the line is refused (code 32 from the engine) and no
// exception leaves the support. A mapped column left empty changes nothing:
// re-importing a file writes nothing. "NEW_ID" exists only for an
// administrator's or an automatic import; an identifier another room holds is
// never applied ("ErrUid" in the report). "NOMBRE" only raises a room count;
// a room of a room group keeps its site. The run is one transaction of the
// base (the engine's): an exception ending it takes every line back.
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

class TChampExportBoolean;
class TChampExportCoutKS;
class TChampExportDouble;
class TChampExportFamillesKS;
class TChampExportInteger;
class TChampExportLibelleSalleKS;
class TChampExportOccAnnuelleKS;
class TChampExportOccPeriodeKS;
class TChampExportSalleKS;
class TChampExportSiteKS;
class TChampExportString;
class TChampImportBoolean;
class TChampImportDouble;
class TChampImportFamillesKS;
class TChampImportInteger;
class TChampImportProprietaireKS;
class TChampImportSalle;
class TChampImportString;
class TChampImportTelephone;
struct TypeRessource;

// The 27 rows of the rooms view table (export and import).
std::vector<TypeViewImportExportChamp> VueChampsSalles();

// Whether the view row ANomRef is one an automatic export cannot choose
// (occupation and costs, computed over the timetable).
bool RangeeCalculee(const QString& ANomRef);

// Whether sites are in use in ABase.
bool SitesUtilises(TBaseXiKS& ABase);

class TExportSalle : public TExportKS {
  KS_CLASSE_DECLAREE(TExportSalle, TExportKS)
 public:
  explicit TExportSalle(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The view table; with AAutomatique the occupation and cost rows blanked
  // (no reference, label nor width), their places kept.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);
  // None: rooms have no display column of several fields.
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirChamps(uint32_t ASalle, const TOptionsFormatImportExport& AFormat);

  std::vector<uint32_t> FListeSalles;
  int32_t FCptSsLigne = 1;

  TChampExportString* FNumero = nullptr;
  TChampExportString* FIdent = nullptr;
  TChampExportSalleKS* FCode = nullptr;
  TChampExportSalleKS* FNom = nullptr;
  TChampExportLibelleSalleKS* FLibLong = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
  TChampExportInteger* FCapacite = nullptr;
  TChampExportInteger* FNombre = nullptr;
  TChampExportString* FTel = nullptr;
  TChampExportString* FMemo = nullptr;
  TChampExportOccAnnuelleKS* FAnTaux = nullptr;
  TChampExportOccAnnuelleKS* FAnDuree = nullptr;
  TChampExportOccAnnuelleKS* FAnVol = nullptr;
  TChampExportOccPeriodeKS* FPerTaux = nullptr;
  TChampExportOccPeriodeKS* FPerDuree = nullptr;
  TChampExportOccPeriodeKS* FPerVol = nullptr;
  TChampExportDouble* FCout = nullptr;
  TChampExportString* FProprio = nullptr;
  TChampExportBoolean* FResa = nullptr;
  TChampExportSiteKS* FSite = nullptr;
};

class TImportSalle : public TImportKS {
  KS_CLASSE_DECLAREE(TImportSalle, TImportKS)
 public:
  explicit TImportSalle(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  // Writes the line onto ASalle; false when a write was refused. AChange
  // tells whether anything was written.
  bool TransfererSalle(TCorrespondanceImport& ACorresp, uint32_t ASalle, bool& AChange);

  TChampImportString* FIdent = nullptr;
  TChampImportSalle* FNom = nullptr;
  TChampImportString* FNewId = nullptr;
  TChampImportSalle* FCode = nullptr;
  TChampImportString* FLibLong = nullptr;
  TChampImportFamillesKS* FFamille = nullptr;
  TChampImportInteger* FCapacite = nullptr;
  TChampImportInteger* FNombre = nullptr;
  TChampImportDouble* FCout = nullptr;
  TChampImportTelephone* FTel = nullptr;
  TChampImportString* FMemo = nullptr;
  TChampImportProprietaireKS* FProprio = nullptr;
  TChampImportBoolean* FResa = nullptr;
  TChampImportString* FSite = nullptr;
};

}  // namespace ks
