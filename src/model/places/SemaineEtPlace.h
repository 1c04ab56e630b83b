// Week-and-place values: one place of one week of the planning year, and an
// interval between two of them (both ends included). Places are numbered
// from 0 within a week, day after day over the working days; the values go
// from the last place of a week to place 0 of the next.
//
// The values call the base's grid through TParametresSemaineEtPlace: the
// grid's functions bound to the parameter sets and queries that answer them.
// One per base, made, owned and freed by TFactoryTypeSemaineEtPlace, which the
// planning base makes and frees itself.
//
// Threads: main thread only, like the base. Ownership: a value keeps its
// parameters by plain pointer and must not outlive the factory that made them.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TJoursOuvres;
struct IParametresLibelleHeure;
struct IRequetesJourDePlace;
struct ITempsGrille;

// The grid functions the values call; an unbound one answers 0 or empty.
class TParametresSemaineEtPlace {
 public:
  // Places of a week (places per day x working days).
  std::function<int32_t()> PlacesParSemaine;
  // First date of the year grid.
  std::function<TDateTime()> PremiereDate;
  // Hour label of a place.
  std::function<QString(int32_t APlace)> LibelleHeures;
  // Places of a day.
  std::function<int32_t()> PlacesParJour;
  // Product day (1 Monday to 7 Sunday) of a place of the week.
  std::function<int32_t(int32_t APlace)> FuncPlaceDansLaGrilleEnJourKS;
  // The working days of the time parameters (not owned); nil when unbound.
  TJoursOuvres* FJoursOuvres = nullptr;

  // PlacesParSemaine, 0 when unbound.
  int32_t NombrePlacesSemaine() const { return PlacesParSemaine ? PlacesParSemaine() : 0; }
};

struct TypeSemaineEtPlace {
  TParametresSemaineEtPlace* Parametres = nullptr;  // not owned
  int32_t Place = 0;                                // 0 to places per week - 1
  TypeIntervalleDomaineHebdomadaire Semaine = 0;    // 1 to 52

  void Initialize(TypeIntervalleDomaineHebdomadaire ASemaine, int32_t APlace, TParametresSemaineEtPlace* AParametres) {
    Parametres = AParametres;
    Place = APlace;
    Semaine = ASemaine;
  }
  // AValue times one place on: from the last place of a week to place 0 of
  // the next. REQUIRES: Parametres.
  void IncPlace(int32_t AValue);
  // AValue times one place back: from place 0 of a week to the last place
  // of the one before. REQUIRES: Parametres.
  void DecPlace(int32_t AValue);

  // Same week and place (the parameters are not compared); ordered by week, then place.
  friend bool operator==(const TypeSemaineEtPlace& A, const TypeSemaineEtPlace& B) {
    return A.Semaine == B.Semaine && A.Place == B.Place;
  }
  friend bool operator<(const TypeSemaineEtPlace& A, const TypeSemaineEtPlace& B) {
    return A.Semaine < B.Semaine || (A.Semaine == B.Semaine && A.Place < B.Place);
  }
  friend bool operator>(const TypeSemaineEtPlace& A, const TypeSemaineEtPlace& B) { return B < A; }
  friend bool operator<=(const TypeSemaineEtPlace& A, const TypeSemaineEtPlace& B) { return !(B < A); }
  friend bool operator>=(const TypeSemaineEtPlace& A, const TypeSemaineEtPlace& B) { return !(A < B); }
};

// From Du to Au, both included.
struct TypeIntervalSemaineEtPlace {
  TParametresSemaineEtPlace* FParametres = nullptr;  // not owned
  TypeSemaineEtPlace Du;
  TypeSemaineEtPlace Au;

  // Both ends bound to AParametres.
  void Initialize(TypeIntervalleDomaineHebdomadaire ASemaineDu, int32_t APlaceDu,
                  TypeIntervalleDomaineHebdomadaire ASemaineAu, int32_t APlaceAu,
                  TParametresSemaineEtPlace* AParametres);
  // AInterval lies within this one.
  bool FullyContains(const TypeIntervalSemaineEtPlace& AInterval) const {
    return AInterval.Du >= Du && AInterval.Au <= Au;
  }
  // The two intervals share a place.
  static bool Intersects(const TypeIntervalSemaineEtPlace& AInterval1, const TypeIntervalSemaineEtPlace& AInterval2) {
    return AInterval1.Du <= AInterval2.Au && AInterval1.Au >= AInterval2.Du;
  }
  // One begins at the place after the end of the other; an end at the last
  // place of week 52 has no place after it.
  static bool AreContiguous(const TypeIntervalSemaineEtPlace& AInterval1, const TypeIntervalSemaineEtPlace& AInterval2);

  friend bool operator==(const TypeIntervalSemaineEtPlace& A, const TypeIntervalSemaineEtPlace& B) {
    return A.Du == B.Du && A.Au == B.Au;
  }
};

// Makes the grid functions of a base and the values bound to them.
class TFactoryTypeSemaineEtPlace {
 public:
  // Binds the places of a week, the first date, the places of a day and the
  // working days to AParametresTemps, the hour label of a place (of its
  // start) to AParametreLibelleHeure and the day of a place to
  // ARequetesParametresTemps. Nil arguments leave their functions unbound.
  // None is owned; each must outlive the factory.
  TFactoryTypeSemaineEtPlace(ITempsGrille* AParametresTemps, IParametresLibelleHeure* AParametreLibelleHeure,
                             IRequetesJourDePlace* ARequetesParametresTemps);
  ~TFactoryTypeSemaineEtPlace();
  TFactoryTypeSemaineEtPlace(const TFactoryTypeSemaineEtPlace&) = delete;
  TFactoryTypeSemaineEtPlace& operator=(const TFactoryTypeSemaineEtPlace&) = delete;

  TParametresSemaineEtPlace* ParametresSemaineEtPlace() const { return FParametresSemaineEtPlace.get(); }
  // An interval bound to the factory's parameters, every other field 0.
  TypeIntervalSemaineEtPlace GetIntervalSemaineEtPlace() const;
  // The same with both ends set.
  TypeIntervalSemaineEtPlace GetIntervalSemaineEtPlace(TypeIntervalleDomaineHebdomadaire ASemaineDu, int32_t APlaceDu,
                                                      TypeIntervalleDomaineHebdomadaire ASemaineAu,
                                                      int32_t APlaceAu) const;

 private:
  std::unique_ptr<TParametresSemaineEtPlace> FParametresSemaineEtPlace;  // owned
  ITempsGrille* FParametresTemps;                                        // not owned
  IParametresLibelleHeure* FParametreLibelleHeure;                       // not owned
};

}  // namespace ks
