/*
 * Builds and evaluates four timetable rules for a course being placed: room for lunch, breaks not
 * straddled, spacing between courses, and maximum worked days and half-days. The generators at the
 * end read the settings and the evaluated resources and return the constraints that have something
 * to check. A constraint first prepares its state; the three based on cousins then fold each fixed
 * cousin into a table indexed by start place. CalculerDiagnostic later reads that state for one
 * start place and adds an element for the weeks on which the rule fails. The lunch rule depends on
 * this order, since its table is sized by the grid that Applicable computes.
 */
#include "placement/catalogue/ContraintesJournee.h"

#include <algorithm>
#include <cstdint>

#include "core/containers/CompteBits.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Objet.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TextesGenres.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/moteur/Semaines.h"

namespace ks {

// The placeholders are filled by position: the generators pass start, end and duration here, then
// number, days and half-days, then teachers and classes for the two strings below. Reordering a
// text means reordering the matching Format call.
KS_CHAINE_RESSOURCE(ContraintesJournee, TracePlageDemiPension,
                    "Demi-pension : plage %d à %d ou service %d hors limites, lue comme aucune règle")
KS_CHAINE_RESSOURCE(ContraintesJournee, TraceJoursNegatifs,
                    "Ressource %u : maximum de jours (%d) ou de demi-journées (%d) négatif, lu comme aucun maximum")
KS_CHAINE_RESSOURCE(ContraintesJournee, TraceEspacementNegatif,
                    "Espacement minimum négatif (professeurs %d, classes %d), lu comme aucun espacement")

namespace {

const QString cTracePlacementJournee = QStringLiteral("Placement");

// Shared by GenererEspacementCours and TContrainteEspacementCours::Initialiser, which must agree
// on the kinds: a kind accepted by the generator alone would get a constraint whose spacing is 0.
bool EstGroupeEnseignementJournee(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

// The getters of TOccupationDP return a reference, so a place outside the grid needs an object of
// static lifetime to refer to. Its zeros read as no block at all, since a stored value is the
// block length plus 1.
const TypeIntegerParSemaine cOccupVide = {};

// Bit 3j for each day j of the first ANbJours (at most 10): the first of
// the three flags of each day of a presence mask.
uint32_t MasqueJoursDJT(int32_t ANbJours) {
  // Five days give bits 0, 3, 6, 9 and 12, that is 0x1249. Ten days end with flags at bits 27 to
  // 29, so a mask also fits a signed 32-bit integer without touching the sign.
  uint32_t m = 0;
  for (int32_t j = 0; j < std::min(ANbJours, 10); ++j) m |= uint32_t(1) << (3 * j);
  return m;
}

// The days worked (their day flag) among AJours.
int32_t JoursDJT(uint32_t AMasque, uint32_t AJours) { return CompterBits32((AMasque >> 2) & AJours); }

// The half-days worked among AJours: the afternoon and morning flags, and
// one for a course within the lunch range alone (the day flag only).
int32_t DemiJoursDJT(uint32_t AMasque, uint32_t AJours) {
  // Day flag set, morning and afternoon both clear. A day mask of 7 counts 2 half-days, 6 counts
  // 1, and 4 counts 1. A course inside lunch joined to a morning course gives 4 | 6 = 6, still 1,
  // so the lunch course adds nothing on a half-day already worked.
  const uint32_t seul = (AMasque >> 2) & ~(AMasque >> 1) & ~AMasque;
  // The three sets are disjoint once shifted to distinct bits of each day.
  return CompterBits32((AMasque & AJours) | (((AMasque >> 1) & AJours) << 1) | ((seul & AJours) << 2));
}

}  // namespace

// The result is a borrowed pointer: callers test it for null and do not release it.
IParametresDemiPension* ParametresDemiPensionDe(TBaseXiKS& ABase) {
  TParametresBase* p = ABase.Parametres(TypeParametresKS::pkDemiPension);
  // Parameter sets are not counted (the engine frees them): the answer outlives the Ptr.
  return p ? Supports<IParametresDemiPension>(p).get() : nullptr;
}

// --- TOccupationDP ---

TOccupationDP::TOccupationDP(const TypeGrille& AGrille)
    : FGrille(AGrille), FOccupDP(std::size_t(std::max(AGrille.NbCases(), 0))) {}

// Single bounds check of the table: a null result makes the setters do nothing and the getters
// answer zeros. The two non-const setters cast the const away from what it returns, which is valid
// because the vector itself is not const.
const TOccupationDP::TypeOccup* TOccupationDP::Occup(const TypeCoordGrille& ACoord) const {
  int32_t i;
  return FGrille.Lineariser_(ACoord, i) ? &FOccupDP[std::size_t(i)] : nullptr;
}

void TOccupationDP::Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AValAvant,
                                int32_t AValApres) {
  // Weeks are numbered from 1 and the arrays from 0, hence w - 1 here and in the other week loops.
  auto* o = const_cast<TypeOccup*>(Occup(ACoord));
  if (!o) return;
  o->DomaineDP = ADomaine;
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    o->OccupAvant[w - 1] = AValAvant;
    o->OccupApres[w - 1] = AValApres;
  });
}

