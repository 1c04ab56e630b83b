// The business services of a planning base reached by interface: code that
// works on a base holds no service object of its own and asks an accessor
// each time. Each accessor is named Service followed by the entity
// (ServiceEleve for IServiceEleve) and has two forms, over a proxy list and
// over a base (its proxy list), or the one its list below gives. They answer the implementation behind a
// local proxy, else the proxy; an interface the list does not hold raises
// "Service non recensé {GUID}" (the proxy list's exception), and
// so does a base without proxy list.
//
// Unlike the accessors of the stored tables (model/stockage/
// ServicesStockage.h, by pointer, nil when the service is missing), these
// take references and never answer nil: a caller that may run without the
// service uses those.
//
// Threads: the main thread, like the services.
#pragma once

#include "core/invocation/ProxyServiceInvocable.h"

namespace ks {

class TBaseXi;

// The list of the base's proxies; "Service non recensé" naming the
// interface when the base has none.
const TListeProxiesServicesInvocables& ListeProxiesServices(const TBaseXi& ABaseXi, const TGUID& AInterface);
// Raises "Service non recensé" naming AInterface.
[[noreturn]] void RefuserServiceNonRecense(const TGUID& AInterface);
// The base's service of interface I, whatever I (the accessors below for
// the interfaces they name); the same refusal when the list holds none.
template <class I>
Ptr<I> ServiceDeBase(const TBaseXi& ABaseXi) {
  Ptr<I> service = ListeProxiesServices(ABaseXi, I::IID).template GetService<I>();
  if (!service) RefuserServiceNonRecense(I::IID);
  return service;
}

// The interfaces reached both ways (over a list and over a base); the
// course and resource services of a base are ProxyServiceCours and
// ProxyServiceRessource (their accessor over a base, named so).
#define KS_ACCESSEURS_SERVICES(X)                                                                             \
  X(AbsenceEleve) X(AnnulationCours) X(Appel) X(Appreciation) X(Assurance) X(Calendrier) X(Civilite)         \
  X(Classe) X(Cursus) X(DemandeReservation) X(Devoir) X(DocumentJoint) X(Eleve) X(Entreprise) X(Famille)      \
  X(Groupe) X(JourFerie) X(LettreEnvoyee) X(LienParente) X(Lieu) X(MaitreDeStage) X(Matiere)                  \
  X(MatiereCursus) X(ModaliteAdmission) X(ModeleCours) X(Module) X(ModuleNotation) X(MotifCotisation)         \
  X(Mutuelle) X(Option) X(PanneauLumineux) X(Partition) X(Pays) X(Periode) X(PeriodeNotation)                 \
  X(PeriodeNotationHistorique) X(Personnel) X(Photo) X(Ponderation) X(Professeur) X(Profession) X(Programme) \
  X(Province) X(RelationEleveResponsable) X(Responsable) X(SMSEnvoye) X(Salle) X(ServiceNotation) X(Site)     \
  X(Situation) X(SousFamille) X(Stage) X(StatutProfesseur) X(TD) X(TypologieCours)
// The interfaces reached over a list only (the grading history's, the
// marks', the orals'), and the two whose base form bears the Proxy name.
#define KS_ACCESSEURS_SERVICES_LISTE(X)                                                                       \
  X(ModuleNotationHistorique) X(MoyenneHistorique) X(NoteDEleve) X(Oral) X(RelationHistoriqueRessourceEleve) \
  X(RelationHistoriqueRessourcePeriodeNotation) X(RessourceHistorique) X(Cours) X(Ressource)

// The interfaces reached over a base only (the logins', the external files').
#define KS_ACCESSEURS_SERVICES_BASE(X) X(Authentifiant) X(FichierExterne)

#define KS_DECLARER_ACCESSEUR_SERVICE_BASE(Entite) \
  struct IService##Entite;                         \
  Ptr<IService##Entite> Service##Entite(const TBaseXi& ABaseXi);
#define KS_DECLARER_ACCESSEUR_SERVICE_LISTE(Entite) \
  struct IService##Entite;                          \
  Ptr<IService##Entite> Service##Entite(const TListeProxiesServicesInvocables& AListe);
#define KS_DECLARER_ACCESSEUR_SERVICE(Entite)  \
  KS_DECLARER_ACCESSEUR_SERVICE_LISTE(Entite) \
  Ptr<IService##Entite> Service##Entite(const TBaseXi& ABaseXi);
KS_ACCESSEURS_SERVICES(KS_DECLARER_ACCESSEUR_SERVICE)
KS_ACCESSEURS_SERVICES_LISTE(KS_DECLARER_ACCESSEUR_SERVICE_LISTE)
KS_ACCESSEURS_SERVICES_BASE(KS_DECLARER_ACCESSEUR_SERVICE_BASE)
#undef KS_DECLARER_ACCESSEUR_SERVICE
#undef KS_DECLARER_ACCESSEUR_SERVICE_BASE
#undef KS_DECLARER_ACCESSEUR_SERVICE_LISTE

// The course and resource services of the base ABaseXi.
Ptr<IServiceCours> ProxyServiceCours(const TBaseXi& ABaseXi);
Ptr<IServiceRessource> ProxyServiceRessource(const TBaseXi& ABaseXi);

}  // namespace ks
