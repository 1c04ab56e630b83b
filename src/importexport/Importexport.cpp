#include "importexport/Importexport.h"

#include "services/Services.h"

namespace ks {

void InitialiserImportExport() { InitialiserServices(); }

void FinaliserImportExport() { FinaliserServices(); }

}  // namespace ks
