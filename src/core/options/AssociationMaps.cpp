#include "core/options/AssociationMaps.h"
