#include "core/text/Chaines.h"
