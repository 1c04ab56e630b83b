/*
 * Gives typed access to a base's business services; a nil base yields a nil proxy list, and from
 * it a nil service, so callers have only the service to test.
 */
#include "model/stockage/ServicesStockage.h"

#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_Civilite.h"

namespace ks {

const TListeProxiesServicesInvocables* ListeProxiesBase(const TBaseXi* ABase) {
  return ABase ? ABase->ListeProxies() : nullptr;
}

Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase) { return ServiceBase<IServiceCivilite>(ABase); }

Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase) {
  return ServiceBase<IServiceAuthentifiant>(ABase);
}

}  // namespace ks
