// Questions about one or two resources that the resource service and its
// neighbours ask: the documents attached to a resource, the programmes it is
// related to, whether two resources' timetables clash, whether a resource's
// placed courses meet the unavailabilities of another, and whether a link
// between two parts may be made. They only read the planning base; the rows
// are read in place through the tables' indexes, so no cursor moves.
//
// Timetables. A course of a resource is a course one of its links (course-
// resource relations) holds; its weeks there are the course's placed weeks
// met with the link's weeks (a resource held by one link on some weeks only
// is in the course on those weeks only). A course is placed when its place
// is below the grid's non-place; it occupies the places place .. place +
// duration - 1 (cut at the end of the week). Two courses clash when they
// are different courses, occupy a common place and share a week: a course
// of the other resource that starts before this one and still runs across
// it clashes as well as one that starts within it.
//
// The walk over the current resource's availability rows is the one query
// here that works through the cursors: it makes each row current for its
// function, and puts the cursors back.
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/TypesDeBase.h"
#include "placement/cours/ParenteCours.h"

namespace ks {

class TBaseXiKS;
enum class TypeGenreDisponibilite : uint8_t;

// The documents attached to resources.
class TDocumentJoint : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TDocumentJoint, TClasseNonInstanciable)
 public:
  // The attached-document rows of ARessource, in key order; empty when none
  // (the rows of other resources are never answered).
  static TCardinalDynArray ListeDocumentsJointsDeRessource(TBaseXiKS& ABase, uint32_t ARessource);
};

// The programmes the resource is related to (ascending, without repeats)
// when AProfesseur matches whether it is a teacher; otherwise, and for a
// missing resource, none.
TCardinalDynArray ListeProgrammesDeRessource(TBaseXiKS& ABase, uint32_t ARessource, bool AProfesseur);

// Over the availability rows of kind AGenre of the resource current in the
// resource table, in key order: each row whose weeks meet ADomaine (every
// row with ATout) is made current in the availability table and AFonction
// called with AData; the first call that answers true ends the walk and is
// its answer (false when none, or no resource is current). After each call
// and at the end the availability cursor is put back where it was and the
// resource made current again. The rows are chosen before the first call: a
// row the function deletes, or moves to another resource or kind, is skipped.
bool ParcourirDisponibilitesRessourceCourante(TBaseXiKS& ABase, TFonctionParcoursCours AFonction, void* AData,
                                              const TypeDomaine& ADomaine, bool ATout, TypeGenreDisponibilite AGenre);
// The same walk over any callable AFonction(ABase) -> bool.
template <class F>
bool ParcourirDisponibilitesRessourceCourante(TBaseXiKS& ABase, F&& AFonction, const TypeDomaine& ADomaine,
                                              bool ATout, TypeGenreDisponibilite AGenre) {
  return ParcourirDisponibilitesRessourceCourante(
      ABase, [](TBaseXiKS& b, void* d) -> bool { return (*static_cast<std::remove_reference_t<F>*>(d))(b); },
      &AFonction, ADomaine, ATout, AGenre);
}

// Whether no placed course of ARessource1 clashes with a placed course of
// ARessource2 on the weeks between ADateDebut and ADateFin (0: the first,
// resp. last, date of the year). False when ARessource1 does not exist.
// With ARattachements and two resources of different attachments (the class
// of a TD or option, the group of a room), the courses of the attachment of
// the first are tested against the second, then those of the attachment of
// the second against the first, while nothing has clashed.
bool EmploisDuTempsCompatibles(TBaseXiKS& ABase, uint32_t ARessource1, uint32_t ARessource2, TDateTime ADateFin,
                               TDateTime ADateDebut, bool ARattachements);
// The name the other services ask it by.
inline bool CompatibiliteEmploisDuTempsRessources(TBaseXiKS& ABase, uint32_t ARessource1, uint32_t ARessource2,
                                                  TDateTime ADateFin, TDateTime ADateDebut, bool ARattachements) {
  return EmploisDuTempsCompatibles(ABase, ARessource1, ARessource2, ADateFin, ADateDebut, ARattachements);
}

// Whether no placed course of ACours's resource (ARessourceCours) meets an
// unavailability of ARessourceIndispos (of its class when it is a TD or an
// option): an unavailability row meets a course when it shares one of the
// course's weeks and one of its places. False when ARessourceCours does
// not exist.
bool CoursCompatiblesAvecIndisponibilites(TBaseXiKS& ABase, uint32_t ARessourceIndispos, uint32_t ARessourceCours);

// Whether a link between parts ARessource1 and ARessource2 may be made.
enum TypeCompatibiliteLienPartie : int32_t {
  clpCompatible = 0,
  clpContexte = 1,       // kinds that cannot be linked
  clpAffiliation = 2,    // a class and one of its own parts
  clpEmploisDuTemps = 3, // their timetables clash over the year
  clpInexistant = 4,     // a missing resource, or the same one twice
};
TypeCompatibiliteLienPartie CompatibiliteLienPartie(TBaseXiKS& ABase, uint32_t ARessource1, uint32_t ARessource2);

}  // namespace ks
