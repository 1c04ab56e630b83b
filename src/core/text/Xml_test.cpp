#include "core/text/Xml.h"
