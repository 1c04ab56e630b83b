#include "messaging/Messaging.h"

#include "messaging/miseajour/IntfSvcMaj.h"
#include "services/Services.h"

namespace ks {

namespace {
int compteurInitialisation = 0;
}

void InitialiserMessaging() {
  InitialiserServices();
  if (compteurInitialisation++ > 0) return;
  EnregistrerInterfaces_IntfSvcMaj();
}

void FinaliserMessaging() {
  if (compteurInitialisation > 0) --compteurInitialisation;
  FinaliserServices();
}

}  // namespace ks
