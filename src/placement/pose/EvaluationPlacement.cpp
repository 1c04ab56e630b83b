/*
 * Answers where one course would best be placed by building an evaluation over a set of weeks,
 * searching it and turning the outcome into flags and per-place tables. EvaluerPlacesCours drives
 * the path: it reads the course, derives the weeks, has CreerEvaluationPlacementCours build the
 * evaluation, runs the search, then fills the tables. The value coefficients are program-wide
 * state that the filling step overwrites, so they are noted before the search and compared
 * afterwards to decide whether the values it found can be reused. GetDomaineDeSuperposition stands
 * apart, with an overlap evaluator over a single place.
 */
#include "placement/pose/EvaluationPlacement.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/catalogue/ContraintesIndispos.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/DiagnosticsPlaces.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/evaluateurs/Evaluateurs.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/PoseCours.h"

namespace ks {

namespace {

// The days and slots of the base's week.
void GrilleSemaineBase(TBaseXiKS& ABaseXi, int32_t& ANbJours, int32_t& ANbHoraires) {
  // A place number is day * places per day + slot, so the week's place count divided by the places
  // per day gives the days: 60 places at 12 a day make 5 days. The minimum of 1 keeps the division
  // defined when the grid reports 0 places per day.
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  ANbHoraires = std::max(temps.GetPlacesParJour(), 1);
  ANbJours = temps.GetNbPlacesSemaine() / ANbHoraires;
}

// The symptoms of an overlap at a place.
constexpr TypeSymptomes cSymptomesSuperposition{TypeSymptome::_DOccupe, TypeSymptome::_DOccupeVerrouille,
                                                TypeSymptome::_DOccupeVerrouilleSouple,
                                                TypeSymptome::_DOccupeProtege, TypeSymptome::_DGroupeSature};

}  // namespace

std::unique_ptr<TEvaluationCours> CreerEvaluationPlacementCours(
    TBaseXiKS& ABaseXi, uint32_t ACours, int32_t ANbJours, int32_t ANbHoraires, bool AProtegerFilsVerrouilles,
    bool APourPlacementManuel, const TypePonderationsCalculateur& APonderations, const TypeDomaine& ADomaineEvaluation,
    const TypeDomaine& ADomaineSelfGenantFixe, uint32_t ACoursADeposer,
    std::span<const TMetaContrainteClass> AContraintesIgnorees, int32_t ADuree) {
  const std::unique_ptr<TEvaluateurCours> evaluateur = TEvaluateurCours::CreateComplet(
      ABaseXi, AContraintesIgnorees, OptionsContrainte(true, APourPlacementManuel, AProtegerFilsVerrouilles));
  auto master = std::make_unique<TContexteMasterKS>(ABaseXi, ANbJours, ANbHoraires, ADomaineEvaluation, APonderations);
  if (ACoursADeposer != 0 && ABaseXi.XiCours()->ArticleExiste(ACoursADeposer)) {
    // On week sets, * keeps the common weeks, - removes weeks and + joins them. With weeks 1 to 10
    // evaluated and 3 to 4 self-fixed, a superposable course's own copy is set aside on 1, 2 and 5
    // to 10, and so still counts on 3 and 4. In every other case the copy is set aside over all
    // the evaluated weeks.
    TypeDomaine d = ADomaineEvaluation;
    const TypeCours* cours = ABaseXi.XiCours()->ArticleExiste(ACours) ? &ABaseXi.XiCours()->Lire(ACours) : nullptr;
    if (cours && cours->Fractionnement == TypeGenreFractionnement::Superposable &&
        cours->NumeroCoursCopie == ACoursADeposer)
      d = d - ADomaineSelfGenantFixe;
    // This must come before the master is moved into the evaluation, since the local pointer is
    // empty after that.
    master->Deposer(std::span<const uint32_t>(&ACoursADeposer, 1), d);
  }
  return evaluateur->CreerEvaluation(ACours, std::move(master), ADuree, ADomaineSelfGenantFixe);
}

// ADomaine is both input and output: a father's call can narrow it, while any other course leaves
// it as it was. The caller therefore has to go on with the narrowed set, not with a copy taken
// before the call.
int32_t NombreSemainesAPlacer(TBaseXiKS& ABaseXi, uint32_t ACours, TypeDomaine& ADomaine, bool AFixerFilsImposes) {
  const TypeCours c = ABaseXi.XiCours()->Lire(ACours);
  if (c.ParenteCours != TypeParenteCours::CoursPere) {
    if (!EtatPlace(c.Etat)) return c.NombreSemaines;
    // Weeks the course already holds outside ADomaine stay where they are and need no place. A
    // course of 10 weeks placed on 1 to 10, asked over 3 to 6, has 6 weeks outside and so 4 left
    // to place.
    return c.NombreSemaines - (c.DomaineCours - ADomaine).NombreSemaines();
  }
  int32_t n = c.NombreSemaines;
  for (uint32_t numero : ABaseXi.Requetes().Cours->ListeCoursFils(ACours)) {
    if (!ABaseXi.XiCours()->ArticleExiste(numero)) continue;
    const TypeCours fils = ABaseXi.XiCours()->Lire(numero);
    // A child that cannot be evaluated or placed is fixed whatever the flag says; an imposed one
    // is fixed when AFixerFilsImposes asks for it.
    const bool fixe = fils.Compactabilite.Contient(TypeGenreCompactabilite::NonEvaluable) ||
                      fils.Etat == TypeEtatCours::NonPlacable || (fils.Etat == TypeEtatCours::Impose && AFixerFilsImposes);
    if (fixe) {
      // A fixed child takes its full week count off the need and, unless superposable, its weeks
      // out of ADomaine. For a father of 10 weeks asked over 1 to 10, a fixed child of 4 weeks on
      // 1 to 4 leaves n = 6 and ADomaine = 5 to 10.
      n -= fils.NombreSemaines;
      if (fils.Fractionnement != TypeGenreFractionnement::Superposable) ADomaine = ADomaine - fils.DomaineCours;
    } else {
      // A child that can move gives back its weeks inside ADomaine, as narrowed so far, to be
      // placed again; what it holds outside is deducted.
      n -= (fils.DomaineCours - ADomaine).NombreSemaines();
    }
  }
  return n;
}

namespace {

using TypeCoefficientsValeurs = std::array<int32_t, cNombreGenresValPlace>;

// RenseignerValPlaces, given the values of each cell of the evaluation grid
// a best-place search just found (nil: none) under the coefficients
// ACoefficientsRecherche: a cell's value is the same computation over the
// same evaluation, so it is taken from there when those coefficients are
// the ones set here, and computed again otherwise.
void RenseignerValPlacesApresRecherche(TBaseXiKS& ABaseXi, TValPlaces& AValPlaces, TEvaluationCours& AEvaluation,
                                       bool APourPlacementManuel, const TypePonderationsCalculateur& APonderations,
                                       TDiagnostics* ADiagnostics, const TIntegerParSemaineParPlace* AValeursRecherche,
                                       const TypeCoefficientsValeurs& ACoefficientsRecherche) {
  auto ponderation = [&](TypeGenrePonderationCalculateur AGenre) { return APonderations[std::size_t(AGenre)]; };
  // The coefficients have to be set before the comparison below, which reads them back, and before
  // any value is computed again. They remain set after this function returns.
  EtatMoteurPlacement().DeclarerCoefs(ponderation(TypeGenrePonderationCalculateur::VoeuCours),
                                      ponderation(TypeGenrePonderationCalculateur::VoeuRessource), 500,
                                      ponderation(TypeGenrePonderationCalculateur::RegroupementMatiere));
  const TIntegerParSemaineParPlace* connues =
      AValeursRecherche && EtatMoteurPlacement().Coefficients() == ACoefficientsRecherche ? AValeursRecherche
                                                                                           : nullptr;
  const TypeDomaine w = AEvaluation.Contexte().DomaineEvalue();
  TDiagnosticPlaceCours diagnostic(w, APourPlacementManuel);
  // The value object is created just for the recomputing path. valeurCours is a typed view of the
  // same object without ownership, so what GetValeurPlace writes into valeur is read through it;
  // both are null when known values are used.
  const std::unique_ptr<TValeurPlace> valeur = connues ? nullptr : AEvaluation.CreerValeurPlace();
  auto* valeurCours = static_cast<TValeurPlaceCours*>(valeur.get());
  const TypeGrille& master = AEvaluation.Contexte().GrilleMaster();
  const int32_t placesParJour = std::max(ABaseXi.ParametresTemps()->GetPlacesParJour(), 1);
  TXiRelationCours& relations = *ABaseXi.XiRelationCours();
  for (int32_t jour = master.FCoordDebut.Jour; jour <= master.FCoordFin.Jour; ++jour) {
    for (int32_t horaire = master.FCoordDebut.Horaire; horaire <= master.FCoordFin.Horaire; ++horaire) {
      const TypeCoordGrille cellule{jour, TypeHoraire(horaire)};
      const int32_t p = jour * placesParJour + horaire;
      if (!AEvaluation.GetDiagnosticPlace(cellule, diagnostic, false)) {
        // A cell without a diagnostic is refused in all the evaluated weeks and gets no value,
        // hence the jump to the next cell.
        AValPlaces.Interdire(p, w, TypeDiagnostic::DHorsGrille, TypeGenreDiagnostic::DiagnoPourCours, ADiagnostics, 0,
                             0);
        continue;
      }
      for (const TypeElementDiagnostic& element : diagnostic.TousElements()) {
        const TypeDiagnostic cause = SymptomeEnDiagnostic(element.Symptome);
        if (element.EstSymptomeCours()) {
          AValPlaces.Interdire(p, element.Domaine, cause, TypeGenreDiagnostic::DiagnoPourCours, ADiagnostics, 0, 0);
          continue;
        }
        const auto* ressource = dynamic_cast<const TRessourceEvalueeKS*>(element.Ressource);
        if (!ressource) continue;
        // A resource's refusal is recorded once per link, so a resource tied to the course by
        // three links gives three entries for the same weeks. A resource with no associated link
        // gives none.
        for (uint32_t relation : ressource->FRelationsAssociees) {
          const TypeRelationCours* rangee =
              relations.ArticleExiste(relation) ? &relations.Lire(relation) : nullptr;
          // When the link's row no longer exists, the number comes from the evaluated resource
          // itself, so the refusal still names a resource.
          AValPlaces.Interdire(p, element.Domaine, cause, TypeGenreDiagnostic::DiagnoPourRessource, ADiagnostics,
                               rangee ? rangee->NumeroRessource : ressource->FNumero, relation);
        }
      }
      if (connues) {
        AValPlaces.IntegrerNouvelleValeur(p, connues->GetVals(cellule), w);
        continue;
      }
      AEvaluation.GetValeurPlace(cellule, *valeur, false);
      AValPlaces.IntegrerNouvelleValeur(p, valeurCours->EstimerAncienneValeur(w), w);
    }
  }
}

}  // namespace

void RenseignerValPlaces(TBaseXiKS& ABaseXi, TValPlaces& AValPlaces, TEvaluationCours& AEvaluation,
                         bool APourPlacementManuel, const TypePonderationsCalculateur& APonderations,
                         TDiagnostics* ADiagnostics) {
  // The null table of values forces every value to be computed again; the empty coefficients are
  // then never compared, because the test on the pointer comes first.
  RenseignerValPlacesApresRecherche(ABaseXi, AValPlaces, AEvaluation, APourPlacementManuel, APonderations,
                                    ADiagnostics, nullptr, {});
}

void EvaluerPlacesCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& ADomaine,
                        TypeEvaluationCours& AResultat, bool AUneSemaine,
                        const TypePonderationsCalculateur& APonderations, const TypeDomaine& ADomaineSelfGenantFixe,
                        const TypeDomaine& ADomaineFiltre, bool AProtegerFilsVerrouilles, bool AIgnorerJoursFeries,
                        bool APourPlacementManuel, bool AChercherMeilleurePlace,
                        std::unique_ptr<TEvaluationCours>& AEvaluation, TDiagnostics* ADiagnostics,
                        TValPlaces* AValPlaces, int32_t ADuree) {
  // The caller's previous evaluation is released before the course is read, so a missing course,
  // which raises on the read, leaves AEvaluation null rather than stale.
  AEvaluation.reset();
  AResultat.PereNonDeplacable = false;
  const TypeCours c = ABaseXi.XiCours()->Lire(ACours);
  int32_t nbJours = 0, nbHoraires = 0;
  GrilleSemaineBase(ABaseXi, nbJours, nbHoraires);
  const int32_t placesSemaine = ABaseXi.ParametresTemps()->GetNbPlacesSemaine();
  TypeDomaine d = c.DomainePotentiel * ADomaine;
  // The manual screen evaluates all the weeks asked, even those the course cannot take, while the
  // search stays within d. With potential weeks 1 to 20 and 15 to 30 asked, d is 15 to 20 but a
  // manual call evaluates 15 to 30.
  const TypeDomaine evalue = APourPlacementManuel ? ADomaine : d;
  if (evalue.EstVide()) {
    AResultat.NumeroCours = ACours;
    // The place count is one past the last valid place number and so stands for no place. This
    // exit comes before the tables are initialised, so ADiagnostics and AValPlaces keep what they
    // held.
    AResultat.MeilleurePlace = placesSemaine;
    AResultat.MeilleurDomaine = cDomaineVide;
    AResultat.PlacePossibleToutesSemaines = false;
    AResultat.MeilleurePlacePossible = false;
    AResultat.CoursAReplacer = false;
    AResultat.PereNonDeplacable = false;
    return;
  }
  const bool estPere = c.ParenteCours == TypeParenteCours::CoursPere;
  if (ADiagnostics) {
    ADiagnostics->Initialiser(estPere);
    ADiagnostics->FDomaineCours = c.DomaineCours;
    ADiagnostics->FDomainePotentiel = c.DomainePotentiel;
  }
  std::unique_ptr<TValPlaces> temporaire;
  TValPlaces* v = AValPlaces;
  if (!v && ADiagnostics) {
    // Diagnostics are recorded through the refusals made on a place table, so a caller who asks
    // for diagnostics alone still needs one; this one is dropped on return.
    temporaire = std::make_unique<TValPlaces>(placesSemaine);
    v = temporaire.get();
  }
  if (v) {
    v->Init();
    v->FDomaineEvaluation = c.DomainePotentiel;
  }
  const TMetaContrainteClass feries[] = {&TMetaContrainteJourFerie};
  AEvaluation = CreerEvaluationPlacementCours(
      ABaseXi, ACours, nbJours, nbHoraires, AProtegerFilsVerrouilles, APourPlacementManuel, APonderations, evalue,
      ADomaineSelfGenantFixe, c.NumeroCoursCopie,
      AIgnorerJoursFeries ? std::span<const TMetaContrainteClass>(feries) : std::span<const TMetaContrainteClass>(),
      ADuree);
  TEvaluationCours& evaluation = *AEvaluation;
  if (!AChercherMeilleurePlace) {
    // Without a search, the tables and the evaluation are the whole answer: PereNonDeplacable is
    // the one field of AResultat written on this path.
    if (v) RenseignerValPlaces(ABaseXi, *v, evaluation, APourPlacementManuel, APonderations, ADiagnostics);
    return;
  }
  // The filter narrows the search but not the evaluation, which was built above over its own
  // weeks. An empty filter means no filter.
  if (!ADomaineFiltre.EstVide()) d = d * ADomaineFiltre;
  // For a father this call can also remove weeks from d, so it has to run before the priority
  // places, the test for keeping values and the search, which all read d. Asking for one week
  // skips it and leaves d whole. Imposed children count as fixed unless the call is manual and
  // does not protect locked children.
  const int32_t k = AUneSemaine ? 1 : NombreSemainesAPlacer(ABaseXi, ACours, d, AProtegerFilsVerrouilles || !APourPlacementManuel);

  std::vector<uint32_t> prioritaires;
  // The search is given the places already in use: the course's own, or, for a father that is not
  // placed, those of its placed children with a week in d. Two children at one place put it in the
  // list twice.
  if (EtatPlace(c.Etat) || !estPere) {
    prioritaires.push_back(uint32_t(c.Place));
  } else {
    for (uint32_t fils : ABaseXi.Requetes().Cours->ListeCoursFils(ACours)) {
      if (!ABaseXi.XiCours()->ArticleExiste(fils)) continue;
      const TypeCours& f = ABaseXi.XiCours()->Lire(fils);
      if (EtatPlace(f.Etat) && !f.DomaineCours.EstDisjoint(d)) prioritaires.push_back(uint32_t(f.Place));
    }
  }

  // With no table to fill, the per-place results are set up on an empty grid.
  const TypeGrille grille = v ? evaluation.Contexte().GrilleEval() : TypeGrille::Vide();
  AResultat.MeilleurDomaineParPlace.Init(grille);
  TypeDomaineParPlace impossibles;
  impossibles.Init(grille);
  AResultat.CategoriesSymptomesParPlace.Init(grille);
  // With the place values asked, the search keeps the values of every cell
  // it walks (all of the evaluation grid when it has weeks to place) for
  // them, with the coefficients they were computed under.
  const bool garderValeurs = v && !d.EstVide();
  TIntegerParSemaineParPlace valeursRecherche(garderValeurs ? grille : TypeGrille::Vide());
  // This copy must be taken before the tables are filled, because filling them declares new
  // coefficients. Read afterwards, it would match whatever was just declared, and values computed
  // under other weightings would pass for current ones.
  const TypeCoefficientsValeurs coefficientsRecherche = EtatMoteurPlacement().Coefficients();
  TypeCoordGrille meilleure;
  AResultat.MeilleurePlacePossible = evaluation.MeilleurePlaceCours(
      d, k, APourPlacementManuel, prioritaires, meilleure, AResultat.MeilleurDomaine, &AResultat.MeilleurDomaineParPlace,
      &impossibles, &AResultat.CategoriesSymptomesParPlace, garderValeurs ? &valeursRecherche : nullptr);
  AResultat.MeilleurePlace = int32_t(evaluation.Contexte().ContexteMaster()->CoordEnPlace(meilleure));

  if (v) {
    RenseignerValPlacesApresRecherche(ABaseXi, *v, evaluation, APourPlacementManuel, APonderations, ADiagnostics,
                                      garderValeurs ? &valeursRecherche : nullptr, coefficientsRecherche);
    const int32_t placesParJour = nbHoraires;
    // This loop covers the evaluation grid alone, since the search results exist nowhere else,
    // whereas the filling above walked the wider master grid. Both number the places the same way,
    // so they meet on the same entries.
    for (int32_t jour = grille.FCoordDebut.Jour; jour <= grille.FCoordFin.Jour; ++jour) {
      for (int32_t horaire = grille.FCoordDebut.Horaire; horaire <= grille.FCoordFin.Horaire; ++horaire) {
        const TypeCoordGrille cellule{jour, TypeHoraire(horaire)};
        v->SetMeilleurDomaine(jour * placesParJour + horaire, k, AResultat.MeilleurDomaineParPlace.GetDomaine(cellule),
                              impossibles.GetDomaine(cellule), AResultat.CategoriesSymptomesParPlace.GetVal(cellule));
      }
    }
  }
  AResultat.NumeroCours = ACours;
  // The search can succeed on fewer weeks than needed: with k = 10 and a best set of 8 weeks,
  // MeilleurePlacePossible is true and this flag false.
  AResultat.PlacePossibleToutesSemaines =
      AResultat.MeilleurePlacePossible && AResultat.MeilleurDomaine.NombreSemaines() == k;
  AResultat.CoursAReplacer = !c.Compactabilite.Contient(TypeGenreCompactabilite::NonEvaluable) &&
                             (AResultat.MeilleurePlace != c.Place || !(AResultat.MeilleurDomaine == c.DomaineCours));
}

