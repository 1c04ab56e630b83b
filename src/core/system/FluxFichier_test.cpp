#include "core/system/FluxFichier.h"
