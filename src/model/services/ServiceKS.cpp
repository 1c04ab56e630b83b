#include "model/services/ServiceKS.h"

#include "model/base/BaseXiKS.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

TDroitsServiceKS::TDroitsServiceKS(IGestionUtilisateurConnecte* AGestion)
    : TObjetInterfacable(true), FGestion(AGestion) {}

void TDroitsServiceKS::Destroy() {
  FGestion = nullptr;
  TObjetInterfacable::Destroy();
}

bool TDroitsServiceKS::DroitAccorde(int32_t ADroit) {
  if (!FGestion || FGestion->NumeroUtilisateurConnecte() == 0) return false;
  if (FGestion->EstAdministrateur()) return true;
  Ptr<IDroitsProfilUtilisateurConnecte> profil = Supports<IDroitsProfilUtilisateurConnecte>(FGestion);
  return profil && profil->DroitsUtilisateurConnecte().Contient(ADroit);
}

TServiceKS::TServiceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceBaseTransactionnel(AListeProxies, ABaseXiKS), FBaseXiKS(ABaseXiKS), FNetBase(ANetBase) {
  Ptr<IDroitsService> droits = Nouveau<TDroitsServiceKS>(ABaseXiKS ? ABaseXiKS->GestionUtilisateurConnecte() : nullptr);
  SetDroits(droits.get());
}

}  // namespace ks
