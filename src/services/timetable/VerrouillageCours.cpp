// The course service's operations that move courses on the week grid and
// through their states: a place asked by hand (ModifierPlace and the room
// booking's ModifierPlaceReservation), unplacing in bulk, the state steps
// (excluded from or returned to placement, locked, yellow-locked, unlocked)
// and the swap of two placed courses (Permuter).
//
// Every change checks the course modification right and that the course is
// not protected against the caller; a refusal of the posing code (a locked
// course while the locking is on, courses in the way that may not be taken
// out...) becomes the result that says so, with nothing written: each course
// runs in its own nested transaction, rolled back on any failure.
#include <algorithm>
#include <memory>

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

// ModifierPlaceReservation compares this text with the label of the course's subject, so rewording
// it changes which courses the booking right is able to move.
KS_CHAINE_RESSOURCE(VerrouillageCours, MatiereReservationSalles, "Réservation de salles")

namespace {

using EV = TypeEtatCours;
using OV = TypeOperationUtilisateur;
using SV = TypeSymptome;

// The symptoms that refuse a place asked by hand: a public holiday, the red
// ones (never forced but by forcing on red, which asks no diagnosis), and
// the blue ones, which forcing on blue accepts.
constexpr TypeSymptomes cSymptomesFerie{SV::_DJourFerie};
// A symptom listed in none of the three sets does not stop the diagnosis step of
// ModifierPlaceCours; whatever else forbids the place is left to the posing code.
constexpr TypeSymptomes cSymptomesRouges{
    SV::_DOccupe,       SV::_DOccupeVerrouille,     SV::_DOccupeVerrouilleSouple, SV::_DOccupeProtege,
    SV::_DGroupeSature, SV::_DEspacementCours,      SV::_DIndispoRessource,       SV::_DDemiPension,
    SV::_DHorsGrille,   SV::_DSitesHeureTransition, SV::_DSitesDureeTrajet,       SV::_DSitesNbTransitions};
constexpr TypeSymptomes cSymptomesBleus{SV::_DIndispoCours,
                                        SV::_DMatieresIncompatibles,
                                        SV::_DMaxHeureJourMatiere,
                                        SV::_DMaxHeureHebdoMatiere,
                                        SV::_DMaxHeureJourRessource,
                                        SV::_DMaxHeureHebdoRessource,
                                        SV::_DMaxJoursAnnuelsRessource,
                                        SV::_DMaxJoursTravailles,
                                        SV::_DMaxDemiJoursTravailles,
                                        SV::_DPauses};

// Starts from a copy of A and adds the members of B one enumerator at a time, from 0 to _DPauses.
// A symptom declared after _DPauses would be kept from A but silently dropped from B, so the bound
// has to follow the enumeration.
TypeSymptomes UnionSymptomesVerrouillage(const TypeSymptomes& A, const TypeSymptomes& B) {
  TypeSymptomes u = A;
  for (int s = 0; s <= int(SV::_DPauses); ++s)
    if (B.Contient(SV(s))) u.Inclure(SV(s));
  return u;
}

// The two locks: Impose is the one VerrouillerTableau sets, TjsPose the yellow one of
// VerrouillerJauneTableau. Unplacing, hand placing and swapping all rely on this test, so a new
// kind of lock has to be added here.
bool EtatVerrouille(EV AEtat) { return AEtat == EV::Impose || AEtat == EV::TjsPose; }

// Moves one simple or child course from a state of ADepart to AArrivee. A course already in the
// arrival state is refused too unless ADepart lists it: locking a course that is already Impose
// fails, because VerrouillerTableau starts from Pose and TjsPose.
void AppliquerTransitionEtat(TServiceCours& AService, uint32_t ACours, const TypeEtatsCours& ADepart,
                             TypeEtatCours AArrivee) {
  TXiCours& table = *AService.BaseXiKS()->XiCours();
  TypeCours c = table.Lire(ACours);
  // A father's state is recomputed from its children by ActualiserEtatPere, so it is never written
  // directly here.
  if (c.ParenteCours == TypeParenteCours::CoursPere) LeverContexteOperationCours();
  if (!ADepart.Contient(c.Etat)) LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
  c.Etat = AArrivee;
  table.ModifierArticle(ACours, c);
}

// Runs one state step on a course, or on all the children when the course is a father, and returns
// the number to report. Leaving by an exception before Terminer undoes the step, father and
// children together.
uint32_t ChangerEtatCours(TServiceCours& AService, uint32_t ACours, const TypeEtatsCours& ADepart,
                          TypeEtatCours AArrivee, bool ACompacter) {
  TTransactionService transaction(AService);
  AService.ExigerModificationCours(ACours);
  TBaseXiKS& base = *AService.BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  // One potential week outside the locked ones is enough to go on. With potential weeks 10 to 12,
  // locking weeks 1 to 12 leaves nothing and refuses the step, while locking 1 to 11 leaves week
  // 12 and lets the whole course change state.
  if ((k.DomainePotentiel - SemainesVerrouillees(base)).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  // All or nothing for a family: one child whose state is not in ADepart raises and cancels the
  // change of its brothers. A father with one Pose child and one APoser child therefore cannot be
  // locked through its own number.
  if (k.ParenteCours == TypeParenteCours::CoursPere) {
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
      AppliquerTransitionEtat(AService, fils, ADepart, AArrivee);
    // Comes after the loop, because the father's state has to reflect the children as they now
    // stand.
    ActualiserEtatPere(base, ACours);
  } else {
    AppliquerTransitionEtat(AService, ACours, ADepart, AArrivee);
    if (k.ParenteCours == TypeParenteCours::CoursFils)
      ActualiserEtatPere(base, base.Requetes().Cours->GetCoursPere(ACours));
  }
  // Compacting may replace the course by another that holds it, hence the returned number rather
  // than ACours. The bulk locks pass false here and compact once, after the whole table.
  const uint32_t sortie = ACompacter ? CompacterSiFamille(AService, ACours) : ACours;
  transaction.Terminer(nullptr);
  return sortie;
}

// Unplaces one course, or each compactable child of a father, within ATraitement. Returns the
// number of the course to report, or 0 when there was nothing to do. Unlike ChangerEtatCours, a
// course in an unsuitable state is skipped and not refused.
uint32_t DepositionnerCours(TServiceCours& AService, uint32_t ACours, const TypeDomaine& ATraitement,
                            bool AVerrouillage) {
  TTransactionService transaction(AService);
  AService.ExigerModificationCours(ACours);
  TBaseXiKS& base = *AService.BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  uint32_t dest = 0;
  if (k.ParenteCours == TypeParenteCours::CoursPere) {
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) {
      // Families have a single level: a listed child that is not a CoursFils is an inconsistent
      // base, and recursing into it is refused.
      if (base.XiCours()->Lire(fils).ParenteCours != TypeParenteCours::CoursFils) LeverContexteOperationCours();
      // Children marked NonCompactable are left where they are. For the others the recursion opens
      // its own nested transaction and checks the modification right again; its returned number is
      // dropped, since the father is what gets reported.
      if (!base.XiCours()->Lire(fils).Compactabilite.Contient(TypeGenreCompactabilite::NonCompactable))
        DepositionnerCours(AService, fils, ATraitement, AVerrouillage);
    }
    dest = ACours;
  } else if ((EtatPlace(k.Etat) || k.Etat == EV::EnEchec) && !(EtatVerrouille(k.Etat) && AVerrouillage)) {
    // A placed course must share at least one week with the treatment. On weeks 5 to 8, a
    // treatment of 9 and 10 is refused, while 8 to 10 goes on through week 8. A course in EnEchec
    // holds no place, so it passes even without a common week.
    if ((ATraitement * k.DomaineCours).EstVide() && k.Etat != EV::EnEchec)
      LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
    MarquerDomaineModifieCours(base, ACours, TypeMarquageDomaine{1, cDomaineVide}, true);
    TypeResultatPose pose;
    // Unplacing is a pose like any other, with the state APoser and the non-place as target. A
    // refusal comes back in pose, and LeverRefusPose turns it into the exception that cancels the
    // transaction.
    PoserCours(base, ACours, EV::APoser, pose, true, false, ATraitement, AVerrouillage, TypeOptionsPose{}, ATraitement,
               uint32_t(base.ParametresTemps()->GetNonPlace()));
    LeverRefusPose(base, pose);
    // The posing code can split the course, so the number to report comes from its answer and may
    // differ from ACours.
    dest = pose.NumCoursDansFraction != 0 ? pose.NumCoursDansFraction : pose.NumCours;
  }
  // A locked course while the locking is on, or one not placed, stays as it
  // is: a success with no course to report.
  transaction.Terminer(nullptr);
  return dest;
}

// Common body of the three locking operations, which differ by their departure states, arrival
// state and journalled operation. No list of resulting courses is collected, hence the null
// pointers.
Ptr<IResultat> VerrouillerTableauEtat(TServiceCours& AService, std::span<const uint32_t> ATableauCours,
                                      TypeOperationUtilisateur AOperation, const TypeEtatsCours& ADepart,
                                      TypeEtatCours AArrivee, TypeOptionOperationTableau AOption) {
  Ptr<IResultat> resultat;
  {
    // The guard lives for this block alone: it is released before the compaction below.
    const TNiveauPlacementEleve niveau;
    resultat = AService.ExecuterTableauCours(
        AOperation, ATableauCours, AOption, nullptr, false, true,
        [&](uint32_t ACours) { return ChangerEtatCours(AService, ACours, ADepart, AArrivee, false); });
  }
  // Families are compacted after the loop, so that the numbers still waiting in the table are not
  // merged away while it runs.
  CompacterEnFin(AService, ATableauCours, nullptr);
  return resultat;
}

// Poses a course for Permuter, either to unplace it (APoser on the non-place) or to give it its
// new place, and returns the number of the course posed. The caller must continue with that
// number, since posing part of the weeks can split the course.
uint32_t PoserPourPermutation(TServiceCours& AService, uint32_t ACours, TypeEtatCours AEtat, int32_t APlace,
                              const TypeDomaine& ASemaines) {
  TBaseXiKS& base = *AService.BaseXiKS();
  TypeResultatPose pose;
  // The locking stays on: a locked course is not swapped.
  PoserCours(base, ACours, AEtat, pose, true, false, ASemaines, true, TypeOptionsPose{}, ASemaines, uint32_t(APlace));
  LeverRefusPose(base, pose);
  const uint32_t pose1 = pose.NumCoursPose;
  // Reads the course again to check that the pose had its effect. It compares placed with
  // unplaced, not the exact state: a course asked as Pose that ends in EnEchec cancels the swap.
  if (EtatPlace(base.XiCours()->Lire(pose1).Etat) != EtatPlace(AEtat))
    LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
  return pose1;
}

// Course ACours (just unplaced) moved from weeks AAnciennes to ANouvelles
// (nothing when they are the same): a fixed course through a week change
// of its own, a mobile one whose potential weeks do not hold the new ones
// through a change of its father's potential weeks, another mobile one
// through its links (a link on the old weeks gains the new ones, another
// loses them). The course that carries it afterwards.
uint32_t DeplacerSemainesCours(TServiceCours& AService, uint32_t ACours, const TypeDomaine& ANouvelles,
                               const TypeDomaine& AAnciennes) {
  if (ANouvelles == AAnciennes) return ACours;
  TBaseXiKS& base = *AService.BaseXiKS();
  const TypeCours x = base.XiCours()->Lire(ACours);
  // Permuter reaches this point with one old week and one new week, so "disjoint" here means that
  // the new week is absent from the potential weeks. A mobile course that already has this week
  // among its potential ones needs its links changed, nothing more.
  if (!x.CoursMobile || x.DomainePotentiel.EstDisjoint(ANouvelles)) {
    TypeParamModifExistenceCours g;
    g.Clear();
    g.PeriodeAffichage = AAnciennes;
    g.PlaceFutur = base.ParametresTemps()->GetNonPlace();
    uint32_t cible = ACours;
    if (!x.CoursMobile) {
      // A fixed course changes its own weeks; a mobile one changes potential weeks, which are held
      // by the family, so the target becomes the father.
      g.DCAAjouter = ANouvelles;
      g.DCAEnlever = AAnciennes;
    } else {
      g.DPAAjouter = ANouvelles;
      g.DPAEnlever = AAnciennes;
      cible = base.Requetes().Cours->GetCoursPere(ACours);
    }
    uint32_t porteur = 0;
    AService.ModifierDomainesCours(cible, g, porteur, 0, false);
    // The week change can remove the course and hand its weeks to another one; the number filled
    // by ModifierDomainesCours is used when ACours no longer exists.
    if (base.XiCours()->ArticleExiste(ACours)) return ACours;
    return porteur;
  }
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t relation : relations.IdentsParCours(ACours)) {
    TypeParametresDiagnostic parametres;
    parametres.Clear();
    // Moving from week 10 to week 12, a link present on week 10 gains week 12 and keeps week 10,
    // while a link that had nothing on week 10 loses week 12. The resources of the old week thus
    // become those of the new one.
    if (relations.Lire(relation).DomaineRelation.EstDisjoint(AAnciennes))
      AService.ModifierDomaineRelationPourRessource(relation, cDomaineVide, parametres, ANouvelles);
    else
      AService.ModifierDomaineRelationPourRessource(relation, ANouvelles, parametres, cDomaineVide);
  }
  return ACours;
}

}  // namespace

