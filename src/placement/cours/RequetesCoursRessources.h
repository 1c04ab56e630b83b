// The questions about courses and resources that the engine, the course and
// resource services, the exports and the checks keep asking: the courses a
// resource attends in some weeks, the resources a course holds, the
// resources a resource concerns through its class, parts, rooms and links,
// whether two courses can be compacted together, and how the potential
// weeks of the children of a mobile course follow from their father.
//
// Nothing here keeps state. The routines read the tables through their
// cursors (course, resource, course-resource link, resource relation) and
// put back every cursor they move before they return, also when they raise,
// unless a routine says otherwise. A missing row gives an empty or negative
// answer; only the reads said so raise (EExceptionArticleInexistant).
//
// A room group (a room standing for more than one room) asked several times
// by one course holds one link per room wanted, same resource, consecutive
// order numbers, adjacent in the link index by resource. Each walk says
// whether it merges such a run (weeks united, handled once) or takes it row
// by row.
//
// A walk calls its function with the base and the caller's data; true ends
// the walk, and the walk answers the last call (false when none). The
// function may move the cursors, not change the rows walked. The walk over
// a resource's courses allocates nothing once its first calls are made (it
// is called inside every evaluation).
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/sql/TextesCours.h"
#include "placement/cours/ParenteCours.h"

namespace ks {

enum class TypeGenreRessource : uint8_t;
class TArrayOfCardinal;

// --- courses of a resource ---

// Over the current resource's links, in the order of the link index by
// (resource, course): unless ATout, an empty AD answers false at once, and a
// link is skipped when its weeks W do not meet AD or W ∩ AD ∩ the course's
// potential weeks is empty. For a room group, unless ASepares, the run of
// links of one course is merged (W the union of their weeks). For each kept
// link the link and its course are made current and AFonction called; the
// resource is made current again after a call that moved it.
bool ParcourirCoursDeRessourceCourante(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData,
                                       const TypeDomaine& AD, bool ASepares, bool ATout);
// The courses the same walk reaches for ARessource, in link-index order
// (a course held by two separate links is listed twice). With APlacesSeuls
// the courses not placed (at the non-place) are left out. A missing
// resource, or an empty AD unless ATout, gives an empty list.
TCardinalDynArray ListeCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource, bool ASepares, bool APlacesSeuls,
                                        const TypeDomaine& AD, bool ATout);
// The same with AEleve's presence when APresenceEleve: links taken one by
// one (a room group's run not merged), each link's weeks W narrowed to the
// weeks in which the student attends the course through the resource (none
// for a father course) before the weeks are checked; so with ATout, which
// checks no weeks, the presence keeps every link.
TCardinalDynArray ListeCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource, bool ASepares, bool APresenceEleve,
                                        uint32_t AEleve, bool APlacesSeuls, const TypeDomaine& AD, bool ATout);

// --- resources of a course ---

// Over the current course's links in the order of the index by (course,
// resource, order), those meeting AD unless ATout (an empty AD then answers
// false at once): a room group's run is taken once (its last row) unless
// AChaqueRangee, then row by row. The link and its resource are made
// current for each call, the course again after it.
bool ParcourirRessourcesDuCoursCourant(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData,
                                       const TypeDomaine& AD, bool ATout, bool AChaqueRangee);
// The same reading, keeping the links whose resource is of AGenre, one call
// per link (a room group asked n times is visited n times, the link cursor
// on the last row of its run).
bool ParcourirRessourcesDeGenreDuCoursCourant(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre,
                                              TFonctionParcoursCours AFonction, void* AData, const TypeDomaine& AD,
                                              bool ATout);
// The rooms the current room names as first resource of a room-to-room
// relation, each made current in turn.
bool ParcourirSallesLieesASalleCourante(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData);
// The components of the group that are not groups, each made current.
bool ParcourirComposantesDeGroupe(TBaseXiKS& ABaseXi, uint32_t AGroupe, TFonctionParcoursCours AFonction,
                                  void* AData);
// The first resource of the kind (index by kind) becomes current and stays.
void PositionnerSurPremiereRessourceDeGenre(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre);

// --- resource relations ---

