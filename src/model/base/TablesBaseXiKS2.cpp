// The planning's table order, part 2 of 4 (TBaseXiKS::CreerTables, BaseXiKS.cpp).
// The list is written in 4 units, each compiled alone (ks_add_library's
// ALONE): a unit that included every table's header took over 4 GB to compile.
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
  FXiMotifCotisation = NouvelleTable<TXiMotifCotisation>(this);
  FXiMutuelle = NouvelleTable<TXiMutuelle>(this);
  FXiPanneauLumineux = NouvelleTable<TXiPanneauLumineux>(this, ParametresTemps());
  FXiInfoAfficheePanneauLumineux = NouvelleTable<TXiInfoAfficheePanneauLumineux>(this);
  FXiPays = NouvelleTable<TXiPays>(this);
  FXiLieu = NouvelleTable<TXiLieu>(this);
  FXiPeriode = NouvelleTable<TXiPeriode>(this);
  FXiPeriodeNotation = NouvelleTable<TXiPeriodeNotation>(this);
  FXiPeriodeNotationHistorique = NouvelleTable<TXiPeriodeNotationHistorique>(this);
  FXiPersonnel = NouvelleTable<TXiPersonnel>(this);
  FXiPonderation = NouvelleTable<TXiPonderation>(this);
  FXiProfession = NouvelleTable<TXiProfession>(this);
  FXiProvince = NouvelleTable<TXiProvince>(this);
  FXiEleve = NouvelleTable<TXiEleve>(this, ConfigurationModele());
  FXiEntreprise = NouvelleTable<TXiEntreprise>(this);
  FXiMaitreDeStage = NouvelleTable<TXiMaitreDeStage>(this);
  FXiPublicationSurInternet = NouvelleTable<TXiPublicationSurInternet>(this);
  FXiRapportDImport = NouvelleTable<TXiRapportDImport>(this);
  FXiRegroupementCours = NouvelleTable<TXiRegroupementCours>(this);
  FXiRelationCursusModule = NouvelleTable<TXiRelationCursusModule>(this);
  FXiRelationMatieres = NouvelleTable<TXiRelationMatieres>(this);
  FXiRessourceHistorique = NouvelleTable<TXiRessourceHistorique>(this);
  FXiServiceNotation = NouvelleTable<TXiServiceNotation>(this, NotationModele());
  FXiDevoir = NouvelleTable<TXiDevoir>(this);
  FXiNoteDEleve = NouvelleTable<TXiNoteDEleve>(this);
  FXiRelationPeriodeNotationServiceNotation = NouvelleTable<TXiRelationPeriodeNotationServiceNotation>(this);
  FXiAppreciation = NouvelleTable<TXiAppreciation>(this);
  FXiRelationEleveServiceNotation = NouvelleTable<TXiRelationEleveServiceNotation>(this);
  FXiRelationServiceNotationGenreNotation = NouvelleTable<TXiRelationServiceNotationGenreNotation>(this);
  FXiRelationServicesNotation = NouvelleTable<TXiRelationServicesNotation>(this);
  FXiServiceNotationHistorique = NouvelleTable<TXiServiceNotationHistorique>(this);
  FXiRelationHistoriquePeriodeNotationServiceNotation = NouvelleTable<TXiRelationHistoriquePeriodeNotationServiceNotation>(this);
  FXiSignature = NouvelleTable<TXiSignature>(this);
  FXiMaquetteBulletin = NouvelleTable<TXiMaquetteBulletin>(this);
  FXiMaquetteReleve = NouvelleTable<TXiMaquetteReleve>(this);
  FXiSite = NouvelleTable<TXiSite>(this);
}

}  // namespace ks
