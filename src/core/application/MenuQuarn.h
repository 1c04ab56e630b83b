// The internal-use menu of the main window and the server-list screens:
// shown only on machines marked for internal use.
#pragma once

#include "core/objects/ClasseFinalisable.h"

namespace ks {

class TMenuQuarn : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMenuQuarn, TClasseNonInstanciable)
 public:
  // True when the common-products option VerifRegistreMenuQuarn is off;
  // otherwise whether the text value "MenuQuarn" of the machine's key
  // "Software\Quarn Solvane\UsageInterne\" is "1" (a missing key or value:
  // False).
  static bool EstVisible();
};

}  // namespace ks
