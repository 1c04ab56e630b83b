#include "model/utilisateurs/DroitsProfil.h"

#include <algorithm>
#include <iterator>

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(DroitsProfil, GenreAdmin, "ADMIN")
KS_CHAINE_RESSOURCE(DroitsProfil, GenreModif, "MODIF")
KS_CHAINE_RESSOURCE(DroitsProfil, GenreConsult, "CONSULT")

// The captions of the check boxes of the profiles screen.
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleUsageExclusif, "Activer le mode Usage Exclusif")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleReservationDeSalles, "Réserver des salles en créant des cours")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleRechercheDeSalles, "Rechercher des salles pour les cours existants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesSallesDesCoursProteges, "Gérer les salles pour les cours dont l'accès est limité")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleConsultationProfs, "Consulter les enseignants (liste, emplois du temps...)")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleConsultationOccProfs, "Accéder à leur occupation")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleConsultationCours, "Consulter les cours")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleServicesMatieres, "Consulter les décomptes horaires des matières")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleServicesEnseignants, "Consulter les décomptes horaires des enseignants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleServicesDiplomes, "Consulter les décomptes horaires des promotions")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleServicesSalles, "Consulter les décomptes horaires des salles")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerMatiere, "Créer des matières")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerMatiere, "Supprimer des matières")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierMatiere, "Modifier des matières")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerProf, "Créer des enseignants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerProf, "Supprimer des enseignants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierProf, "Modifier des enseignants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerDiplome, "Créer des promotions")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerDiplome, "Supprimer des promotions")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierDiplome, "Modifier des promotions")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerTD, "Créer des TD et options")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerTD, "Supprimer des TD et options")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierTD, "Modifier des TD et options")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerEleve, "Créer des étudiants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerEleve, "Supprimer des étudiants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierEleve, "Modifier des étudiants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerSalle, "Créer des salles")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerSalle, "Supprimer des salles")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierSalle, "Modifier des salles")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerCours, "Créer des cours")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerCours, "Supprimer des cours")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierCours, "Modifier des cours (sauf les salles)")
KS_CHAINE_RESSOURCE(DroitsProfil, LibellePlacementAutomatique, "Lancer le placement automatique")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleRepartirSalles, "Répartir les cours dans les salles")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleServiceWeb, "Utiliser le Service web")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleVisualisationReservationSalle, "Simuler une recherche de salles")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleEnvoiMails, "Autoriser l'envoi d'e-mail")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerCursus, "Créer des cursus/modules")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerCursus, "Supprimer des cursus/modules")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierCursus, "Modifier des cursus/modules")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleImpressions, "Autoriser les impressions")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGenerationPDF, "Autoriser la génération de fichier PDF")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleExportICal, "Autoriser l'export des emplois du temps au format iCal")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleLettresEtSMSTypes, "Autoriser l'édition des lettres et SMS types")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleEmissionSMS, "Autoriser l'envoi de SMS")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGenerationPagesHTML, "Autoriser la génération de pages HTML")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCopierBase, "Autoriser la copie de base")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerCalendriers, "Créer des calendriers")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierCalendriers, "Modifier des calendriers")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerCalendriers, "Supprimer des calendriers")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesAbsences, "Accéder aux absences")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesPlanning, "Accéder aux plannings")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesEtatsRecap, "Accéder aux états récapitulatifs")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesCourriersSMS, "Accéder aux courriers et SMS")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesStage, "Accéder aux stages")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreationDemandeReservation, "Permettre les demandes de réservation pour les salles dont l'accès est limité")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreationDemandeReservationSiSalleOccupee, "Même si les salles sont occupées")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerParent, "Créer des parents")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleSupprimerParent, "Supprimer des parents")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierParent, "Modifier des parents")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleConsulterCoutHoraire, "Consulter les coûts horaires")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierCoutHoraire, "Consulter/Modifier les coûts horaires")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesNotation, "Accéder à la notation")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGererCalendrierNotation, "Gérer les calendriers et périodes de notation")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGererServiceNotation, "Gérer les modules et services de notation")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGererSousServiceNotation, "Gérer les sous-services")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGererDevoirNotation, "Gérer les devoirs")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGererNotesNotation, "Gérer les notes")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierCalculMoyenne, "Modifier les paramètres de calcul des moyennes")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesReleveBulletin, "Consulter les relevés et bulletins de notes")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerMaquette, "Gérer les maquettes de relevés et de bulletin de notes")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleCreerAppreciation, "Saisir les appréciations, observations générales et décisions des enseignants")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAccesResultat, "Consulter les résultats")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleAutoriserLettreMDP, "Autoriser l'envoi des courriers et SMS de la catégorie Mot de passe")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleGererPanneauLumineux, "Gérer les affichages pour panneaux lumineux")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleExports, "Autoriser les exports")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleImports, "Autoriser les imports")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleConsulterCoutHoraireSalles, "Consulter les coûts horaires")
KS_CHAINE_RESSOURCE(DroitsProfil, LibelleModifierCoutHoraireSalles, "Consulter/Modifier les coûts horaires")

