#include "core/application/DossiersSpeciaux.h"
