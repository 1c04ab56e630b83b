#include "messaging/Messaging.h"

#include "messaging/infosdyn/ThreadInfosDynamiques.h"
#include "messaging/infosdyn/WSDLInfosDynamiques.h"
#include "messaging/miseajour/EvenementsSvcMaj.h"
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
  DeclarerMetaInfoEvenementsSvcMaj();
  EnregistrerInterfaces_WSDLInfosDynamiques();
}

void FinaliserMessaging() {
  if (compteurInitialisation > 0 && --compteurInitialisation == 0) TThreadInfosDynamiques::AttendreThreadsLaches();
  FinaliserServices();
}

}  // namespace ks
