// The vocabulary every import and export speaks: the options that shape the
// values as text, the tree of named fields a table is described by, the
// events reported to the caller's handler and the family of exceptions that
// problems of one tuple raise.
//
// Fields. A field has a reference name and, when it belongs to a composite,
// a parent; a field with sub-fields is a composite, one without is simple.
// A composite owns its sub-fields (destroying it frees them); a top-level
// field belongs to its table (TImportExport) or to whoever made it. A path
// joins the names from the top with "~" ("A~B~C").
//
// Required values. A required field must have a value; a composite groups
// its sub-fields in one of two ways: with required sub-fields (each required
// one must be given), or without (an at-least-one-of group: any one
// sub-field will do when the group itself is required). The walks below
// apply these rules to values (an import's tuple) and to mappings (which
// fields are mapped to a source column); each report goes to the handler.
//
// Handler. Every report is a call (code, sender, exception, tuple number,
// paths) of a TypeHandlerImportExport; an empty handler means that nothing
// is reported, and the results never depend on whether one is given.
//
// Format settings. One record of number and date conventions is shared by
// all fields (SetLocaleMode rebuilds it from a locale); the typed fields
// read and write their values through it.
//
// Threads: the main thread; fields, options and the shared settings belong
// to it.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

class TProprietes;

// ---------------------------------------------------------------------------
// Format options

// How values travel: as text (what the standard fields read and write), or
// as native or XML values that the standard fields leave as they are.
enum class TypeFormatImportExport : uint8_t { ieFormatString, ieFormatNatif, ieFormatXML };

// How an exported list is laid out: one value, one per column, one per
// line, or all in one cell separated by the list separator.
enum class TypeFormatExportListe : uint8_t { tfelValeurUnique, tfelUneParColonne, tfelUneParLigne, tfelEnListe };

// The options of one import or export. A new object has every field at zero:
// text values, durations in hours and minutes, single-value lists, list
// separator U+0000, the screen left open.
class TOptionsFormatImportExport : public TObject {
  KS_CLASSE_DECLAREE(TOptionsFormatImportExport, TObject)
 public:
  TypeFormatImportExport TypeFormat() const { return FTypeFormat; }
  void SetTypeFormat(TypeFormatImportExport AValeur) { FTypeFormat = AValeur; }
  // Durations written as decimal hours rather than hours and minutes.
  bool DureeEnDecimal() const { return FDureeEnDecimal; }
  void SetDureeEnDecimal(bool AValeur) { FDureeEnDecimal = AValeur; }
  TypeFormatExportListe OptionListe() const { return FOptionListe; }
  void SetOptionListe(TypeFormatExportListe AValeur) { FOptionListe = AValeur; }
  // The separator of the items of a list inside one value.
  QChar SeparateurListe() const { return FSeparateurListe; }
  void SetSeparateurListe(QChar AValeur) { FSeparateurListe = AValeur; }
  // The screen closes after the action (read by the screens).
  bool FermerApresAction() const { return FFermerApresAction; }
  void SetFermerApresAction(bool AValeur) { FFermerApresAction = AValeur; }

  // Reads and writes the options in a property tree; nothing here (the
  // product's options fill them).
  virtual void LireOptions(TProprietes& AProps);
  virtual void EcrireOptions(TProprietes& AProps);

 protected:
  TypeFormatImportExport FTypeFormat = TypeFormatImportExport::ieFormatString;
  bool FDureeEnDecimal = false;
  TypeFormatExportListe FOptionListe = TypeFormatExportListe::tfelValeurUnique;
  QChar FSeparateurListe;
  bool FFermerApresAction = false;
};

// ---------------------------------------------------------------------------
// Exceptions

// The root of the import and export exceptions: the runs catch these per
// tuple (the tuple is reported and skipped); any other exception ends a run.
class EExceptionImportExport : public Exception {
  KS_CLASSE_DECLAREE(EExceptionImportExport, Exception)
 public:
  using Exception::Exception;
};

// Another exception raised while a field read or wrote a value, turned into
// an import and export one: its message, and the source column or field
// name it happened on.
class EWrappeurExceptionChampImportExport : public EExceptionImportExport {
  KS_CLASSE_DECLAREE(EWrappeurExceptionChampImportExport, EExceptionImportExport)
 public:
  EWrappeurExceptionChampImportExport(const QString& AChampSource, const Exception& AException);
  const QString& ChampSource() const { return FChampSource; }
  // The class name of the wrapped exception ("EConvertError").
  const QString& ClasseEnveloppee() const { return FClasseEnveloppee; }

 private:
  QString FChampSource;
  QString FClasseEnveloppee;
};

