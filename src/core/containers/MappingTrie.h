// Sorted mappings: values keyed by unique keys, kept in key order, with an
// optional second order by value (then key). A mapping is a value: copying
// it shares its arrays, and a change copies first an array another mapping
// still shares (QList's implicit sharing), so copies never see each other's
// changes. Key iterators keep the arrays they were made on and walk the
// associations as they stood then, whatever the mapping does afterwards.
//
// Storage: associations in slots of Assocs (NbAssocs slots used so far, live
// or free; Trous lists the free ones), the key index IndexParCle (the slots
// of the live associations in key order, NbAssocsIndexees of them) and, with
// AvecLookupInverse, IndexParValeur (the same slots by value, then key).
// Assocs and the indexes grow by 10 places when full; Clear keeps them.
//
// TMappingTrie<K, V, Ordre> takes the key order from `<` on K and the value
// order from Ordre (a function object answering whether a value comes before
// another); the value of an absent key is V{}. Instantiations:
//   TMappingCardinalCardinal                 Cardinal -> Cardinal (here)
//   TMappingCardinalDomaine, TMappingDeuxIntegersListeInteger (model/conteneurs/Mappings.h)
//
// Threads: a mapping belongs to one thread (copies share arrays).
#pragma once

#include <QList>
#include <cstdint>
#include <functional>
#include <iterator>

namespace ks {

template <class K, class V>
struct TAssocMapping {
  K Cle{};
  V Valeur{};
};

// Walks the keys (or values) of a mapping, in key or value order, forwards or backwards.
template <class K, class V, bool AValeurs>
class TIterateurMappingTrie {
 public:
  TIterateurMappingTrie(QList<int32_t> AIndex, QList<TAssocMapping<K, V>> AAssocs, int32_t ANombre, bool AReverse)
      : FIndex(std::move(AIndex)),
        FAssocs(std::move(AAssocs)),
        FLimIndex(AReverse ? 0 : ANombre - 1),
        FIndexCourant(AReverse ? ANombre : -1),
        FReverse(AReverse) {}

  // One step; false at the end.
  bool MoveNext() {
    if (FIndexCourant == FLimIndex) return false;
    FIndexCourant += FReverse ? -1 : 1;
    return true;
  }
  // The key (or value) at the current step.
  auto Current() const {
    const TAssocMapping<K, V>& a = FAssocs.at(FIndex.at(FIndexCourant));
    if constexpr (AValeurs)
      return a.Valeur;
    else
      return a.Cle;
  }
  // A copy of the iterator (sharing its arrays), which for-range walks: safe
  // on an iterator that is itself a temporary (`for (k : m.Keys().GetEnumerator())`).
  TIterateurMappingTrie GetEnumerator() const { return *this; }

  struct Pas {
    TIterateurMappingTrie* FIterateur;
    auto operator*() const { return FIterateur->Current(); }
    Pas& operator++() {
      if (!FIterateur->MoveNext()) FIterateur = nullptr;
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const { return FIterateur != nullptr; }
  };
  Pas begin() { return Pas{MoveNext() ? this : nullptr}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  QList<int32_t> FIndex;
  QList<TAssocMapping<K, V>> FAssocs;
  int32_t FLimIndex;
  int32_t FIndexCourant;
  bool FReverse;
};

template <class K, class V, class Ordre = std::less<V>>
class TMappingTrie {
 public:
  using TIterateurMappingClef = TIterateurMappingTrie<K, V, false>;
  using TITerateurMappingValeur = TIterateurMappingTrie<K, V, true>;

  // Sets AvecLookupInverse, then Clear.
  void Init(bool AAvecLookupInverse) {
    FAvecLookupInverse = AAvecLookupInverse;
    Clear();
  }
  // No association left; the storage is kept.
  void Clear() {
    FTrous.clear();
    FNbAssocs = 0;
    FNbAssocsIndexees = 0;
  }
  int32_t Count() const { return FNbAssocsIndexees; }
  bool HasKey(const K& ACle) const {
    int32_t p = 0;
    return ChercherCle(ACle, p);
  }
  // The value of ACle; V{} for an absent key (nothing is added).
  V GetValue(const K& ACle) const {
    int32_t p = 0;
    return ChercherCle(ACle, p) ? FAssocs.at(FIndexParCle.at(p)).Valeur : V{};
  }
  // Replaces the value of ACle, or adds the association.
  void SetValue(const K& ACle, const V& AValeur) {
    int32_t p = 0;
    if (ChercherCle(ACle, p))
      Remplacer(p, AValeur);
    else
      Inserer(p, ACle, AValeur);
  }
  // AModifier applied to the value of ACle (V{} for an absent key, which is then added).
  template <class F>
  void ModifierValeur(const K& ACle, F&& AModifier) {
    int32_t p = 0;
    if (ChercherCle(ACle, p)) {
      V valeur = FAssocs.at(FIndexParCle.at(p)).Valeur;
      AModifier(valeur);
      Remplacer(p, valeur);
    } else {
      V valeur{};
      AModifier(valeur);
      Inserer(p, ACle, valeur);
    }
  }
  // The keys in key order, or in value order when ATriParValeur and the
  // mapping keeps that order; backwards when AReverse.
  TIterateurMappingClef Keys(bool ATriParValeur = false, bool AReverse = false) const {
    return TIterateurMappingClef(ATriParValeur && FAvecLookupInverse ? FIndexParValeur : FIndexParCle, FAssocs,
                                 FNbAssocsIndexees, AReverse);
  }
  // The values, in the same orders.
  TITerateurMappingValeur Values(bool ATriParValeur = false, bool AReverse = false) const {
    return TITerateurMappingValeur(ATriParValeur && FAvecLookupInverse ? FIndexParValeur : FIndexParCle, FAssocs,
                                   FNbAssocsIndexees, AReverse);
  }
  // The storage's length (slots of Assocs), for the tests of its reuse.
  int32_t CapaciteAssocs() const { return int32_t(FAssocs.size()); }

