// The changes of a course's weeks (ModifierDomainesTableau and its one-course
// step ModifierDomainesCours): weeks added to or removed from its course
// weeks and its potential weeks, a new number of lessons.
//
// A change is first tested and normalised (TesterModifExistenceCours); a
// change that removes every week deletes the course (through SupprimerTableau
// and its deletion right); one that needs the course cumulable or mobile
// first makes it so and is tested again. A placed course whose weeks or
// lessons grow is unplaced, changed and placed again at its old state: on
// its remaining old weeks at its old place, then on the added weeks only
// where the placement engine finds the place free (the blocking symptoms of
// the diagnostic of the place, and public holidays unless allowed), or on
// every added week when forced at a future place. A child's change reaches
// its mobile siblings' potential weeks and its father (RecalculerCoursPere);
// a father's change is made on its first child. The relations follow the new
// weeks (ModifierDomaineRelationSelonCours); the family is compacted at the
// end.
//
// Every course runs in its own user operation and nested transaction: a
// refused change (its verdict, a failed unplacing, a pose refused, a missing
// right) leaves the course, its relations and its family as they were. What
// a client sends is checked before anything: weeks outside 1 to 52 and a
// future place outside the grid raise TResultatBaseContexteIncorrect; the
// missing course modification right TResultatBaseDroitsInsuffisants.
//
// What survives a crash: each course's change writes inside its nested
// transaction, within the call's; the base commits them together, so a
// crash keeps a course with its old weeks and relations or its new ones,
// never a course placed on weeks its relations do not follow.
#include <algorithm>
#include <optional>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/DiagnosticsPlaces.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/pose/PoseCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using ES = TypeEtatCours;
using SS = TypeSymptome;
using OS = TypeOperationUtilisateur;

// The symptoms that keep an added week off the place, and the holidays.
constexpr TypeSymptomes cSymptomesBloquants{
    SS::_DOccupe,       SS::_DOccupeVerrouille,     SS::_DOccupeVerrouilleSouple, SS::_DOccupeProtege,
    SS::_DGroupeSature, SS::_DEspacementCours,      SS::_DIndispoRessource,       SS::_DDemiPension,
    SS::_DHorsGrille,   SS::_DSitesHeureTransition, SS::_DSitesDureeTrajet,       SS::_DSitesNbTransitions};
constexpr TypeSymptomes cSymptomesFeries{SS::_DJourFerie};

bool ParamModifExistenceVide(const TypeParamModifExistenceCours& P) {
  return P.DPAAjouter.EstVide() && P.DPAEnlever.EstVide() && P.DCAAjouter.EstVide() && P.DCAEnlever.EstVide() &&
         P.NouvNbSeances <= 0;
}

// What a client sends: the five week sets within the year, a future place
// in the grid or the non-place.
void ControlerParamModifExistence(TBaseXiKS& ABaseXi, const TypeParamModifExistenceCours& P) {
  for (const TypeDomaine* d : {&P.DPAAjouter, &P.DPAEnlever, &P.DCAAjouter, &P.DCAEnlever, &P.PeriodeAffichage})
    ControlerSemainesAnnee(*d);
  const int32_t placesSemaine = ABaseXi.ParametresTemps()->GetNbPlacesSemaine();
  const int32_t nonPlace = ABaseXi.ParametresTemps()->GetNonPlace();
  if (P.PlaceFutur != nonPlace && (P.PlaceFutur < 0 || P.PlaceFutur >= placesSemaine)) LeverContexteOperationCours();
}

