#include "model/stockage/ServicesStockage.h"

#include "database/base/BaseXi.h"

namespace ks {

template <class I>
Ptr<I> GetServiceBase(const TBaseXi* ABase) {
  return ABase ? GetService<I>(ABase->ListeProxies()) : Ptr<I>();
}

Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase) { return GetServiceBase<IServiceCivilite>(ABase); }

Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase) {
  return GetServiceBase<IServiceAuthentifiant>(ABase);
}

}  // namespace ks
