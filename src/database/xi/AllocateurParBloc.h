// Block allocators: fixed-size elements carved out of large blocks.
//
// The in-memory tables keep thousands of small records, each in an object of
// its own, and every transaction level makes backup copies and journal
// entries; none of them goes through the general heap one by one.
// TAllocateurParBloc hands out raw elements: released elements are reused
// last-in first-out before never-used ones; each new block holds half as many
// elements again plus one (3, 5, 8, 13, ... from a first block of 3), and a
// block of 2 MiB or more is a large zone (core/system/Memoire.h) filled with
// as many elements as its huge pages hold; Clear frees every block and starts
// again from the first block's size.
// TAllocateurRawObjects builds objects of one class in such elements and can
// destroy every live one at once.
//
// Threads: an allocator belongs to one table or journal, used by one thread
// at a time. Ownership: the allocator owns its blocks; elements are only lent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "core/objects/Objet.h"

namespace ks {

class TAllocateurParBloc : public TObject {
  KS_CLASSE_DECLAREE(TAllocateurParBloc, TObject)
 public:
  // An empty allocator of elements of ATailleElement bytes; the first block
  // will hold ANbPremierBloc elements. No block is obtained yet.
  TAllocateurParBloc(int32_t ATailleElement, int32_t ANbPremierBloc);
  TAllocateurParBloc(const TAllocateurParBloc&) = delete;
  TAllocateurParBloc& operator=(const TAllocateurParBloc&) = delete;
  ~TAllocateurParBloc() override;

  // An element: a released one first, else a never-used one. A released
  // element of an allocator without owner slots (the journals' entries and
  // levels, opened and closed for each element of a bulk operation) is taken
  // without a call.
  void* Allouer() {
    if (FAddrRecyclage && FOffsetOwner == 0) {
      void* element = FAddrRecyclage;
      std::memcpy(&FAddrRecyclage, element, sizeof(void*));
      ++FNbElemsAlloues;
      return element;
    }
    return AllouerNouveau();
  }
  // Gives an element back.
  void Liberer(void* AElement) {
    if (FOffsetOwner > 0) std::memset(static_cast<uint8_t*>(AElement) + FOffsetOwner, 0, sizeof(void*));
    std::memcpy(AElement, &FAddrRecyclage, sizeof(void*));
    FAddrRecyclage = AElement;
    --FNbElemsAlloues;
  }
  // Announces ANombre elements to come: the next block holds them all when
  // neither released nor never-used elements are left for them (a hint: a
  // count read from outside is bounded by its caller).
  void PrevoirElements(int32_t ANombre);
  // Widens every element by AOctets bytes; answers where the added bytes
  // begin. REQUIRES: nothing allocated yet.
  int32_t EtendreElement(int32_t AOctets);
  // Elements of ATailleElement bytes from now on. REQUIRES: no block
  // obtained (a new allocator, or one just cleared).
  void DefinirTailleElement(int32_t ATailleElement);
  // Frees every block.
  virtual void Clear();

  int32_t NbElemsAlloues() const { return FNbElemsAlloues; }
  int32_t TailleElement() const { return FTailleBloc; }
  // The element count of each block, newest first (tests and diagnostics).
  std::vector<int32_t> TaillesBlocs() const;

 protected:
  struct TypeBlocMemoire;
  using TypePtrBlocMemoire = TypeBlocMemoire*;
  struct TypeBlocMemoire {
    uint8_t* Adresse;                   // the first element
    int32_t NbElems;
    TypePtrBlocMemoire BlocPrecedent;   // the next older block
    std::size_t OctetsZone;             // a large zone's size; 0 for the heap
  };
  TypePtrBlocMemoire DernierBloc() const { return FDernierBloc; }
  int32_t NbElemsAvantNouvelleAlloc() const { return FNbElemsAvantNouvelleAlloc; }
  int32_t OffsetOwner() const { return FOffsetOwner; }
  void SetOffsetOwner(int32_t AOffset) { FOffsetOwner = AOffset; }
  // The allocator written in an element's owner slot while it is lent.
  TAllocateurParBloc* Proprietaire(const void* AElement) const;

 private:
  // Allouer past its inline case: an element with its owner slot written,
  // taken from the released ones or carved from the blocks.
  void* AllouerNouveau();

  TypePtrBlocMemoire FDernierBloc = nullptr;
  int32_t FNbElemsAlloues = 0;
  int32_t FTailleBloc;
  int32_t FOffsetOwner = 0;  // 0: elements have no owner slot
  int32_t FNbElementsProchaineAlloc;
  int32_t FNbElemsAvantNouvelleAlloc = 0;
  void* FAddrRecyclage = nullptr;
  uint8_t* FAddrElementLibre = nullptr;
  // The next block is sized for elements announced (PrevoirElements); in the
  // last block, mapped ahead up to FFinPrefaite, to be up to FFinBlocPrefait.
  bool FBlocAnnonce = false;
  uint8_t* FFinPrefaite = nullptr;
  uint8_t* FFinBlocPrefait = nullptr;
};

// What an allocator of objects knows of their class: the instance size, and
// how to build (value-initialised) and destroy an instance in place.
struct TDescriptionObjetsBruts {
  int32_t Taille = 0;
  bool CleanupNecessaire = false;  // the instances hold managed members
  void (*Construire)(void* AObjet) = nullptr;
  void (*Detruire)(void* AObjet) = nullptr;
};

template <class T>
TDescriptionObjetsBruts DecrireObjetsBruts() {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned objects are not pooled");
  return {int32_t(sizeof(T)), !std::is_trivially_destructible_v<T>, [](void* p) { ::new (p) T(); },
          [](void* p) { static_cast<T*>(p)->~T(); }};
}

// Objects of one class built in the elements of a block allocator. Elements
// carry an owner slot when the objects need destroying (ADestructeurNecessaire)
// or hold managed members: it tells a live element from a released one when
// everything is destroyed at once.
class TAllocateurRawObjects : public TAllocateurParBloc {
  KS_CLASSE_DECLAREE(TAllocateurRawObjects, TAllocateurParBloc)
 public:
  TAllocateurRawObjects(const TDescriptionObjetsBruts& AClass, bool ADestructeurNecessaire, int32_t ANbPremierBloc);
  ~TAllocateurRawObjects() override;

  // A value-initialised instance in a fresh element.
  void* AllouerObjet();
  // Destroys the object (when it needs it) and gives its element back.
  void DetruireObjet(void* AObjet);
  // Destroys every live object of every block, once each.
  void DetruireTousLesObjets();
  void Clear() override;

  const TDescriptionObjetsBruts& Classe() const { return FClass; }

 private:
  TDescriptionObjetsBruts FClass;
  bool FDestructeurNecessaire;
  bool FCleanupNecessaire;
};

// The same, typed.
template <class T>
class TAllocateurObjets : public TAllocateurRawObjects {
 public:
  TAllocateurObjets(bool ADestructeurNecessaire, int32_t ANbPremierBloc)
      : TAllocateurRawObjects(DecrireObjetsBruts<T>(), ADestructeurNecessaire, ANbPremierBloc) {}
  T* AllouerObjet() { return static_cast<T*>(TAllocateurRawObjects::AllouerObjet()); }
  void DetruireObjet(T* AObjet) { TAllocateurRawObjects::DetruireObjet(AObjet); }
};

}  // namespace ks
