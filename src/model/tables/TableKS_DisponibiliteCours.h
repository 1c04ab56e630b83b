// Wishes and unavailabilities of courses: a row marks one span of places of
// the week grid (PlaceDebut to PlaceFin, both included) of one course, on a
// set of weeks, as a wish or as an unavailability.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/GenreDisponibilite.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeDisponibiliteCours {
  uint32_t Ident = 0;
  TypeGenreDisponibilite Genre = TypeGenreDisponibilite::GRVoeu;
  uint32_t NumeroCours = 0;
  int32_t PlaceDebut = 0;
  int32_t PlaceFin = 0;  // included
  TypeDomaine DomaineDisponibilite;
  TypePersistance Persistance = TypePersistance::epBase;
};
KS_TYPE_RECORD_DECLAREE(TypeDisponibiliteCours)

KS_TABLE_EXTERNE(TypeDisponibiliteCours)
class TXiDisponibiliteCours_Base : public TXiSchema<TypeDisponibiliteCours> {
  KS_TABLE_SCHEMA(TXiDisponibiliteCours_Base, TypeDisponibiliteCours)
  // The rows of a course, every wish before every unavailability.
  TCardinalDynArray IdentsParCours(uint32_t ACours) { return TrouverNumeros(Index(1), ACours); }
  TCardinalDynArray IdentsParCoursEtGenre(uint32_t ACours, TypeGenreDisponibilite AGenre) {
    return TrouverNumeros(Index(1), ACours, AGenre);
  }
};

class TXiDisponibiliteCours : public TXiDisponibiliteCours_Base {
  KS_TABLE(TXiDisponibiliteCours, TXiDisponibiliteCours_Base)

 protected:
  // A wish, stored in the base.
  void InitialiserNouveau(TypeDisponibiliteCours& ARecord) override;
};

}  // namespace ks
