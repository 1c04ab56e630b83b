/*
 * Turns SIGINT and SIGTERM into a callback run by the Qt event loop. The constructor prepares the
 * pipe, then the handlers, then the notifier that empties the pipe and calls back. The pipe is
 * shared by the process because a signal handler receives no object.
 */
#include "core/application/SignauxArret.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace ks {

namespace {

// The pipe the handler writes into; -1 while none is installed.
int tubeArret[2] = {-1, -1};

void SurSignalArret(int) {
  // write may change errno, which the interrupted code may be about to read.
  const int erreur = errno;
  const char octet = 1;
  [[maybe_unused]] const ssize_t ecrits = ::write(tubeArret[1], &octet, 1);
  errno = erreur;
}

}  // namespace

TSignauxArret::TSignauxArret(std::function<void()> ASurArret) : FSurArret(std::move(ASurArret)) {
  // An existing pipe is reused. Non-blocking ends keep the handler from waiting on a full pipe and
  // let the read loop stop on an empty one.
  if (tubeArret[0] < 0 && ::pipe2(tubeArret, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action = {};
  action.sa_handler = SurSignalArret;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (::sigaction(SIGINT, &action, nullptr) != 0 || ::sigaction(SIGTERM, &action, nullptr) != 0) return;
  FNotificateur = std::make_unique<QSocketNotifier>(tubeArret[0], QSocketNotifier::Read);
  QObject::connect(FNotificateur.get(), &QSocketNotifier::activated, [this] {
    char tampon[16];
    // Signals that arrived together are drained together and give one call.
    while (::read(tubeArret[0], tampon, sizeof tampon) > 0) {
    }
    if (FSurArret) FSurArret();
  });
  FInstalle = true;
}

TSignauxArret::~TSignauxArret() {
  FNotificateur.reset();
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace ks
