// Association maps: small sorted dictionaries from a key to a value.
//
// A map answers a designated null value for an absent key, and storing the
// null value removes the key. Its pairs sit in a pool; a removed pair leaves a
// free place (its key text stays, its value becomes null) that the next
// insertion takes back, last freed first. The key order is a separate array of
// pool places, searched by bisection. The pool and the key order grow by 20
// places, the free list to the free count + 19; Vider keeps all three lengths.
//
// TAssociation_BASE<K, V> holds the whole mechanism; each member publishes the
// operations its users need:
//   TAssociationStringObject      name -> object (owns its values on request)
//   TAssociationCardinalCardinal  Cardinal -> Cardinal
//   TAssociationStringCardinal    name -> Cardinal
//   TAssociationClasseClasse      class -> class (null value: TObject)
//   TAssociationObjetClasse       object -> class (null value: TObject)
// Names are ordered by their UTF-16 code units, case-sensitive ("B" < "a");
// Cardinals as unsigned numbers; class and object references by address.
//
// One iteration cursor per map: Premier / PremiereCle restart it; changing
// the map during an iteration leaves it on a position of the new key order.
//
// Ownership: a map is a counted object that is not self-freeing; whoever
// makes it (NouveauDetenu<T>) frees it (Free), which empties it first. A map that owns
// its values frees a value when its pair goes (replacing a value does not free
// the previous one). Threads: the thread that made the map.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/containers/Dichotomie.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

// The key orders: -1, 0 or 1.
int32_t ComparerClesAssociation(const QString& A, const QString& B);   // UTF-16 code units
int32_t ComparerClesAssociation(uint32_t A, uint32_t B);               // unsigned
int32_t ComparerClesAssociation(const TClass* A, const TClass* B);     // addresses
int32_t ComparerClesAssociation(const TObject* A, const TObject* B);   // addresses

template <class K, class V>
class TAssociation_BASE : public TObjetInterfacable {
  KS_CLASSE(TAssociation_BASE, TObjetInterfacable)
 public:
  struct TPaire {
    K Cle;
    V Valeur;
  };

  // Diagnostics and tests: the pool (live and freed places, and the unused
  // ones up to its length), the lengths of the key order and of the free
  // list, and the number of pool places used so far.
  const std::vector<TPaire>& Reserve() const { return FReserve; }
  int32_t LongueurOrdre() const { return int32_t(FOrdre.size()); }
  int32_t LongueurLibres() const { return int32_t(FLibres.size()); }
  int32_t NbPlacesUtilisees() const { return FUtilisees; }

 protected:
  TAssociation_BASE(V AValeurNulle, bool APossedeValeurs)
      : TObjetInterfacable(false), FPossedeValeurs(APossedeValeurs), FValeurNulle(AValeurNulle) {}

  // The value of Cle; the null value when Cle is absent.
  V GetValeur(const K& Cle) const;
  // Stores Valeur under Cle; the null value removes Cle.
  void SetValeur(const K& Cle, V Valeur);
  // Releases the owned values, then forgets every pair (the arrays keep their length).
  void Vider();
  // The first pair in key order; false (cursor reset, Cle and Valeur left as
  // they were) when the map is empty.
  bool Premier(K& Cle, V& Valeur);
  // The next pair; false after the last one (cursor reset, so the next call
  // answers the first pair again).
  bool Suivant(K& Cle, V& Valeur);
  // The same iteration over keys alone.
  bool PremiereCle(K& Cle);
  bool CleSuivante(K& Cle);
  int32_t NbCles() const { return FNombre; }
  bool Existe(const K& Cle) const {
    int32_t position;
    return Chercher(Cle, position);
  }

  // Releases the value of a pair that goes, for maps that own their values.
  // Does nothing here.
  virtual void LibererValeur(V& Valeur) {}

  // Empties the map (owned values are released).
  void Destroy() override {
    Vider();
    TObjetInterfacable::Destroy();
  }

 private:
  // Bisection over the key order: true and the position of Cle when present,
  // else false and the position where it would be inserted.
  bool Chercher(const K& Cle, int32_t& Position) const;
  void Inserer(int32_t Position, const K& Cle, V Valeur);
  void Supprimer(int32_t Position);
  bool LireCurseur(K& Cle, V* Valeur);

