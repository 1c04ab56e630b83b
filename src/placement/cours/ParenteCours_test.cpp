/*
 * Checks the walks over a father course and its children: where each function leaves the course
 * and kinship cursors, what a callback's answer does to a walk, and the domains and counts worked
 * out from the family. The fixture builds one small family in a test base; a test calls Placer to
 * put both cursors on known rows, runs a function, then compares both cursors with what is
 * expected. The kinship cursor is parked on F3's row, so a walk that ends elsewhere without
 * putting it back is noticed.
 */
#include "placement/cours/ParenteCours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using EtatPC = TypeEtatCours;

// A father of weeks 1 to 10 with three children (placed on 1-4, to place
// on 5-7, imposed on 8-10), a simple course, and a child whose kinship row
// is missing.
class ParenteCoursTest : public ::testing::Test {
 protected:
  ParenteCoursTest() {
    P = B.Pere(test::SemainesDeA(1, 10));
    TypeCours pere = B->XiCours()->Lire(P);
    // Weeks 2 and 3 are not the father's ten weeks, so the tests can tell DomainePere, which
    // answers 2-3, from NombreSemainesPere, which answers 10.
    pere.DomaineCours = test::SemainesDeA(2, 3);
    B->XiCours()->ModifierArticle(P, pere);
    F1 = B.Fils(P, EtatPC::Pose, test::SemainesDeA(1, 4), B.PlaceGrille(0, 2));
    F2 = B.Fils(P, EtatPC::APoser, test::SemainesDeA(5, 7));
    F3 = B.Fils(P, EtatPC::Impose, test::SemainesDeA(8, 10), B.PlaceGrille(1, 2));
    S = B.CoursDe(EtatPC::Pose, 0, 2, test::SemainesDeA(1, 52));
    O = B.CoursDe(EtatPC::Pose, 0, 2, test::SemainesDeA(1, 2));
    TypeCours orphelin = B->XiCours()->Lire(O);
    // Only the course's own field says it is a child: no call to Fils links it, so the search for
    // its father finds nothing.
    orphelin.ParenteCours = TypeParenteCours::CoursFils;
    B->XiCours()->ModifierArticle(O, orphelin);
    RangeeF3 = RangeeDuFils(F3);
  }
  // Looks among the kinship rows listed for the child for the one that names it as the child; 0
  // when there is none.
  uint32_t RangeeDuFils(uint32_t AFils) {
    for (uint32_t r : TRelationParenteCours::Liste(*B, AFils))
      if (B->XiRelationParenteCours()->Lire(r).NumeroCoursFils == AFils) return r;
    return 0;
  }
  // The course and kinship cursors.
  std::pair<uint32_t, uint32_t> Curseurs() const { return {B.Courant(), B.ParenteCourante()}; }
  // The course cursor on ACours, the kinship cursor on F3's row.
  void Placer(uint32_t ACours) {
    B.Courant(ACours);
    B->XiRelationParenteCours()->GestionCourant()->Acceder(RangeeF3);
  }

  test::TBasePlacementTest B;
  uint32_t P = 0, F1 = 0, F2 = 0, F3 = 0, S = 0, O = 0, RangeeF3 = 0;
};

TEST_F(ParenteCoursTest, PositionnerSurCoursPereLaisseLeCurseurOuIlArrive) {
  struct Cas {
    const char* Nom;
    uint32_t Cours;
    bool Reponse;
    uint32_t CoursApres;
  };
  // A father is its own answer: true, with the cursor unmoved. The cases that answer false leave
  // the course cursor where it was.
  const Cas cas[] = {
      {"père", P, true, P}, {"simple", S, false, S}, {"fils", F2, true, P}, {"fils sans lien", O, false, O},
      {"aucun", 0, false, 0},
  };
  for (const Cas& c : cas) {
    Placer(c.Cours);
    EXPECT_EQ(PositionnerSurCoursPere(*B), c.Reponse) << c.Nom;
    EXPECT_EQ(B.Courant(), c.CoursApres) << c.Nom;
    // Found, the kinship cursor is on the child's row; otherwise it is where it was.
    EXPECT_EQ(B.ParenteCourante(), c.Cours == F2 ? RangeeDuFils(F2) : RangeeF3) << c.Nom;
  }
}