// The weeks of ASemaines course ACours may take at APlace: those the
// diagnostic of the place does not block within its potential weeks, nor
// put on a public holiday unless AFerieAutorise.
TypeDomaine SemainesLibresALaPlace(TBaseXiKS& ABaseXi, uint32_t ACours, int32_t APlace, const TypeDomaine& ASemaines,
                                   bool AFerieAutorise, bool AVerrouillage) {
  std::unique_ptr<TEvaluationCours> evaluation;
  TypeEvaluationCours reponse;
  EvaluerPlacesCours(ABaseXi, ACours, cDomaineComplet, reponse, false, cPonderationsCalculateurParDefaut, cDomaineVide,
                     cDomaineVide, AVerrouillage, AFerieAutorise, true, false, evaluation, nullptr, nullptr, 0);
  if (!evaluation) return ASemaines;
  const TypeDomaine potentiel = ABaseXi.XiCours()->Lire(ACours).DomainePotentiel;
  TDiagnosticPlaceCours diagnostic(cDomaineComplet, true);
  diagnostic.FSymptomesSeulement = true;  // the weeks of each symptom are all that is judged
  evaluation->GetDiagnosticPlace(APlace, diagnostic, false);
  TypeDomaine libres = ASemaines - diagnostic.DomaineDesSymptomes(cSymptomesBloquants) * potentiel;
  if (!AFerieAutorise) libres = libres - diagnostic.DomaineDesSymptomes(cSymptomesFeries) * potentiel;
  return libres;
}

}  // namespace

Ptr<IResultat> TServiceCours::ModifierDomainesTableau(std::span<const uint32_t> ATableauCours,
                                                      const TypeParamModifExistenceCours& AParamModif,
                                                      bool AAvecHistorique, uint32_t ANumeroMotifAnnulation,
                                                      TCardinalDynArray& ATableauCoursDest, int32_t& ANbCoursSupprimes,
                                                      TypeOptionOperationTableau AOption) {
  ATableauCoursDest.clear();
  ANbCoursSupprimes = 0;
  ControlerParamModifExistence(*BaseXiKS(), AParamModif);
  if (ParamModifExistenceVide(AParamModif) || ATableauCours.empty()) return {};
  int32_t supprimes = 0;
  Ptr<IResultat> resultat = ExecuterTableauCours(
      OS::TO_CoursPeriode, ATableauCours, AOption, &ATableauCoursDest, false, true, [&](uint32_t ACours) {
        uint32_t porteur = 0;
        ModifierDomainesCours(ACours, AParamModif, porteur, ANumeroMotifAnnulation, AAvecHistorique);
        if (porteur == 0) ++supprimes;
        return porteur;
      });
  ANbCoursSupprimes = supprimes;
  return resultat;
}

void TServiceCours::ModifierDomainesCours(uint32_t ACours, const TypeParamModifExistenceCours& AParam,
                                          uint32_t& ACoursResultat, uint32_t AMotif, bool AHistorique) {
  ACoursResultat = 0;
  TBaseXiKS& base = *BaseXiKS();
  ControlerParamModifExistence(base, AParam);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OS::TO_CoursPeriode);
  TTransactionService transaction(*this);
  if (ParamModifExistenceVide(AParam)) LeverResultatOperationCours(Nouveau<TResultatBaseModificationImpossible>());
  // A missing right is told as such, not as an impossible change.
  Exiger(Droit::ModifierCours);
  base.XiCours()->ControlerArticleExiste(ACours);
  if (AHistorique && !AParam.DCAEnlever.EstVide()) {
    const TypeDomaine annulees = AParam.DCAEnlever * base.XiCours()->Lire(ACours).DomaineCours;
    if (!annulees.EstVide()) EnregistrerAnnulationCours(ACours, annulees, AMotif);
  }
  if (!ModifierExistenceCoursCourant(ACours, AParam, ACoursResultat))
    LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
  transaction.Terminer(nullptr);
}