QString LibelleGenreAutorisation(uint8_t AGenre) {
  switch (AGenre) {
    case GA_Admin:
      return DroitsProfil_RS_GenreAdmin();
    case GA_Modif:
      return DroitsProfil_RS_GenreModif();
    default:
      return DroitsProfil_RS_GenreConsult();
  }
}

// --- sets ----------------------------------------------------------------------------

TypeEnsembleDroits TypeEnsembleDroits::DePlages(std::initializer_list<std::pair<int, int>> APlages) {
  TypeEnsembleDroits droits;
  for (const auto& [debut, fin] : APlages)
    for (int d = debut; d <= fin; ++d) droits.Ajouter(d);
  return droits;
}

TypeEnsembleDroits TypeEnsembleDroits::De(std::initializer_list<Droit> ADroits) {
  TypeEnsembleDroits droits;
  for (Droit d : ADroits) droits.Ajouter(d);
  return droits;
}

bool TypeEnsembleDroits::EstVide() const {
  for (uint8_t o : FOctets)
    if (o) return false;
  return true;
}

TypeEnsembleDroits TypeEnsembleDroits::operator&(const TypeEnsembleDroits& A) const {
  TypeEnsembleDroits r;
  for (std::size_t i = 0; i < FOctets.size(); ++i) r.FOctets[i] = FOctets[i] & A.FOctets[i];
  return r;
}

TypeEnsembleDroits TypeEnsembleDroits::operator|(const TypeEnsembleDroits& A) const {
  TypeEnsembleDroits r;
  for (std::size_t i = 0; i < FOctets.size(); ++i) r.FOctets[i] = FOctets[i] | A.FOctets[i];
  return r;
}

TypeEnsembleDroits TypeEnsembleDroits::operator-(const TypeEnsembleDroits& A) const {
  TypeEnsembleDroits r;
  for (std::size_t i = 0; i < FOctets.size(); ++i) r.FOctets[i] = FOctets[i] & uint8_t(~A.FOctets[i]);
  return r;
}

// --- the record ------------------------------------------------------------------------

