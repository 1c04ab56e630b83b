#include "model/requetes/RequetesParametresTemps.h"

#include "core/objects/ChainesRessources.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"

namespace ks {

KS_CHAINE_RESSOURCE(RequetesParametresTemps, TempsAbsents, "Paramètres de temps absents")

EExceptionParametresTempsAbsents::EExceptionParametresTempsAbsents()
    : Exception(RequetesParametresTemps_RS_TempsAbsents()) {}

ITempsGrille& TRequetesParametresTemps::Temps() const {
  if (!FTemps) throw EExceptionParametresTempsAbsents();
  return *FTemps;
}

int32_t TRequetesParametresTemps::JourKSDePlace(int32_t APlace) const {
  return JourKSDePlaceDepuisJour(APlace, uint8_t(Temps().JoursOuvres().RecupererLePremierJour()));
}

int32_t TRequetesParametresTemps::JourKSDePlaceDepuisJour(int32_t APlace, uint8_t APremierJour) const {
  ITempsGrille& temps = Temps();
  const int32_t placesParJour = temps.GetPlacesParJour();
  const int32_t rang = (placesParJour > 0 ? APlace / placesParJour : 0) + APremierJour - 1;
  return temps.JoursOuvres().IJourDansLaGrilleEnIJourKS(rang);
}

KS_CLASSE_DEFINIE(EExceptionParametresTempsAbsents)
KS_CLASSE_DEFINIE(TRequetesParametresTemps)

}  // namespace ks
