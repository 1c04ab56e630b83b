// Start of the import and export library: the engine of imports and
// exports (fields, mappings, runs, the text ends), above the services.
#pragma once

namespace ks {

// Initialises the services (and so everything below them); the engine has
// nothing of its own to declare yet. Nested calls are counted as the
// services count them.
void InitialiserImportExport();
void FinaliserImportExport();

}  // namespace ks
