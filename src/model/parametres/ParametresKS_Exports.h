// The automatic export parameters of a planning base: the schedules and
// targets of the exports a base runs by itself. Four sets:
//  - TParametresExportICAL: the iCalendar exports, one per resource kind
//    (TypeGenreRessourceImp, 19 kinds);
//  - TParametresExportVelmara: the export to the sibling school-records product;
//  - TParametresExportSQL: the SQL script export;
//  - TParametresExportTexte: the text exports, one per data kind
//    (TypeExportAsciiAutomatique, 16 kinds).
// The automatic tasks read them through GetRec; the screens change them
// through the setters.
//
// A schedule: Actif, Frequence (TypeFrequenceImportExport), Heure (time of a
// daily run, default 18:00), Intervalle (hours between regular runs,
// default 12).
//
// Setters (number, value, recorded argument, selector of a per-kind value,
// event key; every setter announces):
//   iCalendar: 0 Repertoire, 1 NomFichier, 2 Extension, 3 Actif, 4 Frequence,
//     5 Heure, 6 Intervalle, 7 NomFichierAvecUID, 8 NomFichierAvecCleUnique;
//     argument "A" + name, selector "AType" + name, key the name in capitals
//     ("REPERTOIRE", "NOMFICHIERAVECCLEUNIQUE").
//   Velmara: 0 Repertoire "PEXNREPERTOIRE", 1 Actif "EXVMECTIF", 2 Frequence
//     "EXVMFREQUENCE", 3 Heure "EXVMHEURE", 4 Intervalle "EXVMINTERVALLE",
//     5 GestionGroupe "EXVMGESTIONGROUPE".
//   SQL: 0 Repertoire, 1 Actif, 2 Frequence, 3 Heure, 4 Intervalle, 5 Format,
//     6 NomFichier, 7 Encodage; keys "SQLEX" + the name in capitals.
//   text: 0 NomFormat, 1 Repertoire, 2 NomFichier, 3 Extension, 4 Actif,
//     5 Frequence, 6 Heure, 7 Intervalle; selector "AType" + name, keys
//     "TEX" + the name in capitals.
//
// Image bytes (also the stored block and the rollback image): the values in
// setter order; a per-kind value is its elements in the order of the kinds
// before the next value. Strings: Integer byte count then UTF-8; Booleans 1
// byte; enumerations and Integers 4 bytes; hours a Double.
//
// The iCalendar folder defaults to "ICAL" in the folder of the base's file
// (a folder of the host; a Windows folder read from an older base names
// none, see RepertoireStockeAccessible).
//
// Threads: the base's (main) thread. Ownership: the base owns the sets.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/parametres/ParametresParGenre.h"
#include "model/parametres/TypesParametres.h"
#include "model/sql/StructureSQL.h"

namespace ks {

// The name of a text export kind ("Matieres" ... "Stages"; "MatieresPerso."
// with its full stop); empty for a byte that names no kind.
QString NomExportAsciiAutomatique(TypeExportAsciiAutomatique AType);

// --- iCalendar --------------------------------------------------------------------------

struct TParametresExportAutoICAL {
  // Flat copy of the nine values of one kind, in setter order, so a reader can work on it without
  // the interface. Nothing ties it to the set afterwards: a change made here reaches the base only
  // through the setters.
  QString Repertoire;
  QString NomFichier;
  QString Extension;
  bool Actif = false;
  // Decides which of the next two fields counts: Heure belongs to a daily run, Intervalle to
  // regular runs. Both are always present, so a reader must look at Frequence before using either.
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  // TDateTime counts in days, so the time of day is the fraction: 0 is midnight and the default
  // 18:00 is 18 / 24 = 0.75. The 0 here is only a start value, not the default of the schedule.
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
  bool NomFichierAvecUID = false;
  // False only until the record is filled; the default of a kind in the set is true, so an
  // unfilled record does not stand for a default schedule.
  bool NomFichierAvecCleUnique = false;
};

// Read side of the iCalendar set, each value taken by kind. The base is virtual so that a class
// with several of these interfaces holds a single IInterface; the price is that a cast from
// IInterface down to this type cannot be a static_cast.
struct IParametresExportICAL : virtual IInterface {
  KS_INTERFACE(IParametresExportICAL, "{3F81C6A2-0B5D-4E97-8C14-A6D2E70B9F31}")
  virtual QString GetRepertoire(TypeGenreRessourceImp AType) = 0;
  virtual QString GetNomFichier(TypeGenreRessourceImp AType) = 0;
  virtual QString GetExtension(TypeGenreRessourceImp AType) = 0;
  virtual bool GetActif(TypeGenreRessourceImp AType) = 0;
  virtual TypeFrequenceImportExport GetFrequence(TypeGenreRessourceImp AType) = 0;
  virtual TDateTime GetHeure(TypeGenreRessourceImp AType) = 0;
  virtual int32_t GetIntervalle(TypeGenreRessourceImp AType) = 0;
  virtual bool GetNomFichierAvecUID(TypeGenreRessourceImp AType) = 0;
  virtual bool GetNomFichierAvecCleUnique(TypeGenreRessourceImp AType) = 0;

