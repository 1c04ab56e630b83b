// The grading services' service (TServiceServiceNotation): the only writer of
// the grading services, their sub-services, their links to resources,
// modules, periods and kinds of assessment, and of the students' bonuses.
//
// A service is one subject graded for some publics (classes, TD and option
// groups, groups of classes) by some teachers. It has at most one level of
// sub-services; it sits in one grading module per class (its position in the
// module, among the services of the same parent, kept contiguous from 0); it
// has one row per grading period of its publics plus the whole year's row
// (period 0), where its calculation settings live.
//
// Rights. Composition needs "Gérer les modules et services de notation" for a
// root service and "Gérer les sous-services" for a sub-service (what the
// service is, or will be for Creer); the periods of a service and the
// calculation settings need "Modifier les paramètres de calcul des moyennes";
// the ECTS thresholds and the kinds need the right of modules and services.
//
// Transactions. Every element of a bulk operation, and every operation on one
// service, runs in a nested transaction of its own: the first failure ends the
// element and leaves it as it was (the elements done before it stay, unless
// the caller's own transaction is rolled back). The kind operations open one
// transaction around the whole call under OOT_AnnulerSiErreur.
//
// Refusals: TResultatBaseDroitsInsuffisants (a right), TResultatBaseModification
// Impossible (a wrong kind of argument: a room as a public, a sub-service where
// a root is needed, a value outside its bounds), TResultatBaseModification
// ElementImpossible (a state that forbids the change: assessments in the way,
// closed periods, a sub-service as parent), TResultatBaseSuppressionElement
// Impossible (a refused deletion); a missing row raises the table's
// missing-article exception. Values: thresholds, bonuses and coefficients are
// grading values whose hundredths are 0 to 99; a threshold is a mark or "no
// mark" (65534), a coefficient a mark of 0 or more, a bonus any mark; ECTS
// points run from 0 to 500.
//
// Other services reached through the base's proxy list: the modules'
// (IServiceModuleNotation: a module named after the subject is made for a
// class on demand and deleted when its last service leaves it), the
// assessments' (IServiceDevoir.ModifierService: a new sub-service takes its
// parent's assessments), the appraisals' (IServiceAppreciation.
// SupprimerTableau: a period taken off a service takes its appraisals).
//
// Generation from courses (GenerationAutomatique): one service per course and
// grading module of its classes (the modules named after the course's
// curriculum modules), unless an identical one exists; services with the
// same publics are put under one parent. An element is a unit of one course;
// a failed unit is recorded against its course. A sub-service made there
// stays in its parent's modules (only a root service is moved into the unit's
// module).
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "database/distant/ResultatsTableau.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/services/ServiceKS.h"

