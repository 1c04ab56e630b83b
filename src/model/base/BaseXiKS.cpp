#include "model/base/BaseXiKS.h"

#include "database/base/ParametresBase.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/parametres/NotationModele.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/Administre.h"
#include "model/tables/SchemaTable.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TypesMessages.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/sql/TextesCours.h"
#include "model/places/SemaineEtPlace.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/GenreTableHistorique.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_RelationsHistorique.h"

namespace ks {

namespace base_xi_ks {
// Main thread only (see BaseXiKSGlobale).
TBaseXiKS* baseGlobale = nullptr;
}  // namespace base_xi_ks

QString NomClasseParametresKS(TypeParametresKS AParametres) {
  // "pkTemps" -> "TParametresTemps"
  return QStringLiteral("TParametres") + TypeInfo<TypeParametresKS>()->NomsEnum[int(AParametres)].mid(2);
}

const std::vector<TypeParametresKS>& ReinitialisationParametresKS() {
  using enum TypeParametresKS;
  static const std::vector<TypeParametresKS> ordre{pkLibelleHeure,
                                                   pkLibelleSequence,
                                                   pkDemiPension,
                                                   pkSite,
                                                   pkConfiguration,
                                                   pkProprietes,
                                                   pkModificationTraduction,
                                                   pkStatutProfesseur,
                                                   pkExportICAL,
                                                   pkExportVelmara,
                                                   pkExportSQL,
                                                   pkExportTexte,
                                                   pkImportTexte,
                                                   pkArchivage,
                                                   pkSauvegarde,
                                                   pkSauvegardeMonoposte,
                                                   pkIndispoParDefaut,
                                                   pkNotation};
  return ordre;
}

TBaseXiKS::TBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
                     IFabriqueParametresKS* AFabriqueParametres)
    : TBaseXi(AValeur),
      FGestionUtilisateurConnecte(AGestionUtilisateurConnecte),
      FFabriqueParametres(AFabriqueParametres) {}

TBaseXiKS::~TBaseXiKS() {
  // The factory's functions call the parameter sets: it goes before them.
  FFactoryTypeSemaineEtPlace.reset();
}

ITempsGrille* TBaseXiKS::ParametresTemps() const {
  TParametresBase* temps = Parametres(TypeParametresKS::pkTemps);
  // Parameter sets are not counted (the engine frees them): the answer outlives the Ptr.
  return temps ? Supports<ITempsGrille>(temps).get() : nullptr;
}

IPausesGrille* TBaseXiKS::PausesGrille() const {
  TParametresBase* demiPension = Parametres(TypeParametresKS::pkDemiPension);
  // Not counted either (see ParametresTemps).
  return demiPension ? Supports<IPausesGrille>(demiPension).get() : nullptr;
}

IConfigurationModele* TBaseXiKS::ConfigurationModele() const {
  TParametresBase* configuration = Parametres(TypeParametresKS::pkConfiguration);
  // Not counted either (see ParametresTemps).
  return configuration ? Supports<IConfigurationModele>(configuration).get() : nullptr;
}

INotationModele* TBaseXiKS::NotationModele() const {
  TParametresBase* notation = Parametres(TypeParametresKS::pkNotation);
  return notation ? Supports<INotationModele>(notation).get() : nullptr;  // not counted (see ParametresTemps)
}

IStatutProfesseurModele* TBaseXiKS::StatutProfesseurModele() const {
  TParametresBase* statuts = Parametres(TypeParametresKS::pkStatutProfesseur);
  return statuts ? Supports<IStatutProfesseurModele>(statuts).get() : nullptr;  // not counted (see ParametresTemps)
}

void TBaseXiKS::CreerParametres() {
  if (!FFabriqueParametres) return;
  for (std::size_t i = 0; i < NombreParametresKS; ++i) {
    Detenu<TParametresBase> parametres = FFabriqueParametres->CreerParametres(TypeParametresKS(i), *this);
    if (parametres) FParametresKS[i] = AjouterParametres(std::move(parametres));
  }
}

