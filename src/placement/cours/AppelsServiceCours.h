// The course service's calls of the course import, the course entries of the
// web spaces and the table export: they change courses as a client does,
// through the base's course service (IServiceCours), and never raise. Each
// routine is one call (a bulk method with a one-course array); any exception
// becomes the plain answer (false, or the course given back) and is written
// to the "Services" trace with the routine's name, like the other client
// functions (model/services/FonctionsClientServices.h). A result counts as
// no error when absent or when it does not say it is one. After a creation
// the created row is made current in its table.
//
// Threads: the main thread, like the services.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;
class TGestionnaireInvocateursMultiples;
struct TypeParametresDiagnostic;
enum class TypeProtectionAcces : uint8_t;
template <class E>
class TInvocateurMethodes;
template <class S>
class TMethode;
using TEvenementBatchCours = TMethode<void(TBaseXiKS*)>;

// A resource of a new course with the weeks it attends.
struct TypeRessourceEtDomaine {
  uint32_t Ressource = 0;
  TypeDomaine Domaine;
};

// A mobile course (no course weeks, its potential weeks given), a fixed one
// (course and potential weeks both ADomaine, its week count theirs, not
// cumulable). True when the new course exists; it is then the course
// table's current row and ANumeroCree (0 otherwise).
bool CreerCoursMobile(TBaseXiKS& ABaseXi, uint32_t ANumeroMatiere, int32_t ADuree,
                      std::span<const TypeRessourceEtDomaine> ARessources, bool AEstVariable,
                      const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstCumulable,
                      uint32_t& ANumeroCree);
bool CreerCoursFixe(TBaseXiKS& ABaseXi, uint32_t ANumeroMatiere, int32_t ADuree,
                    std::span<const TypeRessourceEtDomaine> ARessources, bool AEstVariable, const TypeDomaine& ADomaine,
                    uint32_t& ANumeroCree);
bool AffecterCursusCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroCursus, uint32_t ANumeroModule);

// The property of ANumeroCours on ADomaine (going on after an error): the
// first course the call answers (the course split off keeps the change), or
// ANumeroCours on failure.
uint32_t ModifierPonderationAvantApportCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroPonderation,
                                             const TypeDomaine& ADomaine);
uint32_t ModifierPonderationApresApportCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroPonderation,
                                             const TypeDomaine& ADomaine);
uint32_t ModifierPonderationT2Cours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroPonderation,
                                    const TypeDomaine& ADomaine);
uint32_t ModifierTypologieCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroTypologie,
                                const TypeDomaine& ADomaine);
uint32_t ModifierSiteCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroSite, const TypeDomaine& ADomaine);
uint32_t ModifierMemoCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, const QString& AMemo, const TypeDomaine& ADomaine);

bool ModifierProtectionCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeProtectionAcces AProtection,
                             uint32_t ANumeroCopieUtilisateur);
// An empty ACours makes no call (true).
bool RemplacerRessourcesCours(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours, TCardinalDynArray& ACoursDest,
                              uint32_t ANumeroAncienneRessource, uint32_t ANumeroAncienneRelation,
                              std::span<const uint32_t> ANouvellesRessources, const TypeDomaine& ADomaine,
                              const TypeParametresDiagnostic& AParametres);
bool ModifierEffectifCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t AEffectif);
// Never forcing the rights.
bool SupprimerCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, const TypeDomaine& ADomaine, bool AVerrouillageActif,
                    bool AAvecHistorique, uint32_t ANumeroMotifAnnulation);
bool FractionnerCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, const TypeDomaine& ADomaineScission,
                      int32_t ANbSemainesScission, uint32_t& ACoursDansFraction, uint32_t& ACoursHorsFraction);
// Testing the resource's protection. True when the new relation exists; it
// is then the relation table's current row.
bool CreerRelationCoursRessource(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroRessource,
                                 const TypeDomaine& ADomaine, uint32_t& ANumeroCree);
bool SupprimerRelationCoursRessource(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroRessource);
bool ModifierAppelObligCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, bool AAppelOblig);

// The invoker of the course batches' event in AGestionnaire.
TInvocateurMethodes<TEvenementBatchCours>& EvenementBatchCours(TGestionnaireInvocateursMultiples& AGestionnaire);

}  // namespace ks
