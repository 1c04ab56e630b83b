// The print resources (TypeRessourceImp: an article number and its print
// kind), their growable list (TypeListeRessourceImp), the resources whose
// courses one timetable output gathers, and the grids of an output
// (TypeRessourceGrille).
//
// A list keeps the order of appending. Copies share their array of items
// until one of them changes (it copies the array first), so a copy never
// sees another's changes. The array grows to 8 places while the list has 7
// items or fewer, else by half its count. A negative position counts from
// the end (position + count); a position outside the list raises
// std::out_of_range ("Erreur de vérification d'étendue").
//
// Threads: a plain value (copies may be read by several threads; a list
// being changed by one thread must not be used by another).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/parametres/TypesParametres.h"

namespace ks {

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

}  // namespace ks
