#include "core/system/Horloge.h"
