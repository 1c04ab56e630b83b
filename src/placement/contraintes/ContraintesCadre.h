// The three kinds of constraint the product kinds derive from:
// - TContrainteSeuilStd: an amount per start place and week (what the
//   cousins on the same day contribute, by default their durations) may
//   not exceed a threshold; a negative threshold counts as 0;
// - TContrainteIndispo: blocked ranges of places (unavailabilities,
//   holidays), each with its symptom, resource and weeks, mapped onto the
//   start places a course of the evaluated duration would overlap;
// - TContrainteSuperposition: the fixed cousins overlapping a start place,
//   named one by one with each symptom of the kind.
//
// Ownership and threads: as every constraint (Contraintes.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "placement/contraintes/Contraintes.h"
#include "placement/contraintes/Cumuls.h"
#include "placement/diagnostics/DiagnosticPlace.h"

namespace ks {

class TContrainteSeuilStd : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteSeuilStd, TContrainteCousins)
 public:
  using TContrainteCousins::TContrainteCousins;

  // A new cumul table with details over the evaluation grid; the threshold read once.
  void Initialiser() override;
  // The inherited answer, and the cousin's range is not empty.
  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  // Each cell of the cousin's range that gets weeks (DomaineContribution) receives its contribution.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // Kept when some place received something: a threshold constraint whose
  // cousins all fall outside the grid's days is dropped, never evaluated
  // over an empty table.
  bool Finaliser() override;
  // Within the weeks still to diagnose, the weeks whose amount exceeds the
  // threshold (a negative one counting as 0): one element (Symptome, the
  // resource, those weeks) and one blocking element per contribution of the
  // place (last added first).
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;

  virtual void ContribuerPlace(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, const TCousinage& ACousinage);
  // The cousin's day across the evaluation grid's slots; the empty grid when
  // the grid does not hold that day.
  virtual TypeGrille PlageCousin(const TCousinage& ACousinage) const;
  // The cousin's duration.
  virtual int32_t Contribution(const TCousinage& ACousinage) const { return ACousinage.DureeCousin; }
  virtual int32_t Seuil() const = 0;
  virtual TypeSymptome Symptome() const = 0;

  const TCumulParPlace* CumulParPlace() const { return FCumulParPlace.get(); }

 protected:
  int32_t FSeuil = 0;
  std::unique_ptr<TCumulParPlace> FCumulParPlace;
};

// A blocked range of places: from CoordDebut to CoordFin in day-then-slot
// order, with its symptom, resource (or none) and weeks.
struct TypeIndispo {
  TypeCoordGrille CoordDebut;
  TypeCoordGrille CoordFin;
  TypeElementDiagnostic Diag;
};

class TContrainteIndispo : public TContrainteRessource {
  KS_CLASSE_DECLAREE(TContrainteIndispo, TContrainteRessource)
 public:
  using TContrainteRessource::TContrainteRessource;
  ~TContrainteIndispo() override;

  // A new table over the evaluation grid, DeclarerIndispos; kept when some
  // unavailability was kept.
  bool Appliquer() override;
  // The unavailabilities recorded at ACoord whose weeks meet the weeks still
  // to diagnose, merged by (resource, symptom) in the order they came: one
  // element each, no blocking element.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  // Declares the unavailabilities through AjouterIndispo.
  virtual void DeclarerIndispos() = 0;

  // Records AIndispo at every start place from which a course of the
  // evaluated duration would overlap it (its first place moved back by the
  // duration less one, within the grid's first slot; both ends kept within
  // the grid); kept when some place was recorded, else dropped.
  void AjouterIndispo(const TypeIndispo& AIndispo);
  int32_t NbIndispos() const { return int32_t(FIndispos.size()); }
  const TInfosParPlace* IndisposParPlace() const { return FIndisposParPlace.get(); }

 protected:
  TDomaineParSymptomeEtRessource FCumul;
  std::unique_ptr<TInfosParPlace> FIndisposParPlace;
  std::vector<TypeIndispo> FIndispos;
};

class TContrainteSuperposition : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteSuperposition, TContrainteCousins)
 public:
  // The fixed cousins only; it diagnoses overlaps itself.
  TContrainteSuperposition(TContexteEval& AContexte, TRessourceEvaluee* ARessource, bool AContrainteMemeJour = false)
      : TContrainteCousins(AContexte, ARessource, AContrainteMemeJour, {TypeDependanceCousinage::cFixe}, true) {}

  // At each start place from which the course would overlap the cousin: the
  // context records the cousin as a direct genant over its own-day weeks,
  // and the cousinage is recorded at the place.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // For each cousinage recorded at ACoord whose weeks meet the weeks still
  // to diagnose and whose own-day weeks are not empty: one element per
  // symptom of SymptomesCousin, in increasing order, naming the cousin.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  virtual TypeSymptomes SymptomesCousin(const TCousinage& ACousinage) const = 0;
};

}  // namespace ks
