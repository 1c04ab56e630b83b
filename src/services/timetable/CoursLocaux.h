// Local courses: working copies of courses that are never saved (their rows,
// their course-resource links and their availability rows carry Persistance
// epLocale), made to ask the placement whether a resource is free, then
// deleted. The booking requests test rooms with them; the handlers of the
// web spaces use the copy and the deletion too.
//
// Contract:
//  - AjouterRessourceCoursLocal: a class, TD or option already linked once to
//    the course has its weeks widened; any other resource gets a new local
//    link (rank: the course's links with it + 1); a group of rooms also
//    brings its components. False when the course or the resource is
//    missing, or a link is refused.
//  - CreerCopieLocaleCours: the course's row as a simple, unplaced (APoser)
//    local course on the weeks AW (a mobile course: no weeks placed), its
//    links copied on AW when asked, the resources given added, its own
//    wishes and unavailabilities as local availability rows (weeks 1 to
//    52). False, with nothing left behind, when the course is missing or a
//    link cannot be made.
//  - CreerCoursLocalMatiere: a local course of the subject on AW; false for a
//    duration of 0, or when it cannot be made (nothing left behind).
//  - SupprimerCoursLocal: a local course with its local availabilities and
//    links; never a row of the base (epBase), whose deletion it refuses
//    with false. Neither this nor the two makers raises.
//  - Idents: the local rows take the tables' next idents like any row (the
//    engine gives no row an ident of the caller's choice); they live only
//    between their creation and their deletion inside one call.
//
// Durability: none of these rows is ever written to the base file; a crash
// in between leaves nothing of them.
//
// Threads: the main thread. Ownership: the base owns the rows.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;

// A resource and the weeks it joins a local course.
using TRessourcesCoursLocal = std::vector<std::pair<uint32_t, TypeDomaine>>;

bool AjouterRessourceCoursLocal(TBaseXiKS& ABase, uint32_t ACoursLocal, uint32_t ARessource, const TypeDomaine& ASemaines);
bool CreerCopieLocaleCours(TBaseXiKS& ABase, uint32_t ACours, const TypeDomaine& AW, uint32_t& ACoursLocal,
                           const TRessourcesCoursLocal& ARessources, bool ACopierRelations);
bool CreerCoursLocalMatiere(TBaseXiKS& ABase, uint32_t AMatiere, int32_t ADuree, uint32_t& ACoursLocal,
                            const TRessourcesCoursLocal& ARessources, const TypeDomaine& AW);
bool SupprimerCoursLocal(TBaseXiKS& ABase, uint32_t ACoursLocal);

}  // namespace ks