 private:
  // Bisection over the key index: whether ACle is there, and the lowest
  // position whose key is not below it.
  bool ChercherCle(const K& ACle, int32_t& APosition) const {
    int32_t bas = 0, haut = FNbAssocsIndexees;
    while (bas < haut) {
      const int32_t milieu = bas + (haut - bas) / 2;
      if (FAssocs.at(FIndexParCle.at(milieu)).Cle < ACle)
        bas = milieu + 1;
      else
        haut = milieu;
    }
    APosition = bas;
    return bas < FNbAssocsIndexees && !(ACle < FAssocs.at(FIndexParCle.at(bas)).Cle);
  }
  // Where slot ASlot goes in the value index (by value, then key), among its first ANombre entries.
  int32_t PlaceParValeur(int32_t ASlot, int32_t ANombre) const {
    const TAssocMapping<K, V>& a = FAssocs.at(ASlot);
    const Ordre avant;
    int32_t bas = 0, haut = ANombre;
    while (bas < haut) {
      const int32_t milieu = bas + (haut - bas) / 2;
      const TAssocMapping<K, V>& m = FAssocs.at(FIndexParValeur.at(milieu));
      const bool mAvant = avant(m.Valeur, a.Valeur) || (!avant(a.Valeur, m.Valeur) && m.Cle < a.Cle);
      if (mAvant)
        bas = milieu + 1;
      else
        haut = milieu;
    }
    return bas;
  }
  static void InsererDans(QList<int32_t>& AIndex, int32_t ANombre, int32_t APosition, int32_t ASlot) {
    if (ANombre == AIndex.size()) AIndex.resize(AIndex.size() + 10);
    for (int32_t i = ANombre; i > APosition; --i) AIndex[i] = AIndex.at(i - 1);
    AIndex[APosition] = ASlot;
  }
  void Inserer(int32_t APosition, const K& ACle, const V& AValeur) {
    int32_t slot;
    if (FNbAssocs - FNbAssocsIndexees <= 0) {
      if (FNbAssocs == FAssocs.size()) FAssocs.resize(FAssocs.size() + 10);
      slot = FNbAssocs++;
    } else {
      slot = FTrous.at(FNbAssocs - FNbAssocsIndexees - 1);
    }
    FAssocs[slot] = TAssocMapping<K, V>{ACle, AValeur};
    InsererDans(FIndexParCle, FNbAssocsIndexees, APosition, slot);
    if (FAvecLookupInverse)
      InsererDans(FIndexParValeur, FNbAssocsIndexees, PlaceParValeur(slot, FNbAssocsIndexees), slot);
    ++FNbAssocsIndexees;
  }
  void Remplacer(int32_t APosition, const V& AValeur) {
    const int32_t slot = FIndexParCle.at(APosition);
    if (FAvecLookupInverse) {
      // Out of the value index, the value written, back at its new place.
      const int32_t ancienne = int32_t(FIndexParValeur.indexOf(slot));
      for (int32_t i = ancienne; i + 1 < FNbAssocsIndexees; ++i) FIndexParValeur[i] = FIndexParValeur.at(i + 1);
      FAssocs[slot].Valeur = AValeur;
      InsererDans(FIndexParValeur, FNbAssocsIndexees - 1, PlaceParValeur(slot, FNbAssocsIndexees - 1), slot);
      return;
    }
    FAssocs[slot].Valeur = AValeur;
  }

  QList<TAssocMapping<K, V>> FAssocs;
  QList<int32_t> FTrous;
  QList<int32_t> FIndexParCle;
  QList<int32_t> FIndexParValeur;
  int32_t FNbAssocs = 0;
  int32_t FNbAssocsIndexees = 0;
  bool FAvecLookupInverse = false;
};

using TMappingCardinalCardinal = TMappingTrie<uint32_t, uint32_t>;

}  // namespace ks
