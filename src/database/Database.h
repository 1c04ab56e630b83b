// Start of the database engine library (after the core's).
#pragma once

namespace ks {

// Initialises the core first. Counted like the core's: only the first of
// nested calls does the work; the finalisation mirrors it.
void InitialiserDatabase();
void FinaliserDatabase();

}  // namespace ks
