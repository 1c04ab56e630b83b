#include "services/people/ServicesEntreprise.h"
