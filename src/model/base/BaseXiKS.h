// The planning base: the in-memory base of one planning, which owns every
// parameter set, every planning table and every query object of it. It is
// made whenever a planning is opened (the data server's base, or a base
// opened beside it), before the persisted base and the verifier are built
// over it; everything else reaches the planning's data through it.
//
// Building (NouvelleBaseXiKS, the engine's fixed order, BaseXi.h):
//   1. the parameter sets, in the order of TypeParametresKS, each made by
//      the sets' maker the base is given (a set receives the sets made
//      before it through the base); a slot the maker leaves empty stays nil;
//   2. the tables, in the planning's table order (TBaseXiKS.cpp): each table
//      only once every table it keeps exists, so a later table takes its
//      place in the list without moving the others;
//   3. the kind maps: for each kind enumeration, the table of each value
//      (nil while that table is not built);
//   4. then the engine declares every table's references;
//   5. the query objects, in the order of TRequetesKS (RequetesBaseKS.cpp):
//      each is given the tables, the time parameters and the query objects
//      made before it; the base owns them and reaches them by Requetes().
//      Then the week-and-place factory over the time parameters, the hour
//      labels and the time-grid queries; then the display queries, in the
//      order of TRequetesVisuKS.
// Emptying (the persisted base empties every table, then calls
// InitialiserValeursParDefaut): the time parameters go back to the defaults
// of a new base (ParametresCreationParDefaut: the Monday nearest today,
// Monday to Saturday, 2 places an hour, 10 hours a day), then every other
// set to its defaults in the order of ReinitialisationParametresKS(); the
// SQL import settings keep their values.
//
// Threads: the main thread. Ownership: whoever made the base owns it; the
// engine owns its sets and tables; the base keeps the connected-user manager
// (counted) and the sets' maker (counted) for its life.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"
#include "database/base/BaseXi.h"
#include "model/requetes/RequetesKS.h"

