// The runs of one table: an import pulls tuples from a source, an export
// hands tuples to a target.
//
// A table's import or export class derives from TImport or TExport: it
// declares its fields once (DeclarerChamps, called by CreerImportExport when
// the object is made), then runs tuple by tuple as often as asked. Problems
// of one tuple are not fatal: they reach the caller's handler as event codes
// (ChampImportExport.h) and the run goes on with the next tuple. Only the
// import and export exceptions are caught per tuple; any other exception
// ends the run, and the finalisers of the source or target and of the table
// still run, in that order, before it reaches the caller.
//
// An import run is one transaction of the table's base: it opens at the
// start (a simulation, always rolled back, while the import simulates),
// commits after FinaliserImport when the run ends normally, and rolls back
// when an exception ends it, a stop asked through the source's progress
// display included (EAbort). A refused tuple rolls nothing back: what the
// business services did for it stays (their transactions nest in the
// run's), unless the table's ConserverRun says the run must keep nothing
// (then the whole run rolls back, as a failed one). An import without base
// runs without transaction.
// Exports only read: they open no transaction.
//
// Threads: the main thread. Ownership: an import or export owns its
// declared fields; it points at its base, the sources, targets and mappings
// it is given, without owning them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/application/Progression.h"
#include "importexport/engine/CorrespondanceImportExport.h"

namespace ks {

class TBaseXi;
class TSourceImport;
class TCibleExport;
class TImportExport;

// Makes an import or export of class T and has it declare its fields.
template <class T, class... A>
std::unique_ptr<T> CreerImportExport(A&&... AArguments);

class TImportExport : public TObject {
  KS_CLASSE_DECLAREE(TImportExport, TObject)
 public:
  ~TImportExport() override;
  TImportExport(const TImportExport&) = delete;
  TImportExport& operator=(const TImportExport&) = delete;

  // The base the table belongs to (not owned); nil for none.
  TBaseXi* BaseXi() const { return FBase; }
  // The order of the fields may be remembered and changed by the user.
  bool AvecOrdreDesChampsIndifferent() const { return FAvecOrdreDesChampsIndifferent; }

  // Whether every required field is mapped in ACorresp (the required-rule
  // walk of each declared field with "the field itself is mapped"); without
  // handler it stops at the first failure; with one, a failure also reports
  // code 11 with the mapping as sender.
  virtual bool ValiderCorrespondance(TCorrespondanceImportExport& ACorresp,
                                     const TypeHandlerImportExport& AHandlerErreur);

  // Declares AChamp as the next top-level field; answers its position.
  int32_t AjouterChamp(std::unique_ptr<TChampImportExport> AChamp);
  // The same, answering the field as its own class.
  template <class T>
  T* Declarer(std::unique_ptr<T> AChamp) {
    T* champ = AChamp.get();
    AjouterChamp(std::move(AChamp));
    return champ;
  }
  int32_t GetNbChamps() const { return int32_t(FChamps.size()); }
  // REQUIRES: 0 <= APosition < GetNbChamps().
  TChampImportExport* GetChamp(int32_t APosition) const { return FChamps[std::size_t(APosition)].get(); }
  // Resets every declared field's value.
  void InitialiserChamps();

  // The first field bearing ANom without case, depth first from the
  // top-level fields in order (a field's sub-fields before its next
  // sibling); nil when none.
  TChampImportExport* ChercherChampParNomRef(const QString& ANom) const;
  // The field of a path: the text before the first "~" names a top-level
  // field (without case, the first one), the rest is followed from it
  // (TChampImportExport::GetSousChamp); nil when none.
  TChampImportExport* ChercherChampParPath(const QString& APath) const;
  // The path of the field ChercherChampParNomRef finds; empty for an empty
  // name or no field.
  QString GetPathChampParNomRef(const QString& ANom) const;
  // Empties ACorresp, then maps, for each string property of AProprietes in
  // order, the column the property names to the field its value names
  // (ChercherChampParNomRef; none for an empty value or no such field); the
  // other properties are skipped. Reads what Sauvegarder writes.
  void ChargerCorrespondance(TCorrespondanceImportExport& ACorresp, const TProprietes& AProprietes) const;

 protected:
  explicit TImportExport(TBaseXi* ABaseXi);
  // Declares the table's fields with AjouterChamp.
  virtual void DeclarerChamps() = 0;

