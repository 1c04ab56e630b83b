// Opening a base with another time grid than the one it was stored with:
// other working days, places per day, hours per day.
//
// The grid-conversion command makes a TGestionConversionGrilleHoraire with
// the chosen grid, registers it on the in-memory base (InscrireConversionGrille)
// before the file is read, and takes it off (RetirerConversionGrille) and
// frees it once the base is saved, whatever the outcome. While the file is
// read, AffecterDonneesLues takes the stored (old) grid from the time
// parameters just read and AffecterDonneesChoisies sets them to the new one;
// every reader that stores places of the week then asks ConvertirPlace or
// ConvertirPlaceDebutEtPlaceFin, and the course readers leave each course
// unplaced and record where it stood (SetInfosDeReplacement).
//
// When the reading of the base ends (evt_FinLectureBase on the base's event
// dispatcher) FinaliserTraitements runs and the base's session is marked as
// modified, so that the converted base is saved:
//   1. the last-operation tracking of courses is off, and on again at the
//      end, also on failure;
//   2. every course whose recorded state is placed (Impose, TjsPose, Pose) is
//      rewritten once with what it becomes (it passes through APoser, which no
//      one can see: only the end is written); a course of duration 0 gets the new places per
//      day as duration and EnEchec; a father gets the non-place and the
//      recorded state; a child or simple course its recorded place and state
//      (EnEchec when the recorded place is the non-place); each the recorded
//      weeks. A child or simple course left placed whose weeks now overlap
//      others (asked of the placement) is unplaced through the course
//      service (non-place, EnEchec, weeks 1 to 52 both as weeks and as
//      processing weeks, both forcing flags, no holiday placement, no lock,
//      no fixed self-hindering week, nothing removed outside the fraction);
//      a refusal is ignored and the next course follows;
//   3. the courses batch event (TEvenementBatchCours) is fired on the dispatcher;
//   4. unless a course placement is running, the father courses are
//      compacted through the course service (continuing past errors), an
//      error ignored.
//
// Places: a place of the week is grid day x places per day + place in the
// day; a grid day is the rank of a working day among the working days; days
// run from 1 (Monday) to 7. A grid whose places per day or places per hour is
// not positive converts nothing (both answers false): the stored grid of a
// damaged file never divides by zero.
//
// What the conversion asks of the course placement goes through
// IPlacementConversionGrille (given at creation, else found in the extension
// dictionary; without one no course overlaps, tracking is left alone and no
// placement is running).
//
// Threads: the main thread. Ownership: the command owns the conversion; the
// base only keeps it (not owned) while registered.
#pragma once

#include <unordered_map>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Interface.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/Domaine.h"
#include "model/sql/TextesCours.h"

namespace ks {

class TBaseXi;
class TBaseXiKS;
class TNetBase;
enum class TypeEvenementNetBase : uint8_t;

// The base's courses batch event: many courses changed at once.
using TEvenementBatchCours = TMethode<void(TBaseXiKS*)>;

// Where a course stood once converted.
struct TypeInfosPositionCours {
  int32_t Place = 0;
  TypeEtatCours Etat = TypeEtatCours::EnEchec;
  TypeDomaine Domaine;
};

struct IPlacementConversionGrille : virtual IInterface {
  KS_INTERFACE(IPlacementConversionGrille, "{7B3E0C52-94A1-4D6F-8E27-C51F0A9D3B84}")
  // A course-placement operation runs (a program-wide nesting count above 0).
  virtual bool PlacementCoursEnCours() = 0;
  // Switches the last-operation tracking of ABase's courses on or off.
  virtual void ActiverDerniereOperationCours(TBaseXiKS* ABase, bool AActiver) = 0;
  // The weeks in which course ACours (an article number), put at APlace,
  // overlaps other courses: an overlap evaluator on ABase and a master
  // context on the course's weeks with APlacesParJour and ANombreJours.
  virtual TypeDomaine DomaineDeSuperposition(TBaseXiKS* ABase, uint32_t ACours, int32_t APlace,
                                             int32_t APlacesParJour, int32_t ANombreJours) = 0;

