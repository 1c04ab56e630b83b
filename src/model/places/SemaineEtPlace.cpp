/*
 * Steps week-and-place values across week boundaries, tests whether two intervals touch, and
 * builds the set of grid callbacks the values rely on. The factory fills one such set in its
 * constructor, and the intervals it returns point to that set. A step or a contiguity test
 * therefore asks the grid for its size at that moment, through the pointer held in the value.
 * Values must be bound to a set before they are moved or tested for contiguity.
 */
#include "model/places/SemaineEtPlace.h"

#include "model/calendrier/Calendrier.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/TempsGrille.h"
#include "model/places/RequetesPlaces.h"

namespace ks {

void TypeSemaineEtPlace::IncPlace(int32_t AValue) {
  const int32_t derniere = Parametres->NombrePlacesSemaine() - 1;
  // A zero or negative AValue leaves the value as it is. With 6 places a week, 7 steps from week 1
  // place 0 reach place 5 after five, week 2 place 0 on the sixth and place 1 on the seventh.
  for (int32_t i = 0; i < AValue; ++i) {
    if (Place == derniere) {
      Place = 0;
      // Nothing stops the week at 52: one step past its last place gives week 53, so a caller that
      // cares must test the bound first.
      ++Semaine;
    } else {
      ++Place;
    }
  }
}

void TypeSemaineEtPlace::DecPlace(int32_t AValue) {
  const int32_t derniere = Parametres->NombrePlacesSemaine() - 1;
  for (int32_t i = 0; i < AValue; ++i) {
    if (Place == 0) {
      Place = derniere;
      --Semaine;
    } else {
      --Place;
    }
  }
}

void TypeIntervalSemaineEtPlace::Initialize(TypeIntervalleDomaineHebdomadaire ASemaineDu, int32_t APlaceDu,
                                            TypeIntervalleDomaineHebdomadaire ASemaineAu, int32_t APlaceAu,
                                            TParametresSemaineEtPlace* AParametres) {
  FParametres = AParametres;
  Du.Initialize(ASemaineDu, APlaceDu, AParametres);
  Au.Initialize(ASemaineAu, APlaceAu, AParametres);
}

namespace {
// AFin has a next place: it is not the last place of week 52.
bool SemaineEtPlaceASuivante(const TypeSemaineEtPlace& AFin) {
  return !(AFin.Semaine == 52 && AFin.Place == AFin.Parametres->NombrePlacesSemaine() - 1);
}
// The place after AFin is ADebut.
bool SemaineEtPlaceSuiviePar(const TypeSemaineEtPlace& AFin, const TypeSemaineEtPlace& ADebut) {
  if (!SemaineEtPlaceASuivante(AFin)) return false;
  // Works on a copy, so the end of the caller's interval does not move.
  TypeSemaineEtPlace suivante = AFin;
  suivante.IncPlace(1);
  return suivante == ADebut;
}
}  // namespace

bool TypeIntervalSemaineEtPlace::AreContiguous(const TypeIntervalSemaineEtPlace& AInterval1,
                                               const TypeIntervalSemaineEtPlace& AInterval2) {
  // Both orders are tried, so the answer does not depend on which interval is passed first.
  return SemaineEtPlaceSuiviePar(AInterval1.Au, AInterval2.Du) || SemaineEtPlaceSuiviePar(AInterval2.Au, AInterval1.Du);
}

TFactoryTypeSemaineEtPlace::TFactoryTypeSemaineEtPlace(ITempsGrille* AParametresTemps,
                                                       IParametresLibelleHeure* AParametreLibelleHeure,
                                                       IRequetesJourDePlace* ARequetesParametresTemps)
    : FParametresSemaineEtPlace(std::make_unique<TParametresSemaineEtPlace>()),
      FParametresTemps(AParametresTemps),
      FParametreLibelleHeure(AParametreLibelleHeure) {
  TParametresSemaineEtPlace& p = *FParametresSemaineEtPlace;
  if (AParametresTemps) {
    // The lambdas capture the pointer, not the count, so a later change to the time parameters
    // shows in the next call.
    p.PlacesParSemaine = [AParametresTemps] { return AParametresTemps->GetNbPlacesSemaine(); };
    p.PremiereDate = [AParametresTemps] { return AParametresTemps->PremiereDate(); };
    p.PlacesParJour = [AParametresTemps] { return AParametresTemps->GetPlacesParJour(); };
    p.FJoursOuvres = &AParametresTemps->JoursOuvres();
  }
  if (AParametreLibelleHeure)
    p.LibelleHeures = [AParametreLibelleHeure](int32_t APlace) {
      return AParametreLibelleHeure->GetHoraire(TypePositionPlage::H_Debut, APlace);
    };
  if (ARequetesParametresTemps)
    p.FuncPlaceDansLaGrilleEnJourKS = [ARequetesParametresTemps](int32_t APlace) {
      return ARequetesParametresTemps->PlaceDansLaGrilleEnJourKS(APlace);
    };
}

TFactoryTypeSemaineEtPlace::~TFactoryTypeSemaineEtPlace() = default;

TypeIntervalSemaineEtPlace TFactoryTypeSemaineEtPlace::GetIntervalSemaineEtPlace() const {
  // Week 0 lies outside 1 to 52, which marks both ends as not yet set.
  return GetIntervalSemaineEtPlace(0, 0, 0, 0);
}

TypeIntervalSemaineEtPlace TFactoryTypeSemaineEtPlace::GetIntervalSemaineEtPlace(
    TypeIntervalleDomaineHebdomadaire ASemaineDu, int32_t APlaceDu, TypeIntervalleDomaineHebdomadaire ASemaineAu,
    int32_t APlaceAu) const {
  TypeIntervalSemaineEtPlace intervalle;
  intervalle.Initialize(ASemaineDu, APlaceDu, ASemaineAu, APlaceAu, FParametresSemaineEtPlace.get());
  return intervalle;
}

}  // namespace ks
