#include "core/application/ServicesApplication.h"