 protected:
  // Protected and not virtual: deleting an object through this interface does not compile, which
  // leaves the lifetime to the owner of the set.
  ~IParametresExportICAL() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresExportICALRW : virtual IParametresExportICAL {
  // The write interface has an identifier of its own, distinct from that of the read interface,
  // and inherits the read one virtually. A holder of the write side can therefore also read, while
  // code given only the read side sees no setter.
  KS_INTERFACE(IParametresExportICALRW, "{A06E4B17-92C3-4D58-B7F0-1E3C85D6A294}")
  virtual void SetRepertoire(TypeGenreRessourceImp AType, const QString& ARepertoire) = 0;
  virtual void SetNomFichier(TypeGenreRessourceImp AType, const QString& ANomFichier) = 0;
  virtual void SetExtension(TypeGenreRessourceImp AType, const QString& AExtension) = 0;
  virtual void SetActif(TypeGenreRessourceImp AType, bool AActif) = 0;
  virtual void SetFrequence(TypeGenreRessourceImp AType, TypeFrequenceImportExport AFrequence) = 0;
  virtual void SetHeure(TypeGenreRessourceImp AType, TDateTime AHeure) = 0;
  virtual void SetIntervalle(TypeGenreRessourceImp AType, int32_t AIntervalle) = 0;
  virtual void SetNomFichierAvecUID(TypeGenreRessourceImp AType, bool ANomFichierAvecUID) = 0;
  virtual void SetNomFichierAvecCleUnique(TypeGenreRessourceImp AType, bool ANomFichierAvecCleUnique) = 0;

 protected:
  ~IParametresExportICALRW() = default;
};

// Holds the iCalendar values and everything that changes or transports them: setters, image bytes
// and replay of a recorded change. Defaults and the SQL table are left to the derived class, which
// reaches the fields directly because they are protected.
class TParametresExportICAL_ : public TParametresParGenreKS, public virtual IParametresExportICALRW {
  KS_CLASSE_DECLAREE(TParametresExportICAL_, TParametresParGenreKS)
  KS_INTERFACES(IParametresExportICAL, IParametresExportICALRW)
 public:
  using E = TypeGenreRessourceImp;
  enum : uint32_t {
    // Counts up from 0, and this number is what AppliquerParametreModifie receives. The order is
    // also that of the values in the image bytes, so inserting or moving an enumerator renumbers
    // the later setters and breaks the match with blocks already stored.
    cSetRepertoire,
    cSetNomFichier,
    cSetExtension,
    cSetActif,
    cSetFrequence,
    cSetHeure,
    cSetIntervalle,
    cSetNomFichierAvecUID,
    cSetNomFichierAvecCleUnique,
    // Not a setter: being last, it equals the number of setters, here 9. A new setter goes before
    // it so that the count follows.
    cNombreSettersExportICAL
  };

