// Start of the messaging library: mail, SMS and the update service's client
// (after the services').
#pragma once

namespace ks {

// Initialises the services (and so everything below them) first, then
// registers the generated code of the update service's interfaces. Counted
// like the services': only the first of nested calls does the work; the
// finalisation mirrors it.
void InitialiserMessaging();
void FinaliserMessaging();

}  // namespace ks
