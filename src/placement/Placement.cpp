#include "placement/Placement.h"

#include "model/Model.h"

namespace ks {

namespace {
int compteurInitialisationPlacement = 0;
}

void InitialiserPlacement() {
  InitialiserModel();
  ++compteurInitialisationPlacement;
}

void FinaliserPlacement() {
  if (compteurInitialisationPlacement > 0) --compteurInitialisationPlacement;
  FinaliserModel();
}

}  // namespace ks