  // The kind itself is the index, so the kinds must be numbered from 0 without gaps, and a value
  // past the last kind has no element. The string is returned by value: a copy the caller keeps is
  // not altered by a later SetRepertoire.
  QString GetRepertoire(E AType) override { return FRepertoire.at(std::size_t(AType)); }
  QString GetNomFichier(E AType) override { return FNomFichier.at(std::size_t(AType)); }
  QString GetExtension(E AType) override { return FExtension.at(std::size_t(AType)); }
  // The four schedule values sit in parallel containers inside FPlanifications, each indexed by
  // kind. The schedule of one kind is thus the same index read in Actif, Frequence, Heure and
  // Intervalle.
  bool GetActif(E AType) override { return FPlanifications.Actif.at(std::size_t(AType)); }
  TypeFrequenceImportExport GetFrequence(E AType) override { return FPlanifications.Frequence.at(std::size_t(AType)); }
  TDateTime GetHeure(E AType) override { return FPlanifications.Heure.at(std::size_t(AType)); }
  int32_t GetIntervalle(E AType) override { return FPlanifications.Intervalle.at(std::size_t(AType)); }
  bool GetNomFichierAvecUID(E AType) override { return FNomFichierAvecUID.at(std::size_t(AType)); }
  bool GetNomFichierAvecCleUnique(E AType) override { return FNomFichierAvecCleUnique.at(std::size_t(AType)); }

  // The kind is a separate argument from the value, and both have to be recorded: a replay that
  // knew only the new folder could not tell which kind it belongs to.
  void SetRepertoire(E AType, const QString& ARepertoire) override;
  void SetNomFichier(E AType, const QString& ANomFichier) override;
  void SetExtension(E AType, const QString& AExtension) override;
  void SetActif(E AType, bool AActif) override;
  void SetFrequence(E AType, TypeFrequenceImportExport AFrequence) override;
  void SetHeure(E AType, TDateTime AHeure) override;
  void SetIntervalle(E AType, int32_t AIntervalle) override;
  void SetNomFichierAvecUID(E AType, bool ANomFichierAvecUID) override;
  void SetNomFichierAvecCleUnique(E AType, bool ANomFichierAvecCleUnique) override;

  // Must stay the mirror of Deserialiser, since the values carry no tag and a reader finds its
  // place only by order and size. With 19 kinds and all strings empty the values take 3 x 19 x 4 =
  // 228 bytes of string counts, 57 of Booleans, 152 of frequencies and intervals and 152 of hours,
  // 589 in all.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // Replays one recorded change: the number picks the setter, the dictionary supplies its
  // arguments. Number 1, for example, is cSetNomFichier and goes with "ANomFichier" for the value
  // and "ATypeNomFichier" for the kind.
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  TValeursParGenre<E, QString> FRepertoire;
  TValeursParGenre<E, QString> FNomFichier;
  // Kept with its leading full stop, as in the default ".ics", so code joining it to the file name
  // must not add another.
  TValeursParGenre<E, QString> FExtension;
  TPlanificationsParGenre<E> FPlanifications;
  // The braces value-initialise the elements, so the Booleans start at false. The strings above
  // need none because QString constructs itself empty.
  TValeursParGenre<E, bool> FNomFichierAvecUID{};
  TValeursParGenre<E, bool> FNomFichierAvecCleUnique{};
};

// The complete iCalendar set: adds to the stored values their defaults, the copy for the automatic
// tasks and the mapping to a database table. The split keeps the setter numbers and the image
// bytes independent of the SQL columns.
class TParametresExportICAL : public TParametresExportICAL_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresExportICAL, TParametresExportICAL_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // Every kind: the default folder, no file name, ".ics", inactive,
  // FE_Fermeture, 18:00, 12 hours, without UID, with unique key.
  void InitialiserValeursParDefaut() override;
  // "ICAL" in the folder of the base's file.
  QString GetRepertoireParDefaut();
  // Hands over all the values of one kind in a single call, into a record owned by the caller, in
  // place of nine separate getters.
  void GetRec(TypeGenreRessourceImp AType, TParametresExportAutoICAL& AValeurs);

  // --- SQL: "KAL_PARAM_BASE_EXPORT_ICAL", one row per kind --------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  // Called for one row at a time; as the table has a row per kind, ALigne is what selects the kind
  // whose values go into the dictionary.
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  // FRepertoire stands for all the per-kind values: they share the same kind type and so the same
  // size, 19 here. Taking the size from the container makes the row count follow when a kind is
  // added.
  int32_t NombreLignesSQL() override { return int32_t(FRepertoire.size()); }

