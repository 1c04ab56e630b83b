// Week sets of the planning year: TypeDomaine, a set of weeks 1 to 52.
//
// Week 1 begins on the first date of the base's time parameters; every row
// that happens in some weeks and not in others carries a week set.
//
// Layout (what files and the network hold): 8 bytes, the 7 bytes of
// FSemaines then the byte FEmpty (TOctetsDomaine). Read as one little-endian 64-bit value V,
// bit n of V is week n. Only bits 1 to 52 are ever set: every operation here
// keeps its result within the mask of the valid weeks, 0x001FFFFFFFFFFFFE,
// so FEmpty stays 0 and the empty set is the value 0. The formatters write
// a week set as one Int64 of that value.
//
// Every set operation is a few instructions on the 64-bit value, without
// loops: the placement and the verifiers combine week sets for every course
// and resource.
//
// Threads: a week set is a plain value.
#pragma once

#include <QString>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/serialisation/Comparateurs.h"
#include "core/types/TypeInfo.h"

namespace ks {

static_assert(std::endian::native == std::endian::little, "a week set is read as a little-endian 64-bit value");

// A week number of the planning year, 1 to 52.
using TypeIntervalleDomaineHebdomadaire = uint8_t;
// A set of weeks 1 to 52 in 7 bytes: week n is bit n mod 8 of byte n div 8.
using TypeDomaineHebdomadaire = TSet<TypeIntervalleDomaineHebdomadaire, 1, 52>;
static_assert(sizeof(TypeDomaineHebdomadaire) == 7);

// The stored bytes of a week set: the weeks, then a byte that is always 0.
struct TOctetsDomaine {
  TypeDomaineHebdomadaire FSemaines;
  uint8_t FEmpty = 0;
};
static_assert(sizeof(TOctetsDomaine) == 8);

// Held as the one 64-bit value its 8 bytes make, the Int64 the formatters
// write (the compilers keep such a value in a register, which they do not
// always do for a record of bytes).
struct alignas(8) TypeDomaine {
  int64_t FValeur = 0;

  // The valid weeks, 1 to 52.
  static constexpr uint64_t cMasque = 0x001FFFFFFFFFFFFEull;

  constexpr TypeDomaine() = default;
  // The 7 bytes of ASemaines; bits that name no week (0, 53 to 55) are dropped.
  constexpr TypeDomaine(const TypeDomaineHebdomadaire& ASemaines)
      : FValeur(int64_t(std::bit_cast<uint64_t>(TOctetsDomaine{ASemaines, 0}) & cMasque)) {}
  // The set whose bit n is week n of AValeur, kept to weeks 1 to 52.
  static constexpr TypeDomaine DepuisValeur(uint64_t AValeur) {
    TypeDomaine d;
    d.FValeur = int64_t(AValeur & cMasque);
    return d;
  }
  // The 8 bytes as one 64-bit value.
  constexpr uint64_t Valeur() const { return uint64_t(FValeur); }
  // The stored fields: the weeks, and the last byte (0).
  constexpr TypeDomaineHebdomadaire FSemaines() const { return std::bit_cast<TOctetsDomaine>(FValeur).FSemaines; }
  constexpr uint8_t FEmpty() const { return uint8_t(Valeur() >> 56); }

  // Same weeks among 1 to 52.
  friend constexpr bool operator==(const TypeDomaine& A, const TypeDomaine& B) {
    return ((A.Valeur() ^ B.Valeur()) & cMasque) == 0;
  }
  // Every week of B is in A.
  friend constexpr bool operator>=(const TypeDomaine& A, const TypeDomaine& B) {
    return (~A.Valeur() & B.Valeur() & cMasque) == 0;
  }
  // Union, difference (weeks of A not in B), intersection.
  friend constexpr TypeDomaine operator+(const TypeDomaine& A, const TypeDomaine& B) {
    return DepuisValeur(A.Valeur() | B.Valeur());
  }
  friend constexpr TypeDomaine operator-(const TypeDomaine& A, const TypeDomaine& B) {
    return DepuisValeur(A.Valeur() & ~B.Valeur());
  }
  friend constexpr TypeDomaine operator*(const TypeDomaine& A, const TypeDomaine& B) {
    return DepuisValeur(A.Valeur() & B.Valeur());
  }

