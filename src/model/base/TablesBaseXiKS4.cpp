// The planning's table order, part 4 of 4 (TBaseXiKS::CreerTables, BaseXiKS.cpp).
// The list is written in 4 units, each compiled alone (ks_add_library's
// ALONE): a unit that included every table's header took over 4 GB to compile.
#include "model/base/BaseXiKS.h"

#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

void TBaseXiKS::CreerTables4() {
  FXiRelationRessourcePartition = NouvelleTable<TXiRelationRessourcePartition>(this);
  FXiRelationRessourcePeriodeNotation = NouvelleTable<TXiRelationRessourcePeriodeNotation>(this);
  FXiRelationRessources = NouvelleTable<TXiRelationRessources>(this);
  FXiRelationRessourceServiceNotation = NouvelleTable<TXiRelationRessourceServiceNotation>(this);
  FXiRelationServiceNotationModuleNotation = NouvelleTable<TXiRelationServiceNotationModuleNotation>(this);
  FXiRessourceCursus = NouvelleTable<TXiRessourceCursus>(this);
  FXiSMSType = NouvelleTable<TXiSMSType>(this);
  FXiMotifAbsence = NouvelleTable<TXiMotifAbsence>(this);
  FXiAbsenceEleve = NouvelleTable<TXiAbsenceEleve>(this);
  FXiSMSEnvoye = NouvelleTable<TXiSMSEnvoye>(this);
  FXiStage = NouvelleTable<TXiStage>(this, ConfigurationModele());
  FXiDatesDeStage = NouvelleTable<TXiDatesDeStage>(this);
  FXiDocumentDeStage = NouvelleTable<TXiDocumentDeStage>(this);
  FXiRelationStageAvantageEnNature = NouvelleTable<TXiRelationStageAvantageEnNature>(this);
  FXiTrajetSite = NouvelleTable<TXiTrajetSite>(this);
  FXiTypologieCours = NouvelleTable<TXiTypologieCours>(this);
  FXiApportCursus = NouvelleTable<TXiApportCursus>(this);
  FXiCours = NouvelleTable<TXiCours>(this, ParametresTemps());
  FXiRelationParenteCours = NouvelleTable<TXiRelationParenteCours>(this);
  FXiAnnulationCours = NouvelleTable<TXiAnnulationCours>(this);
  FXiAppel = NouvelleTable<TXiAppel>(this);
  FXiDemandeReservation = NouvelleTable<TXiDemandeReservation>(this);
  FXiDemandeReservationHistoriqueCours = NouvelleTable<TXiDemandeReservationHistoriqueCours>(this);
  FXiDisponibiliteCours = NouvelleTable<TXiDisponibiliteCours>(this);
  FXiModeleCours = NouvelleTable<TXiModeleCours>(this, ParametresTemps());
  FXiOral = NouvelleTable<TXiOral>(this);
  FXiPersonnalisationCursus = NouvelleTable<TXiPersonnalisationCursus>(this);
  FXiProtectionCours = NouvelleTable<TXiProtectionCours>(this);
  FXiProtectionModeleCours = NouvelleTable<TXiProtectionModeleCours>(this);
  FXiRelationAnnulationCoursRessource = NouvelleTable<TXiRelationAnnulationCoursRessource>(this);
  FXiRelationCours = NouvelleTable<TXiRelationCours>(this);
  FXiRelationCoursCursus = NouvelleTable<TXiRelationCoursCursus>(this);
  FXiRelationDemandeReservationDestinataire = NouvelleTable<TXiRelationDemandeReservationDestinataire>(this);
  FXiRelationDemandeReservationHistoriqueCoursRessource = NouvelleTable<TXiRelationDemandeReservationHistoriqueCoursRessource>(this);
  FXiRelationDemandeReservationRelationCours = NouvelleTable<TXiRelationDemandeReservationRelationCours>(this);
  FXiRelationDemandeReservationSalleInitiale = NouvelleTable<TXiRelationDemandeReservationSalleInitiale>(this);
  FXiRelationDemandeReservationSousFamille = NouvelleTable<TXiRelationDemandeReservationSousFamille>(this);
  FXiRelationFamille = NouvelleTable<TXiRelationFamille>(this);
  FXiRelationModeleCoursFamille = NouvelleTable<TXiRelationModeleCoursFamille>(this);
  FXiRelationOralEleve = NouvelleTable<TXiRelationOralEleve>(this);
  FXiURL = NouvelleTable<TXiURL>(this);
  FXiRelationURLProgrammeContenu = NouvelleTable<TXiRelationURLProgrammeContenu>(this);
}

}  // namespace ks
