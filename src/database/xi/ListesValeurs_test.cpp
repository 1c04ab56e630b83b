#include "database/xi/ListesValeurs.h"
