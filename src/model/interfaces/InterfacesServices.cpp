/*
 * Puts the registration functions of the generated units behind one entry point, which calls them
 * one after another and returns nothing. The functions are declared here by hand, so this unit is
 * compiled without the generated headers and does not depend on their contents. No state is kept
 * here: the effect lies in the interface hub, where TrouverCodeInterface later finds an
 * interface's generated code by its GUID. The entry point therefore has to run before such
 * lookups, as the tests and the fuzz bench do by calling it first.
 */
#include "model/interfaces/InterfacesServices.h"

namespace ks {

// Declared by each generated unit; their headers are not needed here.
void EnregistrerInterfaces_ServiceKS_AnnulationCours();
// No header checks these declarations against the definitions. A misspelt name still compiles here
// and shows up as an unresolved symbol at link time, because the function below calls it.
void EnregistrerInterfaces_ServiceKS_Calendrier();
void EnregistrerInterfaces_ServiceKS_Authentifiant();
void EnregistrerInterfaces_ServiceKS_Civilite();
void EnregistrerInterfaces_ServiceKS_Classe();
void EnregistrerInterfaces_ServiceKS_CopieGroupeUtilisateur();
void EnregistrerInterfaces_ServiceKS_CopieUtilisateur();
void EnregistrerInterfaces_ServiceKS_Cours();
void EnregistrerInterfaces_ServiceKS_Cursus();
void EnregistrerInterfaces_ServiceKS_Eleve();
void EnregistrerInterfaces_ServiceKS_Entreprise();
void EnregistrerInterfaces_ServiceKS_Etablissement();
void EnregistrerInterfaces_ServiceKS_Famille();
void EnregistrerInterfaces_ServiceKS_GenreEtablissement();
void EnregistrerInterfaces_ServiceKS_Groupe();
void EnregistrerInterfaces_ServiceKS_LienParente();
void EnregistrerInterfaces_ServiceKS_Lieu();
void EnregistrerInterfaces_ServiceKS_MaitreDeStage();
void EnregistrerInterfaces_ServiceKS_Matiere();
void EnregistrerInterfaces_ServiceKS_ModaliteAdmission();
void EnregistrerInterfaces_ServiceKS_Module();
void EnregistrerInterfaces_ServiceKS_ModuleNotation();
void EnregistrerInterfaces_ServiceKS_MotifAbsence();
void EnregistrerInterfaces_ServiceKS_MotifAnnulation();
void EnregistrerInterfaces_ServiceKS_Option();
void EnregistrerInterfaces_ServiceKS_ParametresIndispoParDefaut();
void EnregistrerInterfaces_ServiceKS_ParametresTemps();
void EnregistrerInterfaces_ServiceKS_Partition();
void EnregistrerInterfaces_ServiceKS_Pays();
void EnregistrerInterfaces_ServiceKS_Periode();
void EnregistrerInterfaces_ServiceKS_Personnel();
void EnregistrerInterfaces_ServiceKS_Professeur();
void EnregistrerInterfaces_ServiceKS_PublicationSurInternet();
void EnregistrerInterfaces_ServiceKS_Profession();
void EnregistrerInterfaces_ServiceKS_Province();
void EnregistrerInterfaces_ServiceKS_RelationEleveResponsable();
void EnregistrerInterfaces_ServiceKS_Responsable();
void EnregistrerInterfaces_ServiceKS_Ressource();
void EnregistrerInterfaces_ServiceKS_Salle();
void EnregistrerInterfaces_ServiceKS_Site();
void EnregistrerInterfaces_ServiceKS_Situation();
void EnregistrerInterfaces_ServiceKS_SousFamille();
void EnregistrerInterfaces_ServiceKS_Stage();
void EnregistrerInterfaces_ServiceKS_StatutProfesseur();
void EnregistrerInterfaces_ServiceKS_TD();
void EnregistrerInterfaces_ServiceKS_Tests();

// A new unit needs two entries, its declaration above and its call here. With the declaration
// alone the program still builds, since an unused declaration is legal, and this function does not
// register the unit. There is no "already done" flag and no lock in this function: that a repeated
// call changes nothing rests on the functions called.
void EnregistrerInterfacesServices() {
  EnregistrerInterfaces_ServiceKS_AnnulationCours();
  EnregistrerInterfaces_ServiceKS_Calendrier();
  EnregistrerInterfaces_ServiceKS_Authentifiant();
  EnregistrerInterfaces_ServiceKS_Civilite();
  EnregistrerInterfaces_ServiceKS_Classe();
  EnregistrerInterfaces_ServiceKS_CopieGroupeUtilisateur();
  EnregistrerInterfaces_ServiceKS_CopieUtilisateur();
  EnregistrerInterfaces_ServiceKS_Cours();
  EnregistrerInterfaces_ServiceKS_Cursus();
  EnregistrerInterfaces_ServiceKS_Eleve();
  EnregistrerInterfaces_ServiceKS_Entreprise();
  EnregistrerInterfaces_ServiceKS_Etablissement();
  EnregistrerInterfaces_ServiceKS_Famille();
  EnregistrerInterfaces_ServiceKS_GenreEtablissement();
  EnregistrerInterfaces_ServiceKS_Groupe();
  EnregistrerInterfaces_ServiceKS_LienParente();
  EnregistrerInterfaces_ServiceKS_Lieu();
  EnregistrerInterfaces_ServiceKS_MaitreDeStage();
  EnregistrerInterfaces_ServiceKS_Matiere();
  EnregistrerInterfaces_ServiceKS_ModaliteAdmission();
  EnregistrerInterfaces_ServiceKS_Module();
  EnregistrerInterfaces_ServiceKS_ModuleNotation();
  EnregistrerInterfaces_ServiceKS_MotifAbsence();
  EnregistrerInterfaces_ServiceKS_MotifAnnulation();
  EnregistrerInterfaces_ServiceKS_Option();
  EnregistrerInterfaces_ServiceKS_ParametresIndispoParDefaut();
  EnregistrerInterfaces_ServiceKS_ParametresTemps();
  EnregistrerInterfaces_ServiceKS_Partition();
  EnregistrerInterfaces_ServiceKS_Pays();
  EnregistrerInterfaces_ServiceKS_Periode();
  EnregistrerInterfaces_ServiceKS_Personnel();
  EnregistrerInterfaces_ServiceKS_Professeur();
  EnregistrerInterfaces_ServiceKS_PublicationSurInternet();
  EnregistrerInterfaces_ServiceKS_Profession();
  EnregistrerInterfaces_ServiceKS_Province();
  EnregistrerInterfaces_ServiceKS_RelationEleveResponsable();
  EnregistrerInterfaces_ServiceKS_Responsable();
  // The list is not sorted by inheritance. The interfaces of Classe, Groupe, Option and Professeur
  // have IServiceRessource as parent and are registered above this line, while those of Salle and
  // TD come after it. A unit's registration thus cannot count on this list having already
  // registered its parent.
  EnregistrerInterfaces_ServiceKS_Ressource();
  EnregistrerInterfaces_ServiceKS_Salle();
  EnregistrerInterfaces_ServiceKS_Site();
  EnregistrerInterfaces_ServiceKS_Situation();
  EnregistrerInterfaces_ServiceKS_SousFamille();
  EnregistrerInterfaces_ServiceKS_Stage();
  EnregistrerInterfaces_ServiceKS_StatutProfesseur();
  EnregistrerInterfaces_ServiceKS_TD();
  EnregistrerInterfaces_ServiceKS_Tests();
}

}  // namespace ks
