// The main of every test executable: the libraries are initialised once
// before the tests and finalised after them, as the program does, inside a
// QCoreApplication.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/Core.h"

namespace {
class EnvironnementKs : public ::testing::Environment {
 public:
  void SetUp() override { ks::InitialiserCore(); }
  void TearDown() override { ks::FinaliserCore(); }
};
}  // namespace

int main(int argc, char** argv) {
  // The event loop some units wait in; no display is needed.
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new EnvironnementKs);
  return RUN_ALL_TESTS();
}
