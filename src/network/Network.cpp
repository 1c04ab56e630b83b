#include "network/Network.h"

#include "database/Database.h"

namespace ks {

namespace {
int compteurInitialisationNetwork = 0;
}

void InitialiserNetwork() {
  InitialiserDatabase();
  if (compteurInitialisationNetwork++ > 0) return;
}

void FinaliserNetwork() {
  if (compteurInitialisationNetwork > 0) --compteurInitialisationNetwork;
  FinaliserDatabase();
}

}  // namespace ks
