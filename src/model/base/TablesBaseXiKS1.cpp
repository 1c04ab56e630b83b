// The planning's table order, part 1 of 4 (TBaseXiKS::CreerTables, BaseXiKS.cpp).
// The list is written in 4 units, each compiled alone (ks_add_library's
// ALONE): a unit that included every table's header took over 4 GB to compile.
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
  FXiActiviteEntreprise = NouvelleTable<TXiActiviteEntreprise>(this);
  FXiAssurance = NouvelleTable<TXiAssurance>(this);
  FXiAutorisationProfesseur = NouvelleTable<TXiAutorisationProfesseur>(this);
  FXiAvantageEnNature = NouvelleTable<TXiAvantageEnNature>(this);
  FXiCalendrierNotationHistorique = NouvelleTable<TXiCalendrierNotationHistorique>(this);
  FXiCivilite = NouvelleTable<TXiCivilite>(this);
  FXiCopieGroupeUtilisateur = NouvelleTable<TXiCopieGroupeUtilisateur>(this);
  FXiCopieUtilisateur = NouvelleTable<TXiCopieUtilisateur>(this, FGestionUtilisateurConnecte.get());
  FXiCalendrier = NouvelleTable<TXiCalendrier>(this);
  FXiCalendrierNotation = NouvelleTable<TXiCalendrierNotation>(this);
  FXiCoutHoraire = NouvelleTable<TXiCoutHoraire>(this);
  FXiCursus = NouvelleTable<TXiCursus>(this);
  FXiDecision = NouvelleTable<TXiDecision>(this);
  FXiEleveHistorique = NouvelleTable<TXiEleveHistorique>(this);
  FXiEntete = NouvelleTable<TXiEntete>(this);
  FXiFamille = NouvelleTable<TXiFamille>(this, ConfigurationModele());
  FXiFichierExterne = NouvelleTable<TXiFichierExterne>(this);
  // The product's folders of external files; the kinds are declared once the
  // base's file is known (when its stored table is instantiated).
  FXiFichierExterne->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(this));
  FXiFonctionDansEntreprise = NouvelleTable<TXiFonctionDansEntreprise>(this);
  FXiFormatImpression = NouvelleTable<TXiFormatImpression>(this);
  FXiGenreEtablissement = NouvelleTable<TXiGenreEtablissement>(this);
  FXiEtablissement = NouvelleTable<TXiEtablissement>(this);
  FXiGenreNotation = NouvelleTable<TXiGenreNotation>(this);
  FXiJourFerie = NouvelleTable<TXiJourFerie>(this);
  FXiLibelleMatiereCursus = NouvelleTable<TXiLibelleMatiereCursus>(this);
  FXiLienParente = NouvelleTable<TXiLienParente>(this);
  // The users base's account table: the planning base holds one of that class.
  FXiSolamir = NouvelleTable<TXiSolamir>();
  FXiMailType = NouvelleTable<TXiMailType>(this);
  FXiMatiere = NouvelleTable<TXiMatiere>(this);
  FXiModaliteAdmission = NouvelleTable<TXiModaliteAdmission>(this);
  FXiModificationTraduction = NouvelleTable<TXiModificationTraduction>(this);
  FXiModule = NouvelleTable<TXiModule>(this);
  FXiMatiereCursus = NouvelleTable<TXiMatiereCursus>(this);
  FXiMotifAnnulation = NouvelleTable<TXiMotifAnnulation>(this);
}

}  // namespace ks
