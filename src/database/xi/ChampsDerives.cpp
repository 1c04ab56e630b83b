#include "database/xi/ChampsDerives.h"
