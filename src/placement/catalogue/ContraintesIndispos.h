// The constraint kinds that block or weigh places from data that is not a
// quantity to accumulate:
// - TContrainteIndispoKS: the declared unavailabilities and wishes of the
//   course (no resource) or of one of its resources; their diagnostic and,
//   as place values, the slots a course would share with each;
// - TContrainteJourFerie: the public holidays, by day of the grid, within
//   the evaluated weeks;
// - TContrainteSuperpositionCours: two courses of one resource at the same
//   time, named by the cousin's state and protection;
// - TContraintePicOccupation: more courses at once in a room group than it
//   has rooms, reported on the group and on each of its rooms;
// - TContrainteSuperposerTD (place values only): a TD group drawn towards
//   the places of the courses of the same duration of its sibling TD
//   groups (the other resources of its partition).
// Their generators are static descriptors (TMetaContrainte...).
//
// Dates: the holidays are turned into weeks and days from the first date
// of the time parameters of the base; nothing reads the clock.
//
// Ownership and threads: as every constraint (Contraintes.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "placement/contraintes/Contraintes.h"
#include "placement/contraintes/ContraintesCadre.h"
#include "placement/contraintes/Cumuls.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {

class TContexteEvalCours;
class TRessourceEvalueeKS;

class TContrainteIndispoKS : public TContrainteIndispo {
  KS_CLASSE_DECLAREE(TContrainteIndispoKS, TContrainteIndispo)
 public:
  // ARessource nil: the course's own entries.
  TContrainteIndispoKS(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);

  // The course's entries (its father's for a child), or the resource's that
  // meet the asked weeks (the evaluated weeks, for a room group less the
  // weeks it is concerned through its rooms only); each entry's weeks within
  // the evaluated weeks, for a resource less the weeks the course is
  // potential while the resource is absent; entries left with no week skipped.
  void DeclarerIndispos() override;
  // For each entry met from ACoord: the slots the course shares with it, on
  // its weeks, as the value of its kind.
  void CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) override;

 private:
  TContexteEvalCours& ContexteCours() const;
};

class TContrainteJourFerie : public TContrainte {
  KS_CLASSE_DECLAREE(TContrainteJourFerie, TContrainte)
 public:
  explicit TContrainteJourFerie(TContexteEvalCours& AContexte);

  // The evaluated weeks in which each working day is a holiday; kept when
  // some week was found.
  bool Appliquer() override;
  // The course's _DJourFerie on the holiday weeks of the day still to diagnose.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  const TypeDomaine& DomaineOuFerie(int32_t AJour) const { return FDomaineOuFerie[std::size_t(AJour)]; }

 private:
  TContexteEvalCours& ContexteCours() const;
  std::array<TypeDomaine, 7> FDomaineOuFerie;
};

class TContrainteSuperpositionCours : public TContrainteSuperposition {
  KS_CLASSE_DECLAREE(TContrainteSuperpositionCours, TContrainteSuperposition)
 public:
  TContrainteSuperpositionCours(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  // _DOccupeVerrouille for a course imposed, _DOccupeVerrouilleSouple for
  // one always placed, _DOccupe otherwise; with _DOccupeProtege when the
  // cousin is protected.
  TypeSymptomes SymptomesCousin(const TCousinage& ACousinage) const override;
};

class TContraintePicOccupation : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContraintePicOccupation, TContrainteCousins)
 public:
  TContraintePicOccupation(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  ~TContraintePicOccupation() override;

  bool EstPicOccupation() const override { return true; }
  // 1 at each place of the master grid the cousin covers, on its own-day
  // weeks (a detail naming it), and the cousin recorded there.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // 1 on its own-day weeks, whatever the place.
  void ContribuerCousinageSynchrone(const TCousinage& ACousinage) override;
  // Slot by slot over the course's duration: the weeks in which more
  // courses than rooms meet; each run of equal weeks one _DGroupeSature
  // element, copied to the group and each of its rooms on their own
  // weeks, naming the cousins met.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;

 private:
  void Emettre(TDiagnosticPlace& ADiagCible);

  int32_t FNombreSalles;
  std::unique_ptr<TCumulParPlace> FOccupation;
  TCumul FOccupationSynchrone;
  TCumul FCumulTravail;
  // The open element: its weeks and the cousins named.
  bool FOuvert = false;
  TypeDomaine FDomaineOuvert;
  std::vector<uint32_t> FCousinsOuverts;
};

class TContrainteSuperposerTD : public TContrainte {
  KS_CLASSE_DECLAREE(TContrainteSuperposerTD, TContrainte)
 public:
  TContrainteSuperposerTD(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  ~TContrainteSuperposerTD() override;

  // For each other resource of the TD group's partition, each of its course
  // links over the evaluated weeks but the group's own first link: a course
  // other than the evaluated one, not a father, of the evaluated duration,
  // counts 1 at each of its places within the evaluation grid, on the
  // link's weeks within the group's presence and the evaluated weeks. Kept
  // when some link found a placement (even outside the grid).
  bool Appliquer() override;
  void CalculerDiagnostic(const TypeCoordGrille&, TDiagnosticPlace&) override {}
  // The counts at ACoord as the value GVP_NbTDMemeDuree over the evaluated weeks.
  void CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) override;
  const TIntegerParSemaineParPlace* CumulCousinsAttracteurs() const { return FCumulCousinsAttracteurs.get(); }

 private:
  TRessourceEvalueeKS* FRessource;
  uint32_t FNumeroRelation;
  std::unique_ptr<TIntegerParSemaineParPlace> FCumulCousinsAttracteurs;
};

// The generators, in the order the course evaluator lists them.
extern const TMetaContrainte TMetaContrainteSuperposition;  // each resource but a room group
extern const TMetaContrainte TMetaContraintePicOccupation;  // each room group
extern const TMetaContrainte TMetaContrainteIndispo;        // the course, then each resource
extern const TMetaContrainte TMetaContrainteJourFerie;      // always one
extern const TMetaContrainte TMetaContrainteSuperposerTD;   // each TD group, with place values only

}  // namespace ks