// --- a place asked by hand -------------------------------------------------------------------

void TServiceCours::ModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest,
                                  uint32_t& ANumeroCoursHorsPlacement, int32_t APlace, TypeEtatCours AEtat,
                                  const TypeDomaine& ADomaine, bool AForcerSurBleu, bool AForcerSurRouge,
                                  bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                                  const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe,
                                  bool ASupprimerCoursHorsFraction) {
  ANumeroCoursDest = 0;
  ANumeroCoursHorsPlacement = 0;
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OV::TO_CoursPlacement);
  // ModifierPlaceCours checks no right itself, so each entry point has to do it before the call.
  ExigerModificationCours(ANumeroCours);
  ModifierPlaceCours(ANumeroCours, ANumeroCoursDest, ANumeroCoursHorsPlacement, APlace, AEtat, ADomaine, AForcerSurBleu,
                     AForcerSurRouge, APlacementSurJourFerie, ALeVerrouillageEstActif, ADomaineTraitement,
                     ADomaineSelfGenantFixe, ASupprimerCoursHorsFraction);
  // The number can be 0 when deleting the rest of the course removed the original one; nothing is
  // journalled then.
  if (ANumeroCoursDest != 0) Journaliser(OV::TO_CoursPlacement, ANumeroCoursDest);
}

