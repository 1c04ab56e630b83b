/*
 * Counts starts and stops, never below zero, and passes every call on to the core.
 */
#include "http/Http.h"

#include "core/Core.h"

namespace ks {

namespace {
int compteurInitialisationHttp = 0;
}

void InitialiserHttp() {
  InitialiserCore();
  ++compteurInitialisationHttp;
}

void FinaliserHttp() {
  if (compteurInitialisationHttp > 0) --compteurInitialisationHttp;
  FinaliserCore();
}

}  // namespace ks