namespace {

constexpr TypeChampDroitsProfil cChampsDroitsProfil[] = {
    {Droit::UsageExclusif, &TypeDroitsProfil::UsageExclusif, "UsageExclusif", &DroitsProfil_RS_LibelleUsageExclusif},
    {Droit::CreationSuppressionCours, &TypeDroitsProfil::CreationSuppressionCours, "CreationSuppressionCours", nullptr},
    {Droit::ReservationDeSalles, &TypeDroitsProfil::ReservationDeSalles, "ReservationDeSalles", &DroitsProfil_RS_LibelleReservationDeSalles},
    {Droit::RechercheDeSalles, &TypeDroitsProfil::RechercheDeSalles, "RechercheDeSalles", &DroitsProfil_RS_LibelleRechercheDeSalles},
    {Droit::AccesSallesDesCoursProteges, &TypeDroitsProfil::AccesSallesDesCoursProteges, "AccesSallesDesCoursProteges", &DroitsProfil_RS_LibelleAccesSallesDesCoursProteges},
    {Droit::ConsultationProfs, &TypeDroitsProfil::ConsultationProfs, "ConsultationProfs", &DroitsProfil_RS_LibelleConsultationProfs},
    {Droit::ConsultationOccProfs, &TypeDroitsProfil::ConsultationOccProfs, "ConsultationOccProfs", &DroitsProfil_RS_LibelleConsultationOccProfs},
    {Droit::ConsultationCours, &TypeDroitsProfil::ConsultationCours, "ConsultationCours", &DroitsProfil_RS_LibelleConsultationCours},
    {Droit::ServicesMatieres, &TypeDroitsProfil::ServicesMatieres, "ServicesMatieres", &DroitsProfil_RS_LibelleServicesMatieres},
    {Droit::ServicesEnseignants, &TypeDroitsProfil::ServicesEnseignants, "ServicesEnseignants", &DroitsProfil_RS_LibelleServicesEnseignants},
    {Droit::ServicesDiplomes, &TypeDroitsProfil::ServicesDiplomes, "ServicesDiplomes", &DroitsProfil_RS_LibelleServicesDiplomes},
    {Droit::ServicesSalles, &TypeDroitsProfil::ServicesSalles, "ServicesSalles", &DroitsProfil_RS_LibelleServicesSalles},
    {Droit::CreerMatiere, &TypeDroitsProfil::CreerMatiere, "CreerMatiere", &DroitsProfil_RS_LibelleCreerMatiere},
    {Droit::SupprimerMatiere, &TypeDroitsProfil::SupprimerMatiere, "SupprimerMatiere", &DroitsProfil_RS_LibelleSupprimerMatiere},
    {Droit::ModifierMatiere, &TypeDroitsProfil::ModifierMatiere, "ModifierMatiere", &DroitsProfil_RS_LibelleModifierMatiere},
    {Droit::CreerProf, &TypeDroitsProfil::CreerProf, "CreerProf", &DroitsProfil_RS_LibelleCreerProf},
    {Droit::SupprimerProf, &TypeDroitsProfil::SupprimerProf, "SupprimerProf", &DroitsProfil_RS_LibelleSupprimerProf},
    {Droit::ModifierProf, &TypeDroitsProfil::ModifierProf, "ModifierProf", &DroitsProfil_RS_LibelleModifierProf},
    {Droit::CreerDiplome, &TypeDroitsProfil::CreerDiplome, "CreerDiplome", &DroitsProfil_RS_LibelleCreerDiplome},
    {Droit::SupprimerDiplome, &TypeDroitsProfil::SupprimerDiplome, "SupprimerDiplome", &DroitsProfil_RS_LibelleSupprimerDiplome},
    {Droit::ModifierDiplome, &TypeDroitsProfil::ModifierDiplome, "ModifierDiplome", &DroitsProfil_RS_LibelleModifierDiplome},
    {Droit::CreerTD, &TypeDroitsProfil::CreerTD, "CreerTD", &DroitsProfil_RS_LibelleCreerTD},
    {Droit::SupprimerTD, &TypeDroitsProfil::SupprimerTD, "SupprimerTD", &DroitsProfil_RS_LibelleSupprimerTD},
    {Droit::ModifierTD, &TypeDroitsProfil::ModifierTD, "ModifierTD", &DroitsProfil_RS_LibelleModifierTD},
    {Droit::CreerEleve, &TypeDroitsProfil::CreerEleve, "CreerEleve", &DroitsProfil_RS_LibelleCreerEleve},
    {Droit::SupprimerEleve, &TypeDroitsProfil::SupprimerEleve, "SupprimerEleve", &DroitsProfil_RS_LibelleSupprimerEleve},
    {Droit::ModifierEleve, &TypeDroitsProfil::ModifierEleve, "ModifierEleve", &DroitsProfil_RS_LibelleModifierEleve},
    {Droit::CreerSalle, &TypeDroitsProfil::CreerSalle, "CreerSalle", &DroitsProfil_RS_LibelleCreerSalle},
    {Droit::SupprimerSalle, &TypeDroitsProfil::SupprimerSalle, "SupprimerSalle", &DroitsProfil_RS_LibelleSupprimerSalle},
    {Droit::ModifierSalle, &TypeDroitsProfil::ModifierSalle, "ModifierSalle", &DroitsProfil_RS_LibelleModifierSalle},
    {Droit::CreerCours, &TypeDroitsProfil::CreerCours, "CreerCours", &DroitsProfil_RS_LibelleCreerCours},
    {Droit::SupprimerCours, &TypeDroitsProfil::SupprimerCours, "SupprimerCours", &DroitsProfil_RS_LibelleSupprimerCours},
    {Droit::ModifierCours, &TypeDroitsProfil::ModifierCours, "ModifierCours", &DroitsProfil_RS_LibelleModifierCours},
    {Droit::PlacementAutomatique, &TypeDroitsProfil::PlacementAutomatique, "PlacementAutomatique", &DroitsProfil_RS_LibellePlacementAutomatique},
    {Droit::RepartirSalles, &TypeDroitsProfil::RepartirSalles, "RepartirSalles", &DroitsProfil_RS_LibelleRepartirSalles},
    {Droit::ServiceWeb, &TypeDroitsProfil::ServiceWeb, "ServiceWeb", &DroitsProfil_RS_LibelleServiceWeb},
    {Droit::VisualisationReservationSalle, &TypeDroitsProfil::VisualisationReservationSalle, "VisualisationReservationSalle", &DroitsProfil_RS_LibelleVisualisationReservationSalle},
    {Droit::EnvoiMails, &TypeDroitsProfil::EnvoiMails, "EnvoiMails", &DroitsProfil_RS_LibelleEnvoiMails},
    {Droit::CreerCursus, &TypeDroitsProfil::CreerCursus, "CreerCursus", &DroitsProfil_RS_LibelleCreerCursus},
    {Droit::SupprimerCursus, &TypeDroitsProfil::SupprimerCursus, "SupprimerCursus", &DroitsProfil_RS_LibelleSupprimerCursus},
    {Droit::ModifierCursus, &TypeDroitsProfil::ModifierCursus, "ModifierCursus", &DroitsProfil_RS_LibelleModifierCursus},
    {Droit::Impressions, &TypeDroitsProfil::Impressions, "Impressions", &DroitsProfil_RS_LibelleImpressions},
    {Droit::GenerationPDF, &TypeDroitsProfil::GenerationPDF, "GenerationPDF", &DroitsProfil_RS_LibelleGenerationPDF},
    {Droit::ExportICal, &TypeDroitsProfil::ExportICal, "ExportICal", &DroitsProfil_RS_LibelleExportICal},
    {Droit::LettresEtSMSTypes, &TypeDroitsProfil::LettresEtSMSTypes, "LettresEtSMSTypes", &DroitsProfil_RS_LibelleLettresEtSMSTypes},
    {Droit::EmissionSMS, &TypeDroitsProfil::EmissionSMS, "EmissionSMS", &DroitsProfil_RS_LibelleEmissionSMS},
    {Droit::GenerationPagesHTML, &TypeDroitsProfil::GenerationPagesHTML, "GenerationPagesHTML", &DroitsProfil_RS_LibelleGenerationPagesHTML},
    {Droit::CopierBase, &TypeDroitsProfil::CopierBase, "CopierBase", &DroitsProfil_RS_LibelleCopierBase},
    {Droit::CreerCalendriers, &TypeDroitsProfil::CreerCalendriers, "CreerCalendriers", &DroitsProfil_RS_LibelleCreerCalendriers},
    {Droit::ModifierCalendriers, &TypeDroitsProfil::ModifierCalendriers, "ModifierCalendriers", &DroitsProfil_RS_LibelleModifierCalendriers},
    {Droit::SupprimerCalendriers, &TypeDroitsProfil::SupprimerCalendriers, "SupprimerCalendriers", &DroitsProfil_RS_LibelleSupprimerCalendriers},
    {Droit::AccesAbsences, &TypeDroitsProfil::AccesAbsences, "AccesAbsences", &DroitsProfil_RS_LibelleAccesAbsences},
    {Droit::AccesPlanning, &TypeDroitsProfil::AccesPlanning, "AccesPlanning", &DroitsProfil_RS_LibelleAccesPlanning},
    {Droit::AccesEtatsRecap, &TypeDroitsProfil::AccesEtatsRecap, "AccesEtatsRecap", &DroitsProfil_RS_LibelleAccesEtatsRecap},
    {Droit::AccesCourriersSMS, &TypeDroitsProfil::AccesCourriersSMS, "AccesCourriersSMS", &DroitsProfil_RS_LibelleAccesCourriersSMS},
    {Droit::AccesStage, &TypeDroitsProfil::AccesStage, "AccesStage", &DroitsProfil_RS_LibelleAccesStage},
    {Droit::FormatDroitsActuel, &TypeDroitsProfil::FormatDroitsActuel, "FormatDroitsActuel", nullptr},
    {Droit::CreationDemandeReservation, &TypeDroitsProfil::CreationDemandeReservation, "CreationDemandeReservation", &DroitsProfil_RS_LibelleCreationDemandeReservation},
    {Droit::CreationDemandeReservationSiSalleOccupee, &TypeDroitsProfil::CreationDemandeReservationSiSalleOccupee, "CreationDemandeReservationSiSalleOccupee", &DroitsProfil_RS_LibelleCreationDemandeReservationSiSalleOccupee},
    {Droit::CreerParent, &TypeDroitsProfil::CreerParent, "CreerParent", &DroitsProfil_RS_LibelleCreerParent},
    {Droit::SupprimerParent, &TypeDroitsProfil::SupprimerParent, "SupprimerParent", &DroitsProfil_RS_LibelleSupprimerParent},
    {Droit::ModifierParent, &TypeDroitsProfil::ModifierParent, "ModifierParent", &DroitsProfil_RS_LibelleModifierParent},
    {Droit::ConsulterCoutHoraire, &TypeDroitsProfil::ConsulterCoutHoraire, "ConsulterCoutHoraire", &DroitsProfil_RS_LibelleConsulterCoutHoraire},
    {Droit::ModifierCoutHoraire, &TypeDroitsProfil::ModifierCoutHoraire, "ModifierCoutHoraire", &DroitsProfil_RS_LibelleModifierCoutHoraire},
    {Droit::AccesNotation, &TypeDroitsProfil::AccesNotation, "AccesNotation", &DroitsProfil_RS_LibelleAccesNotation},
    {Droit::GererCalendrierNotation, &TypeDroitsProfil::GererCalendrierNotation, "GererCalendrierNotation", &DroitsProfil_RS_LibelleGererCalendrierNotation},
    {Droit::GererServiceNotation, &TypeDroitsProfil::GererServiceNotation, "GererServiceNotation", &DroitsProfil_RS_LibelleGererServiceNotation},
    {Droit::GererSousServiceNotation, &TypeDroitsProfil::GererSousServiceNotation, "GererSousServiceNotation", &DroitsProfil_RS_LibelleGererSousServiceNotation},
    {Droit::GererDevoirNotation, &TypeDroitsProfil::GererDevoirNotation, "GererDevoirNotation", &DroitsProfil_RS_LibelleGererDevoirNotation},
    {Droit::GererNotesNotation, &TypeDroitsProfil::GererNotesNotation, "GererNotesNotation", &DroitsProfil_RS_LibelleGererNotesNotation},
    {Droit::ModifierCalculMoyenne, &TypeDroitsProfil::ModifierCalculMoyenne, "ModifierCalculMoyenne", &DroitsProfil_RS_LibelleModifierCalculMoyenne},
    {Droit::AccesReleveBulletin, &TypeDroitsProfil::AccesReleveBulletin, "AccesReleveBulletin", &DroitsProfil_RS_LibelleAccesReleveBulletin},
    {Droit::CreerMaquette, &TypeDroitsProfil::CreerMaquette, "CreerMaquette", &DroitsProfil_RS_LibelleCreerMaquette},
    {Droit::CreerAppreciation, &TypeDroitsProfil::CreerAppreciation, "CreerAppreciation", &DroitsProfil_RS_LibelleCreerAppreciation},
    {Droit::AccesResultat, &TypeDroitsProfil::AccesResultat, "AccesResultat", &DroitsProfil_RS_LibelleAccesResultat},
    {Droit::AutoriserLettreMDP, &TypeDroitsProfil::AutoriserLettreMDP, "AutoriserLettreMDP", &DroitsProfil_RS_LibelleAutoriserLettreMDP},
    {Droit::GererPanneauLumineux, &TypeDroitsProfil::GererPanneauLumineux, "GererPanneauLumineux", &DroitsProfil_RS_LibelleGererPanneauLumineux},
    {Droit::Exports, &TypeDroitsProfil::Exports, "Exports", &DroitsProfil_RS_LibelleExports},
    {Droit::Imports, &TypeDroitsProfil::Imports, "Imports", &DroitsProfil_RS_LibelleImports},
    {Droit::ConsulterCoutHoraireSalles, &TypeDroitsProfil::ConsulterCoutHoraireSalles, "ConsulterCoutHoraireSalles", &DroitsProfil_RS_LibelleConsulterCoutHoraireSalles},
    {Droit::ModifierCoutHoraireSalles, &TypeDroitsProfil::ModifierCoutHoraireSalles, "ModifierCoutHoraireSalles", &DroitsProfil_RS_LibelleModifierCoutHoraireSalles},
};
static_assert(std::size(cChampsDroitsProfil) == 81);

// The field of each right number; -1 where no field stands for it.
struct TPositionsDroits {
  std::array<int8_t, 256> Position;
  constexpr TPositionsDroits() : Position{} {
    for (int8_t& p : Position) p = -1;
    for (std::size_t i = 0; i < std::size(cChampsDroitsProfil); ++i)
      Position[uint8_t(cChampsDroitsProfil[i].Numero)] = int8_t(i);
  }
};
constexpr TPositionsDroits cPositionsDroits;

}  // namespace