namespace ks {

class TBaseXiKS;
class TCacheLiens;
class TCacheEffectifCalcule;
class TGestionSeanceDeService;
class TParametresBase;
class TXiAssurance;
class TXiAutorisationProfesseur;
class TXiCalendrier;
class TXiCivilite;
class TXiCopieGroupeUtilisateur;
class TXiCopieUtilisateur;
class TXiCours;
class TXiFamille;
class TXiJourFerie;
class TXiLieu;
class TXiMatiere;
class TXiModaliteAdmission;
class TXiMotifCotisation;
class TXiMutuelle;
class TXiPays;
class TXiPeriode;
class TXiPonderation;
class TXiProvince;
class TXiRegroupementCours;
class TXiRelationFamille;
class TXiRelationRessourceEleve;
class TXiRessource;
class TXiSite;
class TXiSousFamille;
class TXiStatutProfesseur;
class TXiTrajetSite;
class TXiTypologieCours;
class TXiEntete;
class TXiEleve;
class TXiLienParente;
class TXiSolamir;
class TXiProfession;
class TXiSituation;
class TXiResponsable;
class TXiRelationEleveResponsable;
class TXiPanneauLumineux;
class TXiInfoAfficheePanneauLumineux;
class TXiRelationPanneauLumineuxRessource;
class TXiPersonnel;
class TXiAuthentifiant;
class TXiActiviteEntreprise;
class TXiFonctionDansEntreprise;
class TXiEntreprise;
class TXiMaitreDeStage;
class TXiAvantageEnNature;
class TXiStage;
class TXiDatesDeStage;
class TXiDocumentDeStage;
class TXiRelationStageAvantageEnNature;
class TXiGenreEtablissement;
class TXiEtablissement;
class TXiFormatImpression;
class TXiModificationTraduction;
class TXiPublicationSurInternet;
class TXiFichierExterne;
class TXiMailType;
class TXiSignature;
class TXiLettreType;
class TXiLettreEnvoyee;
class TXiSMSType;
class TXiSMSEnvoye;
class TXiCursus;
class TXiModule;
class TXiRelationCursusModule;
class TXiRelationCoursCursus;
class TXiRessourceCursus;
class TXiLibelleMatiereCursus;
class TXiMatiereCursus;
class TXiApportCursus;
class TXiPersonnalisationCursus;
class TXiProgramme;
class TXiProgrammeContenu;
class TXiRelationProgrammeRessource;
class TXiURL;
class TXiRelationURLProgrammeContenu;
class TXiDocumentJoint;
class TXiRelationDocumentJoint;
class TXiRapportDImport;
class TXiSourceImportAuto;
class TXiDisponibiliteRessource;
class TXiLiensPartie;
class TXiPartition;
class TXiProtectionRessource;
class TXiRelationRessourcePartition;
class TXiRelationRessources;
class TXiRelationParenteCours;
class TXiDisponibiliteCours;
class TXiModeleCours;
class TXiProtectionCours;
class TXiProtectionModeleCours;
class TXiRelationCours;
class TXiRelationModeleCoursFamille;
class TXiCoutHoraire;
class TXiRelationMatieres;
class TXiQuotitesProfesseur;
class TXiRelationCoutProfesseur;
class TXiRelationProfesseurDiplome;
class TXiRelationRessourceMatiere;
class TXiCalendrierNotation;
class TXiPeriodeNotation;
class TXiRelationRessourcePeriodeNotation;
class TXiGenreNotation;
class TXiServiceNotation;
class TXiRelationServicesNotation;
class TXiRelationServiceNotationGenreNotation;
class TXiRelationRessourceServiceNotation;
class TXiModuleNotation;
class TXiRelationServiceNotationModuleNotation;
class TXiRelationPeriodeNotationModuleNotation;
class TXiRelationPeriodeNotationServiceNotation;
class TXiDevoir;
class TXiNoteDEleve;
class TXiRelationDevoirRessourcePeriodeNotation;
class TXiCalendrierNotationHistorique;
class TXiDecision;
class TXiEleveHistorique;
class TXiPeriodeNotationHistorique;
class TXiRessourceHistorique;
class TXiAppreciation;
class TXiRelationEleveServiceNotation;
class TXiServiceNotationHistorique;
class TXiRelationHistoriquePeriodeNotationServiceNotation;
class TXiMaquetteBulletin;
class TXiMaquetteReleve;
class TXiModuleNotationHistorique;
class TXiRelationCoordinateurPromotion;
class TXiRelationEleveRessourcePeriodeNotation;
class TXiRelationHistoriquePeriodeNotationModuleNotation;
class TXiRelationHistoriqueRessourceEleve;
class TXiMoyenneHistorique;
class TXiRelationHistoriqueRessourcePeriodeNotation;
class TXiRelationHistoriqueServiceNotationModuleNotation;
class TXiMotifAnnulation;
class TXiMotifAbsence;
class TXiAbsenceEleve;
class TXiAnnulationCours;
class TXiAppel;
class TXiDemandeReservation;
class TXiDemandeReservationHistoriqueCours;
class TXiOral;
class TXiRelationAnnulationCoursRessource;
class TXiRelationDemandeReservationDestinataire;
class TXiRelationDemandeReservationHistoriqueCoursRessource;
class TXiRelationDemandeReservationRelationCours;
class TXiRelationDemandeReservationSalleInitiale;
class TXiRelationDemandeReservationSousFamille;
class TXiRelationLogisticienSalle;
class TXiRelationOralEleve;
class TFactoryTypeSemaineEtPlace;
struct IConfigurationModele;
struct IGestionUtilisateurConnecte;
struct IPausesGrille;
struct INotationModele;
struct IStatutProfesseurModele;
struct ITempsGrille;
struct TypeParametresCreationTemps;

// The parameter sets of a planning base, in creation order.
enum class TypeParametresKS : uint8_t {
  pkArchivage,
  pkConfiguration,    // answers IConfigurationModele
  pkExportICAL,
  pkExportVelmara,
  pkExportSQL,
  pkExportTexte,
  pkImportSQL,
  pkImportTexte,
  pkIndispoParDefaut,
  pkModificationTraduction,
  pkNotation,         // answers INotationModele
  pkProprietes,
  pkSauvegarde,
  pkSauvegardeMonoposte,
  pkStatutProfesseur, // answers IStatutProfesseurModele
  pkTemps,            // answers ITempsGrille
  pkLibelleHeure,     // made after pkTemps, which it reads
  pkDemiPension,      // after pkLibelleHeure and pkTemps
  pkLibelleSequence,  // after pkTemps
  pkSite              // after pkTemps
};
KS_TYPE_ENUM(TypeParametresKS, pkArchivage, pkConfiguration, pkExportICAL, pkExportVelmara, pkExportSQL, pkExportTexte,
             pkImportSQL, pkImportTexte, pkIndispoParDefaut, pkModificationTraduction, pkNotation, pkProprietes,
             pkSauvegarde, pkSauvegardeMonoposte, pkStatutProfesseur, pkTemps, pkLibelleHeure, pkDemiPension,
             pkLibelleSequence, pkSite)
inline constexpr std::size_t NombreParametresKS = 20;

// The class name of the set of a slot ("TParametresTemps").
QString NomClasseParametresKS(TypeParametresKS AParametres);

// The sets put back to their defaults after the time parameters when a base
// is emptied, in that order (every set but the time and SQL import ones).
const std::vector<TypeParametresKS>& ReinitialisationParametresKS();

// Makes the parameter sets of a planning base, one slot at a time, in
// creation order. A slot whose set is not made (nil) stays empty.
struct IFabriqueParametresKS : virtual IInterface {
  KS_INTERFACE(IFabriqueParametresKS, "{3E9B1C75-0D2A-4A86-B4F7-6C81E2D5A093}")
  // The set of AParametres; the sets made before it are in ABase already.
  virtual Detenu<TParametresBase> CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) = 0;

 protected:
  ~IFabriqueParametresKS() = default;
};

