#include "database/xi/TriFusion.h"
