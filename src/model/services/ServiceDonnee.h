// The common base of the course, resource and partition services: the
// routines that keep the wishes and unavailabilities of courses and
// resources normalised (IntervallesDisponibilite.h gives the rules), copy and
// delete them, delete a course-resource link with its room-booking links,
// and recompute the colours of a class's partitions.
//
// The rows of an owner are read through the tables' index on owner then
// kind, never by a walk over the table. Each addition and each removal
// writes only the rows that change, in one transaction of its own nested in
// the caller's: an exception rolls back what it did and goes on to the
// caller. A creation or a change that a table refuses is skipped; any other
// exception goes on.
//
// The course and resource forms of an operation are told apart by their
// suffix (Cours, Ressource); the out result is always nil.
//
// Threads: the main thread. Ownership: as TServiceKS; no field of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/objects/Interface.h"
#include "model/services/ServiceKS.h"
#include "model/tables/GenreDisponibilite.h"

namespace ks {

struct IResultat;
struct TypeChangementDisponibilite;
struct TypeDomaine;
struct TypePartition;

class TServiceDonnee : public TServiceKS {
  KS_CLASSE_DECLAREE(TServiceDonnee, TServiceKS)
 public:
  using TServiceKS::TServiceKS;

  // Adds the places APlaceDebut..APlaceFin on the weeks ADomaine as a wish or
  // an unavailability of the course (resource); nothing when it does not exist.
  void AjouterDisponibiliteCours(uint32_t ANumeroCours, int32_t APlaceDebut, Ptr<IResultat>& AResultat,
                                 TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin);
  void AjouterDisponibiliteRessource(uint32_t ANumeroRessource, int32_t APlaceDebut, Ptr<IResultat>& AResultat,
                                     TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin);
  // Removes those places and weeks from the rows of kind AGenre of the
  // course (resource); nothing when it does not exist.
  void EnleverDisponibiliteCours(uint32_t ANumeroCours, int32_t APlaceDebut, Ptr<IResultat>& AResultat,
                                 TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin);
  void EnleverDisponibiliteRessource(uint32_t ANumeroRessource, int32_t APlaceDebut, Ptr<IResultat>& AResultat,
                                     TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin);
  // The two halves of AjouterDisponibiliteRessource (AAjout) and
  // EnleverDisponibiliteRessource, for a bulk call that reads every
  // resource's rows before its first write: the writes the edit asks for
  // appended to AChangements (none when the resource does not exist), then
  // the ACompte of them from ADebut written as the edit writes them (more
  // than one in a nested transaction). Between the two, nothing else may
  // change the resource's rows.
  void CalculerDisponibiliteRessource(bool AAjout, uint32_t ANumeroRessource, int32_t APlaceDebut,
                                      TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin,
                                      std::vector<TypeChangementDisponibilite>& AChangements);
  void EcrireDisponibiliteRessource(uint32_t ANumeroRessource, const TypeChangementDisponibilite* ADebut,
                                    std::size_t ACompte);
  // Course form: every row of the source (index order) is created again for
  // the destination, whose own rows are kept. Resource form: the
  // destination's rows are replaced by copies of the source's (a resource
  // copied onto itself keeps its rows).
  void DupliquerDisponibilitesCours(uint32_t ASource, uint32_t ADestination, Ptr<IResultat>& AResultat);
  void DupliquerDisponibilitesRessource(uint32_t ASource, uint32_t ADestination, Ptr<IResultat>& AResultat);
  // Deletes every row of the course (resource), when it exists.
  void SupprimerDisponibilitesCours(uint32_t ANumeroCours, Ptr<IResultat>& AResultat);
  void SupprimerDisponibilitesRessource(uint32_t ANumeroRessource, Ptr<IResultat>& AResultat);
  // Deletes the course's rows of kind AGenre, when the course exists.
  void SupprimerDisponibilitesDeGenre(uint32_t ANumeroCours, TypeGenreDisponibilite AGenre, Ptr<IResultat>& AResultat);

  // In a transaction of its own: the room-booking links of the course-resource
  // link, then the link. An exception rolls all back and goes on. A link
  // without booking links is deleted in the caller's transaction when one is
  // open (one row: refused, it leaves the base as it was).
  void SupprimerRelationCours(uint32_t ANumeroRelationCours);

  // The colours of the class's partitions: named ones first (index order),
  // those holding resources alternating teal then purple; the unnamed one
  // yellow. A named partition without resources keeps its colour.
  // Only the rows whose colour changes are written.
  void RecalculerCouleursPartitions(uint32_t ANumeroClasse);
  // The same as if partition ANumeroPartition of the class were already
  // ANouvelle (a change of that row not written yet, its class the same):
  // ANouvelle is written once, with its colour, then the other rows whose
  // colour changes. APartiesConnues, when given, tells by partition number
  // which partitions hold a resource (PartitionsAvecParties, the links not
  // changed since); otherwise each named partition's links are looked up.
  void RecalculerCouleursPartitions(uint32_t ANumeroClasse, uint32_t ANumeroPartition, const TypePartition& ANouvelle,
                                    const std::vector<bool>* APartiesConnues = nullptr);
  // By partition number, whether the partition holds a resource: one pass
  // over the links, for many recolourings in a row.
  std::vector<bool> PartitionsAvecParties();

 protected:
  void DeclarerProxies() override {}
};

}  // namespace ks