bool TServiceCours::ModifierExistenceCoursCourant(uint32_t ACours, const TypeParamModifExistenceCours& AParam,
                                                  uint32_t& ACoursResultat) {
  ACoursResultat = 0;
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  TypeParamModifExistenceCours p = AParam;
  int32_t verdict = TesterModifExistenceCours(base, ACours, p, true);
  if (verdict == 1 || verdict == 2 || verdict == 3 || verdict == 4 || verdict == 8) return false;
  if (verdict == 5) {
    // Every week goes: the course is deleted, with the deletion right.
    const uint32_t cours[] = {ACours};
    const Ptr<IResultat> suppression =
        SupprimerTableau(cours, cDomaineComplet - SemainesVerrouillees(base), false, p.LeVerrouillageEstActif, false, 0,
                         TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    // A course still there was not deleted, whatever the result says.
    return !(suppression && suppression->EstErreur()) && !table.ArticleExiste(ACours);
  }
  if (verdict == 6 || verdict == 7) {
    const TypeCours k = table.Lire(ACours);
    const uint32_t cible[] = {k.ParenteCours == TypeParenteCours::CoursFils ? base.Requetes().Cours->GetCoursPere(ACours)
                                                                            : ACours};
    if (verdict == 6)
      ModifierProprietesPlacementTableau(cible, true, TypeMobiliteCours::Cumulable,
                                         TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    else
      ModifierMobiliteTableau(cible, true, TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    p = AParam;
    verdict = TesterModifExistenceCours(base, ACours, p, true);
    if (verdict != 0) return false;
  }

  uint32_t cours = ACours;
  ACoursResultat = cours;
  const TypeCours k = table.Lire(cours);
  const int32_t nonPlace = base.ParametresTemps()->GetNonPlace();
  const int32_t anciennePlace = k.Place;
  const ES ancienEtat = k.Etat;
  TypeDomaine f;
  const bool replacer = EtatPlace(k.Etat) && ((p.NouvNbSeances >= 1 && p.NouvNbSeances != k.NombreSemaines) ||
                                              !AParam.DCAAjouter.EstVide());
  std::optional<TNiveauPlacementEleve> niveau;
  const auto poser = [&](uint32_t ACoursPose, ES AEtat, int32_t APlace, const TypeDomaine& ASemaines,
                         bool AForcer) -> TypeResultatPose {
    TypeResultatPose pose;
    PoserCours(base, ACoursPose, AEtat, pose, true, AForcer, ASemaines, p.LeVerrouillageEstActif, TypeOptionsPose{},
               ASemaines, uint32_t(APlace));
    LeverRefusPose(base, pose);
    return pose;
  };
  if (replacer) {
    if (!AParam.RemplacementPeriode) f = k.DomaineCours;
    niveau.emplace();
    TypeResultatPose pose;
    PoserCours(base, cours, ES::APoser, pose, true, false, k.DomainePotentiel, p.LeVerrouillageEstActif,
               TypeOptionsPose{}, k.DomainePotentiel, uint32_t(nonPlace));
    if (pose.Refus != TypeRefusPose::rpAucun || pose.NumCoursPose == 0 || !table.ArticleExiste(pose.NumCoursPose))
      return false;
    cours = pose.NumCoursPose;
    ACoursResultat = cours;
  }

  // A father's change is made on its first child and reaches it through
  // the father's recomputation.
  if (table.Lire(cours).ParenteCours == TypeParenteCours::CoursPere) {
    const TCardinalDynArray fils = base.Requetes().Cours->ListeCoursFils(cours);
    if (fils.empty()) return false;
    cours = fils.front();
  }
  AppliquerParamModifExistence(cours, p, true, replacer);

  const TypeCours apres = table.Lire(cours);
  if (apres.ParenteCours == TypeParenteCours::CoursFils) {
    const uint32_t pere = base.Requetes().Cours->GetCoursPere(cours);
    if (apres.CoursMobile) {
      // Weeks one child takes leave its siblings' potential weeks, weeks it
      // gives back enter them (unless the family is superposable).
      TypeParamModifExistenceCours g;
      g.Clear();
      g.PeriodeAffichage = AParam.PeriodeAffichage;
      g.DPAAjouter = p.DPAAjouter;
      g.DPAEnlever = p.DPAEnlever;
      if (apres.Fractionnement != TypeGenreFractionnement::Superposable) {
        g.DPAEnlever = g.DPAEnlever + p.DCAAjouter;
        g.DPAAjouter = g.DPAAjouter + p.DCAEnlever;
      }
      if (!ParamModifExistenceVide(g)) {
        const bool relations = !p.DPAAjouter.EstVide() || !p.DPAEnlever.EstVide();
        for (const uint32_t frere : base.Requetes().Cours->ListeCoursFils(pere))
          if (frere != cours && table.ArticleExiste(frere)) AppliquerParamModifExistence(frere, g, relations, false);
      }
    }
    if (pere != 0 && pere != cours && table.ArticleExiste(pere)) RecalculerCoursPere(pere, true);
  }

  if (replacer) {
    if (!AParam.RemplacementPeriode) f = f - AParam.DCAEnlever;
    const bool futur = AParam.PlaceFutur != nonPlace;
    // The old weeks first, at the old place; the added weeks then go with
    // the part left outside them.
    uint32_t c = cours;
    if (!futur && !AParam.RemplacementPeriode && !f.EstVide()) {
      // Back at the old place, the old weeks and the added ones the place
      // leaves free are posed together. The added weeks are judged first on
      // the course as it stands (its old weeks not placed yet): placed, they
      // would sit on other weeks and change none of the blocking symptoms of
      // the added ones; the course is then split once, not posed twice and
      // merged again.
      const TypeDomaine h = SemainesLibresALaPlace(base, cours, anciennePlace, AParam.DCAAjouter,
                                                   AParam.PlacementSurJourFerie, p.LeVerrouillageEstActif) *
                                table.Lire(cours).DomainePotentiel -
                            f;
      const TypeResultatPose pose = poser(cours, ancienEtat, anciennePlace, f + h, false);
      // No added week placed: the course named is the part left outside the place.
      ACoursResultat =
          h.EstVide() && pose.NumCoursHorsFraction != 0 ? pose.NumCoursHorsFraction : pose.NumCoursPose;
      c = 0;
    } else if (!AParam.RemplacementPeriode && !f.EstVide()) {
      const TypeResultatPose pose = poser(cours, ancienEtat, anciennePlace, f, false);
      c = pose.NumCoursHorsFraction;
      ACoursResultat = pose.NumCoursPose;
    }
    // Nothing left outside the old weeks: the course is placed again whole.
    if (c != 0 && table.ArticleExiste(c)) {
      const int32_t place = futur ? AParam.PlaceFutur : anciennePlace;
      const bool force = futur && !AParam.RemplacementPeriode && AParam.OnForcePlacementCours;
      TypeDomaine h;
      if (force) {
        h = AParam.DCAAjouter;
      } else if (futur && !AParam.RemplacementPeriode) {
        TDiagnostics diagnostics(base, uint32_t(base.ParametresTemps()->GetNbPlacesSemaine()));
        TypeEvaluationCours reponse;
        EvaluerCoursDiagnostics(base, c, cDomaineComplet, reponse, cPonderationsCalculateurParDefaut, cDomaineVide,
                                p.LeVerrouillageEstActif, AParam.PlacementSurJourFerie, true, false, &diagnostics,
                                nullptr);
        h = AParam.DCAAjouter - diagnostics.DomaineBloquantCours(place, TypeGenreDomaine::DDomainePotentiel);
        if (!AParam.PlacementSurJourFerie)
          h = h - diagnostics.DomaineFerieCours(place, TypeGenreDomaine::DDomainePotentiel);
      } else {
        h = SemainesLibresALaPlace(base, c, place, AParam.DCAAjouter, AParam.PlacementSurJourFerie,
                                   p.LeVerrouillageEstActif);
      }
      // Weeks the caller repeats that the course holds already are not posed again.
      h = h * table.Lire(c).DomainePotentiel;
      ACoursResultat = h.EstVide() ? c : poser(c, ancienEtat, place, h, force).NumCoursPose;
    }
  }
  niveau.reset();

  if (ACoursResultat != 0 && table.ArticleExiste(ACoursResultat) &&
      table.Lire(ACoursResultat).ParenteCours != TypeParenteCours::CoursSimple) {
    ACoursResultat = CompacterCours(ACoursResultat);
    if (table.ArticleExiste(ACoursResultat)) {
      const uint32_t famille = table.Lire(ACoursResultat).ParenteCours == TypeParenteCours::CoursFils
                                   ? base.Requetes().Cours->GetCoursPere(ACoursResultat)
                                   : ACoursResultat;
      if (famille != 0 && table.ArticleExiste(famille)) {
        const uint32_t survivant = CompacterCours(famille);
        if (!table.ArticleExiste(ACoursResultat)) ACoursResultat = survivant;
      }
    }
  }
  return true;
}

void TServiceCours::AppliquerParamModifExistence(uint32_t ACours, const TypeParamModifExistenceCours& AParam,
                                                 bool AMajRelations, bool AToutMarquer) {
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  TypeCours k = table.Lire(ACours);
  const int32_t n0 = k.NombreSemaines;
  if (!AParam.DCAAjouter.EstVide()) AffecterDomainesCours(k, cDomaineVide, 0, k.DomaineCours + AParam.DCAAjouter);
  if (!AParam.DCAEnlever.EstVide()) {
    // Removing every week a course has leaves its weeks and takes lessons.
    if ((k.DomaineCours - AParam.DCAEnlever).EstVide())
      AffecterDomainesCours(k, cDomaineVide, k.NombreSemaines - AParam.DCAEnlever.NombreSemaines(), cDomaineVide);
    else
      AffecterDomainesCours(k, cDomaineVide, 0, k.DomaineCours - AParam.DCAEnlever);
  }
  if (!AParam.DPAAjouter.EstVide()) AffecterDomainesCours(k, k.DomainePotentiel + AParam.DPAAjouter, 0, cDomaineVide);
  if (AParam.NouvNbSeances > 0 && AParam.NouvNbSeances != n0)
    AffecterDomainesCours(k, cDomaineVide, AParam.NouvNbSeances, cDomaineVide);
  if (!AParam.DPAEnlever.EstVide()) AffecterDomainesCours(k, k.DomainePotentiel - AParam.DPAEnlever, 0, cDomaineVide);
  table.ModifierArticle(ACours, k);
  if (!AMajRelations) return;
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t relation : relations.IdentsParCours(ACours))
    if (relations.ArticleExiste(relation)) ModifierDomaineRelationSelonCours(relation, AParam, AToutMarquer);
}

void TServiceCours::AffecterDomainesCours(TypeCours& ACours, const TypeDomaine& ADomainePotentiel, int32_t ALecons,
                                          TypeDomaine ADomaineCours) {
  TypeDomaine potentiel = ADomainePotentiel;
  if (!ADomaineCours.EstVide()) {
    if (!ACours.CoursMobile) {
      potentiel = ADomaineCours;
      ALecons = ADomaineCours.NombreSemaines();
    } else if (EtatPlace(ACours.Etat)) {
      ALecons = ADomaineCours.NombreSemaines();
    } else {
      // An unplaced mobile course gains lessons, not fixed weeks.
      ALecons = ADomaineCours.NombreSemaines() + ACours.NombreSemaines;
      ADomaineCours = cDomaineVide;
    }
  }
  if (!potentiel.EstVide()) ACours.DomainePotentiel = potentiel;
  if (!ADomaineCours.EstVide()) ACours.DomaineCours = ADomaineCours;
  if (ALecons != 0 && ALecons != ACours.NombreSemaines) ACours.NombreSemaines = ALecons;
}

}  // namespace ks
