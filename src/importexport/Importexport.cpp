#include "importexport/Importexport.h"

#include "importexport/engine/FormateursDuree.h"
#include "services/Services.h"

namespace ks {

void InitialiserImportExport() {
  InitialiserServices();
  // The duration symbols keep the decimal separator of the start.
  SymbolesDuree();
}

void FinaliserImportExport() { FinaliserServices(); }

}  // namespace ks
