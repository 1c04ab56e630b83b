/*
 * Checks how the symptoms found for a timetable place turn into week categories, per-place
 * diagnostics and weighted place values. The tests build week and symptom sets with two small
 * helpers, feed them to a diagnostic or value object, then read the result back by week, place or
 * cause. Symptoms go from an element to TDiagnosticPlaceCours and on to a category, while causes
 * go through TDiagnostics into one table per resource and several cumulative tables. Weeks are
 * numbered from 1, but per-week arrays are indexed from 0. Tests on place values share engine
 * coefficients, so their fixture resets that state on both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/system/Mathematique.h"
#include "database/xi/XiCourant.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/DiagnosticsPlaces.h"
#include "placement/diagnostics/Symptomes.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using S = TypeSymptome;
using D = TypeDiagnostic;

// Goes through InclureSymptome rather than the set itself, so a symptom outside the 26 stops a
// debug build here too.
TypeSymptomes SymptomesDiag(std::initializer_list<S> ASymptomes) {
  TypeSymptomes s;
  for (S x : ASymptomes) InclureSymptome(s, x);
  return s;
}

// An empty list gives an empty domain, which several tests use as the "no weeks" case.
TypeDomaine SemainesDiag(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t w : ASemaines) d.AjouterSemaine(w);
  return d;
}

// --- categories ---

struct CasCategorie {
  const char* Nom;
  std::vector<S> Symptomes;
  // Changes the expected category only for the soft lock: 2 in automatic placement, 4 in manual
  // placement.
  bool Manuel;
  TypeCategorieSymptome Categorie;
  // In the table below this is true just for the rows of category 0.
  bool PlacePossible;
};

TEST(CategoriesSymptomes, TableDesCategoriesDUnCours) {
  // Rows with two symptoms pin the priority of the rules. A holiday with a course unavailability
  // gives 3 rather than 1, a holiday with a protected occupation gives 4 rather than 3, and an
  // occupation with a break limit gives 2 rather than 1.
  const std::vector<CasCategorie> cas = {
      {"aucun symptome", {}, false, 0, true},
      {"voeu du cours seul", {S::_DVoeuCours}, false, 0, true},
      {"voeux du cours et de la ressource", {S::_DVoeuCours, S::_DVoeuRessource}, true, 0, true},
      {"verrou souple en placement automatique", {S::_DOccupeVerrouilleSouple}, false, 2, false},
      {"verrou souple en placement manuel", {S::_DOccupeVerrouilleSouple}, true, 4, false},
      {"ferie et indisponibilite du cours", {S::_DJourFerie, S::_DIndispoCours}, false, 3, false},
      {"ferie et occupation protegee", {S::_DJourFerie, S::_DOccupeProtege}, false, 4, false},
      {"groupe sature", {S::_DGroupeSature}, false, 4, false},
      {"occupation verrouillee", {S::_DOccupeVerrouille, S::_DVoeuCours}, false, 4, false},
      {"occupation simple et limite toleree", {S::_DOccupe, S::_DPauses}, false, 2, false},
      {"hors grille", {S::_DHorsGrille}, false, 2, false},
      {"sites", {S::_DSitesNbTransitions}, false, 2, false},
      {"demi-pension", {S::_DDemiPension}, false, 2, false},
      {"indisponibilite de ressource", {S::_DIndispoRessource}, false, 2, false},
      {"espacement", {S::_DEspacementCours}, false, 2, false},
  };
  for (const CasCategorie& c : cas) {
    SCOPED_TRACE(c.Nom);
    TDiagnosticPlaceCours diag(cDomaineComplet, c.Manuel);
    for (S s : c.Symptomes) {
      TypeElementDiagnostic e;
      // The symptoms sit on week 3 only while the place covers the full domain, so week 4 shows
      // that the category is worked out week by week.
      e.InitPourCours(s, SemainesDiag({3}));
      diag.Ajouter(e);
    }
    EXPECT_EQ(diag.CategoriserSymptomesSemaine(3), c.Categorie);
    EXPECT_EQ(diag.CategoriserSymptomesSemaine(4), 0);  // no element holds week 4
    EXPECT_EQ(diag.PlacePossible(), c.PlacePossible);
  }
}

TEST(CategoriesSymptomes, ChaqueSymptomeToleréDonneUn) {
  // The blue set: every tolerated limit alone, and all of them together, give 1.
  const std::vector<S> bleus = {S::_DIndispoCours,         S::_DMatieresIncompatibles,   S::_DMaxHeureJourMatiere,
                                S::_DMaxHeureHebdoMatiere, S::_DMaxHeureJourRessource,   S::_DMaxHeureHebdoRessource,
                                S::_DMaxJoursAnnuelsRessource, S::_DMaxJoursTravailles, S::_DMaxDemiJoursTravailles,
                                S::_DPauses};
  TypeSymptomes tous;
  for (S s : bleus) {
    // Testing the symptoms one at a time catches one that is missing from the tolerated mask,
    // which the combined check further down would hide.
    EXPECT_EQ(CategoriserSymptomesCours(SymptomesDiag({s}), false), 1) << int(s);
    // The same mask serves symptoms and causes, so the converted cause must be tolerated as well.
    EXPECT_TRUE(CauseToleree(SymptomeEnDiagnostic(s)));
    InclureSymptome(tous, s);
  }
  // Manual placement changes nothing here, because it only adds the soft lock to the non-forcable
  // symptoms and this set does not hold it.
  EXPECT_EQ(CategoriserSymptomesCours(tous, true), 1);
  // Bit 7 gives 0x80, bits 11 to 13 give 0x3800, bits 16 and 17 give 0x30000, and bits 22 to 25
  // give 0x3C00000. The sum fixes the numeric values of the enum, so reordering it fails here.
  EXPECT_EQ(MasqueSymptomes(tous), 0x3C33880u);
}

TEST(CategoriesSymptomes, MasquesEtConversions) {
  const TypeSymptomes s = SymptomesDiag({S::_DAucune, S::_DOccupe, S::_DPauses});
  // _DAucune has value 0 and takes bit 0 like any other member, so a set that holds it is not
  // empty.
  EXPECT_EQ(MasqueSymptomes(s), (1u << 0) | (1u << 1) | (1u << 25));
  EXPECT_EQ(SymptomesDeMasque(0xFFFFFFFFu), SymptomesDeMasque(0x3FFFFFFu));  // bits above 25 dropped
  EXPECT_EQ(SymptomeEnDiagnostic(S::_DJourFerie), D::DJourFerie);
  // 26 is the first value past the end, the closest one that must fall back to DAucune.
  EXPECT_EQ(SymptomeEnDiagnostic(TypeSymptome(26)), D::DAucune);
  // The symptoms are given as 15 then 1 but come out in value order.
  EXPECT_EQ(TexteSymptomes(SymptomesDiag({S::_DJourFerie, S::_DOccupe})), QStringLiteral("[_DOccupe,_DJourFerie]"));
  TypeCategoriesSymptomes categories;
  // The unknown marker 255 is the highest value a 256-bit set can hold, hence the size of 32 bytes
  // checked below.
  categories.Inclure(cCategorieInconnue);
  categories.Inclure(cCategorieFerie);
  EXPECT_TRUE(categories.Contient(255));
  EXPECT_TRUE(categories.Contient(3));
  EXPECT_FALSE(categories.Contient(4));
  EXPECT_EQ(sizeof(TypeCategoriesSymptomes), 32u);
}

TEST(CategoriesSymptomesDeathTest, UnSymptomeHorsDesVingtSixNEcritRien) {
  // The threadsafe style runs the death statement in a freshly started copy of the test program
  // instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TypeSymptomes s;
  // In a debug build the statement runs in a child process, so the set here is never touched. In a
  // release build it runs in this process, and the emptiness check that follows then proves the
  // value was ignored.
  EXPECT_DEBUG_DEATH(InclureSymptome(s, TypeSymptome(40)), "outside the 26");
  EXPECT_TRUE(s.EstVide());
  TypeDiagnostics d;
  EXPECT_DEBUG_DEATH(InclureDiagnostic(d, TypeDiagnostic(31)), "outside the 26");
  EXPECT_EQ(MasqueDiagnostics(d), 0u);
  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  TypeElementDiagnostic e;
  e.InitPourCours(TypeSymptome(200), cDomaineComplet);
  // The inner check on -1 counts only in a release build, where Ajouter returns instead of
  // stopping.
  EXPECT_DEBUG_DEATH(EXPECT_EQ(diag.Ajouter(e), -1), "outside the 26");
  EXPECT_TRUE(diag.TousElements().empty());
  EXPECT_TRUE(diag.Symptomes().EstVide());
}

// --- the diagnostic of a place ---

TEST(DiagnosticPlace, GenantsEnTeteEtRefusDesIndicesOuSemainesVides) {
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  TypeElementDiagnostic e;
  e.InitPourCours(S::_DOccupe, SemainesDiag({2, 3}));
  const int32_t i = diag.Ajouter(e);
  ASSERT_EQ(i, 0);
  // A blocking element is attached through the index that Ajouter returned, so the element must be
  // added first.
  diag.AjouterGenant(i, 11, SemainesDiag({2}), 1);
  diag.AjouterGenant(i, 12, SemainesDiag({3}), 2);
  diag.AjouterGenant(i, 13, TypeDomaine(), 1);  // empty weeks
  diag.AjouterGenant(-1, 14, SemainesDiag({2}), 1);  // negative index
  diag.AjouterGenant(5, 15, SemainesDiag({2}), 1);  // beyond the elements
  const TypeElementDiagnostic& lu = diag.TousElements()[0];
  // Five calls were made, but the one with empty weeks and the two with a bad index leave no trace
  // in the chain or in the allocation count.
  EXPECT_EQ(lu.NombreGenants, 2);
  ASSERT_NE(lu.InfoGenants, nullptr);
  EXPECT_EQ(lu.InfoGenants->NumeroCousin, 12u);  // last added first
  EXPECT_EQ(lu.InfoGenants->Contribution, 2);
  ASSERT_NE(lu.InfoGenants->InfoSuivante, nullptr);
  EXPECT_EQ(lu.InfoGenants->InfoSuivante->NumeroCousin, 11u);
  EXPECT_EQ(lu.InfoGenants->InfoSuivante->InfoSuivante, nullptr);
  EXPECT_EQ(diag.NombreGenantsAlloues(), 2);
}

TEST(DiagnosticPlace, ClearRepartDuDomaineInitialEtGardeSonStockage) {
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  // Emptying the remaining weeks by hand is what makes the diagnostic complete, and it gives Clear
  // something to restore.
  diag.FDomaineDiag = TypeDomaine();
  EXPECT_TRUE(diag.Complet());
  for (int32_t n = 0; n < 25; ++n) {
    TypeElementDiagnostic e;
    // n % 10 + 1 cycles through weeks 1 to 10: n = 9 gives week 10 and n = 10 starts again at week
    // 1.
    e.InitPourRessource(S::_DMaxHeureJourRessource, nullptr, SemainesDiag({n % 10 + 1}));
    diag.AjouterGenant(diag.Ajouter(e), uint32_t(n + 1), SemainesDiag({4}), 1);
  }
  EXPECT_EQ(diag.TousElements().size(), 25u);
  diag.Clear();
  EXPECT_FALSE(diag.Complet());
  // The weeks come back from those given to the constructor, not from the emptied domain.
  EXPECT_EQ(diag.FDomaineDiag, SemainesDeA(1, 10));
  EXPECT_TRUE(diag.TousElements().empty());
  EXPECT_TRUE(diag.Symptomes().EstVide());
  EXPECT_EQ(diag.NombreGenantsAlloues(), 0);
  EXPECT_TRUE(diag.PlacePossible());
}

TEST(DiagnosticPlace, HorsGrilleSymptomesParSemaineEtDomaines) {
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  TypeElementDiagnostic e;
  // Week 20 lies outside the initial weeks 1 to 10, to tell the queries that trim to them from
  // those that do not.
  e.InitPourCours(S::_DIndispoCours, SemainesDiag({2, 20}));
  diag.Ajouter(e);
  // The same variable is filled again after being added. The check on week 2 shows that the first
  // element keeps its own symptom and weeks.
  e.InitPourCours(S::_DVoeuCours, SemainesDiag({5}));
  diag.Ajouter(e);
  EXPECT_EQ(diag.TousSymptomesSemaine(2), SymptomesDiag({S::_DIndispoCours}));
  // This query does not trim: the unavailability is found through week 20 alone, since week 5
  // holds only the wish.
  EXPECT_EQ(diag.TousSymptomes(SemainesDiag({5, 20})), SymptomesDiag({S::_DIndispoCours, S::_DVoeuCours}));
  // The course's form keeps the union within the initial weeks.
  EXPECT_EQ(diag.DomaineDesSymptomes(SymptomesDiag({S::_DIndispoCours})), SemainesDiag({2}));
  EXPECT_EQ(diag.Dump(QStringLiteral("P0 ")), QStringLiteral("P0 [_DIndispoCours,_DVoeuCours]"));
  diag.SetSymptomeHorsGrille();
  EXPECT_EQ(diag.TousElements().back().Domaine, cDomaineComplet);
  EXPECT_TRUE(diag.TousElements().back().EstSymptomeCours());
  // The out-of-grid element covers the complete domain, so even week 52, far beyond the initial
  // weeks, gets category 2.
  EXPECT_EQ(diag.CategoriserSymptomesSemaine(52), 2);
}

TEST(DiagnosticPlace, LesSemainesDUnePlaceNeSuiventPasALaSuivanteEtSansGenantsRienNEstNomme) {
  for (bool sansGenants : {false, true}) {
    SCOPED_TRACE(sansGenants);
    TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
    diag.FSansGenants = sansGenants;
    // Callers can ask this before they work out who blocks a place, and skip that work when no one
    // is to be named.
    EXPECT_EQ(diag.RenseignerGenants(S::_DOccupe), !sansGenants);
    TypeElementDiagnostic e;
    e.InitPourCours(S::_DOccupe, SemainesDiag({2, 4}));
    // With FSansGenants set, the element and its weeks are still recorded and only the blocking
    // entry is dropped, as the counts below show.
    diag.AjouterGenant(diag.Ajouter(e), 7, SemainesDiag({2}), 1);
    e.InitPourCours(S::_DOccupe, SemainesDiag({6}));
    diag.Ajouter(e);
    EXPECT_EQ(diag.TousSymptomesSemaine(6), SymptomesDiag({S::_DOccupe}));
    // Two elements carry the same symptom, so the answer is the union of {2, 4} and {6}.
    EXPECT_EQ(diag.DomaineDesSymptomes(SymptomesDiag({S::_DOccupe})), SemainesDiag({2, 4, 6}));
    EXPECT_EQ(diag.NombreGenantsAlloues(), sansGenants ? 0 : 1);
    // The next place: another symptom on week 3 only.
    diag.Clear();
    e.InitPourCours(S::_DIndispoCours, SemainesDiag({3}));
    diag.Ajouter(e);
    // Any per-week memory kept from the previous place would show up on these weeks.
    for (int32_t w : {2, 4, 6}) EXPECT_TRUE(diag.TousSymptomesSemaine(w).EstVide()) << w;
    EXPECT_EQ(diag.CategoriserSymptomesSemaine(2), 0);
    EXPECT_EQ(diag.CategoriserSymptomesSemaine(3), 1);
    EXPECT_TRUE(diag.DomaineDesSymptomes(SymptomesDiag({S::_DOccupe})).EstVide());
    EXPECT_EQ(diag.TousSymptomes(SemainesDeA(1, 10)), SymptomesDiag({S::_DIndispoCours}));
  }
}

TEST(DiagnosticPlace, SymptomesSeulementMemesSemainesEtCategoriesSansElement) {
  // The same additions to a full diagnostic and to one keeping only the
  // symptoms: the same symptoms, weeks and categories, no element kept.
  TDiagnosticPlaceCours complet(SemainesDeA(1, 10), false), seul(SemainesDeA(1, 10), false);
  seul.FSymptomesSeulement = true;
  // Without elements there is nothing to attach a blocking entry to, so the answer is no even
  // though FSansGenants is not set.
  EXPECT_FALSE(seul.RenseignerGenants(S::_DOccupe));
  TObject r;  // only its address counts
  auto* ressource = reinterpret_cast<TRessourceEvaluee*>(&r);
  for (TDiagnosticPlaceCours* d : {&complet, &seul}) {
    TypeElementDiagnostic e;
    e.InitPourRessource(S::_DOccupe, ressource, SemainesDiag({2, 4}));
    // For the symptoms-only diagnostic, Ajouter returns -1 and AjouterGenant ignores a negative
    // index, so callers need no separate path.
    d->AjouterGenant(d->Ajouter(e), 7, SemainesDiag({2}), 1);
    d->AjouterSymptome(S::_DVoeuCours, nullptr, SemainesDiag({4, 6}));
    d->AjouterSymptome(S::_DMaxJoursTravailles, ressource, SemainesDiag({12}));  // beyond the initial weeks
    d->AjouterSymptome(S::_DPauses, nullptr, {});                                 // no week: the symptom only
  }
  // One element per addition, including the one that has no weeks.
  EXPECT_EQ(complet.TousElements().size(), 4u);
  EXPECT_EQ(complet.NombreGenantsAlloues(), 1);
  EXPECT_TRUE(seul.TousElements().empty());
  EXPECT_EQ(seul.NombreGenantsAlloues(), 0);
  EXPECT_EQ(seul.Symptomes(), complet.Symptomes());
  // _DHorsGrille was never added, so the two diagnostics are also compared on an absent symptom.
  for (S x : {S::_DOccupe, S::_DVoeuCours, S::_DMaxJoursTravailles, S::_DPauses, S::_DHorsGrille}) {
    SCOPED_TRACE(int(x));
    EXPECT_EQ(seul.DomaineDesSymptomes(SymptomesDiag({x})), complet.DomaineDesSymptomes(SymptomesDiag({x})));
    // The qualified call bypasses the course's form and runs the base one. _DMaxJoursTravailles on
    // week 12 is the case where trimming to weeks 1 to 10 matters.
    EXPECT_EQ(seul.TDiagnosticPlace::DomaineDesSymptomes(SymptomesDiag({x})),
              complet.TDiagnosticPlace::DomaineDesSymptomes(SymptomesDiag({x})));
  }
  for (int32_t w = 1; w <= 52; ++w)
    EXPECT_EQ(seul.CategoriserSymptomesSemaine(w), complet.CategoriserSymptomesSemaine(w)) << w;
  // No element, so no index to hang a blocking element on.
  TypeElementDiagnostic e;
  e.InitPourCours(S::_DOccupe, SemainesDiag({3}));
  EXPECT_EQ(seul.Ajouter(e), -1);
  EXPECT_TRUE(seul.TousElements().empty());
  // The next place starts empty.
  seul.Clear();
  EXPECT_TRUE(seul.Symptomes().EstVide());
  EXPECT_EQ(seul.CategoriserSymptomesSemaine(2), 0);
}

TEST(DomaineParSymptomeEtRessource, FusionneParCoupleDansLOrdreDArrivee) {
  TDomaineParSymptomeEtRessource table;
  TObject r1, r2;  // only their addresses count
  auto* a = reinterpret_cast<TRessourceEvaluee*>(&r1);
  auto* b = reinterpret_cast<TRessourceEvaluee*>(&r2);
  TypeElementDiagnostic e;
  // b is added before a, so the order checked below can only come from arrival.
  e.InitPourRessource(S::_DIndispoRessource, b, SemainesDiag({1}));
  table.AddEltDiag(e);
  e.InitPourRessource(S::_DIndispoRessource, a, SemainesDiag({2}));
  table.AddEltDiag(e);
  e.InitPourRessource(S::_DIndispoRessource, b, SemainesDiag({3}));
  table.AddEltDiag(e);
  e.InitPourRessource(S::_DVoeuRessource, b, SemainesDiag({4}));
  table.AddEltDiag(e);
  // Four additions make three couples: the third one has the same symptom and resource as the
  // first and is merged into it, giving weeks {1, 3}.
  ASSERT_EQ(table.Couples().size(), 3u);
  const TypeElementDiagnostic premier = TDomaineParSymptomeEtRessource::CoupleToEltDiag(table.Couples()[0]);
  EXPECT_EQ(premier.Ressource, b);
  EXPECT_EQ(premier.Domaine, SemainesDiag({1, 3}));
  EXPECT_EQ(table.Couples()[1].Ressource, a);
  EXPECT_EQ(table.Couples()[2].Symptome, S::_DVoeuRessource);
}

// --- place values ---

class ValeursPlaceTest : public ::testing::Test {
 protected:
  // The coefficients are declared through a static method and outlive the value objects. Resetting
  // before and after keeps one test's coefficients out of the next.
  ValeursPlaceTest() { EtatMoteurPlacement().Reinitialiser(); }
  ~ValeursPlaceTest() override { EtatMoteurPlacement().Reinitialiser(); }
  // The kind that holds the weighted total per week. The other kinds keep the raw values.
  static constexpr auto Estimation = TypeGenreValPlace::GVP_EstimationAncienneValeur;
};

TEST_F(ValeursPlaceTest, UnVoeuDeCoursAvecLesCoefficientsDeDepart) {
  TValeurPlaceCours v;
  v.AjouterValeur(1, TypeGenreValPlace::GVP_VoeuxCours, SemainesDiag({3}));
  EXPECT_EQ(v.Valeur(TypeGenreValPlace::GVP_VoeuxCours, 3), 1);
  // The starting coefficient of a course wish is 50, so 1 x 50 = 50.
  EXPECT_EQ(v.Valeur(Estimation, 3), 50);
  // Index 2 is week 3. The empty domain passed here does not remove that week's value.
  EXPECT_EQ(v.EstimerAncienneValeur(TypeDomaine())[2], 50);
  EXPECT_EQ(v.Valeur(Estimation, 4), 0);
}

TEST_F(ValeursPlaceTest, ValeurNegativeEtCoefficientPositifSelonLaForme) {
  TValeurPlaceCours seule, parSemaine;
  // The raw value is stored whatever its sign, but the single form adds to the estimate only a
  // product above 0, and 15 x -2 = -30 is not.
  seule.AjouterValeur(-2, TypeGenreValPlace::GVP_VoeuxRessource, SemainesDiag({5}));
  EXPECT_EQ(seule.Valeur(TypeGenreValPlace::GVP_VoeuxRessource, 5), -2);
  EXPECT_EQ(seule.Valeur(Estimation, 5), 0);  // the product is not above 0

  TypeIntegerParSemaine valeurs = {};
  // Index 4 is week 5, the only week selected by the call that follows.
  valeurs[4] = -2;
  parSemaine.AjouterValeurs(valeurs, TypeGenreValPlace::GVP_VoeuxRessource, SemainesDiag({5}));
  EXPECT_EQ(parSemaine.Valeur(TypeGenreValPlace::GVP_VoeuxRessource, 5), -2);
  EXPECT_EQ(parSemaine.Valeur(Estimation, 5), -30);  // 15 x -2: the coefficient alone is tested

  // A negative coefficient with a negative value: the single form counts the
  // positive product; the per-week form skips a coefficient below 1.
  TValeurPlaceCours repulsion;
  repulsion.AjouterValeur(-3, TypeGenreValPlace::GVP_RepulsionMatiere, SemainesDiag({1}));
  // The starting coefficient is -10 here: -10 x -3 = 30.
  EXPECT_EQ(repulsion.Valeur(Estimation, 1), 30);
  valeurs[0] = -3;
  repulsion.AjouterValeurs(valeurs, TypeGenreValPlace::GVP_RepulsionMatiere, SemainesDiag({1}));
  EXPECT_EQ(repulsion.Valeur(Estimation, 1), 30);
  // Both calls add to the raw value, -3 and -3, although the second one left the estimate at 30.
  EXPECT_EQ(repulsion.Valeur(TypeGenreValPlace::GVP_RepulsionMatiere, 1), -6);
}

TEST_F(ValeursPlaceTest, ComparerEtCoefficientsDeclares) {
  TValeurPlaceCours a, b;
  a.AjouterValeur(1, TypeGenreValPlace::GVP_VoeuxCours, SemainesDiag({1, 2}));      // 50 a week
  b.AjouterValeur(1, TypeGenreValPlace::GVP_VoeuxRessource, SemainesDiag({1, 2, 3}));  // 15 a week
  // The result sums the second estimate minus the first over the weeks: 2 x (15 - 50) = -70. A
  // negative result therefore favours the first argument.
  EXPECT_EQ(TValeurPlaceCours::Comparer(a, b, SemainesDiag({1, 2})), -70);  // a is better
  EXPECT_EQ(TValeurPlaceCours::Comparer(b, a, SemainesDiag({1, 2})), 70);
  // On week 3 the first value has nothing and the second has 15, so the sign turns.
  EXPECT_EQ(TValeurPlaceCours::Comparer(a, b, SemainesDiag({3})), 15);
  EXPECT_EQ(TValeurPlaceCours::Comparer(a, a, cDomaineComplet), 0);

  // The first argument is the coefficient of course wishes, lowered here from 50 to 2.
  TValeurPlaceCours::DeclarerCoefs(2, 0, 0, 0);
  TValeurPlaceCours c;
  c.AjouterValeur(1, TypeGenreValPlace::GVP_VoeuxCours, SemainesDiag({1}));
  c.AjouterValeur(7, TypeGenreValPlace::GVP_AncienneValeurEvalRess, SemainesDiag({1}));
  c.AjouterValeur(9, TypeGenreValPlace::GVP_IndisposDuresCours, SemainesDiag({1}));  // coefficient 0
  // 1 x 2 for the wish, 7 for the former resource value, which counts with weight 1, and 9 x 0 for
  // the last one: 9.
  EXPECT_EQ(c.Valeur(Estimation, 1), 9);
  EXPECT_EQ(c.Dump(cDomaineComplet), QStringLiteral("todo"));
  c.Clear();
  EXPECT_EQ(c.Valeur(Estimation, 1), 0);
}

TEST_F(ValeursPlaceTest, LesSommesSaturentSansBoucler) {
  TValeurPlaceCours v;
  v.AjouterValeur(MaxInt, TypeGenreValPlace::GVP_NbTDMemeDuree, SemainesDiag({1}));
  // A plain sum would overflow a signed integer, which is undefined behaviour in C++. Both the raw
  // value and the estimate must stop at MaxInt.
  v.AjouterValeur(MaxInt, TypeGenreValPlace::GVP_NbTDMemeDuree, SemainesDiag({1}));
  EXPECT_EQ(v.Valeur(TypeGenreValPlace::GVP_NbTDMemeDuree, 1), MaxInt);
  EXPECT_EQ(v.Valeur(Estimation, 1), MaxInt);
}

// --- per-place tables ---

struct CasCause {
  D Cause;
  // Propre tells whether the cause has an entry of its own. The other three name the shared entry
  // it also goes to, at most one per cause.
  bool Toleree, Ferie, Bloquante, Propre;
};

TEST(TableDiagnostic, AjouterRangeChaqueCauseDansSesEntrees) {
  // DAucune is recorded nowhere, and the two wishes only under their own cause, so they never
  // tolerate or block a week.
  const std::vector<CasCause> cas = {
      {D::DAucune, false, false, false, false},       {D::DVoeuCours, false, false, false, true},
      {D::DVoeuRessource, false, false, false, true}, {D::DJourFerie, false, true, false, true},
      {D::DIndispoCours, true, false, false, true},   {D::DPauses, true, false, false, true},
      {D::DOccupe, false, false, true, true},         {D::DHorsGrille, false, false, true, true},
      {D::DGroupeSature, false, false, true, true},   {D::DMaxHeureHebdoRessource, true, false, false, true},
  };
  for (const CasCause& c : cas) {
    SCOPED_TRACE(int(c.Cause));
    TDiagnostic diag(4);
    const TypeDomaine semaines = SemainesDiag({2, 7});
    diag.Ajouter(1, semaines, c.Cause);
    EXPECT_EQ(diag.DomaineTolere(1), c.Toleree ? semaines : TypeDomaine());
    EXPECT_EQ(diag.DomaineFerie(1), c.Ferie ? semaines : TypeDomaine());
    EXPECT_EQ(diag.DomaineBloquant(1), c.Bloquante ? semaines : TypeDomaine());
    EXPECT_EQ(diag.DomaineCause(1, c.Cause), c.Propre ? semaines : TypeDomaine());
    EXPECT_TRUE(diag.DomaineCause(0, c.Cause).EstVide());  // another place
    TypeDiagnostics attendu;
    if (c.Propre) attendu.Inclure(c.Cause);
    // One common week is enough: {7, 9} meets {2, 7} on week 7, while {9} alone meets nothing.
    EXPECT_EQ(diag.DiagnosticsParDomaine(1, SemainesDiag({7, 9})), attendu);
    EXPECT_TRUE(diag.DiagnosticsParDomaine(1, SemainesDiag({9})).EstVide());
  }
  TDiagnostic diag(2);
  diag.Ajouter(2, cDomaineComplet, D::DOccupe);  // beyond the places: nothing
  diag.Ajouter(-1, cDomaineComplet, D::DOccupe);
  // Reading past the last place gives an empty domain, just as writing there does nothing.
  EXPECT_TRUE(diag.DomaineBloquant(2).EstVide());
  diag.Ajouter(0, SemainesDiag({1}), D::DOccupe);
  diag.Initialiser();
  EXPECT_TRUE(diag.DomaineBloquant(0).EstVide());
}

class DiagnosticsTest : public ::testing::Test {
 protected:
  // One course with a teacher and a room, both linked over the same weeks. A resource's table is
  // found by the pair of resource and relation, which is why the relation numbers are kept.
  DiagnosticsTest() {
    Prof = B.Professeur(QStringLiteral("Martin"));
    Salle = B.Salle(QStringLiteral("B12"));
    Cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
    LienProf = B.Lier(Cours, Prof, SemainesDeA(1, 10));
    LienSalle = B.Lier(Cours, Salle, SemainesDeA(1, 10));
  }
  test::TBasePlacementTest B;
  uint32_t Prof = 0, Salle = 0, Cours = 0, LienProf = 0, LienSalle = 0;
};

TEST_F(DiagnosticsTest, UneSalleVaAuCumulDesRessourcesEtAuSienPasAuCumulSansSalle) {
  TDiagnostics diags(*B, 8);
  diags.Initialiser(false);
  const TypeDomaine semaines = SemainesDiag({3, 4});
  // The room's cause must reach its own table, the cumul of resources and the overall cumul, but
  // neither the cumul without rooms nor the course's own table.
  diags.Ajouter(5, semaines, D::DOccupe, TypeGenreDiagnostic::DiagnoPourRessource, Salle, LienSalle);
  EXPECT_EQ(diags.CumulDiagnosticsRessources().DomaineBloquant(5), semaines);
  EXPECT_TRUE(diags.CumulDiagnosticsRessourcesSansSalle().DomaineBloquant(5).EstVide());
  EXPECT_EQ(diags.CumulTousDiagnoSurDomaineCours().DomaineBloquant(5), semaines);
  EXPECT_TRUE(diags.DiagnosticCours().DomaineBloquant(5).EstVide());
  ASSERT_NE(diags.DiagnosticRessource(Salle, LienSalle), nullptr);
  EXPECT_EQ(diags.DiagnosticRessource(Salle, LienSalle)->DomaineCause(5, D::DOccupe), semaines);

  diags.Ajouter(5, SemainesDiag({6}), D::DIndispoRessource, TypeGenreDiagnostic::DiagnoPourRessource, Prof, LienProf);
  // Only the teacher's week 6 appears. The room's weeks 3 and 4 stay out.
  EXPECT_EQ(diags.CumulDiagnosticsRessourcesSansSalle().DomaineBloquant(5), SemainesDiag({6}));
  EXPECT_EQ(diags.TableDiagnosticsRessources().size(), 2u);

  // A cause about the course itself needs no resource or relation, so both are 0.
  diags.Ajouter(5, SemainesDiag({8}), D::DJourFerie, TypeGenreDiagnostic::DiagnoPourCours, 0, 0);
  EXPECT_EQ(diags.DiagnosticCours().DomaineFerie(5), SemainesDiag({8}));
  EXPECT_EQ(diags.DomaineFerieCours(5, TypeGenreDomaine::DToutDomaine), SemainesDiag({8}));
  // Week 8 is missing because a holiday has its own entry and is not a blocking cause.
  EXPECT_EQ(diags.DomaineBloquantCours(5, TypeGenreDomaine::DToutDomaine), SemainesDiag({3, 4, 6}));
  // Blocked weeks are {3, 4, 6}. The course's weeks keep 3 and 6, outside them only 4 is left, and
  // the potential weeks also keep 4, by their own intersection.
  diags.FDomaineCours = SemainesDiag({3, 6});
  diags.FDomainePotentiel = SemainesDiag({4});
  EXPECT_EQ(diags.DomaineBloquantCours(5, TypeGenreDomaine::DDomaineCours), SemainesDiag({3, 6}));
  EXPECT_EQ(diags.DomaineBloquantCours(5, TypeGenreDomaine::DHorsDomaineCours), SemainesDiag({4}));
  EXPECT_EQ(diags.DomaineBloquantCours(5, TypeGenreDomaine::DDomainePotentiel), SemainesDiag({4}));
  TypeDiagnostics attendu;
  attendu.Inclure(D::DOccupe);
  attendu.Inclure(D::DJourFerie);
  // Week 4 brings the occupation and week 8 the holiday. DIndispoRessource sits on week 6 only and
  // is left out.
  EXPECT_EQ(diags.DiagnosticsCumulSurDomainePlaceParDomaine(5, SemainesDiag({4, 8})), attendu);

  // Starting again drops the resource tables as well as the cumuls.
  diags.Initialiser(false);
  EXPECT_TRUE(diags.TableDiagnosticsRessources().empty());
  EXPECT_TRUE(diags.CumulTousDiagnoSurDomaineCours().DomaineBloquant(5).EstVide());
}

TEST_F(DiagnosticsTest, RessourceAbsenteArticleCourantEtCoursPere) {
  TDiagnostics diags(*B, 4);
  diags.Initialiser(false);
  // A missing resource, or empty weeks: nothing anywhere.
  diags.Ajouter(1, SemainesDiag({2}), D::DOccupe, TypeGenreDiagnostic::DiagnoPourRessource, 999999, LienProf);
  diags.Ajouter(1, TypeDomaine(), D::DOccupe, TypeGenreDiagnostic::DiagnoPourRessource, Prof, LienProf);
  EXPECT_TRUE(diags.CumulTousDiagnoSurDomaineCours().DomaineBloquant(1).EstVide());
  EXPECT_TRUE(diags.TableDiagnosticsRessources().empty());

  // Resource 0 and relation 0: the current articles of their tables.
  B->XiRessource()->GestionCourant()->Acceder(Prof);
  B->XiRelationCours()->GestionCourant()->Acceder(LienProf);
  diags.Ajouter(1, SemainesDiag({2}), D::DOccupe, TypeGenreDiagnostic::DiagnoPourRessource, 0, 0);
  EXPECT_NE(diags.DiagnosticRessource(Prof, LienProf), nullptr);

  // For a father course, the relation is always 0.
  diags.Initialiser(true);
  diags.Ajouter(1, SemainesDiag({2}), D::DOccupe, TypeGenreDiagnostic::DiagnoPourRessource, Prof, LienProf);
  // The entry was stored under relation 0, so looking it up with the real relation finds nothing.
  EXPECT_EQ(diags.DiagnosticRessource(Prof, LienProf), nullptr);
  EXPECT_NE(diags.DiagnosticRessource(Prof, 0), nullptr);
}

TEST_F(DiagnosticsTest, ValPlacesMeilleurDomaineEtInterdictions) {
  TValPlaces vals(4);
  // Best weeks that meet the refused weeks: not possible, however many.
  vals.SetMeilleurDomaine(0, 2, SemainesDeA(1, 5), SemainesDiag({5}), 1);
  EXPECT_FALSE(vals.Place(0)->PlacePossible);
  vals.SetMeilleurDomaine(1, 2, SemainesDeA(1, 5), SemainesDiag({6}), 1);
  EXPECT_TRUE(vals.Place(1)->PlacePossible);
  EXPECT_EQ(vals.Place(1)->CategorieMeilleurDomaine, 1);
  vals.SetMeilleurDomaine(2, 6, SemainesDeA(1, 5), TypeDomaine(), 0);  // too few weeks
  EXPECT_FALSE(vals.Place(2)->PlacePossible);
  // The best weeks are cut to this domain before the other tests: 1 to 5 becomes 1 to 4, which no
  // longer meets refused week 5.
  vals.FDomaineEvaluation = SemainesDeA(1, 4);
  vals.SetMeilleurDomaine(3, 1, SemainesDeA(1, 5), SemainesDiag({5}), 0);  // week 5 does not count
  EXPECT_TRUE(vals.Place(3)->PlacePossible);
  EXPECT_EQ(vals.Place(3)->MeilleurDomaine, SemainesDeA(1, 4));

  // A resource wish records the cause per week without refusing a week.
  vals.Init();
  TDiagnostics diags(*B, 4);
  diags.Initialiser(false);
  // Given a TDiagnostics, Interdire also records the cause there, under the resource and its
  // relation.
  vals.Interdire(2, SemainesDiag({3, 4}), D::DVoeuRessource, TypeGenreDiagnostic::DiagnoPourRessource, &diags, Prof,
                 LienProf);
  EXPECT_TRUE(vals.DomaineImpossible(2).EstVide());
  // Index 2 is week 3, so indexes 2 and 3 hold the wish and index 4, week 5, stays empty.
  EXPECT_TRUE(vals.Place(2)->Diagnostics[2].Contient(D::DVoeuRessource));
  EXPECT_TRUE(vals.Place(2)->Diagnostics[3].Contient(D::DVoeuRessource));
  EXPECT_TRUE(vals.Place(2)->Diagnostics[4].EstVide());
  EXPECT_EQ(diags.DiagnosticRessource(Prof, LienProf)->DomaineCause(2, D::DVoeuRessource), SemainesDiag({3, 4}));

  // Without a TDiagnostics the weeks are still refused in the place itself. A blocking cause
  // refuses them where the wish above did not.
  vals.Interdire(2, SemainesDiag({4, 9}), D::DOccupe, TypeGenreDiagnostic::DiagnoPourCours, nullptr, 0, 0);
  EXPECT_EQ(vals.DomaineImpossible(2), SemainesDiag({4, 9}));
  vals.Interdire(7, SemainesDiag({4}), D::DOccupe, TypeGenreDiagnostic::DiagnoPourCours, nullptr, 0, 0);  // no place 7
  EXPECT_EQ(vals.Place(7), nullptr);
}

TEST(ValPlaces, IntegrerNouvelleValeurSatureALInfini) {
  TValPlaces vals(2);
  TypeIntegerParSemaine valeurs = {};
  valeurs[0] = MaxInt - 10;
  valeurs[1] = 5;
  valeurs[2] = -7;
  // Week 3 is not selected in this first call, so its -7 is added only once, by the second.
  vals.IntegrerNouvelleValeur(1, valeurs, SemainesDiag({1, 2}));
  vals.IntegrerNouvelleValeur(1, valeurs, SemainesDiag({1, 2, 3}));
  EXPECT_EQ(vals.Place(1)->ValInt[0], MaxInt);  // saturated, not wrapped
  EXPECT_EQ(vals.Place(1)->ValInt[1], 10);
  EXPECT_EQ(vals.Place(1)->ValInt[2], -7);
  valeurs[0] = -5;
  // MaxInt acts as infinity: adding -5 must not bring the value back into the ordinary range.
  vals.IntegrerNouvelleValeur(1, valeurs, SemainesDiag({1}));
  EXPECT_EQ(vals.Place(1)->ValInt[0], MaxInt);  // infinity stays
  vals.IntegrerNouvelleValeur(5, valeurs, SemainesDiag({1}));  // beyond the places: nothing
  EXPECT_EQ(vals.Place(0)->ValInt[0], 0);
}

}  // namespace
}  // namespace ks
