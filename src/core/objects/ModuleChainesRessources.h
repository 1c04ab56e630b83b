// Included by one source of each module (shared library, program): makes the
// resource strings that module holds known to ChainesRessourcesDuProgramme().
// With static libraries the program is one module and core finds its section
// itself; with shared libraries each one has its own section, bounded by
// symbols the linker makes for that module alone (hidden here, so a module
// without resource strings sees nil rather than a neighbour's bounds).
#pragma once

#include "core/objects/ChainesRessources.h"

extern "C" {
extern const ks::TChaineRessource* const __start_ks_chaines_ressources[] __attribute__((weak, visibility("hidden")));
extern const ks::TChaineRessource* const __stop_ks_chaines_ressources[] __attribute__((weak, visibility("hidden")));
}

namespace {
// Runs as the module is loaded, before any main.
[[gnu::constructor]] void EnregistrerChainesRessourcesDeCeModule() {
  ks::EnregistrerChainesRessourcesModule(__start_ks_chaines_ressources, __stop_ks_chaines_ressources);
}
}  // namespace
