// An ordered sequence of entries kept in a B-tree whose nodes carry subtree
// counts (an order-statistic B-tree), with the transactional levels of the
// collections (CollectionTransactionnelle.h).
//
// Each entry is an article number and an abbreviated key (128 bits chosen by
// the owner, 0 when it has none), stored side by side in the leaves. A leaf
// keeps each key in the width its owner declares (DefinirOctetsCle): 16 bytes,
// the high word alone (8: the low word is always 0), the high word's high half
// alone (4: the rest is always 0), or nothing (0: every key is 0); an index on
// a 4-byte ident holds 8 bytes an entry instead of 20. The inner nodes keep
// whole keys (one node in about fifty). The tree
// answers by position (0-based): reading, inserting and removing at a
// position cost O(log n), and a lower bound descends the tree on a predicate
// over (key, number). Each inner node keeps, beside each child's count, the
// child's first entry, so a descent reads only the tree's own memory until
// the predicate needs more.
//
// Transactions: inside a level each insertion and removal journals its
// inverse by position; a level that finds the tree empty, that has journalled
// a bounded share of the size (size/32 + 16), that enters batch mode, is
// emptied or merges many entries in at once keeps a copy of the entries as
// they were instead (its restore copy) and journals nothing more. Rolling
// back replays the inverses from the top, or rebuilds the tree from the copy:
// the sequence of entries comes back exactly (the node layout may differ).
// Committing an inner level hands its journal to the enclosing one, which
// takes its copy when that brings it past its share (nested levels committed
// one after the other, a bulk operation's elements, keep the enclosing
// level's journal bounded too); inner levels committed into a level that has
// its copy give their entries back. A level is only counted until the tree's
// first change in it.
// Batch mode: numbers 0 (holes) stand at the positions to be removed; only the
// batch and transaction operations are allowed until the holes are compacted.
//
// Threads: one thread at a time. Ownership: the tree owns its nodes (in block
// allocators of its own), journal and copies.
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "database/xi/AllocateurParBloc.h"

namespace ks {

// An abbreviated key: 128 bits compared as one unsigned number, the high word
// first (an integer key stands in the high word alone).
struct TCleAbregee {
  uint64_t Haut = 0;
  uint64_t Bas = 0;

  constexpr TCleAbregee() = default;
  constexpr TCleAbregee(uint64_t AHaut, uint64_t ABas = 0) : Haut(AHaut), Bas(ABas) {}
  friend constexpr auto operator<=>(const TCleAbregee&, const TCleAbregee&) = default;
  friend constexpr TCleAbregee operator&(TCleAbregee A, TCleAbregee B) { return {A.Haut & B.Haut, A.Bas & B.Bas}; }
  constexpr bool Nulle() const { return (Haut | Bas) == 0; }
};

struct TEntreeArbreRangs {
  TCleAbregee Cle;
  uint32_t Numero = 0;
};

class TArbreRangs {
 public:
  static constexpr int32_t CapaciteFeuille = 64;
  static constexpr int32_t CapaciteInterne = 32;

  // AOctetsCle: the width of the leaves' keys (0, 4, 8 or 16; see the top).
  explicit TArbreRangs(int32_t AOctetsCle = 16);
  TArbreRangs(const TArbreRangs&) = delete;
  TArbreRangs& operator=(const TArbreRangs&) = delete;
  ~TArbreRangs();

  int32_t Count() const { return FRacine->Total; }
  // The width of the leaves' keys from now on (0, 4, 8 or 16; another is 16);
  // a key given later must have its bits in that width. REQUIRES: empty and
  // outside any level.
  void DefinirOctetsCle(int32_t AOctets);
  int32_t OctetsCle() const { return FOctetsCle; }
  // Changes with every change of the entries (an answer kept under one
  // version holds while it stands).
  uint64_t Version() const { return FVersion; }
  bool ModeBatch() const { return FModeBatch; }
  int32_t NbTransactions() const { return int32_t(FNiveaux.size()) + FNiveauxVides; }
  // Restore copies the journal holds (tests and diagnostics).
  int32_t NbCopies() const;
  // Entries journalled one by one (tests and diagnostics).
  int32_t NbOperationsJournal() const { return int32_t(FJournal.size()); }
  // Height (1 for a single leaf).
  int32_t Hauteur() const;

  // The entry at APos. REQUIRES: 0 <= APos < Count().
  uint32_t Numero(int32_t APos) const;
  TCleAbregee Cle(int32_t APos) const;
  // The last entry, down the rightmost children. REQUIRES: Count() > 0.
  TEntreeArbreRangs Derniere() const;
  // Every entry's number, in order.
  TCardinalDynArray Numeros() const;
  std::vector<TEntreeArbreRangs> Entrees() const;

