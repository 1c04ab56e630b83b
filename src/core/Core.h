// Start and end of the core library.
//
// Nothing in the program has start-up side effects of its own: each library
// has an initialisation function, called in a fixed order by the program and
// by the test main, and the end of the program runs the finalisation pass.
#pragma once

namespace ks {

// Makes the calling thread the main thread, installs the translation
// dictionary, declares the meta-information the object model reads by name
// (the later libraries add theirs in their own initialisation, which runs
// after this one), makes the type services' caches, gives the option records
// their defaults and then applies their saved files (the library options'
// `debug` is therefore final when the later libraries choose their own
// defaults). Counted: only the first of nested calls does the work.
void InitialiserCore();
// The last matching call runs the finalisation pass of the process-wide
// holders (the registry, the extension dictionary, ...).
void FinaliserCore();

}  // namespace ks
