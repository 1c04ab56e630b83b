// The queries of cancelled courses and their resource links, of calendars
// and their periods, of room-booking requests (who may treat them, which
// weeks they still miss, whether a change of state is allowed) and the
// check that several courses can be grouped into one.
//
// Places. A place equal to the non-place value of the grid (GetNonPlace)
// means no place; the grid day of a place is the working day of its rank,
// days counted from 0 in the grid's week (TJoursOuvres). A period of a
// query on cancellations is given by two dates, each turned into (week,
// day) from the first date of the grid (TMethodesCalendrier).
//
// Sorted pair sets (TypeCardinalDomaineDynArray results below): one pair per
// number, in ascending number order, the first pair added for a number kept.
//
// Threads: the main thread. Ownership: the base owns the objects; the
// tables and query objects they read are not owned.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/tables/Administre.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TypesDemandeReservation.h"

namespace ks {

class TRequetesAdministreUtilisateur;
class TRequetesCours;
class TypeEnsembleCardinal;
class TRequetesEleves;
class TRequetesParametresTemps;
class TRequetesRessources;
class TXiAnnulationCours;
class TXiCopieUtilisateur;
class TXiCours;
class TXiDemandeReservation;
class TXiDemandeReservationHistoriqueCours;
class TXiDisponibiliteCours;
class TXiOral;
class TXiPeriode;
class TXiProtectionCours;
class TXiRelationAnnulationCoursRessource;
class TXiRelationCours;
class TXiRelationDemandeReservationDestinataire;
class TXiRelationDemandeReservationHistoriqueCoursRessource;
class TXiRelationDemandeReservationRelationCours;
class TXiRelationDemandeReservationSousFamille;
class TXiRessource;
struct ITempsGrille;
struct TypeAnnulationCours;

// The weeks the grid keeps locked (the time parameters'); empty when the
// time parameters give none.
TypeDomaine DomaineVerrouillageGrille(ITempsGrille& ATemps);

class TRequetesAnnulationCours : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesAnnulationCours, TRequetesXi)
 public:
  TRequetesAnnulationCours(TXiAnnulationCours& AAnnulations, TXiRelationAnnulationCoursRessource& ALiens,
                           TXiRessource& ARessources, TRequetesParametresTemps& AParametresTemps,
                           TRequetesEleves& AEleves)
      : FAnnulations(AAnnulations),
        FLiens(ALiens),
        FRessources(ARessources),
        FParametresTemps(AParametresTemps),
        FEleves(AEleves) {}

  int32_t GetNonPlace() const;
  // APlace is a place of the grid (not the non-place value).
  bool AvecPlace(int32_t APlace) const { return APlace != GetNonPlace(); }
  // The cancellation's links (resource, order) whose weeks meet ADomaine and
  // whose resource kind is in AGenres, as (resource, link weeks ∩ ADomaine).
  TypeCardinalDomaineDynArray ListeRessourcesEtDomainesDeCoursAnnule(uint32_t AAnnulation, const TypeDomaine& ADomaine,
                                                                     const TypeGenresRessources& AGenres) const;
  // Their resources in the same order, duplicates kept.
  TCardinalDynArray ListeRessourcesDeCoursAnnuleDansDomaine(uint32_t AAnnulation, const TypeDomaine& ADomaine,
                                                            const TypeGenresRessources& AGenres) const;
  // Some week of the cancellation in ADomaine falls in the period (first
  // and last weeks cut by the grid day of its place).
  bool AnnulationDansPeriode(uint32_t AAnnulation, const TypeDomaine& ADomaine, int32_t ASemaineDebut,
                             int32_t ASemaineFin, int32_t AJourDebut, int32_t AJourFin) const;
  // The weeks of the cancellation, through its link to ARessource, in which
  // the student attends it. REQUIRES: the cancellation exists.
  TypeDomaine DomaineEleveDansAnnulation(uint32_t AEleve, uint32_t ARessource, uint32_t AAnnulation) const;
  // The cancellations a student sees in the period, with their weeks.
  TypeCardinalDomaineDynArray ListeAnnulationsDEleve(uint32_t AEleve, const TypeDomaine& ADomaine, TDateTime ADebut,
                                                     TDateTime AFin) const;
  // The course's cancellations in the period, with their weeks ∩ ADomaine.
  TypeCardinalDomaineDynArray ListeAnnulationsDeCours(uint32_t ACours, const TypeDomaine& ADomaine, TDateTime ADebut,
                                                      TDateTime AFin) const;
  // The resource's cancellations in the period, link weeks ∩ ADomaine united per cancellation.
  TypeCardinalDomaineDynArray ListeAnnulationsDeRessource(uint32_t ARessource, const TypeDomaine& ADomaine,
                                                          TDateTime ADebut, TDateTime AFin) const;
  // The cancellations of the resources whose links meet ADomaine.
  TypeCardinalDomaineDynArray ListeAnnulationsDeRessourcesDansDomaine(std::span<const uint32_t> ARessources,
                                                                      const TypeDomaine& ADomaine) const;
  // The dates of the cancellation with the resource, each once, as (date, date);
  // empty when a link cannot be read.
  TIntervalDatetimeDynArray ListeDatesAnnulationAvecRessource(uint32_t AAnnulation, uint32_t ARessource) const;
  bool AnnulationAvecRessourceDansIntervalles(uint32_t AAnnulation, uint32_t ARessource,
                                              std::span<const TypeIntervalDateTime> AIntervalles) const;

 private:
  // The grid day (from 0) of a place.
  int32_t JourDeGrille(int32_t APlace) const;
  bool DansPeriode(const TypeAnnulationCours& AAnnulation, const TypeDomaine& ADomaine, TDateTime ADebut,
                   TDateTime AFin) const;

  TXiAnnulationCours& FAnnulations;
  TXiRelationAnnulationCoursRessource& FLiens;
  TXiRessource& FRessources;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesEleves& FEleves;
};

