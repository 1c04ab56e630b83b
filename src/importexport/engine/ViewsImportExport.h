// The views the screens and the automatic tasks handle imports and exports
// through:
//  - a table view holds a table's import or export object, the fields it
//    offers to the user (path, display name, categories, width) in their
//    display order, and the fields chosen for an export in their order;
//  - a base view lists the tables a product can import or export (its
//    registry declares them), makes one of them current (a new table view
//    each time) and keeps the current table's settings in a property tree,
//    one sub-tree named after the table's reference name;
//  - a source view says how a text source is read, a target view how an
//    export is written, and saves that in a property tree.
//
// Saved settings (property names as they stand):
//  - export, under the table's sub-tree: "DernierFichier" (the last file);
//    for each offered field, its path (its position from 1, when the table
//    lets the user order its fields) and "Exporter_" + its path (chosen);
//    settings that choose no field give the default choice: every field but
//    the table's ChampsANePasSelectionnerAutomatiquement (FormatTableVide).
//  - import, under the table's sub-tree: "DernierFichier.Nom" and the
//    mapping's entries (first-level strings).
//  - target: "TYPECIBLE" (0..5, else 1), "AVECENTETE" (true), "SEPARATEUR"
//    (the character's code, 9 when absent or not a character) and
//    "ENCODAGE" (0..2, else 1).
// Positions out of range give empty texts, -1 or nothing.
//
// Threads: the main thread. Ownership: a base view owns its current table
// view, which owns its import or export object; views point at the base and
// the sources they are given.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "importexport/engine/ImportExport.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXi;
class TProprietes;
class TSourceImportTxt;
class TStream;

// The class of a table: makes its import or export object over a base.
using TypeClasseImportExport = std::function<std::unique_ptr<TImportExport>(TBaseXi*)>;

// The class of T, made by CreerImportExport.
template <class T>
TypeClasseImportExport ClasseImportExport() {
  return [](TBaseXi* ABase) -> std::unique_ptr<TImportExport> { return CreerImportExport<T>(ABase); };
}

// A table a base view offers.
struct TypeDescriptionTable {
  QString NomRef;
  QString Libelle;
  TypeClasseImportExport QSTable;
  std::vector<TypeViewImportExportChamp> Champs;
  std::vector<TypeViewImportExportChampCategorie> Categories;
  QString NomFic;
};

class TViewImportExportTable : public TObject {
  KS_CLASSE_DECLAREE(TViewImportExportTable, TObject)
 public:
  // The table object made from ATable over ABaseXi; AListeChamp offered;
  // the categories of ACategorieChamp, then those of the composites'
  // display names, given to the fields.
  TViewImportExportTable(TBaseXi* ABaseXi, const QString& ALibelle, const TypeClasseImportExport& ATable,
                         const std::vector<TypeViewImportExportChamp>& AListeChamp,
                         const std::vector<TypeViewImportExportChampCategorie>& ACategorieChamp);
  ~TViewImportExportTable() override;
  TViewImportExportTable(const TViewImportExportTable&) = delete;
  TViewImportExportTable& operator=(const TViewImportExportTable&) = delete;

  TBaseXi* BaseXi() const { return FBase; }
  const QString& NomFichier() const { return FNomFichier; }
  void SetNomFichier(const QString& AValeur) { FNomFichier = AValeur; }
  TImportExport* Table() const { return FTable.get(); }
  const QString& Libelle() const { return FLibelle; }
  const std::vector<TypeViewImportExportChampComplet>& ListeViewChamps() const { return FListeViewChamps; }
  // The paths offered, in display order.
  const QStringList& ListeChamps() const { return FChampsDisponibles; }

  // Offers the fields of entries with a display name and a width above 0
  // (the text form), or every entry (the resource form), when the table has
  // a field of that name not offered yet.
  void AjouterChamps(const std::vector<TypeViewImportExportChamp>& AListeChamp);
  void AjouterChamps(const std::vector<TypeViewImportExportPRS>& AListeChamp);
  // Takes back the last ANbChamps fields declared.
  void SupprimerLesDerniersChamps(int32_t ANbChamps);

