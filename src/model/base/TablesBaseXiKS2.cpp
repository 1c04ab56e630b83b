// The planning's tables, part 2 of 4 of the list (ListeTablesKS.def), made in
// its order (TBaseXiKS::CreerTables, BaseXiKS.cpp). Each part is a unit compiled
// alone (ks_add_library's ALONE): a unit that included every table's header took
// over 4 GB to compile. The includes: the headers of this part's tables.
#include "model/base/BaseXiKS.h"

#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Site.h"

namespace ks {

void TBaseXiKS::CreerTables2() {
#define KS_PARTIE_TABLES 2
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Seuils, Instanciateur, Verification, Creation) \
  FXi##Nom = NouvelleTable<TXi##Nom> Creation;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
}

}  // namespace ks
