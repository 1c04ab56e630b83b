// The queries of grading, curricula, personalised subjects and orals.
//
// Grading. Grading services form a tree (one parent per service); a service
// has resources (teachers, groups, classes, TDs, options), modules and
// periods, active or not. A resource gives a grading period its own dates
// and closing through its period row; a service's resources count through
// their attached resource (TRequetesRessources::GetRessourceDeRattachement):
// a period is closed for a resource when the row of its attached resource
// says so.
//
// Curricula. A subject contributes to a curriculum (GenreApport
// ApportCursus) or to a module (ApportModule), optionally under a label.
//
// Orals. An oral is held on one course: its students pass one after the
// other, DureeOralParEleve minutes each, in the order of their rows
// (NumeroOrdreOral, from 0). A student who is not in the oral has no slot
// (DebutOralEleve -1), never the first one.
//
// Threads: the main thread. Ownership: the base owns the objects; the
// tables, parameters and query objects they read are not owned.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TRequetesAnnulationCours;
class TRequetesCours;
class TRequetesEleves;
class TRequetesElevesCours;
class TRequetesParametresTemps;
class TRequetesRessources;
class TXiAnnulationCours;
class TXiCours;
class TXiDevoir;
class TXiLibelleMatiereCursus;
class TXiMatiere;
class TXiMatiereCursus;
class TXiModuleNotation;
class TXiOral;
class TXiPeriodeNotation;
class TXiRelationCursusModule;
class TXiRelationDevoirRessourcePeriodeNotation;
class TXiRelationOralEleve;
class TXiRelationPeriodeNotationServiceNotation;
class TXiRelationRessourceMatiere;
class TXiRelationRessourcePeriodeNotation;
class TXiRelationRessourceServiceNotation;
class TXiRelationServiceNotationModuleNotation;
class TXiRelationServicesNotation;
class TXiRessource;
class TXiRessourceCursus;
class TXiServiceNotation;
struct INotationModele;
enum class TypeGenreApport : uint8_t;

// --- averages --------------------------------------------------------------------------------

class TRequetesCPCalculMoyenne : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesCPCalculMoyenne, TRequetesXi)
 public:
  // The grading scale as a grading value (integer part in the high byte).
  virtual uint16_t GetBaremeFixe() const = 0;
};

class TRequetesCalculMoyenne : public TRequetesCPCalculMoyenne {
  KS_CLASSE_DECLAREE(TRequetesCalculMoyenne, TRequetesCPCalculMoyenne)
 public:
  // ANotation: the grading parameters (nil: the scale is 0).
  explicit TRequetesCalculMoyenne(INotationModele* ANotation) : FNotation(ANotation) {}
  // The scale of the grading parameters shifted left by 8 (20 gives 0x1400).
  uint16_t GetBaremeFixe() const override;

 private:
  INotationModele* FNotation;
};

// --- grading services ------------------------------------------------------------------------

struct TTablesNotation {
  TXiRessource& Ressources;
  TXiServiceNotation& Services;
  TXiRelationServicesNotation& LiensServices;
  TXiModuleNotation& Modules;
  TXiRelationServiceNotationModuleNotation& ServicesModules;
  TXiRelationPeriodeNotationServiceNotation& PeriodesServices;
  TXiRelationRessourceServiceNotation& RessourcesServices;
  TXiRelationRessourcePeriodeNotation& RessourcesPeriodes;
  TXiPeriodeNotation& Periodes;
  TXiDevoir& Devoirs;
  TXiRelationDevoirRessourcePeriodeNotation& DevoirsRessourcesPeriodes;
};

