// Courses taken out of some of their weeks for the time of one operation
// (deposited): the master context reads them before the base, so that an
// evaluation sees those courses as not placed in those weeks without
// anything being written.
//
// Per course, a place of the week (-1: deposited) with its weeks. A course
// deposited on some weeks loses those weeks from every place it had here
// and gains them at -1.
//
// Threads: the main thread, inside one operation. Ownership: plain values.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "placement/grilles/InfosParPlace.h"

namespace ks {

class TPlacementsTemporaires : public TObject {
  KS_CLASSE_DECLAREE(TPlacementsTemporaires, TObject)
 public:
  // The place of a deposited course.
  static constexpr int32_t cPlaceDeposee = -1;

  // For each course: ADomaine taken from every place it has here (places
  // left without weeks go), then added to its place -1. Nothing for empty weeks.
  void Deposer(std::span<const uint32_t> AListeCours, const TypeDomaine& ADomaine);
  // The places of the course here, each (place, weeks, 0) appended to
  // AResultat (which is cleared first) but place -1, whose weeks go to
  // ADomaineNonPlace; every place's weeks go to ADomaineTmp. Both week sets
  // start empty; a course without entries gives nothing.
  void GetPlacementsExplicites(uint32_t ACours, TypeDomaine& ADomaineNonPlace, TypeDomaine& ADomaineTmp,
                               TypeListeNumerosEtDomaines& AResultat) const;
  // The weeks at (course, place); empty when none.
  TypeDomaine Domaine(uint32_t ACours, int32_t APlace) const;
  bool EstVide() const { return FPlacementsParCours.empty(); }

 private:
  // The places of one course, ascending (-1 first), each with weeks.
  using TPlacesCours = std::vector<std::pair<int32_t, TypeDomaine>>;
  std::map<uint32_t, TPlacesCours> FPlacementsParCours;
};

}  // namespace ks
