#include "services/Services.h"

#include "network/Network.h"
#include "services/communication/InterfacesServiceCommunication.h"
#include "services/people/ServicesReferencePersonnes.h"

namespace ks {

namespace {
int compteurInitialisationServices = 0;
}

void InitialiserServices() {
  InitialiserNetwork();
  if (compteurInitialisationServices++ > 0) return;
  EnregistrerInterfaces_InterfacesServiceCommunication();
  EnregistrerServicesReferencePersonnes();
}

void FinaliserServices() {
  if (compteurInitialisationServices > 0 && --compteurInitialisationServices == 0) RetirerServicesReferencePersonnes();
  FinaliserNetwork();
}

}  // namespace ks
