// DBF files (dBASE III, no memo file, text in code page 850): the writer
// every DBF of the program goes through, the field-by-field building of a
// file in memory (CreerExportDBase) and the export target of the engine.
//
// Bytes (integers little-endian):
//   header (32): 0x03; the date bytes 0x5F 0x04 0x1C on every file; the
//     record count (32 bits); the header length 34 + 32 × fields (16 bits);
//     the record length 1 + the field lengths (16 bits); 20 zero bytes (the
//     code-page mark at 29 stays 0);
//   one descriptor (32) per field in declaration order: the name in
//     Windows-1252, its first 10 characters, NUL-filled to 11; the type
//     letter; 4 zeros; the length; the decimals ('N' only); 14 zeros;
//   0x0D 0x00; the records; 0x1A.
// A record is a blank (not deleted) and the fields at their offsets, each
// blank until it gets a value. A value is padded with blanks and cut to its
// field's length, then converted: code page 850 for dates, numbers and the
// character values that ask for it, Windows-1252 for logical values and the
// other character values; a character either page lacks takes the core
// converter's nearest form, else '?'. 'D': "yyyymmdd" (or the 17 digits
// "yyyymmddhhnnsszzz" cut to the field), blank for a date of 0 or less; 'L':
// "T" or "F"; 'N': fixed notation, 15 significant digits, the field's
// decimals, '.' as separator, right-aligned; 'C': the text; 'M': stays blank.
//
// Limits, checked when a field is declared (EDBError with its reason,
// nothing written): a requested length is taken into 1..255 once and that
// length serves the descriptor, the layout and the values; at most 2046
// fields (the header length is 16 bits); a record of at most 65535 bytes.
//
// Crashes: CreerExportDBase builds the whole file in memory and hands it
// over finished; nothing reaches a disk before its holder writes it. The
// export target writes to its stream as the run goes and rewrites the record
// count at the end: a file cut by a crash announces 0 records (or the count
// of the last finished run), never records that are not there.
//
// Threads: the main thread. Ownership: a file owns its fields; the field
// interfaces it hands out are not counted and stay valid while it lives.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "importexport/engine/ImportExport.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/formats/FluxImportExport.h"

namespace ks {

class TMemoryStream;
class TStream;
class TFichierDBase_;

// The refusals of DBF writing (a declaration the format cannot hold); a
// caller building a set of files gives the whole set up.
class EDBError : public Exception {
  KS_CLASSE_DECLAREE(EDBError, Exception)
 public:
  using Exception::Exception;
};

// Code page 850 both ways; each answers the units produced.
class TEncodageDBase {
 public:
  // At most ANbOctets bytes of ANbCaracteres characters (nearest forms, else '?').
  int32_t CharToBytes(const QChar* ACaracteres, int32_t ANbCaracteres, uint8_t* AOctets, int32_t ANbOctets) const;
  // At most ANbCaracteres characters of ANbOctets bytes (exact).
  int32_t BytesToChars(const uint8_t* AOctets, int32_t ANbOctets, QChar* ACaracteres, int32_t ANbCaracteres) const;
};

struct IChampExportDate : virtual IInterface {
  KS_INTERFACE(IChampExportDate, "{D73AF7C3-F5E4-4BDB-999F-5739FDE7B88C}")
  virtual void SetDate(TDateTime AValeur) = 0;
  virtual void SetDateHeure(TDateTime AValeur) = 0;

 protected:
  ~IChampExportDate() = default;
};

struct IChampExportBool : virtual IInterface {
  KS_INTERFACE(IChampExportBool, "{FC11D05C-2C5B-4117-A618-CDA3FBD45AD3}")
  virtual void SetValeur(bool AValeur) = 0;

 protected:
  ~IChampExportBool() = default;
};

struct IChampExportChaine : virtual IInterface {
  KS_INTERFACE(IChampExportChaine, "{38E0BDF4-02CC-467C-B409-436E2603F669}")
  // AEnPageCode850: the bytes in code page 850, else in Windows-1252.
  virtual void SetValeur(const QString& AValeur, bool AEnPageCode850) = 0;

