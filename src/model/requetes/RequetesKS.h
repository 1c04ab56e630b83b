// The query objects of a planning base as the base holds them: one typed
// field per query object, in creation order (the base makes them in this
// order, each given only what was made before it), and the query classes
// whose operations other units bring (declared here without any).
//
// A query object answers questions that need several tables at once. It
// keeps plain references to the tables, the time parameters and the earlier
// query objects it reads, given once to its constructor; it keeps no data
// of its own and reads the tables at every call (the site map of
// TRequetesSites is the one container kept from call to call). The base owns
// every query object (TBaseXi's list of query objects, freed with the base).
//
// Threads: the main thread, like the base.
#pragma once

#include "database/base/BaseXi.h"

namespace ks {

class TRequetesParametresTemps;
class TRequetesClasses;
class TRequetesSalles;
class TRequetesRessources;
class TRequetesFamille;
class TRequetesCours;
class TRequetesEleves;
class TRequetesElevesCours;
class TRequetesLiensPartie;
class TRequetesRessourcesCours;
class TRequetesRessourcesEleves;
class TRequetesSeance;
class TRequetesAbsenceEleve;
class TRequetesSites;
class TRequetesAdministre;
class TRequetesAdministreUtilisateur;
class TRequetesPersonnel;
class TRequetesPhoto;
class TRequetesResponsable;
class TRequetesProfesseurs;
class TRequetesPanneauLumineux;
class TRequetesStage;
class TRequetesAnnulationCours;
class TRequetesCalendrier;
class TRequetesDemandeReservation;
class TRequetesCoursProtectionDemande;
class TRequetesCalculMoyenne;
class TRequetesCursus;
class TRequetesOral;
class TRequetesNotation;
class TRequetesMatieres;

class TRequetesVisuAbsenceEleve;
class TRequetesVisuAnnulationCours;
class TRequetesVisuCalendrier;
class TRequetesVisuClasse;
class TRequetesVisuCours;
class TRequetesVisuCPCalculMoyenne;
class TRequetesVisuCursus;
class TRequetesVisuDemandeReservation;
class TRequetesVisuEleve;
class TRequetesVisuEntreprise;
class TRequetesVisuFamille;
class TRequetesVisuGroupe;
class TRequetesVisuLibelleHeure;
class TRequetesVisuMaitreDeStage;
class TRequetesVisuMatiere;
class TRequetesVisuMessage;
class TRequetesVisuOral;
class TRequetesVisuPanneauLumineux;
class TRequetesVisuParametresTemps;
class TRequetesVisuPersonnel;
class TRequetesVisuProfesseur;
class TRequetesVisuResponsable;
class TRequetesVisuRessources;
class TRequetesVisuSalle;
class TRequetesVisuSites;
class TRequetesVisuStage;
class TRequetesVisuTypologieCours;

// Query classes declared with no operation yet: each is made in its place
// of the creation order.
#define KS_REQUETES_SANS_OPERATION(Classe_) \
  class Classe_ : public TRequetesXi {      \
    KS_CLASSE(Classe_, TRequetesXi)         \
  };
KS_REQUETES_SANS_OPERATION(TRequetesDisponibilite)
KS_REQUETES_SANS_OPERATION(TRequetesJourFerie)
KS_REQUETES_SANS_OPERATION(TRequetesMessage)
KS_REQUETES_SANS_OPERATION(TRequetesModelesCours)
KS_REQUETES_SANS_OPERATION(TRequetesNotationHistorique)
KS_REQUETES_SANS_OPERATION(TRequetesPublicationSurInternet)
KS_REQUETES_SANS_OPERATION(TRequetesCoursCursus)
KS_REQUETES_SANS_OPERATION(TRequetesTypologieCours)
#undef KS_REQUETES_SANS_OPERATION

// The query objects of a base, in creation order (not owned: the base owns
// them). Every field is set once the base is built.
struct TRequetesKS {
  TRequetesAdministre* Administre = nullptr;
  TRequetesAdministreUtilisateur* AdministreUtilisateur = nullptr;
  TRequetesCalculMoyenne* CalculMoyenne = nullptr;
  TRequetesCalendrier* Calendrier = nullptr;
  TRequetesClasses* Classes = nullptr;
  TRequetesCursus* Cursus = nullptr;
  TRequetesDisponibilite* Disponibilite = nullptr;
  TRequetesFamille* Famille = nullptr;
  TRequetesJourFerie* JourFerie = nullptr;
  TRequetesMessage* Message = nullptr;
  TRequetesModelesCours* ModelesCours = nullptr;
  TRequetesNotationHistorique* NotationHistorique = nullptr;
  TRequetesParametresTemps* ParametresTemps = nullptr;
  TRequetesPersonnel* Personnel = nullptr;
  TRequetesPhoto* Photo = nullptr;
  TRequetesPublicationSurInternet* PublicationSurInternet = nullptr;
  TRequetesResponsable* Responsable = nullptr;
  TRequetesSalles* Salles = nullptr;
  TRequetesRessources* Ressources = nullptr;
  TRequetesCours* Cours = nullptr;
  TRequetesCoursProtectionDemande* CoursProtectionDemande = nullptr;
  TRequetesDemandeReservation* DemandeReservation = nullptr;
  TRequetesEleves* Eleves = nullptr;
  TRequetesElevesCours* ElevesCours = nullptr;
  TRequetesLiensPartie* LiensPartie = nullptr;
  TRequetesOral* Oral = nullptr;
  TRequetesProfesseurs* Professeurs = nullptr;
  TRequetesRessourcesCours* RessourcesCours = nullptr;
  TRequetesRessourcesEleves* RessourcesEleves = nullptr;
  TRequetesSeance* Seance = nullptr;
  TRequetesAbsenceEleve* AbsenceEleve = nullptr;
  TRequetesNotation* Notation = nullptr;
  TRequetesSites* Sites = nullptr;
  TRequetesAnnulationCours* AnnulationCours = nullptr;
  TRequetesMatieres* Matieres = nullptr;
  TRequetesCoursCursus* CoursCursus = nullptr;
  TRequetesPanneauLumineux* PanneauLumineux = nullptr;
  TRequetesStage* Stage = nullptr;
  TRequetesTypologieCours* TypologieCours = nullptr;
};

// The display queries of a base (RequetesVisu*.h), in creation order, made
// after the query objects (not owned: the base owns them).
struct TRequetesVisuKS {
  TRequetesVisuCalendrier* Calendrier = nullptr;
  TRequetesVisuClasse* Classe = nullptr;
  TRequetesVisuCPCalculMoyenne* CPCalculMoyenne = nullptr;
  TRequetesVisuCursus* Cursus = nullptr;
  TRequetesVisuEntreprise* Entreprise = nullptr;
  TRequetesVisuFamille* Famille = nullptr;
  TRequetesVisuGroupe* Groupe = nullptr;
  TRequetesVisuLibelleHeure* LibelleHeure = nullptr;
  TRequetesVisuMaitreDeStage* MaitreDeStage = nullptr;
  TRequetesVisuMatiere* Matiere = nullptr;
  TRequetesVisuAbsenceEleve* AbsenceEleve = nullptr;
  TRequetesVisuMessage* Message = nullptr;
  TRequetesVisuOral* Oral = nullptr;
  TRequetesVisuPanneauLumineux* PanneauLumineux = nullptr;
  TRequetesVisuParametresTemps* ParametresTemps = nullptr;
  TRequetesVisuPersonnel* Personnel = nullptr;
  TRequetesVisuResponsable* Responsable = nullptr;
  TRequetesVisuRessources* Ressources = nullptr;
  TRequetesVisuEleve* Eleve = nullptr;
  TRequetesVisuProfesseur* Professeur = nullptr;
  TRequetesVisuSalle* Salle = nullptr;
  TRequetesVisuDemandeReservation* DemandeReservation = nullptr;
  TRequetesVisuSites* Sites = nullptr;
  TRequetesVisuStage* Stage = nullptr;
  TRequetesVisuTypologieCours* TypologieCours = nullptr;
  TRequetesVisuAnnulationCours* AnnulationCours = nullptr;
  TRequetesVisuCours* Cours = nullptr;
};

}  // namespace ks