  constexpr void Vider() { FValeur = 0; }
  // All 8 bytes are 0.
  constexpr bool EstVide() const { return Valeur() == 0; }
  // Week ASemaine (1 to 52) added, removed, tested; any other number leaves
  // the set as it is and is never contained.
  constexpr void AjouterSemaine(int32_t ASemaine) { *this = DepuisValeur(Valeur() | BitSemaine(ASemaine)); }
  constexpr void EnleverSemaine(int32_t ASemaine) { *this = DepuisValeur(Valeur() & ~BitSemaine(ASemaine)); }
  constexpr bool Contient(int32_t ASemaine) const { return (Valeur() & BitSemaine(ASemaine)) != 0; }
  constexpr void AjouterDomaine(const TypeDomaine& ADomaine) { *this = *this + ADomaine; }
  constexpr void EnleverDomaine(const TypeDomaine& ADomaine) { *this = *this - ADomaine; }
  constexpr void Intersecter(const TypeDomaine& ADomaine) { *this = *this * ADomaine; }
  // Adds every week from ASemaineDebut to ASemaineFin (those within 1 to 52);
  // nothing when ASemaineFin < ASemaineDebut.
  constexpr void AjouterIntervalle(int32_t ASemaineDebut, int32_t ASemaineFin) {
    *this = DepuisValeur(Valeur() | MasqueIntervalle(ASemaineDebut, ASemaineFin));
  }
  // No week in common.
  constexpr bool EstDisjoint(const TypeDomaine& ADomaine) const {
    return (Valeur() & ADomaine.Valeur() & cMasque) == 0;
  }
  // The number of weeks (population count).
  constexpr int32_t NombreSemaines() const { return std::popcount(Valeur() & cMasque); }
  // The lowest, resp. highest, week; 0 for the empty set.
  constexpr uint32_t PremiereSemaine() const {
    const uint64_t v = Valeur() & cMasque;
    return v == 0 ? 0 : uint32_t(std::countr_zero(v));
  }
  constexpr uint32_t DerniereSemaine() const {
    const uint64_t v = Valeur() & cMasque;
    return v == 0 ? 0 : uint32_t(63 - std::countl_zero(v));
  }

  // "[", the weeks in order, a run of two or more weeks written as its first
  // week, ".." and its last, all separated by ",", then "]": weeks 1, 2, 3,
  // 5 and 7 to 52 give "[1..3,5,7..52]", the empty set "[]".
  QString ToString() const;
  // Reads the text form: empties the set, then adds each element of the list
  // between "[" and "]" (a week 1..52, or a range "a..b" of two of them, empty
  // when b < a; one trailing "," is allowed). False when the text is not
  // bracketed or an element does not read so; the weeks read before that
  // element stay.
  bool FromString(const QString& AChaine);

