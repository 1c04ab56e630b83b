// The student-links queries of a planning base (TRequetesGestionLiensEleves):
// the object that holds the base and the base's links cache for the
// questions about the links students make between resources, one per base,
// found by its class among the base's companions. The server's base
// instanciator makes it beside the links cache when a planning base is
// opened.
//
// Threads: the base's (main) thread. Ownership: the base owns the object (a
// companion under its class, freed with it); the base and the cache are
// borrowed.
#pragma once

#include "core/objects/Objet.h"

namespace ks {

class TBaseXi;
class TCacheLiens;

class TRequetesGestionLiensEleves : public TObject {
  KS_CLASSE(TRequetesGestionLiensEleves, TObject)
 public:
  // Made over ABase and ACacheLiens and registered in ABase under its class;
  // a base that already has one answers it.
  static TRequetesGestionLiensEleves* Creer(TBaseXi& ABase, TCacheLiens* ACacheLiens);
  // The object registered in ABase; nil when it has none.
  static TRequetesGestionLiensEleves* De(const TBaseXi* ABase);
  TRequetesGestionLiensEleves(const TRequetesGestionLiensEleves&) = delete;
  TRequetesGestionLiensEleves& operator=(const TRequetesGestionLiensEleves&) = delete;

  TBaseXi& Base() const { return FBase; }
  TCacheLiens* CacheLiens() const { return FCacheLiens; }

 private:
  TRequetesGestionLiensEleves(TBaseXi& ABase, TCacheLiens* ACacheLiens) : FBase(ABase), FCacheLiens(ACacheLiens) {}

  TBaseXi& FBase;
  TCacheLiens* FCacheLiens;
};

}  // namespace ks
