// Which resources' courses a display panel shows: one row per panel and
// resource.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationPanneauLumineuxRessource {
  uint32_t Ident = 0;
  uint32_t NumeroRessource = 0;
  uint32_t NumeroPanneauLumineux = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationPanneauLumineuxRessource)

KS_TABLE_EXTERNE(TypeRelationPanneauLumineuxRessource)
class TXiRelationPanneauLumineuxRessource_Base : public TXiSchema<TypeRelationPanneauLumineuxRessource> {
  KS_TABLE_SCHEMA(TXiRelationPanneauLumineuxRessource_Base, TypeRelationPanneauLumineuxRessource)
  // The row of the panel and the resource; 0 when none.
  uint32_t IdentParPanneauEtRessource(uint32_t APanneau, uint32_t ARessource) {
    return TrouverPremier(IndexPanneauRessource(), APanneau, ARessource);
  }
  // The panel's rows, by resource.
  TCardinalDynArray IdentsParPanneau(uint32_t APanneau) { return TrouverNumeros(IndexPanneauRessource(), APanneau); }
  // The panels that show the resource, in the order of its rows.
  void NumerosPanneauxDeRessource(uint32_t ARessource, TCardinalDynArray& ANumeros);

  TIndexComparaison<TypeRelationPanneauLumineuxRessource>* IndexPanneauRessource() const { return Index(0); }
  TIndexComparaison<TypeRelationPanneauLumineuxRessource>* IndexRessource() const { return Index(1); }
};

class TXiRelationPanneauLumineuxRessource : public TXiRelationPanneauLumineuxRessource_Base {
  KS_TABLE(TXiRelationPanneauLumineuxRessource, TXiRelationPanneauLumineuxRessource_Base)
};

}  // namespace ks