std::span<const TypeChampDroitsProfil> ChampsDroitsProfil() { return cChampsDroitsProfil; }

bool& TypeDroitsProfil::Champ(Droit ADroit) {
  return this->*cChampsDroitsProfil[cPositionsDroits.Position[uint8_t(ADroit)]].Champ;
}

bool TypeDroitsProfil::Champ(Droit ADroit) const {
  return this->*cChampsDroitsProfil[cPositionsDroits.Position[uint8_t(ADroit)]].Champ;
}

// --- fixed sets --------------------------------------------------------------------------

TypeEnsembleDroits TousLesDroits() { return TypeEnsembleDroits::DePlages({{1, 255}}); }

const TypeEnsembleDroits& DroitsConnus() {
  static const TypeEnsembleDroits connus = [] {
    TypeEnsembleDroits d;
    for (const TypeChampDroitsProfil& c : cChampsDroitsProfil) d.Ajouter(c.Numero);
    return d;
  }();
  return connus;
}

const TypeEnsembleDroits& MasqueDroitsModification() {
  static const TypeEnsembleDroits masque = TypeEnsembleDroits::DePlages({{1, 74}, {150, 154}});
  return masque;
}

const TypeEnsembleDroits& MasqueDroitsConsultation() {
  static const TypeEnsembleDroits masque = TypeEnsembleDroits::DePlages({{50, 74}, {100, 103}});
  return masque;
}