TEST_F(ParenteCoursTest, PositionnerSurPremierFilsEtPereOuSoiMeme) {
  Placer(P);
  // Here only the course cursor moves: the kinship cursor is back on F3's row, whereas
  // PositionnerSurCoursPere leaves it on the row it found.
  EXPECT_TRUE(PositionnerSurPremierFils(*B));
  EXPECT_EQ(Curseurs(), std::make_pair(F1, RangeeF3));
  for (uint32_t sansFils : {S, F2}) {
    Placer(sansFils);
    EXPECT_FALSE(PositionnerSurPremierFils(*B));
    EXPECT_EQ(Curseurs(), std::make_pair(sansFils, RangeeF3));
  }
  // A simple course gives itself, but a child whose father is not found gives 0, not its own
  // number.
  const std::pair<uint32_t, uint32_t> cas[] = {{P, P}, {S, S}, {F2, P}, {O, 0}};
  for (const auto& [cours, attendu] : cas) {
    Placer(cours);
    EXPECT_EQ(NumeroCoursPereOuSoiMeme(*B), attendu);
    EXPECT_EQ(Curseurs(), std::make_pair(cours, RangeeF3));
  }
}

TEST_F(ParenteCoursTest, ParcourirCoursFilsRemetLesCurseurs) {
  Placer(P);
  std::vector<std::pair<uint32_t, uint32_t>> vus;
  // Reads the cursors as the walk has set them for this call, and answers false so that the walk
  // goes on.
  auto noter = [&](TBaseXiKS&) {
    vus.push_back(Curseurs());
    return false;
  };
  EXPECT_FALSE(ParcourirCoursFils(*B, noter, true));
  // The visit of the father reads no kinship row, so that cursor is still where Placer put it;
  // F3's visit shows the same number because that row is its own.
  const std::vector<std::pair<uint32_t, uint32_t>> attendus{
      {P, RangeeF3}, {F1, RangeeDuFils(F1)}, {F2, RangeeDuFils(F2)}, {F3, RangeeF3}};
  EXPECT_EQ(vus, attendus);
  EXPECT_EQ(Curseurs(), std::make_pair(P, RangeeF3));

  // A true answer ends the walk, and is the walk's answer.
  vus.clear();
  EXPECT_TRUE(ParcourirCoursFils(
      *B,
      [&](TBaseXiKS& ABase) {
        noter(ABase);
        return B.Courant() == F2;
      },
      false));
  // F1 answered false and F2 true, so the walk stopped before F3.
  EXPECT_EQ(vus.size(), 2u);
  EXPECT_EQ(Curseurs(), std::make_pair(P, RangeeF3));

  // A function that raises: the cursors are put back all the same.
  EXPECT_THROW(ParcourirCoursFils(
                   *B, [&](TBaseXiKS&) -> bool { throw std::runtime_error("fonction en échec"); }, false),
               std::runtime_error);
  EXPECT_EQ(Curseurs(), std::make_pair(P, RangeeF3));

  // Nothing called: false.
  Placer(S);
  // The function would answer true, so a false result shows that it was not called.
  EXPECT_FALSE(ParcourirCoursFils(*B, [](TBaseXiKS&) { return true; }, false));
  EXPECT_EQ(Curseurs(), std::make_pair(S, RangeeF3));
}

TEST_F(ParenteCoursTest, ParcourirCoursFreresSeulementPourUnFils) {
  int32_t appels = 0;
  // A father and a simple course have no siblings, and asking for the current course as well does
  // not make them visited.
  for (uint32_t pasFils : {P, S}) {
    Placer(pasFils);
    EXPECT_FALSE(ParcourirCoursFreres(
        *B,
        [&](TBaseXiKS&) {
          ++appels;
          return true;
        },
        true));
    EXPECT_EQ(Curseurs(), std::make_pair(pasFils, RangeeF3));
  }
  EXPECT_EQ(appels, 0);

  for (bool avecCourant : {false, true}) {
    Placer(F2);
    std::vector<uint32_t> vus;
    auto noter = [&](TBaseXiKS&) {
      vus.push_back(B.Courant());
      return false;
    };
    EXPECT_FALSE(ParcourirCoursFreres(*B, noter, avecCourant));
    const std::vector<uint32_t> attendus = avecCourant ? std::vector<uint32_t>{F1, F2, F3} : std::vector<uint32_t>{F1, F3};
    EXPECT_EQ(vus, attendus);
    EXPECT_EQ(Curseurs(), std::make_pair(F2, RangeeF3));
  }
}