 private:
  // Returns a reference, not a copy, so it must not be kept beyond the life of this object.
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  // Description of the table, not a parameter: it has no setter number and no place in the image
  // bytes.
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// --- Velmara -----------------------------------------------------------------------------

struct TParametresExportAutoVelmara {
  QString Repertoire;
  bool Actif = false;
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
  TypeGestionGroupeExportVersVelmara GestionGroupe = TypeGestionGroupeExportVersVelmara::GGEP_Suppression;
};

// A base has a single Velmara export, so nothing here takes a kind, unlike the iCalendar and text
// interfaces.
struct IParametresExportVelmara : virtual IInterface {
  KS_INTERFACE(IParametresExportVelmara, "{5D2B90E7-6A41-4C3F-9E85-B17F04C2D6A8}")
  virtual QString GetRepertoire() = 0;
  // The getters are not const, so a const reference to the set cannot be used to read it.
  virtual bool GetActif() = 0;
  virtual TypeFrequenceImportExport GetFrequence() = 0;
  virtual TDateTime GetHeure() = 0;
  virtual int32_t GetIntervalle() = 0;
  virtual TypeGestionGroupeExportVersVelmara GetGestionGroupe() = 0;

 protected:
  ~IParametresExportVelmara() = default;
};

struct IParametresExportVelmaraRW : virtual IParametresExportVelmara {
  KS_INTERFACE(IParametresExportVelmaraRW, "{C8471F3A-2E96-4B0D-A53C-6F9D18E7B420}")
  virtual void SetRepertoire(const QString& ARepertoire) = 0;
  virtual void SetActif(bool AActif) = 0;
  virtual void SetFrequence(TypeFrequenceImportExport AFrequence) = 0;
  virtual void SetHeure(TDateTime AHeure) = 0;
  virtual void SetIntervalle(int32_t AIntervalle) = 0;
  virtual void SetGestionGroupe(TypeGestionGroupeExportVersVelmara AGestionGroupe) = 0;

 protected:
  ~IParametresExportVelmaraRW() = default;
};

// Single-valued counterpart of TParametresExportICAL_: it derives from TParametresBaseKS and not
// from the per-kind base, and its recorded changes need no kind selector.
class TParametresExportVelmara_ : public TParametresBaseKS, public virtual IParametresExportVelmaraRW {
  KS_CLASSE_DECLAREE(TParametresExportVelmara_, TParametresBaseKS)
  KS_INTERFACES(IParametresExportVelmara, IParametresExportVelmaraRW)
 public:
  enum : uint32_t {
    // The numbering restarts in each class, so a number means nothing without its set: 1 is
    // cSetActif here but cSetNomFichier for iCalendar, and 5 is cSetGestionGroupe here but
    // cSetHeure there.
    cSetRepertoire,
    cSetActif,
    cSetFrequence,
    cSetHeure,
    cSetIntervalle,
    cSetGestionGroupe,
    cNombreSettersExportVelmara
  };

  QString GetRepertoire() override { return FRepertoire; }
  bool GetActif() override { return FActif; }
  TypeFrequenceImportExport GetFrequence() override { return FFrequence; }
  TDateTime GetHeure() override { return FHeure; }
  int32_t GetIntervalle() override { return FIntervalle; }
  TypeGestionGroupeExportVersVelmara GetGestionGroupe() override { return FGestionGroupe; }

  void SetRepertoire(const QString& ARepertoire) override;
  void SetActif(bool AActif) override;
  void SetFrequence(TypeFrequenceImportExport AFrequence) override;
  void SetHeure(TDateTime AHeure) override;
  void SetIntervalle(int32_t AIntervalle) override;
  void SetGestionGroupe(TypeGestionGroupeExportVersVelmara AGestionGroupe) override;

