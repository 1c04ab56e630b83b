// The curricula and modules table: the tree of curricula, their modules and
// the subjects both bring (compulsory or optional, optional ones under a
// label, a volume per course type), exported as a flat table and read back.
//
// Export lines, planned when the run starts (TCursusModuleApport): for each
// curriculum in the index order (label, code), each of its modules in the
// same order with its contributions in index order, a label line before the
// first labelled contribution of the module (one per module, whatever the
// number of labels), then the curriculum's own contributions the same way;
// a curriculum without any line gets one line of its own. Then every module
// not written under a curriculum: its contributions, or one line of its own.
// "NUMERO" is "curriculum.module.contribution", each counter moving on when
// its part changes from the previous line. A contribution line writes its
// nature ("Obligatoire" or "AuChoix"), its subject and, per course type
// (column "TYPE_" + the type's name without "~", the default type left out)
// its volume, the type named "Aucun" never filled. A label line writes the
// label as the subject and the nature "Obligatoire à choix", the text the
// import reads as a label line, so that a file read back makes the label
// again rather than a subject of that name.
//
// Import: the subject, the module and the curriculum a line names are found
// or created (none refuses the line); a line "Obligatoire à choix" with a
// module or a subject makes the label that the following "Au choix"
// contributions take (its subject column holds the label's text: no subject
// is made of it); a line with a subject finds or creates the module's
// (else the curriculum's) contribution and sets its volume for each "TYPE_"
// column given (empty: unchanged; the column of a type deleted since the
// columns were declared: skipped); curriculum and module together are
// linked. A refused service call refuses the line. A simulation accepts
// every line and calls nothing.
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

class TChampExportDureeKS;
class TChampExportFamillesKS;
class TChampExportMatieres;
class TChampExportString;
class TChampImportDureeKS;
class TChampImportEnumere;
class TChampImportFamillesKS;
class TChampImportMatieresKS;
class TChampImportString;

// The "TYPE_" key of a course type's name.
QString CleColonneType(const QString& ANomType);
// The view rows of both supports, with the type columns of ABase (nil: none)
// and the subject's sub-columns (the export's, or the import's "_MAT" ones).
std::vector<TypeViewImportExportChamp> VueChampsCursusEtModules(TBaseXiKS* ABase, bool APourImport);

class TExportCursusEtModules : public TExportKS {
  KS_CLASSE_DECLAREE(TExportCursusEtModules, TExportKS)
 public:
  // One planned line; 0 for none.
  struct TCursusModuleApport {
    uint32_t NumCursus = 0;
    uint32_t NumModule = 0;
    uint32_t NumLibelle = 0;
    uint32_t NumMatiere = 0;  // the subject contribution
  };

  explicit TExportCursusEtModules(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  void FinaliserExport() override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  // The lines of the contributions of one element (a label line first).
  bool PlanifierApports(uint32_t ACursus, uint32_t AModule);

  int32_t FCptCursus = 1;
  int32_t FCptModule = 1;
  int32_t FCptApport = 1;
  std::vector<TCursusModuleApport> FListeTriplet;
  std::vector<uint32_t> FListeModuleDejaTraite;

  struct TColonneType {
    uint32_t NumeroType;
    TChampExportDureeKS* Champ;
  };
  TChampExportString* FNumero = nullptr;
  TChampExportString* FCurCode = nullptr;
  TChampExportString* FCurNom = nullptr;
  TChampExportFamillesKS* FCurFam = nullptr;
  TChampExportString* FModCode = nullptr;
  TChampExportString* FModNom = nullptr;
  TChampExportFamillesKS* FModFam = nullptr;
  TChampExportString* FNature = nullptr;
  TChampExportMatieres* FMatiere = nullptr;
  std::vector<TColonneType> FTypes;
};

class TImportCursusEtModules : public TImportKS {
  KS_CLASSE_DECLAREE(TImportCursusEtModules, TImportKS)
 public:
  explicit TImportCursusEtModules(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp, const TypeHandlerImportExport& AHandlerErreur) override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  bool Transferer(TCorrespondanceImport& ACorresp);

  struct DureeParTypologie {
    uint32_t NumeroTypologie;
    TChampImportDureeKS* Duree;
  };
  TChampImportString* FCursusNom = nullptr;
  TChampImportString* FCursusCode = nullptr;
  TChampImportString* FModuleNom = nullptr;
  TChampImportString* FModuleCode = nullptr;
  TChampImportMatieresKS* FMatiere = nullptr;
  TChampImportEnumere* FNature = nullptr;
  std::vector<DureeParTypologie> FDuree;
  TChampImportFamillesKS* FCursusFam = nullptr;
  TChampImportFamillesKS* FModuleFam = nullptr;
  uint32_t FNumLib = 0;
};

}  // namespace ks