 protected:
  ~IChampExportChaine() = default;
};

struct IChampExportNum : virtual IInterface {
  KS_INTERFACE(IChampExportNum, "{9114E8EC-9B9D-425B-B2AF-0F89B104BEE9}")
  virtual void SetValeur(double AValeur) = 0;

 protected:
  ~IChampExportNum() = default;
};

// A field of a file.
class TInfoChampDBase : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TInfoChampDBase, TObjetInterfacable)
 public:
  using TDescripteur = std::array<uint8_t, 32>;

  // A field read from its stored descriptor (the name: its first 10 bytes,
  // up to a NUL); it belongs to no file, and values given to it go nowhere.
  TInfoChampDBase(const TDescripteur& ADescripteur, int32_t AOffset);
  // A new field; REQUIRES: 1 <= ALongueur <= 255.
  TInfoChampDBase(TFichierDBase_* AFichier, const QString& ANom, int32_t ALongueur, int32_t ADecimales,
                  int32_t AOffset, const QString& ADescription);

  const QString& Nom() const { return FNom; }
  const QString& Description() const { return FDescription; }
  const TDescripteur& Descripteur() const { return FDescripteur; }
  int32_t Offset() const { return FOffset; }
  int32_t Longueur() const { return FDescripteur[16]; }
  int32_t Decimales() const { return FDescripteur[17]; }
  // 0 date, 1 logical, 2 memo, 3 character, 4 numeric.
  virtual int32_t Genre() const = 0;
  // The type letter of a kind.
  static char LettreGenre(int32_t AGenre);

  // The value of every kind: ATexte (ALongueurTexte code units) fitted to
  // the field, converted, copied into the record at the field's offset.
  void EcrireTexte(const QChar* ATexte, int32_t ALongueurTexte, bool AEnPageCode850);
  void EcrireTexte(const QString& ATexte, bool AEnPageCode850) {
    EcrireTexte(ATexte.constData(), int32_t(ATexte.size()), AEnPageCode850);
  }
  void EcrireAscii(const char* ATexte, int32_t ALongueurTexte);

 private:
  friend class TFichierDBase_;
  // The type letter of the kind; the decimals kept only for numbers.
  void Initialiser(int32_t AGenre);

  TFichierDBase_* FFichier = nullptr;
  QString FNom;
  QString FDescription;
  TDescripteur FDescripteur{};
  int32_t FOffset = 0;
  int32_t FLongueur = 0;
  int32_t FDecimales = 0;
};

class TChampDBaseDate : public TInfoChampDBase, public virtual IChampExportDate {
  KS_CLASSE_DECLAREE(TChampDBaseDate, TInfoChampDBase)
  KS_INTERFACES(IChampExportDate)
 public:
  using TInfoChampDBase::TInfoChampDBase;
  int32_t Genre() const override { return 0; }
  void SetDate(TDateTime AValeur) override;
  void SetDateHeure(TDateTime AValeur) override;
};

class TChampDBaseBool : public TInfoChampDBase, public virtual IChampExportBool {
  KS_CLASSE_DECLAREE(TChampDBaseBool, TInfoChampDBase)
  KS_INTERFACES(IChampExportBool)
 public:
  using TInfoChampDBase::TInfoChampDBase;
  int32_t Genre() const override { return 1; }
  void SetValeur(bool AValeur) override;
};

class TChampDBaseMemo : public TInfoChampDBase {
  KS_CLASSE_DECLAREE(TChampDBaseMemo, TInfoChampDBase)
 public:
  using TInfoChampDBase::TInfoChampDBase;
  int32_t Genre() const override { return 2; }
};

class TChampDBaseChaine : public TInfoChampDBase, public virtual IChampExportChaine {
  KS_CLASSE_DECLAREE(TChampDBaseChaine, TInfoChampDBase)
  KS_INTERFACES(IChampExportChaine)
 public:
  using TInfoChampDBase::TInfoChampDBase;
  int32_t Genre() const override { return 3; }
  void SetValeur(const QString& AValeur, bool AEnPageCode850) override { EcrireTexte(AValeur, AEnPageCode850); }
};