  // The bit of week ASemaine, 0 when it is not a week.
  static constexpr uint64_t BitSemaine(int32_t ASemaine) {
    const uint64_t valide = uint32_t(ASemaine - 1) < 52u;
    return valide << (uint32_t(ASemaine) & 63);
  }
  // The bits of the weeks from ADebut to AFin, kept to 1 to 52.
  static constexpr uint64_t MasqueIntervalle(int32_t ADebut, int32_t AFin) {
    const int32_t debut = ADebut < 1 ? 1 : ADebut;
    const int32_t fin = AFin > 52 ? 52 : AFin;
    if (fin < debut) return 0;
    return (~uint64_t(0) >> (63 - fin)) & (~uint64_t(0) << debut);
  }
};
static_assert(sizeof(TypeDomaine) == 8);

// The empty set, and the whole year (weeks 1 to 52).
inline constexpr TypeDomaine cDomaineVide{};
inline constexpr TypeDomaine cDomaineComplet = TypeDomaine::DepuisValeur(TypeDomaine::cMasque);

// The runs of a week set, one set per run.
using TDomaineDynArray = std::vector<TypeDomaine>;

// The same as the methods of that name.
inline int32_t NombreSemainesDuDomaine(const TypeDomaine& ADomaine) { return ADomaine.NombreSemaines(); }
inline uint32_t PremiereSemaineDuDomaine(const TypeDomaine& ADomaine) { return ADomaine.PremiereSemaine(); }
inline uint32_t DerniereSemaineDuDomaine(const TypeDomaine& ADomaine) { return ADomaine.DerniereSemaine(); }

// The first run of consecutive weeks: its lowest week and the last week of
// the unbroken run that starts there; AEstUnIntervalle when the set is that
// run and nothing else. An empty set gives 0, 0 and false.
void PremierIntervalleDuDomaine(const TypeDomaine& ADomaine, uint32_t& ASemaineDebut, uint32_t& ASemaineFin,
                                bool& AEstUnIntervalle);
void PremierIntervalleDuDomaine(const TypeDomaine& ADomaine, uint32_t& ASemaineDebut, uint32_t& ASemaineFin);
// The runs of the set in week order, one set per run (at most 26).
TDomaineDynArray IntervallesDuDomaine(const TypeDomaine& ADomaine);

// The comparison, serialisation and representation a week set carries.
class TComparerDomaine {
 public:
  // -1, 0 or 1: the order of the two values (weeks 1 to 52) as integers.
  static int32_t ComparerDomaines(const void* A, const void* B);
  static TComparateur_ GetComparateur() { return &ComparerDomaines; }
};

class TSerializerDomaine {
 public:
  // mSerialise writes the 8 bytes as one Int64; mDeserialise reads one
  // (kept to weeks 1 to 52, stored only when the read succeeds).
  static int32_t SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormateur);
  static TSerialiseur_ GetSerialiseur() { return &SerialiserDomaine; }
};

class TStringReprDomaine : public TStringReprDecl {
 public:
  QString ToStringRepr(const void* AContenu) const override;
};

KS_TYPE_RECORD_DECLAREE(TypeDomaine)

// ---------------------------------------------------------------------------
// One integer per week of the year.

// 52 signed integers; element [n - 1] is the value of week n.
using TypeIntegerParSemaine = int32_t[52];

class TMethodesIntegerParSemaine {
 public:
  // The weeks of ADomaine whose value in AValeurs is strictly above ASeuil.
  static TypeDomaine DomaineDepassantSeuil(const TypeIntegerParSemaine& AValeurs, int32_t ASeuil,
                                           const TypeDomaine& ADomaine);
};

// Weekly quantities (the weekly quotas of a teacher), copied as one block.
// A week outside 1 to 52 raises ERangeError.
struct TypeFixedArrayOfValeurHebdomadaire {
  TypeIntegerParSemaine FValeurs = {};

  void Vider();
  void Copier(const TypeFixedArrayOfValeurHebdomadaire& ATableau) { *this = ATableau; }
  int32_t GetValeur(int32_t ASemaine) const;
  void SetValeur(int32_t ASemaine, int32_t AValeur);
  // Vider, then AValeur for every week of ADomaineFiltre.
  void Remplir(int32_t AValeur, const TypeDomaine& ADomaineFiltre);
  // The weeks of ADomaineFiltre whose value is above 0.
  TypeDomaine DomaineValeursPositives(const TypeDomaine& ADomaineFiltre) const;
};
KS_TYPE_RECORD_DECLAREE(TypeFixedArrayOfValeurHebdomadaire)

}  // namespace ks
