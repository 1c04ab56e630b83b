// Stand-ins for the queries the place selections and the week-and-place
// values ask (model/places/RequetesPlaces.h): plain maps the test fills.
// The base's course and resource query objects answer the same interfaces.
#pragma once

#include <map>

#include "core/objects/ObjetInterfacable.h"
#include "database/xi/ListesValeurs.h"
#include "model/places/RequetesPlaces.h"

namespace ks::test {

class TRequetesPlacesTest : public TObjetInterfacable,
                            public virtual IRequetesJourDePlace,
                            public virtual IRequetesDisponibilitesCours,
                            public virtual IRequetesComposantesRessources {
  KS_CLASSE(TRequetesPlacesTest, TObjetInterfacable)
  KS_INTERFACES(IRequetesJourDePlace, IRequetesDisponibilitesCours, IRequetesComposantesRessources)
 public:
  TRequetesPlacesTest() : TObjetInterfacable(true) {}

  // APlace div PlacesParJour + 1 (Monday first, every day a working day).
  int32_t PlaceDansLaGrilleEnJourKS(int32_t APlace) override { return APlace / PlacesParJour + 1; }
  // The rows given for the course, else for its father (CoursPere).
  TCardinalDynArray DisponibilitesDeCours(uint32_t ACours) override {
    const auto pere = CoursPere.find(ACours);
    const uint32_t cours = pere == CoursPere.end() ? ACours : pere->second;
    const auto it = Disponibilites.find(cours);
    return it == Disponibilites.end() ? TCardinalDynArray{} : it->second;
  }
  // The union of the components given for each resource.
  TypeEnsembleCardinal ListeComposantesDeRessources(const TypeEnsembleCardinal& ARessources) override {
    TypeEnsembleCardinal composantes;
    for (uint32_t ressource : ARessources) {
      const auto it = Composantes.find(ressource);
      if (it != Composantes.end()) composantes.Add(std::span<const uint32_t>(it->second));
    }
    return composantes;
  }

  int32_t PlacesParJour = 40;
  std::map<uint32_t, uint32_t> CoursPere;
  std::map<uint32_t, TCardinalDynArray> Disponibilites;
  std::map<uint32_t, TCardinalDynArray> Composantes;
};

}  // namespace ks::test