const TypeIntegerParSemaine& TOccupationDP::GetDureeAvant(const TypeCoordGrille& ACoord) const {
  const TypeOccup* o = Occup(ACoord);
  return o ? o->OccupAvant : cOccupVide;
}

const TypeIntegerParSemaine& TOccupationDP::GetDureeApres(const TypeCoordGrille& ACoord) const {
  const TypeOccup* o = Occup(ACoord);
  return o ? o->OccupApres : cOccupVide;
}

// Values can only go down, so contributions from several cousins accumulate as a minimum. The max
// inside expresses a choice between two blocks: the gap up to the cousin (AValeurMax) or the block
// on the cousin's far side (AValeurs). With a current value of 4, a gap value of 2 and a far value
// of 3, the result is 3.
void TOccupationDP::SetCumulMax(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AValeurMax,
                                const TypeIntegerParSemaine& AValeurs, bool AAvant) {
  auto* o = const_cast<TypeOccup*>(Occup(ACoord));
  if (!o) return;
  TypeIntegerParSemaine& cible = AAvant ? o->OccupAvant : o->OccupApres;
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    const int32_t m = std::max(AValeurMax, AValeurs[w - 1]);
    if (m < cible[w - 1]) cible[w - 1] = m;
  });
}

void TOccupationDP::GetDomainesDansSeuil(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                         int32_t ADureeService, bool ABloqueDebut, bool ABloqueFin,
                                         TypeDomaine& ABloqueAvant, TypeDomaine& ABloqueApres) const {
  // A side flagged as blocked takes the whole of ADomaine at once, including weeks outside
  // DomaineDP, and this holds even when the place is outside the grid. The caller therefore has to
  // restrict the result to the presence weeks.
  ABloqueAvant = ABloqueDebut ? ADomaine : cDomaineVide;
  ABloqueApres = ABloqueFin ? ADomaine : cDomaineVide;
  const TypeOccup* o = Occup(ACoord);
  if (!o) return;
  ParcourirSemaines(ADomaine * o->DomaineDP, [&](int32_t w) {
    // The stored value is the block length plus 1, so >= means that the block is too short. For a
    // service of 2, a stored 3 (2 free slots) passes and a stored 2 (1 free slot) blocks the week.
    if (!ABloqueDebut && ADureeService >= o->OccupAvant[w - 1]) ABloqueAvant.AjouterSemaine(w);
    if (!ABloqueFin && ADureeService >= o->OccupApres[w - 1]) ABloqueApres.AjouterSemaine(w);
  });
}

// --- TContrainteDemiPension ---

TContrainteDemiPension::TContrainteDemiPension(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource)
    : TContrainteCousins(AContexte, ARessource, true) {}

TContrainteDemiPension::~TContrainteDemiPension() = default;

// The order matters: Applicable sets the range, the service and FGrilleDP, which Initialiser and
// AccepterCousinage read.
bool TContrainteDemiPension::Appliquer() { return Applicable() && TContrainteCousins::Appliquer(); }

