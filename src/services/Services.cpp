#include "services/Services.h"

#include "network/Network.h"
#include "services/communication/InterfacesServiceCommunication.h"
#include "services/people/ServiceAuthentifiant.h"
#include "services/people/ServiceAutorisationProfesseur.h"
#include "services/people/ServiceProfesseur.h"
#include "services/people/ServicesReferencePersonnes.h"
#include "services/people/ServicesStatutsProfesseurs.h"

namespace ks {

namespace {
int compteurInitialisationServices = 0;
}

void InitialiserServices() {
  InitialiserNetwork();
  if (compteurInitialisationServices++ > 0) return;
  EnregistrerInterfaces_InterfacesServiceCommunication();
  EnregistrerServicesReferencePersonnes();
  EnregistrerServicesStatutsProfesseurs();
  EnregistrerServiceAutorisationProfesseur();
  EnregistrerServiceAuthentifiant();
  EnregistrerServiceProfesseur();
}

void FinaliserServices() {
  if (compteurInitialisationServices > 0 && --compteurInitialisationServices == 0) {
    RetirerServiceProfesseur();
    RetirerServiceAuthentifiant();
    RetirerServiceAutorisationProfesseur();
    RetirerServicesStatutsProfesseurs();
    RetirerServicesReferencePersonnes();
  }
  FinaliserNetwork();
}

}  // namespace ks
