// The main of every test executable, included by the main the build generates
// for each one (which defines KS_TEST_INIT_HEADER, KS_TEST_INIT and
// KS_TEST_FIN): the library under test, and what it builds on, is initialised
// once before the tests and finalised after them, as the program does, inside
// a QCoreApplication (KS_TEST_GRAPHIQUE 0); a QApplication for a screen
// library (1) or a QGuiApplication for a library that draws without widgets
// (2), whose tests run on the offscreen platform, in the fonts of the
// library's fontconfig file, KS_TEST_FONTCONFIG, and in French.
#include <gtest/gtest.h>

#include <QCoreApplication>
#if KS_TEST_GRAPHIQUE == 1
#include <QApplication>
#elif KS_TEST_GRAPHIQUE == 2
#include <QGuiApplication>
#endif
#if KS_TEST_GRAPHIQUE
#include <QLocale>
#endif

#include KS_TEST_INIT_HEADER
#include "core/application/DispatcheurEpoll.h"
#include "core/objects/ModuleChainesRessources.h"

namespace {
class EnvironnementKs : public ::testing::Environment {
 public:
  void SetUp() override { ks::KS_TEST_INIT(); }
  void TearDown() override { ks::KS_TEST_FIN(); }
};
}  // namespace

int main(int argc, char** argv) {
  // The event loop some units wait in; no display is needed. Without
  // widgets it runs on the program's own dispatcher, as KsServeur's main loop
  // (app/main.cpp); a screen library keeps its platform's.
#if KS_TEST_GRAPHIQUE
  // Before the application: its platform and its fonts are chosen as it is made.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KS_TEST_FONTCONFIG
  qputenv("FONTCONFIG_FILE", KS_TEST_FONTCONFIG);
#endif
  QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
#if KS_TEST_GRAPHIQUE == 1
  QApplication application(argc, argv);
#else
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QGuiApplication application(argc, argv);
#endif
#else
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new EnvironnementKs);
  return RUN_ALL_TESTS();
}
