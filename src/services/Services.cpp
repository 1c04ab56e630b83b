#include "services/Services.h"

#include "network/Network.h"

namespace ks {

namespace {
int compteurInitialisationServices = 0;
}

void InitialiserServices() {
  InitialiserNetwork();
  if (compteurInitialisationServices++ > 0) return;
}

void FinaliserServices() {
  if (compteurInitialisationServices > 0) --compteurInitialisationServices;
  FinaliserNetwork();
}

}  // namespace ks