  int32_t GetNombreChamps() const { return int32_t(FChampsDisponibles.size()); }
  QString GetNomChampParPosition(int32_t APosition) const;
  int32_t GetPositionChampParNom(const QString& ANom) const { return int32_t(FChampsDisponibles.indexOf(ANom)); }
  // The display name, after the categories joined by " - " and " - " when
  // asked and the field has some; empty for a field not offered.
  QString GetLibelleChampParPosition(int32_t APosition, bool AAvecCategorie) const;
  QString GetLibelleChampParNom(const QString& ANom, bool AAvecCategorie) const;
  TypeListeString GetCategoriesChampParPosition(int32_t APosition) const;
  // Swaps two offered fields, and their export places when both are chosen.
  void Exchange(int32_t AOrig, int32_t ADestin);

  // Chooses the offered field, placed after the chosen ones offered before it.
  void SetExportChampParPosition(int32_t APosition);
  void SetExportChampParNom(const QString& ANom) { SetExportChampParPosition(GetPositionChampParNom(ANom)); }
  // Every offered field in display order, or none.
  void SetChoixTous(bool AEstAExporter);
  // Every offered field but those whose path or name ASauf holds.
  void SetChoixTousSauf(const QStringList& ASauf);
  int32_t GetNombreChampsAExporter() const { return int32_t(FChampsAExporter.size()); }
  int32_t GetPositionExportParNom(const QString& ANom) const { return int32_t(FChampsAExporter.indexOf(ANom)); }
  QString GetNomChampParPositionExport(int32_t APosition) const;
  // Moves the chosen field at AOrig to ADestin, in the export order and
  // among the offered fields (to the place of the field it displaces).
  void ExchangeExport(int32_t AOrig, int32_t ADestin);
  void SetNotExportChampParPositionExport(int32_t APosition);
  // The user may order the table's fields (true without table).
  bool MemoriserOrdreDesChamps() const;

  // A mapping (the caller's) of the chosen fields in export order, named
  // after the label.
  virtual std::unique_ptr<TCorrespondanceExport> CreerCorrespondanceExport() const;

 private:
  TypeViewImportExportChampComplet* EntreeDe(const QString& APath);
  const TypeViewImportExportChampComplet* EntreeDe(const QString& APath) const;
  void AjouterEntree(const QString& ANomRef, const QString& ANomAffichage, int32_t ATailleFixe);
  void AttribuerCategories(const TChampImportExport& AChamp, const std::vector<TypeViewImportExportChamp>& AListe,
                           TypeListeString& ACategories);

  TBaseXi* FBase;
  QString FNomFichier;
  std::unique_ptr<TImportExport> FTable;
  QString FLibelle;
  std::vector<TypeViewImportExportChampComplet> FListeViewChamps;
  QStringList FChampsDisponibles;
  QStringList FChampsAExporter;
};

// Makes a base view of class T and has it declare its tables.
template <class T, class... A>
std::unique_ptr<T> CreerViewBase(A&&... AArguments) {
  auto vue = std::make_unique<T>(std::forward<A>(AArguments)...);
  vue->DeclarerTables();
  return vue;
}

class TViewImportExportBase : public TObject {
  KS_CLASSE_DECLAREE(TViewImportExportBase, TObject)
 public:
  explicit TViewImportExportBase(TBaseXi* ABaseXi) : FBase(ABaseXi) {}
  ~TViewImportExportBase() override;
  TViewImportExportBase(const TViewImportExportBase&) = delete;
  TViewImportExportBase& operator=(const TViewImportExportBase&) = delete;

  // The registry declares its tables (CreerViewBase calls it once).
  virtual void DeclarerTables() = 0;
  // Makes the table at APosition current with a new table view; nothing out
  // of range.
  virtual void SetTableActive(int32_t APosition);

