#include "database/xi/CollectionTransactionnelle.h"
