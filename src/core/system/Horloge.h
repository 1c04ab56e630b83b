// The clock that time-dependent code reads, and the process-wide flag that
// says the application is terminating.
//
// Code that waits or stamps reads time through Horloge(), never from the
// system directly, so a test installs its own clock and moves time forward
// without sleeping. The system clock is in force by default.
//
// Threads: the clock in force and the flag may be read from any thread.
// A clock is installed before the code that reads it runs (tests do it on the
// main thread) and stays alive while installed.
#pragma once

#include <QDateTime>
#include <cstdint>

namespace ks {

class IHorloge {
 public:
  virtual ~IHorloge() = default;
  // Milliseconds of a counter that wraps around at 2^32; only differences count.
  virtual uint32_t Ticks() = 0;
  // The current date and time, in local time.
  virtual QDateTime Maintenant() = 0;
  // The same instant as milliseconds of local wall time since 1 January 1970
  // (the local date and time read as if they were UTC). Taken from
  // Maintenant() unless a clock has a cheaper way; the system clock reads the
  // real-time counter and the local offset it keeps for the current minute.
  virtual int64_t MillisecondesLocales();
};

// The clock in force: the installed one, else the system clock (a steady
// clock in milliseconds truncated to 32 bits, and QDateTime::currentDateTime()).
IHorloge& Horloge();
// Installs AHorloge (not owned); nullptr restores the system clock, which
// then looks the local offset up again (a time-zone change otherwise shows
// at the next minute).
void DefinirHorloge(IHorloge* AHorloge);

// True once the application has started to terminate; waits stop on it.
bool ApplicationEnTerminaison();
// Set by the application when it quits (and put back by tests).
void DefinirApplicationEnTerminaison(bool AValeur);

}  // namespace ks
