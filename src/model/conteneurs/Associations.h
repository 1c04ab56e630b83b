// Maps from an article number (a Cardinal) to an object or a week set, with
// lookups by key and, optionally, by value: TAssociationCardinalObjet and
// TAssociationCardinalDomaine, one design over two value types; and the
// lighter value map TMappingCardinalInteger (Cardinal to Integer).
//
// An association keeps its entries in slots (key, value) and two arrays of
// slot numbers: the key index, sorted by (key, value), and, when asked for,
// the value index, sorted by (value, key). Lookups are binary searches over
// those arrays. A freed slot is pushed on the free list and taken again
// first, so a map that keeps about the same number of live keys stops
// growing however many insertions and removals it sees. Removals during a
// walk are queued (DiffererSuppression) and applied once at the end.
//
// Every key has the default value (nil, the empty week set) unless it has an
// entry: writing the default removes the key. Keys compare unsigned; objects
// compare by address; week sets by ComparerDomainesParSemaines.
//
// Ownership: an owning association frees an object that leaves it (removed,
// replaced, cleared, or with the association) once no other entry still
// holds it. Associations are counted objects (Nouveau).
//
// Threads: an association or a map belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/calendrier/Domaine.h"

namespace ks {

// Equal sets give 0; otherwise the set holding the lowest week present in
// exactly one of the two comes first (-1 when it is A).
int32_t ComparerDomainesParSemaines(const TypeDomaine& A, const TypeDomaine& B);

// The comparison of the values of an association.
template <class V>
struct TValeursAssociation;

template <>
struct TValeursAssociation<TObject*> {
  static int32_t Comparer(TObject* A, TObject* B) {
    const auto a = reinterpret_cast<uintptr_t>(A), b = reinterpret_cast<uintptr_t>(B);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
};

template <>
struct TValeursAssociation<TypeDomaine> {
  static int32_t Comparer(const TypeDomaine& A, const TypeDomaine& B) { return ComparerDomainesParSemaines(A, B); }
};

template <class V>
class TAssociationCardinal : public TObjetInterfacable {
 public:
  static constexpr int32_t cIncrementAssociation = 20;

  TAssociationCardinal(V AValeurDefaut, bool AClesUniques, bool AProprietaire, bool AIndexParValeur);
  ~TAssociationCardinal() override;

  // The value of the key (with several entries, the one the search lands
  // on), else the default value.
  V GetValeur(uint32_t ACle) const;
  // A value other than the default is stored (a missing key inserted, a
  // different value replaced); the default removes the key's entries.
  void SetValeur(uint32_t ACle, const V& AValeur);
  // Releases the owned values, then empties everything; cursors at -1.
  void ViderAssociation();
  // Removes every entry of the key; how many.
  int32_t SupprimerCle(uint32_t ACle);

  // Walk in key order; false at the end (the cursor goes back to -1).
  bool PremierCouple(uint32_t& ACle, V& AValeur);
  bool CoupleSuivant(uint32_t& ACle, V& AValeur);
  // Walk of the distinct values in value order (with the value index only;
  // false without it and at the end).
  bool PremiereValeur(V& AValeur);
  bool ValeurSuivante(V& AValeur);

  // Queues the removal of (key, value): the exact entry, or every entry of
  // the key when AValeur is the default.
  void DiffererSuppression(uint32_t ACle, const V& AValeur);
  // Applies the queued removals in order, empties the queue; the number of
  // entries removed.
  int32_t AppliquerSuppressionsDifferees();

  int32_t NombreCouples() const { return FNbVivants; }
  // The slots ever used and the room of the slot array (benchmarks, tests).
  int32_t NombreSlots() const { return int32_t(FSlots.size()); }
  int32_t CapaciteSlots() const { return int32_t(FSlots.capacity()); }
  const V& ValeurDefaut() const { return FValeurDefaut; }

 protected:
  // Releases one value that left an owning association; nothing here.
  virtual void LibererValeur(V& AValeur) {}
  bool EstDefaut(const V& AValeur) const { return Comparer(AValeur, FValeurDefaut) == 0; }
  // Every live (key, value) in key order.
  std::vector<std::pair<uint32_t, V>> Couples() const;
  void Destroy() override;

 private:
  struct TSlot {
    uint32_t Cle;
    V Valeur;
  };

