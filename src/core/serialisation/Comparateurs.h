// Services drawn from type descriptions: for a value of a described type, a
// comparison function (sort orders built from field names), a serialisation
// function (the value through the elementary formatter operations) and a
// text representation (debugging dumps).
//
// Defaults follow the type (the standard types have their own entries, the
// others go by kind and size); a type replaces them by carrying the
// attributes DefaultComparer, DefaultSerializer and DefaultStringRepr.
// The per-type caches remember the first answer for a type, whatever size is
// asked later. They are filled during table set-up; lookups take a lock.
#pragma once

#include <memory>

#include "core/objects/ClasseFinalisable.h"
#include "core/serialisation/Formatter.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeModeSerialisation : uint8_t { mSerialise, mDeserialise };
KS_TYPE_ENUM(TypeModeSerialisation, mSerialise, mDeserialise)

// Negative, 0 or positive for the values at A and B.
using TComparateur_ = int32_t (*)(const void* A, const void* B);
// Writes (mSerialise) or reads (mDeserialise) the value at AContenu; the formatter's answer.
using TSerialiseur_ = int32_t (*)(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);

// The comparison functions; each answers -1, 0 or 1.
class TBaseComparer : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TBaseComparer, TClasseNonInstanciable)
 public:
  static int32_t ComparerAnsiChar(const void* A, const void* B);
  static int32_t ComparerBoolean(const void* A, const void* B);
  static int32_t ComparerByte(const void* A, const void* B);
  static int32_t ComparerChar(const void* A, const void* B);
  static int32_t ComparerWord(const void* A, const void* B);
  static int32_t ComparerInteger(const void* A, const void* B);
  static int32_t ComparerCardinal(const void* A, const void* B);
  // An object reference, by its address.
  static int32_t ComparerTObject(const void* A, const void* B);
  static int32_t ComparerInt64(const void* A, const void* B);
  // Two Doubles, exactly.
  static int32_t ComparerDate(const void* A, const void* B);
  // Two Doubles: equal when their bits are, or when they differ by at most
  // max(min(|A|, |B|) x 1e-12, 1e-12).
  static int32_t ComparerReal(const void* A, const void* B);
  // Two one-byte-length ANSI short strings, case-insensitively.
  static int32_t ComparerShortTexte(const void* A, const void* B);
  // Two strings, case-insensitively.
  static int32_t ComparerTexte(const void* A, const void* B);
  static int32_t ComparerTGUID(const void* A, const void* B);
  // Two byte arrays: both empty is 0, a shorter one first, else byte by byte.
  static int32_t ComparerBlob(const void* A, const void* B);
  // The first differing byte decides (unsigned); 0 when all N are equal.
  static int32_t ComparerOctets(const void* A, const void* B, std::size_t N);
};

// The serialisation functions.
class TBaseSerialiseur : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TBaseSerialiseur, TClasseNonInstanciable)
 public:
  static int32_t SerialiserBool(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static int32_t SerialiserChar(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static int32_t SerialiserInteger(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static int32_t SerialiserWord(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static int32_t SerialiserCardinal(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static int32_t SerialiserReal(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static int32_t SerialiserTDateTime(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  // The target is emptied before reading.
  static int32_t SerialiserString(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  // A one-byte-length ANSI short string of 255 places, through the string pair.
  static int32_t SerialiserShortString(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
};

// The text representation of a type's values.
class TStringReprDecl {
 public:
  virtual ~TStringReprDecl() = default;
  virtual QString ToStringRepr(const void* AContenu) const = 0;
  // Sets the value from its text; false (nothing set) at this level.
  virtual bool FromStrinRepr(void* AContenu, const QString& ARepr) const { return false; }
};

// Attributes a type carries to replace its defaults. A declaration class Decl
// gives its function with a static GetComparateur() / GetSerialiseur(), and a
// representation class is a TStringReprDecl.
class DefaultComparer : public TAttribut {
 public:
  explicit DefaultComparer(TComparateur_ AComparateur) : Comparateur(AComparateur) {}
  template <class Decl>
  static std::shared_ptr<const TAttribut> De() {
    return std::make_shared<DefaultComparer>(Decl::GetComparateur());
  }
  const TComparateur_ Comparateur;
};

class DefaultSerializer : public TAttribut {
 public:
  explicit DefaultSerializer(TSerialiseur_ ASerialiseur) : Serialiseur(ASerialiseur) {}
  template <class Decl>
  static std::shared_ptr<const TAttribut> De() {
    return std::make_shared<DefaultSerializer>(Decl::GetSerialiseur());
  }
  const TSerialiseur_ Serialiseur;
};

class DefaultStringRepr : public TAttribut {
 public:
  explicit DefaultStringRepr(const TStringReprDecl* ARepr) : Repr(ARepr) {}
  template <class Decl>
  static std::shared_ptr<const TAttribut> De() {
    static const Decl decl;
    return std::make_shared<DefaultStringRepr>(&decl);
  }
  const TStringReprDecl* const Repr;
};

// The defaults of a type (nullptr for none, and without a type). The size is
// used only the first time a type is asked for.
TComparateur_ GetComparateurParDefaut(const TTypeInfo* AType, int32_t ATaille);
TSerialiseur_ GetSerialiseurParDefaut(const TTypeInfo* AType, int32_t ATaille);
const TStringReprDecl* GetStringReprParDefaut(const TTypeInfo* AType, int32_t ATaille);

// Makes the three caches with their standard entries (the core's
// initialisation, on the main thread, before any table is set up).
void PreparerServicesTypes();

// A readable rendering of a described value (what dumps show without a
// representation class).
QString TexteValeur(const void* AValeur, const TTypeInfo* AType);

}  // namespace ks
