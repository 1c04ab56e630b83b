// Small containers of the planning model: the paged store of integers that
// serves as a queue or a stack (TStockage, TPile), the program-wide pile of
// base ranks, and the sorted sets and the list that the queries and the
// placement pass around as values (TypeEnsembleInteger,
// TypeEnsembleIntegerCardinal, TypeListeCardinalDomaine).
//
// The sets and the list are values: copying one copies its elements, so a
// copy never sees the writes of another. An empty record is a valid empty
// container. Positions given to GetItem, GetElement and Delete may be
// negative, counting from the end; outside the elements they raise
// ERangeError with the runtime's range-check message.
//
// Threads: a store and the containers belong to one thread; the pile of base
// ranks belongs to the main thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/containers/Dichotomie.h"
#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"

namespace ks {

// --- paged store -------------------------------------------------------------

// Integers held in pages of 10: a page is added when the values no longer
// fit, one is released when a whole page is free after an extraction.
class TStockage : public TObject {
  KS_CLASSE_DECLAREE(TStockage, TObject)
 public:
  static constexpr int32_t cTaillePage = 10;

  // AFILO: last in first out (a stack); else first in first out (a queue).
  explicit TStockage(bool AFILO) : StockageFILO(AFILO) {}

  // Stores AValeur last.
  void Add(int32_t AValeur);
  // Whether values remain.
  bool Encore() const { return Nombre != 0; }
  // The last value (stack) or the first (queue), removed; 0 when empty.
  int32_t Extraire();

  int32_t GetNombre() const { return Nombre; }
  int32_t GetNbPages() const { return NbPages; }

 private:
  int32_t Nombre = 0;
  int32_t NbPages = 0;
  std::vector<int32_t> FTableStockage;  // NbPages x 10 places
  bool StockageFILO;
};

// A store giving back the last value first.
class TPile : public TStockage {
  KS_CLASSE_DECLAREE(TPile, TStockage)
 public:
  TPile() : TStockage(true) {}
};

// The rank of the base that the base utilities work on (0 before any is set).
int32_t RangBaseCourante();
void FixerRangBaseCourante(int32_t ARang);
// Saves the current rank on the program-wide pile.
void EmpilerRangBaseCourante();
// Makes the last saved rank current again; nothing when none is saved.
void DepilerRangBaseCourante();
// The number of saved ranks.
int32_t NombreRangsEmpiles();

// --- sorted sets -------------------------------------------------------------

// A set kept in ascending order without duplicates, by the operators < and
// == of T. The model's sorted sets are instances of it.
template <class T>
class TEnsembleTrie {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  int32_t Count() const { return int32_t(FItems.size()); }
  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

  // Appended when above the last element, else inserted at its place unless
  // present; whether it was added.
  bool Add(const T& X) {
    if (FItems.empty() || FItems.back() < X) {
      FItems.push_back(X);
      return true;
    }
    int32_t pos;
    if (Dichotomy(X, pos, 0)) return false;
    FItems.insert(FItems.begin() + pos, X);
    return true;
  }
  // The union with the elements of AListe (sorted first, duplicates kept once).
  void Add(std::span<const T> AListe) {
    std::vector<T> autres(AListe.begin(), AListe.end());
    std::sort(autres.begin(), autres.end());
    std::vector<T> fusion;
    fusion.reserve(FItems.size() + autres.size());
    std::size_t i = 0, j = 0;
    auto ajouter = [&fusion](const T& v) {
      if (fusion.empty() || !(fusion.back() == v)) fusion.push_back(v);
    };
    while (i < FItems.size() || j < autres.size()) {
      if (j >= autres.size() || (i < FItems.size() && !(autres[j] < FItems[i]))) {
        ajouter(FItems[i++]);
      } else {
        ajouter(autres[j++]);
      }
    }
    FItems = std::move(fusion);
  }
  void Add(std::initializer_list<T> AListe) { Add(std::span<const T>(AListe.begin(), AListe.size())); }
  // Add of each element in turn.
  void AddNotSorted(std::span<const T> AListe) {
    for (const T& x : AListe) Add(x);
  }
  void AddNotSorted(std::initializer_list<T> AListe) { AddNotSorted(std::span<const T>(AListe.begin(), AListe.size())); }
  // Emptied, then AddNotSorted.
  void Assign(std::span<const T> AElements) {
    Clear();
    AddNotSorted(AElements);
  }
  void Assign(std::initializer_list<T> AElements) { Assign(std::span<const T>(AElements.begin(), AElements.size())); }

