// The constraint kinds that shape a resource's day, read from the lunch-break
// parameter set of the base:
// - TContrainteDemiPension: a resource of the rule's kinds keeps, inside the
//   lunch range [Debut, Fin), a free block as long as the lunch service,
//   before or after the course (TOccupationDP keeps, per start place and
//   week, the largest free block before and after the course, plus 1);
// - TContrainteRecreation: a course that must respect breaks may not cover
//   both sides of an active break (the slots r - 1 and r of a break at r);
// - TContrainteEspacementCours: the minimum number of free slots between two
//   courses of a teacher or a teaching group on one day;
// - TContrainteDJT: the maximum numbers of worked days and half-days a week
//   of a teacher, the day cut by the lunch range (when the rule covers the
//   teacher) or by the half-day place. A presence mask holds 3 flags per
//   day of the grid, day j at bits 3j to 3j + 2: 1 the afternoon is worked,
//   2 the morning, 4 the day.
//
// Settings out of range read as no constraint, with a trace line: a lunch
// range ending before it starts, a negative number of days or half-days.
// No parameter set (a base without it) means no constraint either.
//
// Ownership and threads: as every constraint (Contraintes.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "placement/contraintes/Contraintes.h"
#include "placement/contraintes/Cumuls.h"
#include "placement/grilles/Grilles.h"

namespace ks {

class TBaseXiKS;
class TContexteEvalCours;
class TRessourceEvalueeKS;
struct IParametresDemiPension;

// The lunch-break parameter set of the base; nil when the base has none.
IParametresDemiPension* ParametresDemiPensionDe(TBaseXiKS& ABase);

// Per start place of a grid and per week: the largest free block of the
// lunch range before the course plus 1 (OccupAvant) and after it plus 1
// (OccupApres), on the weeks DomaineDP. Outside the grid: all zero, nothing written.
class TOccupationDP : public TObject {
  KS_CLASSE_DECLAREE(TOccupationDP, TObject)
 public:
  struct TypeOccup {
    TypeDomaine DomaineDP;
    TypeIntegerParSemaine OccupAvant = {};
    TypeIntegerParSemaine OccupApres = {};
  };

  explicit TOccupationDP(const TypeGrille& AGrille);

  // DomaineDP := ADomaine, and on each of its weeks the two values.
  void Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AValAvant, int32_t AValApres);
  const TypeIntegerParSemaine& GetDureeAvant(const TypeCoordGrille& ACoord) const;
  const TypeIntegerParSemaine& GetDureeApres(const TypeCoordGrille& ACoord) const;
  // For each week w of ADomaine: m = max(AValeurMax, AValeurs[w]) replaces
  // the value before (AAvant) or after when m is smaller.
  void SetCumulMax(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AValeurMax,
                   const TypeIntegerParSemaine& AValeurs, bool AAvant);
  // The weeks of ADomaine in which no free block of ADureeService remains
  // before the course (ABloqueDebut: all of them) and after it
  // (ABloqueFin: all of them).
  void GetDomainesDansSeuil(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t ADureeService,
                            bool ABloqueDebut, bool ABloqueFin, TypeDomaine& ABloqueAvant,
                            TypeDomaine& ABloqueApres) const;
  const TypeGrille& Grille() const { return FGrille; }

 private:
  const TypeOccup* Occup(const TypeCoordGrille& ACoord) const;

  TypeGrille FGrille;
  std::vector<TypeOccup> FOccupDP;
};

