// The planning base's query objects, made in their fixed order once the
// tables exist: each receives only the tables, the time parameters and the
// query objects made before it. The engine's list owns them.
#include <utility>

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/places/SemaineEtPlace.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesSites.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuCours.h"
#include "model/requetes/RequetesVisuIndividu.h"

namespace ks {

namespace {

// Makes a query object of class R, hands it to the base's list and answers it.
template <class R, class... A>
R* AjouterRequetesKS(TBaseXi& ABase, A&&... AArguments) {
  // The arguments are forwarded as they come: tables and query objects reach the constructor as
  // references, while the table bundles built in the call arrive as temporaries.
  Detenu<R> requetes = NouveauDetenu<R>(std::forward<A>(AArguments)...);
  // The plain pointer has to be taken before the move, because the holder gives up the object on
  // the next line. It owns nothing and is valid only as long as the list of the base keeps the
  // object.
  R* objet = requetes.get();
  ABase.AjouterRequetes(std::move(requetes));
  return objet;
}

}  // namespace

// Table and query pointers are dereferenced here without a check, so the order of the statements
// is part of the contract. A query object may be used as an argument only below the line that
// assigns it; moving a line up would dereference a pointer not yet set.
void TBaseXiKS::CreerRequetes() {
  TRequetesKS& r = FRequetesKS;
  // A reference to the member, not a copy, so each pointer stored here is at once available to the
  // lines below and later to CreerRequetesVisu.
  r.Administre = AjouterRequetesKS<TRequetesAdministre>(
      *this, TTablesAdministre{*FXiMatiere, *FXiModule, *FXiModeleCours, *FXiFamille, *FXiCursus, *FXiCalendrier,
                               *FXiCopieUtilisateur, *FXiRelationDemandeReservationDestinataire,
                               *FXiDemandeReservation, *FXiCours, *FXiEleve, *FXiRessource});
  // Made early although it needs only tables and the connected-user management, because
  // DemandeReservation takes it further down.
  r.AdministreUtilisateur = AjouterRequetesKS<TRequetesAdministreUtilisateur>(
      *this, *FXiCopieUtilisateur, *FXiCopieGroupeUtilisateur, GestionUtilisateurConnecte());
  r.CalculMoyenne = AjouterRequetesKS<TRequetesCalculMoyenne>(*this, NotationModele());
  r.Calendrier = AjouterRequetesKS<TRequetesCalendrier>(*this, *FXiPeriode);
  // Built from tables alone, and needed by Ressources, Eleves and RessourcesCours, so it comes
  // before all three.
  r.Classes = AjouterRequetesKS<TRequetesClasses>(*this, *FXiRessource, *FXiRelationRessourcePartition,
                                                  *FXiRelationRessources);
  r.Cursus = AjouterRequetesKS<TRequetesCursus>(*this, *FXiRessourceCursus, *FXiMatiereCursus, *FXiLibelleMatiereCursus,
                                                *FXiRelationCursusModule);
  r.Disponibilite = AjouterRequetesKS<TRequetesDisponibilite>(*this);
  r.Famille = AjouterRequetesKS<TRequetesFamille>(*this, *FXiSousFamille);
  r.JourFerie = AjouterRequetesKS<TRequetesJourFerie>(*this);
  r.Message = AjouterRequetesKS<TRequetesMessage>(*this);
  r.ModelesCours = AjouterRequetesKS<TRequetesModelesCours>(*this);
  r.NotationHistorique = AjouterRequetesKS<TRequetesNotationHistorique>(*this);
  // Most of the course and student queries below take this object, as does the factory that
  // follows, so it cannot move down.
  r.ParametresTemps = AjouterRequetesKS<TRequetesParametresTemps>(*this, ParametresTemps());
  // The week-and-place factory, at its place among the query steps: the day
  // of a place from the time queries. Kept and freed by the base, not listed.
  TParametresBase* libelles = Parametres(TypeParametresKS::pkLibelleHeure);
  // Parameter sets are not counted (see ParametresTemps).
  IParametresLibelleHeure* libelleHeure = libelles ? Supports<IParametresLibelleHeure>(libelles).get() : nullptr;
  // The label interface is null when there is no such parameter set or when the set does not offer
  // the interface, and it is passed on as it is. The time queries go in as a pointer, so a line
  // placed above their creation would still compile but hand over a pointer not yet set.
  FFactoryTypeSemaineEtPlace = std::make_unique<TFactoryTypeSemaineEtPlace>(ParametresTemps(), libelleHeure, r.ParametresTemps);
  r.Personnel = AjouterRequetesKS<TRequetesPersonnel>(*this, *FXiAuthentifiant, *FXiPersonnel);
  r.Photo = AjouterRequetesKS<TRequetesPhoto>(*this, *FXiRessource, *FXiEleve);
  r.PublicationSurInternet = AjouterRequetesKS<TRequetesPublicationSurInternet>(*this);
  r.Responsable = AjouterRequetesKS<TRequetesResponsable>(*this, *FXiAuthentifiant);
  r.Salles = AjouterRequetesKS<TRequetesSalles>(*this, *FXiRessource, *FXiRelationRessources);
  // Joins the class and room queries, which is why both come first. Most of the later objects that
  // deal with resources take this one rather than its two parts.
  r.Ressources = AjouterRequetesKS<TRequetesRessources>(*this, *r.Classes, *r.Salles, *FXiRelationRessourcePartition,
                                                        *FXiRelationRessources, *FXiRessource);
  // Needs the time and resource queries. It is in turn an argument of the protection, reservation,
  // student-course, session, site and subject queries, so it stands above them.
  r.Cours = AjouterRequetesKS<TRequetesCours>(*this, *FXiCours, *FXiRelationCours, *FXiRelationParenteCours,
                                              *FXiRessource, *FXiDisponibiliteCours, *FXiProgramme,
                                              *FXiRelationProgrammeRessource, *r.ParametresTemps, *r.Ressources);
  r.CoursProtectionDemande = AjouterRequetesKS<TRequetesCoursProtectionDemande>(
      *this, *FXiCours, *FXiOral, *FXiDisponibiliteCours, *FXiProtectionCours, *r.Cours, *r.ParametresTemps);
  // The ten tables go in as one bundle, filled by position, so a new table has to be added at the
  // same rank here as in TTablesDemandeReservation. The user queries come from the top of this
  // method.
  r.DemandeReservation = AjouterRequetesKS<TRequetesDemandeReservation>(
      *this,
      TTablesDemandeReservation{*FXiDemandeReservation, *FXiRelationDemandeReservationDestinataire,
                                *FXiRelationDemandeReservationSousFamille, *FXiRelationDemandeReservationRelationCours,
                                *FXiDemandeReservationHistoriqueCours,
                                *FXiRelationDemandeReservationHistoriqueCoursRessource, *FXiRelationCours, *FXiCours,
                                *FXiRessource, *FXiCopieUtilisateur},
      *r.Cours, *r.ParametresTemps, *r.AdministreUtilisateur);
  // Has to follow Classes and Ressources, and opens the student chain: ElevesCours takes it, Oral
  // and Seance take ElevesCours, and AbsenceEleve takes Seance.
  r.Eleves = AjouterRequetesKS<TRequetesEleves>(*this, *FXiEleve, *FXiRessource, *FXiRelationRessourceEleve,
                                                *FXiAuthentifiant, *r.ParametresTemps, *r.Classes, *r.Ressources);
  r.ElevesCours = AjouterRequetesKS<TRequetesElevesCours>(*this, *FXiCours, *r.Ressources, *r.Eleves, *r.Cours);
  r.LiensPartie = AjouterRequetesKS<TRequetesLiensPartie>(*this, *FXiLiensPartie, *r.Eleves, *r.Ressources,
                                                          *r.ParametresTemps);
  r.Oral = AjouterRequetesKS<TRequetesOral>(*this, *FXiOral, *FXiRelationOralEleve, *FXiCours, *FXiMatiere,
                                            *r.ParametresTemps, *r.ElevesCours);
  // Takes tables only, so its place is set by what follows: RessourcesCours, next, needs it.
  r.Professeurs = AjouterRequetesKS<TRequetesProfesseurs>(*this, *FXiAuthentifiant, *FXiRessource, *FXiRelationCours,
                                                          *FXiRelationProfesseurDiplome, *FXiAutorisationProfesseur);
  // Six query objects are passed here, more than to any other in this method, so it is the line
  // most easily broken by reordering.
  r.RessourcesCours = AjouterRequetesKS<TRequetesRessourcesCours>(*this, *FXiRessource, *FXiRelationCours,
                                                                  *FXiRelationRessources, *r.ParametresTemps, *r.Salles, *r.Classes,
                                                                  *r.Professeurs, *r.Ressources, *r.Cours);
  r.RessourcesEleves = AjouterRequetesKS<TRequetesRessourcesEleves>(*this, *r.Eleves, *r.Ressources);
  r.Seance = AjouterRequetesKS<TRequetesSeance>(*this, *r.ElevesCours, *r.Eleves, *r.Cours);
  r.AbsenceEleve = AjouterRequetesKS<TRequetesAbsenceEleve>(*this, *r.ParametresTemps, *r.Seance);
  // Receives the same notation model source as CalculMoyenne above, together with the resource and
  // student queries. The bundle of eleven tables is again filled by position.
  r.Notation = AjouterRequetesKS<TRequetesNotation>(
      *this,
      TTablesNotation{*FXiRessource, *FXiServiceNotation, *FXiRelationServicesNotation, *FXiModuleNotation,
                      *FXiRelationServiceNotationModuleNotation, *FXiRelationPeriodeNotationServiceNotation,
                      *FXiRelationRessourceServiceNotation, *FXiRelationRessourcePeriodeNotation, *FXiPeriodeNotation,
                      *FXiDevoir, *FXiRelationDevoirRessourcePeriodeNotation},
      NotationModele(), *r.Ressources, *r.Eleves);
  r.Sites = AjouterRequetesKS<TRequetesSites>(*this, *FXiCours, *FXiRelationCours, *FXiRessource, *FXiTrajetSite,
                                              *r.ParametresTemps, *r.Salles, *r.Ressources, *r.Cours);
  // Takes the student queries because the cancellations of a student are found through the classes
  // the student belongs to, so it cannot come before Eleves.
  r.AnnulationCours = AjouterRequetesKS<TRequetesAnnulationCours>(
      *this, *FXiAnnulationCours, *FXiRelationAnnulationCoursRessource, *FXiRessource, *r.ParametresTemps, *r.Eleves);
  // Depends on the cancellation queries made just above, as well as on the table of cancellations
  // itself.
  r.Matieres = AjouterRequetesKS<TRequetesMatieres>(*this, *FXiRessource, *FXiRelationRessourceMatiere, *FXiCours,
                                                    *FXiAnnulationCours, *r.AnnulationCours, *r.Cours, *r.Eleves);
  r.CoursCursus = AjouterRequetesKS<TRequetesCoursCursus>(*this);
  r.PanneauLumineux = AjouterRequetesKS<TRequetesPanneauLumineux>(*this, *FXiAuthentifiant);
  r.Stage = AjouterRequetesKS<TRequetesStage>(*this, *FXiDatesDeStage);
  r.TypologieCours = AjouterRequetesKS<TRequetesTypologieCours>(*this);

}

// Has to run after CreerRequetes, since it dereferences the query objects stored there. The
// display queries depend on the plain ones, and nothing here feeds back into them.
void TBaseXiKS::CreerRequetesVisu() {
  // Read through a const reference: this method uses the pointers stored by CreerRequetes but
  // cannot replace them.
  const TRequetesKS& r = FRequetesKS;
  TRequetesVisuKS& v = FRequetesVisuKS;
  // One bundle of label tables shared by the six display queries about people and companies below.
  // It is a local variable, so an object that needs it after construction must hold its own copy
  // and not a reference to the bundle.
  const TTablesVisuIndividu libelles{*FXiCivilite, *FXiLieu, *FXiPays, *FXiProvince};
  v.Calendrier = AjouterRequetesKS<TRequetesVisuCalendrier>(*this);
  // Classe, and Groupe a little further down, are arguments of the display object for resources,
  // so both must be made before it.
  v.Classe = AjouterRequetesKS<TRequetesVisuClasse>(*this, *FXiRessource, *FXiPartition, *FXiRelationRessourcePartition,
                                                    *r.Ressources);
  v.CPCalculMoyenne = AjouterRequetesKS<TRequetesVisuCPCalculMoyenne>(*this);
  v.Cursus = AjouterRequetesKS<TRequetesVisuCursus>(*this);
  v.Entreprise = AjouterRequetesKS<TRequetesVisuEntreprise>(*this, libelles, *FXiEntreprise);
  v.Famille = AjouterRequetesKS<TRequetesVisuFamille>(*this, *FXiFamille, *FXiSousFamille);
  v.Groupe = AjouterRequetesKS<TRequetesVisuGroupe>(*this, *FXiRessource);
  v.LibelleHeure = AjouterRequetesKS<TRequetesVisuLibelleHeure>(*this);
  v.MaitreDeStage = AjouterRequetesKS<TRequetesVisuMaitreDeStage>(*this, libelles, *FXiMaitreDeStage, *FXiEntreprise);
  v.Matiere = AjouterRequetesKS<TRequetesVisuMatiere>(*this, *FXiMatiere);
  v.AbsenceEleve = AjouterRequetesKS<TRequetesVisuAbsenceEleve>(*this);
  v.Message = AjouterRequetesKS<TRequetesVisuMessage>(*this);
  v.Oral = AjouterRequetesKS<TRequetesVisuOral>(*this);
  v.PanneauLumineux = AjouterRequetesKS<TRequetesVisuPanneauLumineux>(*this);
  // Wraps the time queries of the first step, and is itself passed to the display of courses at
  // the end, along with those same queries.
  v.ParametresTemps = AjouterRequetesKS<TRequetesVisuParametresTemps>(*this, *r.ParametresTemps);
  v.Personnel = AjouterRequetesKS<TRequetesVisuPersonnel>(*this, libelles, *FXiPersonnel, *FXiCopieUtilisateur,
                                                          *FXiAuthentifiant, *r.Personnel, GestionUtilisateurConnecte());
  v.Responsable = AjouterRequetesKS<TRequetesVisuResponsable>(*this, libelles, *FXiResponsable, *FXiAuthentifiant,
                                                              *r.Responsable);
  // Brings together resource and room queries from the first step and the class and group displays
  // from this one. The room display below takes it in turn.
  v.Ressources = AjouterRequetesKS<TRequetesVisuRessources>(*this, *FXiRessource, *FXiPartition, *FXiSite,
                                                            *FXiRelationRessourcePartition, *FXiRelationRessources,
                                                            *r.Ressources, *r.Salles, *v.Classe, *v.Groupe);
  v.Eleve = AjouterRequetesKS<TRequetesVisuEleve>(*this, libelles, *FXiEleve, *FXiModaliteAdmission,
                                                  *FXiRelationRessourceEleve, *FXiAuthentifiant, *r.Eleves);
  v.Professeur = AjouterRequetesKS<TRequetesVisuProfesseur>(*this, libelles, *FXiRessource, *FXiAuthentifiant,
                                                            *FXiAutorisationProfesseur, *r.Professeurs);
  // Parameter sets are not counted (see ParametresTemps); a stand-in set is no site set.
  v.Salle = AjouterRequetesKS<TRequetesVisuSalle>(*this, *FXiRessource, *FXiSite,
                                                  dynamic_cast<TParametresSite*>(Parametres(TypeParametresKS::pkSite)),
                                                  *r.Salles, *v.Ressources);
  v.DemandeReservation = AjouterRequetesKS<TRequetesVisuDemandeReservation>(*this);
  v.Sites = AjouterRequetesKS<TRequetesVisuSites>(*this, *FXiSite);
  v.Stage = AjouterRequetesKS<TRequetesVisuStage>(*this);
  v.TypologieCours = AjouterRequetesKS<TRequetesVisuTypologieCours>(*this, *FXiTypologieCours);
  // Needs the typology display made on the line before, so these two must keep their order.
  v.AnnulationCours = AjouterRequetesKS<TRequetesVisuAnnulationCours>(*this, *FXiAnnulationCours, *FXiMotifAnnulation,
                                                                      *v.TypologieCours);
  // Takes four display objects, for time, teachers, typologies and subjects, so it can come only
  // after all of them.
  v.Cours = AjouterRequetesKS<TRequetesVisuCours>(*this, *FXiCours, *FXiCopieUtilisateur, *r.ParametresTemps,
                                                  *v.ParametresTemps, *v.Professeur, *v.TypologieCours, *v.Matiere);
}

}  // namespace ks
