// The items of a course that a display panel can show, each once per panel,
// with its place in the display order (first level, then second level
// within it; one item per place) and whether it is shown.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/TableKS_PanneauLumineux.h"

namespace ks {

struct TypeInfoAfficheePanneauLumineux {
  uint32_t Ident = 0;
  uint32_t NumeroPanneauLumineux = 0;
  TypeGenreAffichePanneau GenreAffiche = TypeGenreAffichePanneau::gap_Salle;
  int32_t OrdreNiveau1 = 0;
  int32_t OrdreNiveau2 = 0;
  Boolean Visible;
};
KS_TYPE_RECORD_DECLAREE(TypeInfoAfficheePanneauLumineux)

KS_TABLE_EXTERNE(TypeInfoAfficheePanneauLumineux)
class TXiInfoAfficheePanneauLumineux_Base : public TXiSchema<TypeInfoAfficheePanneauLumineux> {
  KS_TABLE_SCHEMA(TXiInfoAfficheePanneauLumineux_Base, TypeInfoAfficheePanneauLumineux)
  // The panel's row for the item; 0 when none.
  uint32_t IdentParPanneauEtGenre(uint32_t APanneau, TypeGenreAffichePanneau AGenre) {
    return TrouverPremier(IndexPanneauGenre(), APanneau, AGenre);
  }
  // The panel's items in display order.
  TCardinalDynArray IdentsParPanneau(uint32_t APanneau) { return TrouverNumeros(IndexPanneauOrdre(), APanneau); }
  // The panel's items at one first-level place, in second-level order.
  TCardinalDynArray IdentsParPanneauEtNiveau1(uint32_t APanneau, int32_t AOrdreNiveau1) {
    return TrouverNumeros(IndexPanneauOrdre(), APanneau, AOrdreNiveau1);
  }

  TIndexComparaison<TypeInfoAfficheePanneauLumineux>* IndexPanneauGenre() const { return Index(0); }
  TIndexComparaison<TypeInfoAfficheePanneauLumineux>* IndexPanneauOrdre() const { return Index(1); }
};

class TXiInfoAfficheePanneauLumineux : public TXiInfoAfficheePanneauLumineux_Base {
  KS_TABLE(TXiInfoAfficheePanneauLumineux, TXiInfoAfficheePanneauLumineux_Base)
};

}  // namespace ks