// An export column without field: "*DEBUG* Champ d'export vide : "%s"".
class EChampExportVide : public EExceptionImportExport {
  KS_CLASSE_DECLAREE(EChampExportVide, EExceptionImportExport)
 public:
  explicit EChampExportVide(const QString& AChampSource);
  const QString& ChampSource() const { return FChampSource; }

 private:
  QString FChampSource;
};

// ---------------------------------------------------------------------------
// Events reported to the handler

using TypeCodeValidationImportExport = int32_t;

// A required field or group has no value, or is not mapped (sender: the
// field or the group).
inline constexpr TypeCodeValidationImportExport CIE_ChampObligatoireAbsent = 1;
// A field of a group is given but required fields of its groups are missing
// (sender: the field; the paths of the missing ones).
inline constexpr TypeCodeValidationImportExport CIE_ChampsDuGroupeManquants = 2;
// The field is empty while its group needs it (sender: the field).
inline constexpr TypeCodeValidationImportExport CIE_ChampVideDansGroupe = 3;
// The mapping does not cover every required field (sender: the mapping).
inline constexpr TypeCodeValidationImportExport CIE_CorrespondanceIncomplete = 11;
// Reading a tuple raised an import exception; the tuple is skipped (sender:
// the import).
inline constexpr TypeCodeValidationImportExport CIE_ErreurLectureTuple = 21;
// Writing a tuple raised an import and export exception; the tuple is
// skipped (sender: the export).
inline constexpr TypeCodeValidationImportExport CIE_ErreurEcritureTuple = 22;
// Required values are missing in the tuple; it is refused (sender: the source).
inline constexpr TypeCodeValidationImportExport CIE_ValeursObligatoiresManquantes = 31;
// The table refused the tuple (sender: the source).
inline constexpr TypeCodeValidationImportExport CIE_TupleRefuse = 32;

// A report: the code, the object concerned, the exception (nil when none),
// the tuple number (0 when the event is not about one tuple) and a list of
// field paths (empty when not needed).
using TypeHandlerImportExport =
    std::function<void(TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AExcept,
                       int32_t ANumeroTuple, const QStringList& AListeChamps)>;

// ---------------------------------------------------------------------------
// Fields

class TChampImportExport;
// Copies of a list of fields (not owning them).
using TListeChampsImportExport = std::vector<TChampImportExport*>;
// Sub-fields handed to a composite, which owns them.
using TSousChampsImportExport = std::vector<std::unique_ptr<TChampImportExport>>;

class TChampImportExport : public TObject {
  KS_CLASSE_DECLAREE(TChampImportExport, TObject)
 public:
  // A simple field.
  TChampImportExport(const QString& ANom, bool AObligatoire);
  // A composite of ASousChamps, which take it as their parent (each must be
  // without parent).
  TChampImportExport(const QString& ANom, bool AObligatoire, TSousChampsImportExport ASousChamps);
  ~TChampImportExport() override;
  TChampImportExport(const TChampImportExport&) = delete;
  TChampImportExport& operator=(const TChampImportExport&) = delete;

  const QString& Nom() const { return FNom; }
  // The composite that holds this field (not owned); nil at the top.
  TChampImportExport* PereComposite() const { return FPereComposite; }
  bool EstObligatoire() const { return FEstObligatoire; }
  void SetEstObligatoire(bool AValeur) { FEstObligatoire = AValeur; }

  // A value was given for the current tuple. Here: true.
  virtual bool ValeurEstRenseignee() const;
  // Prepares the field for an export with these options; here each
  // sub-field's.
  virtual void Initialiser(const TOptionsFormatImportExport& AFormat);
  // Resets the value before a tuple; here each sub-field's.
  virtual void InitialiserValeur();
  // Several source columns may be mapped to this field. Here: false.
  virtual bool AutoriseAssociationMultiple() const;
  // When lists are exported one per column, this export composite is
  // replaced by its sub-fields. Here: false.
  virtual bool EstCompositeRemplacable() const;

