// Per-place lists of (reference, weeks): which other courses, cousinages or
// unavailabilities weigh on each place of a grid, and in which weeks.
//
// TInfosParPlace keeps, for each cell, a chain of nodes, the last added
// first; a reference may come several times. TDomaineParIdParPlace keeps one
// node per reference in each cell, in ascending reference order, merging the
// weeks of a reference added again. A coordinate outside the grid stores
// nothing and reads nothing.
//
// The nodes come from a block allocator of the table (blocks of 20 nodes to
// start with) and are never freed one by one: every node goes with the
// table, and filling a table costs one heap allocation per block, none per
// node.
//
// Also the growable list of (number, weeks, occurrences) the engine answers
// with, and a sorted set of objects.
//
// Threads: owned by one evaluation, on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/objects/Objet.h"
#include "database/xi/AllocateurParBloc.h"
#include "model/calendrier/Domaine.h"
#include "placement/grilles/Grilles.h"

namespace ks {

// One node of a place's chain.
class TInfoPlace : public TObject {
  KS_CLASSE_DECLAREE(TInfoPlace, TObject)
 public:
  // The next node of the same place; nil at the end.
  TInfoPlace* FInfoSuivante = nullptr;
  // The caller's reference: an index, an article number, or an object's address.
  intptr_t Reference = 0;
  TypeDomaine Domaine;

  // Domaine meets ADomaine.
  bool Concerne(const TypeDomaine& ADomaine) const { return !Domaine.EstDisjoint(ADomaine); }
};

class TInfosParPlace : public TObject {
  KS_CLASSE_DECLAREE(TInfosParPlace, TObject)
 public:
  static constexpr int32_t cNombreInfosParBloc = 20;

  explicit TInfosParPlace(const TypeGrille& AGrille);
  TInfosParPlace(const TInfosParPlace&) = delete;
  TInfosParPlace& operator=(const TInfosParPlace&) = delete;

  // The first node of the place; nil outside the grid or when it has none.
  TInfoPlace* GetInfo(const TypeCoordGrille& ACoord) const;
  // The number of nodes of the place; 0 outside the grid.
  int32_t NombreInfos(const TypeCoordGrille& ACoord) const;
  // A new node (AReference, ADomaine) put first in the place's chain;
  // nothing outside the grid.
  void AjouterReferenceSurDomaine(const TypeCoordGrille& ACoord, intptr_t AReference, const TypeDomaine& ADomaine);
  const TypeGrille& Grille() const { return FGrille; }
  // The nodes made so far (tests, benchmarks).
  int32_t NombreNoeuds() const { return FAllocateur.NbElemsAlloues(); }

 protected:
  struct TEntreePlace {
    TInfoPlace* Premier = nullptr;
    int32_t Nombre = 0;
  };
  // The entry of a place; nil outside the grid.
  TEntreePlace* Entree(const TypeCoordGrille& ACoord);
  const TEntreePlace* Entree(const TypeCoordGrille& ACoord) const;
  TInfoPlace* NouveauNoeud(intptr_t AReference, const TypeDomaine& ADomaine);

 private:
  TypeGrille FGrille;
  TAllocateurObjets<TInfoPlace> FAllocateur;
  std::vector<TEntreePlace> FInfosLookup;
};

// An article number with its weeks and how often it came.
struct TypeNumeroEtDomaine {
  uint32_t Numero = 0;
  TypeDomaine Domaine;
  int32_t NbOccurrences = 0;
  friend bool operator==(const TypeNumeroEtDomaine&, const TypeNumeroEtDomaine&) = default;
};
using TypeNumerosEtDomaines = std::vector<TypeNumeroEtDomaine>;

class TDomaineParIdParPlace : public TInfosParPlace {
  KS_CLASSE_DECLAREE(TDomaineParIdParPlace, TInfosParPlace)
 public:
  using TInfosParPlace::TInfosParPlace;

  // Outside the grid: ADomaine, nothing stored. Else, when the place holds
  // AId, its weeks become their union with ADomaine, which is answered;
  // otherwise a node (AId, ADomaine) takes its place in ascending order and
  // ADomaine is answered.
  TypeDomaine AjouterDomaine(const TypeCoordGrille& ACoord, uint32_t AId, const TypeDomaine& ADomaine);
  // The weeks of AId at the place; empty when it has none.
  TypeDomaine GetDomaine(const TypeCoordGrille& ACoord, uint32_t AId) const;
  // One entry per node, ascending ids, each counted once; empty outside the grid.
  TypeNumerosEtDomaines GetNumerosEtDomaines(const TypeCoordGrille& ACoord) const;
};

// A growable list of (number, weeks, occurrences): the storage grows to the
// count + 10 while the count is at most 29, and to the count + 100 beyond.
// Cleared, it keeps its storage, so a list reused from call to call stops
// allocating.
struct TypeListeNumerosEtDomaines {
  TypeNumerosEtDomaines FItems;  // the storage; the first FNbItems are in use
  int32_t FNbItems = 0;

  void Clear() { FNbItems = 0; }
  void Ajouter(uint32_t ANumero, const TypeDomaine& ADomaine, int32_t ANbOccurrences);
  // The items in use.
  std::span<const TypeNumeroEtDomaine> Items() const { return {FItems.data(), std::size_t(FNbItems)}; }
  int32_t Capacite() const { return int32_t(FItems.size()); }
};

// A set of objects kept in ascending order of their addresses, without
// duplicates; the storage grows to 8 entries, then by half of the count
// once the count exceeds 7.
struct TypeEnsembleObjet {
  int32_t FCount = 0;
  std::vector<TObject*> FItems;  // the storage; the first FCount are in use

  // Inserts AObjet in its place; false when it is already there.
  bool Add(TObject* AObjet);
  bool Contient(TObject* AObjet) const;
  void Clear() { FCount = 0; }
  int32_t Count() const { return FCount; }
  int32_t Capacite() const { return int32_t(FItems.size()); }
  TObject* const* begin() const { return FItems.data(); }
  TObject* const* end() const { return FItems.data() + FCount; }

 private:
  bool Chercher(TObject* AObjet, int32_t& APosition) const;
};

}  // namespace ks