  // Inserts before the entry at APos (0..Count()).
  void Inserer(int32_t APos, uint32_t ANumero, TCleAbregee ACle);
  // Removes the entry at APos and answers its number.
  uint32_t Supprimer(int32_t APos);
  // Removes the entry at AAncienne and inserts it with ACle at ANouvelle
  // (its position once removed).
  void Deplacer(int32_t AAncienne, int32_t ANouvelle, TCleAbregee ACle);
  // Inserts ANombre entries in one go: AEntrees[i] goes before the entry
  // that stands at APositions[i] now (0..Count(), non-decreasing); entries of
  // one position keep their order. Many at once are merged in one pass over
  // the tree (one restore copy inside a level), few are inserted one by one.
  void InsererPlusieurs(const int32_t* APositions, const TEntreeArbreRangs* AEntrees, int32_t ANombre);
  // Empties the tree.
  void Vider();
  // Fills the empty tree with AEntrees in their order, built bottom up in
  // one pass (a level keeps the empty tree as its copy). REQUIRES: empty.
  void Remplir(const std::vector<TEntreeArbreRangs>& AEntrees);
  // The same with ANombre entries AEntree(AContexte, i) gives, i from 0 up,
  // in order (made as the leaves are filled: no array of them is held).
  using TLireEntree = TEntreeArbreRangs (*)(const void* AContexte, int32_t AI);
  void RemplirPar(int32_t ANombre, TLireEntree AEntree, const void* AContexte);
  // Announces ANombre insertions: the leaves' blocks are sized for them.
  void PrevoirEntrees(int32_t ANombre);

  // The first position whose entry is not before the target: AAvant(cle,
  // numero) is true for the entries before it, which come first. The number
  // comes by reference: a predicate that decides on the key alone does not
  // read it.
  template <class Predicat>
  int32_t BorneInferieure(Predicat&& AAvant) const;
  // The same bound, looked for in the last leaf first when the target comes
  // after that leaf's first entry (keys coming in about ascending order, as
  // a read brings them): no descent then, one more call of AAvant otherwise.
  template <class Predicat>
  int32_t BorneInferieureDepuisFin(Predicat&& AAvant) const;
  // The same bound for entries ordered by key alone (equal keys together),
  // answered from the last leaf a search or a walk found when the bound is
  // surely in it (ACle after its first key, or it is the first leaf; not
  // after its last key, or it is the last leaf): lookups in ascending order
  // then cost no descent. APos and the entry there (number 0 at the end);
  // false when the leaf cannot answer (descend then).
  bool BorneCleDansDerniereFeuille(const TCleAbregee& ACle, int32_t& APos, TEntreeArbreRangs& AEntree) const;
  // Calls AFaire(cle, numero) on the entries from APos on, in order, until it
  // answers false or the entries end: a leaf at a time, without a lookup per
  // entry. AFaire must not change the tree.
  template <class Fonction>
  void Parcourir(int32_t APos, Fonction&& AFaire) const;

  // A level costs one count until the tree's first change in it (a level
  // over an index whose tree the level leaves alone, the rows it creates
  // only pending, costs nothing more).
  void InitTrans() { ++FNiveauxVides; }
  void Commit() {
    if (FNiveauxVides > 0)
      --FNiveauxVides;
    else
      CommitNiveau();
  }
  void Rollback() {
    if (FNiveauxVides > 0 && !FModeBatch)
      --FNiveauxVides;
    else
      RollbackNiveau();
  }

  // Enters batch mode with holes at APositions (ascending or not).
  void DeclarerModeBatch(const std::vector<int32_t>& APositions);
  // Puts a number back at APos: a hole refilled. REQUIRES: batch mode.
  void Remplacer(int32_t APos, uint32_t ANumero);
  // Compacts the holes away and leaves batch mode.
  void SortirModeBatch();

  // Checks the structure (counts, first entries, fill, depth); false when broken.
  bool StructureValide() const;

