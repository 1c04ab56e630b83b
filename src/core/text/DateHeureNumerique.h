// A date and time written as "yyyy-mm-dd" ASeparateur "hh:nn:ss" at once,
// without reading a pattern (documents and scripts hold thousands of dates):
// the text FormatDateTime writes for that pattern (RoutinesTexte.h).
#pragma once

#include <QString>

#include "core/objects/TypesDeBase.h"

namespace ks {

// Empty for a year outside 0 to 9999 (the caller then writes it through its
// pattern).
QString DateHeureNumerique(TDateTime ADate, char16_t ASeparateur);

}  // namespace ks
