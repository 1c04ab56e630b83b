#include "placement/Placement.h"

#include "model/Model.h"
#include "placement/moteur/OptionsDebug.h"

namespace ks {

namespace {
int compteurInitialisationPlacement = 0;
}

void InitialiserPlacement() {
  InitialiserModel();
  if (compteurInitialisationPlacement++ > 0) return;
  // The debug options take their defaults, then their saved file applies.
  InitialiserOptionsDebug();
  TOptionsWrapperDebug::Class().ChargerDepuisFichier();
}

void FinaliserPlacement() {
  if (compteurInitialisationPlacement > 0) --compteurInitialisationPlacement;
  FinaliserModel();
}

}  // namespace ks
