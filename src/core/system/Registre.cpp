#include "core/system/Registre.h"
