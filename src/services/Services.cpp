#include "services/Services.h"

#include "network/Network.h"
#include "services/communication/InterfacesServiceCommunication.h"

namespace ks {

namespace {
int compteurInitialisationServices = 0;
}

void InitialiserServices() {
  InitialiserNetwork();
  if (compteurInitialisationServices++ > 0) return;
  EnregistrerInterfaces_InterfacesServiceCommunication();
}

void FinaliserServices() {
  if (compteurInitialisationServices > 0) --compteurInitialisationServices;
  FinaliserNetwork();
}

}  // namespace ks
