// The planning's tables, part 1 of 4 of the list (ListeTablesKS.def), made in
// its order (TBaseXiKS::CreerTables, BaseXiKS.cpp). Each part is a unit compiled
// alone (ks_add_library's ALONE): a unit that included every table's header took
// over 4 GB to compile. The includes: the headers of this part's tables.
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"

#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Stage.h"
#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {

void TBaseXiKS::CreerTables1() {
#define KS_PARTIE_TABLES 1
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Seuils, Instanciateur, Verification, Creation) \
  FXi##Nom = NouvelleTable<TXi##Nom> Creation;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
  // The product's folders of external files; the kinds are declared once the
  // base's file is known (when its stored table is instantiated).
  FXiFichierExterne->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(this));
}

}  // namespace ks
