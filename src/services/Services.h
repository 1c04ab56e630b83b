// Start of the services library: the communication side of the service
// framework (named pipes between processes of one machine and the thread of
// each channel), after the network's.
#pragma once

namespace ks {

// Initialises the network (and so everything below it) first, then registers
// the generated code of the pipe channels' notification interfaces. Counted
// like the network's: only the first of nested calls does the work; the
// finalisation mirrors it.
void InitialiserServices();
void FinaliserServices();

}  // namespace ks
