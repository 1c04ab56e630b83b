// The maker of the parameter sets of a planning base: one set per slot of
// TypeParametresKS, in creation order. The sets built so far (time
// parameters, configuration, the grid's sets (hour labels, lunch break,
// default unavailabilities, sequence labels, sites, each given the sets it
// reads by plain reference), archives and backups, automatic exports and
// imports, grading, teacher statuses, properties, translation changes) are
// made here; a slot whose set is not built yet gets what
// CreerParametresAVenir answers (nil here: the slot stays empty; tests give
// stand-ins).
//
// Threads: the main thread. Ownership: counted; the base keeps it.
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "model/base/BaseXiKS.h"

namespace ks {

class TFabriqueParametresKS : public TObjetInterfacable, public virtual IFabriqueParametresKS {
  KS_CLASSE_DECLAREE(TFabriqueParametresKS, TObjetInterfacable)
  KS_INTERFACES(IFabriqueParametresKS)
 public:
  // APays: the distribution country the configuration's defaults follow.
  explicit TFabriqueParametresKS(TypePaysDistribution APays = PaysDistributionProgramme())
      : TObjetInterfacable(true), FPays(APays) {}

  Detenu<TParametresBase> CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) override;

 protected:
  // The set of a slot whose class is not built yet; nil.
  virtual Detenu<TParametresBase> CreerParametresAVenir(TypeParametresKS AParametres, TBaseXiKS& ABase);

 private:
  TypePaysDistribution FPays;
};

}  // namespace ks