 private:
  template <class T, class... A>
  friend std::unique_ptr<T> CreerImportExport(A&&... AArguments);
  template <class T, class F, class... A>
  friend std::unique_ptr<T> CreerImportExportPrepare(F&& APreparer, A&&... AArguments);

  TBaseXi* FBase;
  std::vector<std::unique_ptr<TChampImportExport>> FChamps;
  bool FAvecOrdreDesChampsIndifferent = true;
};

template <class T, class... A>
std::unique_ptr<T> CreerImportExport(A&&... AArguments) {
  auto objet = std::make_unique<T>(std::forward<A>(AArguments)...);
  static_cast<TImportExport&>(*objet).DeclarerChamps();
  return objet;
}

// The same, APreparer run on the object before it declares its fields (a
// table whose fields depend on a setting, such as an automatic run's).
template <class T, class F, class... A>
std::unique_ptr<T> CreerImportExportPrepare(F&& APreparer, A&&... AArguments) {
  auto objet = std::make_unique<T>(std::forward<A>(AArguments)...);
  std::forward<F>(APreparer)(*objet);
  static_cast<TImportExport&>(*objet).DeclarerChamps();
  return objet;
}

// An import of one table.
class TImport : public TImportExport {
  KS_CLASSE_DECLAREE(TImport, TImportExport)
 public:
  // The run only simulates: the tables leave the base unchanged, and the
  // run's transaction is a simulation.
  bool EnSimulation() const { return FEnSimulation; }
  void SetEnSimulation(bool AValeur) { FEnSimulation = AValeur; }
  // Tuples ignored during the run (the tables reset and count them).
  int32_t NbLigneIgnoree() const { return FNbLigneIgnoree; }
  void SetNbLigneIgnoree(int32_t AValeur) { FNbLigneIgnoree = AValeur; }

  // Whether every declared field has its required values (code 1 for each
  // miss, tuple 0); without handler it stops at the first failure.
  bool ValiderChampsObligatoires(const TypeHandlerImportExport& AHandlerErreur, int32_t ANumeroTuple);
  // ChercherChampParPath as an import field (nil when the field is none).
  TChampImport* GetChampParPath(const QString& APath) const;
  // Prepares the import from the format options; nothing here.
  virtual void PreparerImport(const TOptionsFormatImportExport& AOptions);

  // Runs the import of every tuple of ASource through ACorresp; answers the
  // number of tuples accepted:
  //   InitialiserImport; the source's InitialiserSource; for each tuple
  //   (numbered from 1) DebuterTuple, the fields reset, the source's
  //   ImporterTuple (an import exception: code 21, the tuple skipped), the
  //   required values (missing: code 31), ValiderTuple (false: code 32, true:
  //   accepted); then ValiderEtTransfererImport; the source's
  //   FinaliserSource, FinaliserImport, and the transaction's end (a
  //   rollback when ConserverRun answers false).
  int32_t LancerImport(TSourceImport& ASource, TCorrespondanceImport& ACorresp,
                       const TypeHandlerImportExport& AHandlerErreur);

 protected:
  using TImportExport::TImportExport;

  // Called before each tuple; nothing here.
  virtual void DebuterTuple(int32_t ANumeroTuple, TSourceImport& ASource, TCorrespondanceImport& ACorresp);
  // Ends the import; runs at the end and after a failure. Nothing here.
  virtual void FinaliserImport();
  // Validates the collected data and writes it into the base.
  virtual void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                         const TypeHandlerImportExport& AHandlerErreur) = 0;
  // Prepares the run.
  virtual void InitialiserImport(TCorrespondanceImport& ACorresp) = 0;
  // Asked before the run commits, with the number of tuples accepted:
  // whether the run's writes are kept; false rolls the whole run back.
  // Here always true.
  virtual bool ConserverRun(int32_t AAcceptes);
  // Whether the tuple is accepted; here always.
  virtual bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                            const TypeHandlerImportExport& AHandlerErreur);

  bool FEnSimulation = false;
  int32_t FNbLigneIgnoree = 0;

 private:
  // The preview drives the real import's steps.
  friend class TImportSimulation;
};

// An export of one table.
class TExport : public TImportExport {
  KS_CLASSE_DECLAREE(TExport, TImportExport)
 public:
  // The most tuples a run writes; -1 for no limit. 0 at creation: a new
  // export writes nothing until the limit is set.
  int32_t NombreTuple() const { return FNombreTuple; }
  void SetNombreTuple(int32_t AValeur) { FNombreTuple = AValeur; }