  std::vector<TPaire> FReserve;   // every place used: live or freed
  std::vector<int32_t> FLibres;   // places of removed pairs; the top is at FUtilisees - FNombre - 1
  std::vector<int32_t> FOrdre;    // places of the live pairs, ascending by key (FNombre first entries)
  int32_t FUtilisees = 0;         // pool places used so far (live + freed)
  int32_t FNombre = 0;            // live pairs
  int32_t FCurseur = -1;          // position in the key order of the iteration; -1 when none runs
  bool FPossedeValeurs;
  V FValeurNulle;
};

using TAssociationStringObject_BASE = TAssociation_BASE<QString, TObject*>;
using TAssociationCardinalCardinal_BASE = TAssociation_BASE<uint32_t, uint32_t>;
using TAssociationStringCardinal_BASE = TAssociation_BASE<QString, uint32_t>;
using TAssociationClasseClasse_BASE = TAssociation_BASE<const TClass*, const TClass*>;
using TAssociationObjetClasse_BASE = TAssociation_BASE<TObject*, const TClass*>;

// Name -> object; the null value is nil. An owning map frees the objects it
// drops (Free for counted objects, delete for the others).
class TAssociationStringObject : public TAssociationStringObject_BASE {
  KS_CLASSE_DECLAREE(TAssociationStringObject, TAssociationStringObject_BASE)
 public:
  explicit TAssociationStringObject(bool PossedeValeurs) : TAssociationStringObject_BASE(nullptr, PossedeValeurs) {}
  using TAssociationStringObject_BASE::GetValeur;
  using TAssociationStringObject_BASE::SetValeur;
  using TAssociationStringObject_BASE::Vider;
  using TAssociationStringObject_BASE::Premier;
  using TAssociationStringObject_BASE::Suivant;
  using TAssociationStringObject_BASE::NbCles;

 protected:
  // Frees the object and clears the reference.
  void LibererValeur(TObject*& Valeur) override;
};

// Cardinal -> Cardinal, with the null value given.
class TAssociationCardinalCardinal : public TAssociationCardinalCardinal_BASE {
  KS_CLASSE_DECLAREE(TAssociationCardinalCardinal, TAssociationCardinalCardinal_BASE)
 public:
  explicit TAssociationCardinalCardinal(uint32_t ValeurNulle) : TAssociationCardinalCardinal_BASE(ValeurNulle, false) {}
  using TAssociationCardinalCardinal_BASE::GetValeur;
  using TAssociationCardinalCardinal_BASE::SetValeur;
  using TAssociationCardinalCardinal_BASE::Existe;
  using TAssociationCardinalCardinal_BASE::PremiereCle;
  using TAssociationCardinalCardinal_BASE::CleSuivante;
};

// Name -> Cardinal, with the null value given.
class TAssociationStringCardinal : public TAssociationStringCardinal_BASE {
  KS_CLASSE_DECLAREE(TAssociationStringCardinal, TAssociationStringCardinal_BASE)
 public:
  explicit TAssociationStringCardinal(uint32_t ValeurNulle) : TAssociationStringCardinal_BASE(ValeurNulle, false) {}
  using TAssociationStringCardinal_BASE::GetValeur;
  using TAssociationStringCardinal_BASE::SetValeur;
  using TAssociationStringCardinal_BASE::Vider;
};

// Class -> class; an absent class answers TObject.
class TAssociationClasseClasse : public TAssociationClasseClasse_BASE {
  KS_CLASSE_DECLAREE(TAssociationClasseClasse, TAssociationClasseClasse_BASE)
 public:
  TAssociationClasseClasse() : TAssociationClasseClasse_BASE(&TObject::Class(), false) {}
  using TAssociationClasseClasse_BASE::GetValeur;
  using TAssociationClasseClasse_BASE::SetValeur;
};

// Object -> class; an absent object answers TObject.
class TAssociationObjetClasse : public TAssociationObjetClasse_BASE {
  KS_CLASSE_DECLAREE(TAssociationObjetClasse, TAssociationObjetClasse_BASE)
 public:
  TAssociationObjetClasse() : TAssociationObjetClasse_BASE(&TObject::Class(), false) {}
  using TAssociationObjetClasse_BASE::GetValeur;
};

