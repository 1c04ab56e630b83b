#include "network/Network.h"

#include "core/system/Memoire.h"
#include "model/Model.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/outils/EnregistrementBaseClientServeur.h"
#include "network/plateforme/CryptographieMS.h"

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
  // The transport's algorithms are fetched once, at the start.
  TSingletonCryptographieMS::Initialiser();
  // The connection buffers take and free a block per arrival: freed blocks
  // stay with the heap rather than going back to the system at each free,
  // which made every arrival fault new pages in (7 times slower).
  GarderMemoireLiberee(std::size_t(64) << 20);
}

void FinaliserNetwork() {
  if (compteurInitialisationNetwork > 0) --compteurInitialisationNetwork;
  FinaliserModel();
}

}  // namespace ks