// The relation row from the first resource to the second; 0 when none.
uint32_t IdentRelationRessources(TBaseXiKS& ABaseXi, uint32_t ARessource1, uint32_t ARessource2);
// Both directions; true when either row exists.
bool RelationsEntreRessources(TBaseXiKS& ABaseXi, uint32_t ARessourceA, uint32_t ARessourceB, uint32_t& AIdentAB,
                              uint32_t& AIdentBA);
int32_t NombreComposantesDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource);
int32_t NombreComposantesRessourceCourante(TBaseXiKS& ABaseXi);
// The resource, then its attachment, made current (true when both exist and
// stay current); else the resource current before is made current again.
bool AccederRessourceDeRattachement(TBaseXiKS& ABaseXi, uint32_t ARessource);
bool AccederRessourceDeRattachementCourante(TBaseXiKS& ABaseXi);
// Among the current course's links, the one with the current link's
// resource and order number becomes current (true); else nothing moves.
bool AccederRelationHomologue(TBaseXiKS& ABaseXi);
// A link joins them and its weeks W (a resource held several times: the
// union of its links; ∩ the course weeks unless the course is
// mobile) ∩ AD, ∩ the course weeks again with APlaces and a placed course,
// are not empty.
bool RessourcePresenteDansCours(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours, bool APlaces,
                                const TypeDomaine& AD);
// The same for a resource that is not a group.
bool RessourceNonGroupePresenteDansCours(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours, bool APlaces,
                                         const TypeDomaine& AD);
// False unless the resource is of AGenre; then true when exactly one of
// its relation rows to resources of AGenre names another resource, given
// in AAutre (0 otherwise).
bool RessourceLieeUnique(TBaseXiKS& ABaseXi, uint32_t ARessource, TypeGenreRessource AGenre, uint32_t& AAutre);
// AListe emptied, then, for a class or a resource of AGenre, filled with the
// resources of AGenre its relation rows name, in index order, leaving out
// those of partition APartitionExclue (0: none left out). The count added.
int32_t ListeRessourcesLieesDeGenre(TBaseXiKS& ABaseXi, uint32_t ARessource, TypeGenreRessource AGenre,
                                    TArrayOfCardinal& AListe, uint32_t APartitionExclue);
// The numbers of the resources, in order.
TCardinalDynArray NumerosDeRessourcesEx(std::span<const TypeRessourceEx> ARessources);

// --- resources concerned by a resource ---

// The option bits of IntervallesRessourcesConcernees and EnsembleSallesDeRessource.
inline constexpr uint32_t cConcerneLiensDansPromotion = 1;
inline constexpr uint32_t cConcerneLiensHorsPromotion = 2;
inline constexpr uint32_t cConcerneSallesLiees = 4;
inline constexpr uint32_t cConcerneSallesDuGroupe = 8;

// The room itself; with cConcerneSallesDuGroupe and a room group, its rooms;
// with cConcerneSallesLiees and a single room, the rooms it names. Ascending.
TCardinalDynArray EnsembleSallesDeRessource(TBaseXiKS& ABaseXi, uint32_t ASalle, uint32_t AOptions);
// The resources tied to the resource by attachment and links (see the
// source for each kind); ARessources is left as it is when no flag is set,
// else replaced by the ascending set.
void RessourcesLiees(TBaseXiKS& ABaseXi, uint32_t ARessource, bool AAvecRattachements, bool ALiensDans,
                     bool ALiensHors, TCardinalDynArray& ARessources);
// The year of the time parameters as one date interval (none without them).
TIntervalDatetimeDynArray IntervallesAnnee(TBaseXiKS& ABaseXi);
// The resources the resource concerns, each with its dates, in the order of
// its kind's rule; a resource may come more than once; a missing one gives
// nothing.
TypeCardinalArrayOfTIntervalDynArray IntervallesRessourcesConcernees(
    TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t AOptions, std::span<const TypeIntervalDateTime> AIntervalles);
// Their numbers over the year, ascending without repeats.
TCardinalDynArray RessourcesConcerneesSurAnnee(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t AOptions);
// The weeks of the links between the course and the resources (and the
// resources RessourcesLiees gives of each), ∩ the course's placed weeks
// (APlaces) or potential weeks. EExceptionArticleInexistant without the course.
TypeDomaine DomaineRessourcesDansCours(TBaseXiKS& ABaseXi, std::span<const uint32_t> ARessources, uint32_t ACours,
                                       bool AAvecRattachements, bool ALiensDans, bool ALiensHors, bool APlaces);
