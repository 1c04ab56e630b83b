/*
 * Hands out elements of one fixed size, cut from a chain of blocks that grow by half, and takes
 * back all the memory at once in Clear. A request is served from the recycled elements first, then
 * from the rest of the newest block, and only then from a new block. The raw-object allocator adds
 * construction and destruction on top. It stores in each element a pointer to its owner, which
 * also tells living objects from freed ones when everything is destroyed.
 */
#include "database/xi/AllocateurParBloc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/system/Memoire.h"

namespace ks {

namespace {
// Blocks of announced elements from this size are mapped ahead, by chunks of this size.
constexpr std::size_t TaillePrefaireMin = std::size_t(64) << 10;
constexpr std::size_t TaillePrefaireMorceau = std::size_t(256) << 10;
constexpr std::size_t Alignement = alignof(std::max_align_t);
// Must cover the four fields of the block header written in AllouerNouveau: 32 bytes with 8-byte
// pointers and an alignment of 16.
constexpr std::size_t TailleEntete =
    (sizeof(TAllocateurParBloc*) * 4 + Alignement - 1) / Alignement * Alignement;  // header rounded for the elements
}  // namespace

// An element holds at least a pointer, because a recycled one stores the link to the next in its
// first bytes. With an alignment of 16, a size of 20 becomes 32.
TAllocateurParBloc::TAllocateurParBloc(int32_t ATailleElement, int32_t ANbPremierBloc)
    : FTailleBloc(std::max<int32_t>(ATailleElement, int32_t(sizeof(void*)))),
      FNbElementsProchaineAlloc(std::max<int32_t>(ANbPremierBloc, 1)) {
  // Elements stay aligned for any object.
  FTailleBloc = int32_t((std::size_t(FTailleBloc) + Alignement - 1) / Alignement * Alignement);
}

TAllocateurParBloc::~TAllocateurParBloc() { TAllocateurParBloc::Clear(); }

void* TAllocateurParBloc::AllouerNouveau() {
  void* element;
  if (FAddrRecyclage) {
    element = FAddrRecyclage;
    // The head of the list moves to the link read from the element, before the caller overwrites
    // it.
    std::memcpy(&FAddrRecyclage, element, sizeof(void*));
  } else {
    if (FNbElemsAvantNouvelleAlloc == 0) {
      int32_t nombre = FNbElementsProchaineAlloc;
      const std::size_t octets = TailleEntete + std::size_t(FTailleBloc) * std::size_t(nombre);
      void* memoire;
      std::size_t zone = 0;
      if (octets >= TailleGrandePage) {
        // Few page faults to fill it; the rounding up holds more elements
        // (in ordinary pages: resident only once used).
        zone = TailleGrandeZone(octets);
        memoire = AllouerGrandeZone(octets);
        nombre = int32_t((zone - TailleEntete) / std::size_t(FTailleBloc));
      } else {
        memoire = std::malloc(octets);
        if (!memoire) throw std::bad_alloc();
      }
      auto* bloc = static_cast<TypeBlocMemoire*>(memoire);
      bloc->Adresse = static_cast<uint8_t*>(memoire) + TailleEntete;
      bloc->NbElems = nombre;
      bloc->BlocPrecedent = FDernierBloc;
      bloc->OctetsZone = zone;
      FDernierBloc = bloc;
      FAddrElementLibre = bloc->Adresse;
      FNbElemsAvantNouvelleAlloc = nombre;
      // Growth by half plus one: 10, then 16, then 25 elements.
      FNbElementsProchaineAlloc = nombre + nombre / 2 + 1;
      // A block of heap sized for announced elements is mapped ahead of use
      // (a zone of its own faults per huge page already).
      FFinPrefaite = bloc->Adresse;
      // The exchange comes before the size test, so a heap block too small for mapping ahead uses
      // up the announcement too.
      FFinBlocPrefait = zone == 0 && std::exchange(FBlocAnnonce, false) && octets >= TaillePrefaireMin
                            ? bloc->Adresse + std::size_t(nombre) * std::size_t(FTailleBloc)
                            : nullptr;
    }
    element = FAddrElementLibre;
    FAddrElementLibre += FTailleBloc;
    --FNbElemsAvantNouvelleAlloc;
    // FFinPrefaite starts at the beginning of the block, so the first element maps the first
    // chunk. For 300 KiB of elements the chunks are 256 and then 44 KiB.
    if (FFinBlocPrefait && FAddrElementLibre > FFinPrefaite) {
      // A chunk at a time: a count that announced more than comes maps no
      // more than one chunk beyond the elements used.
      const std::size_t morceau =
          std::min<std::size_t>(TaillePrefaireMorceau, std::size_t(FFinBlocPrefait - FFinPrefaite));
      PrefaireMemoire(FFinPrefaite, morceau);
      FFinPrefaite += morceau;
      if (FFinPrefaite >= FFinBlocPrefait) FFinBlocPrefait = nullptr;
    }
  }
  ++FNbElemsAlloues;
  // Written at each hand-out, recycled elements included. An offset of 0 means that no owner is
  // kept.
  if (FOffsetOwner > 0) {
    TAllocateurParBloc* moi = this;
    std::memcpy(static_cast<uint8_t*>(element) + FOffsetOwner, &moi, sizeof moi);
  }
  return element;
}

void TAllocateurParBloc::PrevoirElements(int32_t ANombre) {
  // With 30 elements left and 100 announced, the next block gets at least 70. Nothing is reserved
  // while recycled elements remain.
  const int32_t manque = ANombre - FNbElemsAvantNouvelleAlloc;
  if (manque > 0 && !FAddrRecyclage) {
    FNbElementsProchaineAlloc = std::max(FNbElementsProchaineAlloc, manque);
    FBlocAnnonce = true;
  }
}

// Returns the offset of the added bytes: a 32-byte element extended by 8 returns 32 and grows to
// 48 with an alignment of 16. Call it before the first allocation, since blocks are walked with
// the current size.
int32_t TAllocateurParBloc::EtendreElement(int32_t AOctets) {
  // The added bytes begin after the aligned end of the element as it was.
  const int32_t debut = FTailleBloc;
  FTailleBloc = int32_t((std::size_t(FTailleBloc + AOctets) + Alignement - 1) / Alignement * Alignement);
  return debut;
}

void TAllocateurParBloc::DefinirTailleElement(int32_t ATailleElement) {
  const std::size_t taille = std::max<std::size_t>(std::size_t(std::max(ATailleElement, 0)), sizeof(void*));
  FTailleBloc = int32_t((taille + Alignement - 1) / Alignement * Alignement);
}

// Meaningful only once an owner offset is set; otherwise it would read the element's own data.
TAllocateurParBloc* TAllocateurParBloc::Proprietaire(const void* AElement) const {
  TAllocateurParBloc* proprietaire;
  std::memcpy(&proprietaire, static_cast<const uint8_t*>(AElement) + FOffsetOwner, sizeof proprietaire);
  return proprietaire;
}

void TAllocateurParBloc::Clear() {
  while (FDernierBloc) {
    TypePtrBlocMemoire bloc = FDernierBloc;
    // The header lies inside the block, so the link is read before the block is freed.
    FDernierBloc = bloc->BlocPrecedent;
    // Ends on the oldest block's count: after blocks of 10, 16 and 25 the allocator starts again
    // at 10.
    FNbElementsProchaineAlloc = bloc->NbElems;
    if (bloc->OctetsZone)
      LibererGrandeZone(bloc, bloc->OctetsZone);
    else
      std::free(bloc);
  }
  FAddrRecyclage = nullptr;
  FAddrElementLibre = nullptr;
  FFinPrefaite = FFinBlocPrefait = nullptr;
  FNbElemsAvantNouvelleAlloc = 0;
  FNbElemsAlloues = 0;
}

std::vector<int32_t> TAllocateurParBloc::TaillesBlocs() const {
  std::vector<int32_t> tailles;
  for (const TypeBlocMemoire* b = FDernierBloc; b; b = b->BlocPrecedent) tailles.push_back(b->NbElems);
  return tailles;
}

// ---------------------------------------------------------------------------

TAllocateurRawObjects::TAllocateurRawObjects(const TDescriptionObjetsBruts& AClass, bool ADestructeurNecessaire,
                                             int32_t ANbPremierBloc)
    : TAllocateurParBloc(int32_t((std::size_t(AClass.Taille) + alignof(void*) - 1) / alignof(void*) * alignof(void*)),
                         ANbPremierBloc),
      FClass(AClass),
      FDestructeurNecessaire(ADestructeurNecessaire),
      FCleanupNecessaire(AClass.CleanupNecessaire) {
  if (FDestructeurNecessaire || FCleanupNecessaire) SetOffsetOwner(EtendreElement(int32_t(sizeof(void*))));
}

// The objects have to be destroyed here: the base destructor runs only its own Clear, when FClass
// is already gone.
TAllocateurRawObjects::~TAllocateurRawObjects() { TAllocateurRawObjects::Clear(); }

void* TAllocateurRawObjects::AllouerObjet() {
  void* objet = Allouer();
  FClass.Construire(objet);
  return objet;
}

void TAllocateurRawObjects::DetruireObjet(void* AObjet) {
  if (FDestructeurNecessaire || FCleanupNecessaire) {
    FClass.Detruire(AObjet);
    // Detruire may itself give the object back, which leaves it without an owner; freeing it again
    // would put it in the recycling list twice.
    if (!Proprietaire(AObjet)) return;  // already given back
  }
  Liberer(AObjet);
}

void TAllocateurRawObjects::DetruireTousLesObjets() {
  for (TypePtrBlocMemoire bloc = DernierBloc(); bloc; bloc = bloc->BlocPrecedent) {
    // Of the newest block, only the elements handed out so far count.
    const int32_t utilises = bloc == DernierBloc() ? bloc->NbElems - NbElemsAvantNouvelleAlloc() : bloc->NbElems;
    for (int32_t i = 0; i < utilises; ++i) {
      void* objet = bloc->Adresse + std::size_t(i) * std::size_t(TailleElement());
      // No owner means a recycled element, whose object is already destroyed.
      if (!Proprietaire(objet)) continue;
      FClass.Detruire(objet);
      if (Proprietaire(objet)) Liberer(objet);
    }
  }
}

void TAllocateurRawObjects::Clear() {
  // Runs before the base Clear frees the memory, and only when owners are stored, since the walk
  // depends on them.
  if (NbElemsAlloues() > 0 && (FDestructeurNecessaire || FCleanupNecessaire)) DetruireTousLesObjets();
  TAllocateurParBloc::Clear();
}

KS_CLASSE_DEFINIE(TAllocateurParBloc)
KS_CLASSE_DEFINIE(TAllocateurRawObjects)

}  // namespace ks
