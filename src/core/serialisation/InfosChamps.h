// Field descriptions of a record type, and comparisons of records field by
// field (the sort orders of the in-memory tables).
//
// TInfosChamps describes every field of a record, nested records and array
// positions included ("Interne.Reel", "Tab[a]", "Nom.FCaracteres[3]"), each
// with its offset from the start of the record and the comparison,
// serialisation and representation of its type. TComparateurChamps compares
// two records along a list of field names, "!" before a name for a
// descending field. Both are read-only once built and may be shared.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/Comparateurs.h"
#include "core/system/Stream.h"

namespace ks {

// A buffer of length-prefixed UTF-8 strings (debugging dumps).
class TDebugStream : public TMemoryStream {
  KS_CLASSE_DECLAREE(TDebugStream, TMemoryStream)
 public:
  // The byte count (4 bytes), then the bytes when there are any.
  void AjouterChaine(const QString& AChaine);
  // The strings from offset 0 while the offset is below ATaille - 1; a
  // negative count (or one past the end) stops.
  static QStringList Decoder(const uint8_t* Bytes, int64_t ATaille);
};

enum class TypeModeFiltreChamps : uint8_t { mfRaw, mfStd };
KS_TYPE_ENUM(TypeModeFiltreChamps, mfRaw, mfStd)

class TInfoChamp : public TObject {
  KS_CLASSE_DECLAREE(TInfoChamp, TObject)
 public:
  // Takes the defaults of ATypeInfo for the three services.
  TInfoChamp(TInfoChamp* AParent, const QString& ANom, int32_t AOffset, int32_t ASize, const TTypeInfo* ATypeInfo);

  QString FNomChamp;              // full path name
  TInfoChamp* FParent;            // the enclosing description, or nil
  int32_t FOffset;                // from the start of the outermost record
  int32_t FSize;                  // -1 when the type is not described
  const TTypeInfo* FTypeInfo;
  TTypeKind FTypeKind;
  TComparateur_ FComparateur;
  TSerialiseur_ FSerialiseur;
  const TStringReprDecl* FStringRepr;
  QStringList FValeursEnum;       // the position names of an array field

  // "Nom @offset : tkKind".
  QString ToString() const;
  // The field's value in the record at AData, as text.
  QString StrContenuChamp(const void* AData) const;
  // True when some ancestor has a text representation.
  bool Parent_Has_Repr() const;
  bool ChampRetenu(TypeModeFiltreChamps AFiltre) const;
};

class TInfosChamps : public TObject {
  KS_CLASSE_DECLAREE(TInfosChamps, TObject)
 public:
  TInfosChamps() = default;
  TInfosChamps(const TInfosChamps&) = delete;
  TInfosChamps& operator=(const TInfosChamps&) = delete;

  // Every field of the record type ARecord.
  static std::unique_ptr<TInfosChamps> CreerInfosChamps(const TTypeInfo* ARecord);

  // The description of that name (any case); nil when none.
  TInfoChamp* GetInfoChamp(const QString& ANomChamp) const;
  // With "[*]": one entry per position of the array named before it (nil
  // where the completed name has no description; empty when that is no
  // array). Without: the one description (possibly nil).
  std::vector<TInfoChamp*> GetChamps(const QString& ANomChamp) const;
  const std::vector<std::unique_ptr<TInfoChamp>>& Champs() const { return FChamps; }
  // Each description's text followed by "; ".
  QString ToString() const;

  void AjouterNomsChamps(TDebugStream& AListe, TypeModeFiltreChamps AFiltre) const;
  void AjouterStrContenu(const void* AData, TDebugStream& AListe, TypeModeFiltreChamps AFiltre) const;
  void AjouterContenuInexistant(TDebugStream& AListe, TypeModeFiltreChamps AFiltre) const;

 private:
  TInfoChamp* Ajouter(std::unique_ptr<TInfoChamp> AChamp);
  void DecrireRecord(const TTypeInfo* ARecord, const QString& APrefixe, TInfoChamp* AParent, int32_t ABase);
  void DecrireChamp(const QString& ANom, const TTypeInfo* AType, TInfoChamp* AParent, int32_t AOffset);

  std::unordered_map<QString, TInfoChamp*> FChampsParNom;  // lower-cased names
  std::vector<std::unique_ptr<TInfoChamp>> FChamps;
};

class EExceptionErreurCreationIndex : public Exception {
  KS_CLASSE_DECLAREE(EExceptionErreurCreationIndex, Exception)
 public:
  using Exception::Exception;
};

class TComparateurChamps : public TObject {
  KS_CLASSE_DECLAREE(TComparateurChamps, TObject)
 public:
  struct TypeComparateur {
    TInfoChamp* FField = nullptr;
    int32_t FOffset = 0;
    TComparateur_ FComparateur = nullptr;
    bool FInverse = false;  // descending
  };

  // One entry per name, in order; "!Nom" sorts descending. A name without
  // description, or a field without comparison, raises
  // EExceptionErreurCreationIndex (and leaves no entry).
  void CreerDepuisChamps(const QStringList& AChamps, const TInfosChamps& AInfosChamps);
  // One ascending entry per description.
  void CreerDepuisInfosChamps(const std::vector<TInfoChamp*>& ATableauChamps);

  // Entry by entry, the first difference decides; ALevel > 0 uses only the
  // first ALevel entries.
  int32_t ComparerArticles(const void* ARecord1, const void* ARecord2, int32_t ALevel = 0) const;
  std::vector<TInfoChamp*> GetChamps() const;
  int32_t NbChamps() const { return FNbChamps; }
  const std::vector<TypeComparateur>& Comparateurs() const { return FComparateurs; }
  // "[Nom, !Date]".
  QString ToString() const;

 private:
  static int32_t ComparerChamp(const TypeComparateur& AEntree, const void* A, const void* B);

  std::vector<TypeComparateur> FComparateurs;
  int32_t FNbChamps = 0;
};

}  // namespace ks