 private:
  struct TNoeud {
    int32_t Total = 0;   // entries below
    int16_t Nombre = 0;  // entries (leaf) or children (inner node)
    bool Feuille = true;
  };
  // A leaf: its head, then, in the rest of its element (TailleFeuille), the
  // keys (CapaciteFeuille + 1 of FOctetsCle bytes) and the numbers. Raw
  // storage: a new leaf does not write keys before they are set (the entries
  // from Nombre on are never read).
  struct TFeuille : TNoeud {};
  static constexpr std::size_t DebutDonneesFeuille = (sizeof(TFeuille) + 7) / 8 * 8;
  static std::size_t TailleFeuille(int32_t AOctets) {
    return DebutDonneesFeuille + std::size_t(CapaciteFeuille + 1) * std::size_t(AOctets + 4);
  }
  static unsigned char* ClesDe(TFeuille* AFeuille) { return reinterpret_cast<unsigned char*>(AFeuille) + DebutDonneesFeuille; }
  static const unsigned char* ClesDe(const TFeuille* AFeuille) {
    return reinterpret_cast<const unsigned char*>(AFeuille) + DebutDonneesFeuille;
  }
  uint32_t* NumerosDe(TFeuille* AFeuille) const { return reinterpret_cast<uint32_t*>(ClesDe(AFeuille) + FDebutNumeros); }
  const uint32_t* NumerosDe(const TFeuille* AFeuille) const {
    return reinterpret_cast<const uint32_t*>(ClesDe(AFeuille) + FDebutNumeros);
  }
  // The key AI of keys of AOctets bytes each, widened to a whole key.
  template <int32_t AOctets>
  static TCleAbregee LireCle(const unsigned char* ACles, int32_t AI) {
    const unsigned char* p = ACles + std::size_t(AI) * std::size_t(AOctets);
    if constexpr (AOctets == 16) {
      uint64_t haut, bas;
      std::memcpy(&haut, p, 8);
      std::memcpy(&bas, p + 8, 8);
      return {haut, bas};
    } else if constexpr (AOctets == 8) {
      uint64_t haut;
      std::memcpy(&haut, p, 8);
      return {haut};
    } else if constexpr (AOctets == 4) {
      uint32_t haut;
      std::memcpy(&haut, p, 4);
      return {uint64_t(haut) << 32};
    } else {
      return {};
    }
  }
  // AFaire(std::integral_constant<int32_t, octets>) for the tree's key width.
  template <class Fonction>
  decltype(auto) SelonOctets(Fonction&& AFaire) const {
    switch (FOctetsCle) {
      case 0: return AFaire(std::integral_constant<int32_t, 0>{});
      case 4: return AFaire(std::integral_constant<int32_t, 4>{});
      case 8: return AFaire(std::integral_constant<int32_t, 8>{});
      default: return AFaire(std::integral_constant<int32_t, 16>{});
    }
  }
  TCleAbregee CleFeuille(const TFeuille* AFeuille, int32_t AI) const {
    return SelonOctets([&](auto AOctets) { return LireCle<decltype(AOctets)::value>(ClesDe(AFeuille), AI); });
  }
  void EcrireCle(TFeuille* AFeuille, int32_t AI, const TCleAbregee& ACle) const;
  // Moves ANombre keys (numbers) of a leaf, from ADe to AVers, as memmove does.
  void DeplacerCles(TFeuille* AVers, int32_t AA, const TFeuille* ADe, int32_t AD, int32_t ANombre) const {
    std::memmove(ClesDe(AVers) + std::size_t(AA) * std::size_t(FOctetsCle),
                 ClesDe(ADe) + std::size_t(AD) * std::size_t(FOctetsCle),
                 std::size_t(FOctetsCle) * std::size_t(ANombre));
    std::memmove(NumerosDe(AVers) + AA, NumerosDe(ADe) + AD, sizeof(uint32_t) * std::size_t(ANombre));
  }
  struct TInterne : TNoeud {
    int32_t Comptes[CapaciteInterne + 1];
    TCleAbregee Cles[CapaciteInterne + 1];  // first entry of each child
    uint32_t Premiers[CapaciteInterne + 1];
    TNoeud* Enfants[CapaciteInterne + 1];
  };
  enum class TGenreOp : uint8_t { Inserer, Supprimer, Restaurer };
  // One inverse journalled. Trivially destroyed, so that a level's end drops
  // its entries by moving the journal's end: a restore entry's copy stands
  // in FCopies (the copies in the order of their entries).
  struct TOp {
    TCleAbregee Cle;
    int32_t Position;
    uint32_t Numero;
    TGenreOp Genre;
  };
  struct TCopie {
    std::size_t Indice;  // its restore entry in the journal
    std::unique_ptr<std::vector<TEntreeArbreRangs>> Entrees;
  };
  struct TNiveau {
    std::size_t Debut;      // journal size when the level began
    int64_t Copie = -1;     // the journal index of its restore entry, or -1
    int32_t NbEntrees = 0;  // entries journalled one by one
  };

