// What the week-and-place values and the place selections ask of the base's
// query objects, as narrow interfaces: the product day of a place of the
// week, the availability rows of a course, the components of groups. The
// query objects answer them; tests give stand-ins (model/testing/).
//
// Threads: main thread only, like the base.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TypeEnsembleCardinal;

// The time-grid queries: the product day (1 Monday to 7 Sunday) of a place
// of the week, places numbered from 0 day after day over the working days.
struct IRequetesJourDePlace : virtual IInterface {
  KS_INTERFACE(IRequetesJourDePlace, "{7BA0C419-7820-40CE-85D4-CA47EDB2321F}")
  virtual int32_t PlaceDansLaGrilleEnJourKS(int32_t APlace) = 0;

 protected:
  ~IRequetesJourDePlace() = default;
};

// The course queries: the availability rows (wishes and unavailabilities)
// of a course, those of its father course when the course is a child.
struct IRequetesDisponibilitesCours : virtual IInterface {
  KS_INTERFACE(IRequetesDisponibilitesCours, "{65493158-6672-4807-A0BD-2AD4602CFDF3}")
  // Article numbers of the course availability table.
  virtual TCardinalDynArray DisponibilitesDeCours(uint32_t ACours) = 0;

 protected:
  ~IRequetesDisponibilitesCours() = default;
};

// The resource queries: the resources related as second resource to the
// given ones (for a group: its classes, TD and option groups).
struct IRequetesComposantesRessources : virtual IInterface {
  KS_INTERFACE(IRequetesComposantesRessources, "{097DF938-7765-4D54-B558-D660F888DEC2}")
  virtual TypeEnsembleCardinal ListeComposantesDeRessources(const TypeEnsembleCardinal& ARessources) = 0;

 protected:
  ~IRequetesComposantesRessources() = default;
};

}  // namespace ks
