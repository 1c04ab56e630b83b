// The time queries, and the filters every query takes: a set of course
// states, of parentages, of resource kinds (TypeGenresRessources).
//
// TRequetesParametresTemps reads the base's time parameters at each call.
// A base made without time parameters still makes it: a query that needs
// them then raises EExceptionParametresTempsAbsents.
//
// Threads: the main thread. Ownership: the base owns the object; the time
// parameters are the base's (not owned).
#pragma once

#include <cstdint>

#include "core/objects/Exception.h"
#include "core/types/TypeInfo.h"
#include "database/base/BaseXi.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/places/RequetesPlaces.h"
#include "model/sql/TextesCours.h"

namespace ks {

struct ITempsGrille;

// A filter of course states (a byte: 63 holds them all).
using TypeEtatsCours = TSet<TypeEtatCours, 0, 7>;
// A filter of parentages.
using TypeParentesCours = TSet<TypeParenteCours, 0, 7>;

inline constexpr TypeEtatsCours cTousLesEtatsCours{TypeEtatCours::EnEchec, TypeEtatCours::Impose,
                                                   TypeEtatCours::TjsPose,  TypeEtatCours::Pose,
                                                   TypeEtatCours::APoser,  TypeEtatCours::NonPlacable};
// The placed states.
inline constexpr TypeEtatsCours cEtatsCoursPoses{TypeEtatCours::Impose, TypeEtatCours::TjsPose, TypeEtatCours::Pose};

// A query that needs the time parameters, on a base that has none.
class EExceptionParametresTempsAbsents : public Exception {
  KS_CLASSE_DECLAREE(EExceptionParametresTempsAbsents, Exception)
 public:
  EExceptionParametresTempsAbsents();
};

class TRequetesParametresTemps : public TRequetesXi, public virtual IRequetesJourDePlace {
  KS_CLASSE_DECLAREE(TRequetesParametresTemps, TRequetesXi)
  KS_INTERFACES(IRequetesJourDePlace)
 public:
  // ATemps: the base's time parameters (nil when it has none).
  explicit TRequetesParametresTemps(ITempsGrille* ATemps) : FTemps(ATemps) {}

  // The time parameters; EExceptionParametresTempsAbsents when the base has none.
  ITempsGrille& Temps() const;
  // JourKSDePlaceDepuisJour from the first working day.
  int32_t JourKSDePlace(int32_t APlace) const;
  // The same, for the week-and-place values.
  int32_t PlaceDansLaGrilleEnJourKS(int32_t APlace) override { return JourKSDePlace(APlace); }
  // The product day of the working day of rank APlace div places-per-day +
  // APremierJour - 1 (from 0); 1 when there is no such working day.
  int32_t JourKSDePlaceDepuisJour(int32_t APlace, uint8_t APremierJour) const;

 private:
  ITempsGrille* FTemps;
};

}  // namespace ks