// ---------------------------------------------------------------------------

template <class K, class V>
bool TAssociation_BASE<K, V>::Chercher(const K& Cle, int32_t& Position) const {
  return Dichotomie(
      0, FNombre, [&](int32_t APlace) { return ComparerClesAssociation(FReserve[FOrdre[APlace]].Cle, Cle); },
      Position);
}

template <class K, class V>
V TAssociation_BASE<K, V>::GetValeur(const K& Cle) const {
  int32_t position;
  return Chercher(Cle, position) ? FReserve[FOrdre[position]].Valeur : FValeurNulle;
}

template <class K, class V>
void TAssociation_BASE<K, V>::SetValeur(const K& Cle, V Valeur) {
  int32_t position;
  const bool present = Chercher(Cle, position);
  if (!(Valeur == FValeurNulle)) {
    if (!present) {
      Inserer(position, Cle, Valeur);
    } else {
      FReserve[FOrdre[position]].Valeur = Valeur;  // the previous value is not released
    }
  } else if (present) {
    Supprimer(position);
  }
}

template <class K, class V>
void TAssociation_BASE<K, V>::Inserer(int32_t Position, const K& Cle, V Valeur) {
  int32_t place;
  if (FUtilisees - FNombre >= 1) {
    place = FLibres[FUtilisees - FNombre - 1];
  } else {
    if (FUtilisees == int32_t(FReserve.size())) FReserve.resize(FReserve.size() + 20);
    place = FUtilisees++;
  }
  FReserve[place].Cle = Cle;
  FReserve[place].Valeur = Valeur;
  if (FNombre == int32_t(FOrdre.size())) FOrdre.resize(FNombre + 20);
  std::copy_backward(FOrdre.begin() + Position, FOrdre.begin() + FNombre, FOrdre.begin() + FNombre + 1);
  FOrdre[Position] = place;
  ++FNombre;
}

template <class K, class V>
void TAssociation_BASE<K, V>::Supprimer(int32_t Position) {
  const int32_t place = FOrdre[Position];
  std::copy(FOrdre.begin() + Position + 1, FOrdre.begin() + FNombre, FOrdre.begin() + Position);
  --FNombre;
  V valeur = FPossedeValeurs ? FReserve[place].Valeur : FValeurNulle;
  FReserve[place].Valeur = FValeurNulle;  // the key text stays
  const int32_t sommet = FUtilisees - FNombre - 1;
  if (sommet >= int32_t(FLibres.size())) FLibres.resize(FUtilisees - FNombre + 19);
  FLibres[sommet] = place;
  // Last, once the map is consistent again.
  if (!(valeur == FValeurNulle)) LibererValeur(valeur);
}

template <class K, class V>
void TAssociation_BASE<K, V>::Vider() {
  if (FPossedeValeurs)
    for (int32_t place = 0; place < FUtilisees; ++place)
      if (!(FReserve[place].Valeur == FValeurNulle)) LibererValeur(FReserve[place].Valeur);
  FUtilisees = 0;
  FNombre = 0;
  FCurseur = -1;
}

template <class K, class V>
bool TAssociation_BASE<K, V>::LireCurseur(K& Cle, V* Valeur) {
  if (FCurseur < 0 || FCurseur >= FNombre) {
    FCurseur = -1;
    return false;
  }
  const TPaire& paire = FReserve[FOrdre[FCurseur]];
  Cle = paire.Cle;
  if (Valeur) *Valeur = paire.Valeur;
  return true;
}

template <class K, class V>
bool TAssociation_BASE<K, V>::Premier(K& Cle, V& Valeur) {
  FCurseur = 0;
  return LireCurseur(Cle, &Valeur);
}

template <class K, class V>
bool TAssociation_BASE<K, V>::Suivant(K& Cle, V& Valeur) {
  ++FCurseur;
  return LireCurseur(Cle, &Valeur);
}

template <class K, class V>
bool TAssociation_BASE<K, V>::PremiereCle(K& Cle) {
  FCurseur = 0;
  return LireCurseur(Cle, nullptr);
}

template <class K, class V>
bool TAssociation_BASE<K, V>::CleSuivante(K& Cle) {
  ++FCurseur;
  return LireCurseur(Cle, nullptr);
}

}  // namespace ks
