#include "database/xi/IndexXi.h"
