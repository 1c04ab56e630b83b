/*
 * Builds the run-time descriptions of the base types and provides the builders for subranges,
 * arrays, sets, enumerations and records. DescriptionType is chosen by overload: its pointer
 * argument is unnamed and serves only to select the type. Each base description is a
 * function-local static, made on first call and kept at a fixed address, so descriptions can refer
 * to one another by plain pointer. The builders in detail return by value and leave it to the
 * caller to keep the result. The ordinal accessors use a description to read and write raw memory
 * of the right width.
 */
#include "core/types/TypeInfo.h"

#include <cstring>

#include "core/objects/TableauBooleens.h"

namespace ks {

// The table is indexed by the value of the kind, so its order must follow TTypeKind. It has 22
// names, for 0 to 21; any other value gives "tkUnknown".
QString NomTypeKind(TTypeKind AKind) {
  static const char* const noms[] = {
      "tkUnknown", "tkInteger", "tkChar",    "tkEnumeration", "tkFloat",   "tkString", "tkSet",   "tkClass",
      "tkMethod",  "tkWChar",   "tkLString", "tkWString",     "tkVariant", "tkArray",  "tkRecord", "tkInterface",
      "tkInt64",   "tkDynArray", "tkUString", "tkClassRef",   "tkPointer", "tkProcedure"};
  const auto i = std::size_t(AKind);
  return i < std::size(noms) ? QString::fromLatin1(noms[i]) : QStringLiteral("tkUnknown");
}

// Ignores case and answers the first match, or nil. The pointer leads into Champs and is valid
// only while that vector is left unchanged.
const TChampInfo* TTypeInfo::Champ(const QString& ANom) const {
  const QString cle = ANom.toLower();
  for (const TChampInfo& c : Champs)
    if (c.Nom.toLower() == cle) return &c;
  return nullptr;
}

// The width follows OrdType alone, not Taille; whatever is not an 8 or 16 bit kind counts as 4
// bytes.
int TTypeInfo::TailleOrdinal() const {
  switch (OrdType) {
    case TOrdType::otSByte:
    case TOrdType::otUByte: return 1;
    case TOrdType::otSWord:
    case TOrdType::otUWord: return 2;
    default: return 4;
  }
}

// The value is widened with zeros even for signed types: a ShortInt of -1 is the byte 0xFF and
// gives 255. A caller that wants the sign must restore it from OrdType.
uint32_t TTypeInfo::OrdinalNonSigne(const void* AValeur) const {
  switch (TailleOrdinal()) {
    case 1: return *static_cast<const uint8_t*>(AValeur);
    case 2: {
      uint16_t v;
      // Copied byte by byte because AValeur need not be aligned for the type.
      std::memcpy(&v, AValeur, 2);
      return v;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, AValeur, 4);
      return v;
    }
  }
}

// Keeps the low bytes only and does not check MinValue or MaxValue: 0x1234 stored in a one-byte
// type writes 0x34.
void TTypeInfo::SetOrdinal(void* AValeur, uint32_t AOrdinal) const {
  switch (TailleOrdinal()) {
    case 1: *static_cast<uint8_t*>(AValeur) = uint8_t(AOrdinal); break;
    case 2: {
      const uint16_t v = uint16_t(AOrdinal);
      std::memcpy(AValeur, &v, 2);
      break;
    }
    default: std::memcpy(AValeur, &AOrdinal, 4); break;
  }
}

namespace {

TOrdType OrdTypePour(std::size_t taille, bool signe) {
  switch (taille) {
    case 1: return signe ? TOrdType::otSByte : TOrdType::otUByte;
    case 2: return signe ? TOrdType::otSWord : TOrdType::otUWord;
    default: return signe ? TOrdType::otSLong : TOrdType::otULong;
  }
}

// The bounds are 64-bit so that Cardinal's 4294967295 and the whole range of Int64 both fit.
TTypeInfo Ordinal(TTypeKind kind, const char* nom, std::size_t taille, bool signe, int64_t min, int64_t max) {
  TTypeInfo i;
  i.Kind = kind;
  i.Nom = QString::fromLatin1(nom);
  i.Taille = taille;
  i.OrdType = OrdTypePour(taille, signe);
  i.MinValue = min;
  i.MaxValue = max;
  return i;
}

TTypeInfo Flottant(const char* nom, std::size_t taille, TFloatType type) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkFloat;
  i.Nom = QString::fromLatin1(nom);
  i.Taille = taille;
  i.FloatType = type;
  return i;
}

}  // namespace