void EvaluerCoursDiagnostics(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& ADomaine,
                             TypeEvaluationCours& AResultat, const TypePonderationsCalculateur& APonderations,
                             const TypeDomaine& ADomaineSelfGenantFixe, bool AProtegerFilsVerrouilles,
                             bool AIgnorerJoursFeries, bool APourPlacementManuel, bool AChercherMeilleurePlace,
                             TDiagnostics* ADiagnostics, TValPlaces* AValPlaces) {
  std::unique_ptr<TEvaluationCours> evaluation;
  EvaluerPlacesCours(ABaseXi, ACours, ADomaine, AResultat, false, APonderations, ADomaineSelfGenantFixe, cDomaineVide,
                     AProtegerFilsVerrouilles, AIgnorerJoursFeries, APourPlacementManuel, AChercherMeilleurePlace,
                     evaluation, ADiagnostics, AValPlaces, 0);
}

TypeDomaine TEvaluationUtilitaire::GetDomaineDeSuperposition(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, int32_t APlace,
                                                             int32_t ADuree, TypeSymptomes& ASymptomes) {
  const TypeCours* cours = ABaseXi.XiCours()->ArticleExiste(ANumeroCours) ? &ABaseXi.XiCours()->Lire(ANumeroCours)
                                                                          : nullptr;
  // A negative place is turned away before the unsigned cast and the split into day and slot
  // below, neither of which would give a meaningful cell for it.
  if (!cours || cours->ParenteCours == TypeParenteCours::CoursPere || APlace < 0) return cDomaineVide;
  int32_t nbJours = 0, nbHoraires = 0;
  GrilleSemaineBase(ABaseXi, nbJours, nbHoraires);
  const std::unique_ptr<TEvaluateurCours> evaluateur = TEvaluateurCours::CreateSuperposition(ABaseXi, {});
  auto master = std::make_unique<TContexteMasterKS>(ABaseXi, nbJours, nbHoraires, cours->DomaineCours);
  // Restricting the grid to the one place spares the evaluation of the rest of the week. At 12
  // slots a day, place 27 is read back below as day 2, slot 3.
  master->SetGrillePlaceUnique(uint32_t(APlace));
  const std::unique_ptr<TEvaluationCours> evaluation =
      evaluateur->CreerEvaluation(ANumeroCours, std::move(master), ADuree);
  TDiagnosticPlaceCours diagnostic(ABaseXi.XiCours()->DomaineDuCours(ANumeroCours), true);
  evaluation->GetDiagnosticPlace(TypeCoordGrille{APlace / nbHoraires, TypeHoraire(APlace % nbHoraires)}, diagnostic,
                                 false);
  const TypeDomaine resultat = diagnostic.DomaineDesSymptomes(cSymptomesSuperposition);
  ASymptomes = TypeSymptomes{};
  // The diagnostic may hold other symptoms as well, so those returned are limited to the overlap
  // kinds having a week in the result.
  for (const TypeElementDiagnostic& element : diagnostic.TousElements())
    if (cSymptomesSuperposition.Contient(element.Symptome) && !element.Domaine.EstDisjoint(resultat))
      ASymptomes.Inclure(element.Symptome);
  return resultat;
}

}  // namespace ks
