#include "model/stockage/ServicesStockage.h"

#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_MotifAbsence.h"
#include "model/interfaces/ServiceKS_MotifAnnulation.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_Salle.h"

namespace ks {

template <class I>
Ptr<I> GetServiceBase(const TBaseXi* ABase) {
  return ABase ? GetService<I>(ABase->ListeProxies()) : Ptr<I>();
}

Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase) { return GetServiceBase<IServiceCivilite>(ABase); }

Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase) {
  return GetServiceBase<IServiceAuthentifiant>(ABase);
}

Ptr<IServiceGenreEtablissement> ServiceGenreEtablissement(const TBaseXi* ABase) {
  return GetServiceBase<IServiceGenreEtablissement>(ABase);
}
Ptr<IServiceMotifAbsence> ServiceMotifAbsence(const TBaseXi* ABase) {
  return GetServiceBase<IServiceMotifAbsence>(ABase);
}
Ptr<IServiceMotifAnnulation> ServiceMotifAnnulation(const TBaseXi* ABase) {
  return GetServiceBase<IServiceMotifAnnulation>(ABase);
}
Ptr<IServiceClasse> ServiceClasse(const TBaseXi* ABase) { return GetServiceBase<IServiceClasse>(ABase); }
Ptr<IServiceSalle> ServiceSalle(const TBaseXi* ABase) { return GetServiceBase<IServiceSalle>(ABase); }
Ptr<IServiceEleve> ServiceEleve(const TBaseXi* ABase) { return GetServiceBase<IServiceEleve>(ABase); }
Ptr<IServiceCours> ServiceCours(const TBaseXi* ABase) { return GetServiceBase<IServiceCours>(ABase); }

Ptr<IServicePonderation> ServicePonderation(const TBaseXi* ABase) { return GetServiceBase<IServicePonderation>(ABase); }
Ptr<IServiceFichierExterne> ServiceFichierExterne(const TBaseXi* ABase) {
  return GetServiceBase<IServiceFichierExterne>(ABase);
}
Ptr<IServiceCalendrierNotation> ServiceCalendrierNotation(const TBaseXi* ABase) {
  return GetServiceBase<IServiceCalendrierNotation>(ABase);
}
Ptr<IServiceDecision> ServiceDecision(const TBaseXi* ABase) { return GetServiceBase<IServiceDecision>(ABase); }
Ptr<IServiceAdministreUtilisateur> ServiceAdministreUtilisateur(const TBaseXi* ABase) {
  return GetServiceBase<IServiceAdministreUtilisateur>(ABase);
}
Ptr<IServiceAvantageEnNature> ServiceAvantageEnNature(const TBaseXi* ABase) {
  return GetServiceBase<IServiceAvantageEnNature>(ABase);
}

}  // namespace ks
