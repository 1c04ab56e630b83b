// Type descriptions: what the program knows at run time of the types it
// writes, reads, compares and edits generically.
//
// For each described type: its kind and size; for ordinals (integers,
// characters, enumerations) the storage, range and value names; for sets the
// element type; for arrays the element (and index) type; for records the
// fields by name, offset and type; and attributes on types and fields.
//
// A description is declared beside its type, in the type's namespace:
//   KS_TYPE_ENUM(TypeOptionAssert, cAssertStd, cAssertAsmInt3, cAssertDialogue)
//   KS_TYPE_RECORD(TypeR, Ident, Nom, Date)
// and found with TypeInfo<T>(). The macros check at compile time what can be
// checked (enumeration values 0..n-1, storage of 1, 2 or 4 bytes); offsets come
// from offsetof. Built-in scalars, QString, TGUID, class references, C arrays,
// std::vector (dynamic arrays) and TSet are described here.
// Descriptions are immutable and live as long as the process.
#pragma once

#include <QStringList>
#include <array>
#include <new>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/objects/Guid.h"
#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

enum class TTypeKind : uint8_t {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
  tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray, tkUString,
  tkClassRef, tkPointer, tkProcedure
};
// "tkRecord", ...
QString NomTypeKind(TTypeKind AKind);

enum class TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum class TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// An attribute attached to a type or a field (comparers, serialisers, option
// declarations...). Each kind of attribute derives from it.
class TAttribut {
 public:
  virtual ~TAttribut() = default;
};
using TAttributs = std::vector<std::shared_ptr<const TAttribut>>;

struct TTypeInfo;
struct IInterface;

// How to make, free, assign and swap a value of a type whose values are not
// plain bytes (strings, dynamic arrays, interface references, records holding
// them). Absent for plain types: their empty value is zero bytes and they are
// copied byte by byte.
struct TOperationsValeur {
  void (*Construire)(void* AValeur);
  void (*Detruire)(void* AValeur);
  void (*Affecter)(void* ADestination, const void* ASource);
  void (*Echanger)(void* AValeurA, void* AValeurB);
  // Interface references only: the referenced object as IInterface (nil for nil).
  IInterface* (*InterfaceDe)(const void* AValeur) = nullptr;
};

// The operations of a C++ type T.
template <class T>
const TOperationsValeur* OperationsValeur() {
  static constexpr TOperationsValeur operations{
      [](void* v) { new (v) T(); }, [](void* v) { static_cast<T*>(v)->~T(); },
      [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); },
      [](void* a, void* b) {
        using std::swap;
        swap(*static_cast<T*>(a), *static_cast<T*>(b));
      }};
  return &operations;
}

struct TChampInfo {
  QString Nom;
  std::size_t Offset = 0;
  const TTypeInfo* Type = nullptr;
  TAttributs Attributs;
};

struct TTypeInfo {
  TTypeKind Kind = TTypeKind::tkUnknown;
  QString Nom;
  std::size_t Taille = 0;

  // Ordinals (tkInteger, tkWChar, tkEnumeration) and set elements.
  TOrdType OrdType = TOrdType::otSLong;
  int64_t MinValue = 0;
  int64_t MaxValue = 0;
  QStringList NomsEnum;
  // tkFloat
  TFloatType FloatType = TFloatType::ftDouble;
  // tkSet: the element type; tkArray, tkDynArray: the element type.
  const TTypeInfo* TypeElement = nullptr;
  // tkArray: the index type (nullptr: 0..NombreElements-1).
  const TTypeInfo* TypeIndice = nullptr;
  int64_t NombreElements = 0;
  // tkRecord
  std::vector<TChampInfo> Champs;
  // tkClassRef: the class the references designate.
  const TClass* ClasseBase = nullptr;
  // tkDynArray: length, resizing and element address of a value.
  int64_t (*LongueurTableau)(const void* Tableau) = nullptr;
  void (*SetLongueurTableau)(void* Tableau, int64_t Longueur) = nullptr;
  void* (*ElementTableau)(void* Tableau, int64_t Indice) = nullptr;
  // Whether values hold managed data (strings, dynamic arrays) and must be
  // copied by assignment, never byte by byte.
  bool AFinaliser = false;
  // Set when AFinaliser (see TOperationsValeur).
  const TOperationsValeur* Operations = nullptr;
  TAttributs Attributs;