class TChampDBaseNum : public TInfoChampDBase, public virtual IChampExportNum {
  KS_CLASSE_DECLAREE(TChampDBaseNum, TInfoChampDBase)
  KS_INTERFACES(IChampExportNum)
 public:
  using TInfoChampDBase::TInfoChampDBase;
  int32_t Genre() const override { return 4; }
  void SetValeur(double AValeur) override;
};

// The writer: fields, record buffer, header.
class TFichierDBase_ : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TFichierDBase_, TObjetInterfacable)
 public:
  explicit TFichierDBase_(const QString& ANomFichier, bool AutoLiberation = false);

  const QString& NomFichier() const { return FNomFichier; }
  // Declares a field of AGenre (0..4, its high bit ignored) at the end of
  // the record; answers it. Raises EDBError (see the header), nothing changed.
  TInfoChampDBase* AjouterChamp(const QString& ANom, int32_t AGenre, const QString& ADescription,
                                int32_t ADecimales, int32_t ALongueur);
  int32_t NbChamps() const { return int32_t(FChamps.size()); }
  TInfoChampDBase* Champ(int32_t APosition) const { return FChamps[std::size_t(APosition)].get(); }

  uint32_t NombreEnregistrements() const;
  int32_t LongueurEntete() const;
  int32_t LongueurEnregistrement() const;

  // The header, the descriptors and the terminator. The stream's refusals
  // raise EWriteError.
  void EcrireEntete(TStream& AStream);
  // The record buffer made blank.
  void NouvelEnregistrement();
  // The record buffer appended, and counted.
  void EcrireEnregistrement(TStream& AStream);
  // 0x1A, then the header written again at the stream's start.
  void Terminer(TStream& AStream);

  // The record buffer (LongueurEnregistrement bytes).
  uint8_t* Enregistrement() { return FEnregistrement.data(); }

 protected:
  void Destroy() override;

 private:
  TEncodageDBase FEncodage;
  std::vector<Detenu<TInfoChampDBase>> FChamps;
  std::vector<uint8_t> FEnregistrement;
  std::array<uint8_t, 32> FEntete{};
  std::array<uint8_t, 2> FTerminateur{0x0D, 0x00};
  QString FNomFichier;
};

// A file built whole in a memory stream, handed over as a stream file.
class TFichierDBase : public TFichierDBase_, public virtual IFluxImportExport {
  KS_CLASSE_DECLAREE(TFichierDBase, TFichierDBase_)
  KS_INTERFACES(IFluxImportExport)
 public:
  explicit TFichierDBase(const QString& ANomFichier);
  ~TFichierDBase() override;

  // A new empty memory stream receiving the header.
  void Commencer();
  TMemoryStream* Flux() const { return FFlux.get(); }

  // A first line "<name>; Nom; Genre; Description", then one line per field
  // "; <name>; <kind>; <description>", each ending with CR LF. <name>: the
  // file name without extension and without what precedes its first "_"
  // (that included).
  QString GetDescription() override;
  QString GetNom() override { return NomFichier(); }
  TStream* GetFlux() override;
  TDateTime GetDate() override { return 0; }

  // The label of a kind in the description.
  static QString LibelleGenre(int32_t AGenre);

 protected:
  void Destroy() override;

 private:
  std::unique_ptr<TMemoryStream> FFlux;
};

