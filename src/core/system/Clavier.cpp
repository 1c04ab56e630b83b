#include "core/system/Clavier.h"

#include <atomic>

namespace ks {

namespace {

// A daemon has no keyboard: no key is ever held.
class TSondeClavierDemon final : public ISondeClavier {
 public:
  bool ToucheControleEnfoncee() override { return false; }
};

TSondeClavierDemon& SondeClavierDemon() {
  static TSondeClavierDemon sonde;
  return sonde;
}

std::atomic<ISondeClavier*> sondeClavierInstallee{nullptr};

}  // namespace

ISondeClavier& SondeClavier() {
  ISondeClavier* s = sondeClavierInstallee.load(std::memory_order_acquire);
  return s ? *s : SondeClavierDemon();
}

void DefinirSondeClavier(ISondeClavier* ASonde) { sondeClavierInstallee.store(ASonde, std::memory_order_release); }

}  // namespace ks
