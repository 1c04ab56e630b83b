/*
 * Looks the clipboard up in the extension dictionary at each call and turns a failed lookup into
 * an exception, so callers can use the answer without a nil test.
 */
#include "importexport/engine/PressePapiers.h"

#include "core/application/DictionnaireExtensions.h"
#include "importexport/engine/ChampImportExport.h"

namespace ks {

KS_CHAINE_RESSOURCE(PressePapiers, PressePapiersIndisponible, "Presse-papiers indisponible")

Ptr<IPressePapiers> PressePapiersImportExport() {
  Ptr<IPressePapiers> pressePapiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(pressePapiers))
    throw EExceptionImportExport(PressePapiers_RS_PressePapiersIndisponible());
  return pressePapiers;
}

}  // namespace ks
