// Links between two parts (TD or option groups) whose students in common
// the screens may list. A link has no direction: the operations look it up
// in both orders; (5, 9) and (9, 5) may both be stored.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeLiensPartie {
  uint32_t Ident = 0;
  uint32_t NumeroRessource1 = 0;
  uint32_t NumeroRessource2 = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeLiensPartie)

KS_TABLE_EXTERNE(TypeLiensPartie)
class TXiLiensPartie_Base : public TXiSchema<TypeLiensPartie> {
  KS_TABLE_SCHEMA(TXiLiensPartie_Base, TypeLiensPartie)
  // The row (ARessource1, ARessource2), in that order; 0 when none.
  uint32_t IdentParRessources(uint32_t ARessource1, uint32_t ARessource2) {
    return TrouverPremier(Index(0), ARessource1, ARessource2);
  }
  TCardinalDynArray IdentsParRessource1(uint32_t ARessource) { return TrouverNumeros(Index(0), ARessource); }
  TCardinalDynArray IdentsParRessource2(uint32_t ARessource) { return TrouverNumeros(Index(1), ARessource); }
};

class TXiLiensPartie : public TXiLiensPartie_Base {
  KS_TABLE(TXiLiensPartie, TXiLiensPartie_Base)
  // The link between the two parts in either order; 0 when none.
  uint32_t IdentLienEntre(uint32_t ARessource1, uint32_t ARessource2) {
    const uint32_t lien = IdentParRessources(ARessource1, ARessource2);
    return lien ? lien : IdentParRessources(ARessource2, ARessource1);
  }
  bool SontLiees(uint32_t ARessource1, uint32_t ARessource2) { return IdentLienEntre(ARessource1, ARessource2) != 0; }
  // The parts linked to ARessource, ascending without repeats.
  TCardinalDynArray RessourcesLiees(uint32_t ARessource);
  // The rows naming ARessource in either column, ascending without repeats.
  TCardinalDynArray IdentsLiensDeRessource(uint32_t ARessource);
};

}  // namespace ks
