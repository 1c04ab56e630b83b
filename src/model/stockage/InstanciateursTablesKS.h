// The planning's stored tables' instanciators, declared apart from their
// units: the one list of tables (model/base/ListeTablesKS.def) takes their
// addresses in InstanciateurTableKS.cpp, which thus needs no descriptor's
// header (with them all it took over 3 GB to compile). Each is defined in
// the unit its comment names (NetTableKS_<X>.cpp), which includes this
// header through its own; a new table's instanciator is declared here.
//
// Threads: the main thread (the base's registration step).
#pragma once

namespace ks {

class TNetBase;
class TNetXi;
struct TLigneTableKS;

// --- NetTableKS_AbsenceEleve -------------------------------------------------------------

class TInstanciateursAbsenceEleve {
 public:
  TInstanciateursAbsenceEleve() = delete;
  static TNetXi* AbsenceEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Appel(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Oral(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationOralEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_AnnulationCours ----------------------------------------------------------

class TInstanciateursAnnulationCours {
 public:
  TInstanciateursAnnulationCours() = delete;
  static TNetXi* AnnulationCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  // Below 11.0.5, with a converters' dictionary, the converter too.
  static TNetXi* RelationAnnulationCoursRessource(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Calendrier ---------------------------------------------------------------

class TInstanciateursCalendrier {
 public:
  TInstanciateursCalendrier() = delete;
  static TNetXi* Calendrier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Periode(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* JourFerie(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* DisponibiliteRessource(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ProtectionRessource(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_CalendrierNotation -------------------------------------------------------

class TInstanciateursCalendrierNotation {
 public:
  TInstanciateursCalendrierNotation() = delete;
  static TNetXi* CalendrierNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* PeriodeNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationPeriodeNotationServiceNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationPeriodeNotationModuleNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationRessourcePeriodeNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Civilite -----------------------------------------------------------------

class TInstanciateurCivilite {
 public:
  TInstanciateurCivilite() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_CopieUtilisateur ---------------------------------------------------------

class TInstanciateursCopieUtilisateur {
 public:
  TInstanciateursCopieUtilisateur() = delete;
  static TNetXi* CopieGroupeUtilisateur(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* CopieUtilisateur(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Authentifiant(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Cours --------------------------------------------------------------------

class TInstanciateursCours {
 public:
  TInstanciateursCours() = delete;
  // The descriptor of the file's layout; below 12.0.0, with a converters'
  // dictionary, the memo converter too (whichever of the two tables is
  // registered first adds it).
  static TNetXi* Cours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  // Files below 12.0.0 only (nil otherwise).
  static TNetXi* MemoCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationParenteCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RegroupementCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationCoursCursus(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* DisponibiliteCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ProtectionCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Cursus -------------------------------------------------------------------

class TInstanciateursCursus {
 public:
  TInstanciateursCursus() = delete;
  static TNetXi* Cursus(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Module(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationCursusModule(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MatiereCursus(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* LibelleMatiereCursus(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ApportCursus(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* PersonnalisationCursus(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_DemandeReservation -------------------------------------------------------

class TInstanciateursDemandeReservation {
 public:
  TInstanciateursDemandeReservation() = delete;
  // The descriptor of the file's layout; below 11.0.0 its post-read action,
  // and with a converters' dictionary the converter of the history links.
  static TNetXi* DemandeReservation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* DemandeReservationHistoriqueCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  // Below 10.0.1, with a converters' dictionary, its converter too.
  static TNetXi* RelationDemandeReservationDestinataire(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationDemandeReservationHistoriqueCoursRessource(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationDemandeReservationRelationCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationDemandeReservationSalleInitiale(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationDemandeReservationSousFamille(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Devoir -------------------------------------------------------------------

class TInstanciateursDevoir {
 public:
  TInstanciateursDevoir() = delete;
  static TNetXi* Devoir(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* NoteDEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Appreciation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Decision(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationDevoirRessourcePeriodeNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationEleveServiceNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationEleveRessourcePeriodeNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Eleve --------------------------------------------------------------------

class TInstanciateursEleve {
 public:
  TInstanciateursEleve() = delete;
  // The descriptor of the file's layout and, below 11.0.0, the logins' action.
  static TNetXi* Eleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* EleveHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationRessourceEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationHistoriqueRessourceEleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Entete -------------------------------------------------------------------

class TInstanciateurEntete {
 public:
  TInstanciateurEntete() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

class TInstanciateurSignature {
 public:
  TInstanciateurSignature() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Entreprise ---------------------------------------------------------------

class TInstanciateursEntreprise {
 public:
  TInstanciateursEntreprise() = delete;
  static TNetXi* Entreprise(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MaitreDeStage(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Etablissement ------------------------------------------------------------

class TInstanciateurEtablissement {
 public:
  TInstanciateurEtablissement() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Famille ------------------------------------------------------------------

class TInstanciateursFamille {
 public:
  TInstanciateursFamille() = delete;
  static TNetXi* Famille(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* SousFamille(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationFamille(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationRessources(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Site(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* TrajetSite(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Lieu(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* PanneauLumineux(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* InfoAfficheePanneauLumineux(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* PanneauLumineuxRessource(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_FichierExterne -----------------------------------------------------------

class TInstanciateurFichierExterne {
 public:
  TInstanciateurFichierExterne() = delete;
  // The descriptor; then, but for a working copy, the table's files
  // configuration rebuilt from the base's name.
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

class TInstanciateurDocumentJoint {
 public:
  TInstanciateurDocumentJoint() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

class TInstanciateurRelationDocumentJoint {
 public:
  TInstanciateurRelationDocumentJoint() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_LettreType ---------------------------------------------------------------

class TInstanciateursLettreType {
 public:
  TInstanciateursLettreType() = delete;
  static TNetXi* LettreType(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* LettreEnvoyee(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_ListesReference ----------------------------------------------------------

struct TInstanciateursListesReference {
  TInstanciateursListesReference() = delete;
  static TNetXi* ActiviteEntreprise(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Assurance(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* FonctionDansEntreprise(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* FormatImpression(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* GenreEtablissement(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* LienParente(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ModaliteAdmission(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ModificationTraduction(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MotifAnnulation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MotifCotisation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Mutuelle(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Pays(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Profession(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Province(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Situation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MotifAbsence(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* URL(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_MaquetteBulletin ---------------------------------------------------------

class TInstanciateursMaquetteBulletin {
 public:
  TInstanciateursMaquetteBulletin() = delete;
  static TNetXi* MaquetteBulletin(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MaquetteReleve(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Matiere ------------------------------------------------------------------

class TInstanciateursMatiere {
 public:
  TInstanciateursMatiere() = delete;
  static TNetXi* Matiere(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationMatieres(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationRessourceMatiere(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_ModeleCours --------------------------------------------------------------

class TInstanciateursModeleCours {
 public:
  TInstanciateursModeleCours() = delete;
  // Below 12.0.0, with a converters' dictionary, the converter too.
  static TNetXi* TypologieCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ModeleCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ProtectionModeleCours(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationModeleCoursFamille(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_NotationHistorique -------------------------------------------------------

class TInstanciateursNotationHistorique {
 public:
  TInstanciateursNotationHistorique() = delete;
  static TNetXi* ServiceNotationHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* CalendrierNotationHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* PeriodeNotationHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ModuleNotationHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationHistoriquePeriodeNotationServiceNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationHistoriquePeriodeNotationModuleNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationHistoriqueServiceNotationModuleNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationHistoriqueRessourcePeriodeNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MoyenneHistorique(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Partition ----------------------------------------------------------------

class TInstanciateursPartition {
 public:
  TInstanciateursPartition() = delete;
  static TNetXi* Partition(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationRessourcePartition(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* LiensPartie(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Personnel ----------------------------------------------------------------

class TInstanciateurPersonnel {
 public:
  TInstanciateurPersonnel() = delete;
  // The descriptor of the file's layout, the logins' action below 11.0.0,
  // the initial-rows manager and, with a converters' dictionary, the
  // synchronisation after the staff table.
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Ponderation --------------------------------------------------------------

class TInstanciateurPonderation {
 public:
  TInstanciateurPonderation() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Programme ----------------------------------------------------------------

class TInstanciateursProgramme {
 public:
  TInstanciateursProgramme() = delete;
  static TNetXi* Programme(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ProgrammeContenu(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationProgrammeRessource(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationURLProgrammeContenu(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationCoordinateurPromotion(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_PublicationSurInternet ---------------------------------------------------

class TInstanciateurPublicationSurInternet {
 public:
  TInstanciateurPublicationSurInternet() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_RapportDImport -----------------------------------------------------------

class TInstanciateursRapportDImport {
 public:
  TInstanciateursRapportDImport() = delete;
  static TNetXi* RapportDImport(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* SourceImportAuto(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Responsable --------------------------------------------------------------

class TInstanciateursResponsable {
 public:
  TInstanciateursResponsable() = delete;
  // The descriptor of the file's layout and, below 12.0.0 with a
  // converters' dictionary, the guardians' logins after the authenticators.
  static TNetXi* Responsable(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationEleveResponsable(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Ressource ----------------------------------------------------------------

class TInstanciateurRessource {
 public:
  TInstanciateurRessource() = delete;
  // The descriptor of the file's layout, its initial-rows manager, then by
  // the data version: the room managers' action (below 10.0.0), the
  // identifiers' action (below 11.0.0) and, with a converters' dictionary,
  // the post-table converters (letterheads and templates after the
  // civilities below 10.0.0, templates after the letterheads from 10.0.0 to
  // below 11.0.0, teacher profiles after the civilities below 12.0.0).
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

class TInstanciateurRessourceCursus {
 public:
  TInstanciateurRessourceCursus() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

class TInstanciateurRessourceHistorique {
 public:
  TInstanciateurRessourceHistorique() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_SMSType ------------------------------------------------------------------

class TInstanciateursSMSType {
 public:
  TInstanciateursSMSType() = delete;
  static TNetXi* SMSType(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* SMSEnvoye(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* MailType(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_ServiceNotation ----------------------------------------------------------

class TInstanciateursServiceNotation {
 public:
  TInstanciateursServiceNotation() = delete;
  static TNetXi* GenreNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ServiceNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationServiceNotationGenreNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* ModuleNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationRessourceServiceNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationServiceNotationModuleNotation(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// The sub-services' instanciator, under its own name.
class TInstanciateurRelationServicesNotation {
 public:
  TInstanciateurRelationServicesNotation() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Solamir ------------------------------------------------------------------

class TInstanciateurSolamir {
 public:
  TInstanciateurSolamir() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_Stage --------------------------------------------------------------------

class TInstanciateursStage {
 public:
  TInstanciateursStage() = delete;
  static TNetXi* Stage(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* DatesDeStage(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* DocumentDeStage(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  // Also registers the benefits' initial-rows manager.
  static TNetXi* AvantageEnNature(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationStageAvantageEnNature(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_StatutProfesseur ---------------------------------------------------------

class TInstanciateursStatutProfesseur {
 public:
  TInstanciateursStatutProfesseur() = delete;
  static TNetXi* StatutProfesseur(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* QuotitesProfesseur(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* AutorisationProfesseur(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* CoutHoraire(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationCoutProfesseur(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationProfesseurDiplome(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* RelationLogisticienSalle(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

// --- NetTableKS_TablesAnciennes ----------------------------------------------------------

struct TInstanciateursTablesAnciennes {
  TInstanciateursTablesAnciennes() = delete;
  static TNetXi* LibelleClasse(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* LibelleSalle(TNetBase* ANetBase, const TLigneTableKS& ALigne);
  static TNetXi* Photo(TNetBase* ANetBase, const TLigneTableKS& ALigne);
};

}  // namespace ks