void TServiceCours::ModifierPlaceReservation(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest,
                                             uint32_t& ANumeroCoursHorsPlacement, int32_t APlace, TypeEtatCours AEtat,
                                             const TypeDomaine& ADomaine, bool APlacementSurJourFerie,
                                             bool ALeVerrouillageEstActif, const TypeDomaine& ADomaineTraitement,
                                             const TypeDomaine& ADomaineSelfGenantFixe,
                                             bool ASupprimerCoursHorsFraction) {
  ANumeroCoursDest = 0;
  ANumeroCoursHorsPlacement = 0;
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OV::TO_CoursPlacement);
  // The booking right moves the courses of the room-booking subject only,
  // never a course it did not make.
  Exiger(Droit::ReservationDeSalles);
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ANumeroCours);
  // The general modification right is not asked on this path, so the protection of the course
  // needs its own check.
  ExigerCoursNonProtege(ANumeroCours);
  // The subject is looked up before it is read, so a course without a valid subject is refused
  // like one of another subject.
  if (!base.XiMatiere()->ArticleExiste(k.NumeroMatiere) ||
      base.XiMatiere()->Lire(k.NumeroMatiere).Libelle != VerrouillageCours_RS_MatiereReservationSalles())
    LeverContexteOperationCours();
  // Blue symptoms are forced and red ones are not: a booking may go against preferences and hourly
  // limits, but not onto an occupied room or a public holiday that the diagnosis reports.
  ModifierPlaceCours(ANumeroCours, ANumeroCoursDest, ANumeroCoursHorsPlacement, APlace, AEtat, ADomaine, true, false,
                     APlacementSurJourFerie, ALeVerrouillageEstActif, ADomaineTraitement, ADomaineSelfGenantFixe,
                     ASupprimerCoursHorsFraction);
  if (ANumeroCoursDest != 0) Journaliser(OV::TO_CoursPlacement, ANumeroCoursDest);
}