  // The searches of TImportExport, answering export fields (nil for a field
  // that is none).
  TChampExport* GetChampParPath(const QString& APath) const;
  TChampExport* GetChampParNomRef(const QString& ANom) const;
  TChampExport* GetChampExport(int32_t APosition) const;

  // The names of the fields a default choice leaves out; none here.
  virtual QStringList ChampsANePasSelectionnerAutomatiquement() const;

  // Writes the table's records to ACible through ACorresp; answers the
  // number of tuples written:
  //   InitialiserExport; the target's InitialiserCible; while
  //   ProchainTupleExport answers true and the limit is not reached (the
  //   table is asked for one record past it): the progress position set to
  //   the record's, one attempt more, the target's ExporterTuple (an import
  //   and export exception: code 22 with the attempt number, the tuple
  //   skipped but counted against the limit); then the target's
  //   FinaliserCible and FinaliserExport.
  // AProgression (nil for none) is held for the run.
  int32_t LancerExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp,
                       const TypeHandlerImportExport& AHandlerErreur, IProgression* AProgression);

 protected:
  using TImportExport::TImportExport;

  // Collects the records to export.
  virtual void InitialiserExport(TCibleExport& ACible) = 0;
  // Ends the export; runs at the end and after a failure. Nothing here.
  virtual void FinaliserExport();
  // Moves to the next record and sets the fields' values (and FCptData);
  // false when no record is left.
  virtual bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) = 0;

  // The position of the current record (shown as progress).
  int32_t FCptData = 0;
  // The progress display of the run; nil when none, and between runs.
  Ptr<IProgression> FProgression;
  int32_t FNombreTuple = 0;
};

// A source of tuples: a text, the clipboard, a directory, a query...
class TSourceImport : public TObject {
  KS_CLASSE_DECLAREE(TSourceImport, TObject)
 public:
  ~TSourceImport() override;
  TSourceImport(const TSourceImport&) = delete;
  TSourceImport& operator=(const TSourceImport&) = delete;

  // The progress display (nil for none).
  IProgression* Progression() const { return FProgression.get(); }
  void SetProgression(IProgression* AValeur) { FProgression = AValeur; }
  // The names of the source's columns.
  const QStringList& ChampsSource() const { return FChampSource; }

  virtual void InitialiserSource() = 0;
  // Whether a tuple is left.
  virtual bool ProchainTupleImport() = 0;
  // Reads one tuple and hands each of its values to the mapping.
  virtual void ImporterTuple(TCorrespondanceImport& ACorresp) = 0;
  // Ends the source; runs at the end and after a failure. Nothing here.
  virtual void FinaliserSource();
  // Builds (when nil) or refills a mapping whose keys are the source's
  // columns, mapped to no field.
  virtual void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) = 0;
  // The options handed to every field's SetFrom.
  virtual const TOptionsFormatImportExport& GetOptionsFormat() const;
  // The column at a position; empty out of range.
  virtual QString GetChampSource(int32_t APosition) const;
  virtual int32_t GetNbChampsSources() const;
  // The values of the current entry; none when no entry is left.
  virtual std::optional<QStringList> GetEntreeCourante() = 0;
  // The number of the current entry.
  virtual int32_t GetNumeroEntreeCourante() = 0;

 protected:
  // AOptionsFormat (not owned) must outlive the source.
  explicit TSourceImport(const TOptionsFormatImportExport& AOptionsFormat) : FOptionsFormat(&AOptionsFormat) {}

  Ptr<IProgression> FProgression;
  const TOptionsFormatImportExport* FOptionsFormat;
  QStringList FChampSource;
};

// A target of tuples: a text, fixed columns, XML, the clipboard, DBF...
class TCibleExport : public TObject {
  KS_CLASSE_DECLAREE(TCibleExport, TObject)
 public:
  TCibleExport() = default;
  ~TCibleExport() override;
  TCibleExport(const TCibleExport&) = delete;
  TCibleExport& operator=(const TCibleExport&) = delete;

  virtual void InitialiserCible(TCorrespondanceExport& ACorresp) = 0;
  // Writes the current tuple.
  virtual void ExporterTuple(TCorrespondanceExport& ACorresp) = 0;
  // Ends the target; runs at the end and after a failure. Nothing here.
  virtual void FinaliserCible();
  // The options the target was given.
  virtual const TOptionsFormatImportExport& GetOptionsFormat() const = 0;
};

}  // namespace ks
