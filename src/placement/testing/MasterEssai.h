// Master contexts over the week of the engine's test base.
// Only tests and benchmarks include this folder.
#pragma once

#include <memory>

#include "placement/contextes/ContexteMaster.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks::test {

// A master context over ABase's week (its days and places a day), evaluating ADomaine.
inline std::unique_ptr<TContexteMasterKS> MasterEssai(TBasePlacementTest& ABase,
                                                      const TypeDomaine& ADomaine = cDomaineComplet) {
  return std::make_unique<TContexteMasterKS>(*ABase, ABase.Jours(), ABase.PlacesParJour(), ADomaine);
}

}  // namespace ks::test
