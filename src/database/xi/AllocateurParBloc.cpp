#include "database/xi/AllocateurParBloc.h"
