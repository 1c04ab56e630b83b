// Start and end of the screen layer (after the placement engine's and the
// printing library's).
#pragma once

namespace ks {

// Initialises the placement engine and the printing library (and so the
// model and the core) first, then registers the image cache under
// IGestionCacheImages and loads the program's cursors. Needs the application
// object (QApplication) made.
// Counted: only the first of nested calls does the work; the finalisation
// mirrors it.
void InitialiserEcran();
// Takes the image cache out of the extension dictionary, forgets the
// cursors, then finalises the printing library and the placement engine.
void FinaliserEcran();

}  // namespace ks
