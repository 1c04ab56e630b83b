// The main of every test executable: the libraries are initialised once
// before the tests and finalised after them, as the program does.
#include <gtest/gtest.h>

#include "core/Core.h"

namespace {
class EnvironnementKs : public ::testing::Environment {
 public:
  void SetUp() override { ks::InitialiserCore(); }
  void TearDown() override { ks::FinaliserCore(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new EnvironnementKs);
  return RUN_ALL_TESTS();
}
