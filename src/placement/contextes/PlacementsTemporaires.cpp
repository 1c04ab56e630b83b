/*
 * Deposer rewrites a course's list of places, kept in ascending order, and the two readers walk
 * that list. They look the course up with find, so asking about an unknown course adds no entry
 * and EstVide keeps its answer.
 */
#include "placement/contextes/PlacementsTemporaires.h"

#include <algorithm>

namespace ks {

void TPlacementsTemporaires::Deposer(std::span<const uint32_t> AListeCours, const TypeDomaine& ADomaine) {
  // Leaving before the map is touched matters: operator[] below would create an entry without
  // places, and EstVide would turn false.
  if (ADomaine.EstVide()) return;
  for (uint32_t cours : AListeCours) {
    TPlacesCours& places = FPlacementsParCours[cours];
    // Place -1 loses the weeks as well and regains them below. With {3} at -1, depositing {3, 4}
    // empties and erases that entry, then inserts -1 again with {3, 4}.
    for (auto& [place, domaine] : places) domaine.EnleverDomaine(ADomaine);
    std::erase_if(places, [](const std::pair<int32_t, TypeDomaine>& p) { return p.second.EstVide(); });
    auto it = std::lower_bound(places.begin(), places.end(), cPlaceDeposee,
                               [](const std::pair<int32_t, TypeDomaine>& p, int32_t v) { return p.first < v; });
    if (it != places.end() && it->first == cPlaceDeposee)
      it->second.AjouterDomaine(ADomaine);
    else
      places.insert(it, {cPlaceDeposee, ADomaine});
  }
}

void TPlacementsTemporaires::GetPlacementsExplicites(uint32_t ACours, TypeDomaine& ADomaineNonPlace,
                                                     TypeDomaine& ADomaineTmp,
                                                     TypeListeNumerosEtDomaines& AResultat) const {
  ADomaineNonPlace.Vider();
  ADomaineTmp.Vider();
  AResultat.Clear();
  const auto it = FPlacementsParCours.find(ACours);
  if (it == FPlacementsParCours.end()) return;
  for (const auto& [place, domaine] : it->second) {
    ADomaineTmp.AjouterDomaine(domaine);
    if (place == cPlaceDeposee)
      ADomaineNonPlace.AjouterDomaine(domaine);
    else
      AResultat.Ajouter(uint32_t(place), domaine, 0);
  }
}

TypeDomaine TPlacementsTemporaires::Domaine(uint32_t ACours, int32_t APlace) const {
  const auto it = FPlacementsParCours.find(ACours);
  if (it == FPlacementsParCours.end()) return cDomaineVide;
  for (const auto& [place, domaine] : it->second)
    if (place == APlace) return domaine;
  return cDomaineVide;
}

KS_CLASSE_DEFINIE(TPlacementsTemporaires)

}  // namespace ks
