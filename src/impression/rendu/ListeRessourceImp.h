// The print resources (TypeRessourceImp: an article number and its print
// kind), their growable list (TypeListeRessourceImp), the resources whose
// courses one timetable output gathers, and the grids of an output
// (TypeRessourceGrille), and the routines that fill lists and grids from
// the planning base under the course filter options.
//
// A list keeps the order of appending. Copies share their array of items
// until one of them changes (it copies the array first), so a copy never
// sees another's changes. The array grows to 8 places while the list has 7
// items or fewer, else by half its count. A negative position counts from
// the end (position + count); a position outside the list raises
// std::out_of_range ("Erreur de vérification d'étendue").
//
// The routines over the base read the current record of the resources
// table (of the students table, of the relations table where said) and put
// every cursor they move back where it was when they end, also when a query
// raises. Threads: the base's.
//
// The lists and grids are plain values (copies may be read by several
// threads; a list being changed by one thread must not be used by another).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "impression/moteur/ImpressionOptions.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXiKS;
struct TypeDomaine;

struct TypeRessourceImp {
  uint32_t Numero = 0;
  TypeGenreRessourceImp Genre = TypeGenreRessourceImp::ProfesseurImp;

  void Init(uint32_t ANumero, TypeGenreRessourceImp AGenre) {
    Numero = ANumero;
    Genre = AGenre;
  }
  friend bool operator==(const TypeRessourceImp&, const TypeRessourceImp&) = default;
};

class TypeListeRessourceImp {
 public:
  using TIterateur = const TypeRessourceImp*;

  int32_t Count() const { return FCount; }
  // The places of the array (at least Count).
  int32_t Capacite() const { return FItems ? int32_t(FItems->size()) : 0; }
  // No item; the array stays.
  void Clear() { FCount = 0; }
  void Append(const TypeRessourceImp& AItem);
  void Append(const TypeListeRessourceImp& AListe);
  void Append(std::span<const TypeRessourceImp> AItems);
  // Clear, then Append.
  void Assign(std::span<const TypeRessourceImp> AItems);
  bool Contains(const TypeRessourceImp& AItem) const { return Chercher(AItem) >= 0; }
  // The first position from ADebut on holding an item equal to AItem; the
  // one's complement of the count (a negative number) when none does.
  int32_t Chercher(const TypeRessourceImp& AItem, int32_t ADebut = 0) const;
  // A copy of the items, in order.
  std::vector<TypeRessourceImp> Items() const;
  // The item at APosition (negative: from the end).
  const TypeRessourceImp& operator[](int32_t APosition) const;

  TIterateur begin() const { return FItems ? FItems->data() : nullptr; }
  TIterateur end() const { return begin() + FCount; }

 private:
  // Makes the array this list's own, with room for ANombre more items.
  void PreparerAjout(int32_t ANombre);

  int32_t FCount = 0;
  std::shared_ptr<std::vector<TypeRessourceImp>> FItems;  // its size is the capacity
};

// One grid of an output: its main resource and the resources whose courses
// it shows; the rank of the resource relation that made it (0 for a grid of
// a resource or a partition).
struct TypeRessourceGrille {
  uint32_t RangRelationRessource = 0;
  TypeRessourceImp NumGenreRessourcePrincipale;
  TypeListeRessourceImp RessourcesUtiles;
};
using TypeRessourcesParGrille = std::vector<TypeRessourceGrille>;

// AItems without duplicates, the first occurrence of each in order.
std::vector<TypeRessourceImp> ListeSansDoublons(std::span<const TypeRessourceImp> AItems);
// AListe rewritten without duplicates.
void RendreSansDoublons(TypeListeRessourceImp& AListe);

// Appends to AListe the resources whose courses an output of the current
// resource shows, then rewrites AListe without duplicates:
// - a group: itself; with impAvecComposantePourGroupe its components, each
//   of which then brings its own (a component met again on the way, as in a
//   cycle of groups, is not walked twice);
// - a promotion: itself with impAvecClassePourClasse, its TD groups with
//   impAvecPartiePourClasse, its options with impAvecOptionPourClasse, the
//   resources linked to it outside the promotion (links cache) with
//   impAvecClasseLieePourClasse;
// - a TD group (an option): itself; its promotion with
//   impAvecClassePourPartie (...PourOption), the resources linked to it
//   within its promotion with impAvecPartiePourPartie (...PourOption),
//   outside it with impAvecClasseLieePourPartie (...PourOption);
// - a teacher, a room: itself.
// Nothing without a current resource; no linked resource without a links
// cache registered with the base.
void CollecterRessourcesUtiles(TBaseXiKS& ABase, TypeListeRessourceImp& AListe,
                               const TypeOptionsFiltreCours& AOptions);
// AGrilles gets one grid per item, in item order; grid i of an item whose
// resource exists has the item as main resource (rank 0) and the resources
// collected for it; another stays as it was. With AAvecPartiesDesClasses, a
// promotion that is not shown apart (the display query's EstExtraite)
// brings its TD groups and options as well.
void RessourcesParGrilleDeRessources(TBaseXiKS& ABase, std::span<const TypeRessourceImp> AItems,
                                     const TypeOptionsFiltreCours& AOptions, TypeRessourcesParGrille& AGrilles,
                                     bool AAvecPartiesDesClasses);
// Items of kind PartitionImp are partitions; any other item's number is the
// rank (from 1) of a resource relation in the relations table's key order
// (first kind, first resource, second kind, second resource); the relations
// table's current record is given back too.
// Without impRegrouperRessourcesMemeClasse, one grid per item: a partition
// as main resource, its promotion among the useful resources with
// impAvecClassePourPartition, its TD groups and options with
// impAvecTDPourPartition; a relation's second resource as main resource
// with the relation's rank and the resources collected for it (as by
// RessourcesParGrilleDeRessources). An item that names nothing leaves its
// grid as it was.
// With impRegrouperRessourcesMemeClasse, one grid per promotion in the
// order of first appearance (AGrilles starts empty): a partition brings its
// promotion, its TD groups and options (a new grid has the partition as
// main resource, rank 0); a relation brings what is collected for its
// second resource (a new grid has its first resource as main resource and
// the relation's rank); a grid met again receives the resources, without
// duplicates.
void RessourcesParGrilleDeRelations(TBaseXiKS& ABase, std::span<const TypeRessourceImp> AItems,
                                    const TypeOptionsFiltreCours& AOptions, TypeRessourcesParGrille& AGrilles,
                                    bool AAvecPartiesDesClasses);
// AListe becomes the promotions, TD groups and options of the current
// student (its memberships at any date, in the resources' order by kind and
// name) that have a course whose link weeks meet ASemaines, or a cancelled
// course whose weeks meet them, without duplicates.
void RessourcesUtilesEleve(TBaseXiKS& ABase, const TypeDomaine& ASemaines, TypeListeRessourceImp& AListe);
// Appends the current resource with its print kind to the list AListe (a
// TypeListeRessourceImp*); false, so that a course walk goes on.
bool AjouterRessourceCourante(TBaseXiKS& ABase, void* AListe);

}  // namespace ks
