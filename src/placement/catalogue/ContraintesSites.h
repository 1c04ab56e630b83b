// The constraint kinds of an establishment teaching on several sites, over
// the courses of a teacher or a teaching group (class, TD, option), when the
// site parameters manage sites and the evaluated course has a site (its
// own, else those of its rooms):
// - TContrainteSiteTrajet: the travel time in slots between two courses of
//   the same day on different sites (travel is directed: from the course's
//   site to the cousin's before it, from the cousin's to the course's after);
// - TContrainteSiteTrajetLong: a travel in days or weeks between two
//   courses on different sites: the course may not start within the span
//   of places (relative to the cousin's week, over working days) the travel
//   forbids, except on the days the two resources are not linked;
// - TContrainteSitePauses (sites changed on breaks only): a course whose
//   nearest cousin before or after it that day is on another site needs an
//   active site break between them;
// - TContrainteSiteNbChangements: the changes of site a day, at most the
//   maximum of the resource's kind (teachers, students).
//
// A base without site parameters, or managing no site, has no site
// constraint; a negative maximum of changes reads as none, with a trace line.
//
// Ownership and threads: as every constraint (Contraintes.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/conteneurs/Conteneurs.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {

class TBaseXiKS;
class TContexteEvalCours;
class TRessourceEvalueeKS;
struct IParametresSite;

// The site parameter set of the base; nil when the base has none.
IParametresSite* ParametresSiteDe(TBaseXiKS& ABase);

class TContrainteSite : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteSite, TContrainteCousins)
 public:
  // The sites of the evaluated course over the evaluated weeks (also those
  // outside its potential weeks), pairs with no week left out; none when
  // sites are not managed.
  static TypeCardinalDomaineDynArray GetSitesConcernesCoursEvalue(TContexteEvalCours& AContexte);

  // The common test; the resource is a teacher or a teaching group; the
  // cousin's sites over its own-day weeks (FSitesDuCousin) are not empty.
  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  const TypeCardinalDomaineDynArray& SitesConcernes() const { return FSitesConcernes; }

 protected:
  // ASites: the evaluated course's sites (computed when empty).
  TContrainteSite(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                  const TypeCardinalDomaineDynArray& ASites, bool AContrainteMemeJour,
                  const TypeDependancesCousinages& ADependancesGerees = cDependancesStandard);
  TContexteEvalCours& ContexteCours() const;
  // Per week 1 to 52 the course's site: 0 none, -1 several.
  std::array<int32_t, 52> SiteParSemaine() const;

  TypeCardinalDomaineDynArray FSitesConcernes;
  // Filled by each acceptance, read by the contribution that follows.
  mutable TypeCardinalDomaineDynArray FSitesDuCousin;
};

class TContrainteSiteTrajet : public TContrainteSite {
  KS_CLASSE_DECLAREE(TContrainteSiteTrajet, TContrainteSite)
 public:
  TContrainteSiteTrajet(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                        const TypeCardinalDomaineDynArray& ASites = {});
  // Per week where a site of the cousin and another of the course meet, with
  // a travel in slots either way: the cousin recorded at the start places
  // from which the course would end fewer than the travel's slots before it
  // starts, or start fewer after it ends.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // Each cousin recorded at ACoord: _DSitesDureeTrajet naming it on its weeks there.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
};

class TContrainteSiteTrajetLong : public TContrainteSite {
  KS_CLASSE_DECLAREE(TContrainteSiteTrajetLong, TContrainteSite)
 public:
  // The start places a travel forbids in one week, because of a cousin.
  struct TypeInterdiction {
    int32_t Semaine = 0;
    TypeCoordGrille Debut;
    TypeCoordGrille Fin;
    uint32_t JoursExemptes = 0;  // bit d: grid day d, where the resources are not linked
    const TCousinage* Cousin = nullptr;
  };

  TContrainteSiteTrajetLong(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                            const TypeCardinalDomaineDynArray& ASites = {});
  ~TContrainteSiteTrajetLong() override;

  // For each site of the cousin and another of the course with a travel in
  // days or weeks either way: the span it forbids around the cousin's place,
  // in each week it falls in that the course's site holds.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  void ContribuerCousinageHorsDomaine(const TCousinage& ACousinage, bool AEstSelf) override;
  // Each interdiction of a week still to diagnose whose span holds ACoord,
  // ACoord's day not exempt: _DSitesDureeTrajet naming its cousin on that week.
  // A place of the evaluation grid no interdiction of those weeks reaches
  // answers at once; a diagnostic that keeps only symptoms gets the union of
  // the weeks forbidden at the place, without naming the cousins.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  const std::vector<TypeInterdiction>& Interdictions() const { return FInterdictions; }

 private:
  // Per place of the evaluation grid, the weeks of the interdictions whose
  // span holds it on a day not exempt; made again after a new interdiction.
  void FaireSemainesParPlace();

