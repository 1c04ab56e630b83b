// The course queries: the resources of a course over weeks and kinds, the
// courses of a resource, fathers and children, and the dates on which a
// placed course meets a resource.
//
// A week set meets another when they share a week. A course is placed in
// the states Impose, TjsPose and Pose; a father course stands for its
// children placed together (parentage rows father -> child). Every walk
// starts on a sorted key of the links (by course, by resource and course)
// or of the parentage rows (by father, by child) and stops at the key's end.
//
// A query on a course that does not exist answers its empty value;
// GetCoursPere and the father/child comparisons read rows that must exist
// and raise EExceptionArticleInexistant. No query changes the base.
//
// Threads: the main thread. Ownership: the base owns the object, the tables
// and the query objects it reads (not owned).
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/places/RequetesPlaces.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TRequetesRessources;
class TXiCours;
class TXiDisponibiliteCours;
class TXiProgramme;
class TXiRelationCours;
class TXiRelationParenteCours;
class TXiRelationProgrammeRessource;
class TXiRessource;
struct TypeCours;
struct TypeRelationCours;

// All six resource kinds.
inline constexpr TypeGenresRessources cTousLesGenresRessources{
    TypeGenreRessource::Professeur, TypeGenreRessource::Groupe, TypeGenreRessource::Classe,
    TypeGenreRessource::TD,         TypeGenreRessource::Option, TypeGenreRessource::Salle};

class TRequetesCours : public TRequetesXi, public virtual IRequetesDisponibilitesCours {
  KS_CLASSE_DECLAREE(TRequetesCours, TRequetesXi)
  KS_INTERFACES(IRequetesDisponibilitesCours)
 public:
  TRequetesCours(TXiCours& ACours, TXiRelationCours& ALiens, TXiRelationParenteCours& AParentes,
                 TXiRessource& ARessources, TXiDisponibiliteCours& ADisponibilites, TXiProgramme& AProgrammes,
                 TXiRelationProgrammeRessource& AProgrammesRessources, TRequetesParametresTemps& AParametresTemps,
                 TRequetesRessources& ARequetesRessources)
      : FCours(ACours),
        FLiens(ALiens),
        FParentes(AParentes),
        FRessources(ARessources),
        FDisponibilites(ADisponibilites),
        FProgrammes(AProgrammes),
        FProgrammesRessources(AProgrammesRessources),
        FParametresTemps(AParametresTemps),
        FRequetesRessources(ARequetesRessources) {}

  // --- the resources of a course ---
  // (resource, link weeks ∩ ADomaine) for each link of the course, in key
  // order (resource, order number), whose weeks meet ADomaine and whose
  // resource's kind is in AGenres; a resource linked twice comes twice.
  TypeCardinalDomaineDynArray ListeRessourcesEtDomainesDeCours(uint32_t ACours, const TypeDomaine& ADomaine,
                                                               const TypeGenresRessources& AGenres) const;
  // Their resources in that order; sorted without duplicates unless AAvecDoublons.
  TCardinalDynArray ListeRessourcesDeCoursDansDomaine(uint32_t ACours, const TypeDomaine& ADomaine,
                                                      const TypeGenresRessources& AGenres, bool AAvecDoublons) const;
  // Over the whole year, every kind.
  TCardinalDynArray ListeRessourcesDeCours(uint32_t ACours, bool AAvecDoublons) const;
  // The links of the course (a resource linked twice counts twice).
  int32_t NombreRessourcesDeCours(uint32_t ACours) const;
  // ADomaine ∩ the course weeks (unless the course is mobile), without
  // duplicates; empty when the course does not exist.
  TCardinalDynArray ListeRessourcesDeCoursDeGenres(uint32_t ACours, const TypeGenresRessources& AGenres,
                                                   const TypeDomaine& ADomaine) const;
  // The classes, TDs, options (and groups, AAvecGroupes) of the course over
  // ADomaine ∩ its weeks, a group standing for the parts it is made of.
  TCardinalDynArray ListePublicsDeCours(uint32_t ACours, const TypeDomaine& ADomaine, bool AAvecGroupes) const;
  // Something remains of the course's links once one link of ARessource
  // (and of each of its components when it is a group) is taken away.
  bool CoursAAutresRessourcesQue(uint32_t ACours, uint32_t ARessource) const;
  // The resources of the programme's rows of that association and subject
  // whose kind is in AGenres, ascending.
  TCardinalDynArray ListeRessourcesDeProgrammeEtMatiere(uint32_t AProgramme, uint32_t AIdentRPR, uint32_t AMatiere,
                                                        const TypeGenresRessources& AGenres) const;
  // The first programme of ARessource whose association for the subject
  // holds exactly ARessources (teachers, classes, TDs, options); 0 when none.
  uint32_t ChercherProgrammeDeRessources(uint32_t ARessource, uint32_t AMatiere,
                                         std::span<const uint32_t> ARessources) const;

