// Classes course templates in sub-families: one row per template and
// sub-family.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationModeleCoursFamille {
  uint32_t Ident = 0;
  uint32_t NumeroModeleCours = 0;
  uint32_t NumeroSousFamille = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationModeleCoursFamille)

KS_TABLE_EXTERNE(TypeRelationModeleCoursFamille)
class TXiRelationModeleCoursFamille_Base : public TXiSchema<TypeRelationModeleCoursFamille> {
  KS_TABLE_SCHEMA(TXiRelationModeleCoursFamille_Base, TypeRelationModeleCoursFamille)
  // The row of the template and sub-family; 0 when none.
  uint32_t IdentParModeleCoursEtSousFamille(uint32_t AModele, uint32_t ASousFamille) {
    return TrouverPremier(Index(0), AModele, ASousFamille);
  }
  // The rows of a template, by sub-family.
  TCardinalDynArray IdentsParModeleCours(uint32_t AModele) { return TrouverNumeros(Index(0), AModele); }
  TCardinalDynArray IdentsParSousFamille(uint32_t ASousFamille) { return TrouverNumeros(Index(1), ASousFamille); }
};

class TXiRelationModeleCoursFamille : public TXiRelationModeleCoursFamille_Base {
  KS_TABLE(TXiRelationModeleCoursFamille, TXiRelationModeleCoursFamille_Base)
};

}  // namespace ks
