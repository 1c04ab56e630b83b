// A piece of work run once, a fixed delay after the last time it was armed,
// on the main thread: however many times it is armed during the delay, it
// runs once, the delay after the last arming (a display refreshed after a
// burst of events rather than on each of them).
//
// Threads: the main thread (its timer fires from the main loop). Ownership:
// it owns its timer; the work may free the action.
#pragma once

#include <cstdint>
#include <memory>

#include "core/objects/Objet.h"

namespace ks {

class TMinuterie;

class TActionDifferee : public TObject {
  KS_CLASSE_DECLAREE(TActionDifferee, TObject)
 public:
  // The timer disabled, of interval aDelai ms.
  explicit TActionDifferee(uint32_t aDelai);
  ~TActionDifferee() override;
  TActionDifferee(const TActionDifferee&) = delete;
  TActionDifferee& operator=(const TActionDifferee&) = delete;

  // Starts the delay again from now.
  void ArmerLancement();
  // Whether a run is due (armed and not yet run).
  bool Armee() const;
  uint32_t DelaiAvantLancement() const;
  void SetDelaiAvantLancement(uint32_t AValeur);

 protected:
  // The work.
  virtual void Lancer() = 0;

 private:
  std::unique_ptr<TMinuterie> FTimer;
};

}  // namespace ks
