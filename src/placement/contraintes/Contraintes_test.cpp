/*
 * Checks with googletest the weekly cumuls, the threshold, unavailability and overlap constraints,
 * and the descriptors that generate constraints. Small subclasses supply what the base classes
 * leave open: a fixed threshold, a list of unavailabilities, a set of symptoms. A constraint case
 * builds a context over a master grid, makes the constraint on a resource, gives it cousins or
 * unavailabilities, calls Appliquer, then reads the resulting table or the diagnostic of one start
 * place. The constraint is made before the cousins are declared, because making it registers the
 * dependances the resource handles. Days and slots count from 0, weeks from 1.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/system/Mathematique.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/contraintes/ContraintesCadre.h"
#include "placement/contraintes/Cumuls.h"
#include "placement/diagnostics/DiagnosticPlace.h"

namespace ks {
namespace {

using Dep = TypeDependanceCousinage;
using S = TypeSymptome;

TypeDomaine SemainesCtr(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t w : ASemaines) d.AjouterSemaine(w);
  return d;
}

// An evaluated resource covered only by its own cousin resource.
class TRessourceEvalueeCtr : public TRessourceEvaluee {
 public:
  TypeCategorieCousinage GetCategorie() const override { return TypeCategorieCousinage::cParSuperposition; }
  // Compared by address: a null cousin, or any cousin resource other than Entiere, counts as a
  // part that does not cover the resource.
  bool CouvertePar(const TRessourceCousine* ACousine) const override { return ACousine == &Entiere; }
  TRessourceCousine Entiere;
};

// A context over a master grid of ANbJours x ANbHoraires, course 100 at ADuree slots.
class TContexteEvalCtr : public TContexteEval {
 public:
  TContexteEvalCtr(int32_t ANbJours, int32_t ANbHoraires, TypeHoraire ADuree,
                   const TypeDomaine& ADomaine = cDomaineComplet)
      : TContexteEval(Master(ANbJours, ANbHoraires, ADomaine), 100, ADuree) {}
  // The span looks into FRessources itself, so growing the vector while a caller still holds the
  // span can leave it dangling.
  std::span<TRessourceEvaluee* const> RessourcesEvaluees() const override { return FRessources; }
  // Not owned. Stays empty unless a test fills it; most cases hand their resource straight to the
  // constraint instead.
  std::vector<TRessourceEvaluee*> FRessources;

 private:
  // Static because it runs while the base class is being initialised, before FRessources exists.
  static std::unique_ptr<TContexteMaster> Master(int32_t ANbJours, int32_t ANbHoraires, const TypeDomaine& ADomaine) {
    TypeGrille g;
    g.InitMaster(ANbJours, ANbHoraires);
    return std::make_unique<TContexteMaster>(g, ADomaine);
  }
};

// Cousinages owned by the test, declared to their resource.
class CousinagesCtr {
 public:
  // The reference answered stays good while this object lives: each cousinage has its own heap
  // block, so growth of FCousinages does not move it. ADuree counts slots.
  TCousinage& Ajouter(TRessourceEvaluee& ARessource, Dep ADependance, uint32_t ANumero, TypeCoordGrille ACoord,
                      int32_t ADuree, const TypeDomaine& ASemaines, const TRessourceCousine* ACousine = nullptr) {
    auto c = std::make_unique<TCousinage>();
    c->RessourceEvaluee = &ARessource;
    // The field is a non-const pointer; the cast lets tests pass the address of a const cousin
    // resource.
    c->RessourceCousine = const_cast<TRessourceCousine*>(ACousine);
    c->FNumeroCousin = ANumero;
    c->CoordCousin = ACoord;
    c->DureeCousin = ADuree;
    // The same weeks go into both domains, so a case sees no difference between the all-days and
    // the same-day reading unless it changes one of them through the reference.
    c->DomaineCousinageTousJours = ASemaines;
    c->DomaineCousinageMemeJour = ASemaines;
    // Declared once every field is filled, so the resource never receives a half-built cousinage.
    // It gets a raw pointer; ownership stays with FCousinages.
    ARessource.DeclarerCousinage(c.get(), ADependance);
    FCousinages.push_back(std::move(c));
    // The local pointer is empty after the move, hence the access through back().
    return *FCousinages.back();
  }

 private:
  std::vector<std::unique_ptr<TCousinage>> FCousinages;
};

// A threshold constraint whose limit is the number given by the test, so one set of cousins can be
// tried against several limits.
class TContrainteSeuilCtr : public TContrainteSeuilStd {
 public:
  TContrainteSeuilCtr(TContexteEval& AContexte, TRessourceEvaluee* ARessource, int32_t ASeuil)
      : TContrainteSeuilStd(AContexte, ARessource, true), FSeuilDonne(ASeuil) {}
  int32_t Seuil() const override { return FSeuilDonne; }
  TypeSymptome Symptome() const override { return S::_DMaxHeureJourRessource; }

 private:
  int32_t FSeuilDonne;
};

// Declares the unavailabilities of a public list. The list has to be filled before Appliquer,
// whose table is built from what DeclarerIndispos adds.
class TContrainteIndispoCtr : public TContrainteIndispo {
 public:
  using TContrainteIndispo::TContrainteIndispo;
  void DeclarerIndispos() override {
    for (const TypeIndispo& i : Indispos) AjouterIndispo(i);
  }
  std::vector<TypeIndispo> Indispos;
};

class TContrainteSuperpositionCtr : public TContrainteSuperposition {
 public:
  using TContrainteSuperposition::TContrainteSuperposition;
  // The answer is the same for every cousin. The symptoms are included in the reverse of the order
  // the overlap test expects, which shows that the diagnostic follows the set's order and not the
  // order of inclusion.
  TypeSymptomes SymptomesCousin(const TCousinage&) const override {
    TypeSymptomes s;
    s.Inclure(S::_DOccupeProtege);
    s.Inclure(S::_DOccupe);
    return s;
  }
};

// Both ends are included: from {1, 3} to {1, 4} takes two slots.
TypeIndispo IndispoCtr(TypeCoordGrille ADebut, TypeCoordGrille AFin, S ASymptome, TRessourceEvaluee* ARessource,
                       const TypeDomaine& ASemaines) {
  TypeIndispo i;
  i.CoordDebut = ADebut;
  i.CoordFin = AFin;
  i.Diag.InitPourRessource(ASymptome, ARessource, ASemaines);
  return i;
}

// --- cumuls ---

TEST(CumulsContraintes, HomogeneTantQuUneSeuleRessourcePartielle) {
  TRessourceEvalueeCtr r;
  // Told apart by address alone; neither is r.Entiere, so both are partial for r.
  TRessourceCousine td1, td2;
  struct Cas {
    const char* Nom;
    std::vector<const TRessourceCousine*> Cousines;
    bool Homogene;
  };
  const std::vector<Cas> cas = {
      {"aucune contribution", {}, true},
      {"la ressource entiere", {&r.Entiere, &r.Entiere}, true},
      {"une partielle", {&td1}, true},
      {"la meme partielle deux fois", {&td1, &r.Entiere, &td1}, true},
      {"deux partielles differentes", {&td1, &td2}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TCumul cumul;
    cumul.FRessource = &r;
    // Each step adds 2 to week 1. The amount plays no part in homogeneity, which depends on the
    // cousin resources alone.
    for (const TRessourceCousine* cousine : c.Cousines) cumul.Incrementer(cousine, SemainesCtr({1}), 2);
    EXPECT_EQ(cumul.Homogene(), c.Homogene);
    // Contributions are counted, not distinct resources: td1, Entiere, td1 gives 3.
    EXPECT_EQ(cumul.NbElems, int32_t(c.Cousines.size()));
  }
  // A mask from a part of the resource loses it at once.
  TCumul cumul;
  cumul.FRessource = &r;
  // Incrementer would tolerate td1 as the first partial resource; Disjonction has no such
  // allowance.
  cumul.Disjonction(&td1, SemainesCtr({2}), 4);
  EXPECT_FALSE(cumul.Homogene());
  // Week 2 holds the mask 4, yet the greatest amount is MaxInt, since bits of a mask do not
  // compare as quantities.
  EXPECT_EQ(cumul.CumulMax, MaxInt);
}

TEST(CumulsContraintes, IncrementerCumulerEtSeuil) {
  TCumul cumul;
  cumul.Incrementer(nullptr, SemainesCtr({1, 2}), 3);
  cumul.Incrementer(nullptr, SemainesCtr({2}), 0);  // nothing
  cumul.Incrementer(nullptr, TypeDomaine(), 5);      // nothing
  TypeIntegerParSemaine ajout = {};
  ajout[1] = 4;   // week 2
  ajout[4] = -1;  // week 5
  // Week 2 goes from 3 to 7 and week 5 from 0 to -1. Week 3 is asked for but its amount is 0, so
  // it does not enter the cumul's weeks.
  cumul.Cumuler(nullptr, ajout, SemainesCtr({2, 3, 5}));
  // One for the first Incrementer and one for Cumuler, although Cumuler changed two weeks; the two
  // empty calls count for nothing.
  EXPECT_EQ(cumul.NbElems, 2);
  EXPECT_EQ(cumul.CumulMax, 7);
  EXPECT_EQ(cumul.Domaine, SemainesCtr({1, 2, 5}));
  // Strictly above: week 1 stands at exactly 3 and is left out, week 2 at 7 is kept.
  EXPECT_EQ(cumul.DomaineDepassantSeuil(3, cDomaineComplet), SemainesCtr({2}));
  // Week 5 at -1 is above -2. Week 3 at 0 would be too, but it received nothing and so is not
  // considered.
  EXPECT_EQ(cumul.DomaineDepassantSeuil(-2, SemainesCtr({3, 5})), SemainesCtr({5}));
  TCumul copie;
  copie.SetCumul(cumul);
  EXPECT_EQ(copie.CumulParSemaine[1], 7);
  EXPECT_EQ(copie.RefPremierDetail, nullptr);
  // Week 1 already holds 3, so adding MaxInt overflows 32 bits.
  cumul.Incrementer(nullptr, SemainesCtr({1}), MaxInt);
  EXPECT_EQ(cumul.CumulParSemaine[0], MaxInt);  // saturated, not wrapped
}

// --- threshold constraints ---

TEST(ContrainteSeuil, CousinsHorsDesJoursDeLaGrilleLaContrainteTombe) {
  // Five days, numbered 0 to 4, so the cousin on day 6 has no place in the grid.
  TContexteEvalCtr contexte(5, 10, 1);
  TRessourceEvalueeCtr r;
  TContrainteSeuilCtr contrainte(contexte, &r, 2);
  CousinagesCtr cousins;
  cousins.Ajouter(r, Dep::cFixe, 7, {6, 3}, 2, SemainesCtr({1}));   // a day beyond the grid
  cousins.Ajouter(r, Dep::cFixe, 8, {-1, -1}, 2, SemainesCtr({1}));  // not placed
  // False tells that the constraint has nothing to check. The table has been made all the same and
  // can be read as empty.
  EXPECT_FALSE(contrainte.Appliquer());
  ASSERT_NE(contrainte.CumulParPlace(), nullptr);
  EXPECT_TRUE(contrainte.CumulParPlace()->EstVide());
}

// The day's total is 2 slots in weeks 1 and 2, 2 + 1 = 3 in week 3 and 1 in week 4. A threshold of
// 2 is therefore exceeded in week 3 alone, and a threshold of 3 in no week.
TEST(ContrainteSeuil, DiagnosticParSeuil) {
  struct Cas {
    const char* Nom;
    int32_t Seuil;
    TypeDomaine Attendu;
    int32_t Genants;
  };
  // Cousin 7 (2 slots, weeks 1-3) and cousin 8 (1 slot, weeks 3-4), day 1.
  const std::vector<Cas> cas = {
      {"seuil negatif compte pour 0", -5, SemainesCtr({1, 2, 3, 4}), 2},
      {"seuil 0", 0, SemainesCtr({1, 2, 3, 4}), 2},
      {"seuil 2: la semaine commune", 2, SemainesCtr({3}), 2},
      {"seuil 3: rien", 3, TypeDomaine(), 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Context, resource and cousins are rebuilt for each case, so contributions do not pile up
    // from one threshold to the next.
    TContexteEvalCtr contexte(5, 10, 1);
    TRessourceEvalueeCtr r;
    TContrainteSeuilCtr contrainte(contexte, &r, c.Seuil);
    CousinagesCtr cousins;
    cousins.Ajouter(r, Dep::cFixe, 7, {1, 4}, 2, SemainesCtr({1, 2, 3}));
    cousins.Ajouter(r, Dep::cFixe, 8, {1, 0}, 1, SemainesCtr({3, 4}));
    // A failed ASSERT leaves the whole test, so the cases after it do not run.
    ASSERT_TRUE(contrainte.Appliquer());
    // Week 5 is diagnosed but no cousin occupies it; it stays out of the result even with a
    // negative threshold.
    TDiagnosticPlaceCours diag(SemainesCtr({1, 2, 3, 4, 5}), false);
    // Slot 6 touches neither cousin (slots 4 and 5, and slot 0): the limit is on the day, so every
    // start place of the day carries the total.
    contrainte.CalculerDiagnostic({1, 6}, diag);  // any slot of day 1
    if (c.Attendu.EstVide()) {
      EXPECT_TRUE(diag.TousElements().empty());
      continue;
    }
    ASSERT_EQ(diag.TousElements().size(), 1u);
    const TypeElementDiagnostic& e = diag.TousElements()[0];
    EXPECT_EQ(e.Symptome, S::_DMaxHeureJourRessource);
    EXPECT_EQ(e.Ressource, &r);
    EXPECT_EQ(e.Domaine, c.Attendu);
    // Checked with ASSERT because the lines below follow InfoGenants and its successor without
    // testing for null.
    ASSERT_EQ(e.NombreGenants, c.Genants);
    // The details are read last added first, each blocking element put
    // first: the place's first contribution heads the list.
    EXPECT_EQ(e.InfoGenants->NumeroCousin, 7u);
    // The cousin's own slots, not the total of 3 reached in week 3.
    EXPECT_EQ(e.InfoGenants->Contribution, 2);
    EXPECT_EQ(e.InfoGenants->Domaine, SemainesCtr({1, 2, 3}));
    EXPECT_EQ(e.InfoGenants->InfoSuivante->NumeroCousin, 8u);
    EXPECT_EQ(e.InfoGenants->InfoSuivante->Contribution, 1);
    // Another day: nothing.
    diag.Clear();
    // The grid has a day 2, but no cousin is on it.
    contrainte.CalculerDiagnostic({2, 0}, diag);
    EXPECT_TRUE(diag.TousElements().empty());
  }
}

TEST(ContrainteSeuil, AccepterCousinageSelonLaDependanceEtLeJour) {
  TContexteEvalCtr contexte(5, 10, 1, SemainesCtr({1, 2}));
  TRessourceEvalueeCtr r;
  TContrainteSeuilCtr contrainte(contexte, &r, 0);
  CousinagesCtr cousins;
  TCousinage& horsSemaines = cousins.Ajouter(r, Dep::cFixe, 7, {1, 0}, 1, SemainesCtr({9}));
  TCousinage& horsGrille = cousins.Ajouter(r, Dep::cFixe, 8, {7, 0}, 1, SemainesCtr({1}));
  TCousinage& bon = cousins.Ajouter(r, Dep::cFixe, 9, {2, 0}, 1, SemainesCtr({2}));
  // Week 9 does not meet the context's weeks 1 and 2.
  EXPECT_FALSE(contrainte.AccepterCousinage(horsSemaines, Dep::cFixe));
  EXPECT_FALSE(contrainte.AccepterCousinage(horsGrille, Dep::cFixe));
  EXPECT_TRUE(contrainte.AccepterCousinage(bon, Dep::cFixe));
  // Outside the evaluated weeks by dependance: taken whatever its weeks.
  EXPECT_TRUE(contrainte.TContrainteCousins::AccepterCousinage(horsSemaines, Dep::cHorsDomaine));
  // A synchronous cousin is judged on its all-days weeks, even off the grid's days.
  EXPECT_TRUE(contrainte.TContrainteCousins::AccepterCousinage(horsGrille, Dep::cSynchrone));
}

// --- unavailabilities ---

TEST(ContrainteIndispo, BloqueLesDepartsQuiChevaucheraient) {
  // Master 6 days x 10 slots, duration 2: start places on slots 0 to 8.
  TContexteEvalCtr contexte(6, 10, 2);
  // The last start slot is 10 - 2 = 8; a start on slot 9 would run past the day's end.
  ASSERT_EQ(contexte.GrilleEval().FCoordFin.Horaire, 8);
  TRessourceEvalueeCtr r;
  TContrainteIndispoCtr contrainte(contexte, &r);
  const TypeDomaine semaines = SemainesCtr({4});
  contrainte.Indispos = {
      IndispoCtr({1, 3}, {1, 4}, S::_DIndispoRessource, &r, semaines),
      IndispoCtr({0, 9}, {1, 0}, S::_DIndispoRessource, &r, SemainesCtr({5})),  // across the night
      IndispoCtr({8, 0}, {8, 5}, S::_DIndispoRessource, &r, semaines),          // a day beyond the grid
  };
  ASSERT_TRUE(contrainte.Appliquer());
  // The one on day 8 is not counted.
  EXPECT_EQ(contrainte.NbIndispos(), 2);
  const TInfosParPlace& table = *contrainte.IndisposParPlace();
  std::vector<TypeCoordGrille> bloques;
  TypeParcoursGrille parcours;
  parcours.Init(contexte.GrilleEval());
  // MoveNext comes before the first read of Courant, and the places come day by day, slot by slot,
  // which is the order of the expected list.
  while (parcours.MoveNext())
    if (table.NombreInfos(parcours.Courant) > 0) bloques.push_back(parcours.Courant);
  // With 2 slots to place, slots 3 and 4 of day 1 block starts 2, 3 and 4, start 2 because it
  // covers 2 and 3. The one across the night blocks {0, 8}, which covers slot 9, and {1, 0}.
  const std::vector<TypeCoordGrille> attendus = {{0, 8}, {1, 0}, {1, 2}, {1, 3}, {1, 4}};
  EXPECT_EQ(bloques, attendus);

  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  contrainte.CalculerDiagnostic({1, 2}, diag);
  ASSERT_EQ(diag.TousElements().size(), 1u);
  EXPECT_EQ(diag.TousElements()[0].Domaine, semaines);
  // An unavailability comes from the resource itself, so the element names no cousin.
  EXPECT_EQ(diag.TousElements()[0].NombreGenants, 0);
  diag.Clear();
  // Start 5 covers slots 5 and 6, just after the blocked range.
  contrainte.CalculerDiagnostic({1, 5}, diag);
  EXPECT_TRUE(diag.TousElements().empty());
  // Weeks that do not meet the diagnosed ones: nothing.
  TDiagnosticPlaceCours autre(SemainesCtr({9}), false);
  contrainte.CalculerDiagnostic({1, 2}, autre);
  EXPECT_TRUE(autre.TousElements().empty());
}

TEST(ContrainteIndispo, FusionParRessourceEtSymptome) {
  // With a duration of 1 a start covers its own slot, so {2, 2} meets exactly the ranges that
  // contain it.
  TContexteEvalCtr contexte(6, 10, 1);
  TRessourceEvalueeCtr r1, r2;
  TContrainteIndispoCtr contrainte(contexte, &r1);
  contrainte.Indispos = {
      IndispoCtr({2, 0}, {2, 3}, S::_DIndispoRessource, &r1, SemainesCtr({1})),
      IndispoCtr({2, 2}, {2, 2}, S::_DVoeuRessource, &r1, SemainesCtr({2})),
      IndispoCtr({2, 1}, {2, 5}, S::_DIndispoRessource, &r1, SemainesCtr({3})),
      IndispoCtr({2, 2}, {2, 2}, S::_DIndispoRessource, &r2, SemainesCtr({4})),
      IndispoCtr({0, 0}, {9, 9}, S::_DIndispoCours, nullptr, TypeDomaine()),  // no week
  };
  ASSERT_TRUE(contrainte.Appliquer());
  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  contrainte.CalculerDiagnostic({2, 2}, diag);
  const TypeListeDiagnostics elements = diag.TousElements();
  // Four unavailabilities with weeks meet the place; the two with r1 and _DIndispoRessource merge
  // into one element on weeks 1 and 3. The one without a week leaves no element, though its range
  // spans the whole grid.
  ASSERT_EQ(elements.size(), 3u);
  // In the order keys came at the place (the last recorded first).
  EXPECT_EQ(elements[0].Ressource, &r2);
  // The merged element ranks by its later record, the third of the list, which puts it ahead of
  // the wish recorded second.
  EXPECT_EQ(elements[1].Ressource, &r1);
  EXPECT_EQ(elements[1].Symptome, S::_DIndispoRessource);
  EXPECT_EQ(elements[1].Domaine, SemainesCtr({1, 3}));
  EXPECT_EQ(elements[2].Symptome, S::_DVoeuRessource);
}

// --- overlaps ---

TEST(ContrainteSuperposition, NommeLeCousinUneFoisParSymptome) {
  TContexteEvalCtr contexte(5, 10, 3);
  TRessourceEvalueeCtr r;
  TContrainteSuperpositionCtr superposition(contexte, &r);
  TContrainteSeuilCtr seuil(contexte, &r, 0);  // made after: reads the overlaps' direct genants
  EXPECT_TRUE(r.DependanceGeree(Dep::cFixe));
  CousinagesCtr cousins;
  cousins.Ajouter(r, Dep::cFixe, 7, {2, 4}, 2, SemainesCtr({1, 2}));
  ASSERT_TRUE(superposition.Appliquer());
  ASSERT_NE(contexte.GenantsDirects(), nullptr);
  // The cousin takes slots 4 and 5 and the course lasts 3: start 2 covers 2 to 4 and touches it,
  // start 1 covers 1 to 3 and does not.
  EXPECT_EQ(contexte.GenantsDirects()->GetDomaine({2, 2}, 7), SemainesCtr({1, 2}));
  EXPECT_TRUE(contexte.GenantsDirects()->GetDomaine({2, 1}, 7).EstVide());

  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  superposition.CalculerDiagnostic({2, 3}, diag);
  const TypeListeDiagnostics elements = diag.TousElements();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].Symptome, S::_DOccupe);  // increasing order
  EXPECT_EQ(elements[1].Symptome, S::_DOccupeProtege);
  for (const TypeElementDiagnostic& e : elements) {
    EXPECT_EQ(e.Domaine, SemainesCtr({1, 2}));
    ASSERT_EQ(e.NombreGenants, 1);
    EXPECT_EQ(e.InfoGenants->NumeroCousin, 7u);
    // An overlap counts 1 for the cousin, not its 2 slots.
    EXPECT_EQ(e.InfoGenants->Contribution, 1);
  }
  EXPECT_EQ(diag.CategoriserSymptomesSemaine(1), cCategorieNonForcable);
  diag.Clear();
  superposition.CalculerDiagnostic({2, 6}, diag);  // starts after the cousin ends
  EXPECT_TRUE(diag.TousElements().empty());

  // The threshold constraint leaves out the weeks of a direct overlap at the
  // start places it touches, and keeps them elsewhere on the day.
  ASSERT_TRUE(seuil.Appliquer());
  // The overlap takes weeks 1 and 2, all the cousin has, so nothing remains to add and no cumul is
  // made at this place.
  EXPECT_EQ(seuil.CumulParPlace()->GetCumul({2, 3}), nullptr);
  ASSERT_NE(seuil.CumulParPlace()->GetCumul({2, 0}), nullptr);
  // Start 0 covers slots 0 to 2, clear of the cousin, whose 2 slots exceed the threshold of 0 in
  // both weeks.
  EXPECT_EQ(seuil.ListeGenants({2, 0}, cDomaineComplet, true).Items(),
            (TypeCardinalDomaineDynArray{{7, SemainesCtr({1, 2})}}));
  EXPECT_EQ(seuil.ListeGenants({2, 0}, SemainesCtr({5}), true).Count(), 0);
}

// --- generators ---

TypeListeContraintes GenererSeuilCtr(TContexteEval& AContexte) {
  // One constraint per evaluated resource, in the context's order; without resources the list is
  // empty. The list takes ownership.
  TypeListeContraintes liste;
  for (TRessourceEvaluee* r : AContexte.RessourcesEvaluees())
    AjouterContrainteALaListe(std::make_unique<TContrainteSeuilCtr>(AContexte, r, 1), liste);
  return liste;
}

TypeListeContraintes GenererSuperpositionCtr(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  for (TRessourceEvaluee* r : AContexte.RessourcesEvaluees())
    AjouterContrainteALaListe(std::make_unique<TContrainteSuperpositionCtr>(AContexte, r), liste);
  return liste;
}

// A descriptor is a name and a function pointer fixed at compile time, so generators can be listed
// by address with nothing to register at run time.
constexpr TMetaContrainte cMetaSuperpositionCtr{"TMetaContrainteSuperposition", &GenererSuperpositionCtr};
constexpr TMetaContrainte cMetaSeuilCtr{"TMetaContrainteSeuil", &GenererSeuilCtr};

TEST(Generateurs, DescripteursStatiquesDansLOrdreDeLaListe) {
  TContexteEvalCtr contexte(5, 10, 1);
  TRessourceEvalueeCtr r1, r2;
  // Filled before the generators run, because they walk this list.
  contexte.FRessources = {&r1, &r2};
  const TMetaContrainteClass generateurs[] = {&cMetaSuperpositionCtr, &cMetaSeuilCtr};
  std::vector<TypeListeContraintes> listes;
  for (TMetaContrainteClass g : generateurs) listes.push_back(g->GenererContraintes(contexte));
  ASSERT_EQ(listes.size(), 2u);
  ASSERT_EQ(listes[0].size(), 2u);
  EXPECT_NE(dynamic_cast<TContrainteSuperposition*>(listes[0][0].get()), nullptr);
  // Second generator, second resource: checks both the order of the generators and that of the
  // resources within a list.
  EXPECT_EQ(static_cast<TContrainteRessource*>(listes[1][1].get())->Ressource(), &r2);
  // Every kind registered its dependances when made, before any cousinage.
  EXPECT_TRUE(r1.DependanceGeree(Dep::cSynchrone));
  EXPECT_EQ(generateurs[0]->Nom, "TMetaContrainteSuperposition");
  EXPECT_TRUE(listes[1][0]->GetCategories().EstVide());
  EXPECT_EQ(listes[1][0]->GetEvaluateurDomaine(), nullptr);
}

}  // namespace
}  // namespace ks
