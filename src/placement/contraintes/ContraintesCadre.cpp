/*
 * Fills one table per constraint when it is applied, then answers diagnostics by reading the
 * entries of a single start place. Threshold and overlap constraints are driven by
 * TContrainteCousins::Appliquer, which calls their contribution methods for each accepted cousin.
 * Blocked ranges have their own Appliquer, which lets the derived class declare them through
 * AjouterIndispo. A diagnostic asked before application finds no table and adds nothing.
 */
#include "placement/contraintes/ContraintesCadre.h"

#include "placement/contextes/ContexteEval.h"

namespace ks {

// --- TContrainteSeuilStd ---

void TContrainteSeuilStd::Initialiser() {
  // The details are needed by CalculerDiagnostic, which walks them to name the cousins. This table
  // covers the evaluation grid, while the genant table of the base covers the master grid.
  FCumulParPlace = std::make_unique<TCumulParPlace>(FContexte->GrilleEval(), FRessource, true);
  FSeuil = Seuil();
}

bool TContrainteSeuilStd::AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const {
  // The base checks the cousin's day only for some same-day cases. The range test also refuses the
  // other cousins whose day is not in the grid, since they have no cell to contribute to.
  return TContrainteCousins::AccepterCousinage(ACousinage, ADependance) && !PlageCousin(ACousinage).EstVide();
}

// The amount is that of a whole day, so by default each start place of the cousin's day gets the
// full duration. With slots 0 to 9, a cousin of duration 4 adds 4 to all ten places, wherever it
// sits in the day.
void TContrainteSeuilStd::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  TypeParcoursGrille parcours;
  parcours.Init(PlageCousin(ACousinage));
  while (parcours.MoveNext()) {
    const TypeDomaine d = DomaineContribution(parcours.Courant, ACousinage);
    if (!d.EstVide()) ContribuerPlace(parcours.Courant, d, ACousinage);
  }
}

void TContrainteSeuilStd::ContribuerPlace(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                          const TCousinage& ACousinage) {
  FCumulParPlace->IncrementerCumul(ACoord, ACousinage, ADomaine, Contribution(ACousinage));
}

TypeGrille TContrainteSeuilStd::PlageCousin(const TCousinage& ACousinage) const {
  const TypeGrille& grille = FContexte->GrilleEval();
  const int32_t jour = ACousinage.CoordCousin.Jour;
  if (grille.EstVide() || !grille.ContientJour(jour)) return TypeGrille::Vide();
  TypeGrille plage;
  plage.Init({jour, grille.FCoordDebut.Horaire}, {jour, grille.FCoordFin.Horaire});
  return plage;
}

// An empty table drops the constraint, even when cousins were accepted but all their weeks were
// already direct overlaps.
bool TContrainteSeuilStd::Finaliser() { return FCumulParPlace && !FCumulParPlace->EstVide(); }

void TContrainteSeuilStd::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (!FCumulParPlace) return;
  const TCumul* cumul = FCumulParPlace->GetCumul(ACoord);
  if (!cumul) return;
  const TypeDomaine d = ADiagCible.FDomaineDiag * cumul->Domaine;
  if (d.EstVide()) return;
  const int32_t seuil = FSeuil < 0 ? 0 : FSeuil;
  // The comparison is strict: with a threshold of 6, an amount of 6 passes and 7 exceeds. Testing
  // the maximum first avoids the search by week when no week can exceed.
  if (cumul->CumulMax <= seuil) return;
  const TypeDomaine depasse = cumul->DomaineDepassantSeuil(seuil, d);
  if (depasse.EstVide()) return;
  TypeElementDiagnostic e;
  e.InitPourRessource(Symptome(), FRessource, depasse);
  // The element goes in first because its index is what ties each blocking cousin to it.
  const int32_t indice = ADiagCible.Ajouter(e);
  if (!ADiagCible.RenseignerGenants(e.Symptome)) return;
  // Each contribution of the place is passed with its own weeks, not cut down to the exceeding
  // ones.
  for (const TDetailCumul* detail = cumul->RefPremierDetail; detail; detail = detail->DetailSuivant)
    ADiagCible.AjouterGenant(indice, NumeroCousin(*detail->Cousinage), detail->Domaine, detail->Contrib);
}

// --- TContrainteIndispo ---

TContrainteIndispo::~TContrainteIndispo() = default;

bool TContrainteIndispo::Appliquer() {
  FIndisposParPlace = std::make_unique<TInfosParPlace>(FContexte->GrilleEval());
  // The table refers to the ranges by their index in this vector, so both must be renewed
  // together.
  FIndispos.clear();
  DeclarerIndispos();
  return !FIndispos.empty();
}