  // The grid day reached AEcart days from the cousin's grid day AJour (a
  // day off moved towards the cousin's day), and the weeks it moves.
  void DecalerJour(int32_t AJour, int32_t AEcart, int32_t& AJourGrille, int32_t& ADecalageSemaines) const;
  void AjouterInterdiction(int32_t ASemaine, const TypeCoordGrille& ADebut, const TypeCoordGrille& AFin,
                           const TCousinage& ACousinage, int32_t ASemaineCousin);

  std::vector<TypeInterdiction> FInterdictions;
  std::vector<TypeDomaine> FSemainesParPlace;
  bool FSemainesParPlaceAJour = false;
};

class TContrainteSitePauses : public TContrainteSite {
  KS_CLASSE_DECLAREE(TContrainteSitePauses, TContrainteSite)
 public:
  TContrainteSitePauses(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                        const TypeCardinalDomaineDynArray& ASites = {});
  ~TContrainteSitePauses() override;

  // The course's site per week and the places of the active site breaks.
  void Initialiser() override;
  // Per start place and week, the distance to the nearest cousin after the
  // course (before it), negative when that cousin is on another site (at
  // equal distance another site wins).
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // The weeks whose nearest cousin either way is on another site with no
  // active break between: _DSitesHeureTransition on the resource.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  const std::vector<int32_t>& Pauses() const { return FPauses; }

 private:
  void MettreAJour(std::unique_ptr<TIntegerParSemaineParPlace>& ATable, const TypeCoordGrille& ACoord,
                   const TypeDomaine& ADomaine, int32_t ADistance, uint32_t ASite);
  TypeDomaine SansPause(const TIntegerParSemaineParPlace& ATable, bool AHaut, const TypeCoordGrille& ACoord,
                        const TypeDomaine& ADomaine) const;

  std::array<int32_t, 52> FSiteParSemaine{};
  std::unique_ptr<TIntegerParSemaineParPlace> FDistancesCousinHaut;
  std::unique_ptr<TIntegerParSemaineParPlace> FDistancesCousinBas;
  std::vector<int32_t> FPauses;
};

class TContrainteSiteNbChangements : public TContrainteSite {
  KS_CLASSE_DECLAREE(TContrainteSiteNbChangements, TContrainteSite)
 public:
  TContrainteSiteNbChangements(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                               const TypeCardinalDomaineDynArray& ASites = {});
  ~TContrainteSiteNbChangements() override;

  // For each start place, the course's site per week at the slot it starts;
  // the maximum of the resource's kind.
  void Initialiser() override;
  // At each start place of the cousin's day from which the course would not
  // overlap it: the cousin's site at each of its slots (another site already
  // there makes the slot several sites).
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // Per evaluated week in which the course has a site: the changes of site
  // along the day above the maximum: _DSitesNbTransitions on the resource.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  int32_t Seuil() const { return FSeuil; }
  // At most ANombre sites get a 16-bit code (32766 otherwise; tests), before Appliquer.
  void LimiterCodesSites(int32_t ANombre) { FCodesSitesMax = std::clamp(ANombre, 0, 32766); }
  // The cells hold the sites themselves (more sites came than codes).
  bool SitesSansCodes() const { return !FOccupationLarge.empty(); }

 private:

  // The index of the cell (start place, slot of the day); false outside.
  bool IndiceCellule(const TypeCoordGrille& APlace, int32_t AHoraire, std::size_t& AIndice) const;
  // The code of ASite (0 none and -1 several stand for themselves); once
  // the codes run out, the cells take the sites themselves and ASite is answered.
  int32_t CodeSite(int32_t ASite);
  // ASite merged into the weeks ASemaines (bit w: week w) of cell AIndice.
  void EcrireSite(std::size_t AIndice, uint64_t ASemaines, int32_t ASite);

  int32_t FHorairesParJour = 0;
  // Per cell (start place, slot of the day), the site of each week: 0 none,
  // -1 several, else the code of the site (half the memory a search reads),
  // or the site itself in FOccupationLarge once more sites came than codes.
  std::vector<std::array<int16_t, 52>> FOccupation;
  std::vector<std::array<int32_t, 52>> FOccupationLarge;
  std::vector<int32_t> FSitesCodes;
  int32_t FCodesSitesMax = 32766;
  TypeDomaine FDomaineAvecSite;
  std::array<int32_t, 52> FSiteParSemaine{};
  int32_t FSeuil = 0;
};

// The generators, in the order the course evaluator lists them.
extern const TMetaContrainte TMetaContrainteSiteTrajet;         // teachers and teaching groups
extern const TMetaContrainte TMetaContrainteSiteTrajetLong;     // the same, when a travel is in days or weeks
extern const TMetaContrainte TMetaContrainteSitePauses;         // the same, sites changed on breaks
extern const TMetaContrainte TMetaContrainteSiteNbChangements;  // the kinds whose maximum is below the day

}  // namespace ks
