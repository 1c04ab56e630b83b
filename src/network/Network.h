// Start of the network library: the orders the programs of the suite
// exchange and the parties they are exchanged with (after the planning model's).
#pragma once

namespace ks {

// Initialises the planning model (and so the engine and the core) first, then declares the
// network's serialisable classes so that a received order can be re-created
// by its name. Counted like the model's: only the first of nested calls does
// the work; the finalisation mirrors it.
void InitialiserNetwork();
void FinaliserNetwork();

}  // namespace ks
