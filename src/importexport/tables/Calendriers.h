// The calendars table: exported one line per calendar period (every period,
// in ascending article order: "NUMERO" its position, "NOM" its calendar,
// "PERIODECAL" its label, "PERIODE" its weeks in planning numbering), and
// imported by finding or creating the calendar and the period a line names.
//
// Import: a calendar made here starts without the periods a new calendar
// gets (ChercherOuCreerCalendrier); a new period takes the next order of its
// calendar (its number of periods + 1) and the line's weeks; an existing
// period keeps its label and order and takes the line's weeks when
// "DOMAINE" is mapped and they differ. A calendar neither found nor created
// reports code 100 and refuses the line; a refused service call refuses it
// too. A simulation accepts every line and calls nothing.
//
// Writes: every change goes through the base's services inside the run's
// transaction (the engine's): an exception ending the run, or a crash before
// it commits, takes every line back; the base file receives the run whole.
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

class TChampExportString;
class TChampImportDomaineKS;
class TChampImportString;

inline constexpr TypeCodeValidationImportExport cCodeCalendrierIntrouvable = 100;

class TExportCalendrier : public TExportKS {
  KS_CLASSE_DECLAREE(TExportCalendrier, TExportKS)
 public:
  explicit TExportCalendrier(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  std::vector<uint32_t> FListeCalendriers;  // the periods
  int32_t FNbreCalendriers = 0;

  TChampExportString* FNumero = nullptr;
  TChampExportString* FNom = nullptr;
  TChampExportString* FPeriode = nullptr;
  TChampExportString* FDomaine = nullptr;
};

class TImportCalendrier : public TImportKS {
  KS_CLASSE_DECLAREE(TImportCalendrier, TImportKS)
 public:
  explicit TImportCalendrier(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  TChampImportString* FCal = nullptr;
  TChampImportString* FPeriode = nullptr;
  TChampImportDomaineKS* FSemaine = nullptr;
  uint32_t FNumeroDomaine = 0;
  QString FLibellePrecedent;
  bool FPremiereLigne = true;
};

}  // namespace ks
