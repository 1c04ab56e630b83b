#include "core/application/Travaux.h"
