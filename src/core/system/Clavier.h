// The state of the keyboard, as code that changes its behaviour when a key is
// held down reads it (the Control key held while a base is read asks for its
// verification to correct what it finds).
//
// Code reads it through SondeClavier(), never from the platform, so a test
// installs its own probe. The probe in force by default answers that no key
// is held: the server runs as a daemon, without a keyboard of its own.
//
// Threads: the probe in force may be read from any thread. A probe is
// installed before the code that reads it runs and stays alive while installed.
#pragma once

namespace ks {

class ISondeClavier {
 public:
  virtual ~ISondeClavier() = default;
  // True while the Control key is held down.
  virtual bool ToucheControleEnfoncee() = 0;
  // True while the Shift key is held down (never, unless a probe says so).
  virtual bool ToucheMajusculeEnfoncee() { return false; }
};

// The probe in force: the installed one, else the daemon's (no key held).
ISondeClavier& SondeClavier();
// Installs ASonde (not owned); nullptr puts the default probe back.
void DefinirSondeClavier(ISondeClavier* ASonde);

}  // namespace ks