// The static is initialised once, even when several threads ask first together, and lives until
// the program ends.
#define KS_DECRIRE_BASE(T, expr)             \
  const TTypeInfo* DescriptionType(T*) {     \
    static const TTypeInfo info = expr;      \
    return &info;                            \
  }

// The commas between the braces do not split the macro's arguments, because they lie within the
// parentheses of the call. Boolean is described as an enumeration, so ordinal 0 is named "False"
// and 1 "True".
KS_DECRIRE_BASE(bool, detail::DecrireEnumeration(QStringLiteral("Boolean"), 1, {"False", "True"}))
KS_DECRIRE_BASE(int8_t, Ordinal(TTypeKind::tkInteger, "ShortInt", 1, true, INT8_MIN, INT8_MAX))
KS_DECRIRE_BASE(uint8_t, Ordinal(TTypeKind::tkInteger, "Byte", 1, false, 0, UINT8_MAX))
KS_DECRIRE_BASE(int16_t, Ordinal(TTypeKind::tkInteger, "SmallInt", 2, true, INT16_MIN, INT16_MAX))
KS_DECRIRE_BASE(uint16_t, Ordinal(TTypeKind::tkInteger, "Word", 2, false, 0, UINT16_MAX))
KS_DECRIRE_BASE(int32_t, Ordinal(TTypeKind::tkInteger, "Integer", 4, true, INT32_MIN, INT32_MAX))
KS_DECRIRE_BASE(uint32_t, Ordinal(TTypeKind::tkInteger, "Cardinal", 4, false, 0, UINT32_MAX))
KS_DECRIRE_BASE(int64_t, Ordinal(TTypeKind::tkInt64, "Int64", 8, true, INT64_MIN, INT64_MAX))
KS_DECRIRE_BASE(char16_t, Ordinal(TTypeKind::tkWChar, "Char", 2, false, 0, UINT16_MAX))
KS_DECRIRE_BASE(float, Flottant("Single", 4, TFloatType::ftSingle))
KS_DECRIRE_BASE(double, Flottant("Double", 8, TFloatType::ftDouble))
KS_DECRIRE_BASE(Extended, Flottant("Extended", 10, TFloatType::ftExtended))
KS_DECRIRE_BASE(TDateTime, Flottant("TDateTime", 8, TFloatType::ftDouble))
KS_DECRIRE_BASE(char, Ordinal(TTypeKind::tkChar, "AnsiChar", 1, false, 0, UINT8_MAX))

// Boolean's description: a TBooleen is laid out as its bool.
const TTypeInfo* DescriptionType(TBooleen*) { return TypeInfo<bool>(); }

// Unlike the plain numbers above, a string owns storage, hence AFinaliser and the Operations made
// for QString.
const TTypeInfo* DescriptionType(QString*) {
  static const TTypeInfo info = [] {
    TTypeInfo i;
    i.Kind = TTypeKind::tkUString;
    i.Nom = QStringLiteral("string");
    i.Taille = sizeof(QString);
    i.AFinaliser = true;
    i.Operations = OperationsValeur<QString>();
    return i;
  }();
  return &info;
}

// Fields are located by offsetof, so the description follows the real layout. D4 is described as a
// static array of 8 bytes, and as the fields are all plain integers nothing needs finalising.
const TTypeInfo* DescriptionType(TGUID*) {
  static const TTypeInfo info = detail::DecrireRecord(
      QStringLiteral("TGUID"), sizeof(TGUID), false,
      {TChampInfo{"D1", offsetof(TGUID, D1), TypeInfo<uint32_t>(), {}},
       TChampInfo{"D2", offsetof(TGUID, D2), TypeInfo<uint16_t>(), {}},
       TChampInfo{"D3", offsetof(TGUID, D3), TypeInfo<uint16_t>(), {}},
       TChampInfo{"D4", offsetof(TGUID, D4), TypeInfo<uint8_t[8]>(), {}}});
  return &info;
}

