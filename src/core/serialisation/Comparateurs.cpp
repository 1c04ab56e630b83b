#include "core/serialisation/Comparateurs.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "core/text/Collation.h"
#include "core/text/PageCodeAnsi.h"

namespace ks {

namespace {
template <class T>
T Lu(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <class T>
int32_t Signe(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

int32_t TBaseComparer::ComparerAnsiChar(const void* A, const void* B) { return Signe(Lu<uint8_t>(A), Lu<uint8_t>(B)); }
int32_t TBaseComparer::ComparerBoolean(const void* A, const void* B) { return Signe(Lu<uint8_t>(A), Lu<uint8_t>(B)); }
int32_t TBaseComparer::ComparerByte(const void* A, const void* B) { return Signe(Lu<uint8_t>(A), Lu<uint8_t>(B)); }
int32_t TBaseComparer::ComparerChar(const void* A, const void* B) { return Signe(Lu<uint16_t>(A), Lu<uint16_t>(B)); }
int32_t TBaseComparer::ComparerWord(const void* A, const void* B) { return Signe(Lu<uint16_t>(A), Lu<uint16_t>(B)); }
int32_t TBaseComparer::ComparerInteger(const void* A, const void* B) { return Signe(Lu<int32_t>(A), Lu<int32_t>(B)); }
int32_t TBaseComparer::ComparerCardinal(const void* A, const void* B) {
  return Signe(Lu<uint32_t>(A), Lu<uint32_t>(B));
}
int32_t TBaseComparer::ComparerTObject(const void* A, const void* B) {
  return Signe(Lu<std::uintptr_t>(A), Lu<std::uintptr_t>(B));
}
int32_t TBaseComparer::ComparerInt64(const void* A, const void* B) { return Signe(Lu<int64_t>(A), Lu<int64_t>(B)); }
int32_t TBaseComparer::ComparerDate(const void* A, const void* B) { return Signe(Lu<double>(A), Lu<double>(B)); }

int32_t TBaseComparer::ComparerReal(const void* A, const void* B) {
  if (std::memcmp(A, B, sizeof(double)) == 0) return 0;
  const double a = Lu<double>(A);
  const double b = Lu<double>(B);
  const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  if (std::fabs(a - b) <= tolerance) return 0;
  return a < b ? -1 : 1;
}

int32_t TBaseComparer::ComparerShortTexte(const void* A, const void* B) {
  const auto* a = static_cast<const uint8_t*>(A);
  const auto* b = static_cast<const uint8_t*>(B);
  return ComparerTextes(AnsiEnChaine(reinterpret_cast<const char*>(a + 1), a[0]),
                        AnsiEnChaine(reinterpret_cast<const char*>(b + 1), b[0]));
}

int32_t TBaseComparer::ComparerTexte(const void* A, const void* B) {
  return ComparerTextes(*static_cast<const QString*>(A), *static_cast<const QString*>(B));
}

int32_t TBaseComparer::ComparerTGUID(const void* A, const void* B) { return ComparerOctets(A, B, sizeof(TGUID)); }

int32_t TBaseComparer::ComparerBlob(const void* A, const void* B) {
  const auto& a = *static_cast<const std::vector<uint8_t>*>(A);
  const auto& b = *static_cast<const std::vector<uint8_t>*>(B);
  if (a.empty() && b.empty()) return 0;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return ComparerOctets(a.data(), b.data(), a.size());
}

int32_t TBaseComparer::ComparerOctets(const void* A, const void* B, std::size_t N) {
  const int r = std::memcmp(A, B, N);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// --- serialisers --------------------------------------------------------------

int32_t TBaseSerialiseur::SerialiserBool(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireBoolean(*static_cast<bool*>(AContenu))
                                                    : F->LireBoolean(*static_cast<bool*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserChar(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireChar(*static_cast<char16_t*>(AContenu))
                                                    : F->LireChar(*static_cast<char16_t*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserInteger(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireLongInt(*static_cast<int32_t*>(AContenu))
                                                    : F->LireLongInt(*static_cast<int32_t*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserWord(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireWord(*static_cast<uint16_t*>(AContenu))
                                                    : F->LireWord(*static_cast<uint16_t*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserCardinal(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireLongWord(*static_cast<uint32_t*>(AContenu))
                                                    : F->LireLongWord(*static_cast<uint32_t*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserReal(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireReal(*static_cast<double*>(AContenu))
                                                    : F->LireReal(*static_cast<double*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserTDateTime(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  return AMode == TypeModeSerialisation::mSerialise ? F->EcrireDateTime(*static_cast<TDateTime*>(AContenu))
                                                    : F->LireDateTime(*static_cast<TDateTime*>(AContenu));
}
int32_t TBaseSerialiseur::SerialiserString(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
  auto& texte = *static_cast<QString*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise) return F->EcrireString(texte);
  texte.clear();
  return F->LireString(texte);
}
int32_t TBaseSerialiseur::SerialiserShortString(TypeModeSerialisation AMode, void* AContenu,
                                                IFormatterTypesSimples* F) {
  auto* octets = static_cast<uint8_t*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise)
    return F->EcrireString(AnsiEnChaine(reinterpret_cast<const char*>(octets + 1), octets[0]));
  QString texte;
  const int32_t r = F->LireString(texte);
  if (r >= 0) {
    const QByteArray ansi = ChaineEnAnsi(texte).left(255);
    octets[0] = uint8_t(ansi.size());
    std::memcpy(octets + 1, ansi.constData(), std::size_t(ansi.size()));
  }
  return r;
}

// --- defaults and their caches --------------------------------------------------

namespace {

template <class Attribut, class F>
F DuAttribut(const TTypeInfo* AType, F Attribut::*Membre) {
  if (const Attribut* a = AType->Attribut<Attribut>()) return a->*Membre;
  return nullptr;
}

TComparateur_ CalculerComparateur(const TTypeInfo* t, int32_t taille) {
  if (auto c = DuAttribut(t, &DefaultComparer::Comparateur)) return c;
  switch (t->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkSet:
      switch (taille) {
        case 1: return &TBaseComparer::ComparerByte;
        case 2: return &TBaseComparer::ComparerWord;
        case 4: return &TBaseComparer::ComparerInteger;
        default: return nullptr;
      }
    case TTypeKind::tkChar: return &TBaseComparer::ComparerAnsiChar;
    case TTypeKind::tkEnumeration: return taille == 1 ? &TBaseComparer::ComparerByte : nullptr;
    case TTypeKind::tkFloat: return taille == 8 ? &TBaseComparer::ComparerReal : nullptr;
    case TTypeKind::tkString: return &TBaseComparer::ComparerShortTexte;
    case TTypeKind::tkClass: return &TBaseComparer::ComparerTObject;
    case TTypeKind::tkUString: return &TBaseComparer::ComparerTexte;
    default: return nullptr;
  }
}

TSerialiseur_ CalculerSerialiseur(const TTypeInfo* t, int32_t taille) {
  if (auto s = DuAttribut(t, &DefaultSerializer::Serialiseur)) return s;
  switch (t->Kind) {
    case TTypeKind::tkInteger: return taille == 4 ? &TBaseSerialiseur::SerialiserInteger : nullptr;
    case TTypeKind::tkFloat: return taille == 8 ? &TBaseSerialiseur::SerialiserReal : nullptr;
    case TTypeKind::tkString: return &TBaseSerialiseur::SerialiserShortString;
    case TTypeKind::tkUString: return &TBaseSerialiseur::SerialiserString;
    default: return nullptr;
  }
}

const TStringReprDecl* CalculerStringRepr(const TTypeInfo* t, int32_t) {
  return DuAttribut(t, &DefaultStringRepr::Repr);
}

// One cache per service: type -> answer (nil answers are kept too).
template <class V>
class TCache {
 public:
  TCache(std::initializer_list<std::pair<const TTypeInfo*, V>> Standard) : FValeurs(Standard.begin(), Standard.end()) {}
  V Get(const TTypeInfo* AType, int32_t ATaille, V (*Calculer)(const TTypeInfo*, int32_t)) {
    if (!AType) return nullptr;
    std::lock_guard verrou(FVerrou);
    auto it = FValeurs.find(AType);
    if (it == FValeurs.end()) it = FValeurs.emplace(AType, Calculer(AType, ATaille)).first;
    return it->second;
  }

 private:
  std::mutex FVerrou;
  std::unordered_map<const TTypeInfo*, V> FValeurs;
};

}  // namespace

TComparateur_ GetComparateurParDefaut(const TTypeInfo* AType, int32_t ATaille) {
  static TCache<TComparateur_> cache{
      {TypeInfo<uint32_t>(), &TBaseComparer::ComparerCardinal}, {TypeInfo<TDateTime>(), &TBaseComparer::ComparerDate},
      {TypeInfo<bool>(), &TBaseComparer::ComparerBoolean},      {TypeInfo<int32_t>(), &TBaseComparer::ComparerInteger},
      {TypeInfo<double>(), &TBaseComparer::ComparerReal},       {TypeInfo<uint16_t>(), &TBaseComparer::ComparerWord},
      {TypeInfo<char16_t>(), &TBaseComparer::ComparerChar},     {TypeInfo<char>(), &TBaseComparer::ComparerAnsiChar},
      {TypeInfo<int64_t>(), &TBaseComparer::ComparerInt64},     {TypeInfo<TGUID>(), &TBaseComparer::ComparerTGUID},
  };
  return cache.Get(AType, ATaille, &CalculerComparateur);
}

TSerialiseur_ GetSerialiseurParDefaut(const TTypeInfo* AType, int32_t ATaille) {
  static TCache<TSerialiseur_> cache{
      {TypeInfo<uint32_t>(), &TBaseSerialiseur::SerialiserCardinal},
      {TypeInfo<TDateTime>(), &TBaseSerialiseur::SerialiserTDateTime},
      {TypeInfo<bool>(), &TBaseSerialiseur::SerialiserBool},
      {TypeInfo<int32_t>(), &TBaseSerialiseur::SerialiserInteger},
      {TypeInfo<double>(), &TBaseSerialiseur::SerialiserReal},
      {TypeInfo<uint16_t>(), &TBaseSerialiseur::SerialiserWord},
      {TypeInfo<char16_t>(), &TBaseSerialiseur::SerialiserChar},
      {TypeInfo<QString>(), &TBaseSerialiseur::SerialiserString},
  };
  return cache.Get(AType, ATaille, &CalculerSerialiseur);
}

const TStringReprDecl* GetStringReprParDefaut(const TTypeInfo* AType, int32_t ATaille) {
  static TCache<const TStringReprDecl*> cache{};
  return cache.Get(AType, ATaille, &CalculerStringRepr);
}

void PreparerServicesTypes() {
  GetComparateurParDefaut(TypeInfo<int32_t>(), sizeof(int32_t));
  GetSerialiseurParDefaut(TypeInfo<int32_t>(), sizeof(int32_t));
  GetStringReprParDefaut(TypeInfo<int32_t>(), sizeof(int32_t));
}

// --- generic rendering -----------------------------------------------------------

QString TexteValeur(const void* V, const TTypeInfo* T) {
  if (!T) return QStringLiteral("?");
  switch (T->Kind) {
    case TTypeKind::tkInteger:
      switch (T->OrdType) {
        case TOrdType::otSByte: return QString::number(Lu<int8_t>(V));
        case TOrdType::otUByte: return QString::number(Lu<uint8_t>(V));
        case TOrdType::otSWord: return QString::number(Lu<int16_t>(V));
        case TOrdType::otUWord: return QString::number(Lu<uint16_t>(V));
        case TOrdType::otSLong: return QString::number(Lu<int32_t>(V));
        case TOrdType::otULong: return QString::number(Lu<uint32_t>(V));
      }
      break;
    case TTypeKind::tkInt64: return QString::number(Lu<int64_t>(V));
    case TTypeKind::tkChar: return QString(QChar(Lu<uint8_t>(V)));
    case TTypeKind::tkWChar: return QString(QChar(Lu<char16_t>(V)));
    case TTypeKind::tkEnumeration: {
      const uint32_t ordinal = T->OrdinalNonSigne(V);
      return ordinal < uint32_t(T->NomsEnum.size()) ? T->NomsEnum[int(ordinal)] : QString::number(ordinal);
    }
    case TTypeKind::tkFloat:
      switch (T->FloatType) {
        case TFloatType::ftSingle: return QString::number(Lu<float>(V), 'g', 9);
        case TFloatType::ftDouble: return QString::number(Lu<double>(V), 'g', 17);
        case TFloatType::ftExtended: return QString::number(double(Lu<Extended>(V)), 'g', 19);
        default: break;
      }
      break;
    case TTypeKind::tkUString: return *static_cast<const QString*>(V);
    case TTypeKind::tkString: {
      const auto* octets = static_cast<const uint8_t*>(V);
      return AnsiEnChaine(reinterpret_cast<const char*>(octets + 1), octets[0]);
    }
    case TTypeKind::tkRecord:
      if (T == TypeInfo<TGUID>()) return Lu<TGUID>(V).ToString();
      break;
    case TTypeKind::tkSet: {
      QStringList elements;
      const auto* octets = static_cast<const uint8_t*>(V);
      const int64_t base = T->TypeElement->MinValue - (((T->TypeElement->MinValue % 8) + 8) % 8);
      for (int64_t e = T->TypeElement->MinValue; e <= T->TypeElement->MaxValue; ++e) {
        const int64_t bit = e - base;
        if (octets[bit / 8] & (1u << (bit % 8))) {
          const bool nomme = T->TypeElement->Kind == TTypeKind::tkEnumeration && e < T->TypeElement->NomsEnum.size();
          elements << (nomme ? T->TypeElement->NomsEnum[int(e)] : QString::number(e));
        }
      }
      return QStringLiteral("[%1]").arg(elements.join(QStringLiteral(", ")));
    }
    default: break;
  }
  return QStringLiteral("<%1>").arg(NomTypeKind(T->Kind));
}

KS_CLASSE_DEFINIE(TBaseComparer)
KS_CLASSE_DEFINIE(TBaseSerialiseur)

}  // namespace ks
