#include "model/parametres/TempsGrille.h"

#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Calendrier.h"

namespace ks {

TypeParametresCreationTemps ParametresCreationParDefaut() {
  TypeParametresCreationTemps parametres;
  parametres.PremiereDate = TMethodesCalendrier::LundiLePlusProche(Today());
  return parametres;
}

}  // namespace ks
