// The routines the course service and its neighbours share about one
// course: the ranks of its resources in the resources' display order and the
// resource that gives it its custom colour (TCours), the check made before its duration changes (with the largest
// duration a placed course can reach by growing upward or downward in its
// day), its headcount and the text of it, its fathers, the number of a
// resource's courses of a subject, and the marking of the weeks modified on
// the resources a course or one of its links concerns.
//
// Marking: when the base keeps each resource's modified weeks
// (SuiviModificationsActif), every resource concerned by a link of the
// course gets the link's weeks through the resource service's
// MettreAJourDomaineModifie, one call each; a call that fails is written on
// the "Placement" trace and the next resource is marked all the same (the
// tracking is a help to the web pages, never a reason for a course change
// to fail).
//
// Threads: the main thread, one operation at a time.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/RequetesVisu.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXiKS;

// Class operations only.
class TCours : public TObject {
  KS_CLASSE_DECLAREE(TCours, TObject)
 public:
  // The course's resources of the kinds AListeGenre within
  // ADomaineTraitement (and its placed weeks, unless it is mobile), each as
  // its rank (from 1) in the resources' index on kind, name, first name and
  // code: ascending, without repeats. Empty for a missing course.
  static TCardinalDynArray ListeRangRessourcesDeCoursNumero(TBaseXiKS& ABaseXi, uint32_t ANoCours,
                                                            const TypeGenresRessources& AListeGenre,
                                                            const TypeDomaine& ADomaineTraitement);
  // ARessourceEx, unless it is a class, part or partition the course does
  // not hold within ADomaine while it holds others (classes, TDs, options
  // whose link weeks meet ADomaine): then the lowest-numbered of those.
  static TypeRessourceEx GetRessourcePourCouleurPersonnalisee(TBaseXiKS& ABaseXi, const TypeRessourceEx& ARessourceEx,
                                                              uint32_t ANumeroCours, const TypeDomaine& ADomaine);
};

// The codes of VerifierModificationDuree (0: allowed).
inline constexpr int32_t cDureeAutorisee = 0;
inline constexpr int32_t cDureeCoursBloque = 2;       // the course cannot grow that far in its day
inline constexpr int32_t cDureeCoursProtege = 4;      // protected against the connected user
inline constexpr int32_t cDureeHorsJournee = 14;      // 0, or longer than the day
inline constexpr int32_t cDureeCoursInexistant = 15;  // no such course
inline constexpr int32_t cDureeDroitsInsuffisants = 16;

// The first refusal in the order of the codes above (15, 16, 14, 4, 2),
// else 0. The course cursor is put back.
int32_t VerifierModificationDuree(TBaseXiKS& ABaseXi, uint32_t ACours, int32_t ANouvelleDuree, const TypeDomaine& AD,
                                  bool AAutoriseSurIndisp, bool AParLeHaut);
// The largest duration the current course (each child of a father) can
// reach by growing upward (AParLeHaut) or downward without leaving its day,
// over its weeks within AD; the places of a day for a course not placed.
// Strict: a start place is free when no week of the course is refused
// there; else when nothing occupies it.
int32_t DureeMaximaleCours(TBaseXiKS& ABaseXi, bool AParLeHaut, bool AStrict, const TypeDomaine& AD);

// The students of the course's publics over its weeks within AD, week by
// week (the last week counts): groups first (an entered headcount added,
// else their students), then classes, TDs and options not in a group met;
// the resources of ARessourcesExclues (and a group's components) left out.
int32_t EffectifCalculeDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD,
                               std::span<const uint32_t> ARessourcesExclues);
// The entered headcount, else the computed one; 0 for a missing course.
int32_t EffectifDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD);
// That number, or "-" for 0.
QString TexteEffectifDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD);

// The course's teachers within AD sorted by ATri, each labelled with
// AOptions (separator " - "), joined by ", ".
QString TexteProfesseursDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD,
                                const TypeParamsChampTri& ATri, const TypeParametresAffichage& AOptions);
// The current course's publics within AD and its potential weeks: its
// groups, or, without any, its classes, TDs and options; sorted for display
// (ATriClasses, ATriGroupes), a class, TD or option labelled with
// AOptionsClasse, anything else with AOptionsGroupe (separator " - "),
// joined by ", "; the kinds met join AGenres.
QString TextePublicsDuCoursCourant(TBaseXiKS& ABaseXi, const TypeDomaine& AD,
                                   const TypeParametresAffichage& AOptionsClasse, TypeGenresRessources& AGenres,
                                   const TypeParamsChampTri& ATriClasses, const TypeParamsChampTri& ATriGroupes,
                                   const TypeParametresAffichage& AOptionsGroupe);
// The same for a course given by number (the cursor put back); empty for a missing course.
QString TextePublicsDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD,
                            const TypeParametresAffichage& AOptionsClasse, TypeGenresRessources& AGenres,
                            const TypeParamsChampTri& ATriClasses, const TypeParamsChampTri& ATriGroupes,
                            const TypeParametresAffichage& AOptionsGroupe);
// The course's rooms within AD sorted by ATri and labelled with AOptions,
// joined by ", "; a room asked several times (a room group) is written once
// followed by "(" its count ")"; a room without label adds nothing.
QString TexteSallesDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD, TypeParamChampTri ATri,
                           const TypeParametresAffichage& AOptions);

// Each course replaced by its father when it is a child; in the array's
// order, or ascending without repeats (AEnsemble).
TCardinalDynArray CoursOuPeres(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours, bool AEnsemble);

// The courses of subject AMatiere the resource (not a group) is in during
// some week of the year: children and simple courses, and fathers whose
// children all carry their subject (or whose compaction does not depend on it).
int32_t NombreCoursDeMatiereDeRessource(TBaseXiKS& ABaseXi, uint32_t AMatiere, uint32_t ARessource);

// How a marking takes the weeks of a link.
struct TypeMarquageDomaine {
  uint8_t Genre = 1;  // 1: the link's weeks; 0: the link's weeks within Domaine
  TypeDomaine Domaine;
};
// The current link row and resource: their weeks marked on every resource
// the resource concerns (see the file comment).
void MarquerDomaineModifieRessourcesConcernees(TBaseXiKS& ABaseXi, const TypeMarquageDomaine& AMarquage);
// Every link of the current course (a room group's links one by one), when
// ATout or the course is placed. The link and resource cursors are moved.
void MarquerDomaineModifieCoursCourant(TBaseXiKS& ABaseXi, const TypeMarquageDomaine& AMarquage, bool ATout);
// The same for a course given by number. The cursors are put back; nothing
// for a missing course.
void MarquerDomaineModifieCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeMarquageDomaine& AMarquage, bool ATout);
// The current link alone: its course and resource made current (both
// cursors put back), marked when both exist and ATout or the course is placed.
void MarquerDomaineModifieRelationCourante(TBaseXiKS& ABaseXi, const TypeMarquageDomaine& AMarquage, bool ATout);
// The same for a link given by number (the link cursor put back); nothing
// for a missing link.
void MarquerDomaineModifieRelation(TBaseXiKS& ABaseXi, uint32_t ARelation, const TypeMarquageDomaine& AMarquage,
                                   bool ATout);
// Each course of the array, its links' whole weeks, placed courses only.
void MarquerDomaineModifieTableauCours(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours);

}  // namespace ks