namespace ks {

struct IEditionResultatOperationTableau;
struct TypeRelationPeriodeNotationServiceNotation;

class TServiceServiceNotation : public TServiceKS, public virtual IServiceServiceNotation {
  KS_CLASSE_DECLAREE(TServiceServiceNotation, TServiceKS)
  KS_INTERFACES(IServiceServiceNotation, IInvokable)
 public:
  TServiceServiceNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  // --- composition ---
  void Creer(const uint32_t& ANumeroMatiere, const uint32_t& ANumeroServicePere,
             std::span<const uint32_t> ANumerosPublics, std::span<const uint32_t> ANumerosProfs,
             uint32_t& ANumeroCree) override;
  Ptr<IResultat> GenerationAutomatique(std::span<const uint32_t> ANumerosCours,
                                       TypeOptionGenerationServicesNotation AOptionsGeneration,
                                       TypeOptionOperationTableau AOption) override;
  bool Fusionner(std::span<const uint32_t> ANumerosServicesNotation, uint32_t& ANumeroServiceFusionne) override;
  Ptr<IResultat> ModifierMatiere(std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroMatiere,
                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierModule(std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPromotion,
                                uint32_t ANumeroModuleNotation, TypeOptionOperationTableau AOption) override;
  void ModifierOrdre(uint32_t ANumeroServiceNotation, uint32_t ANumeroPromotion, uint32_t AOrdre) override;
  Ptr<IResultat> ModifierPere(std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPere,
                              TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterRessources(std::span<const uint32_t> ANumerosServicesNotation,
                                   std::span<const uint32_t> ANumerosRessources,
                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverRessources(std::span<const uint32_t> ANumerosServicesNotation,
                                   std::span<const uint32_t> ANumerosRessources,
                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterPeriodesNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                         std::span<const uint32_t> ANumerosPeriodesNotation,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverPeriodesNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                         std::span<const uint32_t> ANumerosPeriodesNotation,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierPeriodesActives(std::span<const uint32_t> ANumerosServicesNotation,
                                         std::span<const uint32_t> ANumerosPeriodesNotation, bool APeriodesActives,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosServicesNotation,
                           TypeOptionOperationTableau AOption) override;

  // --- settings ---
  Ptr<IResultat> ModifierEstFacultatif(std::span<const uint32_t> ANumerosServicesNotation, bool AEstFacultatif,
                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierAvecParamParDefaut(std::span<const uint32_t> ANumerosServicesNotation,
                                            bool AAvecParamParDefaut, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierOptionsBulletin(std::span<const uint32_t> ANumerosServicesNotation,
                                         const TypeOptionsAffichageServicesPourBulletin& AOptionsBulletin,
                                         const TypeOptionsAffichageServicesPourBulletin& AMasque,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMoyenneEliminatoireECTS(std::span<const uint32_t> ANumerosServicesNotation,
                                                 uint16_t AMoyenneEliminatoireECTS,
                                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMoyenneParSousMatiereDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                                uint32_t ANumeroPeriodeNotation,
                                                                bool AMoyenneParSousMatiere,
                                                                TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierAvecBonusDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                    uint32_t ANumeroPeriodeNotation, bool AAvecBonus,
                                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoefficientDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                      uint32_t ANumeroPeriodeNotation, uint16_t ACoefficient,
                                                      TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierArrondiEleveDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                       uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
                                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierArrondiClasseDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                        uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
                                                        TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoefficientNoteHauteDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                               uint32_t ANumeroPeriodeNotation, uint16_t ACoefficient,
                                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoefficientNoteBasseDePeriodeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                               uint32_t ANumeroPeriodeNotation, uint16_t ACoefficient,
                                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierBonusMalusDEleve(std::span<const uint32_t> ANumerosServicesNotation,
                                          uint32_t ANumeroPeriodeNotation, uint32_t ANumeroEleve,
                                          uint16_t ABonusMalus, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNombrePointECTS(std::span<const uint32_t> ANumerosServicesNotation, int32_t ANombrePointECTS,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMoyenneSeuilECTS(std::span<const uint32_t> ANumerosServicesNotation,
                                          uint16_t AMoyenneSeuilECTS, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterGenresDeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                         std::span<const uint32_t> ANumerosGenresNotation,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverGenresDeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                         std::span<const uint32_t> ANumerosGenresNotation,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoefficientDeGenreNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                    uint32_t ANumeroGenreNotation, uint16_t ACoefficient,
                                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierGenreParDefautDeService(std::span<const uint32_t> ANumerosServicesNotation,
                                                 uint32_t ANumeroGenreNotation,
                                                 TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  using FEtapeService = std::function<void(uint32_t)>;
  // The bulk frame of this service: each element AEtape(service) in a nested
  // transaction of its own, no transaction around the loop.
  Ptr<IResultat> ParService(TypeOperationTableau AOperation, std::span<const uint32_t> AServices,
                            TypeOptionOperationTableau AOption, const FEtapeService& AEtape);
  // The kinds' frame: each pair (service, kind) in its own block, each
  // service a success after its kinds; one transaction under OOT_AnnulerSiErreur.
  Ptr<IResultat> ParServiceEtGenre(std::span<const uint32_t> AServices, std::span<const uint32_t> AGenres,
                                   TypeOptionOperationTableau AOption,
                                   const std::function<void(uint32_t, uint32_t)>& AEtape);

  // --- the family of a service ---
  uint32_t PereDe(uint32_t AService);
  bool EstSousService(uint32_t AService) { return PereDe(AService) != 0; }
  TCardinalDynArray SousServicesDe(uint32_t AService);
  // The right of a root service, or of a sub-service.
  void ExigerDroitRacineOuSous(bool ASousService);
  void ExigerDroitDuService(uint32_t AService) { ExigerDroitRacineOuSous(EstSousService(AService)); }
  bool ADesDevoirs(uint32_t AService);
  bool FamilleADesDevoirs(uint32_t AService);

  // Creer's steps; without ANiveauPropre in the caller's transaction (which a failure goes through)
  // rather than a level of its own.
  void CreerService(uint32_t AMatiere, uint32_t APere, std::span<const uint32_t> ANumerosPublics,
                    std::span<const uint32_t> ANumerosProfs, uint32_t& ANumeroCree, bool ANiveauPropre);

  // --- resources and periods ---
  uint32_t Rattachement(uint32_t ARessource);
  bool APeriodes(uint32_t ARessource);
  TCardinalDynArray ComposantesDe(uint32_t AGroupe);
  // The grading periods a resource brings to a service (those of its class,
  // of its components' attachments for a group; none for a teacher).
  TCardinalDynArray PeriodesApporteesPar(uint32_t ARessource);

  // --- modules ---
  // The module of the service (whose parent is APere, 0 for a root) for the resource's class, found or made.
  uint32_t ModuleDeServicePourRessource(uint32_t AService, uint32_t ARessource, uint32_t APere);
  // Links the service to the module under its parent, last; nothing when linked.
  void LierAuModule(uint32_t AService, uint32_t AModule, uint32_t APere);
  // Deletes the link row and closes up the order of its module and parent.
  void DelierDuModule(uint32_t ALien);
  // The modules of AModules with no service left whose label is one of ALibelles, deleted through the modules' service.
  void SupprimerModulesVides(const TCardinalDynArray& AModules, const QStringList& ALibelles);

  // --- element steps ---
  // What the creation of a service knows of it while its steps run, so that they need not ask the
  // base: a new service has no sub-service and no assessment, its parent is Pere, the attachments
  // of its resources are those of the resources its steps linked, and it has period rows (its year
  // row among them) once a step made one.
  struct TServiceNouveau {
    uint32_t Pere = 0;
    TCardinalDynArray Rattachements;
    bool AvecLignes = false;
  };
  // ANouveau: the service is being created (nil otherwise).
  void AjouterRessourceElement(uint32_t AService, uint32_t ARessource, TServiceNouveau* ANouveau = nullptr);
  void EnleverRessourceElement(uint32_t AService, uint32_t ARessource, bool AForce);
  void AjouterPeriodeElement(uint32_t AService, uint32_t APeriode);
  // The same with the service's parent known (APere, 0 for a root); with AActive a row made for the
  // period comes in active (the caller has found that the activation would take it). Whether the
  // period's row was made.
  bool AjouterPeriodeElement(uint32_t AService, uint32_t APeriode, uint32_t APere, bool AActive,
                             TServiceNouveau* ANouveau);
  void EnleverPeriodeElement(uint32_t AService, uint32_t APeriode);
  // ANonClotureeSue: the caller has just found the period open for the service.
  void ModifierPeriodeActiveElement(uint32_t AService, uint32_t APeriode, bool AActive, bool ANonClotureeSue = false);
  void SupprimerElement(uint32_t AService);
  // ANouveau: the service is being created (it has no kind and no sub-service yet).
  void AjouterGenreElement(uint32_t AService, uint32_t AGenre, bool ANouveau = false);
  void ModifierGenreParDefautElement(uint32_t AService, uint32_t AGenre);
  void ModifierNombrePointECTSElement(uint32_t AService, int32_t APoints, bool ACascade);
  void ModifierModuleElement(uint32_t AService, uint32_t AClasse, uint32_t AModule);
  // Moves the service (and the sub-services graded for the module's class)
  // from its module for AClasse to AModule; a module named after its subject
  // left empty is deleted.
  void DeplacerDansModule(uint32_t AService, uint32_t AClasse, uint32_t AModule);
  void ModifierPereElement(uint32_t AService, uint32_t APere);
  // The services of subject AMatiere linked to a resource of ARessources or, with AClasse, to a TD or
  // option of a partition of that class; ascending.
  TCardinalDynArray ServicesAtteints(uint32_t AMatiere, const TCardinalDynArray& ARessources, uint32_t AClasse);
  // The units of one course of GenerationAutomatique, recorded in AResultat.
  void GenererPourCours(uint32_t ACours, TypeOptionGenerationServicesNotation AOptions,
                        TypeOptionOperationTableau AOption, IEditionResultatOperationTableau& AResultat);
  // The common steps of a per-period setter: the right, the period still open
  // for the service, the service modifiable, the period existing (0 allowed);
  // the service's row for the period, 0 when it has none.
  uint32_t LigneReglagePeriode(uint32_t AService, uint32_t APeriode);
  // The coefficient of the highest or lowest mark (AChamp) of each service's
  // row for a period, under the sub-subject rule.
  Ptr<IResultat> ModifierCoefficientNoteExtreme(std::span<const uint32_t> AServices, uint32_t APeriode,
                                                uint16_t ACoefficient, TypeOptionOperationTableau AOption,
                                                uint16_t TypeRelationPeriodeNotationServiceNotation::*AChamp);
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceServiceNotation();
void RetirerServiceServiceNotation();

}  // namespace ks