const TTypeInfo* DescriptionType(const TClass**) {
  static const TTypeInfo info = [] {
    TTypeInfo i;
    i.Kind = TTypeKind::tkClassRef;
    i.Nom = QStringLiteral("TClass");
    i.Taille = sizeof(const TClass*);
    i.ClasseBase = &TObject::Class();
    return i;
  }();
  return &info;
}

namespace detail {

// Starts from a copy, so kind, size and storage stay those of AType. Bounds 1 and 10 give the name
// "1..10"; an enumeration keeps its own name, and its full list of names still counts from ordinal
// 0, whatever AMin is.
TTypeInfo DecrireSousIntervalle(const TTypeInfo& AType, int64_t AMin, int64_t AMax) {
  TTypeInfo i = AType;
  i.MinValue = AMin;
  i.MaxValue = AMax;
  if (AType.Kind != TTypeKind::tkEnumeration) i.Nom = QStringLiteral("%1..%2").arg(AMin).arg(AMax);
  return i;
}

// ATaille is the size of the whole array. 8 elements of Byte give "array[0..7] of Byte". AElement
// must not be null and must outlive the description, which keeps only the pointer. The array needs
// finalising exactly when its element does.
TTypeInfo DecrireTableauStatique(const TTypeInfo* AElement, std::size_t ATaille, int64_t ANombre) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkArray;
  i.Nom = QStringLiteral("array[0..%1] of %2").arg(ANombre - 1).arg(AElement->Nom);
  i.Taille = ATaille;
  i.TypeElement = AElement;
  i.NombreElements = ANombre;
  i.AFinaliser = AElement->AFinaliser;
  return i;
}

// AElement may be null here, which gives the name "TArray<?>".
TTypeInfo DecrireTableauDynamique(const TTypeInfo* AElement) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkDynArray;
  i.Nom = QStringLiteral("TArray<%1>").arg(AElement ? AElement->Nom : QStringLiteral("?"));
  // The size of the vector object itself, not of its elements, taken from vector<int> whatever the
  // element type.
  i.Taille = sizeof(std::vector<int>);
  i.TypeElement = AElement;
  // True even for plain elements, because the vector owns its storage.
  i.AFinaliser = true;
  return i;
}

TTypeInfo DecrireEnsemble(const TTypeInfo* AElement, std::size_t ATaille) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkSet;
  i.Nom = QStringLiteral("set of %1").arg(AElement->Nom);
  i.Taille = ATaille;
  i.TypeElement = AElement;
  return i;
}

// Ordinals are taken as unsigned and consecutive from 0, so the position of a name in ANoms is its
// value.
TTypeInfo DecrireEnumeration(const QString& ANom, std::size_t ATaille, QStringList ANoms) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkEnumeration;
  i.Nom = ANom;
  i.Taille = ATaille;
  i.OrdType = OrdTypePour(ATaille, false);
  i.MinValue = 0;
  // Must come before the move below, which empties ANoms of its names. Two names give 1; an empty
  // list gives -1, a range without values.
  i.MaxValue = ANoms.size() - 1;
  i.NomsEnum = std::move(ANoms);
  return i;
}

// AAFinaliser is taken as given and not worked out from the fields, so the caller must pass true
// when a field needs finalising.
TTypeInfo DecrireRecord(const QString& ANom, std::size_t ATaille, bool AAFinaliser, std::vector<TChampInfo> AChamps) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkRecord;
  i.Nom = ANom;
  i.Taille = ATaille;
  i.AFinaliser = AAFinaliser;
  i.Champs = std::move(AChamps);
  return i;
}

}  // namespace detail
}  // namespace ks