class TRequetesCalendrier : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesCalendrier, TRequetesXi)
 public:
  explicit TRequetesCalendrier(TXiPeriode& APeriodes) : FPeriodes(APeriodes) {}
  // The calendar's periods, ascending.
  TCardinalDynArray ListePeriodesDeCalendrier(uint32_t ACalendrier) const;
  // Their number; without ATous, only those that hold a week.
  int32_t NombrePeriodesDeCalendrier(uint32_t ACalendrier, bool ATous) const;

 private:
  TXiPeriode& FPeriodes;
};

// What a change of state of booking requests runs into.
enum class TypeResultatChangementEtatDemande : uint8_t {
  ece_ErreurAnnulation_SallePresenteReponse,
  ece_ErreurValidation_CoursNonPlacer,
  ece_ErreurValidation_AucuneSalle
};
using TResultatChangementEtatDemandeDynArray = std::vector<TypeResultatChangementEtatDemande>;

// The tables of booking requests.
struct TTablesDemandeReservation {
  TXiDemandeReservation& Demandes;
  TXiRelationDemandeReservationDestinataire& Destinataires;
  TXiRelationDemandeReservationSousFamille& SousFamilles;
  TXiRelationDemandeReservationRelationCours& LiensCours;
  TXiDemandeReservationHistoriqueCours& Historiques;
  TXiRelationDemandeReservationHistoriqueCoursRessource& HistoriqueRessources;
  TXiRelationCours& RelationsCours;
  TXiCours& Cours;
  TXiRessource& Ressources;
  TXiCopieUtilisateur& CopiesUtilisateurs;
};

class TRequetesDemandeReservation : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesDemandeReservation, TRequetesXi)
 public:
  TRequetesDemandeReservation(const TTablesDemandeReservation& ATables, TRequetesCours& ACours,
                              TRequetesParametresTemps& AParametresTemps,
                              TRequetesAdministreUtilisateur& AAdministreUtilisateur)
      : T(ATables), FCours(ACours), FParametresTemps(AParametresTemps), FAdministreUtilisateur(AAdministreUtilisateur) {}

  // The request's course-history row; 0 when none.
  uint32_t GetHistoriqueCoursDeDemande(uint32_t ADemande) const;
  // The resource rows of that history whose resource kind is in AGenres, ascending.
  TCardinalDynArray ListeRelationsHistoriqueRessourcesDeDemande(uint32_t ADemande,
                                                                const TypeGenresRessources& AGenres) const;
  // The request's sub-families, ascending.
  TCardinalDynArray ListeSousFamillesDeDemande(uint32_t ADemande) const;
  // The weeks its course-resource links already give.
  TypeDomaine DomaineSatisfaitDeDemande(uint32_t ADemande) const;
  // The weeks asked of its course not yet given. EExceptionArticleInexistant
  // when the request does not exist.
  TypeDomaine DomaineNonSatisfaitDeDemande(uint32_t ADemande) const;
  // Those weeks within ADomaine, locked weeks left out.
  TypeDomaine DomaineNonSatisfaitHorsVerrouillage(const TypeDomaine& ADomaine, uint32_t ADemande) const;
  // The course's requests meeting ADomaine (within the course's potential
  // weeks with ADansDomaineCours; the first alone with APremiereSeulement;
  // then its father's with AAvecPere), ascending.
  TCardinalDynArray ListeDemandesDeCours(uint32_t ACours, const TypeDomaine& ADomaine, bool APremiereSeulement,
                                         bool ADansDomaineCours, bool AAvecPere) const;
  // 0 when the user copy may treat a request with those recipients and
  // state: bit 0 when it is not a recipient (never for an administrator of
  // the data server), 2 added when the request is no longer pending.
  int32_t CodeDroitDestinataire(const TypeTableauAdministre& ADestinataires, TypeEtatDemandeReservation AEtat,
                                uint32_t ACopieUtilisateur) const;
  // The first request the user copy (or teacher) may treat, as requester or
  // as recipient; AReason that of the last request examined.
  bool PeutTraiterDemandesAvecRaison(bool ACommeDestinataire, std::span<const uint32_t> ADemandes,
                                     uint32_t ACopieUtilisateur, uint32_t AProfesseur, uint8_t& ARaison) const;
  bool PeutTraiterDemandes(bool ACommeDestinataire, std::span<const uint32_t> ADemandes, uint32_t ACopieUtilisateur,
                           uint32_t AProfesseur) const;
  // What prevents the requests from taking AEtat (AForcer: a cancellation
  // of answered requests is allowed); empty: allowed.
  TResultatChangementEtatDemandeDynArray ControlerChangementEtatDemandes(std::span<const uint32_t> ADemandes,
                                                                        TypeEtatDemandeReservation AEtat,
                                                                        bool AForcer) const;

 private:
  TTablesDemandeReservation T;
  TRequetesCours& FCours;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesAdministreUtilisateur& FAdministreUtilisateur;
};

