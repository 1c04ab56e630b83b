/*
 * Checks the constraints that depend on the shape of a teacher's or a class's day: the lunch
 * service, the breaks, the spacing between courses, and the days and half-days worked. The first
 * test counts which constraints the generators create under various settings; the others build a
 * constraint by hand and ask it for the symptoms and weeks at chosen places. Courses and links go
 * into the test base first, then the evaluation context is built on them, then any fixed cousins
 * are attached, and only then is Appliquer called and the diagnostics read. Days and slots count
 * from 0, so day 1 is Tuesday.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/BaseRequetesTest.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/catalogue/ContraintesJournee.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/ContraintesEssai.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using S = TypeSymptome;

// GoogleTest builds a new fixture for each test, so each one starts with its own base B. Within a
// test, settings and rows accumulate.
class ContraintesJourneeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DP = B.ParametresDemiPension();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with settings
    // of another class than the one DP expects.
    ASSERT_NE(dynamic_cast<test::TParametresDemiPensionKSTest*>(B->Parametres(TypeParametresKS::pkDemiPension)), nullptr);
  }
  // The lunch rule active over [ADebut, AFin) with a service of ADuree, for AGenres.
  void DemiPension(int32_t ADebut, int32_t AFin, int32_t ADuree,
                   std::initializer_list<TypeGenreRessourceEx> AGenres = {TypeGenreRessourceEx::ProfesseurEx}) {
    // Built aside and assigned whole: a call replaces the earlier set of kinds, so a call for
    // classes drops the teachers of the call before.
    TypeGenresRessourcesEx genres;
    for (TypeGenreRessourceEx g : AGenres) genres.Inclure(g);
    // Switched on whatever the range, so that an empty or reversed range is judged by its bounds
    // and not by this switch.
    DP->Activation = true;
    DP->Debut = ADebut;
    DP->Fin = AFin;
    DP->Duree = ADuree;
    DP->GenresRessources = genres;
  }
  // The course has no place yet, so 0 is passed where CoursPose passes a grid place. It runs in
  // weeks 1 to 10, the widest set of weeks the expectations below can name.
  uint32_t CoursAPoser(int32_t ADuree, bool ARespecterPauses = false) {
    const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, ADuree, SemainesDeA(1, 10));
    if (ARespecterPauses) {
      // The row is copied, changed and written back; changing c alone would leave the stored
      // course as it was.
      TypeCours c = B->XiCours()->Lire(cours);
      c.RespecterPauses = true;
      B->XiCours()->ModifierArticle(cours, c);
    }
    return cours;
  }
  // The default weeks are those of CoursAPoser, so a cousin concerns the evaluated course in all
  // its weeks unless a test narrows them.
  uint32_t CoursPose(int32_t AJour, int32_t AHoraire, int32_t ADuree, const TypeDomaine& ASemaines = SemainesDeA(1, 10)) {
    return B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(AJour, AHoraire), ADuree, ASemaines);
  }
  // ADuree repeats the duration given when the course was created. Nothing here ties the two, so a
  // test that changes one must change the other.
  std::unique_ptr<TContexteEvalCours> Contexte(uint32_t ACours, TypeHoraire ADuree) {
    return test::ContexteEvalEssai(B, ACours, ADuree);
  }
  TCousinageKS* Cousin(TContexteEvalCours& AContexte, uint32_t ARessource, uint32_t ACousin) {
    return test::CousinFixeEssai(B, AContexte, ARessource, ACousin);
  }
  // The symptoms and weeks at ACoord; the week vote's diagnostic (symptoms
  // only) must find the same.
  static std::map<S, TypeDomaine> Diagnostic(TContrainte& AContrainte, const TypeCoordGrille& ACoord) {
    std::map<S, TypeDomaine> m = test::SymptomesEssai(AContrainte, ACoord);
    // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in a
    // function that returns a map.
    EXPECT_EQ(test::SymptomesSeulementEssai(AContrainte, ACoord), m);
    return m;
  }
  // Counts by class name, so the order of the list does not matter. The three kinds named below
  // are skipped and need no entry in the expected maps.
  static std::map<std::string, int32_t> Genres(const TypeListeContraintes& AListe) {
    std::map<std::string, int32_t> n;
    for (const auto& c : AListe) {
      const std::string nom = c->ClassName().toStdString();
      if (nom != "TContrainteSuperpositionCours" && nom != "TContrainteIndispoKS" && nom != "TContrainteJourFerie")
        ++n[nom];
    }
    return n;
  }

  test::TBasePlacementTest B;
  test::TParametresDemiPensionKSTest* DP = nullptr;
};

// Three teachers and one class are linked to each course. Only Martin has a maximum above 0, hence
// one TContrainteDJT throughout: Petit's -2 counts as no maximum. The other counts follow the
// resource kinds, 3 for the teachers and 1 for the class.
TEST_F(ContraintesJourneeTest, LesGenerateursSelonLesParametresEtLesGenres) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Martin"),
                                    [](TypeRessource& r) { r.JoursParSemaineMaximum = 3; });
  const uint32_t sansMax = B.Professeur(QStringLiteral("Durand"));
  const uint32_t negatif = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Petit"),
                                       [](TypeRessource& r) { r.DemiJoursParSemaineMaximum = -2; });
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  struct Cas {
    const char* Nom;
    std::function<void()> Regler;
    bool RespecterPauses;
    std::map<std::string, int32_t> Attendus;
  };
  // The cases share DP and run in this order, each starting from the settings left by the one
  // before.
  const std::vector<Cas> cas = {
      {"rien d'actif", [] {}, false, {{"TContrainteDJT", 1}}},
      {"plage vide", [&] { DemiPension(16, 16, 4); }, false, {{"TContrainteDJT", 1}}},
      {"plage a l'envers", [&] { DemiPension(24, 16, 4); }, false, {{"TContrainteDJT", 1}}},
      {"les professeurs seulement", [&] { DemiPension(16, 24, 4); }, false,
       {{"TContrainteDJT", 1}, {"TContrainteDemiPension", 3}}},
      {"les classes seulement", [&] { DemiPension(16, 24, 4, {TypeGenreRessourceEx::ClasseEx}); }, false,
       {{"TContrainteDJT", 1}, {"TContrainteDemiPension", 1}}},
      {"espacement des professeurs et pauses", [&] {
         // The case above left the lunch rule on for classes, which would add a
         // TContrainteDemiPension to the count.
         DP->Activation = false;
         DP->EspacementMinimumProfesseur = 2;
       }, true, {{"TContrainteDJT", 1}, {"TContrainteEspacementCours", 3}, {"TContrainteRecreation", 1}}},
      {"espacement des classes seulement", [&] {
         // Without this reset, the 2 set by the case above would still give three teacher
         // constraints besides the one of the class.
         DP->EspacementMinimumProfesseur = 0;
         DP->EspacementMinimumClasse = 1;
       }, false, {{"TContrainteDJT", 1}, {"TContrainteEspacementCours", 1}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    c.Regler();
    // Each case needs its own course, because RespecterPauses is stored on the course row.
    const uint32_t cours = CoursAPoser(2, c.RespecterPauses);
    for (uint32_t r : {prof, sansMax, negatif, classe}) B.Lier(cours, r, SemainesDeA(1, 10));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
    EXPECT_EQ(Genres(GenererContraintes(GenerateursCours(), *contexte)), c.Attendus);
  }
}

// On Tuesday in weeks 1 to 3 the cousin leaves only 16, 17, 22 and 23 free, so no run of 4 slots
// remains. In weeks 4 to 10 a course at 22 still leaves 16 to 21, six slots, and is accepted.
TEST_F(ContraintesJourneeTest, DemiPensionRefuseeQuandLeServiceNeTientNiAvantNiApres) {
  // Lunch range slots 16 to 23, a service of 4 slots, a course of 2.
  DemiPension(16, 24, 4);
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser(2);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  // On Tuesday a course from 18 to 21, weeks 1 to 3.
  const uint32_t cousin = CoursPose(1, 18, 4, SemainesDeA(1, 3));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  TContrainteDemiPension contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  ASSERT_NE(Cousin(*contexte, prof, cousin), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  // 15 is the earliest start from which a course of 2 slots reaches the range: 16 - 2 + 1. A start
  // at 14 ends with slot 15 and stays clear of it.
  EXPECT_EQ(contrainte.GrilleDP().FCoordDebut.Horaire, 15);
  EXPECT_EQ(contrainte.GrilleDP().FCoordFin.Horaire, 24);
  struct Cas {
    TypeCoordGrille Place;
    TypeDomaine Refusees;
  };
  const std::vector<Cas> cas = {
      // Starting at or before the range: no room before; after it 2 slots
      // before the cousin (weeks 1 to 3), 6 without it.
      {{1, 15}, SemainesDeA(1, 3)},
      {{1, 16}, SemainesDeA(1, 3)},
      // After the cousin: 16 and 17 free before, nothing after.
      {{1, 22}, SemainesDeA(1, 3)},
      // Outside the places where the rule applies (the course ends before the range).
      {{1, 10}, {}},
      {{1, 14}, {}},
      // A day with no cousin: room after the course.
      {{2, 16}, {}},
      // Starting at the last slot of the range: no room after, 7 slots before.
      {{2, 23}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Place.Horaire);
    std::map<S, TypeDomaine> attendu;
    // No refused week means no entry at all: a key with an empty domain would make the two maps
    // differ.
    if (!c.Refusees.EstVide()) attendu[S::_DDemiPension] = c.Refusees;
    EXPECT_EQ(Diagnostic(contrainte, c.Place), attendu) << "jour " << c.Place.Jour;
  }
}

// A break lies on the boundary before its slot, so a course is refused when start < break < start
// + duration. With the break at 5 and a course of 2, start 4 gives 4 < 5 < 6 and is refused; start
// 3 ends exactly at the break and start 5 begins on it, so both pass.
TEST_F(ContraintesJourneeTest, UnCoursNeChevauchePasUnePauseActive) {
  const uint32_t cours = CoursAPoser(2, true);
  {
    SCOPED_TRACE("aucune pause active");
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
    // A place without its PauseActive flag: the break is ignored, and with no other one Appliquer
    // returns false.
    DP->PausePlace[0] = 5;
    TContrainteRecreation contrainte(*contexte);
    EXPECT_FALSE(contrainte.Appliquer());
  }
  DP->PauseActive[1] = true;
  DP->PausePlace[1] = 5;
  DP->PauseActive[3] = true;
  DP->PausePlace[3] = 30;
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  TContrainteRecreation contrainte(*contexte);
  ASSERT_TRUE(contrainte.Appliquer());
  // Break 0 still holds place 5 but is not active, so 5 appears once.
  EXPECT_EQ(contrainte.Recres(), (std::vector<int32_t>{5, 30}));
  for (const auto& [horaire, refuse] : std::vector<std::pair<int32_t, bool>>{
           {3, false}, {4, true}, {5, false}, {29, true}, {30, false}}) {
    SCOPED_TRACE(horaire);
    std::map<S, TypeDomaine> attendu;
    if (refuse) attendu[S::_DPauses] = SemainesDeA(1, 10);
    EXPECT_EQ(Diagnostic(contrainte, {2, horaire}), attendu);
  }
}

TEST_F(ContraintesJourneeTest, EspacementDeDeuxAutourDUnCousin) {
  DP->EspacementMinimumProfesseur = 2;
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser(1);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  const uint32_t cousin = CoursPose(1, 4, 2);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 1);
  TContrainteEspacementCours contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  ASSERT_NE(Cousin(*contexte, prof, cousin), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  EXPECT_EQ(contrainte.Espacement(), 2);
  for (int32_t h = 0; h <= 10; ++h) {
    SCOPED_TRACE(h);
    // The cousin fills 4 and 5. At 2 only slot 3 separates the courses, and at 7 only slot 6,
    // fewer than the 2 required; at 1 and 8 two slots are free. Starts 4 and 5 overlap the cousin,
    // which this constraint does not report.
    const bool refuse = h == 2 || h == 3 || h == 6 || h == 7;
    TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
    contrainte.CalculerDiagnostic({1, h}, diag);
    // Fatal, because element 0 is read next and must exist.
    ASSERT_EQ(diag.TousElements().size(), refuse ? 1u : 0u);
    if (refuse) {
      EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DEspacementCours);
      EXPECT_EQ(diag.TousElements()[0].NombreGenants, 1);
    }
    // The same slots on a day without a cousin: the spacing does not carry from one day to
    // another.
    EXPECT_TRUE(Diagnostic(contrainte, {2, h}).empty());
  }
}

TEST_F(ContraintesJourneeTest, JoursTravaillesDUnProfesseurDejaSurTroisJours) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Martin"),
                                    [](TypeRessource& r) { r.JoursParSemaineMaximum = 3; });
  const uint32_t cours = CoursAPoser(2);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  // Monday and Tuesday in weeks 1 to 10, Wednesday in weeks 1 to 4.
  const std::vector<uint32_t> cousins = {CoursPose(0, 4, 2), CoursPose(1, 30, 2), CoursPose(2, 8, 2, SemainesDeA(1, 4))};
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  // The last two arguments are the maximum of days and of half-days; with 0 for the latter, only
  // the day symptom is expected.
  TContrainteDJT contrainte(*contexte, contexte->RessourceEvalueeKS(0), 3, 0);
  for (uint32_t c : cousins) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
  // The count is made week by week: weeks 1 to 4 would reach 3 + 1 = 4 days and are refused, weeks
  // 5 to 10 reach 2 + 1 = 3 and pass.
  ASSERT_TRUE(contrainte.Appliquer());
  // A fourth day is refused where the teacher works three already.
  EXPECT_EQ(Diagnostic(contrainte, {3, 10}), (std::map<S, TypeDomaine>{{S::_DMaxJoursTravailles, SemainesDeA(1, 4)}}));
  EXPECT_EQ(Diagnostic(contrainte, {5, 0}), (std::map<S, TypeDomaine>{{S::_DMaxJoursTravailles, SemainesDeA(1, 4)}}));
  // On one of the three days the count does not grow.
  EXPECT_TRUE(Diagnostic(contrainte, {2, 20}).empty());
  EXPECT_TRUE(Diagnostic(contrainte, {0, 30}).empty());
}

TEST_F(ContraintesJourneeTest, DemiJourneesCoupeesParLaPlageDuDejeuner) {
  // Set before the constraint is built, since its midday bounds, checked below, come from this
  // range.
  DemiPension(16, 24, 4);
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Martin"),
                                    [](TypeRessource& r) { r.DemiJoursParSemaineMaximum = 2; });
  const uint32_t cours = CoursAPoser(2);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  // Monday morning, Tuesday afternoon.
  const uint32_t matin = CoursPose(0, 4, 2);
  const uint32_t apresMidi = CoursPose(1, 30, 2);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  TContrainteDJT contrainte(*contexte, contexte->RessourceEvalueeKS(0), 0, 2);
  EXPECT_EQ(contrainte.DebutMidi(), 16);
  EXPECT_EQ(contrainte.ApresFinMidi(), 24);
  struct Cas {
    TypeCoordGrille Place;
    int32_t Duree;
    int32_t DemiJours;
  };
  // The 20-slot course covers 10 to 29, so it works both before 16 and from 24 on: 2 half-days,
  // but still 1 day.
  for (const Cas& c : std::vector<Cas>{{{0, 4}, 2, 1},      // a morning
                                       {{0, 30}, 2, 1},     // an afternoon
                                       {{0, 18}, 2, 1},     // within the lunch range: one half-day
                                       {{0, 16}, 2, 1},     // starting at the range's start: morning
                                       {{0, 10}, 20, 2}}) {  // across the range
    SCOPED_TRACE(c.Place.Horaire);
    EXPECT_EQ(contrainte.DemiJoursTravailles(contrainte.Masque(c.Place, c.Duree)), c.DemiJours);
    EXPECT_EQ(contrainte.JoursTravailles(contrainte.Masque(c.Place, c.Duree)), 1);
  }
  for (uint32_t c : {matin, apresMidi}) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  // Monday morning and Tuesday afternoon already make 2 half-days; Wednesday afternoon would be a
  // third, in all ten weeks.
  EXPECT_EQ(Diagnostic(contrainte, {2, 30}),
            (std::map<S, TypeDomaine>{{S::_DMaxDemiJoursTravailles, SemainesDeA(1, 10)}}));
  // Slots 0 and 1 fall in the Monday morning already worked, so the count stays at 2. The same
  // goes for Tuesday from 34.
  EXPECT_TRUE(Diagnostic(contrainte, {0, 0}).empty());
  EXPECT_TRUE(Diagnostic(contrainte, {1, 34}).empty());
}

}  // namespace
}  // namespace ks
