// The two constraint kinds that look beyond one week:
// - TContrainteMaxPresenceAnnuelle: the number of days in the year on which
//   a teacher is present may not exceed its maximum (JoursParAnMaximum).
//   Adding the course on a set of weeks can only be judged on all those
//   weeks together, so the kind also hands the evaluation a week voter
//   (TEvaluateurDomaineMaxPresenceAnnuelle) that refuses, during the choice
//   of the best weeks of a place, each week that would add days beyond the
//   maximum. A presence is a mask per week: bit j set when the teacher is
//   present on grid day j.
// - TContrainteValeurPlace (place values only): how well the course fits the
//   free runs of a teacher's or teaching group's day (gaps made, grouping,
//   odd half-hours), with the calculator weights of the master context; the
//   computation works on a per-resource table of the week's places
//   (TEvalRess).
//
// The presence of the cousins does not depend on the start place (a cousin
// present on a day is present whatever the place of the course), so it is
// kept once for every place.
//
// Ownership and threads: as every constraint (Contraintes.h); the voter
// belongs to its constraint.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "placement/contextes/ContexteMaster.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/contraintes/Cumuls.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluation/Evaluation.h"

namespace ks {

class TBaseXiKS;
class TContexteEvalCours;
class TRessourceEvalueeKS;
enum class TypeGenreRessource : uint8_t;

class TEvaluateurDomaineMaxPresenceAnnuelle;

class TContrainteMaxPresenceAnnuelle : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteMaxPresenceAnnuelle, TContrainteCousins)
 public:
  // The fixed, synchronous and outside cousins (its own course's too).
  static constexpr TypeDependancesCousinages cDependances{
      TypeDependanceCousinage::cFixe, TypeDependanceCousinage::cSynchrone, TypeDependanceCousinage::cHorsDomaine,
      TypeDependanceCousinage::cHorsDomaineSelf};

  // ASeuilJours: the teacher's maximum of days a year.
  TContrainteMaxPresenceAnnuelle(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                 int32_t ASeuilJours);
  ~TContrainteMaxPresenceAnnuelle() override;

  // The cousin recorded at each start place on its weeks on any day less
  // those it overlaps the place directly; its day joins the presence on its
  // own-day weeks.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // The cousin recorded at each start place on the evaluated weeks; its day
  // joins the presence on its weeks on any day; for the course itself, also
  // the course's own presence on the evaluated weeks it is placed in.
  void ContribuerCousinageHorsDomaine(const TCousinage& ACousinage, bool AEstSelf) override;
  // When the teacher is already present on at least its maximum of days:
  // _DMaxJoursAnnuelsRessource on the weeks to diagnose (among its presence
  // weeks and the evaluated weeks outside the course's potential weeks) in
  // which it is not present on the place's day yet. The symptom the voter
  // kept for this place, when there is one.
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override;
  TEvaluateurDomaine* GetEvaluateurDomaine() override;
  TypeCategoriesContraintes GetCategories() const override {
    return TypeCategoriesContraintes{TypeCategorieContrainte::cCategorieContrainteInterSemaine};
  }

  // The week test: whether the course at ACoord on the weeks ACandidates
  // (those among the teacher's presence) keeps the year within the maximum,
  // or adds no day. AAvecResidu: the course's own presence in the other
  // evaluated weeks counts.
  bool AccepterSemaines(const TypeCoordGrille& ACoord, const TypeDomaine& ACandidates, bool AAvecResidu) const;
  // The days of presence of the year (the sum over the days of their weeks).
  int32_t JoursDePresence() const;
  int32_t SeuilJours() const { return FSeuilJours; }

 private:
  friend class TEvaluateurDomaineMaxPresenceAnnuelle;
  // The weeks of AFiltre in which the mask of ACumul has bit AJour.
  static TypeDomaine PresenceDuJour(const TCumul& ACumul, int32_t AJour, const TypeDomaine& AFiltre);
  int32_t NombreJours() const;
  // The year's counts the week test reads, made again after a contribution.
  void PreparerBilan() const;

  int32_t FSeuilJours;
  // The presence of the cousins and that of the course itself, per week.
  TCumul FPresenceJours;
  TCumul FPresenceSeancesSoiMeme;
  bool FAvecPresence = false;
  bool FAvecPresenceSoiMeme = false;
  // What the week test needs of the presence, kept between contributions:
  // the week test is asked for every week of every start place, its answer
  // depends only on the place's day and the candidate weeks, so the year is
  // summed once here and a test reads a few words.
  struct TypeBilanPresence {
    bool Valide = false;
    // The days of presence of the year (the cousins' only).
    int32_t Jours = 0;
    // The days the course's own presence adds to the cousins' in its other
    // weeks: in all, and bit by bit of the weekly count (the weeks whose
    // count has bit k), so that the count over any weeks is a few bit counts.
    int32_t JoursResidu = 0;
    std::array<uint64_t, 5> PlansResidu{};
    // Per grid day, the weeks the cousins are present on that day.
    std::array<uint64_t, 31> SemainesDuJour{};
  };
  mutable TypeBilanPresence FBilan;
  // The symptom the voter kept, and the place it was kept for.
  TypeElementDiagnostic FDiagSpecial;
  TypeCoordGrille FCoordDiagSpecial = TypeCoordGrille::HorsGrille();
  std::unique_ptr<TEvaluateurDomaineMaxPresenceAnnuelle> FEvaluateur;
};

