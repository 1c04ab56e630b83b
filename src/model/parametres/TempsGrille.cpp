/*
 * Supplies the creation parameters of a new base and gathers the places of the active breaks.
 */
#include "model/parametres/TempsGrille.h"

#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Calendrier.h"

namespace ks {

TypeParametresCreationTemps ParametresCreationParDefaut() {
  TypeParametresCreationTemps parametres;
  // The other fields keep the initialisers of the struct.
  parametres.PremiereDate = TMethodesCalendrier::LundiLePlusProche(Today());
  return parametres;
}

std::vector<int32_t> PlacesPausesActives(IPausesGrille& APauses) {
  std::vector<int32_t> places;
  // Breaks are numbered from 1; an inactive one leaves no gap in the list.
  for (int32_t pause = 1; pause <= cNombrePausesGrille; ++pause)
    if (APauses.PauseGrilleActive(pause)) places.push_back(APauses.PlacePauseGrille(pause));
  return places;
}

}  // namespace ks