class TRequetesNotation : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesNotation, TRequetesXi)
 public:
  TRequetesNotation(const TTablesNotation& ATables, INotationModele* ANotation, TRequetesRessources& ARessources,
                    TRequetesEleves& AEleves)
      : T(ATables), FNotation(ANotation), FRessources(ARessources), FEleves(AEleves) {}

  // Among the modules of the service's parent (of the service without one),
  // the last whose resource is the attached resource of ARessource; 0.
  uint32_t GetModuleNotationDeServicePourRessource(uint32_t ARessource, uint32_t AService) const;
  // The attached resources of the service's groups, classes, TDs, options; ascending.
  TCardinalDynArray ListeClassesDuService(uint32_t AService) const;
  // The class is among the service's classes, the attached classes of its TDs
  // and options, the attached resources of its groups' components.
  bool ServiceConcerneRessource(uint32_t AService, uint32_t AClasse) const;
  // The services placed in the module under the parent (none), less 1; 0 when none.
  int32_t DernierRangServiceDansModule(uint32_t AModule, uint32_t APere) const;
  int32_t DernierRangServiceDansModuleSansPere(uint32_t AModule) const { return DernierRangServiceDansModule(AModule, 0); }
  // The assessments of the service, then of its children, by date.
  TCardinalDynArray ListeDevoirsDeServiceEtSousServices(uint32_t AService) const;
  // The assessment counts in the period (each period of the calendar) for
  // the resource (0: any); true with neither period nor calendar.
  bool DevoirDansPeriodePourRessource(uint32_t ADevoir, uint32_t ACalendrier, uint32_t APeriode,
                                      uint32_t ARessource) const;
  TCardinalDynArray ListeDevoirsDeServicePourPeriodeEtRessource(uint32_t AService, uint32_t ACalendrier,
                                                                uint32_t APeriode, uint32_t ARessource) const;
  bool EstPeriodeActiveDuService(uint32_t AService, uint32_t APeriode) const;
  // True for period 0; else the period is closed for no attached resource of the service's resources.
  bool PeriodeNonClotureePourService(uint32_t AService, uint32_t APeriode) const;
  // The attached resources of the service's resources, ascending without duplicates; with them the
  // same question for several periods reads the service's resources once.
  TCardinalDynArray RattachementsDuService(uint32_t AService) const;
  // True for period 0; else the period is closed for none of ARattachements.
  bool PeriodeNonClotureePourRattachements(std::span<const uint32_t> ARattachements, uint32_t APeriode) const;
  // No active period of the service is closed for an attached resource of its resources.
  bool ServiceSansPeriodeCloturee(uint32_t AService) const;
  // An assessment of the service or its children has a row in an active
  // period closed for the row's resource of the service.
  bool ServiceADesNotesEnPeriodeCloturee(uint32_t AService) const;
  // A row of the assessment for a resource of its service names a period
  // closed for that resource.
  bool DevoirDansPeriodeCloturee(uint32_t ADevoir) const;
  // The service's AppreciationParSousService (in its OptionsBulletin), or
  // the grading parameters' default when its AvecParamParDefaut is set;
  // false when it does not exist.
  bool AvecAppreciationParSousService(uint32_t AService) const;
  // An appraisal is typed on the service itself: false when it does not
  // exist; true when it has no parent; else AvecAppreciationParSousService
  // of its parent.
  bool AvecAppreciationSurService(uint32_t AService) const;
  bool AppreciationSaisissableSurService(uint32_t AService) const { return AvecAppreciationSurService(AService); }
  bool AppreciationSaisissable(uint32_t AService) const { return AvecAppreciationSurService(AService); }
  // The service has a parent link.
  bool EstSousService(uint32_t AService) const;
  // The service has at least one child link.
  bool AvecSousServices(uint32_t AService) const;
  bool AServicesFils(uint32_t AService) const { return AvecSousServices(AService); }
  // The start (end) of the period for the resource: its attached resource's
  // row, the period's where the row has 0; 0 without a row.
  TDateTime GetDateDebutPeriodePourRessource(uint32_t ARessource, uint32_t APeriode) const;
  TDateTime GetDateFinPeriodePourRessource(uint32_t ARessource, uint32_t APeriode) const;
  // The student is in a resource of the assessment's service at its date.
  bool EleveConcerneParDevoir(uint32_t AEleve, uint32_t ADevoir) const;
  // The resource is a teacher of the service.
  bool ProfesseurDuService(uint32_t AService, uint32_t ARessource) const;
  bool ProfesseurPeutNoterService(uint32_t AService, uint32_t AProfesseur, uint32_t APeriode) const;
  bool ServiceNotableSurPeriode(uint32_t AService, uint32_t APeriode) const;
  bool ProfesseurPeutSaisirAppreciation(uint32_t AService, uint32_t AProfesseur) const;
  // [ADebut, AFin] (closed) meets no other period of the period's calendar.
  bool DatesPeriodeValides(uint32_t APeriode, TDateTime ADebut, TDateTime AFin) const;
  // The same for the resource's own dates (0: the period's), against the
  // resource's span of each other period of the calendar; a period outside
  // any calendar is only held to end on or after its start. The period must
  // exist (EExceptionArticleInexistant).
  bool DatesPeriodePourRessourceValides(uint32_t APeriode, uint32_t ARessource, TDateTime ADebut,
                                        TDateTime AFin) const;

 private:
  uint32_t Rattachement(uint32_t ARessource) const;
  // The period is closed for the resource (its own row).
  bool PeriodeClotureePour(uint32_t ARessource, uint32_t APeriode) const;
  TCardinalDynArray PeriodesActives(uint32_t AService) const;
  uint32_t Pere(uint32_t AService) const;

  TTablesNotation T;
  INotationModele* FNotation;
  TRequetesRessources& FRessources;
  TRequetesEleves& FEleves;
};

