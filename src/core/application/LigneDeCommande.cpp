#include "core/application/LigneDeCommande.h"
