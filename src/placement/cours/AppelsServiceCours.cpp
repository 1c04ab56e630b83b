/*
 * Offers the course service's operations as plain functions that answer a success flag or a course
 * number. A call goes either through AppelServiceClient with a pointer to the service method, or
 * through AppelerServiceCours with a lambda that uses the proxy. Several changes to a single
 * course use the service's bulk methods with an array of one. Creations clear the caller's number
 * first and answer true only once the new row exists and has been made current.
 */
#include "placement/cours/AppelsServiceCours.h"

#include <utility>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "database/xi/XiCourant.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/TypesServices.h"
#include "model/services/AccesseursServices.h"
#include "model/services/FonctionsClientServices.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"

namespace ks {

namespace {

using OOTC = TypeOptionOperationTableau;

// AAppel (answering the call's result) as a client function.
template <class F>
bool AppelerServiceCours(const char* AFonction, F&& AAppel) {
  using TAppel = std::remove_reference_t<F>;
  // ExecuterAppelClient takes a plain function and a void pointer, so the capture-free lambda gets
  // the callable back from that pointer. The callable and what it captures by reference live in
  // the callers' frames, so the call has to be over before this function returns. The reference is
  // removed from F because a pointer to a reference type cannot be formed.
  return ExecuterAppelClient(
      AFonction, nullptr, [](void* AData) -> Ptr<IResultat> { return (*static_cast<TAppel*>(AData))(); }, &AAppel);
}

// A creation's number: kept when its row exists and could be made current.
template <class X>
bool CoursCreeCourant(X* ATable, uint32_t& ANumero) {
  // Tested in this order so that a number of 0 is never looked up, and only an existing row is
  // made current.
  if (ANumero != 0 && ATable->ArticleExiste(ANumero) && ATable->GestionCourant()->Acceder(ANumero)) return true;
  // A false answer therefore comes with 0, even if the service did give a number.
  ANumero = 0;
  return false;
}

// Common path of the mobile and fixed creations. True needs three things: the call succeeded, the
// service gave a number, and the row could be made current here.
bool CreerCoursClient(const char* AFonction, TBaseXiKS& ABaseXi, uint32_t AMatiere, int32_t ADuree,
           std::span<const TypeRessourceEtDomaine> ARessources, bool AEstVariable, const TypeDomaine& ADomaineCours,
           const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstMobile, bool AEstCumulable,
           uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // The service takes two parallel arrays instead of pairs: ressources[i] goes with domaines[i].
  // Both are filled in the same loop and must keep the same length and order.
  std::vector<uint32_t> ressources;
  TDomaineDynArray domaines;
  ressources.reserve(ARessources.size());
  domaines.reserve(ARessources.size());
  for (const TypeRessourceEtDomaine& r : ARessources) {
    ressources.push_back(r.Ressource);
    domaines.push_back(r.Domaine);
  }
  // The service writes into a local, so the caller's number stays 0 if the call fails.
  uint32_t cree = 0;
  const bool fait = AppelerServiceCours(AFonction, [&]() -> Ptr<IResultat> {
    ProxyServiceCours(ABaseXi)->Creer(AMatiere, ADuree, ressources, domaines, AEstVariable, ADomaineCours, ADomainePotentiel,
                                 ANombreSemaine, AEstMobile, AEstCumulable, TypeOptionsOrdreCours(), cree);
    // The creation's outcome travels through cree; the result handed back is empty.
    return {};
  });
  if (!fait) return false;
  ANumeroCree = cree;
  return CoursCreeCourant(ABaseXi.XiCours(), ANumeroCree);
}

// A bulk change of one course: the first course answered, else the course given.
template <class F>
uint32_t ModifierUnCoursClient(const char* AFonction, uint32_t ANumeroCours, F&& AAppel) {
  // The span views this function's own copy of the number, which lasts until the return, so the
  // service may use it during the call but not keep it.
  TCardinalDynArray dest;
  const bool fait = AppelerServiceCours(AFonction, [&] { return AAppel(std::span<const uint32_t>(&ANumeroCours, 1), dest); });
  // With course 12, an answer of {15} gives 15, while {} or {0} or a failed call gives 12. A
  // caller cannot tell a failure from a change that kept the number.
  return fait && !dest.empty() && dest.front() != 0 ? dest.front() : ANumeroCours;
}

}  // namespace

// The course gets no weeks of its own: its domain is empty, ADomainePotentiel says where it may go
// and ANombreSemaine how many weeks it takes.
bool CreerCoursMobile(TBaseXiKS& ABaseXi, uint32_t ANumeroMatiere, int32_t ADuree,
                      std::span<const TypeRessourceEtDomaine> ARessources, bool AEstVariable,
                      const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstCumulable,
                      uint32_t& ANumeroCree) {
  return CreerCoursClient("CreerCoursMobile", ABaseXi, ANumeroMatiere, ADuree, ARessources, AEstVariable, TypeDomaine(),
               ADomainePotentiel, ANombreSemaine, true, AEstCumulable, ANumeroCree);
}

// The same weeks serve as the course's domain and as its potential domain, and the week count is
// derived from them: weeks 2, 3 and 5 give 3. The course is neither mobile nor cumulable.
bool CreerCoursFixe(TBaseXiKS& ABaseXi, uint32_t ANumeroMatiere, int32_t ADuree,
                    std::span<const TypeRessourceEtDomaine> ARessources, bool AEstVariable, const TypeDomaine& ADomaine,
                    uint32_t& ANumeroCree) {
  return CreerCoursClient("CreerCoursFixe", ABaseXi, ANumeroMatiere, ADuree, ARessources, AEstVariable, ADomaine, ADomaine,
               ADomaine.NombreSemaines(), false, false, ANumeroCree);
}

// The method pointer and its arguments are passed apart, so the arguments have to follow the order
// of IServiceCours::AffecterCursus.
bool AffecterCursusCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroCursus, uint32_t ANumeroModule) {
  return AppelServiceClient("AffecterCursusCours", ABaseXi, &IServiceCours::AffecterCursus, ANumeroCours,
                            ANumeroCursus, ANumeroModule);
}

