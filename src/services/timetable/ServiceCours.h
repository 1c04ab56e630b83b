// The course service (TServiceCours): the server side of IServiceCours, one
// per planning base, made by the base's creation table. Every slot of the
// interface exists; the operations not built yet refuse every call with
// "La méthode IServiceCours.<name> n'est pas encore implémentée" (an
// Exception), so a client or a local caller is told, never answered wrongly.
//
// Registration. DeclarerProxies builds the description of IServiceCours,
// binds its article-number parameters (DeclarerSerialisateursArticles) and
// registers one proxy for the planning's clients. The bindings are data
// (LiaisonsDeclarees): a parameter name binds it in every method that has it,
// unless the row names its method; two rows bind a number to the table its
// kind parameter chooses. A row that binds nothing fails the registration.
// Array parameters are bound by their elements ("ATableauCours.Elements"),
// so a client holding another copy of the base sends idents and the service
// receives its own numbers.
//
// The frames every course operation follows:
//  - one course (ExecuterSurCours): the user operation opened with its kind
//    and the connected user's copy as author, a nested transaction (rolled
//    back when anything raises), the operation's checks and changes, the
//    course-operation journal where the operation says so;
//  - an array of courses (ExecuterTableauCours): the option checked first
//    (TResultatBaseContexteIncorrect outside the three); one user operation;
//    a number that is no course fails as its element (EExceptionArticleInexistant);
//    the bulk result made over the course table (tolerant when the method
//    reports destination courses); each course's step in its own nested
//    transaction, its failure handed to the bulk result with the course;
//    under OOT_AnnulerSiErreur the whole loop in a transaction of its own,
//    so the first failure leaves nothing of the call; the destination array
//    names only courses that still exist.
//
// Rights: missing rights raise TResultatBaseDroitsInsuffisants, a call that
// breaks its contract (wrong kind of course) TResultatBaseContexteIncorrect.
//
// Protections (CreerProtection, SupprimerProtection, SupprimerLesProtections,
// ModifierProtection): each needs the course modification right and a course
// that is not protected against the caller (the server's own work, with
// nobody connected, is not a caller a course is protected against), so a
// user locked out of a course never grants himself access nor makes himself
// its owner. A grant that would change nothing (a child course: its father's
// rows count; a user who administers this data server, the supervisor, a
// user whose profile here is of consultation or who has none; a group copy
// without users-base group, or of a group of administrators or of
// consultation, its kind as the users base answers it, IGroupesBaseUtilisateurs)
// creates nothing and raises the cancellation
// counted among the successes (TResultatBaseAnnulationTraitementSansErreur).
//
// EnregistrerAnnulationCours: records a course's cancellation on some weeks
// (the course's placed weeks among them), its resources' links cut to those
// weeks, for the operations that take courses off their weeks.
//
// Threads: the main thread. Ownership: as TServiceKS (the proxy holds the
// service; the service points at its base).
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <span>

#include "database/services/ServiceBase.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/sql/TextesCours.h"
#include "services/timetable/EditionCours.h"
#include "model/services/DerniereOperationCours.h"
#include "model/services/ServiceDonnee.h"

namespace ks {

struct IEditionResultatOperationTableau;
struct IInfoServiceInvocable;
struct TypeCours;
struct TypeRelationCours;

// Old to new course numbers of the courses a compaction merged away.
using TCorrespondancesCours = std::map<uint32_t, uint32_t>;

// Which table a bound parameter of the course service designates.
enum class TypeTableCours : uint8_t {
  Cours,
  RelationCours,
  Ressource,
  Matiere,
  Site,
  SousFamille,
  DemandeReservation,
  AnnulationCours,
  MotifAnnulation,
  Cursus,
  Module,
  ModeleCours,
  Ponderation,
  TypologieCours,
  RegroupementCours,
  ProtectionCours,
  CopieUtilisateur,
  ParDemandeur,   // the kind AGenreDemandeur chooses: resources (teacher) or user copies (user)
  ParAdministre,  // the kind AGenreAdministre chooses: user-group copies (Grp) or user copies (User)
};

// One binding: parameter Parametre of method Methode (nullptr: of every
// method that has a parameter of that name) is an article number of Table.
struct TypeLiaisonCours {
  const char* Parametre;
  TypeTableCours Table;
  const char* Methode = nullptr;
};

class TServiceCours : public TServiceDonnee, public virtual IServiceCours {
  KS_CLASSE_DECLAREE(TServiceCours, TServiceDonnee)
  KS_INTERFACES(IServiceCours, IInvokable)
 public:
  TServiceCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonCours> LiaisonsDeclarees();

