// Kinship between courses: a row makes one course the child of another. A
// course has at most one parent (the unique index on the child); a parent
// has any number of children.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationParenteCours {
  uint32_t Ident = 0;
  uint32_t NumeroCoursPere = 0;
  uint32_t NumeroCoursFils = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationParenteCours)

KS_TABLE_EXTERNE(TypeRelationParenteCours)
class TXiRelationParenteCours_Base : public TXiSchema<TypeRelationParenteCours> {
  KS_TABLE_SCHEMA(TXiRelationParenteCours_Base, TypeRelationParenteCours)
  // The children of the parent, ascending.
  TCardinalDynArray NumerosCoursFils(uint32_t APere);
  // The parent of the child; 0 when it has none.
  uint32_t NumeroCoursPere(uint32_t AFils) {
    const uint32_t lien = TrouverPremier(IndexFils(), AFils);
    return lien ? Lire(lien).NumeroCoursPere : 0;
  }

  // The rows of the parent (by child), of the child.
  TCardinalDynArray IdentsParPere(uint32_t APere) { return TrouverNumeros(IndexPereFils(), APere); }
  TCardinalDynArray IdentsParFils(uint32_t AFils) { return TrouverNumeros(IndexFils(), AFils); }

  TIndexComparaison<TypeRelationParenteCours>* IndexPereFils() const { return Index(0); }
  TIndexComparaison<TypeRelationParenteCours>* IndexFils() const { return Index(1); }
};

class TXiRelationParenteCours : public TXiRelationParenteCours_Base {
  KS_TABLE(TXiRelationParenteCours, TXiRelationParenteCours_Base)
};

}  // namespace ks
