#include "services/people/ServicesStage.h"
