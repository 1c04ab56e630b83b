#include "core/system/Horloge.h"

#include <atomic>
#include <chrono>

namespace ks {

namespace {

class THorlogeSysteme final : public IHorloge {
 public:
  uint32_t Ticks() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());
  }
  QDateTime Maintenant() override { return QDateTime::currentDateTime(); }
};

THorlogeSysteme& HorlogeSysteme() {
  static THorlogeSysteme horloge;
  return horloge;
}

std::atomic<IHorloge*> horlogeInstallee{nullptr};
std::atomic<bool> enTerminaison{false};

}  // namespace

IHorloge& Horloge() {
  IHorloge* h = horlogeInstallee.load(std::memory_order_acquire);
  return h ? *h : HorlogeSysteme();
}

void DefinirHorloge(IHorloge* AHorloge) { horlogeInstallee.store(AHorloge, std::memory_order_release); }

bool ApplicationEnTerminaison() { return enTerminaison.load(std::memory_order_acquire); }

void DefinirApplicationEnTerminaison(bool AValeur) { enTerminaison.store(AValeur, std::memory_order_release); }

}  // namespace ks
