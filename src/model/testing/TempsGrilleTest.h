// A stand-in for the time parameters of a base: plain fields the test sets.
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "model/parametres/TempsGrille.h"
#include "model/calendrier/Calendrier.h"

namespace ks::test {

class TTempsGrilleTest : public TObjetInterfacable, public virtual ITempsGrille {
  KS_CLASSE(TTempsGrilleTest, TObjetInterfacable)
  KS_INTERFACES(ITempsGrille)
 public:
  TTempsGrilleTest() : TObjetInterfacable(true) {}
  explicit TTempsGrilleTest(const TypeParametresCreationTemps& AParametres) : TTempsGrilleTest() {
    Appliquer(AParametres);
  }

  TDateTime PremiereDate() override { return FPremiereDate; }
  TJoursOuvres& JoursOuvres() override { return FJoursOuvres; }
  int32_t GetPlacesParHeure() override { return FPlacesParHeure; }
  int32_t GetPlacesParJour() override { return FPlacesParHeure * FHeuresParJour; }
  int32_t GetNonPlace() override { return GetNbPlacesSemaine(); }
  int32_t GetNbPlacesSemaine() const override { return FPlacesParHeure * FHeuresParJour * FJoursOuvres.Count(); }
  void InitialiserDepuisParametresCreation(const TypeParametresCreationTemps& AParametres) override {
    Appliquer(AParametres);
  }
  void ReinitialiserParDefaut() override { Appliquer(ParametresCreationParDefaut()); }

  void Appliquer(const TypeParametresCreationTemps& AParametres) {
    FPremiereDate = AParametres.PremiereDate;
    FJoursOuvres.SetValeur(AParametres.JoursOuvres);
    FPlacesParHeure = AParametres.PlacesParHeure;
    FHeuresParJour = AParametres.HeuresParJour;
  }

  TDateTime FPremiereDate;
  TJoursOuvres FJoursOuvres;
  int32_t FPlacesParHeure = 2;
  int32_t FHeuresParJour = 10;
};

}  // namespace ks::test