  // The first attribute of kind A on the type, or nullptr.
  template <class A>
  const A* Attribut() const {
    for (const auto& a : Attributs)
      if (auto p = dynamic_cast<const A*>(a.get())) return p;
    return nullptr;
  }
  // The field of that name (compared after lower-casing), or nullptr.
  const TChampInfo* Champ(const QString& ANom) const;
  // Bytes an ordinal value occupies (1, 2 or 4).
  int TailleOrdinal() const;
  bool OrdinalSigne() const {
    return OrdType == TOrdType::otSByte || OrdType == TOrdType::otSWord || OrdType == TOrdType::otSLong;
  }
  // The ordinal stored at AValeur, read unsigned as the enumerations are.
  uint32_t OrdinalNonSigne(const void* AValeur) const;
  void SetOrdinal(void* AValeur, uint32_t AOrdinal) const;
};

// ---------------------------------------------------------------------------
// Sets: storage and bit numbering as stored. With B = Min rounded down to a
// multiple of 8, ((Max rounded down) - B) / 8 + 1 bytes; element v is bit
// (v - B) counted from bit 0 of the first byte.

template <class E, int Min, int Max>
class TSet {
  static_assert(Min <= Max);

 public:
  static constexpr int Base = Min >= 0 ? Min - Min % 8 : Min - ((Min % 8) + 8) % 8;
  static constexpr int NombreOctets = ((Max >= 0 ? Max - Max % 8 : Max - ((Max % 8) + 8) % 8) - Base) / 8 + 1;
  using TElement = E;
  static constexpr int Minimum = Min;
  static constexpr int Maximum = Max;

  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Elements) {
    for (E e : Elements) Inclure(e);
  }

  constexpr bool Contient(E e) const {
    const int b = Bit(e);
    return b >= 0 && b < NombreOctets * 8 && (FOctets[b / 8] >> (b % 8)) & 1;
  }
  constexpr void Inclure(E e) {
    const int b = Bit(e);
    FOctets[b / 8] = uint8_t(FOctets[b / 8] | (1u << (b % 8)));
  }
  constexpr void Exclure(E e) {
    const int b = Bit(e);
    FOctets[b / 8] = uint8_t(FOctets[b / 8] & ~(1u << (b % 8)));
  }
  constexpr bool EstVide() const {
    for (uint8_t o : FOctets)
      if (o) return false;
    return true;
  }
  friend constexpr bool operator==(const TSet&, const TSet&) = default;

  const uint8_t* Octets() const { return FOctets; }
  uint8_t* Octets() { return FOctets; }

 private:
  static constexpr int Bit(E e) { return int(e) - Base; }
  uint8_t FOctets[NombreOctets] = {};
};

// A byte set of 0..255 (32 bytes).
using TypeByteSet = TSet<uint8_t, 0, 255>;

// A static array indexed by an enumeration described with KS_TYPE_ENUM:
// one element per value, in the order of the values.
template <class E, class T>
struct TTableauEnum {
  static constexpr std::size_t Nombre = NombreValeursEnum(static_cast<E*>(nullptr));
  T Elements[Nombre] = {};

  T& operator[](E AIndice) { return Elements[std::size_t(AIndice)]; }
  const T& operator[](E AIndice) const { return Elements[std::size_t(AIndice)]; }
  friend bool operator==(const TTableauEnum&, const TTableauEnum&) = default;
};

// ---------------------------------------------------------------------------
// Descriptions of the built-in types. DescriptionType(T*) is the hook that
// each described type provides (found by argument-dependent lookup).

const TTypeInfo* DescriptionType(bool*);
const TTypeInfo* DescriptionType(int8_t*);
const TTypeInfo* DescriptionType(uint8_t*);
const TTypeInfo* DescriptionType(int16_t*);
const TTypeInfo* DescriptionType(uint16_t*);
const TTypeInfo* DescriptionType(int32_t*);
const TTypeInfo* DescriptionType(uint32_t*);
const TTypeInfo* DescriptionType(int64_t*);
const TTypeInfo* DescriptionType(char16_t*);
const TTypeInfo* DescriptionType(float*);
const TTypeInfo* DescriptionType(double*);
const TTypeInfo* DescriptionType(Extended*);
const TTypeInfo* DescriptionType(TDateTime*);
const TTypeInfo* DescriptionType(char*);
const TTypeInfo* DescriptionType(QString*);
const TTypeInfo* DescriptionType(TGUID*);
const TTypeInfo* DescriptionType(const TClass**);