  // With an empty folder the values take 25 bytes: string count at 0, Actif at 4, Frequence at 5,
  // Heure at 9, Intervalle at 17, GestionGroupe at 21. Each byte of the folder's UTF-8 text pushes
  // everything after the count further on.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  QString FRepertoire;
  bool FActif = false;
  TypeFrequenceImportExport FFrequence = TypeFrequenceImportExport::FE_Fermeture;
  // Midnight and, below, an interval of 0 hours are the state of a newly built object. The 18:00
  // and 12 hours of the default schedule come only from InitialiserValeursParDefaut.
  TDateTime FHeure = 0;
  int32_t FIntervalle = 0;
  TypeGestionGroupeExportVersVelmara FGestionGroupe = TypeGestionGroupeExportVersVelmara::GGEP_Suppression;
};

// Adds defaults, GetRec and the SQL row to the Velmara values, with the same division of work as
// the iCalendar pair of classes.
class TParametresExportVelmara : public TParametresExportVelmara_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresExportVelmara, TParametresExportVelmara_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // No folder, inactive, FE_Fermeture, 18:00, 12 hours, groups kept.
  void InitialiserValeursParDefaut() override;
  void GetRec(TParametresExportAutoVelmara& AValeurs);

  // --- SQL: "KAL_PARAM_BASE_EXPORT_VELMARA", one row ---------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  // Fixed at 1 because there are no kinds to count; the row exists whether or not the export is
  // active.
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// --- SQL script --------------------------------------------------------------------------

struct TParametresExportAutoSQL {
  QString Repertoire;
  bool Actif = false;
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
  TypeFormatSpecifiqueSQL Format = TypeFormatSpecifiqueSQL::FSSQL_Aucun;
  // Holds the whole name with its extension, as in the default "_KS_SQL.sql"; this set has no
  // separate Extension value.
  QString NomFichier;
  TypeEncodageFichier Encodage = TypeEncodageFichier::TEF_Utf8;
};

struct IParametresExportSQL : virtual IInterface {
  KS_INTERFACE(IParametresExportSQL, "{E2A5C718-4F0B-4963-8D7E-93B1F60A5C2D}")
  virtual QString GetRepertoire() = 0;
  virtual bool GetActif() = 0;
  virtual TypeFrequenceImportExport GetFrequence() = 0;
  virtual TDateTime GetHeure() = 0;
  virtual int32_t GetIntervalle() = 0;
  virtual TypeFormatSpecifiqueSQL GetFormat() = 0;
  virtual QString GetNomFichier() = 0;
  virtual TypeEncodageFichier GetEncodage() = 0;

 protected:
  ~IParametresExportSQL() = default;
};

struct IParametresExportSQLRW : virtual IParametresExportSQL {
  KS_INTERFACE(IParametresExportSQLRW, "{7B3D0E59-A16C-4F28-B94A-2C85E7D13F60}")
  virtual void SetRepertoire(const QString& ARepertoire) = 0;
  virtual void SetActif(bool AActif) = 0;
  virtual void SetFrequence(TypeFrequenceImportExport AFrequence) = 0;
  virtual void SetHeure(TDateTime AHeure) = 0;
  virtual void SetIntervalle(int32_t AIntervalle) = 0;
  virtual void SetFormat(TypeFormatSpecifiqueSQL AFormat) = 0;
  virtual void SetNomFichier(const QString& ANomFichier) = 0;
  virtual void SetEncodage(TypeEncodageFichier AEncodage) = 0;

 protected:
  ~IParametresExportSQLRW() = default;
};

// Values and setters of the SQL script export. The first five setters match those of Velmara in
// number and meaning; from 5 on the two sets differ.
class TParametresExportSQL_ : public TParametresBaseKS, public virtual IParametresExportSQLRW {
  KS_CLASSE_DECLAREE(TParametresExportSQL_, TParametresBaseKS)
  KS_INTERFACES(IParametresExportSQL, IParametresExportSQLRW)
 public:
  enum : uint32_t {
    cSetRepertoire,
    cSetActif,
    cSetFrequence,
    cSetHeure,
    cSetIntervalle,
    cSetFormat,
    cSetNomFichier,
    cSetEncodage,
    cNombreSettersExportSQL
  };

  QString GetRepertoire() override { return FRepertoire; }
  bool GetActif() override { return FActif; }
  TypeFrequenceImportExport GetFrequence() override { return FFrequence; }
  TDateTime GetHeure() override { return FHeure; }
  int32_t GetIntervalle() override { return FIntervalle; }
  TypeFormatSpecifiqueSQL GetFormat() override { return FFormat; }
  QString GetNomFichier() override { return FNomFichier; }
  TypeEncodageFichier GetEncodage() override { return FEncodage; }