bool TContrainteDemiPension::Applicable() {
  auto& contexte = static_cast<TContexteEvalCours&>(*FContexte);
  IParametresDemiPension* parametres = ParametresDemiPensionDe(contexte.BaseXi());
  if (!parametres) return false;
  FDebutDemiPension = parametres->GetDebut();
  FFinDemiPension = parametres->GetFin();
  FDureeService = parametres->GetDuree();
  const int32_t d = FContexte->DureeEvaluee();
  const TypeGrille& master = FContexte->GrilleMaster();
  const TypeGrille& eval = FContexte->GrilleEval();
  if (eval.EstVide()) return false;
  // The earliest start whose last slot falls in the range. With a range starting at 8 and a
  // duration of 2, it is 7: the course takes slots 7 and 8. An earlier start leaves the range
  // untouched and needs no check.
  const int32_t premier = std::max(FDebutDemiPension - d + 1, master.FCoordDebut.Horaire);
  const int32_t dernier = std::min(FFinDemiPension, master.FCoordFin.Horaire);
  FGrilleDP.Init({eval.FCoordDebut.Jour, premier}, {eval.FCoordFin.Jour, dernier});
  if (dernier < premier) return false;
  // Neither the start of the day to the end of the range nor the start of
  // the range to the end of the day holds the course and the service.
  const int64_t avecService = int64_t(d) + FDureeService;
  // Both tests must fail to hold the course and the service before the rule is dropped; one
  // sufficient side keeps it.
  return !(avecService > FFinDemiPension && avecService > int64_t(master.FCoordFin.Horaire) - FDebutDemiPension);
}

TypeDomaine TContrainteDemiPension::DomainePresence() const {
  const auto& contexte = static_cast<const TContexteEvalCours&>(*FContexte);
  const auto* r = static_cast<const TRessourceEvalueeKS*>(FRessource);
  // Without a resource the presence is empty, so the diagnostic finds no week to refuse.
  return r ? contexte.GetDomaineRessource(r->FDomainePresence) : cDomaineVide;
}

// Fills the table as if the course were alone in the day; the cousins then lower it. With a range
// of 8 to 12, a duration of 2 and a start at 9, the values are 2 before (slot 8 free) and 2 after
// (slot 11 free), so a service of 2 fits on neither side. A start at 10 gives 3 before, slots 8
// and 9, and the service fits.
void TContrainteDemiPension::Initialiser() {
  FOccupationDP = std::make_unique<TOccupationDP>(FGrilleDP);
  const TypeDomaine presence = DomainePresence();
  const int32_t d = FContexte->DureeEvaluee();
  TypeParcoursGrille parcours;
  parcours.Init(FGrilleDP);
  while (parcours.MoveNext()) {
    const int32_t h = parcours.Courant.Horaire;
    // The clamp to 0 covers a course starting before the range or ending beyond it, where the
    // difference would be negative.
    FOccupationDP->Initialiser(parcours.Courant, presence, std::max(0, h - FDebutDemiPension + 1),
                               std::max(0, FFinDemiPension - h - d + 1));
  }
}

bool TContrainteDemiPension::AccepterCousinage(const TCousinage& ACousinage,
                                               TypeDependanceCousinage ADependance) const {
  if (!TContrainteCousins::AccepterCousinage(ACousinage, ADependance)) return false;
  const TypeCoordGrille c = ACousinage.CoordCousin;
  // Strict comparisons on a half-open range: a cousin ending exactly where lunch starts, or
  // starting exactly where it ends, takes no lunch slot and is ignored.
  return c.Horaire < FFinDemiPension && c.Horaire + ACousinage.DureeCousin > FDebutDemiPension &&
         FGrilleDP.ContientJour(c.Jour);
}