  TFeuille* NouvelleFeuille();
  TInterne* NouvelInterne();
  // Gives one node back to its blocks; Liberer the whole subtree.
  void LibererNoeud(TNoeud* ANoeud);
  void Liberer(TNoeud* ANoeud);
  void Rafraichir(TInterne* ANoeud, int32_t AI) const;
  TNoeud* InsererDans(TNoeud* ANoeud, int32_t APos, uint32_t ANumero, TCleAbregee ACle);
  void SupprimerDans(TNoeud* ANoeud, int32_t APos, TEntreeArbreRangs& AEntree);
  void Reequilibrer(TInterne* ANoeud, int32_t AI);
  bool Verifier(const TNoeud* ANoeud, int32_t AProfondeur, int32_t& AFeuilles, bool ARacine) const;
  void Aplatir(const TNoeud* ANoeud, std::vector<TEntreeArbreRangs>& AEntrees) const;
  const TFeuille* FeuilleDe(int32_t& APos) const;
  // The bound inside a leaf, from ADepuis (the entries before it are before the target).
  template <class Predicat>
  int32_t BorneDansFeuille(const TFeuille* AFeuille, int32_t ADepuis, Predicat& AAvant) const;
  TFeuille* FeuilleModifiable(int32_t& APos);
  void Construire(const std::vector<TEntreeArbreRangs>& AEntrees);
  void Construire(int32_t ATotal, TLireEntree AEntree, const void* AContexte);
  void VerifierModeBatch() const;
  // The levels without change yet open in FNiveaux, before the tree changes
  // (AvantChangement opens a single one itself while FNiveaux has room).
  [[gnu::noinline]] void OuvrirNiveauxVides();
  // Commit and Rollback of the innermost level that changed the tree. The
  // commit into an enclosing level that holds its copy is the common path (a
  // bulk operation's elements past their share); CommitNiveauJournalise the
  // others, out of its code.
  void CommitNiveau();
  [[gnu::noinline]] void CommitNiveauJournalise();
  void RollbackNiveau();
  // Before a change that journals one entry (see the top of this file):
  // true when the innermost level journals it, false when no level is open
  // or the level has its restore copy. Then the journal has room for the
  // entry: a change made cannot fail to be journalled. Inline in the file's
  // changes (defined there).
  inline bool AvantChangement();
  // The journal's room grown (geometrically) for one more entry.
  [[gnu::cold]] [[gnu::noinline]] void ReserverJournal();
  // The restore copies of entries from ATaille on dropped (the journal cut there).
  [[gnu::noinline]] void LibererCopies(std::size_t ATaille);
  // The level's restore copy, unless it has one.
  void SauvegardeComplete(std::vector<TEntreeArbreRangs>* ADejaAplaties = nullptr);
  void TronquerJournal(std::size_t ATaille);
  void InsererBrut(int32_t APos, uint32_t ANumero, TCleAbregee ACle);
  TEntreeArbreRangs SupprimerBrut(int32_t APos);

