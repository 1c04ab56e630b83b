/*
 * Keeps a chain of nodes for each cell of a grid, found through the cell's linear index. Reads and
 * additions go through Entree, whose null answer outside the grid is tested before anything is
 * allocated or followed. The base class links new nodes at the head; TDomaineParIdParPlace links
 * them in ascending order, and its searches stop early on the strength of that order, so its nodes
 * must go in through AjouterDomaine. The growable list and the sorted set share one scheme: a
 * vector used as storage, with a separate count of the entries in use.
 */
#include "placement/grilles/InfosParPlace.h"

#include <functional>

#include "core/containers/Dichotomie.h"

namespace ks {

// One entry per cell, sized once: an index accepted by Lineariser_ falls inside the vector, and an
// empty grid has no entries.
TInfosParPlace::TInfosParPlace(const TypeGrille& AGrille)
    : FGrille(AGrille), FAllocateur(false, cNombreInfosParBloc), FInfosLookup(std::size_t(AGrille.NbCases())) {}

TInfosParPlace::TEntreePlace* TInfosParPlace::Entree(const TypeCoordGrille& ACoord) {
  int32_t i;
  return FGrille.Lineariser_(ACoord, i) ? &FInfosLookup[std::size_t(i)] : nullptr;
}

const TInfosParPlace::TEntreePlace* TInfosParPlace::Entree(const TypeCoordGrille& ACoord) const {
  int32_t i;
  return FGrille.Lineariser_(ACoord, i) ? &FInfosLookup[std::size_t(i)] : nullptr;
}

TInfoPlace* TInfosParPlace::NouveauNoeud(intptr_t AReference, const TypeDomaine& ADomaine) {
  // The link to the next node is left to the caller, which knows where the node goes in the chain.
  TInfoPlace* noeud = FAllocateur.AllouerObjet();
  noeud->Reference = AReference;
  noeud->Domaine = ADomaine;
  return noeud;
}

TInfoPlace* TInfosParPlace::GetInfo(const TypeCoordGrille& ACoord) const {
  const TEntreePlace* entree = Entree(ACoord);
  return entree ? entree->Premier : nullptr;
}

int32_t TInfosParPlace::NombreInfos(const TypeCoordGrille& ACoord) const {
  const TEntreePlace* entree = Entree(ACoord);
  return entree ? entree->Nombre : 0;
}

void TInfosParPlace::AjouterReferenceSurDomaine(const TypeCoordGrille& ACoord, intptr_t AReference,
                                                const TypeDomaine& ADomaine) {
  TEntreePlace* entree = Entree(ACoord);
  if (!entree) return;
  TInfoPlace* noeud = NouveauNoeud(AReference, ADomaine);
  noeud->FInfoSuivante = entree->Premier;
  entree->Premier = noeud;
  ++entree->Nombre;
}

TypeDomaine TDomaineParIdParPlace::AjouterDomaine(const TypeCoordGrille& ACoord, uint32_t AId,
                                                  const TypeDomaine& ADomaine) {
  TEntreePlace* entree = Entree(ACoord);
  if (!entree) return ADomaine;
  // Where intptr_t has 64 bits, an id above 2^31 stays positive and sorts after the smaller ones.
  const intptr_t id = intptr_t(AId);
  TInfoPlace* precedent = nullptr;
  TInfoPlace* noeud = entree->Premier;
  // Stops at the first greater reference, with precedent on the last smaller one. Adding 5 to the
  // chain 3, 7 ends with precedent on 3 and noeud on 7.
  for (; noeud && noeud->Reference <= id; precedent = noeud, noeud = noeud->FInfoSuivante) {
    if (noeud->Reference == id) {
      noeud->Domaine.AjouterDomaine(ADomaine);
      return noeud->Domaine;
    }
  }
  TInfoPlace* nouveau = NouveauNoeud(id, ADomaine);
  // A null noeud means the new node ends the chain; a null precedent means it becomes the head.
  nouveau->FInfoSuivante = noeud;
  (precedent ? precedent->FInfoSuivante : entree->Premier) = nouveau;
  ++entree->Nombre;
  return ADomaine;
}

TypeDomaine TDomaineParIdParPlace::GetDomaine(const TypeCoordGrille& ACoord, uint32_t AId) const {
  const intptr_t id = intptr_t(AId);
  // The ascending order lets an absent id be given up at the first greater one.
  for (const TInfoPlace* noeud = GetInfo(ACoord); noeud && noeud->Reference <= id; noeud = noeud->FInfoSuivante)
    if (noeud->Reference == id) return noeud->Domaine;
  return cDomaineVide;
}

TypeNumerosEtDomaines TDomaineParIdParPlace::GetNumerosEtDomaines(const TypeCoordGrille& ACoord) const {
  TypeNumerosEtDomaines resultat;
  resultat.reserve(std::size_t(NombreInfos(ACoord)));
  for (const TInfoPlace* noeud = GetInfo(ACoord); noeud; noeud = noeud->FInfoSuivante)
    resultat.push_back({uint32_t(noeud->Reference), noeud->Domaine, 1});
  return resultat;
}

void TypeListeNumerosEtDomaines::Ajouter(uint32_t ANumero, const TypeDomaine& ADomaine, int32_t ANbOccurrences) {
  // Resizes rather than reserves, because items are assigned by index. Growing from empty, the
  // list is full at 10, 20 and 30, and 30 is the first count to add 100.
  if (FNbItems >= int32_t(FItems.size())) FItems.resize(std::size_t(FNbItems + (FNbItems <= 29 ? 10 : 100)));
  FItems[std::size_t(FNbItems++)] = {ANumero, ADomaine, ANbOccurrences};
}

bool TypeEnsembleObjet::Chercher(TObject* AObjet, int32_t& APosition) const {
  // std::less orders any two pointers consistently, which the built-in < does not promise for
  // unrelated objects.
  const std::less<TObject*> avant;
  return Dichotomie(
      0, FCount,
      [&](int32_t i) {
        TObject* x = FItems[std::size_t(i)];
        return avant(x, AObjet) ? -1 : (avant(AObjet, x) ? 1 : 0);
      },
      APosition);
}

bool TypeEnsembleObjet::Contient(TObject* AObjet) const {
  int32_t position;
  return Chercher(AObjet, position);
}

bool TypeEnsembleObjet::Add(TObject* AObjet) {
  int32_t position;
  // When the object is absent, position is where it must be inserted. Being an index, it survives
  // the reallocation below.
  if (Chercher(AObjet, position)) return false;
  if (FCount >= int32_t(FItems.size())) FItems.resize(std::size_t(FCount > 7 ? FCount + FCount / 2 : 8));
  // Moves entries from the end backwards, so each is copied before it is overwritten. The growth
  // above guarantees that the entry at FCount exists.
  for (int32_t i = FCount; i > position; --i) FItems[std::size_t(i)] = FItems[std::size_t(i - 1)];
  FItems[std::size_t(position)] = AObjet;
  ++FCount;
  return true;
}

KS_CLASSE_DEFINIE(TInfoPlace)
KS_CLASSE_DEFINIE(TInfosParPlace)
KS_CLASSE_DEFINIE(TDomaineParIdParPlace)

}  // namespace ks