// A cousin splits the free time on one side of the course into the gap between the two and the
// block beyond the cousin; the larger one counts. Example with a range of 8 to 12, a duration of 1
// and a one-slot cousin at 10: a course at 8 had 4 after it (slots 9 to 11). The gap gives 10 - 8
// - 1 + 1 = 2 and slot 11 beyond the cousin gives 2, so the value drops to 2, one free slot.
void TContrainteDemiPension::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  if (!FOccupationDP) return;
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t h0 = ACousinage.CoordCousin.Horaire;
  const int32_t l = ACousinage.DureeCousin;
  const int32_t d = FContexte->DureeEvaluee();
  const TypeDomaine& semaines = ACousinage.DomaineCousinageMemeJour;
  // Both read before any change.
  TypeIntegerParSemaine apres, avant;
  // A course starting at h0 + l - d would end together with the cousin, so its value after is the
  // block beyond the cousin. In the same way, the value before a course starting at h0 is the
  // block preceding the cousin. If either place lies outside the table, zeros are read and the gap
  // alone counts.
  std::copy_n(FOccupationDP->GetDureeApres({jour, h0 + l - d}), 52, apres);
  std::copy_n(FOccupationDP->GetDureeAvant({jour, h0}), 52, avant);
  // The course before the cousin.
  for (int32_t h = FGrilleDP.FCoordDebut.Horaire; h <= h0 - d; ++h)
    if (FGrilleDP.Contient({jour, h})) FOccupationDP->SetCumulMax({jour, h}, semaines, h0 - h - d + 1, apres, false);
  // The course after the cousin.
  for (int32_t h = h0 + l; h <= FFinDemiPension - 1; ++h)
    FOccupationDP->SetCumulMax({jour, h}, semaines, h - h0 - l + 1, avant, true);
}

void TContrainteDemiPension::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  // A start outside FGrilleDP is not judged by this rule.
  if (!FOccupationDP || !FGrilleDP.Contient(ACoord) || ADiagCible.FDomaineDiag.EstVide()) return;
  TypeDomaine avant, apres;
  FOccupationDP->GetDomainesDansSeuil(ACoord, ADiagCible.FDomaineDiag, FDureeService,
                                      FDebutDemiPension >= ACoord.Horaire, ACoord.Horaire >= FFinDemiPension - 1,
                                      avant, apres);
  // Lunch is lost only where both sides are blocked, hence the intersection. The presence is
  // applied again because a flagged side contains every week asked for, even those when the
  // resource is absent.
  const TypeDomaine refusees = avant * apres * DomainePresence();
  if (refusees.EstVide()) return;
  TypeElementDiagnostic e;
  e.InitPourRessource(TypeSymptome::_DDemiPension, FRessource, refusees);
  ADiagCible.Ajouter(e);
}

// --- TContrainteRecreation ---

TContrainteRecreation::TContrainteRecreation(TContexteEvalCours& AContexte) : TContrainte(AContexte) {}

TContexteEvalCours& TContrainteRecreation::ContexteCours() const {
  return static_cast<TContexteEvalCours&>(*FContexte);
}

bool TContrainteRecreation::Appliquer() {
  // Cleared first so that applying the constraint again does not pile up the same breaks.
  FRecres.clear();
  IParametresDemiPension* parametres = ParametresDemiPensionDe(ContexteCours().BaseXi());
  if (!parametres) return false;
  for (int32_t pause = 1; pause <= 4; ++pause)
    if (parametres->GetPauseActive(pause)) FRecres.push_back(parametres->GetPausePlace(pause));
  return !FRecres.empty();
}

void TContrainteRecreation::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (ADiagCible.FDomaineDiag.EstVide()) return;
  // Last slot taken by the course, inclusive.
  const int32_t fin = ACoord.Horaire + FContexte->DureeEvaluee() - 1;
  for (int32_t r : FRecres) {
    // A break at r lies between slots r - 1 and r. For r = 4 and a duration of 2, a start at 3
    // takes slots 3 and 4 and is refused; starts at 2 (slots 2 and 3) and at 4 are accepted.
    if (ACoord.Horaire < r && fin >= r) {
      TypeElementDiagnostic e;
      e.InitPourCours(TypeSymptome::_DPauses, ADiagCible.FDomaineDiag);
      ADiagCible.Ajouter(e);
      // One element already covers all the weeks being diagnosed, so a second straddled break
      // would add nothing but a duplicate.
      return;
    }
  }
}

// --- TContrainteEspacementCours ---

TContrainteEspacementCours::TContrainteEspacementCours(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource)
    : TContrainteCousins(AContexte, ARessource, true, {TypeDependanceCousinage::cFixe}) {}