template <class T, std::size_t N>
const TTypeInfo* DescriptionType(T (*)[N]);
template <class T>
const TTypeInfo* DescriptionType(std::vector<T>*);
template <class E, int Min, int Max>
const TTypeInfo* DescriptionType(TSet<E, Min, Max>*);
template <class E, class T>
const TTypeInfo* DescriptionType(TTableauEnum<E, T>*);

template <class T>
const TTypeInfo* TypeInfo() {
  return DescriptionType(static_cast<T*>(nullptr));
}

namespace detail {
TTypeInfo DecrireSousIntervalle(const TTypeInfo& AType, int64_t AMin, int64_t AMax);
TTypeInfo DecrireTableauStatique(const TTypeInfo* AElement, std::size_t ATaille, int64_t ANombre);
TTypeInfo DecrireTableauDynamique(const TTypeInfo* AElement);
TTypeInfo DecrireEnsemble(const TTypeInfo* AElement, std::size_t ATaille);
TTypeInfo DecrireEnumeration(const QString& ANom, std::size_t ATaille, QStringList ANoms);
TTypeInfo DecrireRecord(const QString& ANom, std::size_t ATaille, bool AAFinaliser, std::vector<TChampInfo> AChamps);

template <class E, std::size_t N>
constexpr bool Consecutives(const E (&Valeurs)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(Valeurs[i]) != i) return false;
  return true;
}
}  // namespace detail

template <class T, std::size_t N>
const TTypeInfo* DescriptionType(T (*)[N]) {
  static const TTypeInfo info = [] {
    TTypeInfo i = detail::DecrireTableauStatique(TypeInfo<T>(), sizeof(T[N]), N);
    if (i.AFinaliser) i.Operations = OperationsValeur<std::array<T, N>>();
    return i;
  }();
  return &info;
}

template <class T>
const TTypeInfo* DescriptionType(std::vector<T>*) {
  static const TTypeInfo info = [] {
    TTypeInfo i = detail::DecrireTableauDynamique(TypeInfo<T>());
    i.LongueurTableau = [](const void* t) { return int64_t(static_cast<const std::vector<T>*>(t)->size()); };
    i.SetLongueurTableau = [](void* t, int64_t n) { static_cast<std::vector<T>*>(t)->resize(std::size_t(n)); };
    i.ElementTableau = [](void* t, int64_t k) -> void* { return &(*static_cast<std::vector<T>*>(t))[std::size_t(k)]; };
    i.Operations = OperationsValeur<std::vector<T>>();
    return i;
  }();
  return &info;
}

template <class E, int Min, int Max>
const TTypeInfo* DescriptionType(TSet<E, Min, Max>*) {
  static const TTypeInfo element = detail::DecrireSousIntervalle(*TypeInfo<E>(), Min, Max);
  static const TTypeInfo info = detail::DecrireEnsemble(&element, sizeof(TSet<E, Min, Max>));
  return &info;
}

template <class E, class T>
const TTypeInfo* DescriptionType(TTableauEnum<E, T>*) {
  static const TTypeInfo info = [] {
    TTypeInfo i = detail::DecrireTableauStatique(TypeInfo<T>(), sizeof(TTableauEnum<E, T>),
                                                 int64_t(TTableauEnum<E, T>::Nombre));
    i.TypeIndice = TypeInfo<E>();
    i.Nom = QStringLiteral("array[%1] of %2").arg(i.TypeIndice->Nom, i.TypeElement->Nom);
    return i;
  }();
  return &info;
}

// ---------------------------------------------------------------------------
// Declaration macros.

#define KS_PARENS ()
#define KS_EXPAND(...) KS_EXPAND4(KS_EXPAND4(KS_EXPAND4(KS_EXPAND4(__VA_ARGS__))))
#define KS_EXPAND4(...) KS_EXPAND3(KS_EXPAND3(KS_EXPAND3(KS_EXPAND3(__VA_ARGS__))))
#define KS_EXPAND3(...) KS_EXPAND2(KS_EXPAND2(KS_EXPAND2(KS_EXPAND2(__VA_ARGS__))))
#define KS_EXPAND2(...) KS_EXPAND1(KS_EXPAND1(KS_EXPAND1(KS_EXPAND1(__VA_ARGS__))))
#define KS_EXPAND1(...) __VA_ARGS__
// KS_POUR_CHAQUE(m, d, a, b, c) gives m(d, a) m(d, b) m(d, c); up to 256 items.
#define KS_POUR_CHAQUE(m, d, ...) __VA_OPT__(KS_EXPAND(KS_POUR_CHAQUE_AIDE(m, d, __VA_ARGS__)))
#define KS_POUR_CHAQUE_AIDE(m, d, a, ...) m(d, a) __VA_OPT__(KS_POUR_CHAQUE_ENCORE KS_PARENS(m, d, __VA_ARGS__))
#define KS_POUR_CHAQUE_ENCORE() KS_POUR_CHAQUE_AIDE