// --- curricula -------------------------------------------------------------------------------

class TRequetesCursus : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesCursus, TRequetesXi)
 public:
  TRequetesCursus(TXiRessourceCursus& ARessourcesCursus, TXiMatiereCursus& AApports, TXiLibelleMatiereCursus& ALibelles,
                  TXiRelationCursusModule& AModules)
      : FRessourcesCursus(ARessourcesCursus), FApports(AApports), FLibelles(ALibelles), FModules(AModules) {}
  // The contributions of the row's curriculum and of its modules, ascending.
  TCardinalDynArray ListeApportsDeRessourceCursus(uint32_t ARessourceCursus) const;
  // The curriculum's modules with a contribution of the subject, ascending.
  TCardinalDynArray ListeModulesDeCursusAvecMatiere(uint32_t ACursus, uint32_t AMatiere) const;
  // The label of the first optional contribution of the element whose label text is ATexte; 0.
  uint32_t ChercherLibelleDeElement(uint32_t AElement, TypeGenreApport AGenre, const QString& ATexte) const;
  // The element of the first contribution with the label; 0.
  uint32_t NumeroElementDuLibelle(uint32_t ALibelle) const;
  // A label of text ATexte (but ALibelleAIgnorer) is used by the curricula
  // or, failing that, by their modules.
  bool LibelleDejaUtilise(const QString& ATexte, std::span<const uint32_t> ACursus, uint32_t ALibelleAIgnorer) const;
  bool LibelleDejaUtiliseDansModule(const QString& ATexte, uint32_t AModule, uint32_t ALibelleAIgnorer) const;

 private:
  // A contribution of an element of that kind uses one of the labels.
  bool LibellesUtilises(const TCardinalDynArray& ALibelles, TypeGenreApport AGenre,
                        std::span<const uint32_t> AElements) const;
  TCardinalDynArray LibellesDeTexte(const QString& ATexte, uint32_t ALibelleAIgnorer) const;

  TXiRessourceCursus& FRessourcesCursus;
  TXiMatiereCursus& FApports;
  TXiLibelleMatiereCursus& FLibelles;
  TXiRelationCursusModule& FModules;
};

// --- personalised subjects -------------------------------------------------------------------

class TRequetesMatieres : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesMatieres, TRequetesXi)
 public:
  TRequetesMatieres(TXiRessource& ARessources, TXiRelationRessourceMatiere& APersonnalisations, TXiCours& ACours,
                    TXiAnnulationCours& AAnnulations, TRequetesAnnulationCours& ARequetesAnnulations,
                    TRequetesCours& ARequetesCours, TRequetesEleves& AEleves)
      : FRessources(ARessources),
        FPersonnalisations(APersonnalisations),
        FCours(ACours),
        FAnnulations(AAnnulations),
        FRequetesAnnulations(ARequetesAnnulations),
        FRequetesCours(ARequetesCours),
        FEleves(AEleves) {}
  // The class's (TD's, option's) own subject for AMatiere; otherwise
  // AMatiere with AParDefaut, else 0.
  uint32_t GetMatierePersonnalisee(uint32_t ARessource, uint32_t AMatiere, bool AParDefaut) const;
  // For a resource: its personalised subject. For a student: that of the
  // first of the resources it belongs to, that of its main resource when
  // two differ; AMatiere when none.
  uint32_t GetMatierePersonnaliseeParmiRessources(bool APourEleve, uint32_t AEleveOuRessource,
                                                  std::span<const uint32_t> ARessources, uint32_t AMatiere) const;
  // The same over the course's (cancellation's) classes, TDs and options in ADomaine; 0 without course.
  uint32_t GetMatierePersonnaliseeDeCours(bool APourEleve, uint32_t AEleveOuRessource, uint32_t ACours,
                                          const TypeDomaine& ADomaine) const;
  uint32_t GetMatierePersonnaliseeDAnnulation(bool APourEleve, uint32_t AEleveOuRessource, uint32_t AAnnulation,
                                              const TypeDomaine& ADomaine) const;

 private:
  TXiRessource& FRessources;
  TXiRelationRessourceMatiere& FPersonnalisations;
  TXiCours& FCours;
  TXiAnnulationCours& FAnnulations;
  TRequetesAnnulationCours& FRequetesAnnulations;
  TRequetesCours& FRequetesCours;
  TRequetesEleves& FEleves;
};

