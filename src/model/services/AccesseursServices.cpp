/*
 * Gives callers typed access to the model's services, found by interface in a list of proxies. A
 * caller passes either the list itself or a database object, from which the list is first
 * obtained; both routes end in the same lookup, and a failure at either step raises the same
 * exception. Most accessors are generated by macros from lists of entity names. Their bodies use
 * each interface's IID, so an entity added to those lists also needs its interface header included
 * here.
 */
#include "model/services/AccesseursServices.h"

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/interfaces/ServiceKS_Assurance.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_LienParente.h"
#include "model/interfaces/ServiceKS_Lieu.h"
#include "model/interfaces/ServiceKS_MaitreDeStage.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_ModaliteAdmission.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/interfaces/ServiceKS_Module.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/interfaces/ServiceKS_MotifCotisation.h"
#include "model/interfaces/ServiceKS_Mutuelle.h"
#include "model/interfaces/ServiceKS_Option.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Pays.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Profession.h"
#include "model/interfaces/ServiceKS_Province.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/ServiceKS_Site.h"
#include "model/interfaces/ServiceKS_Situation.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/interfaces/ServiceKS_TD.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/interfaces/ServiceKS_PeriodeNotationHistorique.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/interfaces/ServiceKS_Devoir.h"
#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/interfaces/ServiceKS_Appel.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/interfaces/ServiceKS_JourFerie.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_PanneauLumineux.h"
#include "model/interfaces/ServiceKS_Photo.h"
#include "model/interfaces/ServiceKS_Programme.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/interfaces/ServiceKS_ModuleNotationHistorique.h"
#include "model/interfaces/ServiceKS_MoyenneHistorique.h"
#include "model/interfaces/ServiceKS_NoteDEleve.h"
#include "model/interfaces/ServiceKS_Oral.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourceEleve.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourcePeriodeNotation.h"
#include "model/interfaces/ServiceKS_RessourceHistorique.h"

namespace ks {

namespace {

// The service of interface I in the list; the list's refusal when it holds
// none, and the same text when the object registered does not answer I.
template <class I>
Ptr<I> ServiceExige(const TListeProxiesServicesInvocables& AListe) {
  // An empty pointer is turned into an exception here, so the accessors built on this function
  // never return null and their callers need no test.
  Ptr<I> service = AListe.GetService<I>();
  if (!service) RefuserServiceNonRecense(I::IID);
  return service;
}

}  // namespace

// Never returns normally. The functions that call it rely on this: they go on to use the pointer
// they have just tested, without an else branch.
void RefuserServiceNonRecense(const TGUID& AInterface) {
  throw Exception(Format(ProxyServiceInvocable_RS_ServiceNonRecense(), AInterface.ToString()));
}

// AInterface plays no part in finding the list; it only names, in the error, the service the
// caller was after. The result is a reference to the list the database object points to, not a
// copy, so it must not be kept beyond the life of that list.
const TListeProxiesServicesInvocables& ListeProxiesServices(const TBaseXi& ABaseXi, const TGUID& AInterface) {
  const TListeProxiesServicesInvocables* liste = ABaseXi.ListeProxies();
  // A database object without a list is reported exactly like a list without the service, so the
  // message alone does not tell the two cases apart.
  if (!liste) RefuserServiceNonRecense(AInterface);
  return *liste;
}

// With Cours as Entite, the pasted names give Ptr<IServiceCours> ServiceCours(const
// TListeProxiesServicesInvocables&).
#define KS_DEFINIR_ACCESSEUR_SERVICE_LISTE(Entite)                                       \
  Ptr<IService##Entite> Service##Entite(const TListeProxiesServicesInvocables& AListe) { \
    return ServiceExige<IService##Entite>(AListe);                                       \
  }
// The same function name overloaded on the database object. The IID is passed so that a missing
// list can be reported under the interface asked for; ServiceExige then does the lookup proper.
#define KS_DEFINIR_ACCESSEUR_SERVICE_BASE(Entite)                                                \
  Ptr<IService##Entite> Service##Entite(const TBaseXi& ABaseXi) {                                \
    return ServiceExige<IService##Entite>(ListeProxiesServices(ABaseXi, IService##Entite::IID)); \
  }
// Defines both overloads; they can share a name because their parameter types differ.
#define KS_DEFINIR_ACCESSEUR_SERVICE(Entite) \
  KS_DEFINIR_ACCESSEUR_SERVICE_LISTE(Entite) KS_DEFINIR_ACCESSEUR_SERVICE_BASE(Entite)
// Each list macro receives the name of a defining macro and applies it to its entities: both
// overloads for the first list, a single one for the other two. An entity belongs in one list
// according to the overloads it needs; repeating it in the first and in another would define the
// same function twice. The defining macros are removed right after use.
KS_ACCESSEURS_SERVICES(KS_DEFINIR_ACCESSEUR_SERVICE)
KS_ACCESSEURS_SERVICES_LISTE(KS_DEFINIR_ACCESSEUR_SERVICE_LISTE)
KS_ACCESSEURS_SERVICES_BASE(KS_DEFINIR_ACCESSEUR_SERVICE_BASE)
#undef KS_DEFINIR_ACCESSEUR_SERVICE
#undef KS_DEFINIR_ACCESSEUR_SERVICE_BASE
#undef KS_DEFINIR_ACCESSEUR_SERVICE_LISTE

Ptr<IServiceCours> ProxyServiceCours(const TBaseXi& ABaseXi) { return ServiceDeBase<IServiceCours>(ABaseXi); }
// Written by hand, since the macros can only produce names beginning with Service. It goes through
// ServiceDeBase and not through ServiceExige, which is local to this file, so a change made to
// ServiceExige does not reach it.
Ptr<IServiceRessource> ProxyServiceRessource(const TBaseXi& ABaseXi) { return ServiceDeBase<IServiceRessource>(ABaseXi); }

}  // namespace ks