#define KS_VALEUR_ENUM_(E, v) E::v,
#define KS_NOM_ENUM_(E, v) QStringLiteral(#v),
#define KS_CHAMP_(R, c) ::ks::TChampInfo{QStringLiteral(#c), offsetof(R, c), ::ks::TypeInfo<decltype(R::c)>(), {}},

// Describes an enumeration whose values are 0..n-1, in that order.
#define KS_TYPE_ENUM(E, ...)                                                                    \
  constexpr std::size_t NombreValeursEnum(E*) {                                                 \
    constexpr E valeurs[] = {KS_POUR_CHAQUE(KS_VALEUR_ENUM_, E, __VA_ARGS__)};                  \
    return std::size(valeurs);                                                                  \
  }                                                                                             \
  inline const ::ks::TTypeInfo* DescriptionType(E*) {                                          \
    static constexpr E valeurs[] = {KS_POUR_CHAQUE(KS_VALEUR_ENUM_, E, __VA_ARGS__)};           \
    static_assert(::ks::detail::Consecutives(valeurs), #E ": values must be 0..n-1 in order");  \
    static_assert(sizeof(E) == 1 || sizeof(E) == 2 || sizeof(E) == 4, #E ": storage of 1, 2 or 4 bytes"); \
    static const ::ks::TTypeInfo info = ::ks::detail::DecrireEnumeration(                       \
        QStringLiteral(#E), sizeof(E), {KS_POUR_CHAQUE(KS_NOM_ENUM_, E, __VA_ARGS__)});         \
    return &info;                                                                               \
  }

// Describes a record (a standard-layout struct) by its fields, in order.
#define KS_TYPE_RECORD(R, ...) inline KS_TYPE_RECORD_CORPS_(R, , __VA_ARGS__)

// As KS_TYPE_RECORD, the type carrying attributes (an expression of type TAttributs).
#define KS_TYPE_RECORD_AVEC(R, ATTRIBUTS, ...) inline KS_TYPE_RECORD_CORPS_(R, i.Attributs = ATTRIBUTS;, __VA_ARGS__)

// The same descriptions made once, in the record's unit: the header declares
// KS_TYPE_RECORD_DECLAREE(R) after the record, and the unit describes it with
// KS_TYPE_RECORD_DEFINIE(R, fields...) (or KS_TYPE_RECORD_AVEC_DEFINIE), in the
// record's namespace. The inline form makes the description again in every
// unit that includes the header; a record of a library header whose unit is a
// library source takes this form.
#define KS_TYPE_RECORD_DECLAREE(R) const ::ks::TTypeInfo* DescriptionType(R*);
#define KS_TYPE_RECORD_DEFINIE(R, ...) KS_TYPE_RECORD_CORPS_(R, , __VA_ARGS__)
#define KS_TYPE_RECORD_AVEC_DEFINIE(R, ATTRIBUTS, ...) KS_TYPE_RECORD_CORPS_(R, i.Attributs = ATTRIBUTS;, __VA_ARGS__)

#define KS_TYPE_RECORD_CORPS_(R, ATTRIBUTION, ...)                                              \
  const ::ks::TTypeInfo* DescriptionType(R*) {                                                  \
    static_assert(std::is_standard_layout_v<R>, #R ": a described record is standard-layout");  \
    static const ::ks::TTypeInfo info = [] {                                                    \
      ::ks::TTypeInfo i = ::ks::detail::DecrireRecord(QStringLiteral(#R), sizeof(R),            \
                                                      !std::is_trivially_copyable_v<R>,        \
                                                      {KS_POUR_CHAQUE(KS_CHAMP_, R, __VA_ARGS__)}); \
      ATTRIBUTION                                                                               \
      if (i.AFinaliser) i.Operations = ::ks::OperationsValeur<R>();                             \
      return i;                                                                                 \
    }();                                                                                        \
    return &info;                                                                               \
  }

}  // namespace ks