void TContrainteEspacementCours::Initialiser() {
  // Reset first, so that a missing resource or parameter set, or a kind with no spacing, leaves 0
  // and the contribution loop records nothing.
  FEspacement = 0;
  const auto* r = static_cast<const TRessourceEvalueeKS*>(FRessource);
  IParametresDemiPension* parametres =
      ParametresDemiPensionDe(static_cast<TContexteEvalCours&>(*FContexte).BaseXi());
  if (!r || !parametres) return;
  if (r->FContenu.Genre == TypeGenreRessource::Professeur)
    FEspacement = parametres->GetEspacementMinimumProfesseur();
  else if (EstGroupeEnseignementJournee(r->FContenu.Genre))
    FEspacement = parametres->GetEspacementMinimumClasse();
  // The generator lets a negative setting through when the other one is positive; here it becomes
  // no spacing.
  FEspacement = std::max(FEspacement, 0);
}

void TContrainteEspacementCours::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const TypeGrille& grille = FContexte->GrilleEval();
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t h0 = ACousinage.CoordCousin.Horaire;
  const int32_t d = FContexte->DureeEvaluee();
  // k is the number of free slots left between the two courses, and each k below the spacing is
  // too few. With a spacing of 2, a one-slot cousin at 6 and a duration of 2, the starts recorded
  // are 4 and 3 before it, then 7 and 8 after it. A start at 2 leaves slots 4 and 5 free and is
  // not recorded.
  for (int32_t k = 0; k < FEspacement; ++k) {
    // The course would end k slots before the cousin, or start k slots after it.
    if (h0 - k - d >= grille.FCoordDebut.Horaire) DomaineContribution({jour, h0 - k - d}, ACousinage);
    if (h0 + ACousinage.DureeCousin + k <= grille.FCoordFin.Horaire)
      DomaineContribution({jour, h0 + ACousinage.DureeCousin + k}, ACousinage);
  }
}

void TContrainteEspacementCours::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (!FGenantsParPlace || ADiagCible.FDomaineDiag.EstVide()) return;
  // Several cousins may be recorded at one place; the chain is walked to its end so that each one
  // concerned gets its own diagnostic.
  for (const TInfoPlace* n = FGenantsParPlace->GetInfo(ACoord); n; n = n->FInfoSuivante)
    if (n->Concerne(ADiagCible.FDomaineDiag))
      ADiagCible.AjouterCousinageMemeJour(TypeSymptome::_DEspacementCours,
                                          *reinterpret_cast<const TCousinage*>(n->Reference));
}

// --- TContrainteDJT ---

TContrainteDJT::TContrainteDJT(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource, int32_t ASeuilJour,
                               int32_t ASeuilDemiJour)
    : TContrainteCousins(AContexte, ARessource, false),
      FSeuilJour(ASeuilJour),
      FSeuilDemiJour(ASeuilDemiJour),
      FMasqueJours(MasqueJoursDJT(AContexte.GrilleMaster().FNbJours)),
      FPresenceParPlace(std::make_unique<TCumulParPlace>(AContexte.GrilleEval(), ARessource, false)) {
  IParametresDemiPension* parametres = ParametresDemiPensionDe(AContexte.BaseXi());
  if (!parametres) {
    // With no lunch setting to read, the day is cut in the middle of its slots. Both bounds are
    // equal, so the midday range is empty.
    FDebutMidi = FApresFinMidi = AContexte.GrilleMaster().FNbHoraires / 2;
    return;
  }
  // The lunch range serves as midday only if the rule is active, the range is not empty and it
  // covers this kind of resource. Otherwise the half-day place gives a single cut.
  const bool regle = ARessource && parametres->GetActivation() && parametres->GetDebut() < parametres->GetFin() &&
                     parametres->GetGenresRessources().Contient(GenreRessourceEnGenreRessourceEx(ARessource->FContenu.Genre));
  if (regle) {
    FDebutMidi = parametres->GetDebut();
    FApresFinMidi = parametres->GetFin();
  } else {
    FDebutMidi = FApresFinMidi = parametres->GetPlaceDemiJournee();
  }
}

TContrainteDJT::~TContrainteDJT() = default;