// The course answered may differ from ANumeroCours, so a caller should go on with the answer and
// not with the number it passed. The same holds for the other functions built on
// ModifierUnCoursClient.
uint32_t ModifierPonderationAvantApportCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroPonderation,
                                             const TypeDomaine& ADomaine) {
  // The lambda receives the one-course span and the list the service fills; ModifierUnCoursClient
  // picks the answer from that list.
  return ModifierUnCoursClient("ModifierPonderationAvantApportCours", ANumeroCours, [&](auto ACours, auto& ADest) {
    return ProxyServiceCours(ABaseXi)->ModifierPonderationAvantApportTableau(ACours, ANumeroPonderation, ADomaine, ADest,
                                                                        OOTC::OOT_ContinuerSiErreur);
  });
}

// Differs from the function above in the service method alone; the two weightings are changed by
// separate calls.
uint32_t ModifierPonderationApresApportCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroPonderation,
                                             const TypeDomaine& ADomaine) {
  return ModifierUnCoursClient("ModifierPonderationApresApportCours", ANumeroCours, [&](auto ACours, auto& ADest) {
    return ProxyServiceCours(ABaseXi)->ModifierPonderationApresApportTableau(ACours, ANumeroPonderation, ADomaine, ADest,
                                                                        OOTC::OOT_ContinuerSiErreur);
  });
}

uint32_t ModifierPonderationT2Cours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroPonderation,
                                    const TypeDomaine& ADomaine) {
  return ModifierUnCoursClient("ModifierPonderationT2Cours", ANumeroCours, [&](auto ACours, auto& ADest) {
    return ProxyServiceCours(ABaseXi)->ModifierPonderationT2Tableau(ACours, ANumeroPonderation, ADomaine, ADest,
                                                               OOTC::OOT_ContinuerSiErreur);
  });
}

// ADomaine is passed on as it is; nothing here checks that it is not empty or that it lies within
// the course's weeks.
uint32_t ModifierTypologieCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroTypologie,
                                const TypeDomaine& ADomaine) {
  return ModifierUnCoursClient("ModifierTypologieCours", ANumeroCours, [&](auto ACours, auto& ADest) {
    return ProxyServiceCours(ABaseXi)->ModifierTypologieTableau(ACours, ANumeroTypologie, ADomaine, ADest,
                                                           OOTC::OOT_ContinuerSiErreur);
  });
}

uint32_t ModifierSiteCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroSite, const TypeDomaine& ADomaine) {
  return ModifierUnCoursClient("ModifierSiteCours", ANumeroCours, [&](auto ACours, auto& ADest) {
    return ProxyServiceCours(ABaseXi)->ModifierSiteTableau(ACours, ANumeroSite, ADomaine, ADest, OOTC::OOT_ContinuerSiErreur);
  });
}

// The memo is captured by reference, which holds because the call ends before this function
// returns.
uint32_t ModifierMemoCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, const QString& AMemo, const TypeDomaine& ADomaine) {
  return ModifierUnCoursClient("ModifierMemoCours", ANumeroCours, [&](auto ACours, auto& ADest) {
    return ProxyServiceCours(ABaseXi)->ModifierMemoTableau(ACours, AMemo, ADomaine, ADest, OOTC::OOT_ContinuerSiErreur);
  });
}

bool ModifierProtectionCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeProtectionAcces AProtection,
                             uint32_t ANumeroCopieUtilisateur) {
  return AppelServiceClient("ModifierProtectionCours", ABaseXi, &IServiceCours::ModifierProtection, ANumeroCours,
                            AProtection, ANumeroCopieUtilisateur);
}