// The merge flags of TesterFusionCours (a 16-bit word): Possible alone when
// the courses can be merged, else the reasons they cannot.
namespace RegroupementCours {
inline constexpr uint16_t Possible = 1;
inline constexpr uint16_t AucunCoursSimple = 2;
inline constexpr uint16_t PeresDifferents = 4;
inline constexpr uint16_t MobiliteDifferente = 8;
inline constexpr uint16_t SemainesCommunes = 16;
inline constexpr uint16_t SemainesPotentiellesInsuffisantes = 32;
inline constexpr uint16_t RegroupementDifferent = 64;
inline constexpr uint16_t ProprietaireDifferent = 128;
inline constexpr uint16_t ProtectionDifferente = 256;
inline constexpr uint16_t ExportationDifferente = 512;
inline constexpr uint16_t DisponibilitesDifferentes = 1024;
inline constexpr uint16_t AvecOral = 2048;
inline constexpr uint16_t EnsembleInvalide = 4096;
}  // namespace RegroupementCours

class TRequetesCoursProtectionDemande : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesCoursProtectionDemande, TRequetesXi)
 public:
  TRequetesCoursProtectionDemande(TXiCours& ACours, TXiOral& AOraux, TXiDisponibiliteCours& ADisponibilites,
                                  TXiProtectionCours& AProtections, TRequetesCours& ARequetesCours,
                                  TRequetesParametresTemps& AParametresTemps)
      : FCours(ACours),
        FOraux(AOraux),
        FDisponibilites(ADisponibilites),
        FProtections(AProtections),
        FRequetesCours(ARequetesCours),
        FParametresTemps(AParametresTemps) {}
  // Whether the courses can be merged into one. ACours becomes the courses
  // compared: each father course replaced by its children, children and
  // simple courses kept. AFlags: the merge flags (RegroupementCours). The
  // answer: the common father course, 0 when none (every course simple, or
  // not a valid set).
  //
  // The first course F (lowest number) is the reference: its protection
  // rows and its place marks (wishes and unavailabilities). A child course
  // is compared through its father's row (mobility, fractionation,
  // grouping, owner, protection, export status, weeks), through its own
  // number for its protection rows, its oral and its place marks. Unless
  // F is superposable, the weeks of the courses must not meet, and for a
  // mobile F their potential weeks together must hold their numbers of
  // weeks.
  uint32_t TesterFusionCours(TypeEnsembleCardinal& ACours, uint16_t& AFlags) const;
  // The same over an array of courses, for callers that keep their array:
  // the flags, and the common father in APere.
  uint16_t ControlerRegroupementCours(std::span<const uint32_t> ACours, uint32_t& APere) const;

 private:
  TXiCours& FCours;
  TXiOral& FOraux;
  TXiDisponibiliteCours& FDisponibilites;
  TXiProtectionCours& FProtections;
  TRequetesCours& FRequetesCours;
  TRequetesParametresTemps& FParametresTemps;
};

}  // namespace ks
