#include "network/Network.h"

#include "model/Model.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/outils/EnregistrementBaseClientServeur.h"

namespace ks {

namespace {
int compteurInitialisationNetwork = 0;
}

void InitialiserNetwork() {
  InitialiserModel();
  if (compteurInitialisationNetwork++ > 0) return;
  DeclarerMetaInfoOrdresReseau();
  TOrdreInvocationService::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoEnregistrementBase();
}

void FinaliserNetwork() {
  if (compteurInitialisationNetwork > 0) --compteurInitialisationNetwork;
  FinaliserModel();
}

}  // namespace ks
