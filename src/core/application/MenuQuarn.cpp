#include "core/application/MenuQuarn.h"

#include "core/application/OptionsWrapper.h"
#include "core/system/Registre.h"

namespace ks {

bool TMenuQuarn::EstVisible() {
  if (!OptionsCommunProduits.VerifRegistreMenuQuarn) return true;
  // A missing key or value reads as an empty text.
  TRegistre registre;
  return registre.LireClef(QStringLiteral("Software\\Quarn Solvane\\UsageInterne\\"), QStringLiteral("MenuQuarn")) ==
         QStringLiteral("1");
}

KS_CLASSE_DEFINIE(TMenuQuarn)

}  // namespace ks
