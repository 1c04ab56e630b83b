#include "core/testing/Fuzz.h"
KS_FUZZ(MessagesSoap) { (void)Donnees; (void)Taille; }
KS_FUZZ_GRAINES(MessagesSoap) {}
