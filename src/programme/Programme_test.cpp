#include "programme/Programme.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/options/OptionsLibrairies.h"
#include "core/translation/ChangementDeLangue.h"
#include "messaging/Messaging.h"

namespace ks {
namespace {

// Gives the program's language configuration back.
struct TRetablirConfigurationLangue {
  explicit TRetablirConfigurationLangue(const QString& AConfiguration)
      : Precedente(TChangementDeLangue::DefinirConfiguration(AConfiguration)) {}
  ~TRetablirConfigurationLangue() { TChangementDeLangue::DefinirConfiguration(Precedente); }
  QString Precedente;
};

TEST(Programme, SansConfigurationDeLangueLeProgrammeParleSesTextesIntegres) {
  TRetablirConfigurationLangue sansConfiguration{QString()};
  ASSERT_NO_THROW(InitialiserProgramme());
  FinaliserProgramme();
}

TEST(Programme, LeDemarrageDuProgrammeDemarreAussiLeReseau) {
  // From a stopped program (the test main's start undone), the one start
  // must declare the network's classes: a received order is re-created by
  // its name.
  TRetablirConfigurationLangue sansConfiguration{QString()};
  FinaliserMessaging();
  bool declaree = false;
  try {
    InitialiserProgramme();
    declaree = TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TOrdreInvocationService")) != nullptr;
    FinaliserProgramme();
  } catch (...) {
    InitialiserMessaging();
    throw;
  }
  InitialiserMessaging();
  EXPECT_TRUE(declaree);
}

TEST(Programme, UnModuleNommeMaisAbsentArreteLeDemarrageSansRienLaisserDInitialise) {
  // The configuration names a module the installation lacks: the start says
  // so and stops.
  {
    TRetablirConfigurationLangue configuration{QStringLiteral("Defaut=KsProgrammeEssai.xx.chaines\r\n")};
    try {
      InitialiserProgramme();
      FinaliserProgramme();
      FAIL() << "the program started without the module its configuration names";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Fichier .lng incorrect"));
    }
  }
  // The failed start left the counters as they were: the test program's own
  // end and start still run the work (the library options get their
  // defaults again).
  OptionsLibrairies.debug = true;
  FinaliserMessaging();
  InitialiserMessaging();
  EXPECT_FALSE(OptionsLibrairies.debug);
}

}  // namespace
}  // namespace ks
