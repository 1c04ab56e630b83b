// The journeys between sites: for an ordered pair of sites, the travel time
// the placement counts between two courses of one teacher or group.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeTrajetSite {
  uint32_t Ident = 0;
  uint32_t NumeroSiteA = 0;  // departure (sites)
  uint32_t NumeroSiteB = 0;  // arrival (sites)
  int32_t DureeTrajet = 0;   // in places of the week grid
};
KS_TYPE_RECORD_DECLAREE(TypeTrajetSite)

KS_TABLE_EXTERNE(TypeTrajetSite)
class TXiTrajetSite_Base : public TXiSchema<TypeTrajetSite> {
  KS_TABLE_SCHEMA(TXiTrajetSite_Base, TypeTrajetSite)
  // The journey of the pair; 0 when none.
  uint32_t IdentsParSiteASiteB(uint32_t ASiteA, uint32_t ASiteB) {
    return TrouverPremier(IndexSiteASiteB(), ASiteA, ASiteB);
  }
  // The journeys arriving at ASiteB, by site of departure.
  TCardinalDynArray IdentsParSiteB(uint32_t ASiteB) { return TrouverNumeros(IndexSiteBSiteA(), ASiteB); }

  TIndexComparaison<TypeTrajetSite>* IndexSiteASiteB() const { return Index(0); }
  TIndexComparaison<TypeTrajetSite>* IndexSiteBSiteA() const { return Index(1); }
};

class TXiTrajetSite : public TXiTrajetSite_Base {
  KS_TABLE(TXiTrajetSite, TXiTrajetSite_Base)
  // The journeys whose departure or arrival is ASite, in number order.
  TCardinalDynArray IdentsParSite(uint32_t ASite) const;
};

}  // namespace ks
