// What the planning model reads of the time parameters of a base: the first
// date (week 1 begins on it), the working days and the places of the grid.
// The parameter sets themselves belong to the base's parameters; the model
// sees them through this interface.
//
// Threads: main thread only, like the base.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TJoursOuvres;

// The time parameters of a new base, or of one that is emptied.
struct TypeParametresCreationTemps {
  TDateTime PremiereDate;
  uint8_t JoursOuvres = 126;  // Monday to Saturday
  int32_t PlacesParHeure = 2;
  int32_t HeuresParJour = 10;
};

// The defaults: the first date is the Monday nearest today (the clock in
// force, core/system/Horloge.h), Monday to Saturday, 2 places an hour, 10
// hours a day.
TypeParametresCreationTemps ParametresCreationParDefaut();

struct ITempsGrille : virtual IInterface {
  KS_INTERFACE(ITempsGrille, "{FF6B4C3D-E6F9-4099-9995-FD2D7476E680}")
  // The first day of week 1.
  virtual TDateTime PremiereDate() = 0;
  // The working days of the grid, owned by the parameters.
  virtual TJoursOuvres& JoursOuvres() = 0;
  virtual int32_t GetPlacesParHeure() = 0;
  // Places per hour x hours per day.
  virtual int32_t GetPlacesParJour() = 0;
  // The place of a course that is not placed: the places of a week
  // (places per day x working days).
  virtual int32_t GetNonPlace() = 0;
  // The places of a week: places per day x working days (0 without working days).
  virtual int32_t GetNbPlacesSemaine() const = 0;
  // Every value from the creation parameters of a new base, directly (no
  // command, no event); a set that checks its grid refuses an unsound one
  // with nothing changed.
  virtual void InitialiserDepuisParametresCreation(const TypeParametresCreationTemps& AParametres) = 0;
  // Back to ParametresCreationParDefaut.
  virtual void ReinitialiserParDefaut() = 0;

 protected:
  ~ITempsGrille() = default;
};

// The breaks of the day as the placement reads them: four boundaries, each
// active or not, at a place of the day; an active break at place r stops a
// course at place h lasting d places when h < r <= h + d - 1. The lunch-break
// parameters answer it; the placement sees them only through it.
inline constexpr int32_t cNombrePausesGrille = 4;
struct IPausesGrille : virtual IInterface {
  KS_INTERFACE(IPausesGrille, "{5C2E8A41-93B7-4D06-A1F8-6E0B7C3D9F25}")
  // APause from 1 to cNombrePausesGrille (EIndiceParametreInvalide otherwise).
  virtual bool PauseGrilleActive(int32_t APause) = 0;
  virtual int32_t PlacePauseGrille(int32_t APause) = 0;

 protected:
  ~IPausesGrille() = default;
};
// The places of the active breaks, in break order.
std::vector<int32_t> PlacesPausesActives(IPausesGrille& APauses);

}  // namespace ks
