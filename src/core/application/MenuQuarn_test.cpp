/*
 * Checks the internal menu's visibility against a machine registry kept in a file of a temporary
 * folder. Each case writes the mark there and then asks EstVisible, first with the registry check
 * on, then with it off.
 */
#include "core/application/MenuQuarn.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "core/application/OptionsWrapper.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

TEST(MenuQuarn, LeMenuInterneSuitLaMarqueDeLaMachine) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  test::TRegistreTest ruches{dossier.path()};
  // Its destructor restores the global options on any exit from the test.
  struct TRetablirOptionMenuQuarn {
    ~TRetablirOptionMenuQuarn() { InitialiserOptionsCommunProduits(); }
  } retablir;
  OptionsCommunProduits.VerifRegistreMenuQuarn = true;
  EXPECT_FALSE(TMenuQuarn::EstVisible()) << "no key";

  struct TCas {
    const char* Valeur;
    bool Visible;
  };
  for (const TCas& cas : {TCas{"1", true}, TCas{"2", false}, TCas{"", false}, TCas{"10", false}}) {
    {
      // The inner block matters: QSettings writes its pending changes when destroyed, so the file
      // is up to date before EstVisible reads it.
      QSettings machine(ruches.FichierMachine(), QSettings::IniFormat);
      machine.setValue("Software/Quarn Solvane/UsageInterne/MenuQuarn", cas.Valeur);
    }
    EXPECT_EQ(TMenuQuarn::EstVisible(), cas.Visible) << cas.Valeur;
  }

  // Without the check, the menu shows whatever the machine says.
  {
    QSettings machine(ruches.FichierMachine(), QSettings::IniFormat);
    // "2" hides the menu while the check is on, so a visible menu below can only come from the
    // option.
    machine.setValue("Software/Quarn Solvane/UsageInterne/MenuQuarn", "2");
  }
  OptionsCommunProduits.VerifRegistreMenuQuarn = false;
  EXPECT_TRUE(TMenuQuarn::EstVisible());
}

}  // namespace
}  // namespace ks
