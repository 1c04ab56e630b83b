// The program's stop on SIGINT and SIGTERM: the handler only writes a byte
// into a pipe (all it may do in a signal); the main loop's notifier reads it
// and calls the program's stop, on the main thread.
//
// Threads: made and freed on the main thread; the handler may run on any.
// One object per process: a second one takes the signals over.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace ks {

class TSignauxArret {
 public:
  // Installs the handlers; ASurArret runs on the main thread at each signal.
  explicit TSignauxArret(std::function<void()> ASurArret);
  // The default handlers back, the pipe closed.
  ~TSignauxArret();
  TSignauxArret(const TSignauxArret&) = delete;
  TSignauxArret& operator=(const TSignauxArret&) = delete;

  // False when the pipe or a handler could not be installed (errno says why).
  bool Installe() const { return FInstalle; }

 private:
  std::function<void()> FSurArret;
  std::unique_ptr<QSocketNotifier> FNotificateur;
  bool FInstalle = false;
};

}  // namespace ks
