#include "core/application/StockageParThread.h"
