// KsServeur: the data server of the Kalostrennium planning suite.
// The server modes are not in place yet: the program names itself and stops.
#include <cstdio>

#include "core/Core.h"

int main(int argc, char** argv) {
  ks::InitialiserCore();
  std::printf("KsServeur %s\n", KS_VERSION);
  ks::FinaliserCore();
  return 0;
}
