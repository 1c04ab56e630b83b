#include "core/system/Mathematique.h"
