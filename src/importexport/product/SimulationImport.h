// The preview of an import, and of an export.
//
// Before an import writes anything, the import screens show its first lines
// (ten by default, all on request): each cell with the raw value read, what
// the import would do with it (a TypeSolutionErreurImportation) and why.
//  - TViewImportSimulation: the source side of an import screen. It knows
//    the kind of source, holds the source view and the format options,
//    builds the import source, reads and writes the source options of a
//    saved format ("GENERAL": "AVECENTETE", "LIGNESENTETE", "SEPARATEUR",
//    "TOUTVOIR", "MASQUERIGNORE"), and collects, line by line and cell by
//    cell, what the simulated run reports through its two handlers.
//  - TImportSimulation: an import that wraps the real import of the table.
//    It reads every source column as text, has the real import's field of
//    the column convert it, lets the real import validate the tuple and
//    never transfers anything. Its run is a simulation of the base (always
//    rolled back), and the real import's EnSimulation is set for its
//    duration, so that the per-table imports validate without writing.
//  - TInfosVisualisationLigne: one preview line, cell 0 for the line itself
//    (a problem of the whole line), cell i + 1 for column i of the mapping.
//  - TCibleExportSimul: an export target keeping the rows in memory (row 0
//    holds the field paths), for the export preview.
//  - TSourceImportAvecSelection: the base of the sources whose columns are
//    picked from a list (a directory, a query).
//
// A line cell's solution other than SEI_OK overrides every column of the
// line (GetInfosChamp). A mapping that lacks required fields turns every
// line into SEI_ImportImpossible at the end of the run.
//
// Threads: the main thread. Ownership: the simulation view owns its source
// view, its format options and its lines; it points at the stream, the
// mapping and the table view it is given. The simulation import points at
// the real import, its mapping and the view.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "importexport/engine/ImportExport.h"
#include "importexport/engine/StatutsImport.h"
#include "importexport/engine/ViewsImportExport.h"

namespace ks {

class TProprietes;
class TStream;

enum class TypeSourceImport : uint8_t { tsiTexteAvecSeparateur, tsiClipboard, tsiLDAP, tsiSQL, tsiBaseQuarn };

// One cell of a preview line.
struct TypeInfosVisualisationCellule {
  QString Valeur;  // the raw text read (empty in the line cell)
  TypeSolutionErreurImportation Solution = TypeSolutionErreurImportation::SEI_OK;
  QString StrMessage;
};

class TInfosVisualisationLigne : public TObject {
  KS_CLASSE_DECLAREE(TInfosVisualisationLigne, TObject)
 public:
  // ANbCellules cells, each (empty, SEI_OK, empty).
  explicit TInfosVisualisationLigne(int32_t ANbCellules) : FTableau(std::size_t(ANbCellules)) {}
  int32_t NbCellules() const { return int32_t(FTableau.size()); }
  // REQUIRES: 0 <= AIndex < NbCellules().
  TypeInfosVisualisationCellule& Cellule(int32_t AIndex) { return FTableau[std::size_t(AIndex)]; }
  const TypeInfosVisualisationCellule& Cellule(int32_t AIndex) const { return FTableau[std::size_t(AIndex)]; }

 private:
  std::vector<TypeInfosVisualisationCellule> FTableau;
};

class TViewImportSimulation : public TObject {
  KS_CLASSE_DECLAREE(TViewImportSimulation, TObject)
 public:
  // A text or clipboard kind gets a text source view; the other kinds get
  // theirs from the subclass.
  explicit TViewImportSimulation(TypeSourceImport ATypeSource);
  ~TViewImportSimulation() override;
  TViewImportSimulation(const TViewImportSimulation&) = delete;
  TViewImportSimulation& operator=(const TViewImportSimulation&) = delete;

  TypeSourceImport TypeSource() const { return FTypeSource; }
  TViewImportSource* ViewSource() const { return FViewSource.get(); }
  // The source view as a text one; nil for another kind.
  TViewSourceImportTxt* GetViewSourceTxt() const;
  // The format options of the source (owned; nil until set).
  TOptionsFormatImportExport* OptionsFormat() const { return FOptionsFormat.get(); }
  void SetOptionsFormat(std::unique_ptr<TOptionsFormatImportExport> AValeur) { FOptionsFormat = std::move(AValeur); }
  // The view of the target table, for the labels of the fields (not owned).
  TViewImportExportTable* ViewTable() const { return FViewTable; }
  void SetViewTable(TViewImportExportTable* AValeur) { FViewTable = AValeur; }
  const QString& NomFichier() const { return FNomFichier; }
  int32_t NbChampsObligatoiresManquants() const { return FNbChampsObligatoiresManquants; }
  bool ErreursCorrespondance() const { return FErreursCorrespondance; }
  const QString& MsgErreurCorrespondance() const { return FMsgErreurCorrespondance; }
  // The mapping under simulation (not owned).
  TCorrespondanceImport* Correspondance() const { return FCorrespondance; }