int32_t TContrainteDJT::Masque(const TypeCoordGrille& ACoord, int32_t ADuree) const {
  // Three flags for each of ten days fill 30 bits; a day beyond that would shift out of the
  // integer. The 0 returned makes ContribuerCousinageFixe skip the cousin and leaves the counts of
  // CalculerDiagnostic unchanged.
  if (ACoord.Jour < 0 || ACoord.Jour > 9) return 0;
  // The day flag is set whatever the hour. With midday from 4 to 6, a course at 1 lasting 2 gives
  // 4 | 2 = 6, and a one-slot course at 5 gives 4 alone. On day 2 the first mask becomes 6 << 6 =
  // 384.
  int32_t m = 4;
  if (ACoord.Horaire <= FDebutMidi) m |= 2;
  if (ACoord.Horaire + ADuree > FApresFinMidi) m |= 1;
  return m << (3 * ACoord.Jour);
}

int32_t TContrainteDJT::JoursTravailles(int32_t AMasque) const { return JoursDJT(uint32_t(AMasque), FMasqueJours); }

int32_t TContrainteDJT::DemiJoursTravailles(int32_t AMasque) const {
  return DemiJoursDJT(uint32_t(AMasque), FMasqueJours);
}

// The maxima apply to a whole week, so a cousin on one day weighs on a start place of any other
// day: its mask goes to every place of the grid, not just those near it. Joining masks with a
// bitwise or makes two cousins on the same half-day count once.
void TContrainteDJT::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const int32_t masque = Masque(ACousinage.CoordCousin, ACousinage.DureeCousin);
  if (masque == 0) return;
  TypeParcoursGrille parcours;
  parcours.Init(FContexte->GrilleEval());
  while (parcours.MoveNext()) {
    const TypeDomaine d = DomaineContribution(parcours.Courant, ACousinage);
    if (!d.EstVide()) FPresenceParPlace->DisjonctionCumul(parcours.Courant, ACousinage, d, masque);
  }
}

void TContrainteDJT::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  const TCumul* cumul = FPresenceParPlace->GetCumul(ACoord);
  if (!cumul || ADiagCible.FDomaineDiag.EstVide()) return;
  const auto m = uint32_t(Masque(ACoord, FContexte->DureeEvaluee()));
  const uint32_t masqueJours = FMasqueJours;
  TypeDomaine jours, demiJours;
  ParcourirSemaines(ADiagCible.FDomaineDiag, [&](int32_t w) {
    const auto p = uint32_t(cumul->CumulParSemaine[w - 1]);
    // The week's presence with the evaluated course added, compared below with p, the presence
    // without it.
    const uint32_t avec = p | m;
    if (FSeuilJour > 0) {
      const int32_t n = JoursDJT(avec, masqueJours);
      // The second condition accepts a course that adds no worked day, even when the maximum is
      // already passed. With a maximum of 3 and 4 days worked, a course on one of those days keeps
      // the count at 4 and is accepted; on a fifth day it is refused. Half-days follow the same
      // logic.
      if (n > FSeuilJour && n > JoursDJT(p, masqueJours)) jours.AjouterSemaine(w);
    }
    if (FSeuilDemiJour > 0) {
      const int32_t n = DemiJoursDJT(avec, masqueJours);
      if (n > FSeuilDemiJour && n > DemiJoursDJT(p, masqueJours)) demiJours.AjouterSemaine(w);
    }
  });
  TypeElementDiagnostic e;
  if (!jours.EstVide()) {
    e.InitPourRessource(TypeSymptome::_DMaxJoursTravailles, FRessource, jours);
    ADiagCible.Ajouter(e);
  }
  if (!demiJours.EstVide()) {
    e.InitPourRessource(TypeSymptome::_DMaxDemiJoursTravailles, FRessource, demiJours);
    ADiagCible.Ajouter(e);
  }
}

// --- generators ---