  // --- the courses of a resource ---
  // Sorted without duplicates.
  TCardinalDynArray ListeCoursDeRessource(uint32_t ARessource) const;
  // (course, weeks) for each link of the resource, in key order, whose
  // course exists with a state in AEtats: the link weeks ∩ the course weeks
  // for a placed course, the link weeks otherwise; empty weeks left out.
  TypeCardinalDomaineDynArray ListeCoursEtDomainesDeRessource(uint32_t ARessource, const TypeEtatsCours& AEtats) const;
  // The same pairs handed one by one to AFaire(course row, course, weeks): nothing allocated.
  template <class F>
  void ParcourirCoursEtDomainesDeRessource(uint32_t ARessource, const TypeEtatsCours& AEtats, F&& AFaire) const;
  // A placed course other than ACoursAIgnorer, not a father, on a link of
  // the resource meeting ADomaine, whose weeks meet ADomaine, occupies a
  // place from APremierePlace to ADernierePlace.
  bool IlExisteUnCoursPoseSurRessource(uint32_t ARessource, const TypeDomaine& ADomaine, int32_t APremierePlace,
                                       int32_t ADernierePlace, uint32_t ACoursAIgnorer) const;
  // The teachers of the resource's courses over ADomaine, ascending.
  TCardinalDynArray ListeProfesseursDeRessourceDansDomaine(uint32_t ARessource, const TypeDomaine& ADomaine) const;

  // --- fathers and children ---
  // The course itself unless it is a child; a child's father (first
  // parentage row), 0 when none. EExceptionArticleInexistant when absent.
  uint32_t GetCoursPere(uint32_t ACours) const;
  // The children in the parentage key's order.
  TCardinalDynArray ListeCoursFils(uint32_t APere) const;
  int32_t NombreCoursFils(uint32_t APere) const;
  // The other children of the course's father; empty without a father.
  TCardinalDynArray ListeCoursFreres(uint32_t ACours) const;
  // The children that exist, with a state in AEtats, whose potential weeks meet ADomaine.
  TCardinalDynArray ListeCoursFilsDansDomaine(uint32_t APere, const TypeEtatsCours& AEtats,
                                              const TypeDomaine& ADomaine) const;
  // The courses kept by their parentage (a father's children added when
  // AAvecFils, whatever the filter), ascending.
  TCardinalDynArray FiltrerCoursSelonParente(std::span<const uint32_t> ACours, const TypeParentesCours& AParentes,
                                             bool AAvecFils) const;
  // The children of the course's father all have its value (see the rules
  // of each: the Compactabilite condition, the value compared).
  bool FilsOntMemeDureeQuePere(uint32_t ACours) const;
  bool FilsOntMemeTypologieQuePere(uint32_t ACours) const;
  bool FilsOntMemePlaceQuePere(uint32_t ACours) const;
  bool FilsOntMemeMatiereQuePere(uint32_t ACours) const;
  // The availability rows of the course, or of its father for a child.
  TCardinalDynArray ListeDisponibilitesDeCours(uint32_t ACours) const;
  // The same, for the place selections.
  TCardinalDynArray DisponibilitesDeCours(uint32_t ACours) override { return ListeDisponibilitesDeCours(ACours); }

  // --- dates ---
  // The days on which the placed course meets the resource, each once, in
  // the order met; empty for a father, an unplaced course or a missing one.
  TIntervalDatetimeDynArray ListeDatesDeCoursAvecRessource(uint32_t ACours, uint32_t ARessource) const;
  // Those days within the weeks of ADomaine.
  TIntervalDatetimeDynArray ListeDatesDeCoursAvecRessourceDansDomaine(uint32_t ACours, uint32_t ARessource,
                                                                      const TypeDomaine& ADomaine) const;
  // One of those days meets one of AIntervalles.
  bool CoursAvecRessourceDansIntervalles(uint32_t ACours, uint32_t ARessource,
                                         std::span<const TypeIntervalDateTime> AIntervalles) const;

  TXiCours& Cours() const { return FCours; }
  TXiRelationCours& Liens() const { return FLiens; }
  TRequetesParametresTemps& ParametresTemps() const { return FParametresTemps; }
  TRequetesRessources& RequetesRessources() const { return FRequetesRessources; }

  // The course row; nil when it does not exist.
  const TypeCours* RangeeCours(uint32_t ACours) const;
  // The genre of the resource (Salle when it does not exist).
  TypeGenreRessource GenreDe(uint32_t ARessource) const;

  // The walks below are defined in RequetesCoursParcours.h (which the
  // units that use them include).
  // Hands each link of the course (key order) to AFaire(link number, link row).
  template <class F>
  void ParcourirLiensDeCours(uint32_t ACours, F&& AFaire) const;
  // Hands each link of the resource (key order: by course) to AFaire(link number, link row).
  template <class F>
  void ParcourirLiensDeRessource(uint32_t ARessource, F&& AFaire) const;
  // The same, only the links between the resource and the course.
  template <class F>
  void ParcourirLiensDeRessourceEtCours(uint32_t ARessource, uint32_t ACours, F&& AFaire) const;

 private:
  // Every child of APere has AChamp's value of the father.
  template <class V>
  bool FilsOntMemeValeurQuePere(uint32_t APere, V TypeCours::*AChamp) const;

  TXiCours& FCours;
  TXiRelationCours& FLiens;
  TXiRelationParenteCours& FParentes;
  TXiRessource& FRessources;
  TXiDisponibiliteCours& FDisponibilites;
  TXiProgramme& FProgrammes;
  TXiRelationProgrammeRessource& FProgrammesRessources;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesRessources& FRequetesRessources;
};

}  // namespace ks