// The planning's table order. A table comes after every table it keeps; a
// table written later takes its place here, the others keep their order.
void TBaseXiKS::CreerTables() {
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

void TBaseXiKS::AssocierGenre(const TTypeInfo* AGenre, std::initializer_list<const char*> AClasses) {
  std::vector<TXiClientServeur_*> tables;
  for (const char* classe : AClasses) tables.push_back(TableDeNomClasse(this, QString::fromLatin1(classe)));
  AssocParGenre().Definir(AGenre, std::move(tables));
}

// One entry per value of each kind, in the order of the values.
void TBaseXiKS::AssocierGenresEtTables() {
  AssocierGenre(TypeInfo<TypeGenreAdministre>(), {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur"});
  AssocierGenre(TypeInfo<TypeGenreApport>(), {"TXiCursus", "TXiModule"});
  AssocierGenre(TypeInfo<TypeGenreFamilles>(),
                {"TXiMatiere", "TXiRessource", "TXiRessource", "TXiEleve", "TXiRessource", "TXiCursus", "TXiModule",
                 "TXiCours", "TXiEntreprise", "TXiMaitreDeStage", "TXiPeriodeNotation", "TXiPanneauLumineux",
                 "TXiCalendrierNotation", "TXiCalendrier"});
  AssocierGenre(TypeInfo<TypeGenreRessource>(),
                {"TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource"});
  AssocierGenre(TypeInfo<TypeGenreModifiant>(), {"TXiCopieUtilisateur", "TXiRessource"});
  AssocierGenre(TypeInfo<TypeGenreConnexion>(), {"TXiEleve", "TXiPersonnel", "TXiRessource", "TXiRessource",
                                                "TXiPanneauLumineux", "TXiResponsable"});
  AssocierGenre(TypeInfo<TypeGenreIndividu>(), {"TXiRessource", "TXiEleve", "TXiResponsable", "TXiPersonnel",
                                               "TXiEntreprise", "TXiMaitreDeStage"});
  AssocierGenre(TypeInfo<TypeDemandeurDemandeReservation>(), {"TXiRessource", "TXiCopieUtilisateur"});
  AssocierGenre(TypeInfo<TypeGenreTableHistorique>(),
                {"TXiEleve", "TXiEleveHistorique", "TXiRessource", "TXiRessourceHistorique"});
}

void TBaseXiKS::InitialiserValeursParDefaut() {
  if (ITempsGrille* temps = ParametresTemps()) temps->ReinitialiserParDefaut();
  InitialiserAutresParametresParDefaut();
}

void TBaseXiKS::InitialiserParametresNouvelleBase(const TypeParametresCreationTemps& ACreation) {
  VerifierParametresCreationTemps(ACreation);
  if (ITempsGrille* temps = ParametresTemps()) temps->InitialiserDepuisParametresCreation(ACreation);
  InitialiserAutresParametresParDefaut();
}

// The SQL import settings are left out: a new base keeps them at zero (no
// format name, inactive, on closing, hour 0, interval 0), as an emptied one
// keeps its own; their defaults are given only to an older base file that
// has no block of them.
void TBaseXiKS::InitialiserAutresParametresParDefaut() {
  for (TypeParametresKS p : ReinitialisationParametresKS())
    if (TParametresBase* parametres = Parametres(p)) parametres->InitialiserValeursParDefaut();
}

std::unique_ptr<TBaseXiKS> NouvelleBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
                                            IFabriqueParametresKS* AFabriqueParametres) {
  return NouvelleBaseXi<TBaseXiKS>(AValeur, AGestionUtilisateurConnecte, AFabriqueParametres);
}

TBaseXiKS* BaseXiKSGlobale() { return base_xi_ks::baseGlobale; }
void DefinirBaseXiKSGlobale(TBaseXiKS* ABase) { base_xi_ks::baseGlobale = ABase; }

}  // namespace ks
