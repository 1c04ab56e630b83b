// Block allocators: fixed-size elements carved out of large blocks.
//
// The in-memory tables keep thousands of small records, each in an object of
// its own, and every transaction level makes backup copies and journal
// entries; none of them goes through the general heap one by one.
// TAllocateurParBloc hands out raw elements: released elements are reused
// last-in first-out before never-used ones; each new block holds half as many
// elements again plus one (3, 5, 8, 13, ... from a first block of 3); Clear
// frees every block and starts again from the first block's size.
// TAllocateurRawObjects<T> builds objects of one type in such elements and can
// destroy every live one at once.
//
// Threads: an allocator belongs to one table or journal, used by one thread
// at a time. Ownership: the allocator owns its blocks; elements are only lent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "core/objects/Objet.h"

namespace ks {

class TAllocateurParBloc : public TObject {
  KS_CLASSE(TAllocateurParBloc, TObject)
 public:
  // An empty allocator of elements of ATailleElement bytes; the first block
  // will hold ANbPremierBloc elements. No block is obtained yet.
  TAllocateurParBloc(int32_t ATailleElement, int32_t ANbPremierBloc);
  TAllocateurParBloc(const TAllocateurParBloc&) = delete;
  TAllocateurParBloc& operator=(const TAllocateurParBloc&) = delete;
  ~TAllocateurParBloc() override;

  // An element: a released one first, else a never-used one.
  void* Allouer();
  // Gives an element back.
  void Liberer(void* AElement);
  // Widens every element by AOctets bytes; answers where the added bytes
  // begin. REQUIRES: nothing allocated yet.
  int32_t EtendreElement(int32_t AOctets);
  // Frees every block.
  virtual void Clear();

  int32_t NbElemsAlloues() const { return FNbElemsAlloues; }
  int32_t TailleElement() const { return FTailleBloc; }
  // The element count of each block, newest first (tests and diagnostics).
  std::vector<int32_t> TaillesBlocs() const;

 protected:
  struct TypeBlocMemoire {
    uint8_t* Adresse;                   // the first element
    int32_t NbElems;
    TypeBlocMemoire* BlocPrecedent;     // the next older block
  };
  TypeBlocMemoire* DernierBloc() const { return FDernierBloc; }
  int32_t NbElemsAvantNouvelleAlloc() const { return FNbElemsAvantNouvelleAlloc; }
  int32_t OffsetOwner() const { return FOffsetOwner; }
  void SetOffsetOwner(int32_t AOffset) { FOffsetOwner = AOffset; }
  // The allocator written in an element's owner slot while it is lent.
  TAllocateurParBloc* Proprietaire(const void* AElement) const;

 private:
  TypeBlocMemoire* FDernierBloc = nullptr;
  int32_t FNbElemsAlloues = 0;
  int32_t FTailleBloc;
  int32_t FOffsetOwner = 0;  // 0: elements have no owner slot
  int32_t FNbElementsProchaineAlloc;
  int32_t FNbElemsAvantNouvelleAlloc = 0;
  void* FAddrRecyclage = nullptr;
  uint8_t* FAddrElementLibre = nullptr;
};

// Objects of type T built in the elements of a block allocator. Elements
// carry an owner slot when the objects need destroying (ADestructeurNecessaire)
// or hold managed members (T not trivially destructible): it tells a live
// element from a released one when everything is destroyed at once.
template <class T>
class TAllocateurRawObjects : public TAllocateurParBloc {
 public:
  TAllocateurRawObjects(bool ADestructeurNecessaire, int32_t ANbPremierBloc)
      : TAllocateurParBloc(TailleObjet(), ANbPremierBloc),
        FDestructeurNecessaire(ADestructeurNecessaire),
        FCleanupNecessaire(!std::is_trivially_destructible_v<T>) {
    if (FDestructeurNecessaire || FCleanupNecessaire) SetOffsetOwner(EtendreElement(int32_t(sizeof(void*))));
  }
  ~TAllocateurRawObjects() override { TAllocateurRawObjects::Clear(); }

  // A value-initialised T in a fresh element.
  T* AllouerObjet() { return ::new (Allouer()) T(); }
  // Destroys the object (when it needs it) and gives its element back.
  void DetruireObjet(T* AObjet) {
    if (FDestructeurNecessaire || FCleanupNecessaire) {
      AObjet->~T();
      if (OffsetOwner() > 0 && !Proprietaire(AObjet)) return;  // already given back
    }
    Liberer(AObjet);
  }
  // Destroys every live object of every block, once each.
  void DetruireTousLesObjets() {
    for (TypeBlocMemoire* bloc = DernierBloc(); bloc; bloc = bloc->BlocPrecedent) {
      const int32_t utilises = bloc == DernierBloc() ? bloc->NbElems - NbElemsAvantNouvelleAlloc() : bloc->NbElems;
      for (int32_t i = 0; i < utilises; ++i) {
        auto* objet = reinterpret_cast<T*>(bloc->Adresse + std::size_t(i) * std::size_t(TailleElement()));
        if (!Proprietaire(objet)) continue;
        objet->~T();
        if (Proprietaire(objet)) Liberer(objet);
      }
    }
  }
  void Clear() override {
    if (NbElemsAlloues() > 0 && (FDestructeurNecessaire || FCleanupNecessaire)) DetruireTousLesObjets();
    TAllocateurParBloc::Clear();
  }

 private:
  static constexpr int32_t TailleObjet() {
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned objects are not pooled");
    return int32_t((sizeof(T) + alignof(void*) - 1) / alignof(void*) * alignof(void*));
  }
  bool FDestructeurNecessaire;
  bool FCleanupNecessaire;
};

}  // namespace ks