  int32_t PositionCourante() const { return FPositionCourante; }
  TViewImportExportTable* ViewTable() const { return FViewTable.get(); }
  int32_t GetNombreTables() const { return int32_t(FListeDescTable.size()); }
  QString GetLibelleTableParPosition(int32_t APosition) const;
  // The table of that reference name (exactly); 0, the first, when none.
  int32_t GetPositionParNomRefTable(const QString& ANom) const;
  QString GetNomFichierTableCourante() const;
  QString GetNomRefTableCourante() const;
  // The current table's object; nil without current table.
  TImportExport* Table() const { return FViewTable ? FViewTable->Table() : nullptr; }

 protected:
  void DeclarerTable(const QString& ANomRef, const QString& ALibelle, TypeClasseImportExport AClasse,
                     const std::vector<TypeViewImportExportPRS>& AChamps, const QString& ANomFic);
  void DeclarerTable(const QString& ANomRef, const QString& ALibelle, TypeClasseImportExport AClasse,
                     std::vector<TypeViewImportExportChamp> AChamps, const QString& ANomFic);
  void DeclarerTable(const QString& ANomRef, const QString& ALibelle, TypeClasseImportExport AClasse,
                     std::vector<TypeViewImportExportChamp> AChamps,
                     std::vector<TypeViewImportExportChampCategorie> ACategories, const QString& ANomFic);
  // The sub-tree of the current table in AProprietes; nil when missing (or
  // without current table).
  TProprietes* SousArbreTable(const TProprietes& AProprietes) const;
  // The same, made when missing.
  TProprietes& SousArbreTableCree(TProprietes& AProprietes) const;

  TBaseXi* FBase;
  int32_t FPositionCourante = -1;
  std::vector<TypeDescriptionTable> FListeDescTable;
  std::unique_ptr<TViewImportExportTable> FViewTable;
};

class TViewExportBase : public TViewImportExportBase {
  KS_CLASSE_DECLAREE(TViewExportBase, TViewImportExportBase)
 public:
  using TViewImportExportBase::TViewImportExportBase;

  // The last settings read chose no field: the default choice was made.
  bool FormatTableVide() const { return FFormatTableVide; }
  // Every record (AToutes) or a preview of 10.
  virtual void SetNombreDeLignes(bool AToutes);
  // The current table view's mapping; nil without current table.
  virtual std::unique_ptr<TCorrespondanceExport> CreerCorrespondanceExport() const;
  // The current table's settings (see the header); nothing without current table.
  virtual void LireOptions(const TProprietes& AProprietes);
  virtual void EcrireOptions(TProprietes& AProprietes) const;

 protected:
  bool FFormatTableVide = false;
};

class TViewImportBase : public TViewImportExportBase {
  KS_CLASSE_DECLAREE(TViewImportBase, TViewImportExportBase)
 public:
  using TViewImportExportBase::TViewImportExportBase;

  // The last file and, when ACorresp is given, the mapping reloaded (emptied
  // when the table has no settings); nothing without current table.
  virtual void LireOptions(const TProprietes& AProprietes, TCorrespondanceImport* ACorresp);
  // The table's sub-tree made anew: the last file and ACorresp when given.
  virtual void EcrireOptions(TProprietes& AProprietes, const TCorrespondanceImport* ACorresp) const;
};

class TViewImportSource : public TObject {
  KS_CLASSE_DECLAREE(TViewImportSource, TObject)
 public:
  TViewImportSource() = default;
  TViewImportSource(const TViewImportSource&) = delete;
  TViewImportSource& operator=(const TViewImportSource&) = delete;

  int32_t NombreLignesASimuler() const { return FNombreLignesASimuler; }
  void SetNombreLignesASimuler(int32_t AValeur) { FNombreLignesASimuler = AValeur; }
  bool MasquerChampsIgnores() const { return FMasquerChampsIgnores; }
  void SetMasquerChampsIgnores(bool AValeur) { FMasquerChampsIgnores = AValeur; }
  TSourceImport* Source() const { return FSource; }
  void SetSource(TSourceImport* AValeur) { FSource = AValeur; }

