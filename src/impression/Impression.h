// Start and end of the printing library (after the planning model's).
#pragma once

namespace ks {

// Initialises the planning model (and so the engine and the core) first.
// Counted like the model's: only the first of nested calls does the work;
// the finalisation mirrors it. Drawing text needs the application object
// (QGuiApplication) made.
void InitialiserImpression();
void FinaliserImpression();

}  // namespace ks
