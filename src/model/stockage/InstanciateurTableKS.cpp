#include "model/stockage/InstanciateurTableKS.h"

#include <stdexcept>

#include "model/stockage/NetTableKS_AbsenceEleve.h"
#include "model/stockage/NetTableKS_AnnulationCours.h"
#include "model/stockage/NetTableKS_Calendrier.h"
#include "model/stockage/NetTableKS_CalendrierNotation.h"
#include "model/stockage/NetTableKS_Civilite.h"
#include "model/stockage/NetTableKS_CopieUtilisateur.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/NetTableKS_Cursus.h"
#include "model/stockage/NetTableKS_DemandeReservation.h"
#include "model/stockage/NetTableKS_Devoir.h"
#include "model/stockage/NetTableKS_Eleve.h"
#include "model/stockage/NetTableKS_Entreprise.h"
#include "model/stockage/NetTableKS_Entete.h"
#include "model/stockage/NetTableKS_Etablissement.h"
#include "model/stockage/NetTableKS_Famille.h"
#include "model/stockage/NetTableKS_FichierExterne.h"
#include "model/stockage/NetTableKS_LettreType.h"
#include "model/stockage/NetTableKS_ListesReference.h"
#include "model/stockage/NetTableKS_MaquetteBulletin.h"
#include "model/stockage/NetTableKS_Matiere.h"
#include "model/stockage/NetTableKS_ModeleCours.h"
#include "model/stockage/NetTableKS_NotationHistorique.h"
#include "model/stockage/NetTableKS_Partition.h"
#include "model/stockage/NetTableKS_Personnel.h"
#include "model/stockage/NetTableKS_Ponderation.h"
#include "model/stockage/NetTableKS_Programme.h"
#include "model/stockage/NetTableKS_PublicationSurInternet.h"
#include "model/stockage/NetTableKS_RapportDImport.h"
#include "model/stockage/NetTableKS_Responsable.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/stockage/NetTableKS_SMSType.h"
#include "model/stockage/NetTableKS_ServiceNotation.h"
#include "model/stockage/NetTableKS_Solamir.h"
#include "model/stockage/NetTableKS_Stage.h"
#include "model/stockage/NetTableKS_StatutProfesseur.h"
#include "model/stockage/NetTableKS_TablesAnciennes.h"

