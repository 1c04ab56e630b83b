// The import of the links between TD and options ("LiensTDOptions"), on the
// per-table pattern of Salles.h; there is no export.
//
// A line names a promotion (UID, else name and code) and two parts of it
// (each by UID, else a TD when its partition is named, an option otherwise,
// by name and code), found or created with their partition, and links the
// two parts. Parts of two different promotions are accepted without a link;
// a part found by UID whose name and code both differ from the line's
// refuses the line, as does a promotion or part that cannot be found or
// made, or a link the service refuses. A part UID the line gives for a part
// found or made by names is written only by an administrator's or an
// automatic import, and never when another part holds it ("ErrUid").
//
// The mode of the format options (TypeModeCreationImport) chooses what the
// imported links do to the others: added to them; replacing those of each
// promotion the file names (removed once, when the promotion is first met);
// replacing every link of the base (removed before the first line).
//
// Writes: the removals, creations and links go through the business
// services inside the run's transaction (the engine's). In either
// replacement mode a run that accepted no line keeps nothing: the engine
// rolls the run back, so an empty or wrong file, scheduled or not, removes
// no link. An exception or a crash before the commit also takes every line
// back.
//
// Threads: the main thread. Ownership: as TImport.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampImportString;

// The 11 rows of the links view table.
std::vector<TypeViewImportExportChamp> VueChampsLiensTDOptions();

class TImportLienTdOptions : public TImportKS {
  KS_CLASSE_DECLAREE(TImportLienTdOptions, TImportKS)
 public:
  explicit TImportLienTdOptions(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  // The links mode from the options' creation mode.
  void PreparerImport(const TOptionsFormatImportExport& AOptions) override;
  TypeModeCreationImport ModeCreationLiens() const { return FModeCreationLiensImports; }
  void SetModeCreationLiens(TypeModeCreationImport AValeur) { FModeCreationLiensImports = AValeur; }

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;
  // A replacement keeps nothing from a run that accepted no line.
  bool ConserverRun(int32_t AAcceptes) override;

 private:
  // Records APromotion as met; in partial replacement its links (and its
  // parts') are removed the first time.
  void RencontrerPromotion(uint32_t APromotion);
  // The part of AIdentifiant (TD, then option); 0 when none, with ARefuse
  // when its name and code both differ from the line's.
  uint32_t PartieParIdentifiant(const TCorrespondanceImport& ACorresp, TChampImportString* AId,
                                TChampImportString* ANom, TChampImportString* ACode, bool& ARefuse);
  // The line's promotion, found or created; 0 when none.
  uint32_t Promotion(const TCorrespondanceImport& ACorresp);
  // The part named on the line in APromotion, found or created, its UID set
  // when the line gives one (administrator's or automatic import, a UID no
  // other part holds); 0 when none or refused.
  uint32_t PartieParNoms(const TCorrespondanceImport& ACorresp, uint32_t APromotion, TChampImportString* APartition,
                         TChampImportString* AId, TChampImportString* ANom, TChampImportString* ACode);

  TypeModeCreationImport FModeCreationLiensImports = TypeModeCreationImport::mciAjout;
  std::set<uint32_t> FTableClassesTraitees;

  TChampImportString* FPromoId = nullptr;
  TChampImportString* FPromoNom = nullptr;
  TChampImportString* FPromoCode = nullptr;
  TChampImportString* FPartition1 = nullptr;
  TChampImportString* FPart1ID = nullptr;
  TChampImportString* FPart1Nom = nullptr;
  TChampImportString* FPart1Code = nullptr;
  TChampImportString* FPartition2 = nullptr;
  TChampImportString* FPart2Id = nullptr;
  TChampImportString* FPart2Nom = nullptr;
  TChampImportString* FPart2Code = nullptr;
};

}  // namespace ks