  // The nodes, carved out of blocks of their own: a node above a kilobyte
  // would take the heap's slow path at every split, and a tree built again
  // (rollback to a copy, bulk merge) reuses the nodes it gives back.
  TAllocateurParBloc FBlocsFeuilles;
  TAllocateurParBloc FBlocsInternes;
  int32_t FOctetsCle = 16;
  int32_t FDebutNumeros = 0;  // where a leaf's numbers begin after its keys
  // What a descent asks for of a node as soon as it knows it: a leaf's head
  // and keys, an inner node's counts and keys.
  int32_t FTete = 0;
  TNoeud* FRacine;
  bool FModeBatch = false;
  std::vector<TOp> FJournal;
  std::vector<TCopie> FCopies;
  std::vector<TNiveau> FNiveaux;
  // The innermost levels, above FNiveaux, in which the tree has not changed.
  int32_t FNiveauxVides = 0;
  // The last leaf found by position, for walks (valid while FVersion holds).
  mutable const TFeuille* FFeuilleCache = nullptr;
  mutable int32_t FDebutCache = 0;
  mutable uint64_t FVersionCache = 0;
  uint64_t FVersion = 1;
  // The rightmost leaf and the inner nodes down to it, root first (valid
  // while FVersionBord holds): an entry inserted inside that leaf, after its
  // first one, costs no descent (entries coming in about ascending order).
  static constexpr int32_t ProfondeurBordMax = 16;
  mutable TInterne* FBord[ProfondeurBordMax] = {};
  mutable int32_t FProfondeurBord = 0;
  mutable TFeuille* FFeuilleBord = nullptr;
  mutable uint64_t FVersionBord = 0;
  // The rightmost leaf; nil when the tree is deeper than the edge kept.
  TFeuille* FeuilleBord() const;
  // Inserts inside the rightmost leaf when APos falls after its first entry
  // and it has room; false otherwise (nothing done).
  bool InsererDansFeuilleBord(int32_t APos, uint32_t ANumero, TCleAbregee ACle);
  // Puts the entry at APos in AFeuille, moving the next ones up; the leaf
  // may then hold one entry past its capacity (its caller splits it).
  void InsererEntree(TFeuille* AFeuille, int32_t APos, uint32_t ANumero, TCleAbregee ACle) const;
  // A new version for entries changed where they stand (no leaf moved or
  // split): the leaf found by position and the edge stay valid.
  void ChangementSansDeplacement();
};

namespace arbre_rangs {
// Asks for the cache lines of ANombre elements at once: a search then waits
// for memory about once per node instead of once per probe.
template <class T>
inline void Precharger(const T* ADebut, int32_t ANombre) {
  const char* fin = reinterpret_cast<const char*>(ADebut + ANombre);
  for (const char* p = reinterpret_cast<const char*>(ADebut); p < fin; p += 64) __builtin_prefetch(p);
}
}  // namespace arbre_rangs

template <class Predicat>
int32_t TArbreRangs::BorneInferieure(Predicat&& AAvant) const {
  // Each node's head and keys are asked for as soon as the node is known,
  // before its head is read.
  const int32_t tete = FTete;
  const TNoeud* noeud = FRacine;
  arbre_rangs::Precharger(reinterpret_cast<const char*>(noeud), tete);
  int32_t base = 0;
  while (!noeud->Feuille) {
    const auto* interne = static_cast<const TInterne*>(noeud);
    arbre_rangs::Precharger(interne->Enfants, interne->Nombre);
    // The last child (from the second on) whose first entry is before the
    // target; the bound is in it or at its end.
    int32_t bas = 1;
    int32_t haut = interne->Nombre - 1;
    while (bas <= haut) {
      const int32_t milieu = (bas + haut) / 2;
      if (AAvant(interne->Cles[milieu], interne->Premiers[milieu]))
        bas = milieu + 1;
      else
        haut = milieu - 1;
    }
    noeud = interne->Enfants[haut];
    arbre_rangs::Precharger(reinterpret_cast<const char*>(noeud), tete);
    for (int32_t i = 0; i < haut; ++i) base += interne->Comptes[i];
  }
  const auto* feuille = static_cast<const TFeuille*>(noeud);
  // The entry at the bound is usually read next.
  FFeuilleCache = feuille;
  FDebutCache = base;
  FVersionCache = FVersion;
  return base + BorneDansFeuille(feuille, 0, AAvant);
}

template <class Predicat>
int32_t TArbreRangs::BorneDansFeuille(const TFeuille* AFeuille, int32_t ADepuis, Predicat& AAvant) const {
  const unsigned char* cles = ClesDe(AFeuille);
  const uint32_t* numeros = NumerosDe(AFeuille);
  return SelonOctets([&](auto AOctets) {
    int32_t bas = ADepuis;
    int32_t haut = AFeuille->Nombre - 1;
    while (bas <= haut) {
      const int32_t milieu = (bas + haut) / 2;
      if (AAvant(LireCle<decltype(AOctets)::value>(cles, milieu), numeros[milieu]))
        bas = milieu + 1;
      else
        haut = milieu - 1;
    }
    return bas;
  });
}

template <class Predicat>
int32_t TArbreRangs::BorneInferieureDepuisFin(Predicat&& AAvant) const {
  const TFeuille* feuille = FeuilleBord();
  const int32_t nombre = feuille ? feuille->Nombre : 0;
  const int32_t debut = Count() - nombre;
  // Past the first entry of the last leaf: the bound is in it or at its end.
  if (nombre == 0 || (debut > 0 && !AAvant(CleFeuille(feuille, 0), NumerosDe(feuille)[0]))) return BorneInferieure(AAvant);
  return debut + BorneDansFeuille(feuille, debut > 0 ? 1 : 0, AAvant);
}

template <class Fonction>
void TArbreRangs::Parcourir(int32_t APos, Fonction&& AFaire) const {
  while (APos >= 0 && APos < Count()) {
    int32_t i = APos;
    const TFeuille* feuille = FeuilleDe(i);
    const int32_t debut = APos - i;
    const uint32_t* numeros = NumerosDe(feuille);
    for (; i < feuille->Nombre; ++i)
      if (!AFaire(CleFeuille(feuille, i), numeros[i])) return;
    APos = debut + feuille->Nombre;
  }
}

}  // namespace ks