  static int32_t Comparer(const V& A, const V& B) { return TValeursAssociation<V>::Comparer(A, B); }
  // Key index: the lowest position whose key is not below ACle.
  int32_t ChercherCle(uint32_t ACle) const;
  // Key index: the lowest position not below (ACle, AValeur).
  int32_t ChercherCleValeur(uint32_t ACle, const V& AValeur) const;
  // Value index: the lowest position not below (AValeur, ACle).
  int32_t ChercherValeurCle(const V& AValeur, uint32_t ACle) const;
  // Puts the slot into the indexes at the places of its (key, value).
  void IndexerSlot(int32_t ASlot);
  // Takes the slot out of the value index.
  void RetirerDeIndexValeur(int32_t ASlot);
  void Inserer(uint32_t ACle, const V& AValeur);
  void SupprimerA(int32_t APosition);
  void RemplacerA(int32_t APosition, const V& AValeur);
  // Releases AValeur when owning, not the default, and held by no entry.
  void LibererSiOrphelin(V AValeur);
  bool ValeurEncoreTenue(const V& AValeur) const;
  template <class E>
  static void PreparerAjoutAssociation(std::vector<E>& ATableau) {
    if (ATableau.size() == ATableau.capacity()) ATableau.reserve(ATableau.capacity() + cIncrementAssociation);
  }

  V FValeurDefaut;
  bool FClesUniques;
  bool FProprietaire;
  bool FIndexParValeur;
  std::vector<TSlot> FSlots;
  std::vector<int32_t> FTrous;
  std::vector<int32_t> FIndexCle;
  std::vector<int32_t> FIndexValeur;
  int32_t FNbVivants = 0;
  int32_t FCurseurCle = -1;
  int32_t FCurseurValeur = -1;
  std::vector<std::pair<uint32_t, V>> FSuppressionsDifferees;
};

extern template class TAssociationCardinal<TObject*>;
extern template class TAssociationCardinal<TypeDomaine>;

// Article number to object; unique keys. The objects are plain objects
// (LibererObjet frees them).
class TAssociationCardinalObjet : public TAssociationCardinal<TObject*> {
  KS_CLASSE(TAssociationCardinalObjet, TAssociationCardinal<TObject*>)
 public:
  TAssociationCardinalObjet(bool AProprietaire, bool AIndexParValeur)
      : TAssociationCardinal<TObject*>(nullptr, true, AProprietaire, AIndexParValeur) {}

 protected:
  void LibererValeur(TObject*& AValeur) override;
};

// Article number to week set; unique keys, no value index, owns nothing.
class TAssociationCardinalDomaine : public TAssociationCardinal<TypeDomaine> {
  KS_CLASSE_DECLAREE(TAssociationCardinalDomaine, TAssociationCardinal<TypeDomaine>)
 public:
  TAssociationCardinalDomaine() : TAssociationCardinal<TypeDomaine>(cDomaineVide, true, false, false) {}

  // The key's weeks united with ADomaine, stored back and given in ARes.
  void AjouterSemainesACle(uint32_t ACle, const TypeDomaine& ADomaine, TypeDomaine& ARes);
  // ADomaine removed from every value; keys left empty are removed.
  void EnleverSemainesDeTout(const TypeDomaine& ADomaine);
  // Every pair in key order.
  TypeCardinalDomaineDynArray CouplesCardinalDomaine() const;
};

// --- the value map Cardinal -> Integer ------------------------------------------

// A value: copies never see each other's writes. Keys compare unsigned,
// values signed; the value index is kept only when asked for (Init).
class TMappingCardinalInteger {
 public:
  struct TAssoc {
    uint32_t Cle;
    int32_t Valeur;
  };

  // Sets the value index on or off and clears.
  void Init(bool AAvecLookupInverse);
  // No entry; the slot array stays.
  void Clear();
  // Replaces the value of the key, else adds the pair.
  void SetValue(uint32_t ACle, int32_t AValeur);
  bool TryGetValue(uint32_t ACle, int32_t& AValeur) const;
  int32_t Count() const { return NbAssocsIndexees; }

  // The keys (AParValeur false) or values in the order of the key index, or
  // in the order of the value index (AParValeur true, with the value index).
  std::vector<uint32_t> Clefs(bool AReverse = false) const;
  std::vector<int32_t> Valeurs(bool AParValeur, bool AReverse = false) const;

 private:
  int32_t ChercherCleMapping(uint32_t ACle) const;
  int32_t ChercherValeurMapping(int32_t AValeur, uint32_t ACle) const;
  std::vector<int32_t> OrdreIndex(bool AParValeur, bool AReverse) const;

  std::vector<TAssoc> Assocs;
  std::vector<int32_t> Trous;
  std::vector<int32_t> IndexParCle;
  std::vector<int32_t> IndexParValeur;
  int32_t NbAssocs = 0;
  int32_t NbAssocsIndexees = 0;
  bool AvecLookupInverse = false;
};

// A level and a value.
struct TypePaireNiveauValeur {
  uint8_t Niveau = 0;
  int32_t Valeur = 0;
};

// APaire takes AAutre when its level is higher, or equal with a higher value.
void GarderNiveauMaximal(TypePaireNiveauValeur& APaire, const TypePaireNiveauValeur& AAutre);

}  // namespace ks