  // The source's columns (none without source).
  virtual int32_t GetNbChampsSources() const;
  virtual QString GetChampSource(int32_t APosition) const;
  // The position of the column, found without case; -1 when absent.
  virtual int32_t IndexDuChamp(const QString& AChampSource) const;

 protected:
  int32_t FNombreLignesASimuler = 10;
  bool FMasquerChampsIgnores = false;
  TSourceImport* FSource = nullptr;
};

class TViewSourceImportTxt : public TViewImportSource {
  KS_CLASSE_DECLAREE(TViewSourceImportTxt, TViewImportSource)
 public:
  QChar Separateur() const { return FSeparateurChamps; }
  void SetSeparateur(QChar AValeur) { FSeparateurChamps = AValeur; }
  bool AvecEntete() const { return FAvecEntete; }
  void SetAvecEntete(bool AValeur) { FAvecEntete = AValeur; }
  int32_t NePasImporterXPremieresLignes() const { return FNePasImporterXPremieresLignes; }
  void SetNePasImporterXPremieresLignes(int32_t AValeur) { FNePasImporterXPremieresLignes = AValeur; }
  // The source as a text source; nil when it is none.
  TSourceImportTxt* SourceTxt() const;

 private:
  QChar FSeparateurChamps = u';';
  bool FAvecEntete = true;
  int32_t FNePasImporterXPremieresLignes = 1;
};

enum class TypeCibleExport : uint8_t {
  tceTexteLongueurFixe,
  tceTexteAvecSeparateur,
  tceDBASE,
  tceXML,
  tceClipboard,
  tceSimulation
};

// A filter of a file dialog: its label and its extension (".txt").
struct TypeFiltreFichier {
  QString Libelle;
  QString Extension;
  friend bool operator==(const TypeFiltreFichier&, const TypeFiltreFichier&) = default;
};

class TViewExportCible : public TObject {
  KS_CLASSE_DECLAREE(TViewExportCible, TObject)
 public:
  TViewExportCible() = default;
  TViewExportCible(const TViewExportCible&) = delete;
  TViewExportCible& operator=(const TViewExportCible&) = delete;

  QChar Separateur() const { return FSeparateur; }
  void SetSeparateur(QChar AValeur) { FSeparateur = AValeur; }
  bool AvecEntete() const { return FAvecEntete; }
  void SetAvecEntete(bool AValeur) { FAvecEntete = AValeur; }
  TypeCibleExport FormatExport() const { return FTypeCible; }
  void SetFormatExport(TypeCibleExport AValeur) { FTypeCible = AValeur; }
  TypeEncodageFichier Encodage() const { return FEncodage; }
  void SetEncodage(TypeEncodageFichier AValeur) { FEncodage = AValeur; }

  // The target the settings name, writing to AStream, over the fields of
  // AViewTable (APreview: a preview's).
  virtual std::unique_ptr<TCibleExport> InitCibleExport(TStream& AStream, TViewImportExportTable& AViewTable,
                                                        bool APreview) = 0;
  // "txt", "dbf", "xml", or empty for the clipboard and the simulation.
  virtual QString GetExtensionCible() const;
  // The file-dialog filters of the kind (none for the clipboard and the
  // simulation).
  virtual std::vector<TypeFiltreFichier> GetFiltreCible() const;
  virtual void LireOptions(const TProprietes& AProprietes);
  virtual void EcrireOptions(TProprietes& AProprietes) const;

 protected:
  QChar FSeparateur = u';';
  bool FAvecEntete = true;
  TypeCibleExport FTypeCible = TypeCibleExport::tceTexteAvecSeparateur;
  TypeEncodageFichier FEncodage = TypeEncodageFichier::TEF_Unicode;
};

}  // namespace ks
