// Mappings between a table's fields and the columns of a source or of a
// target.
//
// A mapping is a list of entries, each a key (a source column, or an export
// key) and a field or none; it points at the fields without owning them (the
// table owns its fields and outlives the mappings made over it).
//  - TCorrespondanceImport maps source columns to import fields. Its entries
//    stay sorted by column name under the program's collation, without case,
//    and a column has one entry ("A" and "a" are one column): positions
//    follow that order. A field is mapped to one column unless it allows
//    several (AutoriseAssociationMultiple).
//  - TCorrespondanceExport lists the fields to export as ordered columns, and
//    walks them column by column for the targets.
// A mapping saves itself in a property tree (Sauvegarder), one string per
// entry: its key and the field's name; TImportExport.ChargerCorrespondance
// reads it back.
//
// Exceptions that a field raises while it reads or writes a value leave the
// mapping as import and export exceptions: those of that family unchanged,
// any other Exception wrapped with the column or field name
// (EWrappeurExceptionChampImportExport), so that the runs only ever catch the
// family.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "importexport/engine/ChampImportExport.h"

namespace ks {

class TProprietes;

class TCorrespondanceImportExport : public TObject {
  KS_CLASSE_DECLAREE(TCorrespondanceImportExport, TObject)
 public:
  TCorrespondanceImportExport(const TCorrespondanceImportExport&) = delete;
  TCorrespondanceImportExport& operator=(const TCorrespondanceImportExport&) = delete;

  // Removes every entry.
  void Vider() { FListe.clear(); }
  int32_t NbEntrees() const { return int32_t(FListe.size()); }
  // The key and the field of an entry; REQUIRES: 0 <= APosition < NbEntrees().
  const QString& Cle(int32_t APosition) const { return FListe[std::size_t(APosition)].Cle; }
  TChampImportExport* Champ(int32_t APosition) const { return FListe[std::size_t(APosition)].Champ; }

  // Maps AChampSource to AChamp (none allowed): a field already mapped by
  // another entry leaves it (that entry keeps no field) unless it allows
  // several columns; the entry of AChampSource is added when missing.
  void AssocierEntree(const QString& AChampSource, TChampImportExport* AChamp);
  // The field itself (not one of its sub-fields) is mapped by an entry.
  bool EstAssocie(const TChampImportExport& AChamp) const;
  // The field, or one of its sub-fields at any depth, is mapped; false for nil.
  bool ConcerneChamp(const TChampImportExport* AChamp) const;
  // For each entry in order, a string property named by its key holding the
  // field's name (empty for an entry without field). Raises as
  // TProprietes::Ajouter does (a key that is a duplicate of a property there).
  void Sauvegarder(TProprietes& AProprietes) const;

 protected:
  explicit TCorrespondanceImportExport(bool ATriee) : FTriee(ATriee) {}

  struct TEntree {
    QString Cle;
    TChampImportExport* Champ;  // not owned; nil for none
  };
  // The entry of ACle (collation, without case); -1 when none.
  int32_t IndexDe(const QString& ACle) const;
  // The entry mapping AChamp; -1 when none.
  int32_t IndexDuChamp(const TChampImportExport* AChamp) const;
  // Adds an entry: at its sorted place in a sorted list, at the end
  // otherwise. REQUIRES: a sorted list has no entry of ACle.
  void AjouterEntree(const QString& ACle, TChampImportExport* AChamp);

  std::vector<TEntree> FListe;
  bool FTriee;
};

// Source columns mapped to import fields.
class TCorrespondanceImport : public TCorrespondanceImportExport {
  KS_CLASSE_DECLAREE(TCorrespondanceImport, TCorrespondanceImportExport)
 public:
  // AAutoCorrection: handed to every field's SetFrom.
  explicit TCorrespondanceImport(bool AAutoCorrection);

  bool AutoCorrection() const { return FAutoCorrection; }
  void SetAutoCorrection(bool AValeur) { FAutoCorrection = AValeur; }

