/*
 * Defines the options record; constant initialisation makes it readable before dynamic
 * initialisers run.
 */
#include "core/options/OptionsLibrairies.h"

namespace ks {

TypeOptionsLibrairies OptionsLibrairies = OptionsLibrairiesParDefaut;

void InitialiserOptionsLibrairies() { OptionsLibrairies = OptionsLibrairiesParDefaut; }

}  // namespace ks
