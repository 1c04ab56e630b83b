#include "core/application/InformationApplication.h"
