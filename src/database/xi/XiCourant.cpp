#include "database/xi/XiCourant.h"