// Shared work of the two hand placings: check the arguments, diagnose the place, pose, then delete
// the rest if asked. ADest receives the posed course and AHors the part left out of the fraction.
// Both are filled along the way, so they mean something only when the call returns normally.
void TServiceCours::ModifierPlaceCours(uint32_t ACours, uint32_t& ADest, uint32_t& AHors, int32_t APlace,
                                       TypeEtatCours AEtat, const TypeDomaine& ASemaines, bool AForcerSurBleu,
                                       bool AForcerSurRouge, bool AFerieAutorise, bool AVerrouillage,
                                       const TypeDomaine& ATraitement, const TypeDomaine& ASelfGenant,
                                       bool ASupprimerHors) {
  ADest = ACours;
  AHors = 0;
  TBaseXiKS& base = *BaseXiKS();
  // What a client sends is checked before anything: weeks of the year, a
  // state of the enumeration, a place of the grid (or the non-place for a
  // state that is not placed).
  ControlerSemainesAnnee(ASemaines);
  ControlerSemainesAnnee(ATraitement);
  ControlerSemainesAnnee(ASelfGenant);
  // The state arrives as a raw value; comparing it unsigned with the last enumerator rejects
  // anything outside the enumeration.
  if (uint8_t(AEtat) > uint8_t(EV::NonPlacable)) LeverContexteOperationCours();
  const int32_t placesSemaine = base.ParametresTemps()->GetNbPlacesSemaine();
  const int32_t nonPlace = base.ParametresTemps()->GetNonPlace();
  // In a week of 100 places, a placed state accepts 0 to 99. An unplaced state accepts 0 up to the
  // non-place included.
  if (EtatPlace(AEtat) ? (APlace < 0 || APlace >= placesSemaine) : (APlace < 0 || APlace > nonPlace))
    LeverContexteOperationCours();

  TTransactionService transaction(*this);
  if (AForcerSurRouge) AForcerSurBleu = true;
  // Read before the pose changes it: its state tells whether a lock must be kept, and its
  // potential weeks bound the diagnosis.
  const TypeCours k = base.XiCours()->Lire(ACours);
  // Placing a locked course again keeps its lock.
  if (AEtat != EV::Impose && EtatVerrouille(k.Etat) && EtatPlace(AEtat)) AEtat = k.Etat;

  // Unplacing needs no diagnosis, and forcing on red accepts every symptom, so both go straight to
  // the posing code, which can still refuse.
  if (EtatPlace(AEtat) && !AForcerSurRouge) {
    std::unique_ptr<TEvaluationCours> evaluation;
    TypeEvaluationCours reponse;
    // The evaluation covers the whole year; the requested weeks are applied afterwards, to the
    // weeks of the symptoms. APlacementSurJourFerie acts through this call, since the holiday
    // symptom stays among the blocking ones below.
    EvaluerPlacesCours(base, ACours, cDomaineComplet, reponse, false, cPonderationsCalculateurParDefaut, ASelfGenant,
                       cDomaineVide, AVerrouillage, AFerieAutorise, true, false, evaluation, nullptr, nullptr, 0);
    if (evaluation) {
      TDiagnosticPlaceCours diagnostic(cDomaineComplet, true);
      diagnostic.FSymptomesSeulement = true;  // the weeks of each symptom are all that is judged
      evaluation->GetDiagnosticPlace(APlace, diagnostic, false);
      TypeSymptomes bloquants = UnionSymptomesVerrouillage(cSymptomesFerie, cSymptomesRouges);
      if (!AForcerSurBleu) bloquants = UnionSymptomesVerrouillage(bloquants, cSymptomesBleus);
      // One blocked week refuses the whole request; it is not reduced to the good weeks. For weeks
      // 3 to 6 asked on a course with potential weeks 1 to 5, a red symptom on week 5 refuses,
      // while one on week 6 is ignored because the course cannot be there.
      const TypeDomaine bloquees = diagnostic.DomaineDesSymptomes(bloquants) * k.DomainePotentiel;
      if (!(ASemaines * bloquees).EstVide())
        LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
    }
  }

  // Posed with the weeks of fixed self-conflicts the place was judged with.
  TypeResultatPose pose;
  // The pose may touch part of the weeks: the course is then split, with the posed part in
  // NumCoursPose and the remainder in NumCoursHorsFraction.
  PoserCoursInterne(base, ACours, AEtat, pose, true, AForcerSurRouge, ATraitement, AVerrouillage,
                    TypeOptionsPose{TypeOptionPose::cExtraireCours}, ASemaines, uint32_t(APlace), ASelfGenant);
  LeverRefusPose(base, pose);
  ADest = pose.NumCoursPose;
  AHors = pose.NumCoursHorsFraction;
  if (ASupprimerHors && AHors != 0 && base.XiCours()->ArticleExiste(AHors)) {
    // The rest of the course goes as any deletion does: with the deletion right.
    const uint32_t reste[] = {AHors};
    // Runs inside the current transaction and cancels on error, so a rest that cannot be deleted
    // also undoes the pose.
    SupprimerTableau(reste, ATraitement, false, AVerrouillage, false, 0,
                     TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    AHors = 0;
    // Deleting the rest can compact the family and make the posed number disappear, so the
    // original number is reported if it still exists, and 0 otherwise.
    ADest = base.XiCours()->ArticleExiste(ACours) ? ACours : 0;
  }
  // The course posed, or the one that holds it when deleting the rest
  // compacted the family.
  const uint32_t marque =
      pose.NumCoursPose != 0 && base.XiCours()->ArticleExiste(pose.NumCoursPose) ? pose.NumCoursPose : ADest;
  if (marque != 0) MarquerDomaineModifieCours(base, marque, TypeMarquageDomaine{1, cDomaineVide}, true);
  transaction.Terminer(nullptr);
}

// --- unplacing --------------------------------------------------------------------------------

Ptr<IResultat> TServiceCours::DepositionnerTableau(std::span<const uint32_t> ATableauCours,
                                                   bool ALeVerrouillageEstActif, const TypeDomaine& ADomaineTraitement,
                                                   uint32_t, TCardinalDynArray& ATableauCoursDest,
                                                   TypeOptionOperationTableau AOption) {
  ControlerSemainesAnnee(ADomaineTraitement);
  Ptr<IResultat> resultat;
  {
    const TNiveauPlacementEleve niveau;
    resultat = ExecuterTableauCours(
        OV::TO_CoursDepositionnement, ATableauCours, AOption, &ATableauCoursDest, false, true, [&](uint32_t ACours) {
          return DepositionnerCours(*this, ACours, ADomaineTraitement, ALeVerrouillageEstActif);
        });
  }
  // Sorting first is required, as std::unique removes neighbours only: 12, 7, 12 becomes 7, 12.
  std::sort(ATableauCoursDest.begin(), ATableauCoursDest.end());
  ATableauCoursDest.erase(std::unique(ATableauCoursDest.begin(), ATableauCoursDest.end()), ATableauCoursDest.end());
  CompacterEnFin(*this, ATableauCours, &ATableauCoursDest);
  // The filter writes into the list it would otherwise be reading, hence the copy. It comes after
  // the compaction, which can delete courses collected earlier.
  const TCardinalDynArray collectes = ATableauCoursDest;
  GarderCoursExistants(collectes, ATableauCoursDest);
  return resultat;
}

// --- the state steps -----------------------------------------------------------------------

Ptr<IResultat> TServiceCours::RendreNonPlacableTableau(std::span<const uint32_t> ATableauCours,
                                                       TCardinalDynArray& ATableauCoursDest,
                                                       TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(
      OV::TO_CoursRenduNonPlacable, ATableauCours, AOption, &ATableauCoursDest, true, true, [&](uint32_t ACours) {
        // Only courses without a place qualify: a placed one has to be unplaced first. Courses are
        // compacted one by one, so the list receives the numbers that remain.
        return ChangerEtatCours(*this, ACours, TypeEtatsCours{EV::EnEchec, EV::APoser}, EV::NonPlacable, true);
      });
}

Ptr<IResultat> TServiceCours::RendrePlacableTableau(std::span<const uint32_t> ATableauCours,
                                                    TCardinalDynArray& ATableauCoursDest,
                                                    TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(
      OV::TO_CoursRenduPlacable, ATableauCours, AOption, &ATableauCoursDest, true, true, [&](uint32_t ACours) {
        // Returns to APoser in every case; a course that was in EnEchec before its exclusion does
        // not get that state back.
        return ChangerEtatCours(*this, ACours, TypeEtatsCours{EV::NonPlacable}, EV::APoser, true);
      });
}

Ptr<IResultat> TServiceCours::VerrouillerTableau(std::span<const uint32_t> ATableauCours,
                                                 TypeOptionOperationTableau AOption) {
  // Accepts TjsPose as well, so a yellow lock can be turned into a full one without unlocking
  // first; VerrouillerJauneTableau does the reverse.
  return VerrouillerTableauEtat(*this, ATableauCours, OV::TO_CoursVerrouillage, TypeEtatsCours{EV::Pose, EV::TjsPose},
                                EV::Impose, AOption);
}

Ptr<IResultat> TServiceCours::VerrouillerJauneTableau(std::span<const uint32_t> ATableauCours,
                                                      TypeOptionOperationTableau AOption) {
  return VerrouillerTableauEtat(*this, ATableauCours, OV::TO_CoursVerrouillage, TypeEtatsCours{EV::Pose, EV::Impose},
                                EV::TjsPose, AOption);
}

Ptr<IResultat> TServiceCours::DeverrouillerTableau(std::span<const uint32_t> ATableauCours,
                                                   TypeOptionOperationTableau AOption) {
  return VerrouillerTableauEtat(*this, ATableauCours, OV::TO_CoursDeverrouillage,
                                TypeEtatsCours{EV::Impose, EV::TjsPose}, EV::Pose, AOption);
}

// --- swapping two placed courses ------------------------------------------------------------

void TServiceCours::Permuter(uint32_t ANumeroCours, uint32_t ANumeroCours2, const TypeDomaine& ADomaine1,
                             const TypeDomaine& ADomaine2, uint32_t& ANumeroCoursPermuter1,
                             uint32_t& ANumeroCoursPermuter2) {
  ANumeroCoursPermuter1 = 0;
  ANumeroCoursPermuter2 = 0;
  ControlerSemainesAnnee(ADomaine1);
  ControlerSemainesAnnee(ADomaine2);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OV::TO_CoursDroitsAcces);
  ExigerModificationCours(ANumeroCours);
  ExigerModificationCours(ANumeroCours2);
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours a = base.XiCours()->Lire(ANumeroCours);
  const TypeCours b = base.XiCours()->Lire(ANumeroCours2);
  const int32_t nonPlace = base.ParametresTemps()->GetNonPlace();
  // A course cannot be swapped with itself, and both need a real place, since each takes the
  // other's.
  if (ANumeroCours == ANumeroCours2 || a.Place == nonPlace || !EtatPlace(a.Etat) || b.Place == nonPlace ||
      !EtatPlace(b.Etat))
    LeverContexteOperationCours();
  // Locks are refused before anything is written, whatever the caller's rights; the course has to
  // be unlocked first.
  if (EtatVerrouille(a.Etat) || EtatVerrouille(b.Etat))
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
  const TypeDomaine verrouillees = SemainesVerrouillees(base);
  TypeDomaine da = (ADomaine1 * a.DomaineCours) - verrouillees;
  TypeDomaine db = (ADomaine2 * b.DomaineCours) - verrouillees;
  // With several weeks on either side, only the common ones are swapped: 3 to 5 against 5 and 6
  // gives week 5 for both, and 3 and 4 against 5 and 6 gives nothing, refused just below. Week 3
  // against week 7 is kept as it is, the one case where the two sets can differ.
  if (da.NombreSemaines() > 1 || db.NombreSemaines() > 1) {
    da = da * db;
    db = da;
  }
  if (da.EstVide() || db.EstVide()) LeverContexteOperationCours();

  // One transaction covers both courses, so a failure on the second also puts the first back.
  TTransactionService transaction(*this);
  uint32_t a1 = 0, b1 = 0;
  {
    const TNiveauPlacementEleve niveau;
    // Unplacing some weeks can turn a course into a family; the father is recalculated at once so
    // that the following steps read it up to date.
    const auto deposer = [&](uint32_t ACours, const TypeDomaine& ASemaines) {
      const uint32_t c = PoserPourPermutation(*this, ACours, EV::APoser, nonPlace, ASemaines);
      if (base.XiCours()->Lire(c).ParenteCours == TypeParenteCours::CoursFils)
        RecalculerCoursPere(base.Requetes().Cours->GetCoursPere(c), true);
      return c;
    };
    // Both courses leave the grid before either is placed again; otherwise the first would find
    // the second still holding the place it is to take.
    a1 = deposer(ANumeroCours, da);
    b1 = deposer(ANumeroCours2, db);
    // Single lessons of different weeks change weeks first.
    a1 = DeplacerSemainesCours(*this, a1, db, da);
    b1 = DeplacerSemainesCours(*this, b1, da, db);
    // The places and states come from the records read at the start, because the base now holds
    // the non-place. With places 12 and 30, the first course goes to 30 on the second's weeks, and
    // the second to 12 on the first's, each keeping its own state.
    a1 = PoserPourPermutation(*this, a1, a.Etat, b.Place, db);
    b1 = PoserPourPermutation(*this, b1, b.Etat, a.Place, da);
  }
  // Compaction waits until both courses are placed, and may give back numbers other than a1 and
  // b1.
  ANumeroCoursPermuter1 = CompacterSiFamille(*this, a1);
  ANumeroCoursPermuter2 = CompacterSiFamille(*this, b1);
  Journaliser(OV::TO_CoursDroitsAcces, ANumeroCours);
  Journaliser(OV::TO_CoursDroitsAcces, ANumeroCours2);
  transaction.Terminer(nullptr);
}

}  // namespace ks