// Whether the course (a cancelled course with AAnnule) concerns
// APartieReference through one of ARessources: its resources whose links
// meet AD, among ARessources, in ascending number, until one answers true.
// One that is not a part, with a reference that is not a part, or not
// linked to it (links cache) concerns it directly (true); a part linked to
// it concerns it when the course's dates with that part meet the dates the
// two are linked over, within the weeks of AD. False when none decided.
bool CoursConcerneRessourcesParLiens(TBaseXiKS& ABaseXi, bool AAnnule, uint32_t APartieReference,
                                     std::span<const uint32_t> ARessources, const TypeDomaine& AD, uint32_t ACours);
bool CoursConcerneRessourcesParLiens(TBaseXiKS& ABaseXi, bool AAnnule, uint32_t APartieReference,
                                     std::span<const TypeRessourceEx> ARessources, const TypeDomaine& AD,
                                     uint32_t ACours);

// --- courses ---

// The bits of the mask of CompactabiliteEntreCours, in the order they are compared.
inline constexpr uint16_t cCompactDuree = 0x0001;
inline constexpr uint16_t cCompactMatiere = 0x0002;
inline constexpr uint16_t cCompactTypologie = 0x0004;
inline constexpr uint16_t cCompactPonderationAvantApport = 0x0008;
inline constexpr uint16_t cCompactPonderationApresApport = 0x0010;
inline constexpr uint16_t cCompactPonderationT2 = 0x0020;
inline constexpr uint16_t cCompactProtection = 0x0040;
inline constexpr uint16_t cCompactProprietaire = 0x0080;
inline constexpr uint16_t cCompactMemo = 0x0100;
inline constexpr uint16_t cCompactEtat = 0x0200;
inline constexpr uint16_t cCompactMobilite = 0x0400;
inline constexpr uint16_t cCompactFractionnement = 0x0800;
inline constexpr uint16_t cCompactPlace = 0x1000;
inline constexpr uint16_t cCompactDomaine = 0x2000;
inline constexpr uint16_t cCompactRessources = 0x4000;
inline constexpr uint16_t cCompactSite = 0x8000;

// Whether course 1 can be compacted with course 2 on the properties of
// AMasque: the first property that differs decides (the resources can
// still add to a result without NonEvaluable); empty when either is missing.
TypeEnsembleCompactabilite CompactabiliteEntreCours(TBaseXiKS& ABaseXi, uint32_t ACours1, uint32_t ACours2,
                                                    uint16_t AMasque);
// After a mobile course was posed or its weeks changed: each child of its
// father (the course itself when a father) gets as potential weeks (the
// father's potential weeks − those of the placed children) ∪ its own
// course weeks, written when they change. Nothing for a course that is not
// mobile or is missing. A refused write raises.
void ActualiserDomainesPotentielsDesFils(TBaseXiKS& ABaseXi, uint32_t ACours);

// The walks over any callable AFonction(ABaseXi) -> bool.
template <class F>
bool ParcourirCoursDeRessourceCourante(TBaseXiKS& ABaseXi, F&& AFonction, const TypeDomaine& AD, bool ASepares,
                                       bool ATout) {
  return ParcourirCoursDeRessourceCourante(
      ABaseXi, [](TBaseXiKS& b, void* d) -> bool { return (*static_cast<std::remove_reference_t<F>*>(d))(b); },
      &AFonction, AD, ASepares, ATout);
}
template <class F>
bool ParcourirRessourcesDuCoursCourant(TBaseXiKS& ABaseXi, F&& AFonction, const TypeDomaine& AD, bool ATout,
                                       bool AChaqueRangee) {
  return ParcourirRessourcesDuCoursCourant(
      ABaseXi, [](TBaseXiKS& b, void* d) -> bool { return (*static_cast<std::remove_reference_t<F>*>(d))(b); },
      &AFonction, AD, ATout, AChaqueRangee);
}

}  // namespace ks
