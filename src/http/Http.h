// Start and end of the HTTP library: the HTTP server of the web console
// (server/), on libmicrohttpd.
#pragma once

namespace ks {

// Initialises the core first; counted like it: only the first of nested calls
// does the work, the finalisation mirrors it.
void InitialiserHttp();
void FinaliserHttp();

}  // namespace ks
