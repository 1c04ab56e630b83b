/*
 * Checks three building blocks of the engine: the shared state with its nesting level and
 * coefficients, the arena that lends runs of values, and the walk over the weeks of a week set.
 * The state tests work on the program-wide object itself, so they share a fixture that resets it;
 * the arena and week tests use local objects and need none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "placement/moteur/Arenes.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/moteur/Semaines.h"

namespace ks {
namespace {

// Resets the state before each test, whatever ran earlier, and again after it, so that changed
// coefficients or a raised level do not reach later tests.
class EtatMoteurPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { EtatMoteurPlacement().Reinitialiser(); }
  void TearDown() override { EtatMoteurPlacement().Reinitialiser(); }
};

TEST_F(EtatMoteurPlacementTest, NiveauImbriqueNeDescendJamaisSousZero) {
  TEtatMoteurPlacement& etat = EtatMoteurPlacement();
  EXPECT_FALSE(etat.PlacementEnCours());
  // One decrement too many at level 0 has to be absorbed; a level of -1 would make the next
  // operation look finished while it runs.
  etat.DecrementerNiveauPlacement();
  EXPECT_EQ(etat.NiveauPlacement(), 0);
  EXPECT_FALSE(etat.PlacementEnCours());
  {
    TNiveauPlacementEleve exterieur;
    {
      TNiveauPlacementEleve interieur;
      EXPECT_EQ(etat.NiveauPlacement(), 2);
    }
    // The inner operation's end leaves the outer one under way.
    EXPECT_TRUE(etat.PlacementEnCours());
  }
  EXPECT_FALSE(etat.PlacementEnCours());
}

TEST_F(EtatMoteurPlacementTest, UnNiveauEleveRedescendQuandLOperationLeve) {
  try {
    TNiveauPlacementEleve niveau;
    // Unwinding destroys niveau before the handler is entered, so the level is already back to 0
    // after the try block.
    throw std::runtime_error("échec de l'opération");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(EtatMoteurPlacement().PlacementEnCours());
}

TEST_F(EtatMoteurPlacementTest, CoefficientsDeclaresPuisRemisCommeAuDemarrage) {
  using G = TypeGenreValPlace;
  TEtatMoteurPlacement& etat = EtatMoteurPlacement();
  // Covers all eight kinds: four given, one fixed at 1, and three that DeclarerCoefs leaves at 0.
  const auto verifier = [&](int32_t cours, int32_t ressource, int32_t td, int32_t matiere) {
    EXPECT_EQ(etat.Coefficient(G::GVP_VoeuxCours), cours);
    EXPECT_EQ(etat.Coefficient(G::GVP_VoeuxRessource), ressource);
    EXPECT_EQ(etat.Coefficient(G::GVP_NbTDMemeDuree), td);
    EXPECT_EQ(etat.Coefficient(G::GVP_RepulsionMatiere), matiere);
    EXPECT_EQ(etat.Coefficient(G::GVP_AncienneValeurEvalRess), 1);
    for (G g : {G::GVP_IndisposDuresRessource, G::GVP_IndisposDuresCours, G::GVP_EstimationAncienneValeur})
      EXPECT_EQ(etat.Coefficient(g), 0);
  };
  verifier(50, 15, 500, -10);
  // Raised with no guard, so that the last check shows Reinitialiser resetting the level as well
  // as the coefficients.
  etat.IncrementerNiveauPlacement();
  etat.DeclarerCoefs(7, 8, 9, -3);
  verifier(7, 8, 9, -3);
  etat.Reinitialiser();
  verifier(50, 15, 500, -10);
  EXPECT_FALSE(etat.PlacementEnCours());
}

TEST(AreneTableaux, UneAllocationParBlocEtLesLonguesSeriesAPart) {
  TAreneTableaux<uint32_t> arene(4);
  EXPECT_TRUE(arene.Allouer(0).empty());
  EXPECT_EQ(arene.NombreBlocs(), 0);
  std::span<uint32_t> a = arene.Allouer(3);
  // 3 + 1 fills the block of 4 exactly, so b starts right after a.
  std::span<uint32_t> b = arene.Allouer(1);
  EXPECT_EQ(arene.NombreBlocs(), 1);
  EXPECT_EQ(b.data(), a.data() + 3);
  // Longer than a block: a block of its own; the current block keeps its room.
  std::span<uint32_t> longue = arene.Allouer(10);
  ASSERT_EQ(longue.size(), 10u);
  EXPECT_EQ(arene.NombreBlocs(), 2);
  // The first block has 4 - 4 = 0 values left, so this run opens another: two ordinary blocks and
  // one long one make 3.
  std::span<uint32_t> c = arene.Allouer(2);
  EXPECT_EQ(arene.NombreBlocs(), 3);
  for (std::span<uint32_t> s : {a, b, longue, c})
    for (uint32_t v : s) EXPECT_EQ(v, 0u);
  a[2] = 7;
  c[0] = 9;
  EXPECT_EQ(a[2], 7u);
  arene.Vider();
  EXPECT_EQ(arene.NombreBlocs(), 0);
}

TEST(ParcourirSemaines, SemainesCroissantesDe1A52) {
  TypeDomaine d;
  // Added out of order, to show that the walk sorts by week and not by insertion.
  for (int32_t s : {52, 3, 1, 17}) d.AjouterSemaine(s);
  std::vector<int32_t> vues;
  ParcourirSemaines(d, [&](int32_t s) { vues.push_back(s); });
  EXPECT_EQ(vues, (std::vector<int32_t>{1, 3, 17, 52}));
  vues.clear();
  ParcourirSemaines(cDomaineVide, [&](int32_t s) { vues.push_back(s); });
  EXPECT_TRUE(vues.empty());
  int32_t nombre = 0;
  // Comparing with ++nombre catches a gap or a repeat at the week where it happens; the total then
  // catches a walk that stops early.
  ParcourirSemaines(cDomaineComplet, [&](int32_t s) { EXPECT_EQ(s, ++nombre); });
  EXPECT_EQ(nombre, 52);
}

}  // namespace
}  // namespace ks