// Votes week by week on the annual maximum at one place.
class TEvaluateurDomaineMaxPresenceAnnuelle : public TEvaluateurDomaine {
  KS_CLASSE_DECLAREE(TEvaluateurDomaineMaxPresenceAnnuelle, TEvaluateurDomaine)
 public:
  explicit TEvaluateurDomaineMaxPresenceAnnuelle(TContrainteMaxPresenceAnnuelle& AContrainte)
      : FContrainte(AContrainte) {}

  // Keeps the place, no week refused yet; the constraint's kept symptom goes.
  void Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) override;
  void ContribuerSemaine(int32_t, TypeValeurSemaine&) override {}
  // The week test on the weeks taken so far plus this one: accepted, or
  // refused (and remembered).
  TypeAcceptationSemaine AccepterSemaine(int32_t ASemaine, bool AAvecDomaineResidu,
                                         const TypeDomaine& ADomaineSupp) override;
  // When every week was refused: the weeks of ADomaineTeste refused here
  // become the constraint's kept _DMaxJoursAnnuelsRessource for this place.
  void CompleterDiagnosticToutRefuseCauseResidu(const TypeDomaine& ADomaineTeste) override;

 private:
  TContrainteMaxPresenceAnnuelle& FContrainte;
  TypeCoordGrille FCoord = TypeCoordGrille::HorsGrille();
  TypeDomaine FSemainesRefusees;
  bool FToutRefuse = true;
};

// The free runs of one resource's days, place by place and week by week,
// and the value of a course put there. Places are week places (day times
// places a day plus slot). A day is cut into segments at its start, the
// lunch range (or the half-day place) and its end.
class TEvalRess : public TObject {
  KS_CLASSE_DECLAREE(TEvalRess, TObject)
 public:
  // The places of the week of ABaseXi, every record zero, the segment starts.
  explicit TEvalRess(TBaseXiKS& ABaseXi);
  ~TEvalRess() override;
  TEvalRess(const TEvalRess&) = delete;
  TEvalRess& operator=(const TEvalRess&) = delete;

  // Every place free up to its segment's ends in every week, no cousin.
  void Initialiser(TypeGenreRessource AGenreRessource);
  // Places APlaceDebut to APlaceFin blocked on ADomaineAjout.
  void AjouterIndisponibilite(int32_t APlaceDebut, int32_t APlaceFin, const TypeDomaine& ADomaineAjout);
  // A cousin of ADuree places from APlaceDebut on ADomaineAjout.
  void AjouterCousin(int32_t APlaceDebut, int32_t ADuree, const TypeDomaine& ADomaineAjout);
  // The value of a course of ADuree places at APlace in week ASemaine,
  // within plus or minus 32766 (0 for a place outside the week).
  int32_t ValeurDeLaPlace(int32_t APlace, int32_t ASemaine, int32_t ADuree,
                          const TypePonderationsCalculateur& APonderationsCalculateur);

  // What the computation reads of a place in a week (tests).
  struct TypeEtatPlace {
    bool CousinAvant = false;
    bool CousinApres = false;
    int32_t DistanceCousin = 0;
    int32_t LibreAvant = 0;
    int32_t LibreApres = 0;
  };
  TypeEtatPlace EtatPlace(int32_t APlace, int32_t ASemaine) const;
  const std::vector<int32_t>& Segments() const { return FBreaks; }
  // The computations made since the creation (the others came from the cache).
  int64_t NombreCalculs() const { return FNombreCalculs; }

 private:
  struct TypePlaceEval {
    TypeDomaine SemainesCousinAvant;
    TypeDomaine SemainesCousinApres;
    std::array<uint8_t, 52> DistanceCousin{};
    std::array<uint8_t, 52> LibreAvant{};
    std::array<uint8_t, 52> LibreApres{};
  };
  void AjouterOccupation(int32_t APlaceDebut, int32_t APlaceFin, const TypeDomaine& ADomaine, bool ACousin);

  int32_t FNombre = 0;
  int32_t FPlacesParJour = 1;
  std::vector<int32_t> FBreaks;  // segment starts, strictly increasing, then the places a day
  std::vector<TypePlaceEval> FTable;
  TypeGenreRessource FGenreRessource;
  // The last computation: its inputs and its result.
  struct TypeCache {
    bool Valide = false;
    int32_t Place = 0, Duree = 0;
    bool Avant = false, Apres = false;
    uint8_t Octets[5] = {};
    int32_t Poids[4] = {};
    int32_t Valeur = 0;
  } FCache;
  int64_t FNombreCalculs = 0;
};

class TContrainteValeurPlace : public TContrainteCousins {
  KS_CLASSE_DECLAREE(TContrainteValeurPlace, TContrainteCousins)
 public:
  // The resource's table, its unavailabilities (not its wishes) on the evaluated weeks.
  TContrainteValeurPlace(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  ~TContrainteValeurPlace() override;

  // The cousin's place, duration and weeks on any day into the table.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  void CalculerDiagnostic(const TypeCoordGrille&, TDiagnosticPlace&) override {}
  // Each evaluated week's value of the place as GVP_AncienneValeurEvalRess.
  void CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) override;
  TEvalRess& EvalRess() const { return *FEvalRess; }

 private:
  std::unique_ptr<TEvalRess> FEvalRess;
};

// The generators, in the order the course evaluator lists them.
extern const TMetaContrainte TMetaContrainteValeurPlace;          // with place values: teachers, teaching groups
extern const TMetaContrainte TMetaContrainteMaxPresenceAnnuelle;  // each teacher with a maximum of days a year

}  // namespace ks
