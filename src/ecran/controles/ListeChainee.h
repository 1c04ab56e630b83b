// A minimal doubly linked list of nodes addressed by their position from 1
// (the list grid keeps the order of its columns in one).
//
// The list and its nodes are plain records made zero-filled on the heap by
// these routines; a node's value is the caller's (these routines never read
// it). A node belongs to one list at most.
//
// Threads: any; a list is used by one thread at a time.
#pragma once

#include <cstdint>

namespace ks {

struct TNoeudListe {
  uint32_t Valeur = 0;
  TNoeudListe* Suivant = nullptr;
  TNoeudListe* Precedent = nullptr;
};

struct TListeChainee {
  TNoeudListe* Premier = nullptr;
  TNoeudListe* Dernier = nullptr;
};

// A new empty list.
TListeChainee* CreerListe();
// Frees every node of L, then L, and sets L to nil; nothing for nil.
void DetruireListe(TListeChainee*& L);
// A new node, not in any list.
TNoeudListe* CreerNoeud();
// Detaches N from L when it is one of its nodes, then frees it; nothing for nil.
void DetruireNoeud(TNoeudListe* N, TListeChainee* L);
// True when N is one of L's nodes.
bool ContientNoeud(const TNoeudListe* N, const TListeChainee* L);
// Takes N out of L when it is one of its nodes (its links cleared); else nothing.
void DetacherNoeud(TNoeudListe* N, TListeChainee* L);
// Puts N at APosition: first at 1 or in an empty list, else before the node
// now there, or last when the list is shorter. False, nothing done, for a
// position below 1, a nil node or list, or a node that is linked already.
bool InsererNoeud(TNoeudListe* N, int APosition, TListeChainee* L);
// The node at APosition, detached; nil, nothing changed, outside the list.
TNoeudListe* ExtraireNoeud(int APosition, TListeChainee* L);
// The position of N in L; 0 when absent.
int PositionNoeud(const TNoeudListe* N, const TListeChainee* L);
// The node at APosition, left in place; nil outside the list.
TNoeudListe* ElementListe(int APosition, const TListeChainee* L);
// The number of nodes (0 for nil).
int NombreNoeuds(const TListeChainee* L);

}  // namespace ks
