#include "core/application/InvocateursMultiples.h"