class TBaseXiKS : public TBaseXi {
  KS_CLASSE(TBaseXiKS, TBaseXi)
 public:
  // AValeur: the base instanciator's creation option (kept by the engine).
  // AGestionUtilisateurConnecte goes to the user copies; AFabriqueParametres
  // makes the parameter sets (nil: none). Use NouvelleBaseXiKS.
  TBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
            IFabriqueParametresKS* AFabriqueParametres);
  ~TBaseXiKS() override;

  IGestionUtilisateurConnecte* GestionUtilisateurConnecte() const { return FGestionUtilisateurConnecte.get(); }

  // --- parameter sets ----------------------------------------------------------------
  // The set of a slot; nil when its maker made none.
  TParametresBase* Parametres(TypeParametresKS AParametres) const { return FParametresKS[std::size_t(AParametres)]; }
  // The time parameters as the model reads them; nil when absent.
  ITempsGrille* ParametresTemps() const;
  // The breaks of the day, of the lunch-break parameters (nil without them).
  IPausesGrille* PausesGrille() const;
  // The configuration parameters as the model reads them; nil when absent.
  IConfigurationModele* ConfigurationModele() const;
  // The grading and teacher-status parameters as the model reads them; nil when absent.
  INotationModele* NotationModele() const;
  IStatutProfesseurModele* StatutProfesseurModele() const;

  // --- tables, in table order ---------------------------------------------------------
  TXiAssurance* XiAssurance() const { return FXiAssurance; }
  TXiAutorisationProfesseur* XiAutorisationProfesseur() const { return FXiAutorisationProfesseur; }
  TXiCivilite* XiCivilite() const { return FXiCivilite; }
  TXiCopieGroupeUtilisateur* XiCopieGroupeUtilisateur() const { return FXiCopieGroupeUtilisateur; }
  TXiCopieUtilisateur* XiCopieUtilisateur() const { return FXiCopieUtilisateur; }
  TXiCalendrier* XiCalendrier() const { return FXiCalendrier; }
  TXiFamille* XiFamille() const { return FXiFamille; }
  TXiJourFerie* XiJourFerie() const { return FXiJourFerie; }
  TXiMatiere* XiMatiere() const { return FXiMatiere; }
  TXiModaliteAdmission* XiModaliteAdmission() const { return FXiModaliteAdmission; }
  TXiMotifCotisation* XiMotifCotisation() const { return FXiMotifCotisation; }
  TXiMutuelle* XiMutuelle() const { return FXiMutuelle; }
  TXiPays* XiPays() const { return FXiPays; }
  TXiLieu* XiLieu() const { return FXiLieu; }
  TXiPeriode* XiPeriode() const { return FXiPeriode; }
  TXiPonderation* XiPonderation() const { return FXiPonderation; }
  TXiProvince* XiProvince() const { return FXiProvince; }
  TXiRegroupementCours* XiRegroupementCours() const { return FXiRegroupementCours; }
  TXiSite* XiSite() const { return FXiSite; }
  TXiSousFamille* XiSousFamille() const { return FXiSousFamille; }
  TXiTrajetSite* XiTrajetSite() const { return FXiTrajetSite; }
  TXiTypologieCours* XiTypologieCours() const { return FXiTypologieCours; }
  TXiRelationFamille* XiRelationFamille() const { return FXiRelationFamille; }
  TXiStatutProfesseur* XiStatutProfesseur() const { return FXiStatutProfesseur; }
  TXiRessource* XiRessource() const { return FXiRessource; }
  TXiRelationRessourceEleve* XiRelationRessourceEleve() const { return FXiRelationRessourceEleve; }
  TXiCours* XiCours() const { return FXiCours; }
  TXiEntete* XiEntete() const { return FXiEntete; }
  TXiFichierExterne* XiFichierExterne() const { return FXiFichierExterne; }
  TXiSolamir* XiSolamir() const { return FXiSolamir; }
  TXiMailType* XiMailType() const { return FXiMailType; }
  TXiSignature* XiSignature() const { return FXiSignature; }
  TXiLettreType* XiLettreType() const { return FXiLettreType; }
  TXiLettreEnvoyee* XiLettreEnvoyee() const { return FXiLettreEnvoyee; }
  TXiSMSType* XiSMSType() const { return FXiSMSType; }
  TXiSMSEnvoye* XiSMSEnvoye() const { return FXiSMSEnvoye; }
  TXiCursus* XiCursus() const { return FXiCursus; }
  TXiModule* XiModule() const { return FXiModule; }
  TXiRelationCursusModule* XiRelationCursusModule() const { return FXiRelationCursusModule; }
  TXiRelationCoursCursus* XiRelationCoursCursus() const { return FXiRelationCoursCursus; }
  TXiRessourceCursus* XiRessourceCursus() const { return FXiRessourceCursus; }
  TXiLibelleMatiereCursus* XiLibelleMatiereCursus() const { return FXiLibelleMatiereCursus; }
  TXiMatiereCursus* XiMatiereCursus() const { return FXiMatiereCursus; }
  TXiApportCursus* XiApportCursus() const { return FXiApportCursus; }
  TXiPersonnalisationCursus* XiPersonnalisationCursus() const { return FXiPersonnalisationCursus; }
  TXiProgramme* XiProgramme() const { return FXiProgramme; }
  TXiProgrammeContenu* XiProgrammeContenu() const { return FXiProgrammeContenu; }
  TXiRelationProgrammeRessource* XiRelationProgrammeRessource() const { return FXiRelationProgrammeRessource; }
  TXiURL* XiURL() const { return FXiURL; }
  TXiRelationURLProgrammeContenu* XiRelationURLProgrammeContenu() const { return FXiRelationURLProgrammeContenu; }
  TXiDocumentJoint* XiDocumentJoint() const { return FXiDocumentJoint; }
  TXiRelationDocumentJoint* XiRelationDocumentJoint() const { return FXiRelationDocumentJoint; }
  TXiRapportDImport* XiRapportDImport() const { return FXiRapportDImport; }
  TXiSourceImportAuto* XiSourceImportAuto() const { return FXiSourceImportAuto; }
  TXiDisponibiliteRessource* XiDisponibiliteRessource() const { return FXiDisponibiliteRessource; }
  TXiLiensPartie* XiLiensPartie() const { return FXiLiensPartie; }
  TXiPartition* XiPartition() const { return FXiPartition; }
  TXiProtectionRessource* XiProtectionRessource() const { return FXiProtectionRessource; }
  TXiRelationRessourcePartition* XiRelationRessourcePartition() const { return FXiRelationRessourcePartition; }
  TXiRelationRessources* XiRelationRessources() const { return FXiRelationRessources; }
  TXiRelationParenteCours* XiRelationParenteCours() const { return FXiRelationParenteCours; }
  TXiDisponibiliteCours* XiDisponibiliteCours() const { return FXiDisponibiliteCours; }
  TXiModeleCours* XiModeleCours() const { return FXiModeleCours; }
  TXiProtectionCours* XiProtectionCours() const { return FXiProtectionCours; }
  TXiProtectionModeleCours* XiProtectionModeleCours() const { return FXiProtectionModeleCours; }
  TXiRelationCours* XiRelationCours() const { return FXiRelationCours; }
  TXiRelationModeleCoursFamille* XiRelationModeleCoursFamille() const { return FXiRelationModeleCoursFamille; }
  TXiEleve* XiEleve() const { return FXiEleve; }
  TXiLienParente* XiLienParente() const { return FXiLienParente; }
  TXiProfession* XiProfession() const { return FXiProfession; }
  TXiSituation* XiSituation() const { return FXiSituation; }
  TXiResponsable* XiResponsable() const { return FXiResponsable; }
  TXiRelationEleveResponsable* XiRelationEleveResponsable() const { return FXiRelationEleveResponsable; }
  TXiPanneauLumineux* XiPanneauLumineux() const { return FXiPanneauLumineux; }
  TXiInfoAfficheePanneauLumineux* XiInfoAfficheePanneauLumineux() const { return FXiInfoAfficheePanneauLumineux; }
  TXiRelationPanneauLumineuxRessource* XiRelationPanneauLumineuxRessource() const { return FXiRelationPanneauLumineuxRessource; }
  TXiPersonnel* XiPersonnel() const { return FXiPersonnel; }
  TXiAuthentifiant* XiAuthentifiant() const { return FXiAuthentifiant; }
  TXiActiviteEntreprise* XiActiviteEntreprise() const { return FXiActiviteEntreprise; }
  TXiFonctionDansEntreprise* XiFonctionDansEntreprise() const { return FXiFonctionDansEntreprise; }
  TXiEntreprise* XiEntreprise() const { return FXiEntreprise; }
  TXiMaitreDeStage* XiMaitreDeStage() const { return FXiMaitreDeStage; }
  TXiAvantageEnNature* XiAvantageEnNature() const { return FXiAvantageEnNature; }
  TXiStage* XiStage() const { return FXiStage; }
  TXiDatesDeStage* XiDatesDeStage() const { return FXiDatesDeStage; }
  TXiDocumentDeStage* XiDocumentDeStage() const { return FXiDocumentDeStage; }
  TXiRelationStageAvantageEnNature* XiRelationStageAvantageEnNature() const { return FXiRelationStageAvantageEnNature; }
  TXiGenreEtablissement* XiGenreEtablissement() const { return FXiGenreEtablissement; }
  TXiEtablissement* XiEtablissement() const { return FXiEtablissement; }
  TXiFormatImpression* XiFormatImpression() const { return FXiFormatImpression; }
  TXiModificationTraduction* XiModificationTraduction() const { return FXiModificationTraduction; }
  TXiPublicationSurInternet* XiPublicationSurInternet() const { return FXiPublicationSurInternet; }
  TXiCoutHoraire* XiCoutHoraire() const { return FXiCoutHoraire; }
  TXiRelationMatieres* XiRelationMatieres() const { return FXiRelationMatieres; }
  TXiQuotitesProfesseur* XiQuotitesProfesseur() const { return FXiQuotitesProfesseur; }
  TXiRelationCoutProfesseur* XiRelationCoutProfesseur() const { return FXiRelationCoutProfesseur; }
  TXiRelationProfesseurDiplome* XiRelationProfesseurDiplome() const { return FXiRelationProfesseurDiplome; }
  TXiRelationRessourceMatiere* XiRelationRessourceMatiere() const { return FXiRelationRessourceMatiere; }
  TXiCalendrierNotation* XiCalendrierNotation() const { return FXiCalendrierNotation; }
  TXiPeriodeNotation* XiPeriodeNotation() const { return FXiPeriodeNotation; }
  TXiRelationRessourcePeriodeNotation* XiRelationRessourcePeriodeNotation() const { return FXiRelationRessourcePeriodeNotation; }
  TXiGenreNotation* XiGenreNotation() const { return FXiGenreNotation; }
  TXiServiceNotation* XiServiceNotation() const { return FXiServiceNotation; }
  TXiRelationServicesNotation* XiRelationServicesNotation() const { return FXiRelationServicesNotation; }
  TXiRelationServiceNotationGenreNotation* XiRelationServiceNotationGenreNotation() const { return FXiRelationServiceNotationGenreNotation; }
  TXiRelationRessourceServiceNotation* XiRelationRessourceServiceNotation() const { return FXiRelationRessourceServiceNotation; }
  TXiModuleNotation* XiModuleNotation() const { return FXiModuleNotation; }
  TXiRelationServiceNotationModuleNotation* XiRelationServiceNotationModuleNotation() const { return FXiRelationServiceNotationModuleNotation; }
  TXiRelationPeriodeNotationModuleNotation* XiRelationPeriodeNotationModuleNotation() const { return FXiRelationPeriodeNotationModuleNotation; }
  TXiRelationPeriodeNotationServiceNotation* XiRelationPeriodeNotationServiceNotation() const { return FXiRelationPeriodeNotationServiceNotation; }
  TXiDevoir* XiDevoir() const { return FXiDevoir; }
  TXiNoteDEleve* XiNoteDEleve() const { return FXiNoteDEleve; }
  TXiRelationDevoirRessourcePeriodeNotation* XiRelationDevoirRessourcePeriodeNotation() const { return FXiRelationDevoirRessourcePeriodeNotation; }
  TXiCalendrierNotationHistorique* XiCalendrierNotationHistorique() const { return FXiCalendrierNotationHistorique; }
  TXiDecision* XiDecision() const { return FXiDecision; }
  TXiEleveHistorique* XiEleveHistorique() const { return FXiEleveHistorique; }
  TXiPeriodeNotationHistorique* XiPeriodeNotationHistorique() const { return FXiPeriodeNotationHistorique; }
  TXiRessourceHistorique* XiRessourceHistorique() const { return FXiRessourceHistorique; }
  TXiAppreciation* XiAppreciation() const { return FXiAppreciation; }
  TXiRelationEleveServiceNotation* XiRelationEleveServiceNotation() const { return FXiRelationEleveServiceNotation; }
  TXiServiceNotationHistorique* XiServiceNotationHistorique() const { return FXiServiceNotationHistorique; }
  TXiRelationHistoriquePeriodeNotationServiceNotation* XiRelationHistoriquePeriodeNotationServiceNotation() const { return FXiRelationHistoriquePeriodeNotationServiceNotation; }
  TXiMaquetteBulletin* XiMaquetteBulletin() const { return FXiMaquetteBulletin; }
  TXiMaquetteReleve* XiMaquetteReleve() const { return FXiMaquetteReleve; }
  TXiModuleNotationHistorique* XiModuleNotationHistorique() const { return FXiModuleNotationHistorique; }
  TXiRelationCoordinateurPromotion* XiRelationCoordinateurPromotion() const { return FXiRelationCoordinateurPromotion; }
  TXiRelationEleveRessourcePeriodeNotation* XiRelationEleveRessourcePeriodeNotation() const { return FXiRelationEleveRessourcePeriodeNotation; }
  TXiRelationHistoriquePeriodeNotationModuleNotation* XiRelationHistoriquePeriodeNotationModuleNotation() const { return FXiRelationHistoriquePeriodeNotationModuleNotation; }
  TXiRelationHistoriqueRessourceEleve* XiRelationHistoriqueRessourceEleve() const { return FXiRelationHistoriqueRessourceEleve; }
  TXiMoyenneHistorique* XiMoyenneHistorique() const { return FXiMoyenneHistorique; }
  TXiRelationHistoriqueRessourcePeriodeNotation* XiRelationHistoriqueRessourcePeriodeNotation() const { return FXiRelationHistoriqueRessourcePeriodeNotation; }
  TXiRelationHistoriqueServiceNotationModuleNotation* XiRelationHistoriqueServiceNotationModuleNotation() const { return FXiRelationHistoriqueServiceNotationModuleNotation; }
  TXiMotifAnnulation* XiMotifAnnulation() const { return FXiMotifAnnulation; }
  TXiMotifAbsence* XiMotifAbsence() const { return FXiMotifAbsence; }
  TXiAbsenceEleve* XiAbsenceEleve() const { return FXiAbsenceEleve; }
  TXiAnnulationCours* XiAnnulationCours() const { return FXiAnnulationCours; }
  TXiAppel* XiAppel() const { return FXiAppel; }
  TXiDemandeReservation* XiDemandeReservation() const { return FXiDemandeReservation; }
  TXiDemandeReservationHistoriqueCours* XiDemandeReservationHistoriqueCours() const { return FXiDemandeReservationHistoriqueCours; }
  TXiOral* XiOral() const { return FXiOral; }
  TXiRelationAnnulationCoursRessource* XiRelationAnnulationCoursRessource() const { return FXiRelationAnnulationCoursRessource; }
  TXiRelationDemandeReservationDestinataire* XiRelationDemandeReservationDestinataire() const { return FXiRelationDemandeReservationDestinataire; }
  TXiRelationDemandeReservationHistoriqueCoursRessource* XiRelationDemandeReservationHistoriqueCoursRessource() const { return FXiRelationDemandeReservationHistoriqueCoursRessource; }
  TXiRelationDemandeReservationRelationCours* XiRelationDemandeReservationRelationCours() const { return FXiRelationDemandeReservationRelationCours; }
  TXiRelationDemandeReservationSalleInitiale* XiRelationDemandeReservationSalleInitiale() const { return FXiRelationDemandeReservationSalleInitiale; }
  TXiRelationDemandeReservationSousFamille* XiRelationDemandeReservationSousFamille() const { return FXiRelationDemandeReservationSousFamille; }
  TXiRelationLogisticienSalle* XiRelationLogisticienSalle() const { return FXiRelationLogisticienSalle; }
  TXiRelationOralEleve* XiRelationOralEleve() const { return FXiRelationOralEleve; }

  // --- the week-and-place factory (made with the queries, freed first) ----------------
  TFactoryTypeSemaineEtPlace* FactoryTypeSemaineEtPlace() const { return FFactoryTypeSemaineEtPlace.get(); }

  // --- query objects, in creation order (every field set once built) ----------------------
  const TRequetesKS& Requetes() const { return FRequetesKS; }
  // The display queries, made after the query objects (RequetesBaseKS.cpp).
  const TRequetesVisuKS& RequetesVisu() const { return FRequetesVisuKS; }
  // The links cache registered in the base (CachesBaseKS.h); nil when it has none.
  TCacheLiens* GetCacheLiens() const;
  // The headcounts cache and the sessions manager registered in the base; nil when absent.
  TCacheEffectifCalcule* GetCacheEffectifCalcule() const;
  TGestionSeanceDeService* GetGestionSeanceDeService() const;

  // Puts the parameter sets back to their defaults after the base was
  // emptied (see the top of this file).
  void InitialiserValeursParDefaut() override;
  // The parameters of a new base: the time parameters from ACreation, then
  // every other set but the SQL import settings to its defaults, in the
  // order of ReinitialisationParametresKS(). An unsound grid is refused
  // (EGrilleTempsInvalide) before anything changes.
  void InitialiserParametresNouvelleBase(const TypeParametresCreationTemps& ACreation);

 protected:
  void CreerParametres() override;
  void CreerTables() override;
  void AssocierGenresEtTables() override;
  void CreerRequetes() override;
  void CreerRequetesVisu() override;

 private:
  // Every set but the time and SQL import ones to its defaults, in order.
  void InitialiserAutresParametresParDefaut();
  // Enters the map of kind AGenre: for each value, in order, the table of
  // that class name (nil while the base holds none).
  void AssocierGenre(const TTypeInfo* AGenre, std::initializer_list<const char*> AClasses);
  // The four parts of CreerTables, in order, each in a unit of its own
  // (TablesBaseXiKS1.cpp ...): no compile step holds every table's header.
  void CreerTables1();
  void CreerTables2();
  void CreerTables3();
  void CreerTables4();

  Ptr<IGestionUtilisateurConnecte> FGestionUtilisateurConnecte;
  Ptr<IFabriqueParametresKS> FFabriqueParametres;
  std::array<TParametresBase*, NombreParametresKS> FParametresKS{};  // owned by the engine
  // Owned by the engine.
  TXiAssurance* FXiAssurance = nullptr;
  TXiAutorisationProfesseur* FXiAutorisationProfesseur = nullptr;
  TXiCivilite* FXiCivilite = nullptr;
  TXiCopieGroupeUtilisateur* FXiCopieGroupeUtilisateur = nullptr;
  TXiCopieUtilisateur* FXiCopieUtilisateur = nullptr;
  TXiCalendrier* FXiCalendrier = nullptr;
  TXiFamille* FXiFamille = nullptr;
  TXiJourFerie* FXiJourFerie = nullptr;
  TXiMatiere* FXiMatiere = nullptr;
  TXiModaliteAdmission* FXiModaliteAdmission = nullptr;
  TXiMotifCotisation* FXiMotifCotisation = nullptr;
  TXiMutuelle* FXiMutuelle = nullptr;
  TXiPays* FXiPays = nullptr;
  TXiLieu* FXiLieu = nullptr;
  TXiPeriode* FXiPeriode = nullptr;
  TXiPonderation* FXiPonderation = nullptr;
  TXiProvince* FXiProvince = nullptr;
  TXiRegroupementCours* FXiRegroupementCours = nullptr;
  TXiSite* FXiSite = nullptr;
  TXiSousFamille* FXiSousFamille = nullptr;
  TXiTrajetSite* FXiTrajetSite = nullptr;
  TXiTypologieCours* FXiTypologieCours = nullptr;
  TXiRelationFamille* FXiRelationFamille = nullptr;
  TXiStatutProfesseur* FXiStatutProfesseur = nullptr;
  TXiRessource* FXiRessource = nullptr;
  TXiRelationRessourceEleve* FXiRelationRessourceEleve = nullptr;
  TXiCours* FXiCours = nullptr;
  TXiEntete* FXiEntete = nullptr;
  TXiFichierExterne* FXiFichierExterne = nullptr;
  TXiSolamir* FXiSolamir = nullptr;
  TXiMailType* FXiMailType = nullptr;
  TXiSignature* FXiSignature = nullptr;
  TXiLettreType* FXiLettreType = nullptr;
  TXiLettreEnvoyee* FXiLettreEnvoyee = nullptr;
  TXiSMSType* FXiSMSType = nullptr;
  TXiSMSEnvoye* FXiSMSEnvoye = nullptr;
  TXiCursus* FXiCursus = nullptr;
  TXiModule* FXiModule = nullptr;
  TXiRelationCursusModule* FXiRelationCursusModule = nullptr;
  TXiRelationCoursCursus* FXiRelationCoursCursus = nullptr;
  TXiRessourceCursus* FXiRessourceCursus = nullptr;
  TXiLibelleMatiereCursus* FXiLibelleMatiereCursus = nullptr;
  TXiMatiereCursus* FXiMatiereCursus = nullptr;
  TXiApportCursus* FXiApportCursus = nullptr;
  TXiPersonnalisationCursus* FXiPersonnalisationCursus = nullptr;
  TXiProgramme* FXiProgramme = nullptr;
  TXiProgrammeContenu* FXiProgrammeContenu = nullptr;
  TXiRelationProgrammeRessource* FXiRelationProgrammeRessource = nullptr;
  TXiURL* FXiURL = nullptr;
  TXiRelationURLProgrammeContenu* FXiRelationURLProgrammeContenu = nullptr;
  TXiDocumentJoint* FXiDocumentJoint = nullptr;
  TXiRelationDocumentJoint* FXiRelationDocumentJoint = nullptr;
  TXiRapportDImport* FXiRapportDImport = nullptr;
  TXiSourceImportAuto* FXiSourceImportAuto = nullptr;
  TXiDisponibiliteRessource* FXiDisponibiliteRessource = nullptr;
  TXiLiensPartie* FXiLiensPartie = nullptr;
  TXiPartition* FXiPartition = nullptr;
  TXiProtectionRessource* FXiProtectionRessource = nullptr;
  TXiRelationRessourcePartition* FXiRelationRessourcePartition = nullptr;
  TXiRelationRessources* FXiRelationRessources = nullptr;
  TXiRelationParenteCours* FXiRelationParenteCours = nullptr;
  TXiDisponibiliteCours* FXiDisponibiliteCours = nullptr;
  TXiModeleCours* FXiModeleCours = nullptr;
  TXiProtectionCours* FXiProtectionCours = nullptr;
  TXiProtectionModeleCours* FXiProtectionModeleCours = nullptr;
  TXiRelationCours* FXiRelationCours = nullptr;
  TXiRelationModeleCoursFamille* FXiRelationModeleCoursFamille = nullptr;
  TXiEleve* FXiEleve = nullptr;
  TXiLienParente* FXiLienParente = nullptr;
  TXiProfession* FXiProfession = nullptr;
  TXiSituation* FXiSituation = nullptr;
  TXiResponsable* FXiResponsable = nullptr;
  TXiRelationEleveResponsable* FXiRelationEleveResponsable = nullptr;
  TXiPanneauLumineux* FXiPanneauLumineux = nullptr;
  TXiInfoAfficheePanneauLumineux* FXiInfoAfficheePanneauLumineux = nullptr;
  TXiRelationPanneauLumineuxRessource* FXiRelationPanneauLumineuxRessource = nullptr;
  TXiPersonnel* FXiPersonnel = nullptr;
  TXiAuthentifiant* FXiAuthentifiant = nullptr;
  TXiActiviteEntreprise* FXiActiviteEntreprise = nullptr;
  TXiFonctionDansEntreprise* FXiFonctionDansEntreprise = nullptr;
  TXiEntreprise* FXiEntreprise = nullptr;
  TXiMaitreDeStage* FXiMaitreDeStage = nullptr;
  TXiAvantageEnNature* FXiAvantageEnNature = nullptr;
  TXiStage* FXiStage = nullptr;
  TXiDatesDeStage* FXiDatesDeStage = nullptr;
  TXiDocumentDeStage* FXiDocumentDeStage = nullptr;
  TXiRelationStageAvantageEnNature* FXiRelationStageAvantageEnNature = nullptr;
  TXiGenreEtablissement* FXiGenreEtablissement = nullptr;
  TXiEtablissement* FXiEtablissement = nullptr;
  TXiFormatImpression* FXiFormatImpression = nullptr;
  TXiModificationTraduction* FXiModificationTraduction = nullptr;
  TXiPublicationSurInternet* FXiPublicationSurInternet = nullptr;
  TXiCoutHoraire* FXiCoutHoraire = nullptr;
  TXiRelationMatieres* FXiRelationMatieres = nullptr;
  TXiQuotitesProfesseur* FXiQuotitesProfesseur = nullptr;
  TXiRelationCoutProfesseur* FXiRelationCoutProfesseur = nullptr;
  TXiRelationProfesseurDiplome* FXiRelationProfesseurDiplome = nullptr;
  TXiRelationRessourceMatiere* FXiRelationRessourceMatiere = nullptr;
  TXiCalendrierNotation* FXiCalendrierNotation = nullptr;
  TXiPeriodeNotation* FXiPeriodeNotation = nullptr;
  TXiRelationRessourcePeriodeNotation* FXiRelationRessourcePeriodeNotation = nullptr;
  TXiGenreNotation* FXiGenreNotation = nullptr;
  TXiServiceNotation* FXiServiceNotation = nullptr;
  TXiRelationServicesNotation* FXiRelationServicesNotation = nullptr;
  TXiRelationServiceNotationGenreNotation* FXiRelationServiceNotationGenreNotation = nullptr;
  TXiRelationRessourceServiceNotation* FXiRelationRessourceServiceNotation = nullptr;
  TXiModuleNotation* FXiModuleNotation = nullptr;
  TXiRelationServiceNotationModuleNotation* FXiRelationServiceNotationModuleNotation = nullptr;
  TXiRelationPeriodeNotationModuleNotation* FXiRelationPeriodeNotationModuleNotation = nullptr;
  TXiRelationPeriodeNotationServiceNotation* FXiRelationPeriodeNotationServiceNotation = nullptr;
  TXiDevoir* FXiDevoir = nullptr;
  TXiNoteDEleve* FXiNoteDEleve = nullptr;
  TXiRelationDevoirRessourcePeriodeNotation* FXiRelationDevoirRessourcePeriodeNotation = nullptr;
  TXiCalendrierNotationHistorique* FXiCalendrierNotationHistorique = nullptr;
  TXiDecision* FXiDecision = nullptr;
  TXiEleveHistorique* FXiEleveHistorique = nullptr;
  TXiPeriodeNotationHistorique* FXiPeriodeNotationHistorique = nullptr;
  TXiRessourceHistorique* FXiRessourceHistorique = nullptr;
  TXiAppreciation* FXiAppreciation = nullptr;
  TXiRelationEleveServiceNotation* FXiRelationEleveServiceNotation = nullptr;
  TXiServiceNotationHistorique* FXiServiceNotationHistorique = nullptr;
  TXiRelationHistoriquePeriodeNotationServiceNotation* FXiRelationHistoriquePeriodeNotationServiceNotation = nullptr;
  TXiMaquetteBulletin* FXiMaquetteBulletin = nullptr;
  TXiMaquetteReleve* FXiMaquetteReleve = nullptr;
  TXiModuleNotationHistorique* FXiModuleNotationHistorique = nullptr;
  TXiRelationCoordinateurPromotion* FXiRelationCoordinateurPromotion = nullptr;
  TXiRelationEleveRessourcePeriodeNotation* FXiRelationEleveRessourcePeriodeNotation = nullptr;
  TXiRelationHistoriquePeriodeNotationModuleNotation* FXiRelationHistoriquePeriodeNotationModuleNotation = nullptr;
  TXiRelationHistoriqueRessourceEleve* FXiRelationHistoriqueRessourceEleve = nullptr;
  TXiMoyenneHistorique* FXiMoyenneHistorique = nullptr;
  TXiRelationHistoriqueRessourcePeriodeNotation* FXiRelationHistoriqueRessourcePeriodeNotation = nullptr;
  TXiRelationHistoriqueServiceNotationModuleNotation* FXiRelationHistoriqueServiceNotationModuleNotation = nullptr;
  TXiMotifAnnulation* FXiMotifAnnulation = nullptr;
  TXiMotifAbsence* FXiMotifAbsence = nullptr;
  TXiAbsenceEleve* FXiAbsenceEleve = nullptr;
  TXiAnnulationCours* FXiAnnulationCours = nullptr;
  TXiAppel* FXiAppel = nullptr;
  TXiDemandeReservation* FXiDemandeReservation = nullptr;
  TXiDemandeReservationHistoriqueCours* FXiDemandeReservationHistoriqueCours = nullptr;
  TXiOral* FXiOral = nullptr;
  TXiRelationAnnulationCoursRessource* FXiRelationAnnulationCoursRessource = nullptr;
  TXiRelationDemandeReservationDestinataire* FXiRelationDemandeReservationDestinataire = nullptr;
  TXiRelationDemandeReservationHistoriqueCoursRessource* FXiRelationDemandeReservationHistoriqueCoursRessource = nullptr;
  TXiRelationDemandeReservationRelationCours* FXiRelationDemandeReservationRelationCours = nullptr;
  TXiRelationDemandeReservationSalleInitiale* FXiRelationDemandeReservationSalleInitiale = nullptr;
  TXiRelationDemandeReservationSousFamille* FXiRelationDemandeReservationSousFamille = nullptr;
  TXiRelationLogisticienSalle* FXiRelationLogisticienSalle = nullptr;
  TXiRelationOralEleve* FXiRelationOralEleve = nullptr;
  // Owned; freed before the engine frees the queries, tables and sets.
  std::unique_ptr<TFactoryTypeSemaineEtPlace> FFactoryTypeSemaineEtPlace;
  TRequetesKS FRequetesKS;  // owned by the engine
  TRequetesVisuKS FRequetesVisuKS;  // owned by the engine
};

// Makes a planning base and builds it; the caller owns it.
std::unique_ptr<TBaseXiKS> NouvelleBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
                                            IFabriqueParametresKS* AFabriqueParametres);

// The program's current planning base (not owned); nil when none. Read by
// whoever serves the displayed planning; written only when the displayed
// base changes (and set to nil before that base is freed). Main thread only.
TBaseXiKS* BaseXiKSGlobale();
void DefinirBaseXiKSGlobale(TBaseXiKS* ABase);

}  // namespace ks
