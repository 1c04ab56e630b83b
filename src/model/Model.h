// Start of the planning model library (after the engine's).
#pragma once

namespace ks {

// Initialises the engine (and so the core) first. Counted like theirs: only
// the first of nested calls does the work; the finalisation mirrors it.
void InitialiserModel();
void FinaliserModel();

}  // namespace ks
