/*
 * Keeps the single fault handler in an unguarded file-local pointer, so installing it and
 * signalling must share one thread.
 */
#include "core/application/Anomalies.h"

#include <utility>

namespace ks {

namespace {
TSignaleurAnomalie signaleurAnomalie = nullptr;
}

TSignaleurAnomalie DefinirSignaleurAnomalie(TSignaleurAnomalie ASignaleur) {
  return std::exchange(signaleurAnomalie, ASignaleur);
}

void SignalerAnomalie(const QString& ATitre, const QString& ADetail) {
  if (signaleurAnomalie) signaleurAnomalie(ATitre, ADetail);
}

}  // namespace ks
