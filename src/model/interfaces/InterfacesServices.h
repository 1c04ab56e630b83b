// The business-service interfaces of a planning base, one definition file
// each (ServiceKS_<Name>.ksi, generated into ServiceKS_<Name>.h): their
// generated code is registered here, once, at the model's initialisation.
// A unit that uses one interface includes that interface's header only.
//
// Threads: the main thread (the library's initialisation).
#pragma once

namespace ks {

// Registers the generated code of every business-service interface with the
// interface hub (a second call changes nothing).
void EnregistrerInterfacesServices();

}  // namespace ks
