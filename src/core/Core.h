// Start and end of the core library.
//
// Nothing in the program has start-up side effects of its own: each library
// has an initialisation function, called in a fixed order by the program and
// by the test main, and the end of the program runs the finalisation pass.
#pragma once

namespace ks {

// Makes the calling thread the main thread, gives the library options their
// defaults and declares the meta-information the object model reads by name.
// Counted: only the first of nested calls does the work.
void InitialiserCore();
// The last matching call runs the finalisation pass of the process-wide
// holders (the registry, the extension dictionary, ...).
void FinaliserCore();

}  // namespace ks