  // "txt" for a text source, else empty.
  QString GetExtensionSource() const;
  // For a text source: "Fichier texte" (.txt), "Fichier CSV" (.csv),
  // "Autre format texte" (.*); none for the other kinds.
  std::vector<TypeFiltreFichier> GetFiltreSource() const;
  // The stream of a text source (not owned) and its file name.
  void SetFichier(TStream* AStream, const QString& ANomFichier);

  // Builds the import source into the source view (owned by this view):
  // a text source on the stream (none without stream) or a clipboard source,
  // with the separator, the options and the header lines when the header
  // box is ticked; other kinds: none. A preview (AEnSimulation) reads the
  // view's NombreLignesASimuler tuples, else all.
  virtual void InitSourceImport(bool AEnSimulation);
  // The source options of a format's "GENERAL" group.
  virtual void LireOptions(const TProprietes& AProprietes);
  virtual void EcrireOptions(TProprietes& AProprietes) const;
  // The per-table source options; nothing here.
  virtual void LireOptionsTable(TProprietes& AProprietes, const QString& ANomTable);
  virtual void EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) const;

  // Before each preview: the mapping kept, the lines and the order of the
  // columns forgotten, the mapping check cleared.
  void InitSimulation(TCorrespondanceImport* ACorres);
  int32_t GetNbLignes() const { return int32_t(FListInfosVisualisation.size()); }
  // REQUIRES: 0 <= ALigne < GetNbLignes().
  TInfosVisualisationLigne& Ligne(int32_t ALigne) { return *FListInfosVisualisation[std::size_t(ALigne)]; }
  // Sets the solution and the message of a cell of line ARow (from 0): the
  // line cell for an empty (or unknown) column, else the column's; its value
  // stays. Nothing for a line that does not exist.
  void SetInfosChamp(const QString& AChampSource, int32_t ARow, const QString& AMessage,
                     TypeSolutionErreurImportation ASolution);
  // What the screen shows for the column on line ARow (from 1): without a
  // simulated line, SEI_OK and nothing; else the column's value, and the
  // line cell's solution and message when that solution is not SEI_OK
  // (a line problem overrides every cell), else the column cell's.
  void GetInfosChamp(const QString& AChampSource, int32_t ARow, QString& AMessage,
                     TypeSolutionErreurImportation& ASolution, QString& AValeur) const;

  // The handler of the mapping check (ValiderCorrespondance): counts the
  // missing required fields and collects their labels.
  virtual void HandlerErreurImportCorrespondance(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                 const EExceptionImportExport* AExcept, int32_t ANumeroTuple,
                                                 const QStringList& AListeChamps);
  // The handler of the simulated run: each report goes into the cells of
  // its line.
  virtual void HandlerErreurImportSimulation(TypeCodeValidationImportExport ACode, TObject* ASender,
                                             const EExceptionImportExport* AExcept, int32_t ANumeroTuple,
                                             const QStringList& AListeChamps);
  TypeHandlerImportExport HandlerCorrespondance();
  TypeHandlerImportExport HandlerSimulation();

 protected:
  friend class TImportSimulation;
  // A new line of ANbCellules cells; answers its row.
  int32_t AjouterLigne(int32_t ANbCellules);
  // The order of the columns is being built (the first simulated line).
  bool AOrdreInfos() const { return FOrdreInfos.has_value(); }
  void CreerOrdreInfos() { FOrdreInfos.emplace(); }
  void SetOrdreColonne(const QString& AChampSource, int32_t APosition);
  // The label of a field in the table view; its name when none.
  QString LibelleChamp(const TChampImportExport* AChamp) const;
  QString LibelleChampParPath(const QString& APath) const;
  // The column of the sender in the mapping under simulation; empty (the
  // line cell) when none.
  QString ColonneDe(const TObject* ASender) const;
  // Turns an import exception into the cells of line ARow.
  void DispatcherException(const EExceptionImportExport& AExcept, TObject* ASender, int32_t ARow);
  // The row of a run-level report (tuple numbers from 1), its line made
  // when the tuple failed before its line was.
  int32_t LigneDuTuple(int32_t ANumeroTuple);
  // Marks every line SEI_ImportImpossible with the mapping message.
  void AppliquerErreurCorrespondance();

