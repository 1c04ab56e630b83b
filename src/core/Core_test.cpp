/*
 * Checks that starting the core leaves the metadata registry, the default type services and the
 * option records ready for use, and that nested starts and ends are counted. The tests count on
 * the core having been started once before they run, so a single FinaliserCore reaches the real
 * end and the next InitialiserCore makes a real start. Those that end the core start it again
 * before they return, which leaves the count at one for the tests that follow.
 */
#include "core/Core.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/application/OptionsWrapper.h"
#include "core/objects/MetaInfo.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Comparateurs.h"
#include "core/testing/ApplicationTest.h"
#include "core/types/TypeInfo.h"

namespace ks {
namespace {

TEST(Core, LesInterfacesEtLesClassesSontTrouveesParLeurNomDesLeDemarrage) {
  for (const char* nom :
       {"IFSTout", "IFSPourTrace", "IInstanciateurObjetSerialisable", "IFSJustePourTailleMemoire", "IFSElements",
        "IAvecMetaInfoTypeDonnee", "IAvecClasseParametre", "IInstanciateurArray", "IAvecMetaInfoTypeElements",
        "IAvecClasseArray", "IParametreBooleen", "IParametreByteArray", "IParametreCardinal", "IParametreDateTime",
        "IParametreInt64", "IParametreInteger", "IParametreIntegerArray", "IParametreReal", "IParametreString"}) {
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(nom)) << nom;
  }
  // Classes are read by name: their meta-information carries the
  // instantiators from the start.
  for (const char* nom :
       {"EExceptionSerialisable", "EExceptionSerialisableAvecTitre", "EResultat", "EResultatAnnulation", "TErreur",
        "TErreurAnnulation", "TParametreBooleen", "TParametreByteArray", "TParametreCardinal", "TParametreDateTime",
        "TParametreInt64", "TParametreInteger", "TParametreIntegerArray", "TParametreReal", "TParametreString"}) {
    Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    ASSERT_TRUE(meta) << nom;
    EXPECT_TRUE(Supports<IInstanciateur>(meta)) << nom;
  }
}

TEST(Core, LesServicesDesTypesStandardSontEnPlace) {
  // Function addresses are compared, so a different comparer or serialiser giving the same results
  // would still fail here.
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<int32_t>(), 4), &TBaseComparer::ComparerInteger);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<TGUID>(), sizeof(TGUID)), &TBaseComparer::ComparerTGUID);
  EXPECT_EQ(GetSerialiseurParDefaut(TypeInfo<QString>(), sizeof(QString)), &TBaseSerialiseur::SerialiserString);
  EXPECT_EQ(GetSerialiseurParDefaut(TypeInfo<TDateTime>(), 8), &TBaseSerialiseur::SerialiserTDateTime);
}

// Puts the library options back as the test found them.
struct TRetablirOptionsCore {
  // Declared first in a test, it is destroyed last, after the temporary folder and the command
  // line.
  ~TRetablirOptionsCore() {
    TEmplacementFichiersOptions::Definir(std::nullopt);
    InitialiserOptionsLibrairies();
  }
};

TEST(Core, UneInitialisationImbriqueeNeRefaitRienEtLaDerniereFinTermine) {
  TRetablirOptionsCore retablir;
  // The opposite of the default, so that a repeated InitialiserOptionsLibrairies would show. The
  // nested start takes the count from 1 to 2, the first FinaliserCore back to 1, and the second to
  // 0, which runs the pass.
  OptionsLibrairies.debug = true;
  InitialiserCore();
  EXPECT_TRUE(OptionsLibrairies.debug) << "a nested call gave the defaults again";
  FinaliserCore();
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("TErreur")) << "a nested end ran the finalisation pass";
  // The outer end, then a new start: the defaults come back.
  FinaliserCore();
  InitialiserCore();
  EXPECT_FALSE(OptionsLibrairies.debug);
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("TErreur"));
}

TEST(Core, LesOptionsSauveesSAppliquentAuDemarrage) {
  TRetablirOptionsCore retablir;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString programme = dossier.path() + "/KsServeur";
  TEmplacementFichiersOptions::Definir(programme);
  OptionsLibrairies.debug = true;
  TOptionsWrapperLibrairies page;
  page.Initialiser();
  page.ToFile();
  // Cleared after saving, so the true expected at the end can come only from the file.
  OptionsLibrairies.debug = false;

  // Ends the outer start, since InitialiserCore reads the saved files only when the count is zero.
  FinaliserCore();
  // A parameter on the command line: the saved file applies without a
  // question.
  test::TLigneDeCommandeTest ligne{{"KsServeur", "-Serveur"}};
  TEmplacementFichiersOptions::Definir(programme);
  InitialiserCore();
  EXPECT_TRUE(OptionsLibrairies.debug);
}

}  // namespace
}  // namespace ks
