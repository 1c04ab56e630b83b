// The planning's table order, part 3 of 4 (TBaseXiKS::CreerTables, BaseXiKS.cpp).
// The list is written in 4 units, each compiled alone (ks_add_library's
// ALONE): a unit that included every table's header took over 4 GB to compile.
#include "model/base/BaseXiKS.h"

#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

void TBaseXiKS::CreerTables3() {
  FXiSituation = NouvelleTable<TXiSituation>(this);
  FXiResponsable = NouvelleTable<TXiResponsable>(this);
  FXiRelationEleveResponsable = NouvelleTable<TXiRelationEleveResponsable>(this);
  FXiSourceImportAuto = NouvelleTable<TXiSourceImportAuto>(this);
  FXiSousFamille = NouvelleTable<TXiSousFamille>(this, ConfigurationModele());
  FXiStatutProfesseur = NouvelleTable<TXiStatutProfesseur>(this);
  FXiRessource = NouvelleTable<TXiRessource>(this, ConfigurationModele(), NotationModele(), StatutProfesseurModele());
  FXiAuthentifiant = NouvelleTable<TXiAuthentifiant>(this);
  FXiDisponibiliteRessource = NouvelleTable<TXiDisponibiliteRessource>(this);
  FXiDocumentJoint = NouvelleTable<TXiDocumentJoint>(this);
  FXiLettreType = NouvelleTable<TXiLettreType>(this);
  FXiLettreEnvoyee = NouvelleTable<TXiLettreEnvoyee>(this);
  FXiLiensPartie = NouvelleTable<TXiLiensPartie>(this);
  FXiModuleNotation = NouvelleTable<TXiModuleNotation>(this, NotationModele());
  FXiModuleNotationHistorique = NouvelleTable<TXiModuleNotationHistorique>(this, NotationModele());
  FXiPartition = NouvelleTable<TXiPartition>(this);
  FXiProgramme = NouvelleTable<TXiProgramme>(this);
  FXiProgrammeContenu = NouvelleTable<TXiProgrammeContenu>(this);
  FXiProtectionRessource = NouvelleTable<TXiProtectionRessource>(this);
  FXiQuotitesProfesseur = NouvelleTable<TXiQuotitesProfesseur>(this, ConfigurationModele(), StatutProfesseurModele());
  FXiRelationCoordinateurPromotion = NouvelleTable<TXiRelationCoordinateurPromotion>(this);
  FXiRelationCoutProfesseur = NouvelleTable<TXiRelationCoutProfesseur>(this);
  FXiRelationDevoirRessourcePeriodeNotation = NouvelleTable<TXiRelationDevoirRessourcePeriodeNotation>(this);
  FXiRelationDocumentJoint = NouvelleTable<TXiRelationDocumentJoint>(this);
  FXiRelationEleveRessourcePeriodeNotation = NouvelleTable<TXiRelationEleveRessourcePeriodeNotation>(this);
  FXiRelationHistoriquePeriodeNotationModuleNotation = NouvelleTable<TXiRelationHistoriquePeriodeNotationModuleNotation>(this);
  FXiRelationHistoriqueRessourceEleve = NouvelleTable<TXiRelationHistoriqueRessourceEleve>(this);
  FXiMoyenneHistorique = NouvelleTable<TXiMoyenneHistorique>(this, NotationModele());
  FXiRelationHistoriqueRessourcePeriodeNotation = NouvelleTable<TXiRelationHistoriqueRessourcePeriodeNotation>(this);
  FXiRelationHistoriqueServiceNotationModuleNotation = NouvelleTable<TXiRelationHistoriqueServiceNotationModuleNotation>(this);
  FXiRelationLogisticienSalle = NouvelleTable<TXiRelationLogisticienSalle>(this);
  FXiRelationPanneauLumineuxRessource = NouvelleTable<TXiRelationPanneauLumineuxRessource>(this);
  FXiRelationPeriodeNotationModuleNotation = NouvelleTable<TXiRelationPeriodeNotationModuleNotation>(this);
  FXiRelationProfesseurDiplome = NouvelleTable<TXiRelationProfesseurDiplome>(this);
  FXiRelationProgrammeRessource = NouvelleTable<TXiRelationProgrammeRessource>(this);
  FXiRelationRessourceEleve = NouvelleTable<TXiRelationRessourceEleve>(this);
  FXiRelationRessourceMatiere = NouvelleTable<TXiRelationRessourceMatiere>(this);
}

}  // namespace ks