  TypeSourceImport FTypeSource;
  std::unique_ptr<TViewImportSource> FViewSource;
  std::unique_ptr<TOptionsFormatImportExport> FOptionsFormat;
  TStream* FStream = nullptr;
  TCorrespondanceImport* FCorrespondance = nullptr;
  TViewImportExportTable* FViewTable = nullptr;
  std::vector<std::unique_ptr<TInfosVisualisationLigne>> FListInfosVisualisation;
  // Column name to its position among the cells (from 0); none until the
  // first simulated line.
  std::optional<std::vector<std::pair<QString, int32_t>>> FOrdreInfos;
  int32_t FNbChampsObligatoiresManquants = 0;
  bool FErreursCorrespondance = false;
  QString FMsgErreurCorrespondance;
  QString FNomFichier;
  // The source InitSourceImport made.
  std::unique_ptr<TSourceImport> FSourcePossedee;

 private:
  int32_t PositionColonne(const QString& AChampSource) const;
};

class TImportSimulation : public TImport {
  KS_CLASSE_DECLAREE(TImportSimulation, TImport)
 public:
  // Over the real import's base; its own mapping (auto-correction on) and
  // fields are made by DeclarerChamps (CreerImportExport).
  TImportSimulation(TImport& AImportASimuler, TCorrespondanceImport& ACorrespondance,
                    TViewImportSimulation& AViewSimulation);
  ~TImportSimulation() override;

  TCorrespondanceImport& CorrespondanceSimu() { return *FCorrespondanceSimu; }
  // Runs the preview of ASource; answers the number of lines shown (refused
  // tuples included). The real import simulates for the duration.
  int32_t LancerImportSimulation(TSourceImport& ASource, const TypeHandlerImportExport& AHandlerErreur);

 protected:
  // One text field per column of the real mapping, in order, each mapped
  // to its column.
  void DeclarerChamps() override;
  // Nothing is transferred; a mapping in error marks every line.
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  TImport& FImportASimuler;
  TCorrespondanceImport& FCorrespondance;
  std::unique_ptr<TCorrespondanceImport> FCorrespondanceSimu;
  TViewImportSimulation& FViewSimulation;
  const TOptionsFormatImportExport* FOptions = nullptr;
};

// The whole preview a screen asks for: the mapping checked with the view's
// handler, then the simulated run of ASource; the view holds the lines.
// Answers the number of lines.
int32_t ExecuterApercuImport(TImport& AImport, TCorrespondanceImport& ACorrespondance, TSourceImport& ASource,
                             TViewImportSimulation& AView);

class TCibleExportSimul : public TCibleExport {
  KS_CLASSE_DECLAREE(TCibleExportSimul, TCibleExport)
 public:
  // AOptionsFormat (not owned) must outlive the target.
  explicit TCibleExportSimul(const TOptionsFormatImportExport& AOptionsFormat) : FOptionsFormat(&AOptionsFormat) {}

  void InitialiserCible(TCorrespondanceExport& ACorresp) override;
  void ExporterTuple(TCorrespondanceExport& ACorresp) override;
  const TOptionsFormatImportExport& GetOptionsFormat() const override { return *FOptionsFormat; }

  // Empty outside the rows and columns (row 0: the paths).
  QString GetValue(int32_t ALigne, int32_t AColonne) const;
  QString GetNomColonne(int32_t AColonne) const;
  // The rows, the path row included.
  int32_t GetNombreLigne() const { return int32_t(FTableLignes.size()); }
  int32_t GetNombreColonne() const { return FTableLignes.empty() ? 0 : int32_t(FTableLignes.front().size()); }

 private:
  int32_t FNombreChamps = 0;
  QStringList FNomColonne;
  std::vector<QStringList> FTableLignes;
  const TOptionsFormatImportExport* FOptionsFormat;
};

// One column a user may choose, and the table (or object class) it belongs to.
struct TypeChampSelection {
  QString Table;
  QString Champs;
};
using TTableChampSelection = std::vector<TypeChampSelection>;

class TSourceImportAvecSelection : public TSourceImport {
  KS_CLASSE_DECLAREE(TSourceImportAvecSelection, TSourceImport)
 public:
  // The chosen columns forgotten, the selectable ones too.
  void ReinitialiserChamps();
  void AjouterChampSelectionnable(const QString& ATable, const QString& AChamp);
  const TTableChampSelection& TousChampsSource() const { return FTousChampsSource; }
  virtual QStringList GetListeChamps() const;
  virtual void SetListeChamps(const QStringList& AListe);
  // Empties the mapping (made with auto-correction when none), then maps
  // every chosen column to no field.
  void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) override;

 protected:
  using TSourceImport::TSourceImport;

  TTableChampSelection FTousChampsSource;
};

}  // namespace ks
