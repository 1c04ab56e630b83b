// The course-resource links: one row per resource (teacher, group, class, TD
// or option group, room) taking part in a course, on the weeks where it
// takes part (DomaineRelation). A course may hold one resource more than
// once, the rows told apart by their order number (from 1).
//
// The walks over a key (the links of a course, of a resource) start at the
// key's first row in the index and stop at the first row whose key differs;
// the rows read are filtered on their week set and, for a course, on the
// genre of their resource. A week set meets another when they share a week.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the courses and the resources (not owned).
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationCours {
  uint32_t Ident = 0;
  uint32_t NumeroRessource = 0;
  uint32_t NumeroCours = 0;
  int32_t NumeroOrdre = 0;  // of the resource within the course, from 1
  TypeDomaine DomaineRelation;
  TypePersistance Persistance = TypePersistance::epBase;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationCours)

KS_TABLE_EXTERNE(TypeRelationCours)
class TXiRelationCours_Base : public TXiSchema<TypeRelationCours> {
  KS_TABLE_SCHEMA(TXiRelationCours_Base, TypeRelationCours)
  // The link of the course, resource and order number; 0 when none.
  uint32_t NumeroParCoursRessourceEtOrdre(uint32_t ACours, uint32_t ARessource, int32_t AOrdre) {
    return TrouverPremier(IndexCoursRessourceOrdre(), ACours, ARessource, AOrdre);
  }
  // The links of a course, by resource then order number.
  TCardinalDynArray IdentsParCours(uint32_t ACours) { return TrouverNumeros(IndexCoursRessourceOrdre(), ACours); }
  // The links of a resource, by course.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) {
    return TrouverNumeros(IndexRessourceCours(), ARessource);
  }

  TIndexComparaison<TypeRelationCours>* IndexRessourceCours() const { return Index(0); }
  TIndexComparaison<TypeRelationCours>* IndexCoursRessourceOrdre() const { return Index(1); }
};

class TXiRelationCours : public TXiRelationCours_Base {
  KS_TABLE(TXiRelationCours, TXiRelationCours_Base)
  // The links between the course and the resource (by order number).
  TCardinalDynArray IdentsParCoursEtRessource(uint32_t ACours, uint32_t ARessource) {
    return TrouverNumeros(IndexRessourceCours(), ARessource, ACours);
  }
  int32_t NombreParCoursEtRessource(uint32_t ACours, uint32_t ARessource) {
    return int32_t(IdentsParCoursEtRessource(ACours, ARessource).size());
  }
  // The only link between them; 0 when there is none or more than one.
  uint32_t NumeroParCoursEtRessource(uint32_t ACours, uint32_t ARessource);
  // The union of their links' weeks; empty when none.
  TypeDomaine DomaineParCoursEtRessource(uint32_t ACours, uint32_t ARessource);
  // Their links as (link, weeks) pairs, sorted without duplicates.
  TypeCardinalDomaineDynArray DomainesParCoursEtRessource(uint32_t ACours, uint32_t ARessource);
  // The links of the course whose resource is of genre AGenre, sorted.
  TCardinalDynArray IdentsParCoursEtGenreRessource(uint32_t ACours, TypeGenreRessource AGenre);
  // The links of the course (index order) whose resource's genre is in
  // AGenres and whose weeks meet ADomaine.
  TCardinalDynArray IdentsParCoursGenresSurDomaine(uint32_t ACours, const TypeGenresRessources& AGenres,
                                                   const TypeDomaine& ADomaine);
  // The links of the resource (index order) whose weeks meet ADomaine.
  TCardinalDynArray IdentsParRessourceSurDomaine(uint32_t ARessource, const TypeDomaine& ADomaine);
  // The same over weeks 1 to 52: the links whose week set is not empty.
  TCardinalDynArray IdentsParRessourceSurAnnee(uint32_t ARessource) {
    return IdentsParRessourceSurDomaine(ARessource, cDomaineComplet);
  }
  // The courses of the resource's links (index order) that are not father
  // courses; a course linked twice is listed twice.
  TCardinalDynArray CoursNonPeresDeRessource(uint32_t ARessource);

 protected:
  // NumeroOrdre 1, stored in the base.
  void InitialiserNouveau(TypeRelationCours& ARecord) override;
};

}  // namespace ks