 protected:
  ~IPlacementConversionGrille() = default;
};

class TGestionConversionGrilleHoraire : public TObject {
  KS_CLASSE_DECLAREE(TGestionConversionGrilleHoraire, TObject)
 public:
  // Subscribes to AGestionnaireEvenements (the base's dispatcher).
  TGestionConversionGrilleHoraire(TGestionnaireInvocateursMultiples* AGestionnaireEvenements, TBaseXiKS* ABaseXiKS,
                                  int32_t APlacesParJour, int32_t AHeuresParJour, uint8_t AJoursOuvres,
                                  IPlacementConversionGrille* APlacement = nullptr);
  ~TGestionConversionGrilleHoraire() override;
  TGestionConversionGrilleHoraire(const TGestionConversionGrilleHoraire&) = delete;
  TGestionConversionGrilleHoraire& operator=(const TGestionConversionGrilleHoraire&) = delete;

  // The old grid from the time parameters just read.
  void AffecterDonneesLues();
  // The time parameters set to the new grid.
  void AffecterDonneesChoisies();

  // The new place of old place AAncienne for a duration of ADuree new
  // places; false (and 0) when it has no counterpart.
  bool ConvertirPlace(int32_t AAncienne, int32_t ADuree, int32_t& ANouvelle) const;
  // The new first and last places of an old interval, written back as they
  // are found; false when nothing of it remains or it ends before it begins.
  bool ConvertirPlaceDebutEtPlaceFin(int32_t& APlaceDebut, int32_t& APlaceFin) const;

  // A resource's maxima read in the old grid, in the new one: places a day
  // and a week times new over old places per hour (integer division), at
  // most the new places per day and per week; with ATeacher (a teacher),
  // days a week at most the new working days and half-days twice that. A
  // damaged stored grid leaves the places as they are.
  void ConvertirMaximaRessource(int32_t& AMaxHeuresJour, int32_t& AMaxHeuresHebdo, bool AProfesseur,
                                int32_t& AJoursParSemaine, int32_t& ADemiJoursParSemaine) const;

  void SetInfosDeReplacement(uint32_t AIdentCours, const TypeInfosPositionCours& AInfos);
  bool GetInfosDeReplacement(uint32_t AIdentCours, TypeInfosPositionCours& AInfos) const;

  void FinaliserTraitements();

  // The old grid (after AffecterDonneesLues).
  int32_t NonPlaceAConvertir() const { return FNONPLACEAConvertir; }
  int32_t PlacesParJourAConvertir() const { return FPlacesParJourAConvertir; }
  int32_t PlacesParHeureAConvertir() const { return FPlacesParHeureAConvertir; }

 private:
  void SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);
  void Desabonner();
  void ReplacerCours(IPlacementConversionGrille* APlacement);
  Ptr<IPlacementConversionGrille> Placement() const;
  // The new grid as the time parameters hold it.
  int32_t NouvellesPlacesParHeure() const;
  int32_t NouvellesPlacesParJour() const;

  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;  // nil once the base closes
  TBaseXiKS* FBaseXiKS;
  int32_t FPlacesParJourChoisiPourConversion;
  int32_t FHeuresParJourChoisiPourConversion;
  uint8_t FJourOuvresChoisiPourConversion;
  TJoursOuvres FJoursOuvresChoisis;
  TJoursOuvres FJoursOuvresAConvertir;
  int32_t FNONPLACEAConvertir = 0;
  int32_t FPlacesParJourAConvertir = 0;
  int32_t FPlacesParHeureAConvertir = 0;
  std::unordered_map<uint32_t, TypeInfosPositionCours> FInfosReplacementCours;
  Ptr<IPlacementConversionGrille> FPlacement;
};

// Registers AConversion on ABase (not owned); EListError when it holds one.
void InscrireConversionGrille(TBaseXi* ABase, TGestionConversionGrilleHoraire* AConversion);
// Takes ABase's conversion off; the conversion, nil when none.
TGestionConversionGrilleHoraire* RetirerConversionGrille(TBaseXi* ABase);
// The conversion ABase holds; nil when none.
TGestionConversionGrilleHoraire* ConversionGrille(const TBaseXi* ABase);

}  // namespace ks
