/*
 * Walks, links and frees a doubly linked list whose positions are counted from the first node at
 * each call, since no index or count is stored. Membership is decided by PositionNoeud, so
 * detaching or freeing a node costs a walk from Premier. Insertion and detachment keep Premier,
 * Dernier and the two neighbours' links in agreement.
 */
#include "ecran/controles/ListeChainee.h"

namespace ks {

TListeChainee* CreerListe() { return new TListeChainee{}; }

void DetruireListe(TListeChainee*& L) {
  if (!L) return;
  for (TNoeudListe* noeud = L->Premier; noeud;) {
    // The next node is read before the delete, as noeud's links are gone after it.
    TNoeudListe* suivant = noeud->Suivant;
    delete noeud;
    noeud = suivant;
  }
  delete L;
  L = nullptr;
}

TNoeudListe* CreerNoeud() { return new TNoeudListe{}; }

void DetruireNoeud(TNoeudListe* N, TListeChainee* L) {
  if (!N) return;
  DetacherNoeud(N, L);
  delete N;
}

bool ContientNoeud(const TNoeudListe* N, const TListeChainee* L) { return N && PositionNoeud(N, L) > 0; }

void DetacherNoeud(TNoeudListe* N, TListeChainee* L) {
  if (!ContientNoeud(N, L)) return;
  if (N->Precedent)
    N->Precedent->Suivant = N->Suivant;
  else
    L->Premier = N->Suivant;
  if (N->Suivant)
    N->Suivant->Precedent = N->Precedent;
  else
    L->Dernier = N->Precedent;
  N->Suivant = nullptr;
  N->Precedent = nullptr;
}

bool InsererNoeud(TNoeudListe* N, int APosition, TListeChainee* L) {
  // A linked node would tie two places together (or two lists).
  if (!N || !L || APosition < 1 || N->Suivant || N->Precedent || L->Premier == N) return false;
  TNoeudListe* apres = APosition == 1 ? L->Premier : ElementListe(APosition, L);
  if (!apres) {
    // Last (the list is empty or shorter).
    N->Precedent = L->Dernier;
    if (L->Dernier)
      L->Dernier->Suivant = N;
    else
      L->Premier = N;
    L->Dernier = N;
    return true;
  }
  // With 2, 1, 3 and N = 4 at position 2, apres is node 1: N goes between 2 and 1, giving 2, 4, 1,
  // 3.
  N->Suivant = apres;
  N->Precedent = apres->Precedent;
  if (apres->Precedent)
    apres->Precedent->Suivant = N;
  else
    L->Premier = N;
  apres->Precedent = N;
  return true;
}

TNoeudListe* ExtraireNoeud(int APosition, TListeChainee* L) {
  TNoeudListe* noeud = ElementListe(APosition, L);
  // Outside the list noeud is nil, which DetacherNoeud ignores.
  DetacherNoeud(noeud, L);
  return noeud;
}

int PositionNoeud(const TNoeudListe* N, const TListeChainee* L) {
  if (!N || !L) return 0;
  int position = 1;
  for (const TNoeudListe* noeud = L->Premier; noeud; noeud = noeud->Suivant, ++position)
    if (noeud == N) return position;
  return 0;
}

TNoeudListe* ElementListe(int APosition, const TListeChainee* L) {
  if (!L || APosition < 1) return nullptr;
  TNoeudListe* noeud = L->Premier;
  for (int i = 1; noeud && i < APosition; ++i) noeud = noeud->Suivant;
  return noeud;
}

int NombreNoeuds(const TListeChainee* L) {
  int nombre = 0;
  if (L)
    for (const TNoeudListe* noeud = L->Premier; noeud; noeud = noeud->Suivant) ++nombre;
  return nombre;
}

}  // namespace ks