class TContrainteDemiPension : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteDemiPension, TContrainteCousins)
 public:
  TContrainteDemiPension(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  ~TContrainteDemiPension() override;

  // Applicable, then the cousin walk.
  bool Appliquer() override;
  // The range, the service and the start places where the rule applies
  // (from the range's start less the duration plus 1 to its end, within
  // the day); false when there is none, or when neither the start of the
  // day to the end of the range nor the start of the range to the end of
  // the day holds the course and the service.
  bool Applicable();
  // The table over those places: the free blocks around a course alone,
  // on the resource's presence weeks.
  void Initialiser() override;
  // The common test, and the cousin meets the range on a day of those places.
  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  // The free blocks of the places before and after the cousin shrink to the gap to it.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // The weeks with no free block of the service either before or after the
  // course, within the resource's presence: _DDemiPension on the resource.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;

  const TypeGrille& GrilleDP() const { return FGrilleDP; }
  const TOccupationDP* OccupationDP() const { return FOccupationDP.get(); }

 private:
  TypeDomaine DomainePresence() const;

  TypeHoraire FDebutDemiPension = 0;
  TypeHoraire FFinDemiPension = 0;
  TypeHoraire FDureeService = 0;
  TypeGrille FGrilleDP;
  std::unique_ptr<TOccupationDP> FOccupationDP;
};

class TContrainteRecreation : public TContrainte {
  KS_CLASSE_DECLAREE(TContrainteRecreation, TContrainte)
 public:
  explicit TContrainteRecreation(TContexteEvalCours& AContexte);

  // The places of the active breaks 1 to 4, in that order; kept when there is one.
  bool Appliquer() override;
  // The first break the course at ACoord covers both sides of: _DPauses on
  // the course over every week still to diagnose.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  const std::vector<int32_t>& Recres() const { return FRecres; }

 private:
  TContexteEvalCours& ContexteCours() const;
  std::vector<int32_t> FRecres;
};

class TContrainteEspacementCours : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteEspacementCours, TContrainteCousins)
 public:
  TContrainteEspacementCours(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);

  // The teachers' spacing for a teacher, the classes' for a teaching group, else 0.
  void Initialiser() override;
  // The cousin recorded at the start places from which the course would end
  // fewer than the spacing slots before it, or start fewer after it.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // Each cousin recorded at ACoord: _DEspacementCours naming it on its own-day weeks.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  TypeHoraire Espacement() const { return FEspacement; }

 private:
  TypeHoraire FEspacement = 0;
};

class TContrainteDJT : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteDJT, TContrainteCousins)
 public:
  // ASeuilJour, ASeuilDemiJour: the maxima (0 none).
  TContrainteDJT(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource, int32_t ASeuilJour,
                 int32_t ASeuilDemiJour);
  ~TContrainteDJT() override;

  // The cousin's mask or-ed into the presence of every place of the
  // evaluation grid, on the weeks it is recorded there.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // Per week still to diagnose: the worked days (half-days) with the course
  // above the maximum and above those without it: _DMaxJoursTravailles
  // (_DMaxDemiJoursTravailles) on the resource.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;

  // The mask of a course at ACoord of ADuree slots.
  int32_t Masque(const TypeCoordGrille& ACoord, int32_t ADuree) const;
  // Worked days and half-days of a mask over the days of the master grid.
  int32_t JoursTravailles(int32_t AMasque) const;
  int32_t DemiJoursTravailles(int32_t AMasque) const;
  TypeHoraire DebutMidi() const { return FDebutMidi; }
  TypeHoraire ApresFinMidi() const { return FApresFinMidi; }
  const TCumulParPlace& PresenceParPlace() const { return *FPresenceParPlace; }

 private:
  TypeHoraire FDebutMidi = 0;
  TypeHoraire FApresFinMidi = 0;
  int32_t FSeuilJour;
  int32_t FSeuilDemiJour;
  // Bit 3j for each day j of the master grid (at most 10).
  uint32_t FMasqueJours;
  std::unique_ptr<TCumulParPlace> FPresenceParPlace;
};

// The generators, in the order the course evaluator lists them.
extern const TMetaContrainte TMetaContrainteDemiPension;      // each resource of the rule's kinds
extern const TMetaContrainte TMetaContrainteDJT;              // each teacher with a maximum
extern const TMetaContrainte TMetaContrainteEspacementCours;  // teachers, teaching groups
extern const TMetaContrainte TMetaContrainteRecreation;       // a course that respects breaks

}  // namespace ks
