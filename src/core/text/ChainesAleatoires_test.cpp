#include "core/text/ChainesAleatoires.h"
