// Short strings: fixed-capacity texts for records copied as raw memory.
//
// TypeChaineCourteN (N = 5, 8, 25, 30, 60, 128, 200) is a 16-bit length
// followed by N UTF-16 places, 2 + 2N bytes; places beyond the length are zero
// after every assignment. Each type carries the comparison, serialisation and
// representation attributes: sort orders compare it as text
// (case-insensitively), formatters write it as a counted string (not as its
// fixed record), dumps show its text.
//
// TypeChaineCourteNAnsi (N = 31, 40, 50, 255) is a one-byte length followed by
// N bytes in the ANSI code page (Windows-1252).
//
// A stored length above the capacity (a damaged record) raises on conversion;
// assigning a longer text cuts it.
#pragma once

#include <algorithm>
#include <cstring>

#include "core/serialisation/Comparateurs.h"
#include "core/text/PageCodeAnsi.h"

namespace ks {

// The first ALongueur characters; raises when ALongueur exceeds ACapacite.
QString ChaineCourteEnChaine(uint16_t ALongueur, const char16_t* ACaracteres, int32_t ACapacite);
// Stores at most ACapacite characters of ATexte and zero-fills the rest.
void ChaineEnChaineCourte(uint16_t& ALongueur, char16_t* ACaracteres, const QString& ATexte, int32_t ACapacite);
// Reads a string and stores it cut at ACapacite, or writes the text, as a
// counted string.
int32_t SerialiserChaineCourte(int32_t ACapacite, TypeModeSerialisation AMode, uint16_t& ALongueur,
                               char16_t* ACaracteres, IFormatterTypesSimples* AFormateur);

template <int N>
struct TChaineCourte {
  static constexpr int Capacite = N;
  uint16_t FLongueur = 0;
  char16_t FCaracteres[N] = {};