namespace ks {

const std::vector<TLigneTableKS>& TablesKS() {
  // rank, descriptor unit, registered name, in files from, older layouts read below, dropped from, instanciator
  static const std::vector<TLigneTableKS> liste{
    {1, "ActiviteEntreprise", "ACTIVITEENTREPRISE", {10, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::ActiviteEntreprise},
    {2, "Assurance", "ASSURANCE", {12, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::Assurance},
    {3, "AutorisationProfesseur", "AUTORISATIONPROFESSEUR", {12, 0, 0, 0}, {{12, 0, 1}}, {}, &TInstanciateursStatutProfesseur::AutorisationProfesseur},
    {4, "AvantageEnNature", "AVANTAGEENNATURE", {11, 0, 0, 0}, {}, {}, &TInstanciateursStage::AvantageEnNature},
    {5, "CalendrierNotationHistorique", "CALENDRIERNOTATIONHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::CalendrierNotationHistorique},
    {6, "Civilite", "CIVILITE", {}, {{10, 0, 2}}, {}, &TInstanciateurCivilite::Instancier},
    {7, "CopieGroupeUtilisateur", "CopieGroupeUtilisateur", {8, 0, 0, 0}, {}, {}, &TInstanciateursCopieUtilisateur::CopieGroupeUtilisateur},
    {8, "CopieUtilisateur", "COPIEUTILISATEUR", {8, 0, 0, 0}, {{10, 0, 0}}, {}, &TInstanciateursCopieUtilisateur::CopieUtilisateur},
    {9, "Calendrier", "CALENDRIER", {}, {{11, 0, 0}}, {}, &TInstanciateursCalendrier::Calendrier},
    {10, "CalendrierNotation", "CALENDRIERNOTATION", {11, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursCalendrierNotation::CalendrierNotation},
    {11, "CoutHoraire", "COUTHORAIRE", {10, 0, 0, 0}, {}, {}, &TInstanciateursStatutProfesseur::CoutHoraire},
    {12, "Cursus", "CURSUS", {}, {}, {}, &TInstanciateursCursus::Cursus},
    {13, "Decision", "DECISION", {12, 0, 0, 0}, {}, {}, &TInstanciateursDevoir::Decision},
    {14, "EleveHistorique", "ELEVEHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateursEleve::EleveHistorique},
    {15, "Entete", "ENTETE", {10, 0, 0, 0}, {}, {}, &TInstanciateurEntete::Instancier},
    {16, "Famille", "FAMILLE", {}, {{11, 0, 0}}, {}, &TInstanciateursFamille::Famille},
    {17, "FichierExterne", "FICHIEREXTERNE", {7, 0, 0, 0}, {}, {}, &TInstanciateurFichierExterne::Instancier},
    {18, "FonctionDansEntreprise", "FONCTIONDANSENTREPRISE", {10, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::FonctionDansEntreprise},
    {19, "FormatImpression", "FIM", {8, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::FormatImpression},
    {20, "GenreEtablissement", "GENREETABLISSEMENT", {7, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateursListesReference::GenreEtablissement},
    {21, "Etablissement", "ETABLISSEMENT", {7, 0, 0, 0}, {}, {}, &TInstanciateurEtablissement::Instancier},
    {22, "GenreNotation", "GENRENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursServiceNotation::GenreNotation},
    {23, "JourFerie", "JOURFERIE", {}, {}, {}, &TInstanciateursCalendrier::JourFerie},
    {24, "LibelleMatiereCursus", "LIBELLEMATIERECURSUS", {8, 0, 0, 0}, {{12, 0, 0, 0}}, {}, &TInstanciateursCursus::LibelleMatiereCursus},
    {25, "LienParente", "LPA", {8, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::LienParente},
    {26, "Solamir", "SOLAMIR", {10, 0, 0, 0}, {}, {}, &TInstanciateurSolamir::Instancier},
    {27, "MailType", "MAILTYPE", {9, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursSMSType::MailType},
    {28, "Matiere", "MATIERE", {}, {}, {}, &TInstanciateursMatiere::Matiere},
    {29, "ModaliteAdmission", "MODALITEADMISSION", {4, 0, 6, 0}, {{11, 0, 0}}, {}, &TInstanciateursListesReference::ModaliteAdmission},
    {30, "ModificationTraduction", "MODIFICATIONTRADUCTION", {11, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::ModificationTraduction},
    {31, "Module", "MODULE", {5, 0, 0, 0}, {}, {}, &TInstanciateursCursus::Module},
    {32, "MatiereCursus", "MATIERECURSUS", {8, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursCursus::MatiereCursus},
    {33, "MotifAnnulation", "MOTIFANNULATION", {10, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursListesReference::MotifAnnulation},
    {34, "MotifCotisation", "MOTIFCOTISATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::MotifCotisation},
    {35, "Mutuelle", "MUTUELLE", {12, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::Mutuelle},
    {36, "PanneauLumineux", "PANNEAULUMINEUX", {11, 0, 0, 0}, {}, {}, &TInstanciateursFamille::PanneauLumineux},
    {37, "InfoAfficheePanneauLumineux", "INFOAFFICHEEPANNEAULUMINEUX", {11, 0, 0, 0}, {}, {}, &TInstanciateursFamille::InfoAfficheePanneauLumineux},
    {38, "Pays", "PAYS", {}, {}, {}, &TInstanciateursListesReference::Pays},
    {39, "Lieu", "LIEU", {}, {}, {}, &TInstanciateursFamille::Lieu},
    {40, "Periode", "PERIODE", {11, 0, 0, 0}, {}, {}, &TInstanciateursCalendrier::Periode},
    {41, "PeriodeNotation", "PERIODENOTATION", {11, 0, 0, 0}, {{11, 0, 4}, {12, 0, 0}}, {}, &TInstanciateursCalendrierNotation::PeriodeNotation},
    {42, "PeriodeNotationHistorique", "PERIODENOTATIONHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::PeriodeNotationHistorique},
    {43, "Personnel", "PERSONNEL", {10, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateurPersonnel::Instancier},
    {44, "Ponderation", "PONDERATION", {}, {{10, 0, 0}}, {}, &TInstanciateurPonderation::Instancier},
    {45, "Profession", "PON", {8, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::Profession},
    {46, "Province", "PROVINCE", {8, 0, 5, 0}, {}, {}, &TInstanciateursListesReference::Province},
    {47, "Eleve", "ELEVE", {}, {{11, 0, 0}, {12, 0, 0}}, {}, &TInstanciateursEleve::Eleve},
    {48, "Entreprise", "ENTREPRISE", {10, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateursEntreprise::Entreprise},
    {49, "MaitreDeStage", "MAITREDESTAGE", {10, 0, 0, 0}, {{11, 0, 4}}, {}, &TInstanciateursEntreprise::MaitreDeStage},
    {50, "PublicationSurInternet", "PUBLICATIONSURINTERNET", {}, {}, {}, &TInstanciateurPublicationSurInternet::Instancier},
    {51, "RapportDImport", "RAPPORTDIMPORT", {10, 0, 0, 0}, {}, {}, &TInstanciateursRapportDImport::RapportDImport},
    {52, "RegroupementCours", "REGROUPEMENTCOURS", {}, {{11, 0, 0}}, {}, &TInstanciateursCours::RegroupementCours},
    {53, "RelationCursusModule", "RELATIONCURSUSMODULE", {5, 0, 0, 0}, {}, {}, &TInstanciateursCursus::RelationCursusModule},
    {54, "RelationMatieres", "RELATIONMATIERE", {}, {}, {}, &TInstanciateursMatiere::RelationMatieres},
    {55, "RessourceHistorique", "RESSOURCEHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateurRessourceHistorique::Instancier},
    {56, "ServiceNotation", "SERVICENOTATION", {11, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursServiceNotation::ServiceNotation},
    {57, "Devoir", "DEVOIR", {11, 0, 0, 0}, {{12, 0, 0, 0}}, {}, &TInstanciateursDevoir::Devoir},
    {58, "NoteDEleve", "NOTEDELEVE", {11, 0, 0, 0}, {}, {}, &TInstanciateursDevoir::NoteDEleve},
    {59, "RelationPeriodeNotationServiceNotation", "RELATIONPERIODENOTATIONSERVICENOTATION", {11, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursCalendrierNotation::RelationPeriodeNotationServiceNotation},
    {60, "Appreciation", "APPRECIATION", {11, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursDevoir::Appreciation},
    {61, "RelationEleveServiceNotation", "RELATIONELEVESERVICENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateursDevoir::RelationEleveServiceNotation},
    {62, "RelationServiceNotationGenreNotation", "RELATIONSERVICENOTATIONGENRENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursServiceNotation::RelationServiceNotationGenreNotation},
    {63, "RelationServicesNotation", "RELATIONSERVICENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateurRelationServicesNotation::Instancier},
    {64, "ServiceNotationHistorique", "SERVICENOTATIONHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::ServiceNotationHistorique},
    {65, "RelationHistoriquePeriodeNotationServiceNotation", "RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::RelationHistoriquePeriodeNotationServiceNotation},
    {66, "Signature", "SIGNATURE", {11, 0, 0, 0}, {}, {}, &TInstanciateurSignature::Instancier},
    {67, "MaquetteBulletin", "MAQUETTEBULLETIN", {11, 0, 0, 0}, {{11, 0, 2}, {12, 0, 0}}, {}, &TInstanciateursMaquetteBulletin::MaquetteBulletin},
    {68, "MaquetteReleve", "MAQUETTERELEVE", {11, 0, 0, 0}, {}, {}, &TInstanciateursMaquetteBulletin::MaquetteReleve},
    {69, "Site", "SITE", {5, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateursFamille::Site},
    {70, "Situation", "SIT", {8, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::Situation},
    {71, "Responsable", "RSP", {8, 0, 0, 0}, {{10, 0, 0}, {12, 0, 0}}, {}, &TInstanciateursResponsable::Responsable},
    {72, "RelationEleveResponsable", "REB", {8, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursResponsable::RelationEleveResponsable},
    {73, "SourceImportAuto", "SOURCEIMPORTAUTO", {10, 0, 0, 0}, {}, {}, &TInstanciateursRapportDImport::SourceImportAuto},
    {74, "SousFamille", "SOUSFAMILLE", {}, {}, {}, &TInstanciateursFamille::SousFamille},
    {75, "StatutProfesseur", "STATUTPROFESSEUR", {}, {{11, 0, 0}}, {}, &TInstanciateursStatutProfesseur::StatutProfesseur},
    {76, "Ressource", "RESSOURCE", {}, {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}}, {}, &TInstanciateurRessource::Instancier},
    {77, "Authentifiant", "AUTHENTIFIANT", {11, 0, 0, 0}, {}, {}, &TInstanciateursCopieUtilisateur::Authentifiant},
    {78, "DisponibiliteRessource", "DISPONIBILITERESSOURCE", {}, {}, {}, &TInstanciateursCalendrier::DisponibiliteRessource},
    {79, "DocumentJoint", "DOJ", {7, 0, 0, 0}, {}, {}, &TInstanciateurDocumentJoint::Instancier},
    {80, "LettreType", "LETTRETYPE", {7, 0, 0, 0}, {{10, 0, 0}}, {}, &TInstanciateursLettreType::LettreType},
    {81, "LettreEnvoyee", "LETTREENVOYEE", {7, 0, 0, 0}, {{10, 0, 0}}, {}, &TInstanciateursLettreType::LettreEnvoyee},
    {82, "LiensPartie", "LIENSPARTIE", {5, 0, 0, 0}, {{10, 0, 0}}, {}, &TInstanciateursPartition::LiensPartie},
    {83, "ModuleNotation", "MODULENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateursServiceNotation::ModuleNotation},
    {84, "ModuleNotationHistorique", "MODULENOTATIONHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::ModuleNotationHistorique},
    {85, "Partition", "PARTITION", {}, {}, {}, &TInstanciateursPartition::Partition},
    {86, "Programme", "PRO", {7, 0, 0, 0}, {}, {}, &TInstanciateursProgramme::Programme},
    {87, "ProgrammeContenu", "CTN", {7, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursProgramme::ProgrammeContenu},
    {88, "ProtectionRessource", "PROTECTIONRESSOURCE", {}, {}, {}, &TInstanciateursCalendrier::ProtectionRessource},
    {89, "QuotitesProfesseur", "QUOTITEPROF", {}, {{11, 0, 0}}, {}, &TInstanciateursStatutProfesseur::QuotitesProfesseur},
    {90, "RelationCoordinateurPromotion", "RELATIONCOORDINATEURPROMOTION", {12, 0, 0, 0}, {}, {}, &TInstanciateursProgramme::RelationCoordinateurPromotion},
    {91, "RelationCoutProfesseur", "RELATIONCOUTPROFESSEUR", {10, 0, 0, 0}, {}, {}, &TInstanciateursStatutProfesseur::RelationCoutProfesseur},
    {92, "RelationDevoirRessourcePeriodeNotation", "RELATIONDEVOIRRESSOURCEPERIODENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateursDevoir::RelationDevoirRessourcePeriodeNotation},
    {93, "RelationDocumentJoint", "RDJ", {7, 0, 0, 0}, {}, {}, &TInstanciateurRelationDocumentJoint::Instancier},
    {94, "RelationEleveRessourcePeriodeNotation", "RELATIONELEVERESSOURCEPERIODENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursDevoir::RelationEleveRessourcePeriodeNotation},
    {95, "RelationHistoriquePeriodeNotationModuleNotation", "RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::RelationHistoriquePeriodeNotationModuleNotation},
    {96, "RelationHistoriqueRessourceEleve", "RELATIONHISTORIQUERESSOURCEELEVE", {12, 0, 0, 0}, {}, {}, &TInstanciateursEleve::RelationHistoriqueRessourceEleve},
    {97, "MoyenneHistorique", "MOYENNEHISTORIQUE", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::MoyenneHistorique},
    {98, "RelationHistoriqueRessourcePeriodeNotation", "RELATIONHISTORIQUERESSOURCEPERIODENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::RelationHistoriqueRessourcePeriodeNotation},
    {99, "RelationHistoriqueServiceNotationModuleNotation", "RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION", {12, 0, 0, 0}, {}, {}, &TInstanciateursNotationHistorique::RelationHistoriqueServiceNotationModuleNotation},
    {100, "RelationLogisticienSalle", "RELATIONLOGISTICIENSALLE", {10, 0, 0, 0}, {}, {}, &TInstanciateursStatutProfesseur::RelationLogisticienSalle},
    {101, "RelationPanneauLumineuxRessource", "PANNEAULUMINEUXRESSOURCE", {11, 0, 0, 0}, {}, {}, &TInstanciateursFamille::PanneauLumineuxRessource},
    {102, "RelationPeriodeNotationModuleNotation", "RELATIONPERIODENOTATIONMODULENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateursCalendrierNotation::RelationPeriodeNotationModuleNotation},
    {103, "RelationProfesseurDiplome", "RELPROFDIPLOME", {7, 0, 0, 0}, {}, {}, &TInstanciateursStatutProfesseur::RelationProfesseurDiplome},
    {104, "RelationProgrammeRessource", "RELATIONPROGRAMMERESSOURCE", {7, 0, 0, 0}, {}, {}, &TInstanciateursProgramme::RelationProgrammeRessource},
    {105, "RelationRessourceEleve", "RelationRessourceEleve", {}, {}, {}, &TInstanciateursEleve::RelationRessourceEleve},
    {106, "RelationRessourceMatiere", "RELATIONRESSOURCEMATIERE", {5, 0, 0, 0}, {}, {}, &TInstanciateursMatiere::RelationRessourceMatiere},
    {107, "RelationRessourcePartition", "RELATIONRESSOURCEPARTITION", {8, 0, 0, 0}, {}, {}, &TInstanciateursPartition::RelationRessourcePartition},
    {108, "RelationRessourcePeriodeNotation", "RELATIONRESSOURCEPERIODENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateursCalendrierNotation::RelationRessourcePeriodeNotation},
    {109, "RelationRessources", "RELATIONRESSOURCES", {}, {{10, 0, 0}}, {}, &TInstanciateursFamille::RelationRessources},
    {110, "RelationRessourceServiceNotation", "RELATIONRESSOURCESERVICENOTATION", {11, 0, 0, 0}, {{12, 0, 0}}, {}, &TInstanciateursServiceNotation::RelationRessourceServiceNotation},
    {111, "RelationServiceNotationModuleNotation", "RELATIONSERVICENOTATIONMODULENOTATION", {11, 0, 0, 0}, {}, {}, &TInstanciateursServiceNotation::RelationServiceNotationModuleNotation},
    {112, "RessourceCursus", "RESSOURCECURSUS", {8, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateurRessourceCursus::Instancier},
    {113, "SMSType", "SMSTYPE", {7, 0, 0, 0}, {}, {}, &TInstanciateursSMSType::SMSType},
    {114, "MotifAbsence", "MOTIFABSENCE", {10, 0, 0, 0}, {{10, 0, 1}}, {}, &TInstanciateursListesReference::MotifAbsence},
    {115, "AbsenceEleve", ".ABE", {8, 0, 0, 0}, {{10, 0, 0}, {12, 0, 0}, {12, 0, 1}}, {}, &TInstanciateursAbsenceEleve::AbsenceEleve},
    {116, "SMSEnvoye", "SMSENVOYE", {7, 0, 0, 0}, {}, {}, &TInstanciateursSMSType::SMSEnvoye},
    {117, "Stage", "STAGE", {10, 0, 0, 0}, {{11, 0, 2}}, {}, &TInstanciateursStage::Stage},
    {118, "DatesDeStage", "DATESDESTAGE", {10, 0, 0, 0}, {}, {}, &TInstanciateursStage::DatesDeStage},
    {119, "DocumentDeStage", "DOS", {10, 0, 0, 0}, {}, {}, &TInstanciateursStage::DocumentDeStage},
    {120, "RelationStageAvantageEnNature", "RELATIONSTAGEAVANTAGEENNATURE", {11, 0, 0, 0}, {}, {}, &TInstanciateursStage::RelationStageAvantageEnNature},
    {121, "TrajetSite", "TRAJETSITE", {5, 0, 0, 0}, {}, {}, &TInstanciateursFamille::TrajetSite},
    {122, "TypologieCours", "TYPOLOGIECOURS", {}, {{12, 0, 0}}, {}, &TInstanciateursModeleCours::TypologieCours},
    {123, "ApportCursus", "APPORTCURSUS", {8, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateursCursus::ApportCursus},
    {124, "Cours", "COURS", {}, {{10, 0, 0}, {12, 0, 0}}, {}, &TInstanciateursCours::Cours},
    {125, "RelationParenteCours", "RELATIONPARENTECOURS", {}, {}, {}, &TInstanciateursCours::RelationParenteCours},
    {126, "AnnulationCours", "ANNULATIONCOURS", {10, 0, 0, 0}, {{10, 0, 1}, {11, 0, 0}, {12, 0, 0}}, {}, &TInstanciateursAnnulationCours::AnnulationCours},
    {127, "Appel", "APPEL", {}, {}, {}, &TInstanciateursAbsenceEleve::Appel},
    {128, "DemandeReservation", "DEMRESERVATION", {7, 0, 0, 0}, {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}}, {}, &TInstanciateursDemandeReservation::DemandeReservation},
    {129, "DemandeReservationHistoriqueCours", "DEMRESHISTORIQUECOURS", {9, 0, 0, 0}, {{11, 0, 0}}, {}, &TInstanciateursDemandeReservation::DemandeReservationHistoriqueCours},
    {130, "DisponibiliteCours", "DISPONIBILITECOURS", {}, {}, {}, &TInstanciateursCours::DisponibiliteCours},
    {131, "ModeleCours", "MODELECOURS", {8, 0, 5, 0}, {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}}, {}, &TInstanciateursModeleCours::ModeleCours},
    {132, "Oral", "ORAL", {12, 0, 0, 0}, {}, {}, &TInstanciateursAbsenceEleve::Oral},
    {133, "PersonnalisationCursus", "PERSONNALISATIONCURSUS", {8, 0, 0, 0}, {}, {}, &TInstanciateursCursus::PersonnalisationCursus},
    {134, "ProtectionCours", "PROTECTIONCOURS", {}, {}, {}, &TInstanciateursCours::ProtectionCours},
    {135, "ProtectionModeleCours", "PROTECTIONMODELECOURS", {}, {}, {}, &TInstanciateursModeleCours::ProtectionModeleCours},
    {136, "RelationAnnulationCoursRessource", "RELATIONANNULATIONCOURSRESSOURCE", {10, 0, 0, 0}, {{10, 0, 1}, {12, 0, 0}}, {}, &TInstanciateursAnnulationCours::RelationAnnulationCoursRessource},
    {137, "RelationCours", "RELATIONCOURS", {}, {{12, 0, 0}}, {}, &TInstanciateursCours::RelationCours},
    {138, "RelationCoursCursus", "RELATIONCOURSCURSUS", {8, 0, 4, 0}, {{11, 0, 0}}, {}, &TInstanciateursCours::RelationCoursCursus},
    {139, "RelationDemandeReservationDestinataire", "DEMRESERVATIONDESTINATAIRE", {7, 0, 0, 0}, {}, {}, &TInstanciateursDemandeReservation::RelationDemandeReservationDestinataire},
    {140, "RelationDemandeReservationHistoriqueCoursRessource", "RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE", {9, 0, 0, 0}, {}, {}, &TInstanciateursDemandeReservation::RelationDemandeReservationHistoriqueCoursRessource},
    {141, "RelationDemandeReservationRelationCours", "RELATIONDEMANDERESERVATIONRELATIONCOURS", {9, 0, 0, 0}, {}, {}, &TInstanciateursDemandeReservation::RelationDemandeReservationRelationCours},
    {142, "RelationDemandeReservationSalleInitiale", "DEMRESERVATIONRESSOURCE", {7, 0, 0, 0}, {}, {}, &TInstanciateursDemandeReservation::RelationDemandeReservationSalleInitiale},
    {143, "RelationDemandeReservationSousFamille", "DEMRESERVATIONFAMILLE", {7, 0, 0, 0}, {}, {}, &TInstanciateursDemandeReservation::RelationDemandeReservationSousFamille},
    {144, "RelationFamille", "RELATIONFAMILLE", {}, {}, {}, &TInstanciateursFamille::RelationFamille},
    {145, "RelationModeleCoursFamille", "RELATIONMODELECOURSFAMILLE", {8, 0, 0, 0}, {}, {}, &TInstanciateursModeleCours::RelationModeleCoursFamille},
    {146, "RelationOralEleve", "RELATIONORALELEVE", {12, 0, 0, 0}, {}, {}, &TInstanciateursAbsenceEleve::RelationOralEleve},
    {147, "URL", "URL", {12, 0, 0, 0}, {}, {}, &TInstanciateursListesReference::URL},
    {148, "RelationURLProgrammeContenu", "RELATIONURLPROGRAMMECONTENU", {12, 0, 0, 0}, {}, {}, &TInstanciateursProgramme::RelationURLProgrammeContenu},
    {149, "LibelleClasse", "LIBELLECLASSE", {}, {}, {11, 0, 0}, &TInstanciateursTablesAnciennes::LibelleClasse},
    {150, "LibelleSalle", "LIBELLESALLE", {}, {}, {11, 0, 0}, &TInstanciateursTablesAnciennes::LibelleSalle},
    {151, "Photo", "PHO", {10, 0, 0, 0}, {}, {11, 0, 0}, &TInstanciateursTablesAnciennes::Photo},
    {152, "MemoCours", "MEMOCOURS", {}, {}, {12, 0, 0}, &TInstanciateursCours::MemoCours},

  };
  return liste;
}

const TLigneTableKS& LigneTableKS(int32_t ARang) { return TablesKS().at(std::size_t(ARang - 1)); }

int32_t ChoisirDispositionKS(const TypeVersion& AVersion, std::span<const TypeVersion> ASeuils) {
  for (std::size_t i = 0; i < ASeuils.size(); ++i)
    if (AVersion < ASeuils[i]) return int32_t(i);
  return -1;
}

TNetXi* InstancierTableKS(TNetBase* ANetBase, const TLigneTableKS& ALigne,
                          std::initializer_list<TNetBase::TFabriqueNetXi> AAnciennes,
                          TNetBase::TFabriqueNetXi ACourante, const TClass* AClasseTable) {
  if (AAnciennes.size() != ALigne.Seuils.size())
    throw std::logic_error("a table's older descriptors and thresholds differ in number");
  const TypeVersion version = ANetBase->GetVersionDonnees();
  if (!ALigne.Disparition.Numeros.empty() && !(version < ALigne.Disparition)) return nullptr;
  const int32_t choix = ChoisirDispositionKS(version, ALigne.Seuils);
  const TNetBase::TFabriqueNetXi fabrique = choix < 0 ? ACourante : AAnciennes.begin()[choix];
  return ANetBase->CreerNetXi(fabrique, AClasseTable ? *AClasseTable : TObject::Class(), ALigne.VersionMinimale,
                              QString::fromLatin1(ALigne.NomInscrit));
}

void InstancierTablesKS(TNetBase* ANetBase, std::array<TNetXi*, 152>& ADescripteurs) {
  ADescripteurs.fill(nullptr);
  for (const TLigneTableKS& ligne : TablesKS())
    if (ligne.Instancier) ADescripteurs[std::size_t(ligne.Rang - 1)] = ligne.Instancier(ANetBase);
}

}  // namespace ks
