#include "model/services/ServiceKS.h"

#include "core/invocation/ProxyServiceInvocable.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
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

void TServiceKS::RecalculerCoursPere(uint32_t ANumeroCoursPere, bool ANotifier) {
  TXiCours& cours = *FBaseXiKS->XiCours();
  TypeDomaine domaineCours, domainePotentiel;
  int32_t nombreSemaines = 0;
  for (uint32_t fils : FBaseXiKS->Requetes().Cours->ListeCoursFils(ANumeroCoursPere)) {
    const TypeCours& c = cours.Lire(fils);
    domaineCours.AjouterDomaine(c.DomaineCours);
    domainePotentiel.AjouterDomaine(c.DomainePotentiel);
    nombreSemaines += c.NombreSemaines;
  }
  TypeCours pere = cours.Lire(ANumeroCoursPere);
  pere.DomaineCours = domaineCours;
  pere.DomainePotentiel = domainePotentiel;
  pere.NombreSemaines = nombreSemaines;
  cours.ModifierArticle(ANumeroCoursPere, pere);
  if (!ANotifier) return;
  // An unregistered course service raises; the one registered answers IServiceCours.
  if (Ptr<IServiceCours> service = ListeProxies()->GetService<IServiceCours>())
    service->MAJRelationsCoursPourPere(ANumeroCoursPere);
}

}  // namespace ks
