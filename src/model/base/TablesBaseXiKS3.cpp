// The planning's tables, part 3 of 4 of the list (ListeTablesKS.def), made in
// its order (TBaseXiKS::CreerTables, BaseXiKS.cpp). Each part is a unit compiled
// alone (ks_add_library's ALONE): a unit that included every table's header took
// over 4 GB to compile. The includes: the headers of this part's tables.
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
#define KS_PARTIE_TABLES 3
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Seuils, Instanciateur, Verification, Creation) \
  FXi##Nom = NouvelleTable<TXi##Nom> Creation;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
}

}  // namespace ks
