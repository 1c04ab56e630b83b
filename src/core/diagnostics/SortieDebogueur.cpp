/*
 * Sends each diagnostic line, under one shared lock, to the installed sink or, when that is empty,
 * to stderr; the lock and the sink are function-local statics built on first use.
 */
#include "core/diagnostics/SortieDebogueur.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace ks {

namespace {

std::mutex& VerrouSortieDebogueur() {
  static std::mutex verrou;
  return verrou;
}

TSortieDebogueur& SortieDebogueurInstallee() {
  static TSortieDebogueur sortie;
  return sortie;
}

}  // namespace

void EnvoyerSortieDebogueur(const QString& ALigne) {
  std::lock_guard verrou(VerrouSortieDebogueur());
  try {
    if (const TSortieDebogueur& sortie = SortieDebogueurInstallee()) {
      // Runs with the lock held, and std::mutex is not recursive: a sink must not call back here.
      sortie(ALigne);
      return;
    }
    std::fprintf(stderr, "%s\n", ALigne.toUtf8().constData());
  } catch (...) {
    // The debugger output never raises into its caller: the line is lost.
  }
}

TSortieDebogueur DefinirSortieDebogueur(TSortieDebogueur ASortie) {
  std::lock_guard verrou(VerrouSortieDebogueur());
  return std::exchange(SortieDebogueurInstallee(), std::move(ASortie));
}

}  // namespace ks
