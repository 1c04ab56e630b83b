// Start of the import and export library: the engine of imports and
// exports (fields, mappings, runs, the text ends), above the services.
#pragma once

namespace ks {

// Initialises the services (and so everything below them), then takes the
// duration symbols of the program (FormateursDuree.h), which keep the
// decimal separator the user's settings have at the start. Nested calls are
// counted as the services count them.
void InitialiserImportExport();
void FinaliserImportExport();

}  // namespace ks
