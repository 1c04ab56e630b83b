// The planning's tables, part 4 of 4 of the list (ListeTablesKS.def), made in
// its order (TBaseXiKS::CreerTables, BaseXiKS.cpp). Each part is a unit compiled
// alone (ks_add_library's ALONE): a unit that included every table's header took
// over 4 GB to compile. The includes: the headers of this part's tables.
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
#define KS_PARTIE_TABLES 4
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Seuils, Instanciateur, Verification, Creation) \
  FXi##Nom = NouvelleTable<TXi##Nom> Creation;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
}

}  // namespace ks
