#include "core/system/Fichiers.h"