namespace {

TypeListeContraintes GenererDemiPension(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  // A context of another type yields an empty list, not an error; the other generators do the
  // same.
  if (!contexte) return liste;
  IParametresDemiPension* parametres = ParametresDemiPensionDe(contexte->BaseXi());
  if (!parametres || !parametres->GetActivation()) return liste;
  const int32_t debut = parametres->GetDebut();
  const int32_t fin = parametres->GetFin();
  if (debut > fin || parametres->GetDuree() < 0)
    TTraceSimple::Tracer(cTracePlacementJournee,
                         Format(ContraintesJournee_RS_TracePlageDemiPension(), debut, fin, parametres->GetDuree()), 1);
  // An empty range, with start equal to end, stops here without a trace, unlike a reversed range
  // or a negative service.
  if (debut >= fin || parametres->GetDuree() < 0) return liste;
  const TypeGenresRessourcesEx genres = parametres->GetGenresRessources();
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    if (genres.Contient(GenreRessourceEnGenreRessourceEx(r->FContenu.Genre)))
      AjouterContrainteALaListe(std::make_unique<TContrainteDemiPension>(*contexte, r), liste);
  }
  return liste;
}

TypeListeContraintes GenererDJT(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    if (r->FContenu.Genre != TypeGenreRessource::Professeur) continue;
    int32_t jours = r->FContenu.JoursParSemaineMaximum;
    int32_t demiJours = r->FContenu.DemiJoursParSemaineMaximum;
    // Traced before the clamping below, so that the message shows the values as they were set. A
    // negative maximum cancels itself alone: the other one still applies if it is positive.
    if (jours < 0 || demiJours < 0)
      TTraceSimple::Tracer(cTracePlacementJournee,
                           Format(ContraintesJournee_RS_TraceJoursNegatifs(), r->FNumero, jours, demiJours), 1);
    jours = std::max(jours, 0);
    demiJours = std::max(demiJours, 0);
    if (jours > 0 || demiJours > 0)
      AjouterContrainteALaListe(std::make_unique<TContrainteDJT>(*contexte, r, jours, demiJours), liste);
  }
  return liste;
}

TypeListeContraintes GenererEspacementCours(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  IParametresDemiPension* parametres = ParametresDemiPensionDe(contexte->BaseXi());
  if (!parametres) return liste;
  const int32_t professeurs = parametres->GetEspacementMinimumProfesseur();
  const int32_t classes = parametres->GetEspacementMinimumClasse();
  if (professeurs < 0 || classes < 0)
    TTraceSimple::Tracer(cTracePlacementJournee,
                         Format(ContraintesJournee_RS_TraceEspacementNegatif(), professeurs, classes), 1);
  // One usable setting is enough to go on; the test in the loop then leaves out the kinds whose
  // own setting is zero or negative.
  if (professeurs <= 0 && classes <= 0) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    const TypeGenreRessource genre = r->FContenu.Genre;
    if ((genre == TypeGenreRessource::Professeur && professeurs > 0) ||
        (EstGroupeEnseignementJournee(genre) && classes > 0))
      AjouterContrainteALaListe(std::make_unique<TContrainteEspacementCours>(*contexte, r), liste);
  }
  return liste;
}

TypeListeContraintes GenererRecreation(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  // The rule is chosen by the course itself and not by a resource, so at most one constraint is
  // created. TContrainteRecreation::Appliquer then finds out whether any break is active.
  if (contexte && bool(contexte->ContenuCoursEvalue().RespecterPauses))
    AjouterContrainteALaListe(std::make_unique<TContrainteRecreation>(*contexte), liste);
  return liste;
}

}  // namespace

// These objects are the way in to the generators, which are local to this unit. The extern
// declarations in the header give them external linkage; a const at namespace scope would
// otherwise be private to this unit.
const TMetaContrainte TMetaContrainteDemiPension{"TMetaContrainteDemiPension", &GenererDemiPension};
const TMetaContrainte TMetaContrainteDJT{"TMetaContrainteDJT", &GenererDJT};
const TMetaContrainte TMetaContrainteEspacementCours{"TMetaContrainteEspacementCours", &GenererEspacementCours};
const TMetaContrainte TMetaContrainteRecreation{"TMetaContrainteRecreation", &GenererRecreation};

KS_CLASSE_DEFINIE(TOccupationDP)
KS_CLASSE_DEFINIE(TContrainteDemiPension)
KS_CLASSE_DEFINIE(TContrainteRecreation)
KS_CLASSE_DEFINIE(TContrainteEspacementCours)
KS_CLASSE_DEFINIE(TContrainteDJT)

}  // namespace ks
