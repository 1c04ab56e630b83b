#include "core/application/Application.h"