  bool Contains(const T& X) const {
    int32_t pos;
    return Dichotomy(X, pos, 0);
  }
  bool FindPos(const T& X, int32_t& APos) const { return Dichotomy(X, APos, 0); }
  // A binary search from ALow: the position of X, else where it belongs.
  bool Dichotomy(const T& X, int32_t& APos, int32_t ALow) const {
    return ks::Dichotomie(
        ALow, Count(),
        [&](int32_t i) {
          const T& e = FItems[std::size_t(i)];
          return e < X ? -1 : (X < e ? 1 : 0);
        },
        APos);
  }
  // Removes and answers the element at APos (negative: from the end).
  T Delete(int32_t APos) {
    const int32_t p = PositionVerifiee(APos);
    T x = FItems[std::size_t(p)];
    FItems.erase(FItems.begin() + p);
    return x;
  }
  // Whether X was there (and is removed).
  bool Remove(const T& X) {
    int32_t pos;
    if (!Dichotomy(X, pos, 0)) return false;
    FItems.erase(FItems.begin() + pos);
    return true;
  }
  T GetItem(int32_t N) const { return FItems[std::size_t(PositionVerifiee(N))]; }
  T operator[](int32_t N) const { return GetItem(N); }
  void Clear() { FItems.clear(); }
  // A new array of exactly the elements.
  std::vector<T> Items() const { return FItems; }

  friend bool operator==(const TEnsembleTrie&, const TEnsembleTrie&) = default;

 private:
  int32_t PositionVerifiee(int32_t APos) const {
    const int32_t p = APos < 0 ? APos + Count() : APos;
    if (p < 0 || p >= Count()) throw ERangeError::VerificationEtendue();
    return p;
  }

  std::vector<T> FItems;
};

class TypeEnsembleInteger : public TEnsembleTrie<int32_t> {};

// A kind and a number, ordered by Genre (signed), then Numero.
struct TypeIntegerCardinal {
  int32_t Genre = 0;
  uint32_t Numero = 0;

  friend bool operator==(const TypeIntegerCardinal&, const TypeIntegerCardinal&) = default;
  friend bool operator<(const TypeIntegerCardinal& A, const TypeIntegerCardinal& B) {
    return A.Genre != B.Genre ? A.Genre < B.Genre : A.Numero < B.Numero;
  }
};
KS_TYPE_RECORD_DECLAREE(TypeIntegerCardinal)
using TIntegerCardinalDynArray = std::vector<TypeIntegerCardinal>;

class TypeEnsembleIntegerCardinal : public TEnsembleTrie<TypeIntegerCardinal> {};

// --- list of numbers with week sets -----------------------------------------

struct TypeCardinalDomaine {
  uint32_t Numero = 0;
  TypeDomaine Domaine;

  void Init(uint32_t ANumero, const TypeDomaine& ADomaine) {
    Numero = ANumero;
    Domaine = ADomaine;
  }
  friend bool operator==(const TypeCardinalDomaine&, const TypeCardinalDomaine&) = default;
  // By number, then by week set (the comparison of week sets).
  friend bool operator<(const TypeCardinalDomaine& A, const TypeCardinalDomaine& B) {
    if (A.Numero != B.Numero) return A.Numero < B.Numero;
    return TComparerDomaine::ComparerDomaines(&A.Domaine, &B.Domaine) < 0;
  }
};
using TypeCardinalDomaineDynArray = std::vector<TypeCardinalDomaine>;

// Pairs in insertion order.
class TypeListeCardinalDomaine {
 public:
  using const_iterator = TypeCardinalDomaineDynArray::const_iterator;

  int32_t Count() const { return int32_t(FItems.size()); }
  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

  void Append(const TypeCardinalDomaine& X) { FItems.push_back(X); }
  void Append(std::span<const TypeCardinalDomaine> AListe) { FItems.insert(FItems.end(), AListe.begin(), AListe.end()); }
  void Append(std::initializer_list<TypeCardinalDomaine> AListe) { FItems.insert(FItems.end(), AListe); }
  void Append(const TypeListeCardinalDomaine& AListe);
  void Assign(std::span<const TypeCardinalDomaine> AListe) { FItems.assign(AListe.begin(), AListe.end()); }
  // Removes and answers the element at APos (negative: from the end).
  TypeCardinalDomaine Delete(int32_t APos);
  TypeCardinalDomaine GetElement(int32_t N) const;
  void Clear() { FItems.clear(); }
  TypeCardinalDomaineDynArray Items() const { return FItems; }

  friend bool operator==(const TypeListeCardinalDomaine&, const TypeListeCardinalDomaine&) = default;

 private:
  int32_t PositionVerifiee(int32_t APos) const;

  TypeCardinalDomaineDynArray FItems;
};

// Pairs sorted by number, then week set, without duplicates.
class TypeEnsembleCardinalDomaine : public TEnsembleTrie<TypeCardinalDomaine> {};

}  // namespace ks
