#include "core/text/RoutinesTexte.h"
