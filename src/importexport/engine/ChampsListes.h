// The list fields: values made of several items, in one cell of a source
// separated by the options' list separator (SeparateurListe), and written in
// one cell, one item per output line or one column per family as the
// options' OptionListe says.
//
// Import lists read the cell as strict delimited text (only the separator
// cuts; double quotes group and go; items are kept as they are). Their
// statuses are collected over every item and raised once per value (an
// EExceptionImportStatut whose message joins them with line breaks).
//
// Families: a family value is "<family> sub-family" (SeparerFamille). The
// import family field may be fed by several source columns; the link of
// each value to the base is the product's (AssocierValeurFamille), as are
// the families an export writes (InitialiserSousChamps,
// InitialiserNombreFamille, GetValeurParRang).
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "core/text/Chaines.h"
#include "importexport/engine/ChampImportExport.h"
#include "importexport/engine/ChampsImport.h"

namespace ks {

class TCorrespondanceImport;

// ---------------------------------------------------------------------------
// Import lists

// Items at most TailleMax characters long (0: any; longer ones are cut with
// auto-correction, else a status names each), empty items kept unless
// AvecBlancAutorise is false.
class TChampImportListe : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImportListe, TChampImport)
 public:
  TChampImportListe(const QString& ANom, bool AObligatoire, int32_t ALgMax = 0);

  const QStringList& Val() const { return FVal; }
  void SetTailleMax(int32_t AValeur) { FTailleMax = AValeur; }
  int32_t TailleMax() const { return FTailleMax; }
  void SetAvecBlancAutorise(bool AValeur) { FAvecBlancAutorise = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The items as delimited text (commas, quoted where needed).
  QString StrValeur() const override;
  void InitialiserValeur() override;
  // At least one item.
  bool ValeurEstRenseignee() const override { return !FVal.isEmpty(); }

  int32_t NbValeurs() const { return int32_t(FVal.size()); }
  // The trimmed item; empty out of range.
  QString GetValeur(int32_t APosition) const;

 protected:
  // The list steps (the item maximum checked unless AAvecTailleMax is
  // false); the messages collected are raised (SEI_Modification).
  void LireListe(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection,
                 bool AAvecTailleMax = true);
  // Raises the messages collected, if any.
  static void LeverStatutsListe(TypeSolutionErreurImportation ASolution, const QString& ATexte,
                                const QStringList& AMessages);

  QStringList FVal;
  int32_t FTailleMax;
  bool FAvecBlancAutorise = true;
};

// Dates (LireDate), between optional bounds (-1: none). With
// auto-correction, an item that is not a date is emptied and one out of
// bounds becomes the bound it crossed.
class TChampImportListeDate : public TChampImportListe {
  KS_CLASSE_DECLAREE(TChampImportListeDate, TChampImportListe)
 public:
  TChampImportListeDate(const QString& ANom, bool AObligatoire);

  void SetValMin(TDateTime AValeur) { FValMin = AValeur; }
  void SetValMax(TDateTime AValeur) { FValMax = AValeur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The item as a date; 0 when it is empty or not a date.
  TDateTime GetValeur(int32_t APosition) const;

 private:
  TDateTime FValMin;
  TDateTime FValMax;
};

// Rooms, each maybe of a room group ("<group> room", SeparerSalle).
class TChampImportSalles : public TChampImportListe {
  KS_CLASSE_DECLAREE(TChampImportSalles, TChampImportListe)
 public:
  using TChampImportListe::TChampImportListe;

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  void InitialiserValeur() override;
  // The trimmed parts of an item; empty out of range. GetSalle gives the
  // group when the room part is empty.
  QString GetGroupe(int32_t APosition) const;
  QString GetSalle(int32_t APosition) const;
  // The item names a room group alone.
  bool EstGroupeDeSalle(int32_t APosition) const;

 private:
  TypeListeString FGroupe;
  TypeListeString FSalle;
};

// Colours (decimal, or hexadecimal after "$"); with auto-correction an item
// that is not one becomes the default colour.
class TChampImportCouleurs : public TChampImportListe {
  KS_CLASSE_DECLAREE(TChampImportCouleurs, TChampImportListe)
 public:
  TChampImportCouleurs(const QString& ANom, bool AObligatoire, TColor AValDefaut);

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The item as a colour; 0 when it is empty or not a number.
  TColor GetValeur(int32_t APosition) const;

 private:
  TColor FValDefaut;
};

// Families and sub-families of a resource, with their maxima. When both are
// above 0 each part is checked against its own (with auto-correction each is
// cut to it) in place of the item maximum, so that a long family does not
// cut the sub-family short; otherwise the item maximum applies. Mapped to
// two source columns or more, the field becomes, for the run, a composite of
// one list per column (InitialiserImport).
class TChampImportFamille : public TChampImportListe {
  KS_CLASSE_DECLAREE(TChampImportFamille, TChampImportListe)
 public:
  // The item maximum: both maxima and 2 (for "<" and ">") when their sum is
  // above 0, else that sum.
  TChampImportFamille(const QString& ANom, bool AObligatoire, int32_t ALgMaxFamille, int32_t ALgMaxSousFamille);

  bool AutoriseAssociationMultiple() const override { return true; }
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // At least one item, or at least one sub-field.
  bool ValeurEstRenseignee() const override;

