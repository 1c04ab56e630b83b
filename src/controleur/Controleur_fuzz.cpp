/*
 * An empty fuzz target: it reads no input and adds no seeds.
 */
#include "core/testing/Fuzz.h"
KS_FUZZ(Controleur) {}
KS_FUZZ_GRAINES(Controleur) {}