// A file built field by field, then record by record (CreerExportDBase).
struct IExportTable : virtual IInterface {
  KS_INTERFACE(IExportTable, "{E3AA8BD5-F894-4D2A-BAFF-7F6ADAD730B4}")
  // The fields, declared before Commencer; the interfaces answered are not
  // counted and live with the file. EDBError as TFichierDBase_::AjouterChamp.
  virtual IChampExportDate* AjouterChampDate(const QString& ANom, int32_t ALongueur, const QString& ADescription) = 0;
  virtual IChampExportBool* AjouterChampBool(const QString& ANom, int32_t ALongueur, const QString& ADescription) = 0;
  virtual IChampExportChaine* AjouterChampChaine(const QString& ANom, int32_t ALongueur,
                                                 const QString& ADescription) = 0;
  virtual IChampExportNum* AjouterChampNum(const QString& ANom, int32_t ALongueur, int32_t ADecimales,
                                           const QString& ADescription) = 0;
  // A new stream with the header (count 0).
  virtual void Commencer() = 0;
  // Each starts the file first when Commencer was not called.
  virtual void NouvelEnregistrement() = 0;
  virtual void EcrireEnregistrement() = 0;
  // The file finished and handed over: the export keeps nothing of it, and
  // any further call raises EDBError.
  virtual Ptr<IFluxImportExport> Terminer() = 0;

 protected:
  ~IExportTable() = default;
};

Ptr<IExportTable> CreerExportDBase(const QString& ANomFichier);

class TExportDBase : public TObjetInterfacable, public virtual IExportTable {
  KS_CLASSE_DECLAREE(TExportDBase, TObjetInterfacable)
  KS_INTERFACES(IExportTable)
 public:
  explicit TExportDBase(Ptr<TFichierDBase> AFichier);

  IChampExportDate* AjouterChampDate(const QString& ANom, int32_t ALongueur, const QString& ADescription) override;
  IChampExportBool* AjouterChampBool(const QString& ANom, int32_t ALongueur, const QString& ADescription) override;
  IChampExportChaine* AjouterChampChaine(const QString& ANom, int32_t ALongueur,
                                         const QString& ADescription) override;
  IChampExportNum* AjouterChampNum(const QString& ANom, int32_t ALongueur, int32_t ADecimales,
                                   const QString& ADescription) override;
  void Commencer() override;
  void NouvelEnregistrement() override;
  void EcrireEnregistrement() override;
  Ptr<IFluxImportExport> Terminer() override;

 protected:
  void Destroy() override;

 private:
  TFichierDBase& Fichier();
  TFichierDBase& FichierCommence();

  Ptr<TFichierDBase> FFichier;
};

// The export target: one character field per column, its length the fixed
// width of the column's path in TableLongueur (exact comparison), else of
// the nearest ancestor's; a column without width is refused (EDBError
// naming it) before anything is written.
class TCibleExportDBase : public TCibleExport {
  KS_CLASSE_DECLAREE(TCibleExportDBase, TCibleExport)
 public:
  // AStream and AOptionsFormat (not owned) must outlive the target.
  TCibleExportDBase(TStream& AStream, const TOptionsFormatImportExport& AOptionsFormat);
  ~TCibleExportDBase() override;

  void SetTableLongueur(std::vector<TypeViewImportExportChampComplet> ATableLongueur) {
    FTableLongueur = std::move(ATableLongueur);
  }

  // The fields declared, then the header (count 0) written to the stream.
  void InitialiserCible(TCorrespondanceExport& ACorresp) override;
  // One record: the i-th value into the i-th field, in code page 850.
  void ExporterTuple(TCorrespondanceExport& ACorresp) override;
  // The end mark and the final header; the writer is freed even when the
  // stream refuses.
  void FinaliserCible() override;
  const TOptionsFormatImportExport& GetOptionsFormat() const override { return *FOptionsFormat; }

  // Always 3 (character).
  virtual int32_t GenreChampDBase(const TChampExport& AChamp) const;
  // See the class; -1 when neither the column nor an ancestor has a width.
  virtual int32_t LongueurChampDBase(const TChampImportExport& AChamp) const;

 private:
  TStream* FStream;
  Ptr<TFichierDBase> FFichierDBase;
  std::vector<TInfoChampDBase*> FChampsDBase;
  const TOptionsFormatImportExport* FOptionsFormat;
  std::vector<TypeViewImportExportChampComplet> FTableLongueur;
};

}  // namespace ks
