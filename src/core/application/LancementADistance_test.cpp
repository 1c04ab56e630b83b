/*
 * Checks the start-up queries against installed command lines and the Simuler option. The object
 * behind them reads its sources only when built, so Lancer installs the parameters and then drops
 * the object, and the next query sees the new ones.
 */
#include "core/application/LancementADistance.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/options/OptionsLibrairies.h"
#include "core/testing/ApplicationTest.h"

namespace ks {
namespace {

class LancementADistance : public ::testing::Test {
 protected:
  void TearDown() override {
    // The options are global and the singleton outlives a test: both are reset, or the next test
    // would inherit a simulated remote disk.
    InitialiserOptionsLibrairies();
    TSingletonLancementADistance::Finaliser();
  }
  void Lancer(QStringList AParametres) {
    FLigneDeCommande.Definir(std::move(AParametres));
    TSingletonLancementADistance::Finaliser();
  }
  test::TLigneDeCommandeTest FLigneDeCommande;
};

TEST_F(LancementADistance, LigneDeCommandeOriginaleSansLesCommutateursDeLaCopie) {
  Lancer({"/opt/ks/KsServeur", "-Serveur", "X", "-CopieLocale", "-ExeOriginal", "Y"});
  EXPECT_TRUE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
  EXPECT_EQ(TSingletonLancementADistance::ExeOriginalDistant(), "Y");
  EXPECT_EQ(TSingletonLancementADistance::LigneDeCommandeOriginale(), "Y -Serveur X ");

  Lancer({"/opt/ks/KsServeur", "-Contexte", "C", "-ExeOriginal", "/mnt/ks/KsServeur", "-Port", "80"});
  EXPECT_FALSE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
  EXPECT_EQ(TSingletonLancementADistance::LigneDeCommandeOriginale(), "/mnt/ks/KsServeur -Port 80 ");
}

TEST_F(LancementADistance, LOptionSimulerFaitCroireAUnDisqueDistant) {
  Lancer({"/opt/ks/KsServeur"});
  // Set after Lancer but before the first query, which is when the option is read.
  OptionsLibrairies.LancementADistance.Simuler = true;
  EXPECT_TRUE(TSingletonLancementADistance::EstLanceSurDisqueDistant());
  EXPECT_EQ(TSingletonLancementADistance::ExeOriginalDistant(), "");
}

}  // namespace
}  // namespace ks