const TypeEnsembleDroits& MasqueDroitsDuGenre(uint8_t AGenre) {
  return AGenre == GA_Admin || AGenre == GA_Modif ? MasqueDroitsModification() : MasqueDroitsConsultation();
}

TypeEnsembleDroits DroitsParDefautDuGenre(uint8_t AGenre) {
  switch (AGenre) {
    case GA_Admin:
      return TypeEnsembleDroits::DePlages({{1, 74}, {150, 154}});
    case GA_Modif:
      return TypeEnsembleDroits::DePlages({{1, 33}, {38, 40}, {42, 65}, {67, 71}, {73, 73}, {150, 153}});
    default:
      return TypeEnsembleDroits::DePlages({{50, 55}, {62, 65}, {67, 71}, {100, 103}});
  }
}

// --- conversions ---------------------------------------------------------------------------

TypeEnsembleDroits MettreAJourFormatDroits(const TypeEnsembleDroits& ADroits) {
  if (ADroits.Contient(Droit::FormatDroitsActuel)) return ADroits;
  TypeEnsembleDroits droits = ADroits | TypeEnsembleDroits::DePlages({{6, 23}, {26, 26}, {30, 32}, {54, 54}, {103, 103}});
  // An older profile that could use exclusive mode keeps automatic placement
  // and room distribution; one that could create and delete courses keeps both new rights.
  if (ADroits.Contient(Droit::UsageExclusif)) {
    droits.Ajouter(Droit::PlacementAutomatique);
    droits.Ajouter(Droit::RepartirSalles);
  }
  if (ADroits.Contient(Droit::CreationSuppressionCours)) {
    droits.Ajouter(Droit::CreerCours);
    droits.Ajouter(Droit::SupprimerCours);
  }
  return droits;
}