  // AssocierEntree.
  void Associer(const QString& AChampSource, TChampImportExport* AChamp);
  // The import field of a column, or at a position; nil when none, on a bad
  // position, or for a field that is not an import field.
  TChampImport* GetAssocie(const QString& AChampSource) const;
  TChampImport* GetAssocie(int32_t APosition) const;
  // The column at a position; empty on a bad position.
  QString GetChampSource(int32_t APosition) const;
  int32_t NbChampsSources() const { return NbEntrees(); }
  // The entries that have a field.
  int32_t NbChampsAssocies() const;
  // The field's trimmed name when it reads as an integer (a field named
  // after a column position), else the column mapped to it; empty when none.
  QString ChampSourceOf(const TChampImportExport* AChamp) const;
  // Hands AData to the field of AChampSource (its SetFrom, with AFormat and
  // the auto-correction switch); false when the column has no import field.
  // Exceptions: see the header.
  bool NotifierDonneeImport(const QString& AChampSource, const TOptionsFormatImportExport& AFormat,
                            const QVariant& AData);

  // Whether this mapping must cover AChamp for the import to have its
  // required values (the field-selection screens mark such fields).
  bool RequiertChamp(const TChampImportExport* AChamp) const;
  // AChamp is required by the mapping and not covered: for a field of an
  // at-least-one-of group that the mapping requires, only when no field of
  // the group is mapped.
  bool ChampEstManquant(const TChampImportExport* AChamp) const;

 private:
  bool FAutoCorrection;
};

// The fields of an export as ordered columns.
class TCorrespondanceExport : public TCorrespondanceImportExport {
  KS_CLASSE_DECLAREE(TCorrespondanceExport, TCorrespondanceImportExport)
 public:
  // ANomRacine: the root name (the table's label).
  explicit TCorrespondanceExport(const QString& ANomRacine);

  const QString& NomRacine() const { return FNomRacine; }
  void SetNomRacine(const QString& AValeur) { FNomRacine = AValeur; }

  // Appends AChamp under its name as key (nil ignored); a field already
  // listed moves to the end.
  void AjouterChampAExporter(TChampExport* AChamp);
  // Removes the entry of AChamp; nothing when absent.
  void SupprimerChampAExporter(TChampExport* AChamp);
  int32_t NbChampsExport() const { return NbEntrees(); }

  // The column walk of the targets.
  // Initialises every field of the list with AFormat; with lists exported
  // one per column, each replaceable composite is then replaced, at its
  // place, by its sub-fields (keys: their paths), each initialised too.
  void InitialiserArbre(const TOptionsFormatImportExport& AFormat);
  // Puts the cursor on the first column.
  void InitialiserParcoursArbre() { FIdxSousChamp = 0; }
  // The field at the cursor (nil for an entry without export field) and its
  // column title, and the cursor moves on; false after the last column.
  bool GetNextNomColonne(TChampExport*& AChamp, QString& ANomColonne);
  // The field at the cursor writes its value into AData with AFormat, and
  // the cursor moves on; false after the last column. An entry without
  // export field raises EChampExportVide; on any exception the cursor stays.
  bool GetNextDonneeExport(const TOptionsFormatImportExport& AFormat, TChampExport*& AChamp, QVariant& AData);
  // Nothing to do.
  void FinaliserParcoursArbre() {}

  // AChamp's GetAs with the exceptions turned as the header says (every
  // target that asks a field for its value goes through it).
  static void DonneeChamp(TChampExport& AChamp, const TOptionsFormatImportExport& AFormat, QVariant& AData);

 private:
  QString FNomRacine;
  int32_t FIdxSousChamp = 0;
};

// Whether AChamp is mapped in ACorresp and holds a value (a mapped column
// left empty changes nothing on import).
bool ChampDonne(const TCorrespondanceImport& ACorresp, const TChampImportExport* AChamp);

}  // namespace ks