  // Before the tuples: the counters back to 0; the columns ACorresp maps to
  // this field or to its sub-fields (in the mapping's order) are taken back,
  // the sub-fields deleted; from two columns on, each column gets a list
  // named after it (not required, of this field's item maximum) and is mapped
  // to it; one column is mapped to the field itself.
  void InitialiserImport(TCorrespondanceImport& ACorresp);
  // Attaches every value to the resource (AssocierValeurFamille, in order):
  // the items of a simple field, else those of each sub-field in turn,
  // NomSousChamp naming the field whose values are being attached.
  void CreerEtAssocierFamilles(uint32_t ARessource);

  int32_t LgMaxFamille() const { return FLgMaxFamille; }
  int32_t LgMaxSousFamille() const { return FLgMaxSousFamille; }
  int32_t NbCreationFamille() const { return FNbCreationFamille; }
  int32_t NbCreationSousFamille() const { return FNbCreationSousFamille; }
  const QString& NomSousChamp() const { return FNomSousChamp; }

  // Finds or creates the family of AValeur and attaches the resource to it
  // (the product's family field), counting what it creates.
  virtual void AssocierValeurFamille(const QString& AValeur, uint32_t ARessource) = 0;

 protected:
  int32_t FLgMaxFamille;
  int32_t FLgMaxSousFamille;
  int32_t FNbCreationFamille = 0;
  int32_t FNbCreationSousFamille = 0;
  QString FNomSousChamp;
};

// ---------------------------------------------------------------------------
// Export lists

// A list of items. In ieFormatString, with one value or one per line, each
// call writes the item at CurrentIndex and moves it on (the empty text once
// past the end); one per column and in a list, all items joined by the list
// separator and a blank.
class TChampExportListe : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExportListe, TChampExport)
 public:
  using TChampExport::TChampExport;

  TypeListeString& Val() { return FVal; }
  const TypeListeString& Val() const { return FVal; }
  int32_t NombreDeValeurs() const { return FVal.Count(); }
  int32_t CurrentIndex() const { return FCurrentIndex; }
  void SetCurrentIndex(int32_t AValeur) { FCurrentIndex = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  // The items emptied, the next item the first.
  void InitialiserValeur() override;

 protected:
  // The items from ADebut (at most ANombre, not past the end) joined.
  QString JoindreValeurs(int32_t ADebut, int32_t ANombre, QChar ASeparateur, bool ASansVides) const;

  TypeListeString FVal;
  int32_t FCurrentIndex = -1;
};

// Always the whole list in one cell.
class TChampExportListeSimple : public TChampExportListe {
  KS_CLASSE_DECLAREE(TChampExportListeSimple, TChampExportListe)
 public:
  using TChampExportListe::TChampExportListe;

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
};

// One item per line when AvecUneValeurParLigne, else the whole list in one
// cell, whatever the options say.
class TChampExportListeComplexe : public TChampExportListe {
  KS_CLASSE_DECLAREE(TChampExportListeComplexe, TChampExportListe)
 public:
  using TChampExportListe::TChampExportListe;

  bool AvecUneValeurParLigne() const { return FAvecUneValeurParLigne; }
  void SetAvecUneValeurParLigne(bool AValeur) { FAvecUneValeurParLigne = AValeur; }

  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;

 private:
  bool FAvecUneValeurParLigne = false;
};

// The families of a resource, never required. One value per column: one
// sub-field per family, named the field's name, "#" and the family's rank
// (from 1), titled after the family, which replace the field among the
// columns. One per line: one line per family with values, CurrentFamille
// choosing which (from 0). Otherwise all values in one cell (a single value:
// the family of the rank asked).
class TChampExportFamille : public TChampExportListe {
  KS_CLASSE_DECLAREE(TChampExportFamille, TChampExportListe)
 public:
  // AToutesLesFamilles is not read: QueLesFamillesRenseignees says which
  // families are written.
  TChampExportFamille(const QString& ANom, const QString& AColonne, bool AToutesLesFamilles);

  void SetQueLesFamillesRenseignees(bool AValeur) { FQueRenseignees = AValeur; }
  int32_t NombreFamilles() const { return FNombreFamilles; }
  // The lines the one-per-line layout needs for the current resource.
  int32_t GetNombreLignes() const { return int32_t(FNbValeursParFamille.size()); }
  const std::vector<uint32_t>& NbValeursParFamille() const { return FNbValeursParFamille; }
  int32_t CurrentFamille() const { return FCurrentFamille; }
  // The next line writes that family: the first item of the family (from 0
  // among those with values); a family outside them gives the first.
  void SetCurrentFamille(int32_t AValeur);

  void Initialiser(const TOptionsFormatImportExport& AFormat) override;
  bool EstCompositeRemplacable() const override { return true; }
  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  // Takes the values of the resource ANumRessource (0: none) for the
  // layout of AFormat; ARang is the family of a single value.
  void SetValeur(const TOptionsFormatImportExport& AFormat, uint32_t ANumRessource, int32_t ARang);

  // The column titles, one per family (the product's family field).
  virtual QStringList InitialiserSousChamps(const TOptionsFormatImportExport& AFormat) = 0;
  // The number of families.
  virtual int32_t InitialiserNombreFamille() = 0;
  // The values of the resource in the family of ARang (from 1).
  virtual QStringList GetValeurParRang(uint32_t ANumRessource, int32_t ARang) = 0;

 protected:
  bool FQueRenseignees = false;
  int32_t FNombreFamilles = 0;
  std::vector<uint32_t> FNbValeursParFamille;
  int32_t FCurrentFamille = 0;
};

}  // namespace ks
