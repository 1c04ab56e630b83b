#include "core/application/MessagesSimples.h"