  // The parent's path, "~", then the name; the name alone at the top.
  QString GetPath() const;
  bool EstComposite() const { return !FSousChamps.empty(); }
  // Some direct sub-field is required.
  bool AUnFilsDirectObligatoire() const;
  // A simple required field whose parent, if any, is required too (an empty
  // value is refused outright).
  bool EstDirectementObligatoire() const;
  int32_t NbSousChamps() const { return int32_t(FSousChamps.size()); }
  // REQUIRES: 0 <= AIndex < NbSousChamps().
  TChampImportExport* SousChamp(int32_t AIndex) const { return FSousChamps[std::size_t(AIndex)].get(); }
  TListeChampsImportExport GetListeSousChamps() const;
  // The field ASousNoms leads to: this field for an empty text; otherwise
  // the names of the text (cut at "~" as non-strict delimited text: blanks
  // and control characters cut too, double quotes group) followed level by
  // level among the sub-fields, without case, the last of equal siblings
  // winning; nil when a name leads nowhere.
  TChampImportExport* GetSousChamp(const QString& ASousNoms) const;
  // Appends a new field without parent (REQUIRES), which takes this field as
  // parent and belongs to it from then on; answers it.
  TChampImportExport* AddSousChamp(std::unique_ptr<TChampImportExport> ASousChamp);
  // The rule for a field of a tree: ASousChamp without parent is appended
  // itself; one with a parent is not: when no sub-field of this field bears
  // its parent's name (exact comparison), the parent is taken by the same
  // rule, so that the root of the tree is appended unless a sub-field bears
  // the name of one of ASousChamp's ancestors. ARacine holds the root of
  // ASousChamp's tree (REQUIRES) and gives it up only when the root is
  // appended, which the answer says.
  bool AddSousChamp(TChampImportExport* ASousChamp, std::unique_ptr<TChampImportExport>& ARacine);
  // Frees the sub-fields; the field becomes simple.
  void DeleteTousLesSousChamps();

  // The format settings shared by all fields (valid until the next
  // SetLocaleMode); the user's settings until SetLocaleMode is first called.
  static const TFormatSettings& FormatSettings();
  // Rebuilds the shared settings from ALocale.
  static void SetLocaleMode(const QLocale& ALocale);
  // Makes AReglages the shared settings (settings that no locale gives, such
  // as a year-first short date).
  static void DefinirFormatSettings(const TFormatSettings& AReglages);

  // The required-rule walk of this field's values (predicate
  // ValeurEstRenseignee): each missing field or group reported as code 1.
  bool ObligationsValeursValidees(const TypeHandlerImportExport& AHandlerErreur);
  // The checks of a simple field against the other fields of its groups
  // for tuple ANumTuple (codes 1, 2, 3); a composite or a top field passes.
  // A field given in a group with required fields reports those missing
  // (code 2); a required field left empty in a required group, or a field
  // left empty in a required at-least-one-of group of which nothing is
  // given, reports itself (code 3); each group above then reports what it
  // misses (code 2), and when the last check fails under a required top
  // group, the field is reported (code 1). The result is that of the last
  // check: the top-most group's when there are groups above the field's.
  bool VerificationDependances(const TypeHandlerImportExport& AHandlerErreur, int32_t ANumTuple);

  // The required-rule walk of AChamp with the predicate APredicat on simple
  // fields (whether a value is given, or whether the field is mapped);
  // every failure is reported to AHandler as code 1 (tuple 0).
  static bool ObligationsValidees(TChampImportExport& AChamp,
                                  const std::function<bool(const TChampImportExport&)>& APredicat,
                                  const TypeHandlerImportExport& AHandler);
  // Whether the required values of AChamp (for a composite, of its groups)
  // are present; the paths of the missing ones are appended to AManquants.
  static bool ValeursObligatoiresPresentes(const TChampImportExport& AChamp, QStringList& AManquants);

 private:
  void AdopterSousChamp(std::unique_ptr<TChampImportExport> ASousChamp);

  QString FNom;
  TChampImportExport* FPereComposite = nullptr;
  bool FEstObligatoire;
  TSousChampsImportExport FSousChamps;
};

// An import field: it reads its value from the source data.
class TChampImport : public TChampImportExport {
  KS_CLASSE_DECLAREE(TChampImport, TChampImportExport)
 public:
  using TChampImportExport::TChampImportExport;

  // Reads the value from AVal (a text in ieFormatString); with
  // AAutoCorrection a value that can be corrected is corrected silently.
  // Raises an import and export exception for a value it refuses.
  virtual void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) = 0;
  // The value as text.
  virtual QString StrValeur() const = 0;
};

// An export field: it writes its value as export data under a column title.
class TChampExport : public TChampImportExport {
  KS_CLASSE_DECLAREE(TChampExport, TChampImportExport)
 public:
  TChampExport(const QString& ANom, const QString& ANomColonne, bool AObligatoire);
  // A composite of ASousChamps (see TChampImportExport).
  TChampExport(const QString& ANom, const QString& ANomColonne, bool AObligatoire,
               TSousChampsImportExport ASousChamps);

  // Writes the value into AVal with these options; here nothing.
  virtual void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat);
  // The column title.
  virtual QString GetNomColonne() const;

 protected:
  QString FNomColonne;
};

// The shared format settings of the fields (made on first use).
class TReglagesChampsImportExport : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TReglagesChampsImportExport, TClasseFinalisable)
 public:
  static void Finaliser();
};

}  // namespace ks
