// A course service that refuses every operation (raises "non utilisé"):
// the base of the tests' course-service fakes, which override only the
// operations they record. Includes nothing but the interfaces, so that tests
// of any folder may use it.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QString>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServiceKS_Cours.h"

namespace ks {

[[noreturn]] inline void ServiceNonUtiliseEssai() { throw Exception(QStringLiteral("non utilisé")); }

class TServiceCoursRefusantEssai : public TObjetInterfacable, public virtual IServiceCours {
  KS_CLASSE(TServiceCoursRefusantEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCours)
 public:
  TServiceCoursRefusantEssai() : TObjetInterfacable(true) {}
  void Creer(uint32_t ANumeroMatiere, int32_t ADuree, std::span<const uint32_t> AListeRessource, const TDomaineDynArray& AListeDomaine, bool AEstVariable, const TypeDomaine& ADomaineCours, const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstMobile, bool AEstCumulable, const TypeOptionsOrdreCours& AOptionOrdre, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  void CreerPourReservationSalle(TypeDemandeurDemandeReservation AGenreDemandeur, uint32_t ANumeroDemandeur, uint32_t ANumeroMatiere, int32_t ADuree, std::span<const uint32_t> AListeRessource, const TDomaineDynArray& AListeDomaine, const TypeDomaine& ADomaineCours, uint32_t ANumeroSite, uint32_t AEffectif, std::span<const uint32_t> ATableauSousFamille, TCardinalDynArray& ATableauDemandeCrees, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> CreerAPartirAnnulationSeanceRattrapage(uint32_t ANumeroAnnulationCours, const TypeDomaine& ADomaineCreation, uint32_t& ANumeroCours) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> CreerAPartirAnnulationRetablirSeance(uint32_t ANumeroAnnulationCours, const TypeDomaine& ADomaineCreation, TypeEtatCours AEtat, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif, uint32_t& ANumeroCours) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauCours, const TypeDomaine& ADomaineDeReference, TCardinalDynArray& ATableauCoursDupliques, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void AffecterCursus(uint32_t ANumeroCours, uint32_t ANumeroCursus, uint32_t ANumeroModule) override { ServiceNonUtiliseEssai(); }
  void AppliquerModeleCours(uint32_t ANumeroCours, uint32_t ANumeroModeleCours, const TypeDomaine& ADomaine, bool AAppliquerType, bool AAppliquerProprietesPlacement, bool AAppliquerDuree) override { ServiceNonUtiliseEssai(); }
  void ModifierCursus(uint32_t ANumeroCours, std::span<const uint32_t> ATableauCursusAjoutes, std::span<const uint32_t> AModulesAjoutes, std::span<const uint32_t> ATableauCursusEnleves, std::span<const uint32_t> AModulesEnleves) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCursusTableau(std::span<const uint32_t> ATableauCours, std::span<const uint32_t> ATableauCursusAjoutes, std::span<const uint32_t> AModulesAjoutes, std::span<const uint32_t> ATableauCursusEnleves, std::span<const uint32_t> AModulesEnleves, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPonderationAvantApportTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroPonderation, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPonderationApresApportTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroPonderation, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPonderationT2Tableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroPonderation, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierTypologieTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroTypologie, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierSiteTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroSite, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void CreerProtection(uint32_t ANumeroCours, TypeGenreAdministre AGenreAdministre, uint32_t ANumeroAdministre) override { ServiceNonUtiliseEssai(); }
  void SupprimerProtection(uint32_t ANumeroProtectionCours) override { ServiceNonUtiliseEssai(); }
  void SupprimerLesProtections(uint32_t ANumeroCours) override { ServiceNonUtiliseEssai(); }
  void ModifierProtection(uint32_t ANumeroCours, TypeProtectionAcces AProtection, uint32_t ANumeroCopieUtilisateur) override { ServiceNonUtiliseEssai(); }
  void MAJRelationsCoursPourPere(uint32_t ANumeroCoursPere) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t> ATableauCours, const QString& AMemo, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMatiereTableauPere(std::span<const uint32_t> ATableauCours, uint32_t ANumeroMatiere, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMatiereTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroMatiere, const TypeDomaine& ADomaineTraitement, const TypeParametresDiagnostic& AParametresDiagnostic, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierDureeTableau(std::span<const uint32_t> ATableauCours, int32_t ADuree, bool AParLeHaut, bool AAutoriseSurIndisp, const TypeDomaine& ADomaineTraitement, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t& ANumeroCoursHorsPlacement, int32_t APlace, TypeEtatCours AEtat, const TypeDomaine& ADomaine, bool AForcerSurBleu, bool AForcerSurRouge, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif, const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe, bool ASupprimerCoursHorsFraction) override { ServiceNonUtiliseEssai(); }
  void ModifierPlaceReservation(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t& ANumeroCoursHorsPlacement, int32_t APlace, TypeEtatCours AEtat, const TypeDomaine& ADomaine, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif, const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe, bool ASupprimerCoursHorsFraction) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> DepositionnerTableau(std::span<const uint32_t> ATableauCours, bool ALeVerrouillageEstActif, const TypeDomaine& ADomaineTraitement, uint32_t ANumeroMotifAnnulation, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RendreNonPlacableTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RendrePlacableTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> VerrouillerTableau(std::span<const uint32_t> ATableauCours, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> VerrouillerJauneTableau(std::span<const uint32_t> ATableauCours, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> DeverrouillerTableau(std::span<const uint32_t> ATableauCours, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RemplacerRessourcesPourTableau(std::span<const uint32_t> ATableauCoursSource, TCardinalDynArray& ATableauCoursDest, uint32_t ANumeroAncienneRessource, uint32_t ANumeroAncienRelationCours, std::span<const uint32_t> ATableauNouvellesRessources, const TypeDomaine& ADomaineTraitement, const TypeParametresDiagnostic& AParametresDiagnostic, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RemplacerRessourcesEtModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t ANumeroAncienneRessource, uint32_t ANumeroNouvellesRessources, const TypeDomaine& ADomaineTraitement, int32_t APlace, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif, const TypeParametresDiagnostic& AParametresDiagnostic) override { ServiceNonUtiliseEssai(); }
  void AjouterRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaineAAjouter, const TypeParametresDiagnostic& AParametresDiagnostic) override { ServiceNonUtiliseEssai(); }
  void SoustraireRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaineASoustraire, const TypeDomaine& ADomaineTraitement, bool ARemplacementRess) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierEffectifTableau(std::span<const uint32_t> ATableauCours, uint32_t AEffectif, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierStatusExportVelmaraTableau(std::span<const uint32_t> ATableauCours, TypeStatusExportationVelmara AStatusExportVelmara, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierRegroupementTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroRegroupementCours, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierRespecterPausesTableau(std::span<const uint32_t> ATableauCours, bool ARespecterPauses, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void AjouterUneDisponibilite(uint32_t ANumeroCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterUneDisponibiliteTableau(std::span<const uint32_t> ATableauCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void EnleverUneDisponibilite(uint32_t ANumeroCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverUneDisponibiliteTableau(std::span<const uint32_t> ATableauCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void SupprimerDisponibilitesDuGenre(uint32_t ANumeroCours, TypeGenreDisponibilite AGenre) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCours, const TypeDomaine& ADomaineTraitement, bool AForcerLesDroits, bool ALeVerrouillageEstActif, bool AAvecHistorique, uint32_t ANumeroMotifAnnulation, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> Supprimer(uint32_t ANumeroCours) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> CompacterTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> MettreAJourCompactabilite(uint32_t ANumeroCours) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> Fractionner(uint32_t ANumeroCours, const TypeDomaine& ADomaineScission, int32_t ANbSemainesScission, uint32_t& ANumeroCoursDansFraction, uint32_t& ANumeroCoursHorsFraction) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprietesPlacementTableau(std::span<const uint32_t> ATableauCours, bool AFractionnable, TypeMobiliteCours AMobilite, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMobiliteTableau(std::span<const uint32_t> ATableauCours, bool AMobile, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierDomainesTableau(std::span<const uint32_t> ATableauCours, const TypeParamModifExistenceCours& AParamModif, bool AAvecHistorique, uint32_t ANumeroMotifAnnulation, TCardinalDynArray& ATableauCoursDest, int32_t& ANbCoursSupprimes, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierDomaineRessourceTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroRessource, const TypeParamModifDomaineRessource& AParamModif, int32_t& ANbCoursModifies, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void CreerRelationCours(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaine, bool ATesterSiRessourceProtegee, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  void ModifierRelationCours(uint32_t ANumeroRelationCours, const TypeDomaine& ADomaine) override { ServiceNonUtiliseEssai(); }
  void SupprimerRelationCours(uint32_t ANumeroRelationCours, bool AAussiLesFils) override { ServiceNonUtiliseEssai(); }
  void SupprimerRelationCoursPourRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource) override { ServiceNonUtiliseEssai(); }
  void RegrouperCoursSimpleDansCoursPere(std::span<const uint32_t> ATableauCours, bool AEstVariable, bool AEstMobile, bool AEstCumulable, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  void RegrouperSimpleOuFilsDansPere(std::span<const uint32_t> ATableauCours, uint32_t& ANumeroPere) override { ServiceNonUtiliseEssai(); }
  void ModifierAppelOblig(uint32_t ANumeroCours, bool AAppelOblig) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierAppelObligTableau(std::span<const uint32_t> ATableauCours, bool AAppelOblig, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void Permuter(uint32_t ANumeroCours, uint32_t ANumeroCours2, const TypeDomaine& ADomaine1, const TypeDomaine& ADomaine2, uint32_t& ANumeroCoursPermuter1, uint32_t& ANumeroCoursPermuter2) override { ServiceNonUtiliseEssai(); }
  void NommerRegroupement(uint32_t ANumeroCours, const TypeDomaine& ADomaine, const QString& ALibelle, const TColor& ACouleur, uint32_t& ANumeroGroupe) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RemplacerSallesParGroupeDeSalle(std::span<const uint32_t> ATableauCours, std::span<const uint32_t> ATableauSalles, const TypeDomaine& ADomaine, const TypeParametresDiagnostic& AParametresDiagnostic, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
};

}  // namespace ks
