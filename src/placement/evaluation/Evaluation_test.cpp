/*
 * Checks how the week vote and the best-place search choose, against small fakes whose symptoms
 * and values are known in advance. The vote tests run an evaluation over a bare grid: fake
 * constraints put symptoms on weeks, the possibility voter turns them into categories, and a
 * witness voter adds values and records the residue call. The search tests evaluate a real course
 * row in a test planning, with just the constraints each test adds. Fakes are handed over before
 * the first choice, because voters are built then and kept until the evaluation is cleaned or the
 * count of a search changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/testing/BaseRequetesTest.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using S = TypeSymptome;

// Weeks count from 1; an empty list gives the empty set.
TypeDomaine SemainesEval(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t w : ASemaines) d.AjouterSemaine(w);
  return d;
}

// A course's symptom on given weeks at every start place the filter takes;
// optionally raises at one place.
class TContrainteSemainesEssai : public TContrainte {
 public:
  // Without a filter the symptom holds at every start place; with one, it holds where the filter
  // returns true.
  TContrainteSemainesEssai(TContexteEval& AContexte, S ASymptome, const TypeDomaine& ASemaines,
                           bool (*AFiltre)(const TypeCoordGrille&) = nullptr)
      : TContrainte(AContexte), FSymptome(ASymptome), FSemaines(ASemaines), FFiltre(AFiltre) {}
  bool Appliquer() override { return true; }
  void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) override {
    // Tested before the filter and the weeks, so the failure occurs even for a constraint that
    // would add nothing here.
    if (ACoord == FLeverEn) throw std::runtime_error("panne d'une contrainte");
    if (FFiltre && !FFiltre(ACoord)) return;
    // Only the weeks the diagnostic looks at count: a symptom on weeks 1 to 10 seen by a
    // diagnostic over weeks 8 to 20 is added for 8 to 10. With no common week nothing is added,
    // rather than an element without weeks.
    const TypeDomaine d = FSemaines * ADiagCible.FDomaineDiag;
    if (d.EstVide()) return;
    TypeElementDiagnostic e;
    e.InitPourCours(FSymptome, d);
    ADiagCible.Ajouter(e);
  }
  // Public so that a test can arm or disarm the failure once the evaluation owns the constraint.
  // The default disarms it: an out-of-grid place gets its symptom before the constraints are
  // consulted, so the comparison never matches during a search.
  TypeCoordGrille FLeverEn = TypeCoordGrille::HorsGrille();

 private:
  S FSymptome;
  TypeDomaine FSemaines;
  bool (*FFiltre)(const TypeCoordGrille&);
};

// A wish of the course worth AValeurs[w - 1] in week w at one place.
class TContrainteValeurEssai : public TContrainte {
 public:
  TContrainteValeurEssai(TContexteEval& AContexte, TypeCoordGrille ACoord, std::vector<int32_t> AValeurs)
      : TContrainte(AContexte), FCoord(ACoord), FValeurs(std::move(AValeurs)) {}
  bool Appliquer() override { return true; }
  void CalculerDiagnostic(const TypeCoordGrille&, TDiagnosticPlace&) override {}
  // Adds one value per week, index 0 going to week 1: {1, 1} values weeks 1 and 2 and leaves the
  // later weeks untouched. The cast requires an evaluation whose CreerValeurPlace makes a
  // TValeurPlaceCours, as both evaluations used here do.
  void CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACible) override {
    if (ACoord != FCoord) return;
    auto& v = static_cast<TValeurPlaceCours&>(ACible);
    for (std::size_t i = 0; i < FValeurs.size(); ++i)
      v.AjouterValeur(FValeurs[i], TypeGenreValPlace::GVP_AncienneValeurEvalRess, SemainesEval({int32_t(i) + 1}));
  }

 private:
  TypeCoordGrille FCoord;
  std::vector<int32_t> FValeurs;
};

// A voter that gives each week a value and accepts everything, and keeps
// the weeks of the residue completion.
class TEvaluateurTemoinEssai : public TEvaluateurDomaine {
 public:
  // Adds to the value instead of replacing it, so what earlier voters contributed stays. Weeks
  // past the end of the list get nothing: with {5, 9, 1, 9}, week 2 gains 9 and week 5 gains 0; an
  // empty list leaves all weeks equal.
  void ContribuerSemaine(int32_t ASemaine, TypeValeurSemaine& AValeur) override {
    if (ASemaine <= int32_t(Valeurs.size())) AValeur.ValReduite += Valeurs[std::size_t(ASemaine - 1)];
  }
  TypeAcceptationSemaine AccepterSemaine(int32_t, bool, const TypeDomaine&) override {
    return TypeAcceptationSemaine::cSemaineAcceptee;
  }
  // The count is kept beside the weeks because an empty residue alone would not tell a call over
  // no week from no call at all.
  void CompleterDiagnosticToutRefuseCauseResidu(const TypeDomaine& ADomaineTeste) override {
    Residu = ADomaineTeste;
    ++NbResidus;
  }
  std::vector<int32_t> Valeurs;
  TypeDomaine Residu;
  int32_t NbResidus = 0;
};

// A context of course 100 at 2 slots over a 6 x 24 grid, no base.
class TContexteEvalVote : public TContexteEval {
 public:
  explicit TContexteEvalVote(const TypeDomaine& ADomaine) : TContexteEval(Master(ADomaine), 100, 2) {}
  std::span<TRessourceEvaluee* const> RessourcesEvaluees() const override { return {}; }

 private:
  // Static because it runs while the base class is being constructed, before this object can be
  // used.
  static std::unique_ptr<TContexteMaster> Master(const TypeDomaine& ADomaine) {
    TypeGrille g;
    g.InitMaster(6, 24);
    return std::make_unique<TContexteMaster>(g, ADomaine);
  }
};

// The evaluation of a course's diagnostics, with a witness voter and, for a
// mobile course, a mobile voter after the possibility voter.
class TEvaluationEssai : public TEvaluation {
 public:
  // A count of 0 stands for a course that is not mobile: no mobile voter is made.
  TEvaluationEssai(const TypeDomaine& ADomaine, int32_t ANbSemainesMobiles)
      : TEvaluation(std::make_unique<TContexteEvalVote>(ADomaine)), FNbSemainesMobiles(ANbSemainesMobiles) {}
  std::unique_ptr<TValeurPlace> CreerValeurPlace() override { return std::make_unique<TValeurPlaceCours>(); }
  std::unique_ptr<TDiagnosticPlace> CreerDiagnosticPlace() override {
    return std::make_unique<TDiagnosticPlaceCours>(FContexte->DomaineEvalue(), false);
  }
  // Borrowed: the evaluation owns the witness. Null until the voters are built by the first
  // choice, and dangling once they are freed.
  TEvaluateurTemoinEssai* Temoin = nullptr;

 protected:
  // The order of the pushes is the order of the votes. The mobile voter comes after the
  // possibility voter, so a week that cannot be taken is turned down on its category first, and
  // the witness, which refuses nothing, comes last.
  void EvaluateursDomainesStandard(std::vector<std::unique_ptr<TEvaluateurDomaine>>& AEvaluateurs) override {
    TEvaluation::EvaluateursDomainesStandard(AEvaluateurs);
    if (FNbSemainesMobiles > 0) AEvaluateurs.push_back(std::make_unique<TEvaluateurDomaineMobile>(FNbSemainesMobiles));
    auto temoin = std::make_unique<TEvaluateurTemoinEssai>();
    temoin->Valeurs = Valeurs;
    Temoin = temoin.get();
    AEvaluateurs.push_back(std::move(temoin));
  }

 public:
  // Copied into the witness when the voters are built, so it must be set before the first choice;
  // a later change has no effect while those voters are kept.
  std::vector<int32_t> Valeurs;

 private:
  int32_t FNbSemainesMobiles;
};

// Runs one fresh evaluation per row, always at the same place, since the constraints have no
// filter and the place makes no difference. Only the weeks, their symptoms and their values decide
// the result.
TEST(MeilleurDomaine, VoteParCategorieEtValeur) {
  struct Symptome {
    S Symptome;
    TypeDomaine Semaines;
  };
  struct Cas {
    const char* Nom;
    // The asked weeks may go beyond the evaluated ones. In the first row weeks 1 to 6 are asked
    // and 1 to 4 evaluated: 1 to 4 are impossible, and 5 and 6 are left for the residue.
    TypeDomaine Evaluees;
    TypeDomaine Demandees;
    std::vector<Symptome> Symptomes;
    int32_t NbSemainesMobiles;
    std::vector<int32_t> Valeurs;
    bool AvecResidu;
    TypeDomaine Attendu;
    TypeDomaine Impossible;
    // Categories of the weeks taken, not of all those asked: when week 2 has category 2 and week 3
    // category 1, only week 3 is taken and the set is {1}, though both weeks are impossible.
    std::vector<uint8_t> Categories;
    int32_t NbResidus;
    TypeDomaine Residu;
  };
  // For the mobile rows, values {5, 9, 1, 9} put weeks 2 and 4 in one group worth 9, which fills
  // the two places. Once a symptom moves 2 and 4 to category 1, category goes before value: week 1
  // (5) then week 3 (1) are taken, and the choice ends before the weeks worth 9.
  const std::vector<Cas> cas = {
      {"toutes les semaines non forcables: rien, le residu est demande moins impossible",
       SemainesDeA(1, 4), SemainesDeA(1, 6), {{S::_DOccupeVerrouille, SemainesDeA(1, 4)}}, 0, {}, true,
       cDomaineVide, SemainesDeA(1, 4), {}, 1, SemainesEval({5, 6})},
      {"sans residu, les voteurs ne completent rien", SemainesDeA(1, 4), SemainesDeA(1, 4),
       {{S::_DOccupeVerrouille, SemainesDeA(1, 4)}}, 0, {}, false, cDomaineVide, SemainesDeA(1, 4), {}, 0,
       cDomaineVide},
      {"categories melees: la premiere semaine forcable d'une autre categorie arrete", cDomaineComplet,
       SemainesEval({2, 3, 5}), {{S::_DIndispoCours, SemainesEval({3})}}, 0, {}, true, SemainesEval({2, 5}),
       SemainesEval({3}), {0}, 0, cDomaineVide},
      {"categories souples seulement: prises, mais impossibles", cDomaineComplet, SemainesEval({2, 3}),
       {{S::_DOccupe, SemainesEval({2, 3})}}, 0, {}, false, SemainesEval({2, 3}), SemainesEval({2, 3}), {2}, 0,
       cDomaineVide},
      {"la meilleure categorie d'abord, meme apres une pire", cDomaineComplet, SemainesEval({2, 3}),
       {{S::_DOccupe, SemainesEval({2})}, {S::_DIndispoCours, SemainesEval({3})}}, 0, {}, false,
       SemainesEval({3}), SemainesEval({2, 3}), {1}, 0, cDomaineVide},
      {"une semaine non forcable est sautee sans arreter", cDomaineComplet, SemainesEval({1, 2, 3}),
       {{S::_DGroupeSature, SemainesEval({2})}}, 0, {}, false, SemainesEval({1, 3}), SemainesEval({2}), {0}, 0,
       cDomaineVide},
      {"cours mobile: ses deux meilleures semaines, la plus basse d'abord", cDomaineComplet, SemainesDeA(1, 4), {}, 2,
       {5, 9, 1, 9}, false, SemainesEval({2, 4}), cDomaineVide, {0}, 0, cDomaineVide},
      {"cours mobile: une semaine libre avant les semaines genees", cDomaineComplet, SemainesDeA(1, 4),
       {{S::_DIndispoCours, SemainesEval({2, 4})}}, 2, {5, 9, 1, 9}, false, SemainesEval({1, 3}),
       SemainesEval({2, 4}), {0}, 0, cDomaineVide},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TEvaluationEssai evaluation(c.Evaluees, c.NbSemainesMobiles);
    evaluation.Valeurs = c.Valeurs;
    for (const Symptome& s : c.Symptomes)
      evaluation.AjouterContrainte(
          std::make_unique<TContrainteSemainesEssai>(evaluation.Contexte(), s.Symptome, s.Semaines));
    evaluation.Finaliser();
    // Both outputs start with stale content, week 40 and category 200, so a choice that added to
    // them instead of resetting them would fail the comparisons below.
    TypeDomaine impossible = SemainesEval({40});
    TypeCategoriesSymptomes categories;
    categories.Inclure(200);
    const TypeDomaine r = evaluation.MeilleurDomaine({1, 3}, c.Demandees, c.AvecResidu, impossible, categories);
    EXPECT_EQ(r.ToString(), c.Attendu.ToString());
    EXPECT_EQ(impossible.ToString(), c.Impossible.ToString());
    TypeCategoriesSymptomes attendues;
    for (uint8_t k : c.Categories) attendues.Inclure(k);
    EXPECT_TRUE(categories == attendues);
    // Fatal on failure because the next checks dereference the witness.
    ASSERT_NE(evaluation.Temoin, nullptr);
    EXPECT_EQ(evaluation.Temoin->NbResidus, c.NbResidus);
    EXPECT_EQ(evaluation.Temoin->Residu.ToString(), c.Residu.ToString());
  }
}

// Two choices at different places share the same voters, while the categories are computed anew
// for each place.
TEST(MeilleurDomaine, VoteursGardesJusquANettoyerEtCategorieCalculeeUneFoisParSemaine) {
  TEvaluationEssai evaluation(cDomaineComplet, 0);
  evaluation.AjouterContrainte(std::make_unique<TContrainteSemainesEssai>(evaluation.Contexte(), S::_DOccupe,
                                                                          SemainesDeA(1, 10)));
  TypeDomaine impossible;
  TypeCategoriesSymptomes categories;
  evaluation.MeilleurDomaine({0, 0}, SemainesDeA(1, 20), false, impossible, categories);
  // A view on the evaluation's own list: neither it nor the pointers in it may be used after
  // Nettoyer.
  const TypeEvaluateursDomaines premiers = evaluation.EvaluateursDomaines();
  // The possibility voter and the witness: the course is not mobile, and the constraint
  // contributes no voter.
  ASSERT_EQ(premiers.size(), 2u);
  auto* possibilite = dynamic_cast<TEvaluateurDomainePossibilite*>(premiers[0]);
  ASSERT_NE(possibilite, nullptr);
  // Each week categorised once, though the vote asks twice.
  EXPECT_EQ(possibilite->NombreCategorisations(), 20);
  evaluation.MeilleurDomaine({0, 1}, SemainesDeA(1, 20), false, impossible, categories);
  // The same address shows that the voter was kept, so its counter runs on: 20 weeks for the first
  // place plus 20 for the second give 40.
  EXPECT_EQ(evaluation.EvaluateursDomaines()[0], premiers[0]);
  EXPECT_EQ(possibilite->NombreCategorisations(), 40);
  evaluation.Nettoyer();
  // Asks for the cache flag and not for the voters, as requesting them would build them again.
  EXPECT_FALSE(evaluation.EvaluateursDomainesEnCache());
  EXPECT_TRUE(evaluation.Contraintes().empty());
}

TEST(MeilleurDomaine, DiagnosticHorsGrilleEtContraintesDansLOrdre) {
  TEvaluationEssai evaluation(cDomaineComplet, 0);
  evaluation.AjouterContrainte(std::make_unique<TContrainteSemainesEssai>(evaluation.Contexte(), S::_DOccupe,
                                                                          SemainesDeA(1, 52)));
  evaluation.AjouterContrainte(std::make_unique<TContrainteSemainesEssai>(evaluation.Contexte(), S::_DIndispoCours,
                                                                          SemainesDeA(1, 52)));
  // One diagnostic serves both calls. Neither accumulates, so the out-of-grid symptom of the first
  // is cleared and the second ends with two elements, not three.
  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  // Slot 23 cannot start a course of 2 slots on a day of 24.
  EXPECT_FALSE(evaluation.GetDiagnosticPlace({0, 23}, diag, false));
  EXPECT_EQ(diag.TousElements().size(), 1u);
  EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DHorsGrille);
  // The last start that fits: slots 22 and 23 end the day of 24.
  EXPECT_TRUE(evaluation.GetDiagnosticPlace({0, 22}, diag, false));
  // Both symptoms are present, in the order the constraints were added, so the first did not
  // complete the diagnostic.
  ASSERT_EQ(diag.TousElements().size(), 2u);
  EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DOccupe);
  EXPECT_EQ(diag.TousElements()[1].Symptome, S::_DIndispoCours);
}

// --- the best place of a course ---

bool HorsCinqEssai(const TypeCoordGrille& ACoord) { return ACoord.Horaire != 5; }

class MeilleurePlaceTest : public ::testing::Test {
 protected:
  // A course of duration 2 on weeks 1 to 4 (placed at APlace when it is a place).
  std::unique_ptr<TEvaluationCours> Evaluation(int32_t APlace = -1, bool AMobile = false, int32_t ANbSemaines = 4,
                                               int32_t ADuree = 2) {
    // Without a place the course is created as still to be placed, and the search has no current
    // place to prefer.
    const uint32_t cours =
        B.CoursDe(APlace >= 0 ? TypeEtatCours::Pose : TypeEtatCours::APoser, APlace, ADuree, SemainesDeA(1, 4));
    TypeCours c = B->XiCours()->Lire(cours);
    c.CoursMobile = AMobile;
    c.NombreSemaines = ANbSemaines;
    // The row is changed before the context is made, so the evaluation is built on the final
    // mobility and number of weeks.
    B->XiCours()->ModifierArticle(cours, c);
    return std::make_unique<TEvaluationCours>(
        std::make_unique<TContexteEvalCours>(test::MasterEssai(B), cours, ADuree), false);
  }
  // Every place but slot 5 is occupied in every week.
  static void SeulementLeCreneau5(TEvaluationCours& AEvaluation) {
    // The filter is true where the symptom applies, hence everywhere but slot 5. That slot stays
    // free on every day, which leaves the days tied on their weeks.
    AEvaluation.AjouterContrainte(std::make_unique<TContrainteSemainesEssai>(
        AEvaluation.Contexte(), S::_DOccupe, cDomaineComplet, &HorsCinqEssai));
  }

  test::TBasePlacementTest B;
};

// Each row adds a stronger criterion and keeps the weaker ones in place, so the winner shows their
// rank: day 0 by order of the walk, then the current place on day 3, the prioritised place on day
// 2, and the valued place on day 4.
TEST_F(MeilleurePlaceTest, DepartagesDansLOrdreDuPlacement) {
  struct Cas {
    const char* Nom;
    int32_t PlaceCourante;                 // -1: not placed
    std::vector<TypeCoordGrille> Prioritaires;
    TypeCoordGrille Valorisee;             // (-1, -1): no value
    TypeCoordGrille Attendue;
  };
  const std::vector<Cas> cas = {
      {"places egales: la premiere jour par jour, creneau par creneau", -1, {}, {-1, -1}, {0, 5}},
      {"la place actuelle du cours", B.PlaceGrille(3, 5), {}, {-1, -1}, {3, 5}},
      {"une place prioritaire avant la place actuelle", B.PlaceGrille(3, 5), {{2, 5}}, {-1, -1}, {2, 5}},
      {"la valeur avant la priorite", B.PlaceGrille(3, 5), {{2, 5}}, {4, 5}, {4, 5}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    std::unique_ptr<TEvaluationCours> evaluation = Evaluation(c.PlaceCourante);
    SeulementLeCreneau5(*evaluation);
    if (!c.Valorisee.EstInvalide())
      evaluation->AjouterContrainte(
          std::make_unique<TContrainteValeurEssai>(evaluation->Contexte(), c.Valorisee, std::vector<int32_t>{1, 1}));
    std::vector<uint32_t> prioritaires;
    // The search takes priorities as place numbers of the week, not as day and slot.
    for (const TypeCoordGrille& p : c.Prioritaires) prioritaires.push_back(uint32_t(B.PlaceGrille(p.Jour, p.Horaire)));
    TypeCoordGrille coord;
    TypeDomaine domaine;
    EXPECT_TRUE(evaluation->MeilleurePlaceCours(SemainesDeA(1, 4), 4, false, prioritaires, coord, domaine));
    EXPECT_EQ(coord, c.Attendue);
    // Every free place offers the same four weeks, so the number of weeks did not decide.
    EXPECT_EQ(domaine, SemainesDeA(1, 4));
  }
}

// At slot 0, weeks 1 to 3 are taken and week 4, of category 1, ends the choice and counts as
// impossible. Slot 1 has four weeks and none impossible, so it wins although it is walked later.
TEST_F(MeilleurePlaceTest, PlusDeSemainesSansImpossibleAvantTout) {
  std::unique_ptr<TEvaluationCours> evaluation = Evaluation();
  // Slot 0 of day 0 loses week 4 to a tolerated limit; slot 1 is free.
  evaluation->AjouterContrainte(std::make_unique<TContrainteSemainesEssai>(
      evaluation->Contexte(), S::_DIndispoCours, SemainesEval({4}),
      [](const TypeCoordGrille& c) { return c.Horaire == 0; }));
  TypeDomaineParPlace parPlace, impossibles;
  // The tables must have their grid before the search, which fills only those that have one.
  parPlace.Init(evaluation->Contexte().GrilleEval());
  impossibles.Init(evaluation->Contexte().GrilleEval());
  TypeTrucParPlace<TypeCategorieSymptome> categories;
  categories.Init(evaluation->Contexte().GrilleEval());
  TypeCoordGrille coord;
  TypeDomaine domaine;
  EXPECT_TRUE(evaluation->MeilleurePlaceCours(SemainesDeA(1, 4), 4, false, {}, coord, domaine, &parPlace,
                                              &impossibles, &categories));
  EXPECT_EQ(coord, (TypeCoordGrille{0, 1}));
  EXPECT_EQ(parPlace.GetDomaine({0, 0}), SemainesDeA(1, 3));
  EXPECT_EQ(impossibles.GetDomaine({0, 0}), SemainesEval({4}));
  // The worst category among the weeks taken: week 4 was not taken, so its category 1 does not
  // show.
  EXPECT_EQ(categories.GetVal({0, 0}), 0);
  // A place after the winner is filled too: finding a full set of weeks does not stop the walk.
  EXPECT_EQ(parPlace.GetDomaine({2, 7}), SemainesDeA(1, 4));
  // One choice per start place, each week categorised once.
  EXPECT_EQ(evaluation->NombreMeilleurDomaine(), evaluation->Contexte().GrilleEval().NbCases());
}

TEST_F(MeilleurePlaceTest, AucunePlaceSansSemaineOuQuandToutEstImpossible) {
  {
    SCOPED_TRACE("aucune semaine demandee");
    std::unique_ptr<TEvaluationCours> evaluation = Evaluation();
    // Both outputs hold something beforehand, to show that the search resets them even when it
    // makes no choice.
    TypeCoordGrille coord{3, 3};
    TypeDomaine domaine = SemainesEval({9});
    EXPECT_FALSE(evaluation->MeilleurePlaceCours(cDomaineVide, 4, false, {}, coord, domaine));
    EXPECT_EQ(coord, TypeCoordGrille::HorsGrille());
    EXPECT_TRUE(domaine.EstVide());
    EXPECT_EQ(evaluation->NombreMeilleurDomaine(), 0);
  }
  {
    SCOPED_TRACE("toutes les places occupees");
    std::unique_ptr<TEvaluationCours> evaluation = Evaluation();
    evaluation->AjouterContrainte(
        std::make_unique<TContrainteSemainesEssai>(evaluation->Contexte(), S::_DOccupe, SemainesDeA(1, 4)));
    TypeCoordGrille coord;
    TypeDomaine domaine;
    // Occupied weeks can be forced, so they are taken, yet they remain impossible and no place
    // qualifies.
    EXPECT_FALSE(evaluation->MeilleurePlaceCours(SemainesDeA(1, 4), 4, false, {}, coord, domaine));
    EXPECT_EQ(coord, TypeCoordGrille::HorsGrille());
    // The weeks of the best place are given all the same.
    EXPECT_EQ(domaine, SemainesDeA(1, 4));
  }
  {
    SCOPED_TRACE("un cours plus long que la journee");
    // One slot more than the day holds: no start fits, and the evaluation grid is empty.
    std::unique_ptr<TEvaluationCours> evaluation = Evaluation(-1, false, 4, B.PlacesParJour() + 1);
    EXPECT_TRUE(evaluation->Contexte().GrilleEval().EstVide());
    TypeCoordGrille coord;
    TypeDomaine domaine;
    EXPECT_FALSE(evaluation->MeilleurePlaceCours(SemainesDeA(1, 4), 4, true, {}, coord, domaine));
    EXPECT_EQ(coord, TypeCoordGrille::HorsGrille());
    // The reason: no start place lies in the grid.
    TDiagnosticPlaceCours diag(SemainesDeA(1, 4), false);
    EXPECT_FALSE(evaluation->GetDiagnosticPlace(0, diag, false));
    EXPECT_TRUE(diag.Symptomes().Contient(S::_DHorsGrille));
  }
}

// The lesson count of a search limits the mobile voter for that search only. The test checks this
// after a normal end and after an exception.
TEST_F(MeilleurePlaceTest, CoursMobileEtCompteurRemisAZeroApresUneException) {
  std::unique_ptr<TEvaluationCours> evaluation = Evaluation(-1, true, 3);
  auto contrainte = std::make_unique<TContrainteSemainesEssai>(evaluation->Contexte(), S::_DIndispoCours,
                                                               cDomaineVide);
  // Taken before the move; it stays valid because the evaluation keeps the same object.
  TContrainteSemainesEssai& panne = *contrainte;
  evaluation->AjouterContrainte(std::move(contrainte));
  TypeCoordGrille coord;
  TypeDomaine domaine;
  // A search for 2 weekly lessons takes 2 of the 3 weeks.
  EXPECT_TRUE(evaluation->MeilleurePlaceCours(SemainesDeA(1, 4), 2, false, {}, coord, domaine));
  // All weeks are equal in category and value, so they are offered in ascending order and the
  // first two fill the count.
  EXPECT_EQ(domaine, SemainesEval({1, 2}));
  EXPECT_EQ(evaluation->NbSemainesMobiles(), 0);

  // On day 1, so the search has already made its choices for day 0 when the constraint raises.
  panne.FLeverEn = {1, 0};
  EXPECT_THROW(evaluation->MeilleurePlaceCours(SemainesDeA(1, 4), 1, false, {}, coord, domaine), std::runtime_error);
  EXPECT_EQ(evaluation->NbSemainesMobiles(), 0);
  // The next choice starts clean: the course's own 3 weeks.
  panne.FLeverEn = TypeCoordGrille::HorsGrille();
  TypeDomaine impossible;
  TypeCategoriesSymptomes categories;
  // Voters left over from the failed search would stop after 1 week; getting 3 shows that they
  // were rebuilt from the course itself.
  EXPECT_EQ(evaluation->MeilleurDomaine({0, 0}, SemainesDeA(1, 4), false, impossible, categories),
            SemainesDeA(1, 3));
}

}  // namespace
}  // namespace ks
