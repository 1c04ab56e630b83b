// Wishes and unavailabilities of resources: a row marks one span of places
// of the week grid (PlaceDebut to PlaceFin, both included) of one resource,
// on a set of weeks, as a wish or as an unavailability. The placement asks,
// for one place and a set of weeks, on which weeks some resources are
// unavailable and on which they have a wish (DomainesEnPlace).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/GenreDisponibilite.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeDisponibiliteRessource {
  uint32_t Ident = 0;
  TypeGenreDisponibilite Genre = TypeGenreDisponibilite::GRVoeu;
  uint32_t NumeroRessource = 0;
  int32_t PlaceDebut = 0;
  int32_t PlaceFin = 0;  // included
  TypeDomaine DomaineDisponibilite;
};
KS_TYPE_RECORD_DECLAREE(TypeDisponibiliteRessource)

KS_TABLE_EXTERNE(TypeDisponibiliteRessource)
class TXiDisponibiliteRessource_Base : public TXiSchema<TypeDisponibiliteRessource> {
  KS_TABLE_SCHEMA(TXiDisponibiliteRessource_Base, TypeDisponibiliteRessource)
  // The rows of a resource, every wish before every unavailability.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(Index(1), ARessource); }
  TCardinalDynArray IdentsParRessourceEtGenre(uint32_t ARessource, TypeGenreDisponibilite AGenre) {
    return TrouverNumeros(Index(1), ARessource, AGenre);
  }
};

class TXiDisponibiliteRessource : public TXiDisponibiliteRessource_Base {
  KS_TABLE(TXiDisponibiliteRessource, TXiDisponibiliteRessource_Base)
  // The rows of the resource (index order) whose weeks meet ADomaine and
  // whose genre is in AGenres.
  TCardinalDynArray IdentsParRessourceDomaineEtGenres(uint32_t ARessource, const TypeDomaine& ADomaine,
                                                     const TypeGenresDisponibilite& AGenres);
  // The same for both genres.
  TCardinalDynArray IdentsParRessourceEtDomaine(uint32_t ARessource, const TypeDomaine& ADomaine);
  // Adds to AIndisponibilites (AVoeux) the whole weeks of each
  // unavailability (wish) of the resource that covers APlace and whose
  // weeks meet ADomaine.
  void CumulerDomainesEnPlace(uint32_t ARessource, int32_t APlace, const TypeDomaine& ADomaine,
                              TypeDomaine& AIndisponibilites, TypeDomaine& AVoeux);
  // For APlace: the weeks on which at least one of the resources is
  // unavailable, and those on which at least one has a wish.
  void DomainesEnPlace(const TCardinalDynArray& ARessources, int32_t APlace, const TypeDomaine& ADomaine,
                       TypeDomaine& AIndisponibilites, TypeDomaine& AVoeux);
};

}  // namespace ks