  void Creer(uint32_t ANumeroMatiere, int32_t ADuree, std::span<const uint32_t> AListeRessource,
             const TDomaineDynArray& AListeDomaine, bool AEstVariable, const TypeDomaine& ADomaineCours,
             const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstMobile, bool AEstCumulable,
             const TypeOptionsOrdreCours& AOptionOrdre, uint32_t& ANumeroCree) override;
  void CreerPourReservationSalle(TypeDemandeurDemandeReservation AGenreDemandeur, uint32_t ANumeroDemandeur,
                                 uint32_t ANumeroMatiere, int32_t ADuree, std::span<const uint32_t> AListeRessource,
                                 const TDomaineDynArray& AListeDomaine, const TypeDomaine& ADomaineCours,
                                 uint32_t ANumeroSite, uint32_t AEffectif,
                                 std::span<const uint32_t> ATableauSousFamille, TCardinalDynArray& ATableauDemandeCrees,
                                 uint32_t& ANumeroCree) override;
  Ptr<IResultat> CreerAPartirAnnulationSeanceRattrapage(uint32_t ANumeroAnnulationCours,
                                                        const TypeDomaine& ADomaineCreation,
                                                        uint32_t& ANumeroCours) override;
  Ptr<IResultat> CreerAPartirAnnulationRetablirSeance(uint32_t ANumeroAnnulationCours,
                                                      const TypeDomaine& ADomaineCreation, TypeEtatCours AEtat,
                                                      bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                                                      uint32_t& ANumeroCours) override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauCours, const TypeDomaine& ADomaineDeReference,
                                  TCardinalDynArray& ATableauCoursDupliques,
                                  TypeOptionOperationTableau AOption) override;
  void AffecterCursus(uint32_t ANumeroCours, uint32_t ANumeroCursus, uint32_t ANumeroModule) override;
  void AppliquerModeleCours(uint32_t ANumeroCours, uint32_t ANumeroModeleCours, const TypeDomaine& ADomaine,
                            bool AAppliquerType, bool AAppliquerProprietesPlacement, bool AAppliquerDuree) override;
  void ModifierCursus(uint32_t ANumeroCours, std::span<const uint32_t> ATableauCursusAjoutes,
                      std::span<const uint32_t> AModulesAjoutes, std::span<const uint32_t> ATableauCursusEnleves,
                      std::span<const uint32_t> AModulesEnleves) override;
  Ptr<IResultat> ModifierCursusTableau(std::span<const uint32_t> ATableauCours,
                                       std::span<const uint32_t> ATableauCursusAjoutes,
                                       std::span<const uint32_t> AModulesAjoutes,
                                       std::span<const uint32_t> ATableauCursusEnleves,
                                       std::span<const uint32_t> AModulesEnleves,
                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierPonderationAvantApportTableau(std::span<const uint32_t> ATableauCours,
                                                       uint32_t ANumeroPonderation,
                                                       const TypeDomaine& ADomaineTraitement,
                                                       TCardinalDynArray& ATableauCoursDest,
                                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierPonderationApresApportTableau(std::span<const uint32_t> ATableauCours,
                                                       uint32_t ANumeroPonderation,
                                                       const TypeDomaine& ADomaineTraitement,
                                                       TCardinalDynArray& ATableauCoursDest,
                                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierPonderationT2Tableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroPonderation,
                                              const TypeDomaine& ADomaineTraitement,
                                              TCardinalDynArray& ATableauCoursDest,
                                              TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierTypologieTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroTypologie,
                                          const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierSiteTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroSite,
                                     const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest,
                                     TypeOptionOperationTableau AOption) override;
  void CreerProtection(uint32_t ANumeroCours, TypeGenreAdministre AGenreAdministre,
                       uint32_t ANumeroAdministre) override;
  void SupprimerProtection(uint32_t ANumeroProtectionCours) override;
  void SupprimerLesProtections(uint32_t ANumeroCours) override;
  void ModifierProtection(uint32_t ANumeroCours, TypeProtectionAcces AProtection,
                          uint32_t ANumeroCopieUtilisateur) override;
  void MAJRelationsCoursPourPere(uint32_t ANumeroCoursPere) override;
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t> ATableauCours, const QString& AMemo,
                                     const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest,
                                     TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMatiereTableauPere(std::span<const uint32_t> ATableauCours, uint32_t ANumeroMatiere,
                                            TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMatiereTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroMatiere,
                                        const TypeDomaine& ADomaineTraitement,
                                        const TypeParametresDiagnostic& AParametresDiagnostic,
                                        TCardinalDynArray& ATableauCoursDest,
                                        TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDureeTableau(std::span<const uint32_t> ATableauCours, int32_t ADuree, bool AParLeHaut,
                                      bool AAutoriseSurIndisp, const TypeDomaine& ADomaineTraitement,
                                      TCardinalDynArray& ATableauCoursDest,
                                      TypeOptionOperationTableau AOption) override;
  void ModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t& ANumeroCoursHorsPlacement,
                     int32_t APlace, TypeEtatCours AEtat, const TypeDomaine& ADomaine, bool AForcerSurBleu,
                     bool AForcerSurRouge, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                     const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe,
                     bool ASupprimerCoursHorsFraction) override;
  void ModifierPlaceReservation(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t& ANumeroCoursHorsPlacement,
                                int32_t APlace, TypeEtatCours AEtat, const TypeDomaine& ADomaine,
                                bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                                const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe,
                                bool ASupprimerCoursHorsFraction) override;
  Ptr<IResultat> DepositionnerTableau(std::span<const uint32_t> ATableauCours, bool ALeVerrouillageEstActif,
                                      const TypeDomaine& ADomaineTraitement, uint32_t ANumeroMotifAnnulation,
                                      TCardinalDynArray& ATableauCoursDest,
                                      TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RendreNonPlacableTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RendrePlacableTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest,
                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> VerrouillerTableau(std::span<const uint32_t> ATableauCours,
                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> VerrouillerJauneTableau(std::span<const uint32_t> ATableauCours,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> DeverrouillerTableau(std::span<const uint32_t> ATableauCours,
                                      TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RemplacerRessourcesPourTableau(std::span<const uint32_t> ATableauCoursSource,
                                                TCardinalDynArray& ATableauCoursDest, uint32_t ANumeroAncienneRessource,
                                                uint32_t ANumeroAncienRelationCours,
                                                std::span<const uint32_t> ATableauNouvellesRessources,
                                                const TypeDomaine& ADomaineTraitement,
                                                const TypeParametresDiagnostic& AParametresDiagnostic,
                                                TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RemplacerRessourcesEtModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest,
                                                    uint32_t ANumeroAncienneRessource,
                                                    uint32_t ANumeroNouvellesRessources,
                                                    const TypeDomaine& ADomaineTraitement, int32_t APlace,
                                                    bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                                                    const TypeParametresDiagnostic& AParametresDiagnostic) override;
  void AjouterRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaineAAjouter,
                        const TypeParametresDiagnostic& AParametresDiagnostic) override;
  void SoustraireRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaineASoustraire,
                           const TypeDomaine& ADomaineTraitement, bool ARemplacementRess) override;
  Ptr<IResultat> ModifierEffectifTableau(std::span<const uint32_t> ATableauCours, uint32_t AEffectif,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierStatusExportVelmaraTableau(std::span<const uint32_t> ATableauCours,
                                                    TypeStatusExportationVelmara AStatusExportVelmara,
                                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierRegroupementTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroRegroupementCours,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierRespecterPausesTableau(std::span<const uint32_t> ATableauCours, bool ARespecterPauses,
                                                TypeOptionOperationTableau AOption) override;
  void AjouterUneDisponibilite(uint32_t ANumeroCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                               int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                               int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override;
  Ptr<IResultat> AjouterUneDisponibiliteTableau(std::span<const uint32_t> ATableauCours,
                                                TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                                                int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                                                int32_t APlaceJourFin, int32_t& ANbTotalementTraites,
                                                int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
                                                TypeOptionOperationTableau AOption) override;
  void EnleverUneDisponibilite(uint32_t ANumeroCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                               int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                               int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override;
  Ptr<IResultat> EnleverUneDisponibiliteTableau(std::span<const uint32_t> ATableauCours,
                                                TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                                                int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                                                int32_t APlaceJourFin, int32_t& ANbTotalementTraites,
                                                int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
                                                TypeOptionOperationTableau AOption) override;
  void SupprimerDisponibilitesDuGenre(uint32_t ANumeroCours, TypeGenreDisponibilite AGenre) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCours, const TypeDomaine& ADomaineTraitement,
                                  bool AForcerLesDroits, bool ALeVerrouillageEstActif, bool AAvecHistorique,
                                  uint32_t ANumeroMotifAnnulation, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroCours) override;
  Ptr<IResultat> CompacterTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> MettreAJourCompactabilite(uint32_t ANumeroCours) override;
  Ptr<IResultat> Fractionner(uint32_t ANumeroCours, const TypeDomaine& ADomaineScission, int32_t ANbSemainesScission,
                             uint32_t& ANumeroCoursDansFraction, uint32_t& ANumeroCoursHorsFraction) override;
  Ptr<IResultat> ModifierProprietesPlacementTableau(std::span<const uint32_t> ATableauCours, bool AFractionnable,
                                                    TypeMobiliteCours AMobilite,
                                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMobiliteTableau(std::span<const uint32_t> ATableauCours, bool AMobile,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDomainesTableau(std::span<const uint32_t> ATableauCours,
                                         const TypeParamModifExistenceCours& AParamModif, bool AAvecHistorique,
                                         uint32_t ANumeroMotifAnnulation, TCardinalDynArray& ATableauCoursDest,
                                         int32_t& ANbCoursSupprimes, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDomaineRessourceTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroRessource,
                                                 const TypeParamModifDomaineRessource& AParamModif,
                                                 int32_t& ANbCoursModifies,
                                                 TypeOptionOperationTableau AOption) override;
  void CreerRelationCours(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaine,
                          bool ATesterSiRessourceProtegee, uint32_t& ANumeroCree) override;
  void ModifierRelationCours(uint32_t ANumeroRelationCours, const TypeDomaine& ADomaine) override;
  void SupprimerRelationCours(uint32_t ANumeroRelationCours, bool AAussiLesFils) override;
  void SupprimerRelationCoursPourRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource) override;
  void RegrouperCoursSimpleDansCoursPere(std::span<const uint32_t> ATableauCours, bool AEstVariable, bool AEstMobile,
                                         bool AEstCumulable, uint32_t& ANumeroCree) override;
  void RegrouperSimpleOuFilsDansPere(std::span<const uint32_t> ATableauCours, uint32_t& ANumeroPere) override;
  void ModifierAppelOblig(uint32_t ANumeroCours, bool AAppelOblig) override;
  Ptr<IResultat> ModifierAppelObligTableau(std::span<const uint32_t> ATableauCours, bool AAppelOblig,
                                           TypeOptionOperationTableau AOption) override;
  void Permuter(uint32_t ANumeroCours, uint32_t ANumeroCours2, const TypeDomaine& ADomaine1,
                const TypeDomaine& ADomaine2, uint32_t& ANumeroCoursPermuter1,
                uint32_t& ANumeroCoursPermuter2) override;
  void NommerRegroupement(uint32_t ANumeroCours, const TypeDomaine& ADomaine, const QString& ALibelle,
                          const TColor& ACouleur, uint32_t& ANumeroGroupe) override;
  Ptr<IResultat> RemplacerSallesParGroupeDeSalle(std::span<const uint32_t> ATableauCours,
                                                 std::span<const uint32_t> ATableauSalles, const TypeDomaine& ADomaine,
                                                 const TypeParametresDiagnostic& AParametresDiagnostic,
                                                 TypeOptionOperationTableau AOption) override;

  // Records the cancellation of course ACours on the weeks ADomaine (those
  // the course is placed on) for reason AMotif (which must exist: 0 and a
  // missing reason raise EExceptionArticleInexistant), with a link for each
  // resource link of the course that meets those weeks, cut to them. Needs
  // the right to modify, create or delete courses. In a nested transaction:
  // a refusal leaves nothing. The new cancellation's number.
  uint32_t EnregistrerAnnulationCours(uint32_t ACours, const TypeDomaine& ADomaine, uint32_t AMotif);

  // --- placement and locking (VerrouillageCours.cpp) ---
  // The core of ModifierPlace (checks of the caller's right and protection
  // made before): course ACours posed in AEtat at APlace on ASemaines (a
  // locked course placed again keeps its lock), after the placement engine's
  // diagnosis of the place unless AForcerSurRouge: the asked weeks meeting a
  // holiday, a red symptom or, unless AForcerSurBleu, a blue one within the
  // course's potential weeks raise TResultatBaseAnnulationTraitementAvecErreur.
  // Weeks outside the year, a state outside the enumeration or a place
  // outside the grid raise TResultatBaseContexteIncorrect before anything.
  // ADest: the course posed; AHors: the course that kept the other weeks
  // (deleted with ASupprimerHors, through SupprimerTableau and its right).
  // One nested transaction: a refusal leaves nothing.
  void ModifierPlaceCours(uint32_t ACours, uint32_t& ADest, uint32_t& AHors, int32_t APlace, TypeEtatCours AEtat,
                          const TypeDomaine& ASemaines, bool AForcerSurBleu, bool AForcerSurRouge, bool AFerieAutorise,
                          bool AVerrouillage, const TypeDomaine& ATraitement, const TypeDomaine& ASelfGenant,
                          bool ASupprimerHors);

  // --- deletion (SuppressionCours.cpp) ---
  // Course ACours loses the weeks ADomaine (the locked weeks left out), or
  // goes whole when nothing of it is left (always with ARecursif), in one
  // nested transaction. Needs the deletion right (AForcer counts only
  // through ForcageAccorde); a course protected against the caller, locked
  // (Impose, TjsPose) or with nothing to lose raises
  // TResultatBaseSuppressionElementImpossible. With AHistorique the whole
  // deletion records a cancellation for AMotif. AResultat: the step's result.
  void SupprimerCoursSurDomaine(uint32_t ACours, TypeDomaine ADomaine, bool AForcer, bool AVerrouillage,
                                bool ARecursif, bool AHistorique, uint32_t AMotif, Ptr<IResultat>& AResultat);

  // --- week changes (SemainesCours.cpp) ---
  // One course of ModifierDomainesTableau in its own user operation and
  // nested transaction (AHistorique: the removed course weeks recorded as a
  // cancellation for AMotif first). Weeks outside the year or a future
  // place outside the grid: TResultatBaseContexteIncorrect; an empty
  // change TResultatBaseModificationImpossible; no course modification
  // right TResultatBaseDroitsInsuffisants; a change refused
  // TResultatBaseAnnulationTraitementAvecErreur. ACoursResultat: the course
  // that carries the change, 0 when it was deleted.
  void ModifierDomainesCours(uint32_t ACours, const TypeParamModifExistenceCours& AParam, uint32_t& ACoursResultat,
                             uint32_t AMotif, bool AHistorique);
  // The change itself (see SemainesCours.cpp): whether it was made. No
  // checks but the change's test, no operation or transaction of its own:
  // a false answer may follow writes the caller's transaction must undo.
  bool ModifierExistenceCoursCourant(uint32_t ACours, const TypeParamModifExistenceCours& AParam,
                                     uint32_t& ACoursResultat);
  // AParam written on course ACours's row (added, removed course weeks,
  // added potential weeks, lessons, removed potential weeks, in that
  // order), then, with AMajRelations, its relations following it.
  void AppliquerParamModifExistence(uint32_t ACours, const TypeParamModifExistenceCours& AParam, bool AMajRelations,
                                    bool AToutMarquer);
  // New potential weeks, lessons and course weeks on row ACours (empty or 0:
  // unchanged): a fixed course's potential weeks are its course weeks, an
  // unplaced mobile course gains lessons instead of course weeks.
  static void AffecterDomainesCours(TypeCours& ACours, const TypeDomaine& ADomainePotentiel, int32_t ALecons,
                                    TypeDomaine ADomaineCours);

  // The one-course frame: the user operation AOperation, a nested
  // transaction committed when ACorps returns (rolled back when it raises).
  template <class F>
  void ExecuterSurCours(TypeOperationUtilisateur AOperation, F&& ACorps) {
    const TNotifieurDebutFinOperationCours operation = OuvrirOperation(AOperation);
    TTransactionService transaction(*this);
    ACorps();
    transaction.Terminer(nullptr);
  }

  // The bulk frame over ACours (see the top of this file). AEtape(course)
  // runs one course and answers the course that carries the change (the
  // course itself, or where a split or a merge put it), appended to
  // *ADestination (nil: the method reports none); with AAjouterEchec a
  // failed course is appended too. With AJournaliser each success is
  // recorded in the course-operation journal under AOperation.
  template <class F>
  Ptr<IResultat> ExecuterTableauCours(TypeOperationUtilisateur AOperation, std::span<const uint32_t> ACours,
                                      TypeOptionOperationTableau AOption, TCardinalDynArray* ADestination,
                                      bool AAjouterEchec, bool AJournaliser, F&& AEtape) {
    if (ADestination) ADestination->clear();
    VerifierOptionOperationTableau(AOption);
    const TNotifieurDebutFinOperationCours operation = OuvrirOperation(AOperation);
    TCardinalDynArray collectes;
    const auto etape = [&](uint32_t ACoursEtape) -> Ptr<IResultat> {
      uint32_t porteur = 0;
      try {
        ControlerCoursExiste(ACoursEtape);
        TTransactionService transaction(*this);
        porteur = AEtape(ACoursEtape);
        transaction.Terminer(nullptr);
      } catch (const Exception&) {
        if (AAjouterEchec) collectes.push_back(ACoursEtape);
        throw;
      }
      collectes.push_back(porteur);
      if (AJournaliser) Journaliser(AOperation, ACoursEtape);
      return {};
    };
    Ptr<IResultat> resultat;
    if (AOption == TypeOptionOperationTableau::OOT_AnnulerSiErreur) {
      TTransactionService transaction(*this);
      resultat = ExecuterOperationTableau(TypeOperationTableau::Modification, TableCours(), ACours, AOption, etape,
                                          ADestination != nullptr);
      transaction.Terminer(nullptr);
    } else {
      resultat = ExecuterOperationTableau(TypeOperationTableau::Modification, TableCours(), ACours, AOption, etape,
                                          ADestination != nullptr);
    }
    if (ADestination) GarderCoursExistants(collectes, *ADestination);
    return resultat;
  }

  // Raises TResultatBaseDroitsInsuffisants when course ACours (which
  // exists) is protected against the caller; the server's own work (nobody
  // connected) passes.
  void ExigerCoursNonProtege(uint32_t ACours);
  // The checks of every change of course ACours: the course modification
  // right (TResultatBaseDroitsInsuffisants), the course
  // (EExceptionArticleInexistant), not protected against the caller.
  void ExigerModificationCours(uint32_t ACours);

  // --- placement properties (ProprietesPlacementCours.cpp) ---
  // One course of ModifierProprietesPlacementTableau, in its own user
  // operation and nested transaction: the checks of a change; a course
  // whose unlocked potential weeks are empty raises
  // TResultatBaseModificationHorsDomaine; a child, a change that changes
  // nothing or that PeutModifierProprietesPlacement refuses raises
  // TResultatBaseAnnulationTraitementAvecErreur. A mobility outside the
  // enumeration raises TResultatBaseContexteIncorrect.
  void ModifierProprietesPlacementCours(uint32_t ACours, bool AFractionnable, TypeMobiliteCours AMobilite);
  // The mobility of course ACours (not a child: TResultatBaseContexteIncorrect;
  // one of MobilitesAutorisees, else TResultatBaseModificationImpossible)
  // becomes AMobilite: its weeks and its children's follow (a fixed course's
  // potential weeks are its course weeks; a mobile child's are the father's
  // weeks its placed siblings leave, with its own), its children's relations
  // are given the relations of all (becoming mobile) or cut to their weeks
  // (becoming fixed). The course that carries the change (a superposable
  // course is compacted). No checks, operation or transaction of its own.
  uint32_t ModifierMobiliteCours(uint32_t ACours, TypeMobiliteCours AMobilite);
  // Whether course ACours may be split becomes AFractionnable (the same
  // value, a child, or a superposable course that may not become fixed:
  // TResultatBaseModificationImpossible), its children's too. The course
  // that carries the change. No checks, operation or transaction of its own.
  uint32_t ModifierFractionnabiliteCours(uint32_t ACours, bool AFractionnable);
  // The relations of absorbed course AAbsorbe (a fixed child; nothing
  // otherwise) given to AGarde: the one of the same resource and rank
  // gains their weeks, or a relation is made with the next rank.
  void TransfererRelationsRessources(uint32_t AAbsorbe, uint32_t AGarde);
  // The same with AAbsorbe's relations as the caller listed them.
  void TransfererRelationsRessources(uint32_t AAbsorbe, uint32_t AGarde, std::span<const uint32_t> ARelations);

  // --- compaction and destruction (CompactageCours.cpp) ---
  // The compaction of course ACours's family, in a nested transaction:
  // nothing for a simple course, a missing one or while a placement is in
  // progress. A child is tried against each sibling (one pass); a father's
  // children against each other until no two are left to try. Identical
  // children are merged (FusionnerCours); the father is rebuilt from its
  // children; a father left with one child becomes a simple course holding
  // it. Otherwise the reasons the children stay apart (NonIdentique left
  // out) become the Compactabilite of the family. The course that carries
  // ACours afterwards; ACorrespondances (cleared first) maps each merged
  // course to the course that holds it; ANonFusionnes (cleared first) names
  // the courses left apart because their merge raised (rolled back whole).
  uint32_t CompacterCours(uint32_t ACours, TCorrespondancesCours* ACorrespondances = nullptr,
                          TCardinalDynArray* ANonFusionnes = nullptr);
  // Merges sibling AAbsorbe into AGarde when they can be compacted on every
  // property (else false with the reasons): the absorbed rows move, AAbsorbe
  // is unplaced and destroyed, AGarde takes the union of the weeks and the
  // sum of the lessons. In a nested transaction of its own: a merge that
  // raises leaves both courses as they were and answers false (no reasons).
  bool FusionnerCours(uint32_t AGarde, uint32_t AAbsorbe, uint32_t& AGardeRapporte,
                      TypeEnsembleCompactabilite& ARaisons);
  // The father's state, weeks, lessons and shared fields made again from its
  // children (not a father: TResultatBaseContexteIncorrect).
  void ReconstruirePere(uint32_t APere);
  // The same, AFils given the father's children as it read them.
  void ReconstruirePere(uint32_t APere, TCardinalDynArray& AFils);
  void AbsorberFilsDansPere(uint32_t AFils, bool APremier);
  // Child AFils's share folded into its father's record AF, not written
  // (ANonPlace: the grid's not-placed value).
  void CumulerFilsDansPere(uint32_t AFils, bool APremier, TypeCours& AF, int32_t ANonPlace);
  // Child AFils unplaced, then destroyed with its relations.
  void DetruireCoursFusionne(uint32_t AFils);
  // The rows of AAbsorbe given to AGarde: curriculum links it lacks, roll
  // calls and course family memberships (one AGarde already has is deleted).
  void TransfererRelationsCursus(uint32_t AAbsorbe, uint32_t AGarde);
  void TransfererAppels(uint32_t AAbsorbe, uint32_t AGarde);
  void TransfererRelationsFamille(uint32_t AAbsorbe, uint32_t AGarde);
  static void CumulerFamilles(TypeCours& AGarde, const TypeCours& AAbsorbe);
  // Course ACours deleted with every row that names it: family memberships,
  // curriculum links, resource relations (with the children's homologues
  // when AAussiLesFils), parentage rows, availabilities, protections,
  // cancellations' links, roll calls (through their service), its oral;
  // its copies lose their source; its booking requests are refused through
  // their service (forced: TForcageServeur) and name no course. No checks
  // of its own; a neighbour's refusal raises and the caller's transaction
  // takes the deletion back (the requests' as
  // TResultatBaseSuppressionImpossible).
  void DetruireCours(uint32_t ACours, bool AAussiLesFils);
  // The same with ACours's resource relations as the caller listed them (a
  // relation gone since is passed over; one made since makes the course's
  // deletion refused as referenced).
  void DetruireCours(uint32_t ACours, bool AAussiLesFils, std::span<const uint32_t> ARelations);
  // Oral AOral (which must exist) deleted with its students' rows.
  void DetruireOral(uint32_t AOral);
  // The booking requests ADemandes of a course refused through their
  // service, forced, answered by the teacher of the operation under way
  // (when its author is a teacher); TResultatBaseSuppressionImpossible
  // when the service refuses.
  void RefuserDemandesDuCours(std::span<const uint32_t> ADemandes);

  // --- resources of courses (RessourcesCours.cpp) ---
  // The course modification right unless ARessource is a room (rooms are
  // judged by the protection tests of AjoutRessourceInterdite and
  // RetraitRessourceInterdit).
  void ExigerDroitRessourceCours(uint32_t ARessource);
  // AjouterRessource and SoustraireRessource, with the caller's right
  // checked when AExigerDroit. Without (a creation, which checked the
  // creation right first), the addition runs in the creation's operation
  // and transaction. Weeks outside the year raise TResultatBaseContexteIncorrect.
  void AjouterRessourceCours(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ADomaine,
                             const TypeParametresDiagnostic& AParametres, bool AExigerDroit);
  void SoustraireRessourceCours(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ADomaine,
                                const TypeDomaine& ATraitement, bool ARemplacement, bool AExigerDroit);
  // AParam applied to ACours (a father: to each child) and the family kept
  // whole: the father's relations with the resource (and with the groups
  // holding a class, TD or option) rebuilt, the family compacted. Whether
  // the last application did everything asked.
  bool AppliquerModifDomaineRessourceFamille(uint32_t ARessource, uint32_t ACours,
                                             const TypeParamModifDomaineRessource& AParam);
  // AAncienne (relation AAncienLien, or its first relation with the course)
  // replaced by ANouvelle (0: removed; AAncienne 0: ANouvelle added) in each
  // course of ACours on ASemaines, under the placement level; ASortie: the
  // changed courses once compacted, ascending. Each course in a nested
  // transaction of its own: its refusal goes to ABilan under its number
  // with AOption (which may raise), its success too.
  void RemplacerRessourceDansCours(uint32_t AAncienne, uint32_t AAncienLien, const TypeParametresDiagnostic& AParametres,
                                   const TypeDomaine& ASemaines, TCardinalDynArray& ASortie,
                                   std::span<const uint32_t> ACours, uint32_t ANouvelle,
                                   IEditionResultatOperationTableau* ABilan, TypeOptionOperationTableau AOption);
  void RemplacerRessourceCours(std::span<const uint32_t> ACours, uint32_t AAncienne, uint32_t AAncienLien,
                               bool ARemplacement, const TypeParametresDiagnostic& AParametres,
                               const TypeDomaine& ASemaines, uint32_t ANouvelle, std::set<uint32_t>& AChanges,
                               IEditionResultatOperationTableau* ABilan, TypeOptionOperationTableau AOption);

  // --- creation, duplication, curricula, models (CreationCours.cpp) ---
  // The creation core of Creer and CreerPourReservationSalle: a simple
  // course to be placed from the table's default row (no site), each
  // resource added on its weeks with every symptom accepted, the course
  // checked. A duration of 0 or below, a subject of 0 or missing, arrays of
  // different lengths, a number of weeks outside 0 to 52 or weeks outside
  // the year raise before anything is made. The new course.
  uint32_t CreerCoursSimple(uint32_t AMatiere, int32_t ADuree, std::span<const uint32_t> ARessources,
                            const TDomaineDynArray& ADomaines, bool AEstVariable, const TypeDomaine& ADomaineCours,
                            const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaines, bool AEstMobile,
                            bool AEstCumulable);
  // The addition of a resource to a course being created (simple, not
  // placed) when nothing of the course holds it yet (looked for with
  // AChercherPresence; the caller knows otherwise) and it is neither a
  // student group nor a room group: its one relation on ASemaines (the
  // asked weeks within the course's, the locked ones left out), as the
  // general addition would make it; false, nothing written, when it does
  // not apply (the general addition then decides). A resource the caller
  // may not add raises TResultatBaseDroitsInsuffisants.
  bool AjouterRessourceNouveauCours(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines,
                                    bool AChercherPresence);
  // The copy of ASource on the reference weeks AReference (a child under
  // new father APere when given): 0 when nothing is to copy.
  uint32_t DupliquerCours(uint32_t ASource, const TypeDomaine& AReference, uint32_t APere);
  // The curriculum link, after the locked-weeks check; no right of its own.
  void AffecterCursusCours(uint32_t ACours, uint32_t ACursus, uint32_t AModule);

  // --- grouping under a father (RegroupementCours.cpp) ---
  // RegrouperSimpleOuFilsDansPere, with the map of each input course to the
  // course that carries it afterwards (ACorrespondances, cleared first).
  void RegrouperDansPereAvecCorrespondance(std::span<const uint32_t> ACours, uint32_t& APere,
                                           TCorrespondancesCours* ACorrespondances);
  // The one-course step of ModifierRespecterPausesTableau (a child raises
  // TResultatBaseContexteIncorrect), also used by the course models.
  void ModifierRespecterPausesCours(uint32_t ACours, bool ARespecterPauses);

  // --- availabilities and recreated lessons (DisponibilitesCours.cpp) ---
  // The course recreated from cancellation AAnnulation on AWeeks, grouped
  // with its course when that still exists; the course that carries it.
  uint32_t CreerCoursDepuisAnnulation(uint32_t AAnnulation, const TypeDomaine& ASemaines);
  void ModifierUneDisponibilite(bool AAjout, uint32_t ACours, TypeGenreDisponibilite AGenre,
                                const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                TypeResultatModificationDisponibilite& AResultat);
  Ptr<IResultat> ModifierUneDisponibiliteTableau(bool AAjout, std::span<const uint32_t> ACours,
                                                 TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                                                 int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                                                 int32_t APlaceJourFin, int32_t& ANbTotalementTraites,
                                                 int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
                                                 TypeOptionOperationTableau AOption);

  // --- editing routines (EditionCours.cpp; the free weeks of a resource or a subject in a
  // course are the routines of TUtilitaireKSEditionRessourcesCours, here methods of the service
  // whose transaction evaluates the change) ---
  // The availability rows of kind AGenre of ACours on ASemaines made again
  // from AOccupation: the old rows removed on those weeks (all of them for
  // the full year), then one row per run of set places within a day.
  // Failures are ignored.
  void RecreerDisponibilites(uint32_t ACours, const TOccupationCours& AOccupation, const TypeDomaine& ASemaines,
                             TypeGenreDisponibilite AGenre);
  // The weeks of ARecherche on which resource ARessource can join course
  // ACours (a father: the union over its children): those it does not
  // attend yet (link ALienRemplace left out) and, for a placed course, on
  // which adding it at the course's place raises no symptom of its own
  // outside the accepted ones (wishes always accepted) and no occupation
  // whatever the accepted ones. A room, while sites are managed and not
  // every site symptom is accepted, also loses the weeks on which it brings
  // a site conflict to anyone of the course that was not there before. The
  // addition is evaluated in a transaction always rolled back.
  TypeDomaine DomaineLibertePourRessourceDansCours(uint32_t ARessource, uint32_t ALienRemplace,
                                                   const TypeParametresDiagnostic& AParametres,
                                                   const TypeDomaine& ARecherche, uint32_t ACours);
  // The weeks of ARecherche on which course ACours can take subject AMatiere
  // (a father: none): for a placed course, those on which the subject at
  // the course's place raises no occupation and no symptom of the course
  // itself (its unavailability, incompatible subjects, a subject's hourly
  // maxima) outside the accepted ones. Evaluated in a transaction always
  // rolled back.
  TypeDomaine DomaineLibertePourMatiereDansCours(uint32_t AMatiere, const TypeParametresDiagnostic& AParametres,
                                                 const TypeDomaine& ARecherche, uint32_t ACours);
  // The subject of that code and label (true), its number in ANumero.
  bool ChercherMatiere(const QString& ACode, const QString& ALibelle, uint32_t& ANumero);
  // The subject of that label without code, made when missing; 0 for an
  // empty label or when it cannot be made.
  uint32_t ChercherOuCreerMatiere(const QString& ALibelle, TColor ACouleur);

  // --- relations (RelationsCours.cpp) ---
  // A client's call of the four relation methods needs the course
  // modification right and a course not protected against him, and always
  // has the protected-room test made. The internal forms make no check but
  // the ones said.
  //
  // A relation of ACours with ARessource on ADomaine (cut to the course's
  // weeks); 0 when nothing is left to create. The room protected against
  // the caller (with ATesterSalleProtegee): TResultatBaseDroitsInsuffisants;
  // a second relation of the resource (a group of several rooms excepted):
  // TResultatBaseContexteIncorrect; weeks where the resource already attends
  // (a course that is not a father): TResultatBaseModificationElementImpossible.
  uint32_t CreerRelationCoursInterne(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ADomaine,
                                     bool ATesterSalleProtegee);
  // The relation deleted with its booking links (and the homologues of the
  // children with AAussiLesFils); a failure before the deletion does not
  // prevent it.
  void SupprimerRelationCoursInterne(uint32_t ARelation, bool AAussiLesFils);
  void SupprimerRelationFilsHomologue(uint32_t AFils, const TypeRelationCours& ARelationPere);
  // The father's relations with ARessource made again, rank by rank, as the
  // union of its children's.
  void ReconstruireRelationsPere(uint32_t ARessource, uint32_t APere);
  // Relation ARelation follows a change of its course's weeks AParam: a
  // mobile course's relations gain the added potential weeks (when they
  // meet the client's period) and lose the removed ones; a fixed course's
  // the course weeks (added ones only to relations losing weeks when the
  // removed weeks move to the added ones).
  void ModifierDomaineRelationSelonCours(uint32_t ARelation, const TypeParamModifExistenceCours& AParam,
                                         bool AToutMarquer);
  // Relation ARelation gains the weeks of AAjout its resource is free on
  // (none for a room protected against the caller) and loses ARetrait; left
  // without weeks, a mobile or simple course's relation goes. The weeks
  // changed are marked; a class, TD or option group losing weeks makes the
  // first group relation holding it lose them too.
  void ModifierDomaineRelationCourante(uint32_t ARelation, TypeDomaine AAjout, const TypeDomaine& ARetrait,
                                       const TypeParametresDiagnostic& AParametres, bool AToutMarquer);
  // When ARelation's resource is a group holding AComposante: its weeks lose
  // ARetrait (the relation going when left empty on a mobile or simple
  // course), true; otherwise false and nothing changes.
  bool RetirerSemainesRelationComposante(uint32_t ARelation, uint32_t AComposante, const TypeDomaine& ARetrait);
  void ModifierDomaineRelationPourRessource(uint32_t ARelation, const TypeDomaine& AAjout,
                                            const TypeParametresDiagnostic& AParametres, const TypeDomaine& ARetrait);
  // One course of ModifierDomaineRessourceTableau in its own operation and
  // nested transaction: nothing applied raises TResultatBaseModificationImpossible.
  void ModifierDomaineRessourceCours(uint32_t ARessource, uint32_t ACours, bool APermettreDernier,
                                     const TypeParamModifDomaineRessource& AParam);
  // AParam cut to what may change: additions and removals the protections
  // forbid, the removal of a course's last resource (unless
  // APermettreDernier or a replacement), weeks outside the potential weeks
  // or locked, additions where the resource is not free. Whether anything
  // is left to apply (false too when it must be free on all the weeks and is not).
  bool PreparerModifDomaineRessource(uint32_t ARessource, uint32_t ACours, TypeParamModifDomaineRessource& AParam,
                                     bool APermettreDernier);
  // The prepared change applied to the relations of ACours with the
  // resource, its group's components (a student group) or the groups
  // holding it; a room group's ranks walked in order. Whether every asked
  // week was applied.
  bool AppliquerModifDomaineRessourceCours(uint32_t ARessource, uint32_t ACours,
                                           const TypeParamModifDomaineRessource& AParam, bool APermettreDernier);
  // The relations of ACours with room group ASalle in decreasing week sets:
  // a rank's weeks outside the previous rank move up to it.
  void RegrouperRelationsSalles(uint32_t ACours, uint32_t ASalle);

  // --- splitting and the making of a new course (FractionnementCours.cpp) ---
  // Fractionner: the checks of a change (right, course, protection), in
  // the operation TO_CoursFractionnement and one nested transaction. Weeks
  // outside 1 to 52 or none raise TResultatBaseContexteIncorrect before
  // anything; a father too; no potential week among them
  // TResultatBaseModificationHorsDomaine. A split VerifierFractionnement
  // refuses is the method's result, nothing written.
  //
  // Whether course ACours may be split on ASemaines with ALecons lessons in
  // the fraction: nil, or TResultatBaseFractionnementImpossible.
  Ptr<IResultat> VerifierFractionnement(uint32_t ACours, const TypeDomaine& ASemaines, int32_t ALecons);
  // Splits course ACours (simple: it becomes the father of two new
  // children; a child: a new sibling takes what is out of the fraction,
  // the child keeps the fraction). ASemaines and ALecons are left with
  // what was not split; a refusal of VerifierFractionnement goes to
  // AResultat, nothing written. No checks, operation or transaction.
  void FractionnerCoursCourant(uint32_t ACours, TypeDomaine& ASemaines, Ptr<IResultat>& AResultat,
                               uint32_t& ACoursHorsFraction, uint32_t& ACoursDansFraction, int32_t& ALecons);
  // A new child of APere copied from ASource without the weeks ASemaines
  // and ALecons lessons: its resources (within the father's potential
  // weeks), availabilities, curriculum links, roll calls (moved from a
  // father) and family memberships. Its number.
  uint32_t CreerFractionCours(uint32_t ASource, uint32_t APere, const TypeDomaine& ASemaines, int32_t ALecons);
  // Child AFils loses ALecons lessons and the weeks ASemaines (a fixed
  // child's relations cut to what it keeps).
  void ReduireCoursFils(uint32_t AFils, int32_t ALecons, const TypeDomaine& ASemaines);
  // The relations of fixed course ACours cut to its weeks (one left without
  // weeks deleted with its booking links); a mobile child raises
  // TResultatBaseContexteIncorrect.
  void RestreindreRelationsAuCours(uint32_t ACours);
  // The kinship row (APere, AFils); both must exist.
  void CreerRelationParente(uint32_t APere, uint32_t AFils);
  // ACopie's relations deleted, then given those of ASource within
  // ADomaine (rooms protected against the caller left out when
  // ATesterSallesProtegees).
  void CopierRelationsCours(uint32_t ASource, uint32_t ACopie, bool ATesterSallesProtegees,
                            const TypeDomaine& ADomaine);
  // ACopie given the grants of ASource (not the one of its own owner), and
  // one for ASource's owner when it has no access; refused grants left out.
  void CopierProtectionsCours(uint32_t ASource, uint32_t ACopie);
  // The booking requests of AAbsorbe, and the booking links of its rooms'
  // relations (to AGarde's first relation to the same room), given to AGarde.
  void TransfererDemandesReservation(uint32_t AAbsorbe, uint32_t AGarde);
  void TransfererLiensReservation(uint32_t AAbsorbe, uint32_t AGarde);

 protected:
  void DeclarerProxies() override;
  // Installs the bindings of LiaisonsDeclarees on ADescription.
  virtual void DeclarerSerialisateursArticles(IInfoServiceInvocable* ADescription);

 private:
  TNotifieurDebutFinOperationCours OuvrirOperation(TypeOperationUtilisateur AOperation);
  void Journaliser(TypeOperationUtilisateur AOperation, uint32_t ACours);
  TXiClientServeur_* TableCours() const;
  // EExceptionArticleInexistant unless ACours is a course.
  void ControlerCoursExiste(uint32_t ACours) const;
  // The numbers of ACollectes that are still courses, in order.
  void GarderCoursExistants(const TCardinalDynArray& ACollectes, TCardinalDynArray& ADestination) const;
  // The table of a binding row (nil for the rows by kind).
  TXiClientServeur_* TableLiee(TypeTableCours ATable) const;
  // CreerProtection's grant to user copy ANumero changes nothing.
  bool ProtectionUtilisateurInutile(uint32_t ANumero);
  // Its grant to user-group copy ANumero changes nothing (no users-base
  // group, or one of administrators or of consultation).
  bool ProtectionGroupeInutile(uint32_t ANumero);
  // The steps of ModifierMobiliteCours.
  void AppliquerMobiliteFils(uint32_t AFils, TypeMobiliteCours AMobilite, const TypeDomaine& ADomaineCours,
                             const TypeDomaine& ADomainePotentiel);
  void AjusterDomainesMobilite(uint32_t ACours, bool AMobile);
  void HarmoniserRelationsFils(uint32_t APere);
  void RestreindreRelationsFils(uint32_t APere);
  // The family step of CompacterCours.
  uint32_t CompacterFamille(uint32_t ACours, bool AFils, TCorrespondancesCours* ACorrespondances,
                            TCardinalDynArray* ANonFusionnes);

  // While a family is compacted, a relation removed (from a merged course,
  // or emptied by a merge) does not make its family's compaction reasons
  // again: the compaction writes them for the whole family at its end.
  int32_t FNiveauCompactage = 0;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceCours();
void RetirerServiceCours();

}  // namespace ks
