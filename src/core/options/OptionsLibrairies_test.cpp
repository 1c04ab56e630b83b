/*
 * Checks the default of each library option, the reset, and the run-time description of the
 * assertion enumeration. The tests share one process-wide record and the first expects it
 * untouched, so a test that changes a field must restore the defaults before it ends.
 */
#include "core/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

// Reads the live record rather than OptionsLibrairiesParDefaut and spells out the values, so a
// default changed in the header must be changed here as well.
TEST(OptionsLibrairies, LeRecordPartDesValeursParDefaut) {
  const TypeOptionsLibrairies& o = OptionsLibrairies;
  EXPECT_FALSE(o.debug);
  EXPECT_FALSE(o.trace.actif);
  EXPECT_FALSE(o.xi.debugxi);
  EXPECT_FALSE(o.xi.decalagenumeros);
  EXPECT_FALSE(o.xi.verifximodifie);
  EXPECT_FALSE(o.xi.verifindexes);
  EXPECT_TRUE(o.xi.IgnoreCheckCurrent);
  EXPECT_EQ(o.assertions.asm_int_3, TypeOptionAssert::cAssertStd);
  EXPECT_FALSE(o.netbase.affichageTrace);
  EXPECT_FALSE(o.netbase.verificationpostlecture);
  EXPECT_FALSE(o.netbase.boitechecktransactionclient);
  EXPECT_FALSE(o.netbase.NouvelleBaseCommeExemple);
  EXPECT_FALSE(o.database.coutVerificateurs);
  EXPECT_FALSE(o.resultatbase.tracer);
  EXPECT_FALSE(o.resultatbase.tracerpileappel);
  EXPECT_EQ(o.resultatbase.profondeurpileappels, -1);
  EXPECT_FALSE(o.serveurhttp.TracesThreadEcoute);
  EXPECT_TRUE(o.serveurhttp.ActiverKeepAlive);
  EXPECT_EQ(o.reseau.TaillePaquetsFlux, 64u);
  EXPECT_EQ(o.reseau.TraceChargementBase, 0u);
  EXPECT_FALSE(o.reseau.TraceEvenementsCommunication);
  EXPECT_FALSE(o.GestionTransfertFlux.CalculEmpreinteFluxComplet);
  EXPECT_FALSE(o.GestionTransfertFlux.TraceCalculFluxMinimal);
  EXPECT_EQ(o.GuiQuarn.DelaiEditabiliteDoubleClicMultilignes, 160u);
  EXPECT_FALSE(o.LancementADistance.PauseAvantLancementCopieLocale);
  EXPECT_FALSE(o.LancementADistance.Simuler);
}

// One field changed at the top and one in a nested record show that the reset covers both; 8 must
// return to 64.
TEST(OptionsLibrairies, LInitialisationRendLesDefauts) {
  OptionsLibrairies.debug = true;
  OptionsLibrairies.reseau.TaillePaquetsFlux = 8;
  InitialiserOptionsLibrairies();
  EXPECT_FALSE(OptionsLibrairies.debug);
  EXPECT_EQ(OptionsLibrairies.reseau.TaillePaquetsFlux, OptionsLibrairiesParDefaut.reseau.TaillePaquetsFlux);
}

// Names are compared in ordinal order, so a name added or moved in the enumeration must change
// here too.
TEST(OptionsLibrairies, LEnumerationDesAssertionsEstDecriteCommeLeTypeCpp) {
  const TTypeInfo* option = TypeInfo<TypeOptionAssert>();
  EXPECT_EQ(option->NomsEnum, (QStringList{"cAssertStd", "cAssertAsmInt3", "cAssertDialogue"}));
  EXPECT_EQ(option->Taille, sizeof(TypeOptionAssert));
}

}  // namespace
}  // namespace ks
