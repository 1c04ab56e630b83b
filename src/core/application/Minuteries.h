// Timers of the main thread: an interval, an enabled flag and an event, as
// the business code uses them (a heartbeat every minute, a time-out).
//
// Every timer is made by the factory in force (CreerMinuterie). The default
// factory makes precise Qt timers (Qt's coarse timers may fire up to 5 %
// early); a test installs its own factory whose timers follow the test
// clock, so a minute passes in a call (core/testing/MinuteriesTest.h).
//
// A timer fires OnTimer every Interval() ms while enabled, from the main
// loop; setting the interval or enabling it again starts the count afresh.
// The event may free the timer. An interval of 0 fires at every pass of the
// loop; it is clamped to INT_MAX ms.
//
// Threads: main thread only. Ownership: the timer's maker owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ks {

class TMinuterie {
 public:
  virtual ~TMinuterie() = default;
  virtual uint32_t Interval() const = 0;
  // Restarts the count when enabled.
  virtual void SetInterval(uint32_t AValeur) = 0;
  virtual bool Enabled() const = 0;
  // Starts (from now) or stops the timer.
  virtual void SetEnabled(bool AValeur) = 0;

  // The event, called each time the interval has passed while enabled.
  std::function<void()> OnTimer;
};

class IFabriqueMinuteries {
 public:
  virtual ~IFabriqueMinuteries() = default;
  // A new timer, disabled, of interval AInterval.
  virtual std::unique_ptr<TMinuterie> NouvelleMinuterie(uint32_t AInterval) = 0;
};

// A new disabled timer from the factory in force.
std::unique_ptr<TMinuterie> CreerMinuterie(uint32_t AInterval);
// Installs AFabrique (not owned; it outlives the timers it makes); nullptr
// puts the precise Qt timers back.
void DefinirFabriqueMinuteries(IFabriqueMinuteries* AFabrique);

}  // namespace ks