  void SetRepertoire(const QString& ARepertoire) override;
  void SetActif(bool AActif) override;
  void SetFrequence(TypeFrequenceImportExport AFrequence) override;
  void SetHeure(TDateTime AHeure) override;
  void SetIntervalle(int32_t AIntervalle) override;
  void SetFormat(TypeFormatSpecifiqueSQL AFormat) override;
  void SetNomFichier(const QString& ANomFichier) override;
  void SetEncodage(TypeEncodageFichier AEncodage) override;

  // With the default values the block is 44 bytes: 4 for the empty folder, 1 + 4 + 8 + 4 for the
  // schedule, 4 for the format, 4 + 11 for "_KS_SQL.sql" and 4 for the encoding.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  QString FRepertoire;
  bool FActif = false;
  TypeFrequenceImportExport FFrequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime FHeure = 0;
  int32_t FIntervalle = 0;
  TypeFormatSpecifiqueSQL FFormat = TypeFormatSpecifiqueSQL::FSSQL_Aucun;
  QString FNomFichier;
  // Travels through its setter and the image bytes but not through the SQL table, so the table
  // alone is not enough to rebuild this set.
  TypeEncodageFichier FEncodage = TypeEncodageFichier::TEF_Utf8;
};

class TParametresExportSQL : public TParametresExportSQL_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresExportSQL, TParametresExportSQL_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // No folder, inactive, FE_Fermeture, 18:00, 12 hours, FSSQL_Aucun,
  // "_KS_SQL.sql", TEF_Utf8.
  void InitialiserValeursParDefaut() override;
  void GetRec(TParametresExportAutoSQL& AValeurs);

  // --- SQL: "KAL_PARAM_BASE_EXPORT_SQL", one row; its column "EXTENTION" is
  // declared and never filled, the encoding has none ----------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  // There is one row, so ALigne selects nothing here; it is present because the interface is
  // shared with the per-kind sets.
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// --- text exports ------------------------------------------------------------------------

struct TParametresExportAutoASCII {
  // The name of an export format, distinct from the NomFichier below, which names the file to
  // produce. The iCalendar record has no counterpart.
  QString NomFormat;
  QString Repertoire;
  QString NomFichier;
  QString Extension;
  bool Actif = false;
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
};

struct IParametresExportTexte : virtual IInterface {
  KS_INTERFACE(IParametresExportTexte, "{94C06A3E-B8D1-4275-A0F3-5E2D7C19B846}")
  virtual QString GetNomFormat(TypeExportAsciiAutomatique AType) = 0;
  virtual QString GetRepertoire(TypeExportAsciiAutomatique AType) = 0;
  virtual QString GetNomFichier(TypeExportAsciiAutomatique AType) = 0;
  virtual QString GetExtension(TypeExportAsciiAutomatique AType) = 0;
  virtual bool GetActif(TypeExportAsciiAutomatique AType) = 0;
  virtual TypeFrequenceImportExport GetFrequence(TypeExportAsciiAutomatique AType) = 0;
  virtual TDateTime GetHeure(TypeExportAsciiAutomatique AType) = 0;
  virtual int32_t GetIntervalle(TypeExportAsciiAutomatique AType) = 0;

 protected:
  ~IParametresExportTexte() = default;
};

struct IParametresExportTexteRW : virtual IParametresExportTexte {
  KS_INTERFACE(IParametresExportTexteRW, "{2E6F1B84-D730-4A9C-85E2-F04B9A6C3D17}")
  virtual void SetNomFormat(TypeExportAsciiAutomatique AType, const QString& ANomFormat) = 0;
  virtual void SetRepertoire(TypeExportAsciiAutomatique AType, const QString& ARepertoire) = 0;
  virtual void SetNomFichier(TypeExportAsciiAutomatique AType, const QString& ANomFichier) = 0;
  virtual void SetExtension(TypeExportAsciiAutomatique AType, const QString& AExtension) = 0;
  virtual void SetActif(TypeExportAsciiAutomatique AType, bool AActif) = 0;
  virtual void SetFrequence(TypeExportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) = 0;
  virtual void SetHeure(TypeExportAsciiAutomatique AType, TDateTime AHeure) = 0;
  virtual void SetIntervalle(TypeExportAsciiAutomatique AType, int32_t AIntervalle) = 0;