TEST_F(ParenteCoursTest, ParcourirRelationsParenteParNumeroCroissant) {
  Placer(P);
  std::vector<uint32_t> rangees;
  auto noter = [&](TBaseXiKS&) {
    rangees.push_back(B.ParenteCourante());
    return false;
  };
  EXPECT_FALSE(ParcourirRelationsParente(*B, noter));
  EXPECT_EQ(rangees, (std::vector<uint32_t>{RangeeDuFils(F1), RangeeDuFils(F2), RangeeDuFils(F3)}));
  EXPECT_TRUE(std::is_sorted(rangees.begin(), rangees.end()));
  EXPECT_EQ(Curseurs(), std::make_pair(P, RangeeF3));
  // The list and the walk must agree, both in the rows and in their order.
  EXPECT_EQ(TRelationParenteCours::Liste(*B, P), rangees);

  Placer(F2);
  // From a child the walk sees the one row that links it to its father, not those of its siblings.
  rangees.clear();
  ParcourirRelationsParente(*B, noter);
  EXPECT_EQ(rangees, std::vector<uint32_t>{RangeeDuFils(F2)});
  EXPECT_EQ(Curseurs(), std::make_pair(F2, RangeeF3));
}

TEST_F(ParenteCoursTest, DomainesEtNombresDeLaFamille) {
  using test::SemainesDeA;
  struct Cas {
    uint32_t Cours;
    TypeDomaine FilsPlaces, FreresPlaces, DuPere;
    // The trailing underscore keeps this count apart from the FilsPlaces domain above.
    int32_t SemainesPere, SemainesFreres, Fils, FilsPlaces_, FilsNonPlaces;
  };
  // F2 is still to place, so its weeks 5-7 are left out.
  const TypeDomaine placesDesFils = SemainesDeA(1, 4) + SemainesDeA(8, 10);
  // The siblings' week count takes placed and unplaced ones, their domain only placed ones: for F1
  // that is 3 weeks of F2 plus 3 of F3, so 6, while the domain holds just 8-10.
  const Cas cas[] = {
      {P, placesDesFils, {}, SemainesDeA(2, 3), 10, 0, 3, 2, 1},
      {F2, {}, placesDesFils, SemainesDeA(2, 3), 10, 7, 0, 0, 0},
      {F1, {}, SemainesDeA(8, 10), SemainesDeA(2, 3), 10, 6, 0, 0, 0},
      {S, {}, {}, {}, 0, 0, 0, 0, 0},
      {O, {}, {}, {}, 0, 0, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Cours);
    Placer(c.Cours);
    EXPECT_EQ(DomaineFilsPlaces(*B), c.FilsPlaces);
    EXPECT_EQ(DomaineFreresPlaces(*B), c.FreresPlaces);
    EXPECT_EQ(DomainePere(*B), c.DuPere);
    EXPECT_EQ(NombreSemainesPere(*B), c.SemainesPere);
    EXPECT_EQ(NombreSemainesFreres(*B), c.SemainesFreres);
    EXPECT_EQ(NombreFils(*B), c.Fils);
    EXPECT_EQ(NombreFilsPlaces(*B), c.FilsPlaces_);
    EXPECT_EQ(NombreFilsNonPlaces(*B), c.FilsNonPlaces);
    // The walk finds every child: placed and not placed make them all.
    EXPECT_EQ(NombreFilsPlaces(*B) + NombreFilsNonPlaces(*B), c.Fils);
    EXPECT_EQ(Curseurs(), std::make_pair(c.Cours, RangeeF3));
    // The forms by number put the course cursor back.
    Placer(S);
    // The cursor stands on S, so a right answer can only come from the number passed.
    EXPECT_EQ(DomaineFilsPlaces(*B, c.Cours), c.FilsPlaces);
    EXPECT_EQ(DomaineFreresPlaces(*B, c.Cours), c.FreresPlaces);
    EXPECT_EQ(Curseurs(), std::make_pair(S, RangeeF3));
  }
}

}  // namespace
}  // namespace ks
