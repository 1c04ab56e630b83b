// The main thread: the one that runs the event loop and owns the business
// objects. It is the thread that initialised the core (InitialiserCore).
#pragma once

namespace ks {

// Makes the calling thread the main thread.
void DefinirThreadPrincipal();
// True on the main thread (and on any thread before one is defined).
bool EstThreadPrincipal();

}  // namespace ks
