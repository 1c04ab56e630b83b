// A counted course service that refuses every operation by its name
// (TRefusEssai): the base of the tests' course-service fakes, which override
// only the operations they record. Includes nothing but the interfaces, so
// that tests of any folder may use it.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/testing/ServiceKS_Cours_Refus.h"

namespace ks {

class TServiceCoursRefusantEssai : public TObjetInterfacable, public TRefusEssai<IServiceCours> {
  KS_CLASSE(TServiceCoursRefusantEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCours)
 public:
  TServiceCoursRefusantEssai() : TObjetInterfacable(true) {}
};

}  // namespace ks