  TChaineCourte() = default;
  TChaineCourte(const QString& ATexte) { ChaineEnChaineCourte(FLongueur, FCaracteres, ATexte, N); }
  TChaineCourte(const char* ATexte) : TChaineCourte(QString::fromUtf8(ATexte)) {}
  operator QString() const { return ChaineCourteEnChaine(FLongueur, FCaracteres, N); }
  friend bool operator==(const TChaineCourte&, const TChaineCourte&) = default;
};

using TypeChaineCourte5 = TChaineCourte<5>;
using TypeChaineCourte8 = TChaineCourte<8>;
using TypeChaineCourte25 = TChaineCourte<25>;
using TypeChaineCourte30 = TChaineCourte<30>;
using TypeChaineCourte60 = TChaineCourte<60>;
using TypeChaineCourte128 = TChaineCourte<128>;
using TypeChaineCourte200 = TChaineCourte<200>;

template <int N>
QString ChaineCourteEnChaine(const TChaineCourte<N>& S) {
  return ChaineCourteEnChaine(S.FLongueur, S.FCaracteres, N);
}
template <int N>
void ChaineEnChaineCourte(TChaineCourte<N>& S, const QString& ATexte) {
  ChaineEnChaineCourte(S.FLongueur, S.FCaracteres, ATexte, N);
}

// The two texts, each taken with its own length (at most the capacity),
// compared case-insensitively.
template <int N>
class TComparerChaineCourte {
 public:
  static int32_t ComparerChaineCourte(const void* A, const void* B);
  static TComparateur_ GetComparateur() { return &ComparerChaineCourte; }
};

template <int N>
class TSerialisateurChaineCourte {
 public:
  static int32_t Serialiser(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur) {
    auto* s = static_cast<TChaineCourte<N>*>(AContenu);
    return SerialiserChaineCourte(N, AMode, s->FLongueur, s->FCaracteres, AFormateur);
  }
  static TSerialiseur_ GetSerialiseur() { return &Serialiser; }
};

template <int N>
class TStringReprChaineCourte : public TStringReprDecl {
 public:
  QString ToStringRepr(const void* AContenu) const override {
    return ChaineCourteEnChaine(*static_cast<const TChaineCourte<N>*>(AContenu));
  }
  bool FromStrinRepr(void* AContenu, const QString& ARepr) const override {
    ChaineEnChaineCourte(*static_cast<TChaineCourte<N>*>(AContenu), ARepr);
    return true;
  }
};

namespace detail {
int32_t ComparerChainesCourtes(uint16_t LA, const char16_t* A, uint16_t LB, const char16_t* B, int32_t ACapacite);
}

template <int N>
int32_t TComparerChaineCourte<N>::ComparerChaineCourte(const void* A, const void* B) {
  const auto* a = static_cast<const TChaineCourte<N>*>(A);
  const auto* b = static_cast<const TChaineCourte<N>*>(B);
  return detail::ComparerChainesCourtes(a->FLongueur, a->FCaracteres, b->FLongueur, b->FCaracteres, N);
}

template <int N>
const TTypeInfo* DescriptionType(TChaineCourte<N>*) {
  static const TTypeInfo info = [] {
    using S = TChaineCourte<N>;
    TTypeInfo i = detail::DecrireRecord(
        QStringLiteral("TypeChaineCourte%1").arg(N), sizeof(S), false,
        {TChampInfo{QStringLiteral("FLongueur"), offsetof(S, FLongueur), TypeInfo<uint16_t>(), {}},
         TChampInfo{QStringLiteral("FCaracteres"), offsetof(S, FCaracteres), TypeInfo<char16_t[N]>(), {}}});
    i.Attributs = {DefaultComparer::De<TComparerChaineCourte<N>>(),
                   DefaultSerializer::De<TSerialisateurChaineCourte<N>>(),
                   DefaultStringRepr::De<TStringReprChaineCourte<N>>()};
    return i;
  }();
  return &info;
}

// ---------------------------------------------------------------------------
// ANSI short strings.

// The bytes; raises when ALongueur exceeds ACapacite.
QByteArray ChaineCourteAnsiEnChaineAnsi(uint8_t ALongueur, const char* ACaracteres, int32_t ACapacite);
// Stores at most ACapacite bytes and zero-fills the rest.
void ChaineAnsiEnChaineCourteAnsi(uint8_t& ALongueur, char* ACaracteres, const QByteArray& ATexte, int32_t ACapacite);

template <int N>
struct TChaineCourteAnsi {
  static_assert(N <= 255);
  static constexpr int Capacite = N;
  uint8_t FLongueur = 0;
  char FCaracteres[N] = {};
  friend bool operator==(const TChaineCourteAnsi&, const TChaineCourteAnsi&) = default;
};

using TypeChaineCourte31Ansi = TChaineCourteAnsi<31>;
using TypeChaineCourte40Ansi = TChaineCourteAnsi<40>;
using TypeChaineCourte50Ansi = TChaineCourteAnsi<50>;
using TypeChaineCourte255Ansi = TChaineCourteAnsi<255>;

template <int N>
QByteArray ChaineCourteAnsiEnChaineAnsi(const TChaineCourteAnsi<N>& S) {
  return ChaineCourteAnsiEnChaineAnsi(S.FLongueur, S.FCaracteres, N);
}
template <int N>
void ChaineAnsiEnChaineCourteAnsi(TChaineCourteAnsi<N>& S, const QByteArray& ATexte) {
  ChaineAnsiEnChaineCourteAnsi(S.FLongueur, S.FCaracteres, ATexte, N);
}
// Through the ANSI code page.
template <int N>
QString ChaineCourteAnsiEnChaine(const TChaineCourteAnsi<N>& S) {
  return AnsiEnChaine(ChaineCourteAnsiEnChaineAnsi(S));
}
template <int N>
void ChaineEnChaineCourteAnsi(TChaineCourteAnsi<N>& S, const QString& ATexte) {
  ChaineAnsiEnChaineCourteAnsi(S, ChaineEnAnsi(ATexte));
}

// Comparison and serialisation bounded by the capacity: a damaged length
// never reads or writes past the places of the type.
template <int N>
class TDeclChaineCourteAnsi {
 public:
  static int32_t Comparer(const void* A, const void* B);
  static int32_t Serialiser(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static TComparateur_ GetComparateur() { return &Comparer; }
  static TSerialiseur_ GetSerialiseur() { return &Serialiser; }
};

namespace detail {
int32_t ComparerChainesCourtesAnsi(uint8_t LA, const char* A, uint8_t LB, const char* B, int32_t ACapacite);
int32_t SerialiserChaineCourteAnsi(int32_t ACapacite, TypeModeSerialisation AMode, uint8_t& ALongueur,
                                   char* ACaracteres, IFormatterTypesSimples* AFormateur);
}  // namespace detail

template <int N>
int32_t TDeclChaineCourteAnsi<N>::Comparer(const void* A, const void* B) {
  const auto* a = static_cast<const TChaineCourteAnsi<N>*>(A);
  const auto* b = static_cast<const TChaineCourteAnsi<N>*>(B);
  return detail::ComparerChainesCourtesAnsi(a->FLongueur, a->FCaracteres, b->FLongueur, b->FCaracteres, N);
}

template <int N>
int32_t TDeclChaineCourteAnsi<N>::Serialiser(TypeModeSerialisation AMode, void* AContenu,
                                             IFormatterTypesSimples* AFormateur) {
  auto* s = static_cast<TChaineCourteAnsi<N>*>(AContenu);
  return detail::SerialiserChaineCourteAnsi(N, AMode, s->FLongueur, s->FCaracteres, AFormateur);
}

template <int N>
const TTypeInfo* DescriptionType(TChaineCourteAnsi<N>*) {
  static const TTypeInfo info = [] {
    TTypeInfo i;
    i.Kind = TTypeKind::tkString;
    i.Nom = QStringLiteral("TypeChaineCourte%1Ansi").arg(N);
    i.Taille = sizeof(TChaineCourteAnsi<N>);
    i.MaxValue = N;
    i.Attributs = {DefaultComparer::De<TDeclChaineCourteAnsi<N>>(),
                   DefaultSerializer::De<TDeclChaineCourteAnsi<N>>()};
    return i;
  }();
  return &info;
}

}  // namespace ks