TypeDroitsProfil DroitsProfilTelQuel(const TypeEnsembleDroits& ADroits) {
  TypeDroitsProfil r;
  for (const TypeChampDroitsProfil& c : cChampsDroitsProfil) r.*c.Champ = ADroits.Contient(c.Numero);
  r.AutresDroits = ADroits - DroitsConnus();
  return r;
}

TypeDroitsProfil EnsembleVersDroitsProfil(const TypeEnsembleDroits& ADroits) {
  return DroitsProfilTelQuel(MettreAJourFormatDroits(ADroits));
}

TypeEnsembleDroits DroitsProfilVersEnsemble(const TypeDroitsProfil& ADroitsProfil) {
  TypeEnsembleDroits droits = ADroitsProfil.AutresDroits - DroitsConnus();
  for (const TypeChampDroitsProfil& c : cChampsDroitsProfil)
    if (ADroitsProfil.*c.Champ) droits.Ajouter(c.Numero);
  return droits;
}

TypeEnsembleDroits DroitsDuProfilSelonGenre(uint8_t AGenre, const TypeEnsembleDroits& ADroits) {
  // The upgrade before the mask: the rights it grants to an older set pass
  // only where the kind lets them.
  const TypeEnsembleDroits droits = MettreAJourFormatDroits(ADroits);
  return (droits & MasqueDroitsDuGenre(AGenre) & DroitsConnus()) | (droits - DroitsConnus());
}

TByteDynArray EnsembleDroitsVersOctets(const TypeEnsembleDroits& ADroits) {
  return TByteDynArray(ADroits.Octets().begin(), ADroits.Octets().end());
}

TypeEnsembleDroits OctetsVersEnsembleDroits(const TByteDynArray& AOctets) {
  TypeEnsembleDroits droits;
  if (AOctets.size() == droits.Octets().size())
    std::copy(AOctets.begin(), AOctets.end(), droits.Octets().begin());
  return droits;
}

}  // namespace ks