// --- orals -----------------------------------------------------------------------------------

enum class TypeEtatEleveOral : uint8_t {
  eeo_OK,
  eeo_PresentCoursAbsentOral,
  eeo_PresentOralAbsentCours,
  eeo_PresentOralDepassantHoraire,
  eeo_AbsentCoursAbsentOral
};
struct TypeEleveOralAvecEtat {
  uint32_t NumeroEleve = 0;
  TypeEtatEleveOral EtatEleveOral = TypeEtatEleveOral::eeo_OK;
  friend bool operator==(const TypeEleveOralAvecEtat&, const TypeEleveOralAvecEtat&) = default;
};
using TEleveOralAvecEtatDynArray = std::vector<TypeEleveOralAvecEtat>;

class TRequetesOral : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesOral, TRequetesXi)
 public:
  TRequetesOral(TXiOral& AOraux, TXiRelationOralEleve& AElevesOraux, TXiCours& ACours, TXiMatiere& AMatieres,
                TRequetesParametresTemps& AParametresTemps, TRequetesElevesCours& AElevesCours)
      : FOraux(AOraux),
        FElevesOraux(AElevesOraux),
        FCours(ACours),
        FMatieres(AMatieres),
        FParametresTemps(AParametresTemps),
        FElevesCours(AElevesCours) {}
  // The weeks of the oral's course; empty without oral.
  TypeDomaine DomaineOral(uint32_t AOral) const;
  TypeDomaine DomaineCoursDeOral(uint32_t AOral) const { return DomaineOral(AOral); }
  // The minute the student passes from the start of the course (its rank
  // times DureeOralParEleve); -1 when that would end after the course, when
  // the student is not in the oral, when the grid has no whole minutes per
  // place (fewer places than hours a day), or without oral or course.
  int32_t DebutOralEleve(uint32_t AOral, uint32_t AEleve) const;
  int32_t DebutPassageEleveOral(uint32_t AOral, uint32_t AEleve) const { return DebutOralEleve(AOral, AEleve); }
  // The oral's students in row order with their states, then the course's
  // students missing from it, ascending.
  TEleveOralAvecEtatDynArray ElevesOralAvecEtat(uint32_t AOral) const;
  TEleveOralAvecEtatDynArray ListeElevesOralAvecEtat(uint32_t AOral) const { return ElevesOralAvecEtat(AOral); }
  // The states met (bit n for state n); 16 without student; bit 0 only when every state is OK.
  uint8_t EtatOral(uint32_t AOral) const;
  uint8_t EtatGlobalOral(uint32_t AOral) const { return EtatOral(AOral); }
  bool OralSansProbleme(uint32_t AOral) const { return EtatOral(AOral) == 1; }
  // The subject of its course is published and the oral has no problem;
  // EExceptionArticleInexistant when the oral's course or subject is missing.
  bool OralPubliable(uint32_t AOral) const;
  bool CoursAOral(uint32_t ACours) const;
  // 0 when the course can receive an oral; else 16 (every week locked) or
  // the sum of 1 (no student), 2 (not one week), 4 (not placed, with
  // AExigerPose), 8 (already an oral), 32 (not a simple course).
  uint8_t EtatCreationOral(uint32_t ACours, bool AExigerPose) const;
  uint8_t ControlerCreationOral(uint32_t ACours, bool AExigerPose) const { return EtatCreationOral(ACours, AExigerPose); }

 private:
  TXiOral& FOraux;
  TXiRelationOralEleve& FElevesOraux;
  TXiCours& FCours;
  TXiMatiere& FMatieres;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesElevesCours& FElevesCours;
};

}  // namespace ks