// The one function here that takes several courses. The service fills ACoursDest directly, so
// after a failed call its content is whatever was written before the failure.
bool RemplacerRessourcesCours(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours, TCardinalDynArray& ACoursDest,
                              uint32_t ANumeroAncienneRessource, uint32_t ANumeroAncienneRelation,
                              std::span<const uint32_t> ANouvellesRessources, const TypeDomaine& ADomaine,
                              const TypeParametresDiagnostic& AParametres) {
  // Cleared before the empty check, so that no earlier content survives on either path.
  ACoursDest.clear();
  // Nothing to replace counts as a success, and no call is made.
  if (ACours.empty()) return true;
  return AppelerServiceCours("RemplacerRessourcesCours", [&] {
    return ProxyServiceCours(ABaseXi)->RemplacerRessourcesPourTableau(ACours, ACoursDest, ANumeroAncienneRessource,
                                                                 ANumeroAncienneRelation, ANouvellesRessources,
                                                                 ADomaine, AParametres,
                                                                 OOTC::OOT_ContinuerSiErreurRetourSucces);
  });
}

bool ModifierEffectifCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t AEffectif) {
  return AppelerServiceCours("ModifierEffectifCours", [&] {
    // Functions that answer a flag from a bulk method pass this option, while those that answer a
    // course number pass OOT_ContinuerSiErreur. No list of resulting courses is requested here.
    return ProxyServiceCours(ABaseXi)->ModifierEffectifTableau(std::span<const uint32_t>(&ANumeroCours, 1), AEffectif,
                                                          OOTC::OOT_ContinuerSiErreurRetourSucces);
  });
}

bool SupprimerCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, const TypeDomaine& ADomaine, bool AVerrouillageActif,
                    bool AAvecHistorique, uint32_t ANumeroMotifAnnulation) {
  return AppelerServiceCours("SupprimerCours", [&] {
    // The literal false fills a parameter that callers of this function cannot set. The course is
    // again passed as an array of one.
    return ProxyServiceCours(ABaseXi)->SupprimerTableau(std::span<const uint32_t>(&ANumeroCours, 1), ADomaine, false,
                                                   AVerrouillageActif, AAvecHistorique, ANumeroMotifAnnulation,
                                                   OOTC::OOT_ContinuerSiErreurRetourSucces);
  });
}

// Splits one course and answers two numbers, one for the part inside the fraction and one for the
// part outside.
bool FractionnerCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, const TypeDomaine& ADomaineScission,
                      int32_t ANbSemainesScission, uint32_t& ACoursDansFraction, uint32_t& ACoursHorsFraction) {
  // The service writes straight into the caller's variables, so both are cleared first: a call
  // that fails before writing leaves 0 and not an older number.
  ACoursDansFraction = 0;
  ACoursHorsFraction = 0;
  return AppelerServiceCours("FractionnerCours", [&] {
    return ProxyServiceCours(ABaseXi)->Fractionner(ANumeroCours, ADomaineScission, ANbSemainesScission, ACoursDansFraction,
                                              ACoursHorsFraction);
  });
}

// Follows the same steps as a course creation, but the row that must exist and become current is
// the one in the relations table.
bool CreerRelationCoursRessource(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroRessource,
                                 const TypeDomaine& ADomaine, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Filled by the service and copied out after success only, so a failed call leaves ANumeroCree
  // at 0.
  uint32_t cree = 0;
  if (!AppelServiceClient("CreerRelationCoursRessource", ABaseXi, &IServiceCours::CreerRelationCours, ANumeroCours,
                          ANumeroRessource, ADomaine, true, cree))
    return false;
  ANumeroCree = cree;
  return CoursCreeCourant(ABaseXi.XiRelationCours(), ANumeroCree);
}

// The relation is identified by its course and resource, so the caller does not need the relation
// number answered at its creation.
bool SupprimerRelationCoursRessource(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroRessource) {
  return AppelServiceClient("SupprimerRelationCoursRessource", ABaseXi,
                            &IServiceCours::SupprimerRelationCoursPourRessource, ANumeroCours, ANumeroRessource);
}

bool ModifierAppelObligCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, bool AAppelOblig) {
  return AppelServiceClient("ModifierAppelObligCours", ABaseXi, &IServiceCours::ModifierAppelOblig, ANumeroCours,
                            AAppelOblig);
}

// The event type selects the invoker, so a caller needs only the manager. Nothing is raised or
// subscribed here.
TInvocateurMethodes<TEvenementBatchCours>& EvenementBatchCours(TGestionnaireInvocateursMultiples& AGestionnaire) {
  return AGestionnaire.GetInvocateurMultiple<TEvenementBatchCours>();
}

}  // namespace ks
