#include "core/application/BouclePrincipale.h"
