// Start of the placement engine's library (after the planning model's).
#pragma once

namespace ks {

// Initialises the planning model (and so the engine and the core) first.
// Counted like the model's: only the first of nested calls does the work;
// the finalisation mirrors it.
void InitialiserPlacement();
void FinaliserPlacement();

}  // namespace ks