void TContrainteIndispo::AjouterIndispo(const TypeIndispo& AIndispo) {
  if (!FIndisposParPlace) return;
  const TypeGrille& g = FContexte->GrilleEval();
  if (g.EstVide()) return;
  // A range starting at slot 6 with an evaluated duration of 3 gives 4, since a course starting at
  // 4 holds slots 4, 5 and 6. The end is not moved: a course starting on the last blocked place
  // still overlaps it.
  TypeCoordGrille debut{AIndispo.CoordDebut.Jour, AIndispo.CoordDebut.Horaire - FContexte->DureeEvaluee() + 1};
  // Moving back stays within the day: slot 1 with a duration of 4 gives -2, brought up to the
  // grid's first slot instead of reaching into the day before.
  if (debut.Horaire < g.FCoordDebut.Horaire) debut.Horaire = g.FCoordDebut.Horaire;
  TypeCoordGrille fin = AIndispo.CoordFin;
  if (debut.Comparer(g.FCoordDebut) < 0) debut = g.FCoordDebut;
  if (fin.Comparer(g.FCoordFin) > 0) fin = g.FCoordFin;

  // The index this range will have if it is kept. Nothing else may be added to the vector before
  // the push_back below, or the records would point at the wrong range.
  const auto indice = intptr_t(FIndispos.size());
  bool enregistree = false;
  for (TypeCoordGrille c = debut; c.Comparer(fin) <= 0;) {
    // After the clamping, the first slot can still lie beyond the grid's last slot. That place is
    // skipped and the walk goes on with the next day.
    if (g.Contient(c)) {
      FIndisposParPlace->AjouterReferenceSurDomaine(c, indice, AIndispo.Diag.Domaine);
      enregistree = true;
    }
    // Wraps to the next day: with slots 0 to 9, a walk from day 1 slot 8 to day 2 slot 1 visits 8,
    // 9, 0 and 1.
    if (c.Horaire >= g.FCoordFin.Horaire) {
      ++c.Jour;
      c.Horaire = g.FCoordDebut.Horaire;
    } else {
      ++c.Horaire;
    }
  }
  // A range that touched no place is not stored, so its index goes to the next one and it does not
  // keep the constraint alive in Appliquer.
  if (!enregistree) return;
  if (FIndispos.size() == FIndispos.capacity()) FIndispos.reserve(FIndispos.size() + 100);
  FIndispos.push_back(AIndispo);
}

void TContrainteIndispo::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (ADiagCible.FDomaineDiag.EstVide() || !FIndisposParPlace) return;
  // The accumulator is a member reused between queries, so the previous place must be cleared out
  // first.
  FCumul.Clear();
  for (const TInfoPlace* n = FIndisposParPlace->GetInfo(ACoord); n; n = n->FInfoSuivante)
    if (n->Concerne(ADiagCible.FDomaineDiag)) FCumul.AddEltDiag(FIndispos[std::size_t(n->Reference)].Diag);
  for (const TDomaineParSymptomeEtRessource::TypeCouple& couple : FCumul.Couples())
    ADiagCible.Ajouter(TDomaineParSymptomeEtRessource::CoupleToEltDiag(couple));
}

// --- TContrainteSuperposition ---

void TContrainteSuperposition::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  TypeParcoursGrille parcours;
  // For a cousin at slot 5 lasting 2 and a course lasting 3, the overlapping starts are slots 3 to
  // 6.
  parcours.Init(FContexte->GrilleEval().PlageTouchee(ACousinage.CoordCousin, ACousinage.DureeCousin,
                                                     FContexte->DureeEvaluee()));
  while (parcours.MoveNext()) {
    FContexte->AjouterGenantDirect(parcours.Courant, NumeroCousin(ACousinage), ACousinage.DomaineCousinageMemeJour);
    // Called for the record it leaves at the place, which CalculerDiagnostic reads; the returned
    // weeks are not needed.
    DomaineContribution(parcours.Courant, ACousinage);
  }
}

void TContrainteSuperposition::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (!FContexte->GenantsDirects() || ADiagCible.FDomaineDiag.EstVide() || !FGenantsParPlace) return;
  for (const TInfoPlace* n = FGenantsParPlace->GetInfo(ACoord); n; n = n->FInfoSuivante) {
    if (!n->Concerne(ADiagCible.FDomaineDiag)) continue;
    const auto* c = reinterpret_cast<const TCousinage*>(n->Reference);
    // A cousinage can be recorded here through its all-days weeks or its table of days while its
    // own-day weeks are empty, and it then has no same-day overlap to report.
    if (c->DomaineCousinageMemeJour.EstVide()) continue;
    const TypeSymptomes symptomes = SymptomesCousin(*c);
    for (int32_t s = 0; s < cNombreSymptomes; ++s)
      if (symptomes.Contient(TypeSymptome(s))) ADiagCible.AjouterCousinageMemeJour(TypeSymptome(s), *c);
  }
}

KS_CLASSE_DEFINIE(TContrainteSeuilStd)
KS_CLASSE_DEFINIE(TContrainteIndispo)
KS_CLASSE_DEFINIE(TContrainteSuperposition)

}  // namespace ks