 protected:
  ~IParametresExportTexteRW() = default;
};

// Same per-kind layout as the iCalendar class but indexed by another enumeration; the two kind
// types cannot be exchanged, even where their numbers coincide.
class TParametresExportTexte_ : public TParametresParGenreKS, public virtual IParametresExportTexteRW {
  KS_CLASSE_DECLAREE(TParametresExportTexte_, TParametresParGenreKS)
  KS_INTERFACES(IParametresExportTexte, IParametresExportTexteRW)
 public:
  using E = TypeExportAsciiAutomatique;
  enum : uint32_t {
    // Comes first and so shifts the rest by one against the iCalendar set: Repertoire is 1 here
    // and 0 there, Intervalle 7 here and 6 there.
    cSetNomFormat,
    cSetRepertoire,
    cSetNomFichier,
    cSetExtension,
    cSetActif,
    cSetFrequence,
    cSetHeure,
    cSetIntervalle,
    cNombreSettersExportTexte
  };

  QString GetNomFormat(E AType) override { return FNomFormat.at(std::size_t(AType)); }
  QString GetRepertoire(E AType) override { return FRepertoire.at(std::size_t(AType)); }
  QString GetNomFichier(E AType) override { return FNomFichier.at(std::size_t(AType)); }
  QString GetExtension(E AType) override { return FExtension.at(std::size_t(AType)); }
  bool GetActif(E AType) override { return FPlanifications.Actif.at(std::size_t(AType)); }
  TypeFrequenceImportExport GetFrequence(E AType) override { return FPlanifications.Frequence.at(std::size_t(AType)); }
  TDateTime GetHeure(E AType) override { return FPlanifications.Heure.at(std::size_t(AType)); }
  int32_t GetIntervalle(E AType) override { return FPlanifications.Intervalle.at(std::size_t(AType)); }

  void SetNomFormat(E AType, const QString& ANomFormat) override;
  void SetRepertoire(E AType, const QString& ARepertoire) override;
  void SetNomFichier(E AType, const QString& ANomFichier) override;
  void SetExtension(E AType, const QString& AExtension) override;
  void SetActif(E AType, bool AActif) override;
  void SetFrequence(E AType, TypeFrequenceImportExport AFrequence) override;
  void SetHeure(E AType, TDateTime AHeure) override;
  void SetIntervalle(E AType, int32_t AIntervalle) override;

  // With 16 kinds and all strings empty the values take 4 x 16 x 4 = 256 bytes of string counts,
  // then 16 for Actif, 64 for Frequence, 128 for Heure and 64 for Intervalle, 528 in all.
  // Deserialiser has to read in exactly this order.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // Number 7 is cSetIntervalle and reads "AIntervalle" with the kind in "ATypeIntervalle"; the
  // selector's name follows the value, so a fixed name such as "AType" would not be found.
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  TValeursParGenre<E, QString> FNomFormat;
  TValeursParGenre<E, QString> FRepertoire;
  // Each kind has its own default name, for instance "EXPAUTO_Matieres", so exports sent to one
  // folder do not start out overwriting each other.
  TValeursParGenre<E, QString> FNomFichier;
  TValeursParGenre<E, QString> FExtension;
  TPlanificationsParGenre<E> FPlanifications;
};

// The complete text set. Its defaults depend on the kind through NomExportAsciiAutomatique, so
// changing a name there also changes the default file name of that kind.
class TParametresExportTexte : public TParametresExportTexte_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresExportTexte, TParametresExportTexte_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // Every kind k: "ExportAuto.xml", no folder, "EXPAUTO_" + the name of k,
  // ".txt", inactive, FE_Fermeture, 18:00, 12 hours.
  void InitialiserValeursParDefaut() override;
  void GetRec(TypeExportAsciiAutomatique AType, TParametresExportAutoASCII& AValeurs);

  // --- SQL: "KAL_PARAM_BASE_EXPORT_TEXTE", one row per kind -------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  // 16, the number of text kinds; any of the per-kind containers would give the same size.
  int32_t NombreLignesSQL() override { return int32_t(FNomFormat.size()); }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
