// The master context of an evaluation: what everything evaluated in one
// operation shares. The week grid (days and slots; place p of the week is
// the cell (p div slots, p mod slots), and the number of cells stands for
// no place), the weeks evaluated, the part of the grid where start places
// are looked for (the user grid: the whole grid, or one place), whether
// place values are wanted; for the planning (TContexteMasterKS), the base,
// its links cache, the weighting coefficients and the temporary placements
// (courses deposited for the time of the operation).
//
// Ownership: an evaluation context owns its master (ContexteEval.h); the
// master owns the temporary placements it made, never those it was lent.
// Nothing here is counted.
//
// Threads: the main thread, inside one operation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "placement/grilles/Grilles.h"
#include "placement/grilles/InfosParPlace.h"

namespace ks {

class TBaseXiKS;
class TCacheLiens;
class TPlacementsTemporaires;

class TContexteMaster : public TObject {
  KS_CLASSE_DECLAREE(TContexteMaster, TObject)
 public:
  TContexteMaster(const TypeGrille& AGrilleMaster, const TypeDomaine& ADomaineEvaluation);
  ~TContexteMaster() override;
  TContexteMaster(const TContexteMaster&) = delete;
  TContexteMaster& operator=(const TContexteMaster&) = delete;

  // The cell of place APlace; (-1, -1) when its day lies beyond the grid.
  TypeCoordGrille PlaceEnCoord(uint32_t APlace) const;
  // The place of a cell of the grid; the number of cells (no place) for
  // any coordinate outside the grid, (-1, -1) among them.
  uint32_t CoordEnPlace(const TypeCoordGrille& ACoord) const;
  // The start places are looked for at APlace only.
  void SetGrillePlaceUnique(uint32_t APlace);
  // The start places of a course of ADuree slots: the user grid, its last
  // slot lowered so that the course ends within the day.
  TypeGrille GrilleEvaluation(TypeHoraire ADuree) const;

  const TypeGrille& GrilleMaster() const { return FGrilleMaster; }
  const TypeGrille& GrilleUser() const { return FGrilleUser; }
  const TypeDomaine& DomaineEvaluation() const { return FDomaineEvaluation; }
  bool EvaluerValeursPlaces() const { return FEvaluerValeursPlaces; }

 protected:
  TypeGrille FGrilleMaster;
  bool FEvaluerValeursPlaces = false;
  TypeDomaine FDomaineEvaluation;
  TypeGrille FGrilleUser;
};

// The weights of the calculator, by kind.
enum class TypeGenrePonderationCalculateur : uint8_t {
  Esthetique,
  Regroupement,
  TrouProf,
  TrouClasse,
  JourneeLibre,
  DemiHeureStupide,
  VoeuRessource,
  VoeuCours,
  RegroupementMatiere
};
using TypePonderationsCalculateur = std::array<int32_t, 9>;
// The weights a caller without its own uses: 10, 30, -10, -10, 50, 0, 15, 50, -10.
inline constexpr TypePonderationsCalculateur cPonderationsCalculateurParDefaut{10, 30, -10, -10, 50, 0, 15, 50, -10};

class TContexteMasterKS : public TContexteMaster {
  KS_CLASSE_DECLAREE(TContexteMasterKS, TContexteMaster)
 public:
  // Over ABaseXi (not owned), a grid of ANbJours days of ANbHoraires slots;
  // finds the base's links cache; no temporary placement.
  TContexteMasterKS(TBaseXiKS& ABaseXi, int32_t ANbJours, int32_t ANbHoraires, const TypeDomaine& ADomaineEvaluation,
                    const TypePonderationsCalculateur& APonderationsCalculateur = cPonderationsCalculateurParDefaut);
  ~TContexteMasterKS() override;

  void ActiverValeursPlaces() { FEvaluerValeursPlaces = true; }
  // Uses AVal (lent; nil: none) in place of the current set, which goes when it was the master's own.
  void SetPlacementsTmp(TPlacementsTemporaires* AVal);
  TPlacementsTemporaires* PlacementsTmp() const { return FPlacementsTmp; }
  // Deposits the courses on ADomaine (nothing for no course or empty weeks),
  // in a set of the master's own made when it has none.
  void Deposer(std::span<const uint32_t> AListeCours, const TypeDomaine& ADomaine);
  // Where the course is within ADomaine, temporary placements first: its
  // explicit places, then, for a placed course, its place on its weeks
  // within ADomaine less those the temporary placements touch (occurrences
  // 0). ADomaineNonPlace: the deposited weeks within ADomaine for a placed
  // course, its potential weeks within ADomaine otherwise. AResultat is
  // cleared first (its storage kept). EExceptionArticleInexistant for a
  // missing course.
  void GetPlacements(uint32_t ACours, const TypeDomaine& ADomaine, TypeDomaine& ADomaineNonPlace,
                     TypeListeNumerosEtDomaines& AResultat) const;
  TypeNumerosEtDomaines GetPlacements(uint32_t ACours, const TypeDomaine& ADomaine,
                                      TypeDomaine& ADomaineNonPlace) const;

  // The same resource, one the class of the other (a TD or option group's
  // class; any other resource is its own), or a manual link of the links cache.
  bool SontToujoursLiees(uint32_t ARess1, uint32_t ARess2) const;
  // ADomaine when they are always linked; else the weeks in which the dates
  // of grid days AJour1 and AJour2 (from 0) both lie in one of the link's
  // intervals, within ADomaine.
  TypeDomaine DomaineLien(uint32_t ARess1, int32_t AJour1, uint32_t ARess2, int32_t AJour2,
                          const TypeDomaine& ADomaine, std::span<const TypeIntervalDateTime> AIntervallesLien) const;
  // The second part of DomaineLien alone: the weeks of ADomaine in which the
  // dates of grid days AJour1 and AJour2 both lie in one of the intervals.
  TypeDomaine DomaineJoursDansIntervalles(int32_t AJour1, int32_t AJour2, const TypeDomaine& ADomaine,
                                          std::span<const TypeIntervalDateTime> AIntervallesLien) const;
  // Always linked, or a student of the first resource on grid day AJour1 of
  // week ASemaine1 belongs to the second on AJour2 of ASemaine2 (never for
  // an option group).
  bool SontLiees(uint32_t ARess1, int32_t AJour1, int32_t ASemaine1, uint32_t ARess2, int32_t AJour2,
                 int32_t ASemaine2) const;

  TBaseXiKS& BaseXi() const { return FBaseXi; }
  TCacheLiens* CacheLiens() const { return FCacheLiens; }
  const TypePonderationsCalculateur& PonderationsCalculateur() const { return FPonderationsCalculateur; }
  int32_t Ponderation(TypeGenrePonderationCalculateur AGenre) const {
    return FPonderationsCalculateur[std::size_t(AGenre)];
  }

 private:
  // The product day (1 Monday ... 7 Sunday) of grid day AJour: the working
  // day of that rank.
  int32_t JourKSDeJourGrille(int32_t AJour) const;

  TBaseXiKS& FBaseXi;
  TCacheLiens* FCacheLiens;
  TypePonderationsCalculateur FPonderationsCalculateur;
  std::unique_ptr<TPlacementsTemporaires> FPlacementsTmpPropres;
  TPlacementsTemporaires* FPlacementsTmp = nullptr;
};

}  // namespace ks
